/*
 * Takes an installation away again, guided by the log and the record that Setup left. The
 * constructor loads both: the log names the program, its group and its files, and the record tells
 * what was really written. deleteFile(), removeEntryAndShortcuts() and removeProgramDirectory()
 * check paths against them and note files they leave in m_skipped, which skippedMessage() turns
 * into text for the user. The uninstaller's own file cannot go that way, so startRemovalScript()
 * leaves it and the emptied directory to a shell script that waits for the process to end.
 */
#include "setup/Uninstaller.h"

#include "data/FileIO.h"
#include "data/FileNames.h"
#include "data/IniFile.h"
#include "platform/Paths.h"
#include "setup/Installer.h"
#include "setup/SetupScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace {

// Looks for ".." as a whole step: "/a/../b" has one, "/a/..b" has none. Callers test this before
// cleanPath(), which would drop the step as text although a link before it may lead elsewhere.
bool hasParentStep(const QString &path)
{
    return path.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

// root has to come without a trailing "/"; the one added here keeps "/opt/app2" out of "/opt/app".
bool within(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// The path as written lies directly in folder, the folder reached without
// a link, and is no link itself.
bool directlyIn(const QString &path, const QString &folder)
{
    if (!QDir::isAbsolutePath(path) || hasParentStep(path) || QFileInfo(path).isSymLink())
        return false;
    // Only the parent is compared with its real path, as the link test above has dealt with the
    // last step. A folder that is itself reached through a link is refused too.
    const QString parent = QFileInfo(QDir::cleanPath(path)).path();
    return parent == QDir::cleanPath(folder) && Locations::realPath(parent) == parent;
}

// The same anywhere below folder.
bool below(const QString &path, const QString &folder)
{
    if (!QDir::isAbsolutePath(path) || hasParentStep(path) || QFileInfo(path).isSymLink())
        return false;
    const QString parent = QFileInfo(QDir::cleanPath(path)).path();
    return within(parent, QDir::cleanPath(folder)) && Locations::realPath(parent) == parent;
}

const QString kUninstallRoot = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

} // namespace

// Without a log the constructor stops early and leaves name, group, files and record unset, so
// later steps find nothing to confirm a deletion.
Uninstaller::Uninstaller(const QString &ownFile, Locations locations)
    : m_ownFile(QFileInfo(ownFile).absoluteFilePath())
    , m_ownDir(Locations::realPath(QFileInfo(ownFile).absolutePath()))
    , m_locations(std::move(locations))
{
    // The folder is resolved but the file name is kept, so that paths built from m_ownDir can be
    // compared with this one as plain text.
    m_ownFile = m_ownDir + u'/' + QFileInfo(ownFile).fileName();
    // below() accepts a parent only when it equals its real path; if this directory were left as a
    // link, each Windows file would be refused.
    m_locations.windowsDirectory = Locations::realPath(m_locations.windowsDirectory);
    if (!logExists())
        return;
    const IniFile log(logPath());
    m_name = log.readString(QStringLiteral("General"), QStringLiteral("Name"));
    m_folder = log.readString(QStringLiteral("StartMenu"), QStringLiteral("Folder"));
    m_group = log.readString(QStringLiteral("Group"), QStringLiteral("Name"));
    const QString section = QStringLiteral("InstalledFiles");
    const qsizetype count = log.sectionKeys(section).size();
    // Keys count from 1 and m_files from 0, so deleteFile(0) handles "File1".
    for (qsizetype i = 1; i <= count; ++i)
        m_files.append(log.readPath(section, QStringLiteral("File") + QString::number(i)));
    // A record that another directory's Setup wrote (a copied folder) names
    // that installation's files, not this one's.
    const InstallRecord record = InstallRecord::read(Installer::recordPath(m_ownDir));
    if (record.directory == m_ownDir)
        m_record = record;
}

QString Uninstaller::logPath() const
{
    return FileNames::findFile(FileNames::withSeparator(m_ownDir), SetupNames::kLog.toLower());
}

bool Uninstaller::logExists() const
{
    return QFileInfo(logPath()).isFile();
}

// Taken from the log, not from where the uninstaller runs: "/home/u/App/x.exe" as first file gives
// "/home/u/App". removableProgramDirectory() relies on the two being independent.
QString Uninstaller::programDirectory() const
{
    if (m_files.isEmpty() || m_files.first().isEmpty())
        return QString();
    return QFileInfo(m_files.first()).path();
}

// The order of the tests decides the outcome. An index out of range reads as an empty path and
// gives Empty. The record and the place are checked before existence, so an unrecorded path is
// reported as not written even when no such file exists.
Uninstaller::Outcome Uninstaller::deleteFile(int i)
{
    const QString path = m_files.value(i);
    if (path.isEmpty())
        return Outcome::Empty;
    if (QDir::cleanPath(path) == m_ownFile)
        return Outcome::Kept;
    const InstallRecord::File *written = m_record.fileAt(path);
    // Program files in the installation, Windows files in the Windows
    // directory; the settings stand-ins there lose only their values.
    const bool place = below(path, m_ownDir)
        || (below(path, m_locations.windowsDirectory) && QDir::cleanPath(path) != QDir::cleanPath(m_locations.keyStore)
            && QFileInfo(path).fileName().compare(QStringLiteral("win.ini"), Qt::CaseInsensitive) != 0);
    if (!written || !place) {
        m_skipped.notWritten.append(path);
        return Outcome::Refused;
    }
    // A recorded file that is already gone counts as Failed, but is not added to m_skipped.
    if (!QFileInfo::exists(path))
        return Outcome::Failed;
    if (!InstallRecord::unchanged(*written)) {
        m_skipped.changed.append(path);
        return Outcome::Changed;
    }
    return QFile::remove(path) ? Outcome::Deleted : Outcome::Failed;
}

// Looks in the uninstaller's directory and, where the settings name a different one, in the data
// directory.
void Uninstaller::removeLockFiles()
{
    QStringList dirs = {FileNames::withSeparator(m_ownDir)};
    const IniFile settings(Paths::settingsFileIn(dirs.first()));
    const QString data = Paths::dataLocation(dirs.first(), settings).dataDirectory;
    if (!dirs.contains(data))
        dirs.append(data);
    for (const QString &dir : dirs) {
        const QString lock = FileNames::findFile(dir, QStringLiteral("VLD20.LCK"));
        const QFileInfo info(lock);
        // Only an empty regular file is taken for a lock; anything with content stays.
        if (info.isSymLink() || !info.isFile() || info.size() != 0)
            continue;
        // A running copy holds the lock: its file stays.
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // LOCK_NB makes the call return at once instead of waiting for the holder. The file is
        // removed while the lock is held here, and close() then releases it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QFile::remove(lock);
        ::close(fd);
    }
}

bool Uninstaller::recorded(const QString &folder) const
{
    return m_record.folders.contains(QDir::cleanPath(folder));
}

void Uninstaller::removeValues()
{
    IniFile store(m_locations.keyStore);
    for (const InstallRecord::Value &v : std::as_const(m_record.values)) {
        // Only values of an uninstall entry, and only while they are what
        // Setup wrote.
        if (!v.key.startsWith(kUninstallRoot, Qt::CaseInsensitive) || v.key.size() <= kUninstallRoot.size())
            continue;
        if (!store.sectionKeys(v.key).contains(v.name, Qt::CaseInsensitive) || store.readString(v.key, v.name) != v.value)
            continue;
        store.deleteKey(v.key, v.name);
        // The section goes only with its last value; one that was changed or added since keeps it
        // alive.
        if (store.sectionKeys(v.key).isEmpty())
            store.eraseSection(v.key);
    }
    store.save();
}

// When the log gives no usable group name, place stays false for each entry: no shortcut or menu
// file is removed, while the registry values and the empty folders still are.
void Uninstaller::removeEntryAndShortcuts()
{
    removeValues();
    const bool group = !SetupNames::fileNameOf(m_group).isEmpty();
    const bool name = !SetupNames::fileNameOf(m_name).isEmpty();
    const QString groupFolder = group ? Installer::groupFolder(m_locations, m_group) : QString();
    for (const InstallRecord::File &e : std::as_const(m_record.entries)) {
        const QString file = QFileInfo(e.path).fileName();
        bool place = false;
        if (group && e.path.endsWith(QLatin1String(".desktop")))
            place = directlyIn(e.path, groupFolder);
        if (group && !place)
            place = (e.path == Installer::menuFile(m_locations, m_group) && directlyIn(e.path, m_locations.menus))
                || (e.path == Installer::directoryFile(m_locations, m_group)
                    && directlyIn(e.path, m_locations.directories));
        // The desktop and the menu shortcut go with the group, when the log
        // names the program.
        if (group && name && !place && file.endsWith(QLatin1String(".desktop")))
            place = directlyIn(e.path, m_locations.applications) || directlyIn(e.path, m_locations.desktop);
        // An entry outside its expected folder is passed over without a report; only a changed one
        // is listed for the user.
        if (!place || !QFileInfo::exists(e.path))
            continue;
        if (!InstallRecord::unchanged(e)) {
            m_skipped.changed.append(e.path);
            continue;
        }
        QFile::remove(e.path);
    }
    // The folders Setup made for them, once empty, innermost first; never
    // one of the user's or the system's.
    for (auto f = m_record.folders.crbegin(); f != m_record.folders.crend(); ++f) {
        // Folders inside the program directory are left to removeTree(), and those that hold it to
        // the removal script, since they cannot be empty yet.
        if (within(*f, m_ownDir) || within(m_ownDir, *f))
            continue; // go with the program directory
        // rmdir() fails on a folder with content, so one that other programs also use stays.
        if (m_locations.guardOf(Locations::realPath(*f)) == Locations::Guard::None && !QFileInfo(*f).isSymLink())
            QDir().rmdir(*f);
    }
}

// Judges by name alone, relative to the program directory, whether a file that Setup did not
// record came from running the program.
bool Uninstaller::madeByProgram(const QString &relative)
{
    QString name = relative;
    // What an atomic write leaves when it is killed part-way.
    if (name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
        name.chop(4);
    // Two slashes mean directly in that folder: "uno/__pycache__/a.pyc" passes, a file one level
    // deeper does not. Files in other subfolders are never the program's.
    if (name.contains(u'/')) {
        // python3 compiles the helper beside it.
        return name.startsWith(QLatin1String("uno/__pycache__/")) && name.count(u'/') == 2
            && name.endsWith(QLatin1String(".pyc"));
    }
    const QString upper = name.toUpper();
    static const QStringList names = {
        QStringLiteral("VLD20.HDB"),    QStringLiteral("VLD20.H~B"),    QStringLiteral("VLD20.INI"),
        QStringLiteral("VLD20.MNU"),    QStringLiteral("BUTTONS.DAT"),  QStringLiteral("EXPORT.TXT"),
        QStringLiteral("FAX.PDF"),      QStringLiteral("STANDARD.ABL"), QStringLiteral("ALTERNA1.ABL"),
        QStringLiteral("ALTERNA2.ABL"),
    };
    if (names.contains(upper))
        return true;
    // Mark files, export profiles and the sync state, under names the user
    // chose.
    return upper.endsWith(QLatin1String(".MAK")) || upper.endsWith(QLatin1String(".EPF"))
        || upper.endsWith(QLatin1String(".SYN"));
}

// Gives an empty string unless the directory in the log is the one the uninstaller lies in. A
// folder copied elsewhere keeps a log naming the old place and is refused, and so is a log without
// files, whose empty path is not absolute.
QString Uninstaller::removableProgramDirectory() const
{
    const QString dir = programDirectory();
    if (!QDir::isAbsolutePath(dir) || hasParentStep(dir))
        return QString();
    // The directory of the uninstaller itself, as Setup made it: a link on
    // the way would lead elsewhere.
    const QString written = QDir::cleanPath(dir);
    if (written != m_ownDir || Locations::realPath(written) != written)
        return QString();
    // Even a matching directory is refused when it is the home folder, a system folder or one of
    // the user's own.
    if (m_locations.guardOf(written) != Locations::Guard::None)
        return QString();
    return written;
}

// Works depth first, so that a folder's content is gone before rmdir() tries the folder. root
// stays the same through the recursion because madeByProgram() needs paths relative to it. The top
// directory itself is not removed here, as the uninstaller still lies in it.
void Uninstaller::removeTree(const QString &dir, const QString &root)
{
    const QDir d(dir);
    const QFileInfoList entries = d.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &e : entries) {
        const QString path = e.absoluteFilePath();
        const QString relative = QDir(root).relativeFilePath(path);
        // Links are never followed, and are no file of the installation.
        if (e.isSymLink()) {
            m_skipped.foreign.append(path);
            continue;
        }
        if (e.isDir()) {
            removeTree(path, root);
            if (recorded(path) || relative == QLatin1String("uno/__pycache__"))
                QDir().rmdir(path);
            // Only an empty folder that stays is listed; for one with content, the entries inside
            // were already reported.
            if (QFileInfo::exists(path) && QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System
                                                              | QDir::NoDotAndDotDot))
                m_skipped.foreign.append(path);
            continue;
        }
        if (path == m_ownFile)
            continue; // the removal script's
        const InstallRecord::File *written = m_record.fileAt(path);
        // Setup's own: its files as it wrote them, the log, the record and
        // what an installation cut short left beside a file.
        const bool setups = (written && InstallRecord::unchanged(*written)) || path == logPath()
            || path == Installer::recordPath(root) || Installer::isLeftover(path);
        if (setups || madeByProgram(relative)) {
            QFile file(path);
            file.setPermissions(file.permissions() | QFile::WriteOwner);
            // A file that cannot be removed falls through to the report below.
            if (file.remove())
                continue;
        }
        // deleteFile() may have listed this path as changed already; the test keeps it from
        // appearing under two headings.
        if (!m_skipped.changed.contains(path))
            m_skipped.foreign.append(path);
    }
}

// True means the directory was accepted and cleared, not that it is empty: files left behind are
// in m_skipped. On refusal nothing is touched and the logged directory is kept for the message.
bool Uninstaller::removeProgramDirectory()
{
    const QString dir = removableProgramDirectory();
    if (dir.isEmpty()) {
        m_skipped.directory = programDirectory();
        return false;
    }
    removeTree(dir, dir);
    // The program wrote where it ran from; that folder is gone now.
    IniFile win(FileNames::findFile(FileNames::withSeparator(m_locations.windowsDirectory), QStringLiteral("win.ini")));
    const QString written = QDir::cleanPath(win.readPath(QStringLiteral("VLD20"), QStringLiteral("ProgramDir")));
    // A value that names another directory belongs to a different installation and stays.
    if (written == dir || written == QDir::cleanPath(programDirectory())) {
        win.deleteKey(QStringLiteral("VLD20"), QStringLiteral("ProgramDir"));
        win.save();
    }
    return true;
}

// Empty lists add no heading, so the text is empty when nothing was skipped.
QString Uninstaller::skippedMessage(const Skipped &s)
{
    QStringList parts;
    const auto add = [&parts](const QString &head, const QStringList &paths) {
        if (!paths.isEmpty())
            parts.append(head + QStringLiteral("\n\n") + paths.join(u'\n'));
    };
    add(QStringLiteral("Diese Dateien hat Setup nicht bei dieser Installation geschrieben; sie wurden nicht "
                       "gelöscht:"),
        s.notWritten);
    add(QStringLiteral("Diese Dateien wurden nach der Installation geändert und nicht gelöscht:"), s.changed);
    add(QStringLiteral("Diese Dateien und Ordner gehören nicht zur Installation oder sind in Gebrauch und wurden "
                       "nicht gelöscht:"),
        s.foreign);
    if (!s.directory.isEmpty())
        parts.append(QStringLiteral("Das Verzeichnis %1 ist nicht das Programmverzeichnis dieser Installation und "
                                    "wurde nicht gelöscht.")
                         .arg(s.directory));
    return parts.join(QStringLiteral("\n\n"));
}

// Arguments: $1 the uninstaller, $2 its directory, $3 this script, $4 the process to wait for,
// then the parent folders. "kill -0" sends no signal and only tests whether the process exists.
// rmdir spares a directory that still holds files. The loop stops at the first parent that fails,
// because the outer ones then hold it and cannot be empty. "--" keeps a path from being read as an
// option.
QByteArray Uninstaller::removalScript()
{
    return "#!/bin/sh\n"
           "# Removes the uninstaller and its directory once it has ended, then\n"
           "# the parent folders Setup made, while they are empty.\n"
           "while kill -0 \"$4\" 2>/dev/null; do sleep 0.2; done\n"
           "rm -f -- \"$1\"\n"
           "rmdir -- \"$2\" 2>/dev/null\n"
           "rm -f -- \"$3\"\n"
           "shift 4\n"
           "for d do rmdir -- \"$d\" 2>/dev/null || break; done\n";
}

bool Uninstaller::startRemovalScript(qint64 pid)
{
    if (pid <= 0)
        return false; // "kill -0 0" would wait for the whole process group
    QTemporaryFile script(QDir::tempPath() + QStringLiteral("/$XXXXXX.sh"));
    // The object ends with this function, perhaps before the shell has opened the file; the script
    // deletes itself through $3 instead.
    script.setAutoRemove(false);
    if (!script.open() || script.write(removalScript()) < 0 || !script.flush())
        return false;
    const QString path = script.fileName();
    script.close();
    // The order must match removalScript(). The first path is the file that sh runs and becomes
    // $0; the second is $3.
    QStringList arguments = {path, m_ownFile, m_ownDir, path, QString::number(pid)};
    // The empty parents Setup made for the directory, innermost first.
    for (auto f = m_record.folders.crbegin(); f != m_record.folders.crend(); ++f) {
        if (*f != m_ownDir && within(m_ownDir, *f) && m_locations.guardOf(*f) == Locations::Guard::None)
            arguments.append(*f);
    }
    // No shell reads a path: they are the script's arguments.
    return QProcess::startDetached(QStringLiteral("/bin/sh"), arguments, QStringLiteral("/"));
}
