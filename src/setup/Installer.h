#pragma once

#include "setup/InstallRecord.h"
#include "setup/Locations.h"
#include "setup/SetupScript.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Installing from the distribution folder: the files of the script into the
// installation and the Windows directory, the log, the program group with
// its shortcuts and the uninstall entry. The wizard drives it step by step.
//
// Nothing is in place until commit(): each file is first copied beside its
// destination, so a file that cannot be copied leaves an earlier
// installation as it was. Files that an earlier installation had are kept
// aside until finish(); rollback() takes back everything the run wrote.
class Installer {
public:
    // sourceDirectory holds the script; installerName is the installer's own
    // file name there (copied as the uninstaller). madeFolders: the folders
    // checkPath() made for the installation directory, parents first.
    Installer(SetupScript script, const QString &sourceDirectory, const QString &installerName,
              const QString &installDirectory, Locations locations, QStringList madeFolders = {});

    // Why a typed installation directory is refused, as the wizard asks.
    enum class PathCheck {
        Ok,
        TooShort,    // at most 3 characters: a root ("C:\", "/")
        Home,        // the home folder or a folder that holds it
        System,      // "/", a top folder of the system, the temporary folder
        UserFolder,  // the desktop, the documents, … themselves
        NotEmpty,    // holds files, but no earlier installation of the program
        Missing,
        NotCreated,
        NotWritable,
    };
    // A missing directory is created with its parents only when create is
    // set; the folders made are appended to made. programName: an earlier
    // installation of it may be installed over.
    static PathCheck checkPath(const QString &typed, const QString &directory, bool create,
                               const Locations &locations, const QString &programName,
                               QStringList *made = nullptr);
    // The German text the wizard shows for a refused directory ("" for Ok
    // and Missing, which asks first).
    static QString pathMessage(PathCheck check, const QString &directory);
    // Makes dir with its missing parents, appending each made to made.
    static bool makeFolders(const QString &dir, QStringList *made);

    // Program files, Windows files and the uninstaller copy.
    int fileCount() const;
    struct Shown {
        QString from; // source directory + source name
        QString to;   // destination directory + installed name
    };
    // What file n (1 … fileCount()) is copied from and to.
    Shown file(int n) const;
    // Copies file n beside its destination, expanding a compressed one.
    // false when it cannot be read or written (see error()).
    bool installFile(int n);
    // Writes the log and puts every copied file in place.
    bool commit();
    // The submenu with one entry per item, the first item on the desktop /
    // in the application menu. A shortcut that cannot be written is left
    // out without a word.
    void createGroup();
    void createDesktopShortcut();
    void createStartMenuShortcut();
    bool registerUninstall();
    // Writes the record of what was written and lets go of what an earlier
    // installation kept aside.
    bool finish();
    // Everything this run wrote is removed, an earlier installation's files
    // and values are back.
    void rollback();
    // Why the last step failed, as a German sentence.
    QString error() const { return m_error; }

    // The installed path of an item's target.
    QString itemTarget(const QString &key) const;
    bool hasGroup() const { return !SetupNames::fileNameOf(m_script.group).isEmpty(); }

    // The key of the uninstall entry, below the root of the store.
    static QString uninstallKey(const QString &folder);
    // The submenu's files: the entries' folder, the menu file, the
    // directory entry, and the desktop file ID of a title in it.
    static QString groupFolder(const Locations &l, const QString &group);
    static QString menuFile(const Locations &l, const QString &group);
    static QString directoryFile(const Locations &l, const QString &group);
    static QString groupEntryId(const QString &group, const QString &title);
    static QString shortcutFile(const QString &folder, const QString &title);
    // The record beside the log.
    static QString recordPath(const QString &directory);
    static QString logPathIn(const QString &directory);
    // A copy beside a file that an installation cut short left behind.
    static bool isLeftover(const QString &path);

    QString installDirectory() const { return m_installDir; }
    QString logPath() const { return logPathIn(m_installDir); }
    const SetupScript &script() const { return m_script; }

private:
    struct Written {
        QString path;
        QString staged;
        QString kept; // the earlier file, aside until finish()
    };
    QString iconFor(const QString &target) const;
    bool stage(const QString &path, const QByteArray &bytes, QFile::Permissions permissions);
    bool stageIni(const QString &path, const std::function<bool(const QString &staged, QString *error)> &write);
    bool putInPlace();
    bool writeShortcut(const QString &path, const QString &key, const QString &title);
    bool folderFor(const QString &file);

    SetupScript m_script;
    QString m_sourceDir;
    QString m_installerName;
    QString m_installDir;
    Locations m_locations;
    InstallRecord m_record;
    InstallRecord m_earlier;
    QStringList m_logged; // "File" + n
    QList<Written> m_written;
    QList<InstallRecord::Value> m_oldValues; // before registerUninstall, value "" for none
    QList<bool> m_hadValue;
    QString m_error;
};
