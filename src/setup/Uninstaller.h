#pragma once

#include "setup/Locations.h"

#include <QString>
#include <QStringList>

// Removing an installation by its log. Only what lies inside the
// installation directory (the uninstaller's own), the Windows directory and
// the shortcut folders is deleted; a logged path that points elsewhere is
// passed over and listed in refused().
class Uninstaller {
public:
    // ownFile: the running uninstaller; its directory holds the log.
    Uninstaller(const QString &ownFile, Locations locations);

    QString ownDirectory() const { return m_ownDir; }
    QString logPath() const; // "install1.log" in any case
    bool logExists() const;

    QString programName() const { return m_name; }
    QString folder() const { return m_folder; }
    QString group() const { return m_group; }
    const QStringList &files() const { return m_files; }

    // The directory of the first logged file.
    QString programDirectory() const;

    // Whether a logged path lies where the uninstaller may delete: absolute,
    // without "..", its real folder inside the installation directory, the
    // Windows directory or a shortcut folder.
    bool mayDelete(const QString &path) const;
    // The real program directory when it may be removed as a tree (the
    // installation directory or below it, reached without a link), else "".
    QString removableProgramDirectory() const;

    enum class Outcome { Deleted, Empty, Kept, Refused, Failed };
    // Deletes logged file i (0-based). The running uninstaller is kept: it
    // goes with its directory, or stays when the user keeps the directory.
    Outcome deleteFile(int i);
    // Logged paths that were not deleted because they point elsewhere.
    const QStringList &refused() const { return m_refused; }

    // The lock file of the address book beside its data file, unless a
    // running copy holds it.
    void removeLockFiles();
    // The uninstall entry, the program group, the desktop and menu shortcut.
    void removeEntryAndShortcuts();
    // The program directory with everything in it, but only when it is the
    // installation directory or below it. false when it was refused.
    bool removeProgramDirectory();
    // Starts the detached script that removes the uninstaller and its
    // directory once the process pid has ended.
    bool startRemovalScript(qint64 pid);

    // The script's text; its paths come as arguments: $1 the uninstaller,
    // $2 its directory, $3 the script itself, $4 the process to wait for.
    static QByteArray removalScript();

private:

    QString m_ownFile;
    QString m_ownDir;
    Locations m_locations;
    QString m_name;
    QString m_folder;
    QString m_group;
    QStringList m_files;
    QStringList m_refused;
};
