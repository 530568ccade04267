#pragma once

#include "setup/Locations.h"
#include "setup/SetupScript.h"

#include <QString>

// Installing from the distribution folder: the files of the script into the
// installation and the Windows directory, the log, the program group with
// its shortcuts and the uninstall entry. The wizard drives it step by step.
class Installer {
public:
    // sourceDirectory holds the script; installerName is the installer's own
    // file name there (copied as the uninstaller).
    Installer(SetupScript script, const QString &sourceDirectory, const QString &installerName,
              const QString &installDirectory, Locations locations);

    // Why a typed installation directory is refused, as the wizard asks.
    enum class PathCheck { Ok, TooShort, Missing, NotCreated, NotWritable };
    // The typed text: at most 3 characters is a root ("C:\", "/"). A
    // missing directory is created with its parents only when create is set.
    static PathCheck checkPath(const QString &typed, const QString &directory, bool create);

    // Program files, Windows files and the uninstaller copy.
    int fileCount() const;
    struct Shown {
        QString from; // source directory + source name
        QString to;   // destination directory + installed name
    };
    // What file n (1 … fileCount()) is copied from and to.
    Shown file(int n) const;
    // Copies file n, expanding a compressed one, and logs it as "File" + n.
    // Files that cannot be copied are logged all the same; false when the
    // log cannot be written (with logError()).
    bool installFile(int n);
    QString logError() const { return m_logError; }

    // The installed path of an item's target.
    QString itemTarget(const QString &key) const;
    bool hasGroup() const { return !SetupNames::fileNameOf(m_script.group).isEmpty(); }
    // The submenu with one entry per item.
    void createGroup();
    // The first item as a shortcut on the desktop / in the application menu.
    void createDesktopShortcut();
    void createStartMenuShortcut();
    void registerUninstall();

    // The key of the uninstall entry, below the root of the store.
    static QString uninstallKey(const QString &folder);
    // The submenu's files: the entries' folder, the menu file, the
    // directory entry, and the desktop file ID of a title in it.
    static QString groupFolder(const Locations &l, const QString &group);
    static QString menuFile(const Locations &l, const QString &group);
    static QString directoryFile(const Locations &l, const QString &group);
    static QString groupEntryId(const QString &group, const QString &title);
    static QString shortcutFile(const QString &folder, const QString &title);

    QString installDirectory() const { return m_installDir; }
    QString logPath() const;
    const SetupScript &script() const { return m_script; }

private:
    QString iconFor(const QString &target) const;
    void writeShortcut(const QString &path, const QString &key, const QString &title) const;

    SetupScript m_script;
    QString m_sourceDir;
    QString m_installerName;
    QString m_installDir;
    Locations m_locations;
    bool m_namePending = true;
    QString m_logError;
};
