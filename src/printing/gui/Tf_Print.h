/*
 * Declares a dialog that works on a print job owned by the caller: the constructor takes the job
 * by reference, and the dialog keeps that reference beside stored settings, label formats, a
 * geometry and a list layout of its own. The click handlers and selectPage are public, so they can
 * be called directly, while the helpers that fill and update controls stay private. The const
 * getters give the page name and two yes/no answers about the dialog's state.
 */
#pragma once

#include "printing/PrintDialogSettings.h"
#include "printing/PrintJob.h"

#include <QDialog>

// This header uses these types only through pointers and references, so declarations are enough; a
// source file that calls into one of them has to include its full header.
class AppServices;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QToolButton;

// The print dialog: kind, layout, scope, printer and preview; OK fills the
// print job.
class Tf_Print : public QDialog {
    Q_OBJECT
public:
    // markedCount: the marked addresses of the name list.
    Tf_Print(AppServices &services, TPrintJob &job, int markedCount, QWidget *parent = nullptr);

    // Returns a copy, so a name fetched earlier does not follow a later change of page.
    QString activePage() const { return m_page; }
    bool userTab() const;
    bool previewWanted() const;

    // The control pointers have no initialisers here, so each must be set during construction
    // before a handler or a caller reads it.
    QToolButton *sbListen;
    QToolButton *sbKalender;
    QToolButton *sbEtiketten;
    QToolButton *sbUmschlaege;
    QToolButton *sbKarten;
    QComboBox *cbPrinter;
    QComboBox *cbHowMuch;
    QLabel *lbAnzahl;
    QSpinBox *seAnzahl;
    QTabBar *pc1;
    QListWidget *List1;
    QPushButton *bnLayout;
    QCheckBox *cbPreview;
    QWidget *pnEtiketten;
    QSpinBox *seSpalte;
    QSpinBox *seZeile;
    QTableWidget *sgPosition;
    QCheckBox *cbMemory;
    QTabWidget *tcUmschlag;
    QPushButton *bnBriefformat;
    QCheckBox *cbAbsenderDrucken;
    QPlainTextEdit *mmAbsender;
    QPlainTextEdit *mmZusaetze;
    QSpinBox *seSenderLeft;
    QSpinBox *seSenderTop;
    QSpinBox *seReceiverRight;
    QSpinBox *seReceiverBottom;
    QPushButton *bnOk;
    QPushButton *bnCancel;

    // The menus behind "Layou&t ... ".
    QMenu *popEtiketten;
    QAction *mnuEtNeu;
    QAction *mnuEtBearbeiten;
    QAction *mnuEtLoeschen;
    QMenu *popListen;
    QAction *mnuLayNeu;
    QAction *mnuLayBearbeiten;
    QAction *mnuLayLoeschen;

    // Handlers, also for tests.
    void selectPage(const QString &page);
    void bnOkClick();
    void labelNewClick();
    void labelEditClick();
    void labelDeleteClick();
    void layoutNewClick();
    void layoutEditClick();
    void layoutDeleteClick();

private:
    void createControls();
    QWidget *createEnvelopeTabs();
    void readSettings();
    void fillList(bool first);
    void loadEntry();
    void updateLayoutControls();
    void updateScopeControls();
    void bnLayoutClick();
    void setGrid(int columns, int rows);
    void gridClick(int row, int column);
    void spinChanged();
    // Saves the label formats and shows the entry at index.
    void saveLabels(int select);
    void selectLabel(const QString &format);
    QStringList entries() const;
    int kindCode() const;

    // Both references stay bound for the dialog's whole life, so the services and the job must
    // outlive it.
    AppServices &m_services;
    TPrintJob &m_job;
    QString m_page;
    // Held by value, so the complete type must come from an include; a forward declaration would
    // not do.
    PrintDialogSettings::Stored m_stored;
    QStringList m_labels;       // the stored label formats, in list order
    LabelGeometry m_geometry;
    ListLayout m_layout;
    QString m_title;
    bool m_syncingGrid = false;
};
