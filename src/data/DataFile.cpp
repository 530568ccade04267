#include "data/DataFile.h"

#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/TextTools.h"
#include "platform/gui/Dialogs.h"
#include "data/FileNames.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {

constexpr char kSep = '\x01';
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
constexpr int kColumnId = -2;

int copyFile(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::copy_file(from.toStdString(), to.toStdString(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? ec.value() : 0;
}

// Clears the read-only state (no owner write bit) and keeps the other bits.
void makeWritable(const QString &path)
{
    QFile f(path);
    const auto perms = f.permissions();
    if (!(perms & QFileDevice::WriteOwner))
        f.setPermissions(perms | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

} // namespace

namespace DataFileTexts {

QString sampleQuestion()
{
    return QStringLiteral("Es können einige Beispieladressen geladen werden, damit Sie das "
                          "Programm besser Testen können.\r\rSoll dies jetzt gemacht werden?");
}

QString oldFormatQuestion()
{
    return QStringLiteral("Es wurde eine frühere Dateiversion der Adressendatei "
                          "(Version 2.x) entdeckt!\r\rSoll diese Datei für die neue "
                          "Version von Velunda verwandt werden (die alte Datei wird "
                          "überschrieben)?");
}

QString wrongTag()
{
    return QStringLiteral("Datendatei gehört nicht zum Programm!");
}

QString olderVersion()
{
    return QStringLiteral("Sie laden eine frühere Dateiversion des Programmes.  Beim Speichern "
                          "wird Sie mit der aktuellen Dateiversion überschrieben. ");
}

QString newerVersion()
{
    return QStringLiteral("Sie haben versucht, eine neuere Dateiversion des Programmes zu "
                          "laden,  die mit dieser Programmversion nicht gelesen werden kann.");
}

QString invalidLine(const QString &line)
{
    return QStringLiteral("Datenzeile ") + line + QStringLiteral(" ist ungültig!");
}

} // namespace DataFileTexts

QString DataFile::Location::dataFile() const
{
    return FileNames::findFile(dataDirectory, QStringLiteral("VLD20.HDB"));
}

QString DataFile::Location::backupFile() const
{
    return FileNames::findFile(programDirectory, QStringLiteral("VLD20.H~B"));
}

QString DataFile::Location::sampleFile() const
{
    return FileNames::findFile(dataDirectory, QStringLiteral("Beispiel.HDB"));
}

DataFile::DataFile(Location location)
    : m_location(std::move(location))
    , m_now([] { return QDateTime::currentDateTime(); })
{
}

QByteArray DataFile::headerLine()
{
    return QByteArrayLiteral("@qx-VER@\x01VLD21\x01" "3.0\x01" "2\x01Win32");
}

QByteArray DataFile::columnLine()
{
    QByteArray line = QByteArrayLiteral("ID");
    for (const QString &name : fieldNames())
        line += kSep + name.toLatin1();
    return line;
}

namespace {

bool breaksLine(const QString &value)
{
    for (QChar c : value)
        if (c == QChar(kSep) || c == u'\r' || c == u'\n')
            return true;
    return false;
}

// No value may break its line: 0x01 becomes a blank; CR LF, CR and LF become
// 0x02 in Info and a blank elsewhere.
QString cleaned(const QString &value, bool isInfo)
{
    const QChar lineBreak = isInfo ? kInfoLineBreak : QChar(u' ');
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QChar(kSep)) {
            out += u' ';
        } else if (c == u'\r' || c == u'\n') {
            out += lineBreak;
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

void DataFile::appendRecordLine(const TAdresse &record, QByteArray &out)
{
    out += QByteArray::number(record.ID);
    for (int f = 0; f < kFieldCount; ++f) {
        out += kSep;
        const QString &value = record.fields[size_t(f)];
        if (breaksLine(value))
            Cp1252::encodeAppend(cleaned(value, f == fInfo), out);
        else
            Cp1252::encodeAppend(value, out);
    }
}

void DataFile::load(AddressBook &book)
{
    const QString path = m_location.dataFile();
    if (QFileInfo::exists(path)) {
        readFile(path, book);
        return;
    }
    const QString sample = m_location.sampleFile();
    if (QFileInfo::exists(sample) && Dialogs::askYesNo(DataFileTexts::sampleQuestion(), 100))
        readFile(sample, book);
}

void DataFile::readFile(const QString &path, AddressBook &book)
{
    QByteArray bytes;
    if (const int e = readWholeFile(path, bytes)) {
        Dialogs::error(fileErrorText(e, path));
        return;
    }

    const QString text = Cp1252::decode(bytes);
    bytes = QByteArray();
    const QList<QStringView> lines = SplitLines(text);

    const QList<QStringView> header = lines.isEmpty() ? QList<QStringView>()
                                                      : SplitViews(QChar(kSep), lines.first());
    if (header.size() >= 5 && header[0] == u"@qx-VER@") {
        if (header[1] != u"VLD21") {
            Dialogs::error(DataFileTexts::wrongTag());
            return;
        }
        const std::optional<int> version = ParseInteger(header[3]);
        // A version that is not a number cannot be read any more than a
        // newer one.
        if (!version || *version < 1 || *version > 2) {
            Dialogs::error(DataFileTexts::newerVersion());
            return;
        }
        if (*version < 2) {
            Dialogs::inform(DataFileTexts::olderVersion());
            book.modified = true;
        }
        readRecords(lines, 1, Format::Current, book);
        return;
    }

    if (!Dialogs::askYesNo(DataFileTexts::oldFormatQuestion(), 100))
        return;
    readRecords(lines, 0, Format::Old, book);
    book.modified = true;
}

void DataFile::readRecords(const QList<QStringView> &lines, qsizetype columnLine, Format format,
                           AddressBook &book)
{
    if (columnLine >= lines.size())
        return;
    QList<int> columns;
    for (QStringView name : SplitViews(QChar(kSep), lines[columnLine])) {
        if (format == Format::Current && name == u"ID")
            columns.append(kColumnId);
        else
            columns.append(fieldIndex(name));
    }

    for (qsizetype l = columnLine + 1; l < lines.size(); ++l) {
        const QStringView line = lines[l];
        const QList<QStringView> values = SplitViews(QChar(kSep), line);
        TAdresse record;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QStringView value = c < values.size() ? values[c] : QStringView();
            const int column = columns[c];
            if (column == kColumnId) {
                const std::optional<int> id = ParseInteger(value);
                record.ID = id.value_or(0);
                if (!id)
                    Dialogs::error(DataFileTexts::invalidLine(line.toString()));
            } else if (column >= 0) {
                record.fields[size_t(column)] = value.toString();
            }
        }
        if (format == Format::Old) {
            record[fInfo].replace(QStringLiteral("##"), QString(kInfoLineBreak));
            record.ID = book.allocateId();
        } else {
            if (!record[feMail].isEmpty())
                book.registerEmailDomain(record[feMail]);
            if (!record[feMail2].isEmpty())
                book.registerEmailDomain(record[feMail2]);
            if (record.ID > book.highestId)
                book.highestId = record.ID;
        }
        book.append(std::move(record));
    }
    book.rebuildNames();
}

bool DataFile::refreshBackupBeforeWrite(const QString &dataPath, const QString &backupPath)
{
    // Only the day of the month counts, not month or year.
    const QDateTime now = m_now();
    const QDateTime backupTime = QFileInfo(backupPath).lastModified();
    if (backupTime.date().day() == now.date().day() || !QFileInfo::exists(dataPath))
        return true;
    if (const int e = copyFile(dataPath, backupPath)) {
        Dialogs::error(fileErrorText(e, backupPath));
        return false;
    }
    // Dated today, not with the data file's time: otherwise the next save of
    // the same day would see an old date and overwrite the previous day's copy.
    QFile backup(backupPath);
    if (backup.open(QIODevice::ReadWrite))
        backup.setFileTime(now, QFileDevice::FileModificationTime);
    return true;
}

int DataFile::writeFile(const QString &path, const AddressBook &book)
{
    QByteArray out;
    out.reserve(qsizetype(book.records.size()) * 256 + 1024);
    out += headerLine() + kLineEnd + columnLine() + kLineEnd;
    for (const TAdresse &record : book.records) {
        if (record.Deleted != 0)
            continue;
        appendRecordLine(record, out);
        out += kLineEnd;
    }

    return writeFileAtomically(path, out);
}

bool DataFile::save(AddressBook &book)
{
    const QString dataPath = m_location.dataFile();
    const QString backupPath = m_location.backupFile();
    const bool backupMissing = !QFileInfo::exists(backupPath);
    if (!backupMissing && !refreshBackupBeforeWrite(dataPath, backupPath))
        return false;

    if (QFileInfo::exists(dataPath))
        makeWritable(dataPath);

    if (const int e = writeFile(dataPath, book)) {
        Dialogs::error(fileErrorText(e, dataPath));
        return false;
    }
    book.modified = false;

    if (backupMissing) {
        if (const int e = copyFile(dataPath, backupPath))
            Dialogs::error(fileErrorText(e, backupPath));
    }
    return true;
}
