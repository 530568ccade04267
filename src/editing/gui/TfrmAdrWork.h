#pragma once

#include "data/Address.h"
#include "editing/InputAids.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class AddressView;
class IniFile;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class SharedSettings;
class AppServices;
class QTimer;
class QToolButton;

// The dialog in which the user types an address: every field on the data
// page, the picture on a second page. Created once and reused; the caller
// fills it, shows it modally and, when it was accepted, writes it into a
// record. Every box is named by its kind prefix and its field name, which is
// how the dialog writes itself into the record.
class TfrmAdrWork : public QDialog {
    Q_OBJECT
public:
    // The dialog follows the user field names and checks of settings.
    explicit TfrmAdrWork(AppServices &services, QWidget *parent = nullptr);
    ~TfrmAdrWork() override;

    static QString newCaption();        // "Neue Adresse hinzufügen"
    static QString editCaption();       // "Adresse bearbeiten"
    static QString duplicateCaption();  // "Adresse duplizieren..."

    // The address book the checks and the town lookup look into; its current
    // address is left out of the similar-address check. Not owned.
    void setList(const AddressView *list) { m_list = list; }

    // ---- filling before an opening
    // Every box's text cleared; the data page selected; no picture.
    void clearBoxes();
    // The category box's entries (sorted); the first one selected.
    void setCategories(const QStringList &entries);
    // Selects the entry equal to the name; none (and an empty text) when the
    // box has no such entry.
    void selectCategory(const QString &name);
    // The category box's text as stored in an address (joined categories
    // stay as they are).
    void setCategoryText(const QString &text);
    // Selects the category of the last new address accepted in this run.
    void selectLastNewCategory();
    // Every box from the address, Info with its line breaks, the picture.
    void fillFrom(const TAdresse &address);
    void setPicturePath(const QString &path);
    QString picturePath() const { return m_picturePath; }
    void showDataPage();
    // Opened by a click on the detail panel: the clicked line to focus, or
    // the Info text with the caret. Holds for the next showing only.
    void setDetailFocus(const QString &focusHint, bool focusInfo, int infoCaret);

    // ---- after the dialog closed
    bool isAccepted() const { return m_accepted; }
    // Set by accepting with bnOKSave; stays set until the program ends.
    bool immediateSave() const { return m_immediateSave; }
    // Every box into its field (trimmed), Info, the picture path.
    void writeInto(TAdresse &record) const;

    // Every close that goes ahead: the position is stored, the timer stops.
    void done(int result) override;
    // Esc, bnESC and the close box: asks when anything was changed.
    void reject() override;

    // Labels of the user fields from their names.
    void applyFieldNames(const QStringList &names);

    // Boxes in the form's order (edit and combo boxes, without Info).
    QList<QWidget *> boxes() const { return m_boxes; }
    // What text drag needs: the edit boxes and Info drag and take drops; the
    // combo boxes take drops that change nothing.
    QList<QWidget *> dragBoxes() const;
    QList<QWidget *> comboBoxes() const;

public slots:
    void sbKatClick();
    void sbListeditClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AppServices &m_services;
    const SharedSettings &m_settings;
    void createButtonBar();
    void createDataPage(QWidget *page);
    void createPicturePage(QWidget *page);
    QLineEdit *addEdit(QWidget *page, const char *name);
    QComboBox *addCombo(QWidget *page, const char *name, bool sorted);
    void restorePosition(const IniFile &ini);
    void readLists(IniFile &ini);
    void applyFontOptions(const IniFile &ini);
    void placeRows(QWidget *page);
    // Row height and step, label and box widths for the current fonts.
    void applyRowMetrics();

    void bnOKClick(bool save);
    void bnDateClick();
    void bnFaxClick();
    void bnInternetClick();
    void clipboardAction(int key);
    void showHelp();

    void boxEntered(QWidget *box);
    void boxChanged(QWidget *box);
    void emailEdited(QLineEdit *box);
    void Timer1Timer();
    void proposeSalutations();
    void lookUpTown();
    bool handleKey(QWidget *box, QKeyEvent *key);
    bool insertDate(QWidget *box);
    bool copyToSecondTelephone();
    bool copyToFax(QWidget *box);
    void updateUndo(QWidget *box);
    void takeFocus();

    void TabSetChange(int page);
    void refreshPicture();
    void sbAddPicClick();
    void sbRemovePicClick();

    QString textOf(const QWidget *box) const;
    void setTextOf(QWidget *box, const QString &text);
    QWidget *box(const QString &name) const;
    QWidget *focusedBox() const;

    const AddressView *m_list = nullptr;

    // Dialog state.
    bool m_accepted = false;
    bool m_changed = false;
    bool m_immediateSave = false;
    QString m_picturePath;
    int m_lastNewCategory = 0;
    bool m_fromDetail = false;
    QString m_focusHint;
    bool m_focusInfo = false;
    int m_infoCaret = 0;
    bool m_filling = false;  // the program sets texts: no completion, no changed flag
    InputAids::CompletionSwitch m_completion;

    QList<QWidget *> m_boxes;
    QList<QLabel *> m_leftLabels;   // by row
    QList<QLabel *> m_rightLabels;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_dataPage = nullptr;
    QGridLayout *m_rows = nullptr;
    QTabBar *TabSet = nullptr;
    QTimer *Timer1 = nullptr;

    QToolButton *bnOk = nullptr;
    QToolButton *bnOKSave = nullptr;
    QToolButton *bnESC = nullptr;
    QToolButton *bnCut = nullptr;
    QToolButton *bnCopy = nullptr;
    QToolButton *bnPaste = nullptr;
    QToolButton *bnUndo = nullptr;
    QToolButton *bnDate = nullptr;
    QToolButton *bnFax = nullptr;
    QToolButton *bnInternet = nullptr;
    QToolButton *sbListedit = nullptr;
    QToolButton *bnHelp = nullptr;
    QToolButton *sbKat = nullptr;

    QComboBox *cboKategorie = nullptr;
    QComboBox *cboAnredeKopf = nullptr;
    QComboBox *cboAnredeText = nullptr;
    QComboBox *txtInternet = nullptr;
    QComboBox *txtFeld[8] = {};
    QLineEdit *txtLand = nullptr;
    QLineEdit *txtPLZ = nullptr;
    QLineEdit *txtOrt = nullptr;
    QPlainTextEdit *txtInfo = nullptr;
    QLabel *lbInfo = nullptr;
    QFrame *m_separator = nullptr;
    QLabel *m_separatorIcon = nullptr;
    QLabel *lbFeld[8] = {};

    QWidget *pbBild = nullptr;
    QImage m_picture;
    QToolButton *sbAddPic = nullptr;
    QToolButton *sbRemovePic = nullptr;
};
