/*
 * Carries out the installation described by a SetupScript in separate steps. file() maps a running
 * number to source and destination, installFile() copies or expands that file and records it in
 * the log, and the shortcut and registration methods build on the same script, installation
 * directory and Locations. The static path functions derive names from the group and title alone,
 * so they give the same paths without an Installer object. Failed copies and shortcuts pass
 * silently; a log that cannot be saved is reported.
 */
#include "setup/Installer.h"

#include "data/FileIO.h"
#include "data/FileNames.h"
#include "data/IniFile.h"
#include "platform/KeyStore.h"
#include "setup/DesktopFiles.h"
#include "setup/Szdd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

using FileNames::withSeparator;

// The source directory is stored with a trailing separator, so names are appended to it directly.
// cleanPath() strips a trailing slash from the installation directory, which is why the other
// methods add one themselves.
Installer::Installer(SetupScript script, const QString &sourceDirectory, const QString &installerName,
                     const QString &installDirectory, Locations locations)
    : m_script(std::move(script))
    , m_sourceDir(withSeparator(sourceDirectory))
    , m_installerName(installerName)
    , m_installDir(QDir::cleanPath(installDirectory))
    , m_locations(std::move(locations))
{
}

Installer::PathCheck Installer::checkPath(const QString &typed, const QString &directory, bool create)
{
    if (typed.trimmed().size() <= 3)
        return PathCheck::TooShort;
    const QFileInfo info(directory);
    if (!info.isDir()) {
        // The path exists but is no directory, for example a plain file; creating a folder there
        // cannot work, so create is not even looked at.
        if (info.exists())
            return PathCheck::NotCreated;
        if (!create)
            return PathCheck::Missing;
        if (!QDir().mkpath(directory))
            return PathCheck::NotCreated;
    }
    // Installing runs as the user: a folder the user cannot write is refused
    // before anything is copied.
    const QFileInfo created(directory);
    // On Linux, placing files in a folder takes both the write and the execute permission.
    if (!created.isWritable() || !created.isExecutable())
        return PathCheck::NotWritable;
    return PathCheck::Ok;
}

int Installer::fileCount() const
{
    // The one added is the uninstaller copy, which is in neither list of the script.
    return int(m_script.programFiles.size() + m_script.windowsFiles.size()) + 1;
}

// Numbers start at 1 and run through program files, Windows files and the uninstaller. With 3
// program files and 2 Windows files, n = 5 takes windowsFiles[5 - 3 - 1], the second one, and n =
// 6 is the uninstaller. The value must lie in 1 … fileCount(): 0 would index before the list, and
// larger values all give the uninstaller.
Installer::Shown Installer::file(int n) const
{
    const int programs = int(m_script.programFiles.size());
    const int windows = int(m_script.windowsFiles.size());
    QString source;
    QString destination;
    QString directory = m_installDir;
    if (n <= programs) {
        source = m_script.programFiles[n - 1];
        destination = Szdd::installedName(source);
    } else if (n <= programs + windows) {
        source = m_script.windowsFiles[n - programs - 1];
        destination = Szdd::installedName(source);
        directory = m_locations.windowsDirectory;
    } else {
        source = m_installerName;
        destination = SetupNames::kUninstaller;
    }
    return {m_sourceDir + source, withSeparator(directory) + destination};
}

namespace {

// The file copied or expanded, replacing the destination only once whole,
// with the source's permissions (the programs stay executable).
bool copyOne(const QString &from, const QString &to)
{
    QByteArray bytes;
    // A result that tests true means failure, for reading here and for writing below.
    if (readWholeFile(from, bytes))
        return false;
    // Compression is recognised by the content, not by the file name; other files pass through
    // unchanged.
    if (Szdd::hasSignature(bytes)) {
        const Szdd::Expanded e = Szdd::expand(bytes, from);
        if (!e.ok())
            return false;
        bytes = e.data;
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (writeFileAtomically(to, bytes))
        return false;
    // Set after the write, because the atomic write puts a new file in place that does not take
    // over the source's permissions by itself.
    QFile::setPermissions(to, QFileInfo(from).permissions());
    return true;
}

} // namespace

QString Installer::logPath() const
{
    // The log is created with its name in capitals; an older one is found
    // whatever its case.
    return FileNames::findFile(withSeparator(m_installDir), SetupNames::kLog.toUpper());
}

// The log is opened, extended and saved again for each file, so an installation that stops halfway
// leaves a log of the files handled up to then.
bool Installer::installFile(int n)
{
    const Shown shown = file(n);
    copyOne(shown.from, shown.to); // single failures are not reported
    IniFile log(logPath());
    // The product name is written only by the first call on this object; the group and folder
    // entries below are set again each time.
    if (m_namePending) {
        log.writeString(QStringLiteral("General"), QStringLiteral("Name"), m_script.name);
        m_namePending = false;
    }
    // The real path: on Linux the letter case names the file.
    log.writeString(QStringLiteral("InstalledFiles"), QStringLiteral("File") + QString::number(n), shown.to);
    log.writeString(QStringLiteral("Group"), QStringLiteral("Name"), m_script.group);
    log.writeString(QStringLiteral("StartMenu"), QStringLiteral("Folder"), m_script.folder);
    if (!log.save()) {
        m_logError = log.errorString();
        return false;
    }
    return true;
}

QString Installer::itemTarget(const QString &key) const
{
    return m_installDir + QLatin1Char('/') + key;
}

QString Installer::uninstallKey(const QString &folder)
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\")
        + folder;
}

QString Installer::groupFolder(const Locations &l, const QString &group)
{
    return l.applications + QLatin1Char('/') + SetupNames::fileNameOf(group);
}

QString Installer::menuFile(const Locations &l, const QString &group)
{
    return l.menus + QLatin1Char('/') + SetupNames::fileNameOf(group) + QStringLiteral(".menu");
}

QString Installer::directoryFile(const Locations &l, const QString &group)
{
    return l.directories + QLatin1Char('/') + SetupNames::fileNameOf(group) + QStringLiteral(".directory");
}

// Has to agree with groupFolder() and shortcutFile(): group "Adressen" and title "Hilfe" give the
// file Adressen/Hilfe.desktop below applications and the ID "Adressen-Hilfe.desktop". If one side
// changes alone, the menu no longer finds its entries.
QString Installer::groupEntryId(const QString &group, const QString &title)
{
    // An entry in a subfolder of applications/ is known by the folder, "-"
    // and its file name.
    return SetupNames::fileNameOf(group) + QLatin1Char('-') + SetupNames::fileNameOf(title)
        + QStringLiteral(".desktop");
}

QString Installer::shortcutFile(const QString &folder, const QString &title)
{
    return folder + QLatin1Char('/') + SetupNames::fileNameOf(title) + QStringLiteral(".desktop");
}

QString Installer::iconFor(const QString &target) const
{
    // The program's icon lies beside it as a PNG of the same base name; the
    // other entries show the icon of the first item.
    const auto png = [this](const QString &key) {
        // Only the last suffix is dropped and any folder in the key is ignored: "bin/a.b.exe"
        // looks for a.b.png directly in the installation directory.
        const QString path = m_installDir + QLatin1Char('/') + QFileInfo(key).completeBaseName()
            + QStringLiteral(".png");
        return QFileInfo::exists(path) ? path : QString();
    };
    QString icon = png(target);
    // If the first item has no PNG either, the result stays empty and the entry is written without
    // an icon.
    if (icon.isEmpty() && !m_script.items.isEmpty())
        icon = png(m_script.items.first().first);
    return icon;
}

void Installer::writeShortcut(const QString &path, const QString &key, const QString &title) const
{
    // Titles such as "" or ".." give no usable file name, and without this test the file would be
    // called just ".desktop".
    if (SetupNames::fileNameOf(title).isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Shortcut failures are silent.
    writeFileAtomically(path, DesktopFiles::applicationEntry(title, itemTarget(key), m_installDir,
                                                             iconFor(key)));
    // The owner's execute bit is set because desktops commonly refuse to start a launcher lying on
    // the desktop that is not executable.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    | QFile::ReadGroup | QFile::ReadOther);
}

// Writes the entries first and gathers their IDs on the way, then the directory entry with the
// submenu's name and icon, and last the menu file that refers to both. Call it only when
// hasGroup() holds, since the file names are built from the group.
void Installer::createGroup()
{
    const QString folder = groupFolder(m_locations, m_script.group);
    QDir().mkpath(folder);
    QStringList ids;
    for (const auto &[key, title] : m_script.items) {
        writeShortcut(shortcutFile(folder, title), key, title);
        ids.append(groupEntryId(m_script.group, title));
    }
    const QString directory = directoryFile(m_locations, m_script.group);
    QDir().mkpath(m_locations.directories);
    writeFileAtomically(directory, DesktopFiles::directoryEntry(
                                       m_script.group,
                                       m_script.items.isEmpty() ? QString() : iconFor(m_script.items.first().first)));
    QDir().mkpath(m_locations.menus);
    // The menu refers to the directory entry by its bare file name, because desktops look such
    // files up in their desktop-directories folders.
    writeFileAtomically(menuFile(m_locations, m_script.group),
                        DesktopFiles::mergedMenu(m_script.group, QFileInfo(directory).fileName(), ids));
}

void Installer::createDesktopShortcut()
{
    if (m_script.items.isEmpty())
        return;
    const auto &[key, title] = m_script.items.first();
    writeShortcut(shortcutFile(m_locations.desktop, title), key, title);
}

void Installer::createStartMenuShortcut()
{
    if (m_script.items.isEmpty())
        return;
    const auto &[key, title] = m_script.items.first();
    // This entry lies directly in the applications folder, not in the group's subfolder, so its ID
    // has no group prefix and the two files do not collide.
    writeShortcut(shortcutFile(m_locations.applications, title), key, title);
}

// Stores the display name and the command under a key named after the script's folder. The command
// is the path to which file() maps the last number, so the uninstaller is there once that file has
// been copied.
void Installer::registerUninstall()
{
    KeyStore store(m_locations.keyStore);
    const QString key = uninstallKey(m_script.folder);
    store.writeString(key, QStringLiteral("DisplayName"), m_script.group + QStringLiteral(" deinstalieren"));
    store.writeString(key, QStringLiteral("UninstallString"),
                      m_installDir + QLatin1Char('/') + SetupNames::kUninstaller);
}
