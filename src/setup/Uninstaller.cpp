/*
 * Undoes an installation from the log beside the running program. The constructor loads names and
 * file list into memory, so the later steps still work once the log itself has been deleted.
 * Logged paths are checked against the permitted folders before deletion, and the program
 * directory has a stricter check of its own before its tree is removed. The running program cannot
 * finish the job on its own directory, so a detached shell script waits for it to end and then
 * removes what is left.
 */
#include "setup/Uninstaller.h"

#include "data/FileIO.h"
#include "data/FileNames.h"
#include "data/IniFile.h"
#include "platform/KeyStore.h"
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

Uninstaller::Uninstaller(const QString &ownFile, Locations locations)
    : m_ownFile(QFileInfo(ownFile).absoluteFilePath())
    , m_ownDir(QFileInfo(ownFile).absolutePath())
    , m_locations(std::move(locations))
{
    // Without a log the names and the file list stay empty; deleteFile then answers Empty and
    // removeProgramDirectory false.
    if (!logExists())
        return;
    const IniFile log(logPath());
    m_name = log.readString(QStringLiteral("General"), QStringLiteral("Name"));
    m_folder = log.readString(QStringLiteral("StartMenu"), QStringLiteral("Folder"));
    m_group = log.readString(QStringLiteral("Group"), QStringLiteral("Name"));
    const QString section = QStringLiteral("InstalledFiles");
    const qsizetype count = log.sectionKeys(section).size();
    // Keys count from 1, the list from 0: m_files[0] is File1. An entry that reads as empty keeps
    // its place, so the indexes still fit the log.
    for (qsizetype i = 1; i <= count; ++i)
        m_files.append(log.readString(section, QStringLiteral("File") + QString::number(i)));
}

QString Uninstaller::logPath() const
{
    return FileNames::findFile(FileNames::withSeparator(m_ownDir), SetupNames::kLog.toLower());
}

bool Uninstaller::logExists() const
{
    return QFileInfo(logPath()).isFile();
}

QString Uninstaller::programDirectory() const
{
    if (m_files.isEmpty() || m_files.first().isEmpty())
        return QString();
    // A bare file name gives ".", which removableProgramDirectory turns down because it is not
    // absolute.
    QString dir = QFileInfo(m_files.first()).path();
    return dir;
}

namespace {

bool hasParentStep(const QString &path)
{
    return path.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

// The real directory of a path: its parent with every symbolic link
// resolved; empty when the parent does not exist.
QString realParent(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

bool within(const QString &real, const QString &root)
{
    // The added slash keeps "/home/u/App2" from passing as a folder within "/home/u/App".
    return real == root || real.startsWith(root + QLatin1Char('/'));
}

} // namespace

bool Uninstaller::mayDelete(const QString &path) const
{
    QStringList roots = m_locations.shortcutFolders();
    roots.prepend(m_locations.windowsDirectory);
    roots.prepend(m_ownDir);
    if (!QDir::isAbsolutePath(path) || hasParentStep(path))
        return false;
    // Just the folder is resolved, not the last step: a logged link is deleted as a link, so its
    // target plays no part.
    const QString parent = realParent(path);
    if (parent.isEmpty())
        return false;
    for (const QString &root : roots) {
        const QString realRoot = QFileInfo(root).canonicalFilePath();
        if (!realRoot.isEmpty() && within(parent, realRoot))
            return true;
    }
    return false;
}

Uninstaller::Outcome Uninstaller::deleteFile(int i)
{
    // An index outside the list yields an empty string and so ends as Empty.
    const QString path = m_files.value(i);
    if (path.isEmpty())
        return Outcome::Empty;
    if (!mayDelete(path)) {
        m_refused.append(path);
        return Outcome::Refused;
    }
    const QFileInfo info(path);
    // Canonical paths find the running program under another spelling too. A link to it is not
    // kept; it is removed like other links.
    if (!info.isSymLink() && info.canonicalFilePath() == QFileInfo(m_ownFile).canonicalFilePath())
        return Outcome::Kept;
    if (!info.isSymLink() && info.isDir())
        return Outcome::Failed;
    // A file that is already gone also counts as Failed, since remove reports false for it.
    return QFile::remove(path) ? Outcome::Deleted : Outcome::Failed;
}

void Uninstaller::removeLockFiles()
{
    QStringList dirs = {FileNames::withSeparator(m_ownDir)};
    // The data directory depends on the settings in the installation directory and may be that
    // same directory, hence the duplicate test below.
    const IniFile settings(Paths::settingsFileIn(dirs.first()));
    const QString data = Paths::dataLocation(dirs.first(), settings).dataDirectory;
    if (!dirs.contains(data))
        dirs.append(data);
    for (const QString &dir : dirs) {
        const QString lock = FileNames::findFile(dir, QStringLiteral("VLD20.LCK"));
        const QFileInfo info(lock);
        // Only an empty regular file is taken for a lock file; one with content stays.
        if (info.isSymLink() || !info.isFile() || info.size() != 0)
            continue;
        // A running copy holds the lock: its file stays.
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // LOCK_NB makes this fail at once instead of waiting for the holder. The file is removed
        // while the lock is held, and close then releases it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QFile::remove(lock);
        ::close(fd);
    }
}

void Uninstaller::removeEntryAndShortcuts()
{
    // A folder with a backslash would name another key, an empty one the
    // whole list of uninstall entries.
    if (!m_folder.isEmpty() && !m_folder.contains(QLatin1Char('\\')))
        KeyStore(m_locations.keyStore).deleteTree(Installer::uninstallKey(m_folder));
    // This return also leaves the desktop and menu shortcuts. The recursive removal below is
    // reached only with a group name that makes a folder name of its own.
    if (SetupNames::fileNameOf(m_group).isEmpty())
        return;
    // A folder that is a link goes as the link; what it points to stays.
    const QString groupFolder = Installer::groupFolder(m_locations, m_group);
    if (QFileInfo(groupFolder).isSymLink())
        QFile::remove(groupFolder);
    else
        QDir(groupFolder).removeRecursively();
    QFile::remove(Installer::menuFile(m_locations, m_group));
    QFile::remove(Installer::directoryFile(m_locations, m_group));
    if (!SetupNames::fileNameOf(m_name).isEmpty()) {
        QFile::remove(Installer::shortcutFile(m_locations.applications, m_name));
        QFile::remove(Installer::shortcutFile(m_locations.desktop, m_name));
    }
}

namespace {

// Files of every kind, then the subfolders whose names do not begin with
// ".", then the folder itself. Links are removed, never followed.
void removeTree(const QString &dir)
{
    const QDir d(dir);
    // Hidden and system entries are listed as well, because a single one left over, such as a
    // dangling link, would make the final rmdir fail.
    const QFileInfoList entries = d.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &e : entries) {
        if (e.isSymLink() || !e.isDir()) {
            QFile file(e.absoluteFilePath());
            file.setPermissions(file.permissions() | QFile::WriteOwner);
            file.remove();
        }
    }
    for (const QFileInfo &e : entries) {
        if (!e.isSymLink() && e.isDir() && !e.fileName().startsWith(u'.'))
            removeTree(e.absoluteFilePath());
    }
    // Removes only an empty folder. A subfolder such as ".data" was skipped above, so it stays,
    // and with it each folder on the way up to the top.
    QDir().rmdir(dir);
}

} // namespace

QString Uninstaller::removableProgramDirectory() const
{
    const QString dir = programDirectory();
    // cleanPath below folds ".." as text, while the file system would follow a link before
    // stepping up, so such paths are turned down first.
    if (!QDir::isAbsolutePath(dir) || hasParentStep(dir))
        return QString();
    const QString written = QDir::cleanPath(dir);
    const QString ownWritten = QDir::cleanPath(m_ownDir);
    if (!within(written, ownWritten))
        return QString();
    const QString own = QFileInfo(m_ownDir).canonicalFilePath();
    const QString real = QFileInfo(dir).canonicalFilePath();
    // The steps below the installation directory are real folders: a link
    // among them would lead the tree elsewhere.
    const QString rest = written.mid(ownWritten.size());
    // With "/home/u/App" really at "/data/App" and the program in "/home/u/App/bin", rest is
    // "/bin" and the real path must be "/data/App/bin". A missing directory has an empty real path
    // and fails here.
    if (own.isEmpty() || real != own + rest)
        return QString();
    return real;
}

bool Uninstaller::removeProgramDirectory()
{
    const QString real = removableProgramDirectory();
    if (real.isEmpty())
        return false;
    removeTree(real);
    // true means that the removal was permitted and tried, not that the directory is gone.
    return true;
}

// kill -0 sends no signal, it only tests whether the process exists. rmdir spares a directory that
// still has files in it, and the script deletes itself last.
QByteArray Uninstaller::removalScript()
{
    return "#!/bin/sh\n"
           "# Removes the uninstaller and its directory once it has ended.\n"
           "while kill -0 \"$4\" 2>/dev/null; do sleep 0.2; done\n"
           "rm -f -- \"$1\"\n"
           "rmdir -- \"$2\" 2>/dev/null\n"
           "rm -f -- \"$3\"\n";
}

bool Uninstaller::startRemovalScript(qint64 pid)
{
    if (pid <= 0)
        return false; // "kill -0 0" would wait for the whole process group
    QTemporaryFile script(QDir::tempPath() + QStringLiteral("/$XXXXXX.sh"));
    // The shell reads the file after this object is gone, so the object must not delete it.
    script.setAutoRemove(false);
    if (!script.open() || script.write(removalScript()) < 0 || !script.flush())
        return false;
    const QString path = script.fileName();
    script.close();
    // No shell reads a path: they are the script's arguments.
    return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                   {path, m_ownFile, m_ownDir, path, QString::number(pid)},
                                   QStringLiteral("/"));
}
