/*
 * Turns a selection of file names into source and target pairs and carries the pairs out through
 * temporary files. The entry lists feed the selection, backupCopies() or restorePlan() makes the
 * pairs from it, and copyFiles() takes either result. Two fixed names steer the paths: the data
 * file belongs to the data directory of the location, other entries to the program directory.
 * Nothing is kept between calls, so the lists and the copies reflect the disk at the moment of
 * each call.
 */
#include "options/BackupCopy.h"

#include "data/AddressBook.h"
#include "data/FileIO.h"
#include "data/FileNames.h"
#include "data/Progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <memory>
#include <cerrno>
#include <functional>
#include <optional>

namespace Backup {

namespace {

const QString kDataName = QStringLiteral("vld20.hdb");
const QString kSettingsName = QStringLiteral("vld20.ini");

// True for names that merely contain the data file's name, in any letter case, whereas matches()
// wants the whole name to be equal.
bool isDataEntry(const QString &entry)
{
    return entry.contains(kDataName, Qt::CaseInsensitive);
}

bool isSettingsEntry(const QString &entry)
{
    return entry.contains(kSettingsName, Qt::CaseInsensitive);
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Sets with less than this are copied without the progress window.
constexpr qint64 kProgressFrom = 4 * 1024 * 1024;
constexpr qint64 kChunk = 1024 * 1024;

// An error of 0 means success and leaves path empty; otherwise it holds an errno value.
struct Failure {
    int error = 0;
    QString path;
};

// One file into its temporary file beside the target, on the disk and of
// the source's size; path tells which file failed.
Failure copyToTemporary(const Copy &copy, AtomicFile &target,
                        const std::function<void(qint64)> &copied)
{
    QFile source(copy.source);
    // Cleared so that a value left by an earlier call is not reported as the cause. If the open
    // fails without setting errno, ENOENT stands in; for a failed read further down it is EIO.
    errno = 0;
    if (!source.open(QIODevice::ReadOnly))
        return {errno ? errno : ENOENT, copy.source};
    if (const int e = target.open())
        return {e, copy.target};
    qint64 read = 0;
    QByteArray buffer;
    for (;;) {
        buffer.resize(kChunk);
        errno = 0;
        const qint64 n = source.read(buffer.data(), kChunk);
        if (n < 0)
            return {errno ? errno : EIO, copy.source};
        if (n == 0)
            break;
        // Only the n bytes just read are written. The last block is usually shorter than the
        // buffer, whose tail then still holds old bytes.
        if (const int e = target.write(QByteArrayView(buffer.constData(), n)))
            return {e, copy.target};
        read += n;
        copied(n);
    }
    // A source that changed size while it was read is no copy either.
    if (read != source.size())
        return {EIO, copy.source};
    // Flushing here brings write errors to light while the target is still untouched; the rename
    // is left to the commit in copyFiles().
    if (const int e = target.flush())
        return {e, copy.target};
    return {};
}

} // namespace

QString caption(Kind kind)
{
    // No default branch, so a compiler can warn when a new Kind is not handled here. The return
    // below the switch serves values outside the enum.
    switch (kind) {
    case Kind::DataFile: return QStringLiteral("VLD20.HDB");
    case Kind::Settings: return QStringLiteral("VLD20.INI");
    case Kind::Marks: return QStringLiteral("*.MAK");
    case Kind::ExportProfiles: return QStringLiteral("*.EPF");
    case Kind::Layouts: return QStringLiteral("*.ABL");
    }
    return QString();
}

QString meaning(Kind kind)
{
    switch (kind) {
    case Kind::DataFile: return QStringLiteral("= Die Adressendatei");
    case Kind::Settings: return QStringLiteral("= Programmeinstellungen ");
    case Kind::Marks: return QStringLiteral("= Adress-Markierungen");
    case Kind::ExportProfiles: return QStringLiteral("= Adressen-Exportshemata");
    case Kind::Layouts: return QStringLiteral("= Zwischenablageformat");
    }
    return QString();
}

// A file can be listed by folderEntries() and still match no kind: "Vld20.HDB" is a DataFile, but
// "old.hdb" is nothing, because the two fixed names must match in full.
bool matches(Kind kind, const QString &entry)
{
    switch (kind) {
    case Kind::DataFile: return entry.compare(kDataName, Qt::CaseInsensitive) == 0;
    case Kind::Settings: return entry.compare(kSettingsName, Qt::CaseInsensitive) == 0;
    case Kind::Marks: return entry.endsWith(QLatin1String(".mak"), Qt::CaseInsensitive);
    case Kind::ExportProfiles: return entry.endsWith(QLatin1String(".epf"), Qt::CaseInsensitive);
    case Kind::Layouts: return entry.endsWith(QLatin1String(".abl"), Qt::CaseInsensitive);
    }
    return false;
}

QStringList folderEntries(const QString &folder)
{
    static const QStringList patterns = {QStringLiteral("*.hdb"), QStringLiteral("*.epf"),
                                         QStringLiteral("*.mak"), QStringLiteral("*.ini"),
                                         QStringLiteral("*.abl")};
    QDir dir(folder);
    dir.setNameFilters(patterns);
    // Without QDir::CaseSensitive the patterns match any letter case.
    dir.setFilter(QDir::Files | QDir::Hidden);
    // The entries are bare file names without a folder, so callers have to put the directory in
    // front.
    QStringList entries = dir.entryList();
    entries.sort(Qt::CaseInsensitive);
    return entries;
}

QStringList backupEntries(const DataFile::Location &location)
{
    QStringList entries = folderEntries(location.programDirectory);
    const bool listed = std::any_of(entries.cbegin(), entries.cend(), isDataEntry);
    // The name is added without a look at the disk. If the data file does not exist, the entry is
    // listed all the same and entrySize() gives -1 for it.
    if (!listed) {
        entries << kDataName;
        entries.sort(Qt::CaseInsensitive);
    }
    return entries;
}

qint64 entrySize(const QString &entry, const DataFile::Location &location)
{
    // For the data file the entry only selects the location's path; its own spelling is not used.
    // For the others the name is appended directly, so programDirectory must end with a separator.
    const QFileInfo info(isDataEntry(entry) ? location.dataFile()
                                            : location.programDirectory + entry);
    return info.isFile() ? info.size() : -1;
}

QString needText(qint64 total)
{
    // Up to 1024 the number is shown in bytes, above that in whole kilobytes rounded down: 1024
    // gives "1024 bytes", 1025 gives "1 kb" and 2047 still "1 kb".
    if (total < 1025)
        return QStringLiteral("Die Sicherung benötigt: %1 bytes.").arg(total);
    return QStringLiteral("Die Sicherung benötigt: %1 kb.").arg(total / 1024);
}

std::vector<Copy> backupCopies(bool dataFile, bool settings, const QStringList &selected,
                               const DataFile::Location &location, const QString &targetFolder)
{
    const QString target = FileNames::withSeparator(targetFolder);
    std::vector<Copy> copies;
    // The target keeps the file name of the source, so subfolders of the source path are not
    // rebuilt in the target folder.
    auto add = [&](const QString &source) { copies.push_back({source, target + fileName(source)}); };
    if (dataFile)
        add(location.dataFile());
    if (settings)
        add(FileNames::findFile(location.programDirectory, kSettingsName));
    for (const QString &entry : selected) {
        // The two named files are skipped even when selected, since the flags alone decide about
        // them; otherwise they could enter the set twice.
        if (!isDataEntry(entry) && !isSettingsEntry(entry))
            add(location.programDirectory + entry);
    }
    return copies;
}

RestorePlan restorePlan(const QString &folder, const QStringList &selected,
                        const DataFile::Location &location)
{
    const QString from = FileNames::withSeparator(folder);
    RestorePlan plan;
    std::vector<Copy> others;
    // The data file is gathered straight into the plan and the rest in a second list appended
    // afterwards. So it comes first in the copies, wherever it stood in the selection, and
    // copyFiles() also commits it first.
    for (const QString &entry : selected) {
        if (isDataEntry(entry) || isSettingsEntry(entry))
            plan.endsProgram = true;
        // Over the file that is there, whatever the letter case of either name.
        if (isDataEntry(entry))
            plan.copies.push_back({from + entry, FileNames::findFile(location.dataDirectory, entry)});
        else
            others.push_back({from + entry, FileNames::findFile(location.programDirectory, entry)});
    }
    plan.copies.insert(plan.copies.end(), others.begin(), others.end());
    return plan;
}

Outcome copyFiles(const std::vector<Copy> &copies, const ProgressSink *progress)
{
    qint64 total = 0;
    for (const Copy &c : copies)
        total += std::max<qint64>(QFileInfo(c.source).size(), 0);
    std::optional<ThrottledProgress> bar;
    // The limit itself counts as large: a set of exactly 4 MiB starts the display with 4096 steps.
    // Steps are KiB rather than bytes, which keeps sets of several GiB within an int.
    if (progress && total >= kProgressFrom) {
        bar.emplace(*progress);
        bar->start(QStringLiteral("Dateien werden kopiert..."), int(total / 1024));
    }
    // Runs on over all files, so the display shows the progress of the whole set and does not
    // start again with each file.
    qint64 done = 0;
    auto copied = [&](qint64 n) {
        done += n;
        if (bar)
            bar->advance(int(done / 1024));
    };

    // The same target twice would keep only the last; the first counts.
    std::vector<Copy> unique;
    // Targets are compared as exact strings, so two spellings that differ only in letter case
    // count as two targets.
    QSet<QString> targets;
    for (const Copy &c : copies) {
        if (!targets.contains(c.target)) {
            targets.insert(c.target);
            unique.push_back(c);
        }
    }

    // Every file in its temporary file first: a failure changes none of the targets.
    std::vector<std::unique_ptr<AtomicFile>> files;
    Failure failure;
    for (const Copy &c : unique) {
        files.push_back(std::make_unique<AtomicFile>(c.target));
        failure = copyToTemporary(c, *files.back(), copied);
        if (failure.error)
            break;
    }
    // Runs only when every temporary file is complete, and stops at the first commit that fails.
    // Files and unique share their index, which is how the failing target gets its name.
    for (size_t i = 0; !failure.error && i < files.size(); ++i)
        if (const int e = files[i]->commit())
            failure = {e, unique[i].target};
    // Those not committed are removed with their objects.
    files.clear();
    if (bar)
        bar->finish();
    // Too large for the medium (a FAT stick takes less than 4 GiB a file).
    if (failure.error == EFBIG)
        return Outcome::failed(QStringLiteral("Datei zu groß für den Datenträger\n\n") + failure.path,
                               EFBIG, failure.path);
    if (failure.error)
        return Outcome::fileError(failure.error, failure.path);
    return {};
}

QList<Place> places()
{
    QList<Place> out;
    out.push_back({QStringLiteral("Persönlicher Ordner (%1)").arg(QDir::homePath()),
                   FileNames::withSeparator(QDir::homePath())});
    // Without USER the last part of the home path serves as the name: "/home/user1" gives "user1".
    const QString user = qEnvironmentVariable("USER", QFileInfo(QDir::homePath()).fileName());
    const QStringList mediaRoots = {QStringLiteral("/media/") + user + u'/',
                                    QStringLiteral("/run/media/") + user + u'/'};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = FileNames::withSeparator(volume.rootPath());
        // Both sides end with a separator, so whole folder names are compared: for user1,
        // "/media/user1/STICK/" passes and "/media/user10/STICK/" does not.
        const bool removable = std::any_of(mediaRoots.cbegin(), mediaRoots.cend(),
                                           [&](const QString &m) { return root.startsWith(m); });
        if (!removable || !volume.isValid() || !volume.isReady())
            continue;
        const QString name = volume.displayName().isEmpty() ? root : volume.displayName();
        out.push_back({name + QStringLiteral(" (") + root + u')', root});
    }
    out.push_back({QStringLiteral("Wurzelverzeichnis (/)"), QStringLiteral("/")});
    return out;
}

DailyCopy checkDailyCopy(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return DailyCopy::Missing;
    // A file that cannot be read and an empty one both count as NotDataFile; Missing is kept for a
    // path that is no regular file.
    QByteArray bytes;
    if (readWholeFile(path, bytes) != 0 || bytes.isEmpty())
        return DailyCopy::NotDataFile;
    // The content is parsed in full into a book of its own that is dropped on return, so the check
    // leaves the open address book alone. The callback shows nothing and always returns true.
    AddressBook scratch;
    const DataFile::Result read =
        DataFile::read(bytes, path, scratch, [](const QString &, int) { return true; });
    return read.ok ? DailyCopy::Usable : DailyCopy::NotDataFile;
}

namespace Texts {

QString failed()
{
    return QStringLiteral("Es ist ein Fehler aufgetreten oder Benutzer hat abgebrochen.");
}

QString saved()
{
    return QStringLiteral("Dateien wurden gesichert.");
}

QString copied()
{
    return QStringLiteral("Kopieren beendet.");
}

QString noDailyCopy()
{
    return QStringLiteral("Eine Datei vom Vortag (VLD20.H~B) existiert nicht!");
}

QString dailyCopied(const QString &source, const QString &target)
{
    return QStringLiteral("Datei ") + source + QStringLiteral(" nach \r") + target
         + QStringLiteral(" kopiert!");
}

QString dailyNotCopied(const QString &source, const QString &target)
{
    return QStringLiteral("Konnte Datei \"") + source + QStringLiteral(" nicht zu ") + target
         + QStringLiteral(" kopieren!");
}

} // namespace Texts

} // namespace Backup
