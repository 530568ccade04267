#include "data/DataFile.h"

#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/FileNames.h"
#include "data/Parallel.h"
#include "data/TextTools.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <type_traits>

namespace {

constexpr char kSep = '\x01';
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
constexpr int kColumnId = -2;

// Invalid lines named in the one message about them, and how much of each.
constexpr int kListedInvalidLines = 10;
constexpr qsizetype kListedLineChars = 500;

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

QString invalidLines(const QStringList &firstLines, int count)
{
    QStringList texts;
    for (const QString &line : firstLines)
        texts << invalidLine(line);
    QString text = texts.join(u'\n');
    if (count > firstLines.size())
        text += QStringLiteral("\n\nInsgesamt %1 ungültige Datenzeilen, die ersten %2 "
                               "sind oben aufgeführt.")
                    .arg(count)
                    .arg(firstLines.size());
    return text;
}

QString notAnAddressFile(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
        + QStringLiteral(" ist keine Adressendatei und wurde nicht geladen. Sie wird beim "
                         "Speichern nicht überschrieben.");
}

QString lineTooLong(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
        + QStringLiteral(" enthält eine Zeile von mehr als 16 MB und ist daher keine "
                         "Adressendatei. Sie wurde nicht geladen und wird beim Speichern "
                         "nicht überschrieben.");
}

QString heldByAnotherRun(const QString &path)
{
    return QStringLiteral("Velunda läuft bereits mit der Datendatei\r") + path
        + QStringLiteral("\r\rDie Adressen wurden nicht gespeichert.");
}

QString notOverwritten(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
        + QStringLiteral(" ist keine lesbare Adressendatei dieses Programmes und wird nicht "
                         "überschrieben. Die Adressen wurden nicht gespeichert.\r\r"
                         "Benennen Sie die Datei um oder wählen Sie in den Optionen ein "
                         "anderes Datenverzeichnis.");
}

QString missingDataDirectory(const QString &path)
{
    return QStringLiteral("Das Datenverzeichnis\n") + path
        + QStringLiteral("\nist nicht vorhanden. Es wurden keine Adressen geladen.\r\r"
                         "Bitte prüfen Sie das Datenverzeichnis in den Optionen.");
}

namespace {

QString saveChoices()
{
    return QStringLiteral("\r\rSollen die Adressen unter einem anderen Namen gespeichert werden "
                          "(Ja), soll die Datei überschrieben werden (Nein) oder soll nichts "
                          "gespeichert werden (Abbrechen)?");
}

} // namespace

QString changedOnDisk(const QString &path)
{
    return QStringLiteral("Die Datei\n") + path
        + QStringLiteral("\nwurde seit dem Laden oder dem letzten Speichern von einem anderen "
                         "Programm geändert oder ersetzt.")
        + saveChoices();
}

QString notTaken(const QString &path)
{
    return QStringLiteral("Die Datei\n") + path
        + QStringLiteral("\nwurde beim Start nicht geladen: sie war nicht vorhanden, nicht "
                         "lesbar oder keine Adressendatei dieses Programmes.")
        + saveChoices();
}

QString declinedOldFile(const QString &path)
{
    return QStringLiteral("Die Datei\n") + path
        + QStringLiteral("\nist eine frühere Dateiversion, die nicht übernommen wurde, und wird "
                         "nicht überschrieben.\r\rSollen die Adressen unter einem anderen Namen "
                         "gespeichert werden?");
}

QString savedElsewhere(const QString &path)
{
    return QStringLiteral("Die Adressen wurden in der Datei\n") + path
        + QStringLiteral("\ngespeichert. Die Datendatei wurde nicht verändert.");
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

// What the first line and the line lengths say about a file's bytes.
enum class Content {
    Current,        // header of this generation, version 1 or 2
    Old,            // column line of the previous generation
    Empty,          // no bytes at all; asked about like an old file
    WrongTag,
    NewerVersion,
    NotAddressFile,
    LineTooLong,
};

struct Classified {
    Content content;
    int version = 2;
};

bool refused(Content c)
{
    return c != Content::Current && c != Content::Old && c != Content::Empty;
}

// Calls use(line) for each line of a file's bytes, without its line end:
// each ends with LF or CR LF; a last line without a line end counts, and
// empty bytes have none (as SplitLines reads text).
template <typename Use> void forEachLine(QByteArrayView bytes, Use &&use)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        const auto *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *lineEnd = lf ? lf : end;
        qsizetype length = lineEnd - p;
        if (length > 0 && lineEnd[-1] == '\r')
            --length;
        use(QByteArrayView(p, length));
        p = lf ? lf + 1 : end;
    }
}

bool hasOverlongLine(QByteArrayView bytes)
{
    bool overlong = false;
    forEachLine(bytes, [&overlong](QByteArrayView line) {
        overlong = overlong || line.size() > DataFile::kMaxLineBytes;
    });
    return overlong;
}

// Longest column name of an old file; field names are far shorter.
constexpr qsizetype kMaxColumnName = 64;

bool isPrintableName(QStringView name)
{
    if (name.trimmed().isEmpty() || name.size() > kMaxColumnName)
        return false;
    for (QChar c : name)
        if (!c.isPrint())
            return false;
    return true;
}

// A column line of the previous generation: printable names separated by
// 0x01, at least two and at least half of them field names or "ID". Columns
// of other names are ignored when read; random bytes, other text files and a
// single word followed by text are no column line.
bool isColumnLine(QStringView line)
{
    const QList<QStringView> names = SplitViews(QChar(kSep), line);
    qsizetype known = 0;
    for (QStringView name : names) {
        if (!isPrintableName(name))
            return false;
        if (fieldIndex(name) >= 0 || name.compare(u"ID", Qt::CaseInsensitive) == 0)
            ++known;
    }
    return known >= 2 && known * 2 >= names.size();
}

Classified classify(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {Content::Empty};
    if (hasOverlongLine(bytes))
        return {Content::LineTooLong};

    qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd < 0)
        lineEnd = bytes.size();
    else if (lineEnd > 0 && bytes[lineEnd - 1] == '\r')
        --lineEnd;
    const QString first = Cp1252::decode(bytes.first(lineEnd));

    const QList<QStringView> header = SplitViews(QChar(kSep), first);
    if (header.size() >= 5 && header[0] == u"@qx-VER@") {
        if (header[1] != u"VLD21")
            return {Content::WrongTag};
        const std::optional<int> version = ParseInteger(header[3]);
        // A version that is not a number cannot be read any more than a
        // newer one.
        if (!version || *version < 1 || *version > 2)
            return {Content::NewerVersion};
        return {Content::Current, *version};
    }
    return {isColumnLine(first) ? Content::Old : Content::NotAddressFile};
}

template <typename View> bool breaksLine(View value)
{
    for (const auto c : value)
        if (c == u'\x01' || c == u'\r' || c == u'\n')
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

enum class Format { Current, Old };

// Collects the invalid lines for one message instead of one per line.
class InvalidLines {
public:
    void add(QStringView line)
    {
        if (m_first.size() < kListedInvalidLines) {
            m_first << (line.size() > kListedLineChars
                            ? line.first(kListedLineChars).toString() + QStringLiteral("…")
                            : line.toString());
        }
        ++m_count;
    }
    // The lines of a later part of the file.
    void add(const InvalidLines &later)
    {
        for (const QString &line : later.m_first)
            if (m_first.size() < kListedInvalidLines)
                m_first << line;
        m_count += later.m_count;
    }
    void report(DataFile::Result &result) const
    {
        if (m_count > 0)
            result.messages.append({DataFile::Message::Kind::Error,
                                    DataFileTexts::invalidLines(m_first, m_count)});
    }

private:
    QStringList m_first;
    int m_count = 0;
};

// The values of a line as views into it, as SplitViews splits text: a
// closing separator ends the last value.
template <typename Use> void forEachValue(QByteArrayView line, Use &&use)
{
    const char *p = line.data();
    const char *const end = p + line.size();
    for (qsizetype c = 0; p < end; ++c) {
        const auto *sep = static_cast<const char *>(std::memchr(p, kSep, size_t(end - p)));
        const char *valueEnd = sep ? sep : end;
        use(c, QByteArrayView(p, valueEnd - p));
        p = sep ? sep + 1 : end;
    }
}

// What one part of the lines gave besides its records.
struct PartRead {
    InvalidLines invalid;
    std::vector<size_t> renumber; // records whose ID was too large
    qint32 highestId = 0;
    QSet<QByteArray> domains;     // after the "@", as in the file
};

// The domain of an e-mail address in the file's bytes.
void collectDomain(QByteArrayView address, QSet<QByteArray> &domains)
{
    const qsizetype at = address.indexOf('@');
    if (at < 0)
        return;
    const QByteArrayView domain = address.sliced(at + 1);
    // Looked up without a copy; most addresses share a few domains.
    if (!domains.contains(QByteArray::fromRawData(domain.data(), domain.size())))
        domains.insert(domain.toByteArray());
}

// Parts of at least this many lines are worth a thread of their own.
constexpr size_t kLinesPerThread = 4096;

// Reads the lines after the column line, straight from the file's bytes
// (a record keeps its values in the file's own encoding), in parts side by
// side. The name list is left to the caller; false when there was no
// column line.
bool readRecords(QByteArrayView bytes, Format format, AddressBook &book, DataFile::Result &result)
{
    std::vector<QByteArrayView> lines;
    // About the size of a generated address line; only a first guess.
    lines.reserve(size_t(bytes.size() / 160 + 16));
    forEachLine(bytes, [&lines](QByteArrayView line) { lines.push_back(line); });
    const size_t columnLine = format == Format::Current ? 1 : 0;
    if (columnLine >= lines.size())
        return false;
    QList<int> columns;
    const QString columnNames = Cp1252::decode(lines[columnLine]);
    for (QStringView name : SplitViews(QChar(kSep), columnNames)) {
        if (format == Format::Current && name == u"ID")
            columns.append(kColumnId);
        else
            columns.append(fieldIndex(name));
    }
    const qsizetype idColumns = columns.count(kColumnId);

    const size_t first = columnLine + 1;
    const size_t count = lines.size() - first;
    std::vector<TAdresse> loaded(count);
    const size_t parts = Parallel::partsFor(count, kLinesPerThread);
    std::vector<PartRead> reads(parts);
    Parallel::inParts(count, parts, [&](size_t part, size_t from, size_t to) {
        PartRead &read = reads[part];
        std::array<QByteArrayView, kFieldCount> values;
        for (size_t i = from; i < to; ++i) {
            const QByteArrayView line = lines[first + i];
            values.fill(QByteArrayView());
            TAdresse &record = loaded[i];
            qsizetype idsMissing = idColumns;
            bool badId = false;
            bool tooLarge = false;
            forEachValue(line, [&](qsizetype c, QByteArrayView value) {
                if (c >= columns.size())
                    return;
                const int column = columns[c];
                if (column == kColumnId) {
                    const std::optional<int> id = ParseInteger(value);
                    record.ID = id.value_or(0);
                    badId = badId || !id;
                    --idsMissing;
                    if (id && *id > DataFile::kMaxLoadedId) {
                        record.ID = 0;
                        tooLarge = true;
                    }
                } else if (column >= 0) {
                    values[size_t(column)] = value;
                }
            });
            record.setFromCp1252(values);
            if (badId || idsMissing > 0 || tooLarge)
                read.invalid.add(Cp1252::decode(line));
            if (format == Format::Old) {
                if (!record.isEmpty(fInfo))
                    record.set(fInfo, record.value(fInfo).replace(QStringLiteral("##"), QString(kInfoLineBreak)));
            } else {
                collectDomain(values[feMail], read.domains);
                collectDomain(values[feMail2], read.domains);
                read.highestId = std::max(read.highestId, record.ID);
            }
            if (tooLarge)
                read.renumber.push_back(i);
        }
    });

    InvalidLines invalid;
    for (const PartRead &read : reads) {
        invalid.add(read.invalid);
        book.noteId(read.highestId);
        for (const QByteArray &domain : read.domains)
            book.addEmailDomain(Cp1252::decode(domain));
    }
    // New IDs in the order of the file, above every ID of it.
    if (format == Format::Old) {
        for (TAdresse &record : loaded)
            record.ID = book.allocateId();
    }
    for (const PartRead &read : reads)
        for (const size_t index : read.renumber)
            loaded[index].ID = book.allocateId();
    book.appendAll(std::move(loaded));
    invalid.report(result);
    return true;
}

DataFile::Result failure(const QString &text)
{
    return {false, {{DataFile::Message::Kind::Error, text}}};
}

// Reads the bytes into the book; kind says whether their file was taken,
// listed whether records were read and the name list is to be filled.
DataFile::Result readBytes(const QByteArray &bytes, const QString &source, AddressBook &book,
                           const DataFile::Ask &ask, FileStamp::Kind &kind, bool &toList)
{
    using Message = DataFile::Message;
    kind = FileStamp::Kind::NotTaken;
    toList = false;
    const Classified classified = classify(bytes);
    switch (classified.content) {
    case Content::WrongTag: return failure(DataFileTexts::wrongTag());
    case Content::NewerVersion: return failure(DataFileTexts::newerVersion());
    case Content::NotAddressFile: return failure(DataFileTexts::notAnAddressFile(source));
    case Content::LineTooLong: return failure(DataFileTexts::lineTooLong(source));
    case Content::Current:
    case Content::Old:
    case Content::Empty: break;
    }

    DataFile::Result result;
    if (classified.content != Content::Current
        && (!ask || !ask(DataFileTexts::oldFormatQuestion(), 100))) {
        kind = FileStamp::Kind::Declined;
        return result;
    }
    kind = FileStamp::Kind::Taken;

    if (classified.content == Content::Current) {
        if (classified.version < 2) {
            result.messages.append({Message::Kind::Information, DataFileTexts::olderVersion()});
            book.setModified(true);
        }
        toList = readRecords(bytes, Format::Current, book, result);
    } else {
        toList = readRecords(bytes, Format::Old, book, result);
        book.setModified(true);
    }
    return result;
}

} // namespace

void DataFile::appendRecordLine(const TAdresse &record, QByteArray &out)
{
    // Written through a pointer into room for the longest line the record
    // can give: a byte per character, and cleaning never lengthens a value.
    const qsizetype units = record.visitAll([](auto all) { return all.size(); });
    const qsizetype start = out.size();
    out.resize(start + 12 + kFieldCount + units);
    char *p = out.data() + start;
    p = std::to_chars(p, p + 12, record.ID).ptr;
    // Most records hold nothing that breaks a line: checked once for all
    // their values.
    const bool clean = !record.visitAll([](auto all) { return breaksLine(all); });
    int next = 0;
    record.forEachFilled([&](int f, auto value) {
        std::memset(p, kSep, size_t(f + 1 - next));
        p += f + 1 - next;
        next = f + 1;
        constexpr bool wide = std::is_same_v<decltype(value), QStringView>;
        if (!clean && breaksLine(value)) {
            QString text;
            if constexpr (wide)
                text = value.toString();
            else
                text = Cp1252::decode(value);
            const QString c = cleaned(text, f == fInfo);
            Cp1252::encodeInto(c, p);
            p += c.size();
        } else if constexpr (wide) {
            Cp1252::encodeInto(value, p);
            p += value.size();
        } else {
            // A record from the file keeps its bytes: they go out as they came.
            std::memcpy(p, value.data(), size_t(value.size()));
            p += value.size();
        }
    });
    std::memset(p, kSep, size_t(kFieldCount - next));
    p += kFieldCount - next;
    out.resize(p - out.constData());
}

DataFile::Result DataFile::load(AddressBook &book, const Ask &ask)
{
    const QString dataPath = m_location.dataFile();
    QString path = dataPath;
    if (!QFileInfo(m_location.dataDirectory).isDir()) {
        book.setFileStamp({});
        return failure(DataFileTexts::missingDataDirectory(m_location.dataDirectory));
    }
    if (!QFileInfo::exists(path)) {
        book.setFileStamp({});
        path = m_location.sampleFile();
        if (!QFileInfo::exists(path) || !ask || !ask(DataFileTexts::sampleQuestion(), 100))
            return {};
    }
    QByteArray bytes;
    if (const int e = readWholeFile(path, bytes)) {
        if (path == dataPath)
            book.setFileStamp(FileStamp::unread(path));
        return failure(fileErrorText(e, path));
    }
    FileStamp::Kind kind;
    bool toList = false;
    Result result = readBytes(bytes, path, book, ask, kind, toList);
    // The sample's addresses go into a new data file.
    if (path == dataPath)
        book.setFileStamp(FileStamp::of(kind, path, bytes));
    // The records hold copies of their values: the file's bytes can go
    // before the views sort their lists, which is when memory peaks.
    bytes = QByteArray();
    if (toList)
        book.filled();
    return result;
}

void DataFile::removeLeftovers() const
{
    removeLeftoverOf(m_location.dataFile());
    removeLeftoverOf(m_location.backupFile());
}

DataFile::Result DataFile::read(const QByteArray &bytes, const QString &source, AddressBook &book,
                                const Ask &ask)
{
    FileStamp::Kind kind;
    bool toList = false;
    Result result = readBytes(bytes, source, book, ask, kind, toList);
    if (toList)
        book.filled();
    return result;
}

QByteArray DataFile::toBytes(const AddressBook &book)
{
    // The lines of each part side by side, then one after the other; a part
    // is freed as soon as it is copied.
    const std::vector<TAdresse> &records = book.records();
    const size_t parts = Parallel::partsFor(records.size(), kLinesPerThread);
    std::vector<QByteArray> pieces(parts);
    Parallel::inParts(records.size(), parts, [&](size_t part, size_t first, size_t last) {
        QByteArray &out = pieces[part];
        out.reserve(qsizetype(last - first) * 224);
        for (size_t i = first; i < last; ++i) {
            if (records[i].Deleted != 0)
                continue;
            appendRecordLine(records[i], out);
            out += kLineEnd;
        }
    });
    QByteArray out = headerLine() + kLineEnd + columnLine() + kLineEnd;
    qsizetype size = out.size();
    for (const QByteArray &piece : pieces)
        size += piece.size();
    out.reserve(size);
    for (QByteArray &piece : pieces) {
        out += piece;
        piece = QByteArray();
    }
    return out;
}

int DataFile::writeFile(const QString &path, const AddressBook &book)
{
    return writeFileAtomically(path, toBytes(book));
}

DataFile::Target DataFile::askForTarget(const FileStamp &stamp, const QString &dataPath,
                                       const QByteArray &onDisk, const AskTarget &askTarget)
{
    const bool sameFile = stamp.isFile(dataPath, onDisk);
    // An old file the user chose not to convert stays as it is.
    const bool mayOverwrite = !(sameFile && stamp.kind == FileStamp::Kind::Declined);
    const QString question = !mayOverwrite ? DataFileTexts::declinedOldFile(dataPath)
        : stamp.kind == FileStamp::Kind::Taken && stamp.path == dataPath
        ? DataFileTexts::changedOnDisk(dataPath)
        : DataFileTexts::notTaken(dataPath);
    Target target = askTarget ? askTarget(question, mayOverwrite) : Target();
    if (target.choice == Target::Choice::OtherFile) {
        // Another name for the same file is no other file.
        const QString chosen = QFileInfo(target.otherFile).canonicalFilePath();
        if (target.otherFile.isEmpty()
            || (!chosen.isEmpty() && chosen == QFileInfo(dataPath).canonicalFilePath()))
            target.choice = mayOverwrite ? Target::Choice::Overwrite : Target::Choice::Cancel;
    }
    if (target.choice == Target::Choice::Overwrite && !mayOverwrite)
        target.choice = Target::Choice::Cancel;
    return target;
}

DataFile::Result DataFile::save(AddressBook &book, const AskTarget &askTarget)
{
    const QString dataPath = m_location.dataFile();
    const QString backupPath = m_location.backupFile();
    const QDateTime now = m_now();

    // The old content is checked before anything is written: a file that
    // loading refuses (or cannot read) is kept, whatever book is open. The
    // same bytes then go into the backup copy.
    QByteArray old;
    const bool dataExists = QFileInfo::exists(dataPath);
    if (dataExists) {
        if (const int e = readWholeFile(dataPath, old))
            return failure(fileErrorText(e, dataPath));
        if (refused(classify(old).content))
            return failure(DataFileTexts::notOverwritten(dataPath));
        if (!book.fileStamp().isTakenFile(dataPath, old)) {
            const Target target = askForTarget(book.fileStamp(), dataPath, old, askTarget);
            if (target.choice == Target::Choice::Cancel)
                return {false, {}};
            if (target.choice == Target::Choice::OtherFile) {
                if (const int e = writeFileAtomically(target.otherFile, toBytes(book)))
                    return failure(fileErrorText(e, target.otherFile));
                book.setModified(false);
                return {true, {{Message::Kind::Information,
                                DataFileTexts::savedElsewhere(target.otherFile)}}};
            }
        }
    }

    // Only the day of the month counts, not month or year. The copy is dated
    // now, not with the data file's time: otherwise the next save of the same
    // day would see an old date and replace the previous day's copy.
    const bool backupMissing = !QFileInfo::exists(backupPath);
    if (!backupMissing && dataExists
        && QFileInfo(backupPath).lastModified().date().day() != now.date().day()) {
        if (const int e = writeFileAtomically(backupPath, old, now))
            return failure(fileErrorText(e, backupPath));
    }
    old = QByteArray();

    const QByteArray bytes = toBytes(book);
    if (const int e = writeFileAtomically(dataPath, bytes))
        return failure(fileErrorText(e, dataPath));
    book.setModified(false);
    book.setFileStamp(FileStamp::of(FileStamp::Kind::Taken, dataPath, bytes));

    Result result;
    if (backupMissing) {
        if (const int e = writeFileAtomically(backupPath, bytes, now))
            result.messages.append({Message::Kind::Error, fileErrorText(e, backupPath)});
    } else {
        // A leftover of a run killed while it refreshed the copy.
        QFile::remove(temporaryFileFor(backupPath));
    }
    return result;
}
