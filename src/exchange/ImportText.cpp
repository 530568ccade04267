/*
 * Checks, decodes and splits the bytes of an import file. load() reads the file and leaves the
 * rest to setBytes(), which scans the raw bytes first, then chooses the encoding, then has
 * splitRecords() cut the text. The records are views into m_text, so they are valid just as long
 * as that string stays unchanged. The importer passes each record through trimmed() and values().
 * closingQuote() serves both the splitting and values(), so the two agree on where a quoted value
 * ends.
 */
#include "exchange/ImportText.h"

#include "data/Cp1252.h"
#include "data/Cp850.h"
#include "data/FileIO.h"

#include <QStringDecoder>

namespace {

inline bool isTrimmed(QChar c, QChar separator)
{
    // The tab is exempt when it separates, as trimming it would move the columns.
    return c.unicode() <= 0x20 && !(c == u'\t' && separator == u'\t');
}

inline bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Bytes that no text file holds; TAB, LF, VT, FF, CR and the DOS end-of-file
// byte are text.
inline bool isBinaryByte(unsigned char b)
{
    return b < 0x20 && b != '\t' && b != '\n' && b != 0x0B && b != 0x0C && b != '\r' && b != 0x1A;
}

// Index of the closing quote of a quoted value opening at `open`, -1 when
// the text has none.
qsizetype closingQuote(QStringView text, qsizetype open)
{
    // In "a""b" with its outer quotes at 0 and 5, the quote at 2 is followed by another, so both
    // are skipped and 5 is returned.
    for (qsizetype j = open + 1; j < text.size(); ++j) {
        if (text[j] != u'"')
            continue;
        if (j + 1 < text.size() && text[j + 1] == u'"')
            ++j;
        else
            return j;
    }
    return -1;
}

QString tooLongText(const QString &path, int line)
{
    return QStringLiteral("Die Zeile %1 der Datei %2 ist länger als %3 Zeichen.\r\r"
                          "Die Datei kann nicht importiert werden!")
        .arg(line)
        .arg(path)
        .arg(ImportText::kMaxLineLength);
}

} // namespace

bool ImportText::load(const QString &path, QChar separator, bool convertOem)
{
    QByteArray bytes;
    if (const int error = readWholeFile(path, bytes)) {
        // The records are views into the text, so both go together and nothing of an earlier file
        // remains.
        m_text.clear();
        m_records.clear();
        m_error = fileErrorText(error, path);
        return false;
    }
    return setBytes(bytes, separator, convertOem, path);
}

bool ImportText::setBytes(const QByteArray &bytes, QChar separator, bool convertOem,
                          const QString &nameForMessages)
{
    m_text.clear();
    m_records.clear();
    m_error.clear();
    m_utf8 = false;

    // One pass over the bytes: binary content, line lengths, non-ASCII.
    bool nonAscii = false;
    qsizetype lineStart = 0;
    int line = 1;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = data[i];
        // Ordinary characters leave here early; all that matters about them is whether one lies
        // outside ASCII.
        if (b >= 0x20) {
            nonAscii |= b >= 0x80;
            continue;
        }
        if (isBinaryByte(b)) {
            m_error = QStringLiteral("Die Datei %1 enthält keinen Text und kann nicht "
                                     "importiert werden!")
                          .arg(nameForMessages);
            return false;
        }
        if (b == '\n' || b == '\r') {
            // The line end itself is not counted, and a line of exactly kMaxLineLength bytes
            // passes.
            if (i - lineStart > kMaxLineLength) {
                m_error = tooLongText(nameForMessages, line);
                return false;
            }
            // CR LF is one line end; counted twice, it would put the line number in the message
            // wrong.
            if (b == '\r' && i + 1 < bytes.size() && data[i + 1] == '\n')
                ++i;
            lineStart = i + 1;
            ++line;
        }
    }
    // A last line without a line end is not measured in the loop.
    if (bytes.size() - lineStart > kMaxLineLength) {
        m_error = tooLongText(nameForMessages, line);
        return false;
    }

    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_utf8 = true;
        // After a byte-order mark the text counts as UTF-8 without a test for invalid bytes. The
        // three bytes of the mark are left out, or they would stick to the first value.
        m_text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (nonAscii) {
        auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(bytes);
        // A Windows-1252 "ü" is the single byte 0xFC, which is not valid UTF-8, so such a file
        // goes on to the decoding below. Pure ASCII gets there too, without this test.
        if (!decoder.hasError()) {
            m_utf8 = true;
            m_text = std::move(text);
        }
    }
    if (!m_utf8)
        m_text = convertOem ? Cp850::decode(bytes) : Cp1252::decode(bytes);

    splitRecords(separator);
    // A quoted value may span many lines, so a record can be too long although each of its lines
    // passed the check above.
    for (qsizetype r = 0; r < m_records.size(); ++r) {
        if (m_records[r].size() > kMaxLineLength) {
            m_error = tooLongText(nameForMessages, int(r) + 1);
            m_records.clear();
            return false;
        }
    }
    return true;
}

void ImportText::splitRecords(QChar separator)
{
    const QStringView text(m_text);
    const qsizetype n = text.size();
    bool unclosedQuote = false; // once one quote is never closed, no later one is
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype start = pos;
        qsizetype i = pos;
        // A quote behind leading blanks still opens a value, because trimmed() removes these
        // blanks before values() sees the record. Line ends are also below 0x20 and must stop the
        // loop, or an empty line would run into the next.
        while (i < n && isTrimmed(text[i], separator) && !isLineEnd(text[i]))
            ++i;
        bool valueStart = true;
        while (i < n) {
            const QChar c = text[i];
            if (valueStart && c == u'"' && !unclosedQuote) {
                const qsizetype close = closingQuote(text, i);
                if (close >= 0) {
                    // Jumps over the whole quoted value, so that line breaks and separators in it
                    // do not count.
                    i = close + 1;
                    valueStart = false;
                    continue;
                }
                // Without this flag every later opening quote would search to the end of the text
                // again, which takes very long in a large file.
                unclosedQuote = true;
            }
            if (isLineEnd(c))
                break;
            // A quote inside a value is plain text: in 5" Rohr it opens nothing.
            valueStart = c == separator;
            ++i;
        }
        // Empty lines become empty records here, so that record numbers still match; the importer
        // skips them.
        m_records.append(text.mid(start, i - start));
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            i += 2;
        else if (i < n)
            ++i;
        pos = i;
    }
}

QStringView ImportText::trimmed(QStringView record, QChar separator)
{
    qsizetype from = 0;
    qsizetype to = record.size();
    while (from < to && isTrimmed(record[from], separator))
        ++from;
    while (to > from && isTrimmed(record[to - 1], separator))
        --to;
    return record.mid(from, to - from);
}

QStringList ImportText::values(QStringView record, QChar separator)
{
    QStringList out;
    values(record, separator, out);
    return out;
}

void ImportText::values(QStringView record, QChar separator, QStringList &out)
{
    out.clear();
    const qsizetype n = record.size();
    qsizetype i = 0;
    while (i < n) {
        QString value;
        // Without a closing quote i stays on the opening one, which then becomes part of the plain
        // text.
        qsizetype close = record[i] == u'"' ? closingQuote(record, i) : -1;
        if (close >= 0) {
            value.reserve(close - i);
            for (qsizetype j = i + 1; j < close; ++j) {
                value.append(record[j]);
                if (record[j] == u'"')
                    ++j; // the second of a doubled quote
            }
            i = close + 1;
        }
        // Unquoted text, or what follows a closing quote up to the separator.
        qsizetype sep = record.indexOf(separator, i);
        if (sep < 0)
            sep = n;
        // With ";" as separator, "ab"c;d gives abc and d.
        value.append(record.mid(i, sep - i));
        out.append(std::move(value));
        // "a;;" gives "a" and one empty value: the second separator stands at n - 1 and ends the
        // loop.
        if (sep >= n - 1)
            break; // the end, or a separator that only ends the last value
        i = sep + 1;
    }
}
