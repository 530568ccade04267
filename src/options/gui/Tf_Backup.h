#pragma once

#include "data/DataFile.h"
#include "options/BackupCopy.h"
#include "data/Progress.h"

#include <QDialog>
#include <QListWidget>

#include <array>

class Dialogs;
class HelpViewer;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

// The folders below one place, as a folder list shows them: "[..]" leads
// up (not above the place), a double-click or Enter opens a folder.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);

    // The place's root, shown at its top.
    void setPlace(const QString &root);
    // Any folder; its place is the longest root of `places` that holds it,
    // else "/".
    void setFolder(const QString &folder);
    // With a trailing "/".
    QString folder() const { return m_folder; }
    QString root() const { return m_root; }

    void setPlaces(const QList<Backup::Place> &places) { m_places = places; }

signals:
    void folderChanged(const QString &folder);

private:
    void fill();
    void open(QListWidgetItem *item);

    QList<Backup::Place> m_places;
    QString m_root = QStringLiteral("/");
    QString m_folder = QStringLiteral("/");
};

// "Daten sichern oder wiederherstellen": backs the program's files up to a
// folder, copies them back, or restores the data file from the daily copy.
class Tf_Backup : public QDialog {
    Q_OBJECT
public:
    Tf_Backup(const DataFile::Location &location, Dialogs &dialogs, HelpViewer &help,
              ProgressSink progress, QWidget *parent = nullptr,
              QList<Backup::Place> places = Backup::places());

    // A restore replaced the data or the settings file: the program must end
    // without saving.
    bool endsProgram() const { return m_endsProgram; }

    QTabWidget *tabs;
    QStackedWidget *nbBackup;  // "Files", "Path"
    QStackedWidget *nbRestore; // "Restore1", "Restore2", "Restore3", "LastFile"

    // "Files"
    QListWidget *flb1;
    QLabel *lbNeed;
    std::array<QCheckBox *, 5> backupBoxes; // cbVld20hdb, cbvld20ini, CheckBox3, CheckBox4, CheckBox1
    QLabel *lbPathDir;
    QPushButton *bnNext1;
    // "Path"
    QComboBox *dcb1;
    FolderList *dirlb1;
    QPushButton *bnSave;
    QPushButton *bnBack1;
    // "Restore1"
    QRadioButton *rbRestore;
    QRadioButton *rbLastFile;
    QPushButton *bnNext2;
    // "Restore2"
    QComboBox *dcb2;
    FolderList *dirlb2;
    QPushButton *bnNext3;
    QPushButton *bnBack2;
    // "Restore3"
    QListWidget *flb2;
    std::array<QCheckBox *, 5> restoreBoxes; // cbRestore1 … cbRestore4, CheckBox2
    QPushButton *bnStart;
    QPushButton *bnBack3;
    // "LastFile"
    QPushButton *bnStartLast;
    QPushButton *bnBack4;

    void cbVld20hdbClick(QCheckBox *box);
    void cbRestore1Click(QCheckBox *box);
    void bnSaveClick();
    void bnStartClick();
    void bnStartLastClick();
    void bnNext2Click();

    // Entries selected in a file list, in list order.
    static QStringList selectedEntries(const QListWidget *list);

private:
    QWidget *filesPage();
    QWidget *pathPage();
    QWidget *restore1Page();
    QWidget *restore2Page();
    QWidget *restore3Page();
    QWidget *lastFilePage();
    QWidget *buttonRow(const QList<QWidget *> &buttons);
    QPushButton *cancelButton();
    QPushButton *helpButton();
    QComboBox *placeBox(const char *name, FolderList *list);
    void showPage(QStackedWidget *book, const char *name);
    void fillRestoreList();
    void showNeed();

    DataFile::Location m_location;
    Dialogs &m_dialogs;
    HelpViewer &m_help;
    ProgressSink m_progress;
    QList<Backup::Place> m_places;
    bool m_endsProgram = false;
};
