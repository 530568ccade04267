#pragma once

#include "data/AddressBook.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The data file "VLD20.HDB": one header line, one column line, one line per
// live address; values separated by 0x01, Windows-1252, CR LF. Read once at
// start, written as a whole on every save, with a once-a-day backup copy.
class DataFile {
public:
    struct Location {
        QString dataDirectory;    // with a trailing "/"
        QString programDirectory; // with a trailing "/"

        QString dataFile() const;
        QString backupFile() const;
        QString sampleFile() const;
    };

    explicit DataFile(Location location);

    // Questions and messages go through Dialogs. Leaves the book empty when
    // the file is refused or the user declines.
    void load(AddressBook &book);
    // False after a failure (already shown); the old file is then untouched
    // and the book stays modified.
    bool save(AddressBook &book);

    // For tests of the daily backup rule.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Writes the live records in the file format to path, atomically. On
    // failure returns the errno of the failed step, else 0.
    static int writeFile(const QString &path, const AddressBook &book);

    static QByteArray headerLine();
    static QByteArray columnLine();
    // The line of one record without its line end; values that would break
    // the line are cleaned.
    static void appendRecordLine(const TAdresse &record, QByteArray &out);

private:
    enum class Format { Current, Old };
    void readFile(const QString &path, AddressBook &book);
    void readRecords(const QList<QStringView> &lines, qsizetype first, Format format,
                     AddressBook &book);
    bool refreshBackupBeforeWrite(const QString &dataPath, const QString &backupPath);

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
} // namespace DataFileTexts
