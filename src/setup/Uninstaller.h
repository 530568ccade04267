#pragma once

#include "setup/InstallRecord.h"
#include "setup/Locations.h"

#include <QString>
#include <QStringList>

// Removing an installation. The log names the files, as the wizard shows
// them; what goes is decided by the record Setup kept of what it wrote
// (InstallRecord): a file, a menu entry or a key store value is deleted
// only when Setup wrote it there and it is still as Setup wrote it.
// Everything passed over is listed in skipped().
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
    // The real program directory when it may be removed: the uninstaller's
    // own directory, reached without a link, and none of the folders that
    // take no installation. Else "".
    QString removableProgramDirectory() const;

    enum class Outcome { Deleted, Empty, Kept, Refused, Changed, Failed };
    // Deletes logged file i (0-based). The running uninstaller is kept: it
    // goes with its directory, or stays when the user keeps the directory.
    Outcome deleteFile(int i);

    // What was passed over, by why.
    struct Skipped {
        QStringList notWritten; // Setup did not write it there
        QStringList changed;    // changed since Setup wrote it
        QStringList foreign;    // in the program directory, not the installation's
        QString directory;      // the program directory, when it may not be removed
    };
    const Skipped &skipped() const { return m_skipped; }
    // The German message that lists them; "" when nothing was passed over.
    static QString skippedMessage(const Skipped &s);

    // The lock file of the address book beside its data file, unless a
    // running copy holds it.
    void removeLockFiles();
    // The uninstall entry's values, the program group, the desktop and menu
    // shortcut, and the folders Setup made for them once empty.
    void removeEntryAndShortcuts();
    // Asked for by the user: the rest of the installation in the program
    // directory and the files the program makes there. Anything else stays
    // and is listed; the directory goes (through the removal script) when
    // nothing else is left. false when the directory may not be removed.
    bool removeProgramDirectory();
    // Starts the detached script that removes the uninstaller, its
    // directory and the empty parents Setup made once the process pid has
    // ended.
    bool startRemovalScript(qint64 pid);

    // The script's text; its paths come as arguments: $1 the uninstaller,
    // $2 its directory, $3 the script itself, $4 the process to wait for,
    // then the parent folders to remove when empty, innermost first.
    static QByteArray removalScript();

    // A file the program makes in its directory while it runs (the data
    // file and its daily copy, the settings, mark files, …), by its path
    // relative to the directory.
    static bool madeByProgram(const QString &relative);

private:
    bool recorded(const QString &folder) const;
    void removeTree(const QString &dir, const QString &root);
    void removeValues();

    QString m_ownFile;
    QString m_ownDir;
    Locations m_locations;
    QString m_name;
    QString m_folder;
    QString m_group;
    QStringList m_files;
    InstallRecord m_record;
    Skipped m_skipped;
};
