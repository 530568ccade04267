#pragma once

#include "data/DataFile.h"
#include "data/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct ProgressSink;

// What the backup dialog copies and how: the kinds of files, the file
// lists, the space a backup needs, and a copy that loses nothing.
namespace Backup {

// The five kinds of files a backup can hold, in the order of their boxes.
enum class Kind { DataFile, Settings, Marks, ExportProfiles, Layouts };
constexpr Kind kKinds[] = {Kind::DataFile, Kind::Settings, Kind::Marks, Kind::ExportProfiles,
                           Kind::Layouts};

// "VLD20.HDB", "VLD20.INI", "*.MAK", …
QString caption(Kind kind);
// "= Die Adressendatei", …
QString meaning(Kind kind);
// The data and settings file by their names, the others by extension;
// case does not matter.
bool matches(Kind kind, const QString &entry);

// The files of a folder that a backup can hold ("*.hdb;*.epf;*.mak;*.ini;
// *.abl", any letter case), sorted as a file list shows them.
QStringList folderEntries(const QString &folder);
// The list of the program directory: "vld20.hdb" is added when the data
// file lives elsewhere.
QStringList backupEntries(const DataFile::Location &location);

// Size of an entry of the backup list: the data file from the data
// directory, the others from the program directory; -1 when missing.
qint64 entrySize(const QString &entry, const DataFile::Location &location);
// "Die Sicherung benötigt: …"
QString needText(qint64 total);

struct Copy {
    QString source;
    QString target;
};

// The copies of a backup into targetFolder: the data file and the settings
// file only when their boxes are ticked, then the other selected entries in
// list order.
std::vector<Copy> backupCopies(bool dataFile, bool settings, const QStringList &selected,
                               const DataFile::Location &location, const QString &targetFolder);

struct RestorePlan {
    std::vector<Copy> copies; // data file to the data directory, the rest to the program directory
    bool endsProgram = false; // the data or the settings file is among them
};
RestorePlan restorePlan(const QString &folder, const QStringList &selected,
                        const DataFile::Location &location);

// Copies every file to a temporary name beside its target, flushes it and
// checks its size; only when all are in place are they renamed over the
// targets. A failure part-way (a full or pulled medium, an unreadable
// source) removes the temporary files and leaves every target as it was.
// Large sets report their progress.
Outcome copyFiles(const std::vector<Copy> &copies, const ProgressSink *progress = nullptr);

// Where a Linux user backs up to, in place of drives: the home folder, the
// mounted removable media (/media/$USER/…, /run/media/$USER/…) and the root.
struct Place {
    QString caption;
    QString path; // with a trailing "/"
};
QList<Place> places();

// The daily copy that saving keeps, checked before it replaces the data file.
enum class DailyCopy { Missing, NotDataFile, Usable };
DailyCopy checkDailyCopy(const QString &path);

namespace Texts {
QString failed(); // "Es ist ein Fehler aufgetreten oder Benutzer hat abgebrochen."
QString saved();
QString copied();
QString noDailyCopy();
QString dailyCopied(const QString &source, const QString &target);
QString dailyNotCopied(const QString &source, const QString &target);
} // namespace Texts

} // namespace Backup
