/*
 * Fills patterns with address values and stores them as Windows-1252 files. load() passes the
 * file's bytes through parse() and falls back to defaultPattern(); result() runs fill() for each
 * address and joins the lines. No state is kept between calls.
 */
#include "letters/CopyPattern.h"

#include "data/Address.h"
#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/FileNames.h"

#include <cerrno>

namespace CopyPattern {

namespace {

// A pattern is a few lines; anything larger is not one.
constexpr qsizetype kMaxFileSize = 64 * 1024;

// The value a placeholder stands for, or false when the name is no field
// from Name up to Info.
bool placeholderValue(QStringView name, const TAdresse &address, QString &value)
{
    // The field numbers index the name table directly, and the comparison is exact, so "<name>"
    // does not match "Name". Without a match, value keeps its old content.
    for (int f = fName; f <= fInfo; ++f) {
        if (fieldNames().at(f) == name) {
            value = address.value(f);
            if (f == fInfo)
                value.replace(kInfoLineBreak, QLatin1Char('\n'));
            return true;
        }
    }
    return false;
}

// Strips spaces only, not tabs. The result is a view into the caller's text, which must outlive
// it.
QStringView withoutBlanks(QStringView line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && line[from] == QLatin1Char(' '))
        ++from;
    while (to > from && line[to - 1] == QLatin1Char(' '))
        --to;
    return line.mid(from, to - from);
}

} // namespace

QString schemeName(int scheme)
{
    // Any number other than 1 or 2 means the standard scheme, here and in schemeFileName().
    switch (scheme) {
    case 1: return QStringLiteral("Alternative 1");
    case 2: return QStringLiteral("Alternative 2");
    default: return QStringLiteral("Standard");
    }
}

QString schemeFileName(int scheme)
{
    switch (scheme) {
    case 1: return QStringLiteral("Alterna1.Abl");
    case 2: return QStringLiteral("Alterna2.Abl");
    default: return QStringLiteral("Standard.Abl");
    }
}

QString schemePath(const QString &programDirectory, int scheme)
{
    return FileNames::findFile(FileNames::withSeparator(programDirectory), schemeFileName(scheme));
}

QStringList defaultPattern()
{
    return {QStringLiteral("<AnredeKopf>"), QStringLiteral("<Titel> <Vorname> <Name>"),
            QStringLiteral("<Name2>"),      QStringLiteral("<Zusatz>"),
            QStringLiteral("<Strasse>"),    QString(),
            QStringLiteral("<Land> <PLZ> <Ort>")};
}

bool parse(const QByteArray &bytes, QStringList &lines)
{
    lines.clear();
    if (bytes.size() > kMaxFileSize)
        return false;
    for (char c : bytes) {
        // Where char is signed, a byte such as 0xE4 (ä) would be negative and be rejected as a
        // control byte without this cast.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
            return false;
    }
    QString text = Cp1252::decode(bytes);
    // CR LF has to go first; otherwise its CR would become a second line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Drops just one final break, the one save() writes after the last line, so "A\r\n\r\n" still
    // gives "A" and an empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Splitting an empty text would give one empty line. An empty file is thus a valid pattern
    // without lines, and load() does not replace it with the default.
    if (!text.isEmpty())
        lines = text.split(QLatin1Char('\n'));
    return true;
}

QStringList load(const QString &programDirectory, int scheme)
{
    QByteArray bytes;
    QStringList lines;
    if (readWholeFile(schemePath(programDirectory, scheme), bytes) != 0 || !parse(bytes, lines))
        return defaultPattern();
    return lines;
}

Outcome save(const QString &programDirectory, int scheme, const QStringList &lines)
{
    const QString path = schemePath(programDirectory, scheme);
    QByteArray bytes;
    for (const QString &line : lines) {
        Cp1252::encodeAppend(line, bytes);
        bytes += "\r\n";
    }
    return writeFile(path, bytes);
}

QStringList fill(const QStringList &pattern, const TAdresse &address)
{
    QStringList out;
    QString value;
    for (const QString &line : pattern) {
        if (line.isEmpty()) {
            out << line;
            continue;
        }
        // One pass over the line, so that a value holding "<Ort>" stays as
        // it is instead of being filled in turn.
        QString filled;
        // Only lines with an empty value are trimmed later, so other lines keep their indentation.
        bool emptyValue = false;
        qsizetype at = 0;
        while (at < line.size()) {
            const qsizetype open = line.indexOf(QLatin1Char('<'), at);
            const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char('>'), open + 1);
            if (close < 0) {
                filled += QStringView(line).mid(at);
                break;
            }
            // "<<Name>": the placeholder starts at the last "<" before ">".
            const qsizetype start = line.lastIndexOf(QLatin1Char('<'), close);
            filled += QStringView(line).mid(at, start - at);
            // In "<<Name>", open is 0, close 6 and start 1: the first "<" was copied as text, and
            // the four characters from index 2 are the name.
            if (placeholderValue(QStringView(line).mid(start + 1, close - start - 1), address,
                                 value)) {
                filled += value;
                emptyValue = emptyValue || value.isEmpty();
            } else {
                // An unknown name stays in the text with its brackets and does not count as an
                // empty value.
                filled += QStringView(line).mid(start, close - start + 1);
            }
            at = close + 1;
        }
        // Without a title, "<Titel> <Vorname> <Name>" gives " Anna Berg", trimmed to "Anna Berg".
        // Blanks inside the line stay, so a missing first name leaves two in a row.
        if (emptyValue) {
            filled = withoutBlanks(filled).toString();
            if (filled.isEmpty())
                continue;
        }
        out << filled;
    }
    return out;
}

QString result(const QStringList &pattern, const std::vector<const TAdresse *> &addresses)
{
    QStringList lines;
    for (const TAdresse *address : addresses)
        lines << fill(pattern, *address);
    // The last line gets no line break, and no addresses give an empty string.
    return lines.join(QLatin1Char('\n'));
}

} // namespace CopyPattern
