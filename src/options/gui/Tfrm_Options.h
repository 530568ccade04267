#pragma once

#include <QDialog>
#include <QStringList>

class Dialogs;
class HelpViewer;
class IniFile;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

// "Optionen...": every setting of the program on twelve pages. "&Ok"
// writes them; the reminder at logon, the template copy and the page shown
// take effect at once.
class Tfrm_Options : public QDialog {
    Q_OBJECT
public:
    struct Context {
        Dialogs &dialogs;
        HelpViewer &help;
        QString programDirectory; // with a trailing "/"
        QStringList categories;   // as the category box lists them
        QString winIni;           // the file of "Word Version"
    };

    // Reads every key from the settings; writes into them.
    Tfrm_Options(const Context &context, IniFile &settings, QWidget *parent = nullptr);
    ~Tfrm_Options() override;

    // The page captions in tree order.
    static QStringList pageNames();
    // Said on "&Ok" when the data directory changed.
    static QString dataDirectoryFromNextStart();
    QString shownPage() const;

    QTreeWidget *TreeView1;
    QStackedWidget *nb1;
    QPushButton *bnOK;
    QPushButton *bnCancel;
    QPushButton *bnHelp;
    // Allgemein
    QCheckBox *cbInfo;
    QCheckBox *chkTips;
    QCheckBox *cbFontSizeBig;
    QCheckBox *cbFontBold;
    // Datenverzeichnis
    QLineEdit *edPath;
    QPushButton *Button3;
    // CD-Adressen
    QComboBox *cdName;
    QPushButton *Button1;
    QCheckBox *chkAuto;
    QLabel *Label5;
    // e-Mail
    QLineEdit *edMailProg;
    QPushButton *bnSearch;
    QComboBox *txtProfil;
    QCheckBox *cbEditorIntern;
    QCheckBox *cb_LOGON;
    QLabel *Label20;
    // Eingabeüberprüfung
    QCheckBox *cbFulAdress;
    QCheckBox *cbDoublette;
    // Etiketten
    QLineEdit *edUserAbsender;
    QCheckBox *chkAbsender;
    QCheckBox *cbPrintZusatz;
    QCheckBox *cbPrintState;
    QCheckBox *cbPrintEmptyLine;
    QCheckBox *cbPrintOneLabelStd;
    // Erinnerung
    QCheckBox *chkBirthDay;
    QSpinBox *seDays;
    QCheckBox *chkWinstart;
    // Internet
    QLineEdit *edBrowser;
    QPushButton *Button2;
    // Kalender
    QListWidget *clbFields;
    // Listen
    QCheckBox *cbPrintListzusatz;
    // Programmstart
    QComboBox *cboKat;
    QComboBox *cboFilter;
    QRadioButton *rbStartKat;
    QRadioButton *rbStartFilter;
    QCheckBox *cbUseLastKat;
    QCheckBox *cbLastAdress;
    // Textverarbeitung
    QLineEdit *txtWinword;
    QToolButton *SpeedButton1;
    QPushButton *bnCopy;
    QRadioButton *rb7;
    QRadioButton *rb8;
    QRadioButton *rb9;

    void showPage(const QString &caption);
    void bnOKClick();
    void bnCopyClick();
    void chkWinstartClick();
    void rbClick(QRadioButton *button);
    void browseFolder(QLineEdit *into);
    void browseProgram(QLineEdit *into);
    void Button1Click();
    void helpClick();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *addPage(const QString &caption);
    void readSettings();
    void readCdPrograms();

    Context m_context;
    IniFile &m_settings;
};
