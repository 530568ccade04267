#pragma once

#include "data/AddressBook.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The data file "VLD20.HDB": one header line, one column line, one line per
// live address; values separated by 0x01, Windows-1252, CR LF. Read once at
// start, written as a whole on every save, with a once-a-day backup copy.
// Shows nothing itself: questions go to the caller's callback, messages come
// back in the result.
class DataFile {
public:
    struct Location {
        QString dataDirectory;    // with a trailing "/"
        QString programDirectory; // with a trailing "/"

        QString dataFile() const;
        QString backupFile() const;
        QString sampleFile() const;
    };

    struct Message {
        enum class Kind { Information, Error };
        Kind kind;
        QString text;
    };

    struct Result {
        bool ok = true; // false when a file was refused or could not be read or written
        QList<Message> messages; // for the user, in this order
        explicit operator bool() const { return ok; }
    };

    // A yes/no question of loading with its help context; true for yes.
    using Ask = std::function<bool(const QString &question, int helpContext)>;

    // Where a save goes when the data file on disk is not the one the book
    // holds. The default keeps the file.
    struct Target {
        enum class Choice { Cancel, Overwrite, OtherFile };
        Choice choice = Choice::Cancel;
        QString otherFile; // of OtherFile
    };
    // The question names the file; without mayOverwrite only another file
    // or cancel may be chosen.
    using AskTarget = std::function<Target(const QString &question, bool mayOverwrite)>;

    // IDs above this are renumbered when read, so that handing out new IDs
    // can never run past the top of the integer range (about 147 million
    // addresses of room are left).
    static constexpr qint32 kMaxLoadedId = 2'000'000'000;
    // A longer line is no address: the file is refused.
    static constexpr qsizetype kMaxLineBytes = 16 * 1024 * 1024;

    explicit DataFile(Location location);

    // Leaves the book empty when the file is refused or the user declines,
    // or the data directory is not there.
    // Without ask, every question is answered with no. The book's file stamp
    // says what was found and whether it was taken.
    Result load(AddressBook &book, const Ask &ask = {});
    // Not ok after a failure or a cancel; the old file is then untouched and
    // the book stays modified. A file the loader refuses is never
    // overwritten; any other file that is not the one the book took (changed
    // or replaced since, not taken at start) is written over only when
    // askTarget says so. Without askTarget such a save is cancelled.
    Result save(AddressBook &book, const AskTarget &askTarget = {});

    // Removes the temporary files a run killed while saving left. Only for
    // the holder of the data file's lock: loading leaves them, as another
    // program may be reading while this one saves.
    void removeLeftovers() const;

    // For tests of the daily backup rule.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Reads the bytes of a data file into the book as load() reads a file;
    // source names the file in messages.
    static Result read(const QByteArray &bytes, const QString &source, AddressBook &book,
                       const Ask &ask);

    // The bytes of the data file of the live records.
    static QByteArray toBytes(const AddressBook &book);
    // Writes them to path, atomically. On failure returns the errno of the
    // failed step, else 0.
    static int writeFile(const QString &path, const AddressBook &book);

    static QByteArray headerLine();
    static QByteArray columnLine();
    // The line of one record without its line end; values that would break
    // the line are cleaned.
    static void appendRecordLine(const TAdresse &record, QByteArray &out);

private:
    static Target askForTarget(const FileStamp &stamp, const QString &dataPath,
                               const QByteArray &onDisk, const AskTarget &askTarget);

    Location m_location;
    std::function<QDateTime()> m_now;
};

// Texts of the data file's questions and messages.
namespace DataFileTexts {
QString sampleQuestion();
QString oldFormatQuestion();
QString wrongTag();
QString olderVersion();
QString newerVersion();
QString invalidLine(const QString &line);
// One message for all invalid lines: the first few, then the count.
QString invalidLines(const QStringList &firstLines, int count);
QString notAnAddressFile(const QString &path);
QString lineTooLong(const QString &path);
QString notOverwritten(const QString &path);
QString missingDataDirectory(const QString &path);
// The data file is not the one the book holds: why, and what to do.
QString changedOnDisk(const QString &path);
QString notTaken(const QString &path);
QString declinedOldFile(const QString &path);
QString savedElsewhere(const QString &path);
// Another run holds the data file's lock: this one never writes it.
QString heldByAnotherRun(const QString &path);
} // namespace DataFileTexts
