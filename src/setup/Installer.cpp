/*
 * Installs the files of a setup script so that a failed run can be undone. New files are first
 * staged beside their destinations, then renamed into place while the old ones are kept under a
 * second suffix; m_written tracks both. The calls build on each other: installFile() for each
 * number, commit(), then shortcuts and registerUninstall(), and finish() last. finish() writes the
 * record for the uninstaller and gives up the means of undoing, so rollback() has to come before
 * it has succeeded.
 */
#include "setup/Installer.h"

#include "data/FileIO.h"
#include "data/FileNames.h"
#include "data/IniFile.h"
#include "setup/DesktopFiles.h"
#include "setup/Szdd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

using FileNames::withSeparator;

namespace {

// Beside the destination while the installation runs.
const QString kStaged = QStringLiteral(".setup-neu");
// Suffix of the file that was at the destination before; finish() deletes it once the new state is
// recorded.
const QString kKept = QStringLiteral(".setup-alt");

QString cannotWrite(const QString &path, const QString &cause)
{
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2.").arg(path, cause);
}

// IniFile names the cause after the last blank line of its message.
QString causeOf(const QString &iniError)
{
    return iniError.section(QStringLiteral("\n\n"), -1);
}

// std::rename replaces an existing target on Linux, where QFile::rename would refuse, and it
// leaves the cause in errno for the caller's message.
bool renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Hidden and system entries count too, so a folder with nothing but a dot file is not empty.
bool isEmptyFolder(const QString &dir)
{
    return QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The log in the folder must carry this program's name; the log of another program does not make
// the folder ours.
bool holdsInstallationOf(const QString &dir, const QString &programName)
{
    const QString log = Installer::logPathIn(dir);
    if (!QFileInfo(log).isFile())
        return false;
    const IniFile ini(log);
    return ini.readString(QStringLiteral("General"), QStringLiteral("Name"))
               .compare(programName, Qt::CaseInsensitive)
        == 0;
}

} // namespace

Installer::Installer(SetupScript script, const QString &sourceDirectory, const QString &installerName,
                     const QString &installDirectory, Locations locations, QStringList madeFolders)
    : m_script(std::move(script))
    , m_sourceDir(withSeparator(sourceDirectory))
    , m_installerName(installerName)
    , m_installDir(Locations::realPath(installDirectory))
    , m_locations(std::move(locations))
{
    // Links are resolved here as for m_installDir, so recorded paths name the real place.
    m_locations.windowsDirectory = Locations::realPath(m_locations.windowsDirectory);
    m_record.directory = m_installDir;
    // Folders made before this object existed, by checkPath() for example, join the list so that
    // rollback() removes them too.
    m_record.folders = madeFolders;
    // An earlier record counts only if it was written for this very directory. In a folder that
    // was copied or moved, its paths would point to the old place.
    const InstallRecord earlier = InstallRecord::read(recordPath(m_installDir));
    if (earlier.directory == m_installDir)
        m_earlier = earlier;
}

// Creates dir with its parents and appends the new ones to made, if given, each parent before its
// subfolder.
bool Installer::makeFolders(const QString &dir, QStringList *made)
{
    QStringList missing;
    // Has to run before mkpath(), after which nothing would be missing. With only /opt present,
    // /opt/a/b gives /opt/a, /opt/a/b, because the walk goes upwards and prepends.
    for (QString d = QDir::cleanPath(dir); !QFileInfo::exists(d) && d != u'/'; d = QFileInfo(d).path())
        missing.prepend(d);
    if (!QDir().mkpath(dir))
        return false;
    if (made)
        *made += missing;
    return true;
}

// The checks run from the typed text to the disk, and a folder is created only after the refusals
// that need no folder. Missing is returned instead of creating when create is false, so the caller
// can ask first and call again.
Installer::PathCheck Installer::checkPath(const QString &typed, const QString &directory, bool create,
                                          const Locations &locations, const QString &programName,
                                          QStringList *made)
{
    // Three characters are no more than a root such as "C:\"; "C:\A" has four and passes.
    if (typed.trimmed().size() <= 3)
        return PathCheck::TooShort;
    // Judged by the real path, so a link that leads to a protected folder is refused like the
    // folder itself.
    switch (locations.guardOf(Locations::realPath(directory))) {
    case Locations::Guard::Home: return PathCheck::Home;
    case Locations::Guard::System: return PathCheck::System;
    case Locations::Guard::UserFolder: return PathCheck::UserFolder;
    case Locations::Guard::None: break;
    }
    const QFileInfo info(directory);
    if (info.isDir()) {
        // A folder of the user's is never mixed with the program's files:
        // the uninstaller could not tell them apart.
        if (!isEmptyFolder(directory) && !holdsInstallationOf(directory, programName))
            return PathCheck::NotEmpty;
    } else {
        // exists() follows links and is false for a dangling one, so isSymLink() is needed to
        // notice that the name is taken.
        if (info.exists() || info.isSymLink())
            return PathCheck::NotCreated;
        if (!create)
            return PathCheck::Missing;
        if (!makeFolders(directory, made))
            return PathCheck::NotCreated;
    }
    // Installing runs as the user: a folder the user cannot write is refused
    // before anything is copied.
    const QFileInfo created(directory);
    // Creating files in a folder takes the execute (search) permission as well as the write
    // permission.
    if (!created.isWritable() || !created.isExecutable())
        return PathCheck::NotWritable;
    return PathCheck::Ok;
}

QString Installer::pathMessage(PathCheck check, const QString &dir)
{
    const QString tail = QStringLiteral(" Das Programm kann dort nicht installiert werden. Geben Sie bitte einen "
                                        "Namen für ein eigenes Unterverzeichnis an!");
    switch (check) {
    case PathCheck::TooShort:
        return QStringLiteral("Das Programm kann nicht in einem Hauptverzeichnis installiert werden. "
                              "Geben Sie bitte einen Namen für ein Unterverzeichnis an!");
    case PathCheck::Home:
        return QStringLiteral("Das Verzeichnis %1 ist Ihr persönlicher Ordner oder enthält ihn.").arg(dir) + tail;
    case PathCheck::System:
        return QStringLiteral("Das Verzeichnis %1 ist ein Ordner des Systems.").arg(dir) + tail;
    case PathCheck::UserFolder:
        return QStringLiteral("Das Verzeichnis %1 ist einer Ihrer persönlichen Ordner.").arg(dir) + tail;
    case PathCheck::NotEmpty:
        return QStringLiteral("Das Verzeichnis %1 ist nicht leer und enthält keine frühere Installation des "
                              "Programms. Geben Sie bitte ein neues oder ein leeres Verzeichnis an!")
            .arg(dir);
    case PathCheck::NotCreated:
        return QStringLiteral("Konnte Verzeichnis nicht erstellen!?");
    case PathCheck::NotWritable:
        return QStringLiteral("In das Verzeichnis ") + dir
            + QStringLiteral(" können Sie nicht schreiben. Bitte wählen Sie ein anderes Verzeichnis!");
    // Neither is a refusal, so the text stays empty.
    case PathCheck::Missing:
    case PathCheck::Ok:
        break;
    }
    return QString();
}

int Installer::fileCount() const
{
    // The extra one is the installer itself, copied as the uninstaller.
    return int(m_script.programFiles.size() + m_script.windowsFiles.size()) + 1;
}

// n runs from 1 to fileCount(): program files, then Windows files, then the uninstaller. With 3
// program and 2 Windows files, n = 4 gives windowsFiles[4 - 3 - 1], the first one, and n = 6 the
// uninstaller.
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
    // The path is cleaned because InstallRecord looks files up by their clean path.
    return {m_sourceDir + source, QDir::cleanPath(withSeparator(directory) + destination)};
}

QString Installer::logPathIn(const QString &directory)
{
    // The log is created with its name in capitals; an older one is found
    // whatever its case.
    return FileNames::findFile(withSeparator(directory), SetupNames::kLog.toUpper());
}

QString Installer::recordPath(const QString &directory)
{
    return FileNames::findFile(withSeparator(directory), SetupNames::kRecord.toUpper());
}

// Recognises both working suffixes, which a run that was cut short can leave behind.
bool Installer::isLeftover(const QString &path)
{
    return path.endsWith(kStaged) || path.endsWith(kKept);
}

// New folders go into m_record at once, so rollback() knows them even if the file itself then
// fails.
bool Installer::folderFor(const QString &file)
{
    const QString dir = QFileInfo(file).path();
    if (makeFolders(dir, &m_record.folders))
        return true;
    m_error = QStringLiteral("Das Verzeichnis %1 kann nicht angelegt werden.").arg(dir);
    return false;
}

// Writes the new content beside path without touching path itself. Only a complete staged file
// enters m_written; on failure it is removed and the message names the destination, not the staged
// name.
bool Installer::stage(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    if (!folderFor(path))
        return false;
    const QString staged = path + kStaged;
    QFile::remove(staged);
    if (const int e = writeFileAtomically(staged, bytes)) {
        QFile::remove(staged);
        m_error = cannotWrite(path, fileErrorText(e));
        return false;
    }
    // Set before the rename, so the file appears at its destination with the right permissions
    // already.
    QFile::setPermissions(staged, permissions);
    // The third field, the kept old file, stays empty until putInPlace() moves one aside.
    m_written.append({path, staged, QString()});
    return true;
}

// As stage(), but write saves the file itself under the staged name it is given. It is called
// before stageIni() returns, so it may capture locals by reference.
bool Installer::stageIni(const QString &path,
                         const std::function<bool(const QString &staged, QString *error)> &write)
{
    if (!folderFor(path))
        return false;
    const QString staged = path + kStaged;
    QString error;
    if (!write(staged, &error)) {
        QFile::remove(staged);
        m_error = cannotWrite(path, causeOf(error));
        return false;
    }
    m_written.append({path, staged, QString()});
    return true;
}

// Stages one file, unpacked if necessary; the destination does not change before commit(). Owner
// write permission is added because files copied from a read-only medium would otherwise arrive
// read-only.
bool Installer::installFile(int n)
{
    const Shown shown = file(n);
    QByteArray bytes;
    if (const int e = readWholeFile(shown.from, bytes)) {
        m_error = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2.").arg(shown.from, fileErrorText(e));
        return false;
    }
    // The content decides, not the file name, so uncompressed files pass through unchanged.
    if (Szdd::hasSignature(bytes)) {
        const Szdd::Expanded e = Szdd::expand(bytes, shown.from);
        if (!e.ok()) {
            m_error = QStringLiteral("Die Datei %1 ist beschädigt und kann nicht entpackt werden.").arg(shown.from);
            return false;
        }
        bytes = e.data;
    }
    // The programs stay executable.
    if (!stage(shown.to, bytes, QFileInfo(shown.from).permissions() | QFile::WriteOwner))
        return false;
    // The size and hash are those of the unpacked bytes, since that is what lies on disk when the
    // uninstaller compares.
    InstallRecord::put(m_record.files, InstallRecord::describe(shown.to, bytes));
    m_logged.append(shown.to);
    return true;
}

// Moves every staged file to its destination and stops at the first failure. Entries already in
// place are skipped, so it can run again after each later stage().
bool Installer::putInPlace()
{
    for (Written &w : m_written) {
        if (w.staged.isEmpty())
            continue;
        const QFileInfo old(w.path);
        // isSymLink() catches a dangling link, which also has to be moved aside.
        if (old.exists() || old.isSymLink()) {
            w.kept = w.path + kKept;
            QFile::remove(w.kept);
            if (!renameFile(w.path, w.kept)) {
                m_error = cannotWrite(w.path, fileErrorText(errno));
                // The old file is still at its own name, so nothing may be noted as kept.
                w.kept.clear();
                return false;
            }
        }
        if (!renameFile(w.staged, w.path)) {
            m_error = cannotWrite(w.path, fileErrorText(errno));
            return false;
        }
        // An empty staged name marks the entry as in place; rollback() tells the two states apart
        // by it.
        w.staged.clear();
    }
    return true;
}

// Call it after the last installFile(): the log lists what m_logged holds by then. It is staged
// like the other files and is put in place after them.
bool Installer::commit()
{
    // The log names every installed file with its real path: on Linux the
    // letter case names the file.
    const bool staged = stageIni(logPathIn(m_installDir), [this](const QString &path, QString *error) {
        // Removes a staged log from an interrupted run, whose entries could otherwise mix with the
        // new ones.
        QFile::remove(path);
        IniFile log(path);
        log.writeString(QStringLiteral("General"), QStringLiteral("Name"), m_script.name);
        for (int n = 1; n <= int(m_logged.size()); ++n)
            log.writeString(QStringLiteral("InstalledFiles"), QStringLiteral("File") + QString::number(n),
                            m_logged[n - 1]);
        log.writeString(QStringLiteral("Group"), QStringLiteral("Name"), m_script.group);
        log.writeString(QStringLiteral("StartMenu"), QStringLiteral("Folder"), m_script.folder);
        if (log.save())
            return true;
        *error = log.errorString();
        return false;
    });
    return staged && putInPlace();
}

QString Installer::itemTarget(const QString &key) const
{
    return m_installDir + QLatin1Char('/') + key;
}

// The whole key path serves as a section name in the key store's file, with DisplayName and
// UninstallString as its keys.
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

// Has to match where createGroup() puts the entry: if fileNameOf() leaves both names as they are,
// applications/Foo/Bar.desktop has the ID Foo-Bar.desktop.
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
        // Only the last suffix is dropped and any folder in the key is ignored: "bin/App.exe"
        // leads to App.png directly in the installation directory.
        const QString path = m_installDir + QLatin1Char('/') + QFileInfo(key).completeBaseName()
            + QStringLiteral(".png");
        return QFileInfo::exists(path) ? path : QString();
    };
    // The icon is looked for on disk, so the installed files must be in place: before commit() a
    // newly installed PNG is not found under its final name. The result can be empty, which means
    // no icon.
    QString icon = png(target);
    if (icon.isEmpty() && !m_script.items.isEmpty())
        icon = png(m_script.items.first().first);
    return icon;
}

namespace {

// The owner may execute the entries because many Linux desktops start a launcher from the desktop
// only then.
const QFile::Permissions kEntryPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
    | QFile::ReadGroup | QFile::ReadOther;

} // namespace

// Stages one entry and puts it in place at once, so it is only for use after commit(). A failure
// clears m_error and is reported by the return value alone.
bool Installer::writeShortcut(const QString &path, const QString &key, const QString &title)
{
    // Without a usable title the file would be called just ".desktop".
    if (SetupNames::fileNameOf(title).isEmpty())
        return false;
    const QByteArray bytes = DesktopFiles::applicationEntry(title, itemTarget(key), m_installDir, iconFor(key));
    // Shortcut failures are silent; only what is in place is recorded.
    if (!stage(path, bytes, kEntryPermissions) || !putInPlace()) {
        m_error.clear();
        return false;
    }
    InstallRecord::put(m_record.entries, InstallRecord::describe(path, bytes));
    return true;
}

// Sets up the submenu: one entry per item in the group's own folder, the file that names the
// submenu, and the menu file that ties both together.
void Installer::createGroup()
{
    const QString folder = groupFolder(m_locations, m_script.group);
    QStringList ids;
    for (const auto &[key, title] : m_script.items) {
        writeShortcut(shortcutFile(folder, title), key, title);
        ids.append(groupEntryId(m_script.group, title));
    }
    const QString directory = directoryFile(m_locations, m_script.group);
    // The menu file refers to the directory file by its bare name, so both must derive it from
    // directoryFile().
    const QList<std::pair<QString, QByteArray>> files = {
        {directory, DesktopFiles::directoryEntry(m_script.group, m_script.items.isEmpty()
                                                                     ? QString()
                                                                     : iconFor(m_script.items.first().first))},
        {menuFile(m_locations, m_script.group),
         DesktopFiles::mergedMenu(m_script.group, QFileInfo(directory).fileName(), ids)},
    };
    for (const auto &[path, bytes] : files) {
        if (stage(path, bytes, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
            && putInPlace())
            InstallRecord::put(m_record.entries, InstallRecord::describe(path, bytes));
        // Cleared on success and failure alike: a menu that cannot be set up is no reason to
        // report an error.
        m_error.clear();
    }
}

void Installer::createDesktopShortcut()
{
    if (m_script.items.isEmpty())
        return;
    const auto &[key, title] = m_script.items.first();
    writeShortcut(shortcutFile(m_locations.desktop, title), key, title);
}

// Goes straight into the applications folder, not into the group's, so its ID is the file name
// without a prefix.
void Installer::createStartMenuShortcut()
{
    if (m_script.items.isEmpty())
        return;
    const auto &[key, title] = m_script.items.first();
    writeShortcut(shortcutFile(m_locations.applications, title), key, title);
}

// Enters the uninstaller in the key store and remembers the previous values for rollback().
bool Installer::registerUninstall()
{
    // Written through the store's file as one change, so a failure leaves
    // the store as it was.
    IniFile store(m_locations.keyStore);
    const QString key = uninstallKey(m_script.folder);
    const QList<InstallRecord::Value> values = {
        {key, QStringLiteral("DisplayName"), m_script.group + QStringLiteral(" deinstalieren")},
        {key, QStringLiteral("UninstallString"), m_installDir + QLatin1Char('/') + SetupNames::kUninstaller},
    };
    for (const InstallRecord::Value &v : values) {
        const QStringList names = store.sectionKeys(v.key);
        // readString() alone does not tell a missing value from an empty one. m_hadValue runs
        // parallel to m_oldValues, so both must be filled and cleared together.
        m_hadValue.append(names.contains(v.name, Qt::CaseInsensitive));
        m_oldValues.append({v.key, v.name, store.readString(v.key, v.name)});
        store.writeString(v.key, v.name, v.value);
    }
    if (!store.save()) {
        m_error = QStringLiteral("Der Eintrag zum Entfernen des Programms kann nicht in %1 geschrieben werden: %2.")
                      .arg(m_locations.keyStore, causeOf(store.errorString()));
        // Nothing was saved, so rollback() must find nothing to restore.
        m_oldValues.clear();
        m_hadValue.clear();
        return false;
    }
    for (const InstallRecord::Value &v : values) {
        bool replaced = false;
        // Keys and names are matched without regard to case, so the record holds one entry for
        // each value, with the latest text.
        for (InstallRecord::Value &old : m_record.values) {
            if (old.key.compare(v.key, Qt::CaseInsensitive) == 0 && old.name.compare(v.name, Qt::CaseInsensitive) == 0) {
                old = v;
                replaced = true;
            }
        }
        if (!replaced)
            m_record.values.append(v);
    }
    return true;
}

// The last step: merges the earlier record into the new one, writes it and then gives up the kept
// files. If it returns false, the kept files and old values are still there for rollback().
bool Installer::finish()
{
    // What an earlier installation wrote and this one did not stays known
    // to the uninstaller while it is unchanged.
    InstallRecord record = m_record;
    // The merge goes into a copy because m_record must go on listing only the folders of this run,
    // the ones rollback() may remove. Earlier files that have been altered since are not taken
    // over, so the uninstaller leaves them alone.
    for (const InstallRecord::File &f : m_earlier.files) {
        if (!record.fileAt(f.path) && InstallRecord::unchanged(f))
            record.files.append(f);
    }
    for (const InstallRecord::File &f : m_earlier.entries) {
        if (!record.entryAt(f.path) && InstallRecord::unchanged(f))
            record.entries.append(f);
    }
    QStringList folders;
    for (const QString &f : m_earlier.folders) {
        if (!record.folders.contains(f))
            folders.append(f);
    }
    // Earlier folders go first, since one of them can be the parent of a new one: /opt/a from
    // before and /opt/a/b from now keep the order parent, subfolder.
    record.folders = folders + record.folders;
    for (const InstallRecord::Value &v : m_earlier.values) {
        // If a value is in both records, the one written by this run wins.
        const bool known = std::any_of(record.values.begin(), record.values.end(), [&](const auto &r) {
            return r.key.compare(v.key, Qt::CaseInsensitive) == 0 && r.name.compare(v.name, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            record.values.append(v);
    }
    const bool staged = stageIni(recordPath(m_installDir), [&record](const QString &path, QString *error) {
        return record.write(path, error);
    });
    // The old files may be deleted only after the record is in place, because until then the run
    // can still fail.
    if (!staged || !putInPlace())
        return false;
    for (const Written &w : std::as_const(m_written)) {
        if (!w.kept.isEmpty())
            QFile::remove(w.kept);
    }
    m_written.clear();
    // These folders now belong to a finished installation; a later rollback() must not try to
    // remove them.
    m_record.folders.clear();
    m_oldValues.clear();
    return true;
}

// Takes back the files first, then the key store values, then the folders, which can only be
// removed once they are empty.
void Installer::rollback()
{
    for (auto w = m_written.crbegin(); w != m_written.crend(); ++w) {
        if (!w->staged.isEmpty()) {
            QFile::remove(w->staged);
            continue;
        }
        // The file now at path comes from this run. If none was kept, the name was free before and
        // becomes free again.
        QFile::remove(w->path);
        if (!w->kept.isEmpty())
            renameFile(w->kept, w->path);
    }
    m_written.clear();
    // Filled only if registerUninstall() has saved its values, so otherwise the key store is not
    // touched.
    if (!m_oldValues.isEmpty()) {
        IniFile store(m_locations.keyStore);
        for (int i = 0; i < int(m_oldValues.size()); ++i) {
            const InstallRecord::Value &v = m_oldValues[i];
            // A value that existed gets its old text back, even an empty one; a new one is
            // deleted.
            if (m_hadValue[i])
                store.writeString(v.key, v.name, v.value);
            else
                store.deleteKey(v.key, v.name);
            // Avoids leaving an empty key behind. If both values were new, deleting DisplayName
            // still leaves UninstallString; after the second deletion the section is empty and
            // goes.
            if (store.sectionKeys(v.key).isEmpty())
                store.eraseSection(v.key);
        }
        store.save();
        m_oldValues.clear();
        m_hadValue.clear();
    }
    // Backwards, so subfolders go before their parents. rmdir() refuses a folder that is not
    // empty, so anything else stored there in the meantime stays.
    for (auto f = m_record.folders.crbegin(); f != m_record.folders.crend(); ++f)
        QDir().rmdir(*f);
    m_record.folders.clear();
}
