/*
 * Turns vCard text into address records and back. Reader joins folded lines, gathers them until
 * END:VCARD and parses them into properties; a CardBuilder fills one record from these and puts
 * what has no field into Info. The first damage ends the reading, but the cards before it are
 * returned together with an error text. VCardWriter goes through the same mapping table in the
 * other direction and adds exact copies, guarded by a checksum, of values that the standard
 * properties would not give back unchanged. Its forecast of what the reader does must therefore
 * change with the reader.
 */
#include "exchange/VCard.h"

#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "exchange/VCardMapping.h"

#include <QDate>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

using namespace VCardMapping;

namespace {

// A view of a literal without the length scan of QByteArrayView's own
// constructor; these comparisons run for every property.
constexpr QByteArrayView operator""_v(const char *text, size_t size)
{
    return QByteArrayView(text, qsizetype(size));
}

// ---------------------------------------------------------------- lines

bool startsWithCi(QByteArrayView text, QByteArrayView prefix)
{
    // The size is tested first, as first() may not reach past the end of the text.
    return text.size() >= prefix.size() && text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

bool equalsCi(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Our exact copies of fields count only while the card's other lines are
// as we wrote them: a program that keeps unknown properties but changes a
// value must not see its change undone. X-VELUNDA-CHECK holds this sum
// (FNV-1a) of every unfolded line except VERSION and our own.
constexpr QByteArrayView kCheckName("X-VELUNDA-CHECK", 15);

// Shared by CardWriter::end and Reader::finishCard, which must leave out the same lines or no sum
// ever matches. The check line cannot be part of its own sum, and VERSION is written past the
// CardWriter, which therefore never counts it.
bool countsForCheck(QByteArrayView line)
{
    return !startsWithCi(line, "X-VELUNDA-") && !startsWithCi(line, "VERSION:");
}

void addToCheck(quint64 &sum, QByteArrayView line)
{
    for (const char c : line)
        sum = (sum ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    // Closes each line, so that text moved across a line border changes the sum: the lines AB and
    // C give another value than A and BC.
    sum = (sum ^ '\n') * 0x100000001B3ULL;
}

// The 64-bit start value of FNV-1a. With another one, the sums in cards already written would no
// longer match and their exact copies would be passed over.
constexpr quint64 kCheckStart = 0xCBF29CE484222325ULL;

// Bytes no text holds; TAB, LF, CR, FF and the DOS end-of-file byte are text.
inline bool isBinaryByte(unsigned char b)
{
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x0C && b != 0x1A;
}

// The text in capitals; no copy when it is in capitals already (the
// usual case), the line it points into outlives it.
QByteArray upperOf(QByteArrayView v)
{
    for (const char c : v) {
        if (c >= 'a' && c <= 'z')
            return v.toByteArray().toUpper();
    }
    return QByteArray::fromRawData(v.data(), v.size());
}

// Decides once, by the name, what CardBuilder::add does. Ignored is dropped without a word. Other
// may still be one of our own field properties and otherwise ends up in Info. Media covers the
// properties that can hold a picture, a sound or a key.
enum class Prop { Other, Ignored, Version, Label, Check, N, FN, ORG, BDAY, CATEGORIES, NOTE, TEL, EMAIL, URL, ADR, Media };

// Expects the name in capitals, as parseProperty delivers it, because the comparisons are exact.
Prop classify(const QByteArray &upperName)
{
    static constexpr struct {
        QByteArrayView name;
        Prop prop;
    } names[] = {
        {"N"_v, Prop::N}, {"FN"_v, Prop::FN}, {"TEL"_v, Prop::TEL}, {"ADR"_v, Prop::ADR}, {"EMAIL"_v, Prop::EMAIL},
        {"URL"_v, Prop::URL}, {"ORG"_v, Prop::ORG}, {"NOTE"_v, Prop::NOTE}, {"BDAY"_v, Prop::BDAY},
        {"CATEGORIES"_v, Prop::CATEGORIES}, {"VERSION"_v, Prop::Version},
        {"PHOTO"_v, Prop::Media}, {"LOGO"_v, Prop::Media}, {"SOUND"_v, Prop::Media}, {"KEY"_v, Prop::Media},
        // bookkeeping of the writing program
        {"PRODID"_v, Prop::Ignored}, {"UID"_v, Prop::Ignored}, {"REV"_v, Prop::Ignored},
        {"SOURCE"_v, Prop::Ignored}, {"NAME"_v, Prop::Ignored}, {"PROFILE"_v, Prop::Ignored},
        {"CLIENTPIDMAP"_v, Prop::Ignored}, {"LABEL"_v, Prop::Ignored}, {"SORT-STRING"_v, Prop::Ignored},
        {"MAILER"_v, Prop::Ignored}, {"KIND"_v, Prop::Ignored}, {"XML"_v, Prop::Ignored},
    };
    if (upperName.startsWith("X-"_v)) {
        // Our field properties come out as Other; CardBuilder::add recognises them later through
        // extensionField.
        if (upperName.startsWith("X-VELUNDA-"_v))
            return upperName == kCheckName ? Prop::Check : Prop::Other; // our own, the commonest in our own files
        // Must stand before the loop over the prefixes: X-AB fits this name too, and the label
        // would be thrown away as Ignored.
        if (upperName == "X-ABLABEL"_v)
            return Prop::Label;
        if (upperName == "X-EVOLUTION-FILE-AS"_v)
            return Prop::Ignored;
        for (const QByteArrayView prefix : {"X-AB"_v, "X-APPLE-"_v, "X-MS-OL-"_v, "X-MOZILLA-"_v, "X-PHONETIC-"_v}) {
            if (upperName.startsWith(prefix))
                return Prop::Ignored;
        }
        return Prop::Other;
    }
    for (const auto &n : names) {
        // Length and first letter come first, so that a full comparison is made only where it has
        // a chance.
        if (n.name.size() == upperName.size() && n.name[0] == upperName[0] && n.name == upperName)
            return n.prop;
    }
    return Prop::Other;
}

struct Param {
    QByteArray name;  // upper case
    QByteArray value; // one value of a list, quotes removed
};

// One parsed line. The value, and names and parameters that needed no conversion, point into the
// line held in Reader::m_lines without owning the bytes, so a Property must not outlive that line.
struct Property {
    QByteArray group; // upper case, without the dot
    QByteArray name;  // upper case
    Prop kind = Prop::Other;
    QVarLengthArray<Param, 3> params;
    QByteArrayView value;
    int line = 0;

    // What the parameters say, gathered once while parsing.
    enum Flag : unsigned {
        QuotedPrintable = 1, Base64 = 2, Preferred = 4, TextValue = 8, Fax = 16, Cell = 32, Pager = 64,
    };
    unsigned flags = 0;
    QByteArray charset;

    bool has(Flag f) const { return flags & f; }
};

// Called for each single value, so TYPE=cell,pref sets two flags. Flags only add up; which
// telephone type wins when there are several is decided in CardBuilder::add.
void noteParam(Property &p, const QByteArray &name, const QByteArray &value)
{
    if (name == "TYPE"_v) {
        if (equalsCi(value, "PREF"_v))
            p.flags |= Property::Preferred;
        else if (equalsCi(value, "FAX"_v))
            p.flags |= Property::Fax;
        else if (equalsCi(value, "CELL"_v) || equalsCi(value, "MOBILE"_v))
            p.flags |= Property::Cell;
        else if (equalsCi(value, "PAGER"_v))
            p.flags |= Property::Pager;
    } else if (name == "ENCODING"_v) {
        if (equalsCi(value, "QUOTED-PRINTABLE"_v))
            p.flags |= Property::QuotedPrintable;
        else if (equalsCi(value, "B"_v) || equalsCi(value, "BASE64"_v))
            p.flags |= Property::Base64;
    } else if (name == "PREF"_v) {
        // The mere presence counts, not the number: PREF=1 and PREF=50 are equally preferred and
        // then keep the order of the card.
        p.flags |= Property::Preferred;
    } else if (name == "VALUE"_v) {
        if (equalsCi(value, "TEXT"_v))
            p.flags |= Property::TextValue;
    } else if (name == "CHARSET"_v) {
        p.charset = value;
    }
}

// Stores one Param for each value, so TYPE=HOME,FAX becomes two entries named TYPE and later code
// need not split lists.
void addParam(Property &p, QByteArrayView token)
{
    const qsizetype eq = token.indexOf('=');
    if (eq < 0) {
        // vCard 2.1 writes bare values: TEL;CELL;HOME, PHOTO;BASE64.
        const QByteArray v = upperOf(token.trimmed());
        if (v.isEmpty())
            return;
        // A bare word that names an encoding is filed under ENCODING and any other under TYPE, so
        // the rest of the code sees one notation for all versions.
        const QByteArray name = v == "QUOTED-PRINTABLE"_v || v == "BASE64"_v || v == "B"_v || v == "8BIT"_v || v == "7BIT"_v
                                    ? QByteArrayLiteral("ENCODING")
                                    : QByteArrayLiteral("TYPE");
        p.params.push_back({name, v});
        noteParam(p, name, v);
        return;
    }
    // A list may stand in quotes as a whole (TYPE="cell,voice") or item by
    // item; commas split it either way.
    const QByteArray name = upperOf(token.first(eq).trimmed());
    QByteArrayView list = token.sliced(eq + 1);
    while (true) {
        const qsizetype comma = list.indexOf(',');
        QByteArrayView v = (comma < 0 ? list : list.first(comma)).trimmed();
        // Opening and closing quotes are removed independently, because a list quoted as a whole
        // is cut between them: "cell,voice" splits into "cell and voice", each with one quote to
        // lose.
        if (v.startsWith('"'))
            v = v.sliced(1);
        if (v.endsWith('"'))
            v.chop(1);
        v = v.trimmed();
        p.params.push_back({name, QByteArray::fromRawData(v.data(), v.size())});
        noteParam(p, name, p.params.back().value);
        if (comma < 0)
            break;
        list = list.sliced(comma + 1);
    }
}

// Whether the parameters of a property line say ENCODING=QUOTED-PRINTABLE
// (or 2.1's bare QUOTED-PRINTABLE); the word inside another parameter's
// value does not count.
bool declaresQuotedPrintable(QByteArrayView line)
{
    // Works on the text alone because Reader::run asks before the line is complete and can be
    // parsed. The answer decides whether a '=' at the end is a soft line break or part of the
    // data, such as the padding of base64.
    qsizetype i = 0;
    while (i < line.size() && line[i] != ';' && line[i] != ':')
        ++i;
    while (i < line.size() && line[i] == ';') {
        const qsizetype start = ++i;
        bool quoted = false;
        // Inside quotes a semicolon or colon belongs to the parameter and does not end it.
        while (i < line.size() && (quoted || (line[i] != ';' && line[i] != ':'))) {
            if (line[i] == '"')
                quoted = !quoted;
            ++i;
        }
        const QByteArrayView token = line.sliced(start, i - start).trimmed();
        const qsizetype eq = token.indexOf('=');
        QByteArrayView value = (eq < 0 ? token : token.sliced(eq + 1)).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        if ((eq < 0 || equalsCi(token.first(eq).trimmed(), "ENCODING"_v)) && equalsCi(value, "QUOTED-PRINTABLE"_v))
            return true;
    }
    return false;
}

// "group.NAME;PARAM=v:value"; false for a line that is no property.
bool parseProperty(QByteArrayView line, int lineNumber, Property &p)
{
    // The name reaches to the first semicolon or colon; a line that has neither is no property and
    // is skipped by the caller.
    qsizetype i = 0;
    while (i < line.size() && line[i] != ';' && line[i] != ':')
        ++i;
    if (i == line.size())
        return false;
    QByteArrayView name = line.first(i).trimmed();
    // Searches from the right, so the last dot separates the group: item1.TEL gives the group
    // ITEM1 and the name TEL.
    qsizetype dot = name.size() - 1;
    while (dot >= 0 && name[dot] != '.')
        --dot;
    if (dot >= 0) {
        p.group = upperOf(name.first(dot));
        name = name.sliced(dot + 1);
    }
    if (name.isEmpty())
        return false;
    p.name = upperOf(name);
    p.kind = classify(p.name);
    p.line = lineNumber;
    // line[i] is a semicolon or colon at the top of each round: the search for the name stopped at
    // one, and a round that reaches the end of the line returns. The first colon outside quotes
    // ends the loop.
    while (line[i] == ';') {
        const qsizetype start = ++i;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ';' && line[i] != ':'))) {
            if (line[i] == '"')
                quoted = !quoted;
            ++i;
        }
        if (i == line.size())
            return false; // parameters that never reach the value
        addParam(p, line.sliced(start, i - start));
    }
    // Everything behind that colon, further colons included, so a URL keeps its own. The value may
    // be empty.
    p.value = line.sliced(i + 1);
    return true;
}

// ---------------------------------------------------------------- values

inline int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Gives bytes and not text, since one character can spread over several escapes: =C3=BC becomes
// the bytes C3 BC, which decodeBytes then reads as ü. A '=' without two hex digits behind it stays
// as written, so a=b comes out unchanged.
QByteArray decodeQuotedPrintable(QByteArrayView v)
{
    QByteArray out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == '=' && i + 2 < v.size()) {
            const int hi = hexValue(v[i + 1]);
            const int lo = hexValue(v[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.append(char(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        if (v[i] == '=' && i == v.size() - 1)
            break; // a soft break with nothing after it
        out.append(v[i]);
    }
    return out;
}

bool isAscii(QByteArrayView v)
{
    for (const char c : v) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        // Limits for the second byte only, where overlong forms and surrogates show. After E0 it
        // must be at least A0, since anything lower would fit into two bytes; after ED at most 9F,
        // since ED A0 80 would be the surrogate D800. F0 and F4 are bounded likewise, at U+10000
        // and U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 could begin only overlong forms, and F5 and above would exceed U+10FFFF.
        // These, like a continuation byte without a start, reach the last branch.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        // i + extra is the index of the last byte of the sequence; at n or beyond, the text was
        // cut off inside a character.
        if (i + extra >= n)
            return false;
        if (b[i + 1] < lo || b[i + 1] > hi)
            return false;
        for (int k = 2; k <= extra; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

// Tries the declared charset, then UTF-8, then Windows-1252. A missing, unknown or wrong
// declaration thus still gives text: bytes that are not well-formed UTF-8, as in cards of old
// programs, are read as Windows-1252.
QString decodeBytes(QByteArrayView bytes, QByteArrayView charset)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // Latin-1 is read as Windows-1252 as well. The two differ only from 80 to 9F, where Latin-1
    // has control characters and Windows-1252 has printable ones such as the euro sign.
    if (equalsCi(charset, "WINDOWS-1252"_v) || equalsCi(charset, "CP1252"_v) || equalsCi(charset, "ISO-8859-1"_v)
        || equalsCi(charset, "ISO8859-1"_v) || equalsCi(charset, "LATIN1"_v))
        return Cp1252::decode(bytes);
    if (!charset.isEmpty() && !equalsCi(charset, "UTF-8"_v) && !equalsCi(charset, "UTF8"_v)) {
        auto decoder = QStringDecoder(QString::fromLatin1(charset).toLatin1().constData(),
                                      QStringDecoder::Flag::Stateless
                                          | QStringDecoder::Flag::ConvertInitialBom);
        // An unknown charset name, or bytes that do not fit the named charset, fall through to the
        // attempts below.
        if (decoder.isValid()) {
            QString text = decoder(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    if (isValidUtf8(bytes)) {
        // A byte order mark at the start of a value is a character of it
        // (U+FEFF, as the writer wrote it), not a mark to drop, which
        // QString::fromUtf8 would do.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                      | QStringDecoder::Flag::ConvertInitialBom);
        return utf8(bytes);
    }
    return Cp1252::decode(bytes);
}

// The value's text before unescaping: quoted-printable and charset applied.
QString rawText(const Property &p)
{
    // The quoted-printable layer comes off first, because the charset applies to the bytes beneath
    // it.
    if (p.has(Property::QuotedPrintable))
        return decodeBytes(decodeQuotedPrintable(p.value), p.charset);
    return decodeBytes(p.value, p.charset);
}

QString unescape(QStringView v);
QString cleanValue(QString text, bool singleLine);

// The whole value: no copy when there is nothing to unescape.
QString unescape(QString &&v)
{
    if (!v.contains(u'\\'))
        return std::move(v);
    return unescape(QStringView(v));
}

QString unescape(QStringView v)
{
    // Unescaping never makes a text longer, so a buffer of the input's size is enough and is cut
    // to length at the end. It must be one pass from left to right: two backslashes followed by n
    // mean a backslash and the letter n, which separate replacements could take for a line break.
    QString out(v.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        // A single backslash at the very end has nothing to escape and stays.
        if (c != u'\\' || i + 1 == v.size()) {
            *d++ = c;
            continue;
        }
        const QChar n = v[i + 1];
        if (n == u'n' || n == u'N') {
            *d++ = u'\n';
            ++i;
        } else if (n == u'\\' || n == u',' || n == u';' || n == u':') {
            *d++ = n;
            ++i;
        } else {
            *d++ = c; // an unknown escape stays as written
        }
    }
    out.truncate(d - out.constData());
    return out;
}

// Splits at `sep` where it is not escaped; the parts stay escaped.
using Parts = QVarLengthArray<QStringView, 8>;

// Steps over the character behind each backslash, so a\;b;c gives a\;b and c. Callers unescape the
// parts only afterwards; the other way round, an escaped separator would split the value. The
// parts point into v, which must outlive them. There is at least one part, empty for an empty
// value.
Parts splitEscaped(QStringView v, QChar sep)
{
    Parts out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\\')
            ++i;
        else if (v[i] == sep) {
            out.append(v.sliced(start, i - start));
            start = i + 1;
        }
    }
    out.append(v.sliced(start));
    return out;
}

inline bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Line breaks as LF, other control characters as blanks, trimmed; with
// `singleLine` the lines are joined by ", " instead.
QString cleanValue(QString text, bool singleLine)
{
    // The short way for values without control characters: they are at most trimmed, and not even
    // that when neither end is a blank.
    if (std::none_of(text.cbegin(), text.cend(), isControl)) {
        if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace())
            return text;
        return std::move(text).trimmed();
    }
    // Comes before the loop, which would otherwise turn one CR LF into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : text) {
        if (c == u'\r')
            c = u'\n';
        else if (isControl(c) && c != u'\n')
            c = u' ';
    }
    text = std::move(text).trimmed();
    if (!singleLine || !text.contains(u'\n'))
        return text;
    // Blank lines drop out: the lines Haus A, an empty one and Hof become "Haus A, Hof".
    QStringList parts;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed.toString());
    }
    return parts.join(QLatin1String(", "));
}

QString cleanSingleLine(QString text)
{
    return cleanValue(std::move(text), true);
}

QString stripPrefix(QString v, QLatin1String prefix)
{
    // A loop, because the prefix may stand there more than once: "tel: tel:123" becomes 123.
    while (v.startsWith(prefix, Qt::CaseInsensitive))
        v = v.sliced(prefix.size()).trimmed();
    return v;
}

// "dd.mm.yyyy", "dd.mm." without a year, or empty when the text is no date.
QString birthdayText(QString v, int omitYear)
{
    // Cuts off a time of day: 1980-05-17T00:00:00Z leaves 1980-05-17.
    if (const qsizetype t = v.indexOf(u'T'); t > 0)
        v.truncate(t);
    auto digits = [](QStringView s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
    };
    // A year of -1 means that the date has none.
    int y = -1, m = 0, d = 0;
    const QStringView s(v);
    // The forms accepted here and below are 19800517, 1980-05-17, 17.05.1980, --0517 and --05-17.
    // Each test begins with the length, so that the fixed positions behind it lie inside the text.
    if (s.size() == 8 && digits(s)) {
        y = s.first(4).toInt(), m = s.sliced(4, 2).toInt(), d = s.sliced(6, 2).toInt();
    } else if (s.size() == 10 && s[4] == u'-' && s[7] == u'-' && digits(s.first(4)) && digits(s.sliced(5, 2))
               && digits(s.sliced(8, 2))) {
        y = s.first(4).toInt(), m = s.sliced(5, 2).toInt(), d = s.sliced(8, 2).toInt();
    } else if (s.size() == 10 && s[2] == u'.' && s[5] == u'.' && digits(s.first(2)) && digits(s.sliced(3, 2))
               && digits(s.sliced(6))) {
        d = s.first(2).toInt(), m = s.sliced(3, 2).toInt(), y = s.sliced(6).toInt();
    } else if (s.size() == 6 && s.startsWith(u"--") && digits(s.sliced(2))) {
        m = s.sliced(2, 2).toInt(), d = s.sliced(4, 2).toInt();
    } else if (s.size() == 7 && s.startsWith(u"--") && s[4] == u'-' && digits(s.sliced(2, 2)) && digits(s.sliced(5))) {
        m = s.sliced(2, 2).toInt(), d = s.sliced(5, 2).toInt();
    } else {
        return {};
    }
    // 1604 is the leap year several programs and servers write for "no year".
    if (y == omitYear || y == 1604)
        y = -1;
    // A date without a year is checked against 2000, a leap year, so that 29 February passes.
    // Something like 31.02. is refused, and the caller then keeps the card's own text.
    if (!QDate(y < 0 ? 2000 : y, m, d).isValid())
        return {};
    const char16_t text[] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), u'.', char16_t(u'0' + m / 10),
                             char16_t(u'0' + m % 10), u'.', char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                             char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    // The first 6 characters are day and month with their dots, as in "17.05."; all 10 include the
    // year. The year digits worked out from -1 lie beyond the 6 and are never shown.
    return QString(reinterpret_cast<const QChar *>(text), y < 0 ? 6 : 10);
}

// The date of a "dd.mm.yyyy" or "dd.mm." text written exactly that way.
bool parseGeboren(QStringView g, int &y, int &m, int &d)
{
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // Stricter than birthdayText on purpose of its callers' needs: 1.5.1980 or a date with blanks
    // around it is refused, and such a value is written as text. The length must be tested before
    // g[2] and g[5] are read.
    if ((g.size() != 10 && g.size() != 6) || g[2] != u'.' || g[5] != u'.')
        return false;
    for (const int i : {0, 1, 3, 4}) {
        if (!digit(g[i]))
            return false;
    }
    d = g.first(2).toInt();
    m = g.sliced(3, 2).toInt();
    // Stays -1 for the short form. When the function returns false, y, m and d may be unset or
    // half filled and must not be used.
    y = -1;
    if (g.size() == 10) {
        for (int i = 6; i < 10; ++i) {
            if (!digit(g[i]))
                return false;
        }
        y = g.sliced(6).toInt();
    }
    return QDate(y < 0 ? 2000 : y, m, d).isValid();
}

// The label of a grouped property ("_$!<Mobile>!$_" as Mobile).
QString cleanLabel(QString label)
{
    // Each mark is 4 characters long. They cannot overlap, since one ends in < and the other
    // begins with >, so there are at least 8 characters to take off.
    if (label.startsWith(QLatin1String("_$!<")) && label.endsWith(QLatin1String(">!$_")))
        label = label.sliced(4, label.size() - 8);
    return label;
}

// The value as text: decoded, unescaped and cleaned. Most values are
// printable ASCII without escapes; they take one pass over the bytes.
QString valueText(const Property &p, bool singleLine)
{
    // A quoted-printable value may not take the short way: its escapes are printable ASCII
    // themselves and would pass for plain text.
    if (!p.has(Property::QuotedPrintable)) {
        const QByteArrayView v = p.value;
        bool plain = true;
        for (const char c : v) {
            // Without control characters, bytes from 7F up and backslashes, there is nothing to
            // decode, replace or unescape; only the trimming is left.
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b >= 0x7F || b == '\\') {
                plain = false;
                break;
            }
        }
        if (plain)
            return QString::fromLatin1(v.trimmed());
    }
    return cleanValue(unescape(rawText(p)), singleLine);
}

// The value of an X-VELUNDA- property as it was written: decoded and
// unescaped, nothing trimmed or cleaned. Line breaks of Info come back as
// Info's own.
QString exactText(const Property &p, Field field)
{
    QString v = unescape(rawText(p));
    // What a text value cannot carry (a decoded control character) reads as
    // the writer writes it, so a copy written again reads the same.
    if (std::any_of(v.cbegin(), v.cend(), [](QChar c) { return isControl(c) && c != u'\t'; })) {
        // The same steps as in cleanValue, except that a TAB stays and nothing is trimmed, because
        // the writer puts a TAB out as it is.
        v.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        for (QChar &c : v) {
            if (c == u'\r')
                c = u'\n';
            else if (isControl(c) && c != u'\n' && c != u'\t')
                c = u' ';
        }
    }
    if (field == fInfo)
        v.replace(u'\n', kInfoLineBreak);
    return v;
}

// The media type's or the card's type word as a file name extension.
QByteArray declaredPictureType(const Property &p, QByteArrayView mediaType)
{
    // The media type of a data: URI goes before the parameters. Among these, TYPE=pref is passed
    // over, as it says nothing about the picture. The result is only a hint, which
    // pictureExtension uses when the bytes themselves do not tell.
    if (mediaType.startsWith("image/"_v))
        return mediaType.sliced(6).toByteArray().toLower();
    for (const Param &param : p.params) {
        if (param.name == "TYPE"_v || param.name == "MEDIATYPE"_v) {
            QByteArray t = param.value.toLower();
            if (t.startsWith("image/"))
                t = t.sliced(6);
            if (!t.isEmpty() && t != "pref")
                return t;
        }
    }
    return {};
}

// ---------------------------------------------------------------- cards

struct Repeated {
    // A telephone number, mail address or URL. Such values wait until fill(), since a preferred
    // one further down in the card must get its field first.
    Kind kind;
    bool hasSlot; // false: kept in Info only
    QString value;
    const Property *source; // for the label, needed only when the value goes to Info
    bool preferred;
};

struct PostalAddress {
    std::array<QString, aCount> components;
    const Property *source;
    bool preferred;
};

// Gathers the properties of one card into a record.
class CardBuilder {
public:
    // The properties and labels stay until finish().
    // Fills `out` in place: 50,000 records are not moved twice.
    CardBuilder(bool version21, const QHash<QByteArray, QString> &labels, TAdresse &out)
        : m_version21(version21), m_labels(labels), m_out(out)
    {
    }
    void add(const Property &p);
    // Whether the exact copies of fields may replace what the standard
    // properties gave; false until a matching check was found.
    void setExactCopiesValid(bool valid) { m_exactValid = valid; }
    // To be called once, after the last add(). Until then the values exist only in m_a and the
    // lists, and the record behind m_out is untouched.
    void finish()
    {
        fill();
        m_out.setAllValues(m_a);
    }
    // The card's photo, decoded; empty when it has none.
    QByteArray takePhoto(QString &extension)
    {
        extension = m_photoExtension;
        return std::move(m_photo);
    }

private:
    QString label(const Property &p) const;
    using Components = std::array<QString, aCount>;
    Components components(const Property &p, int count, QLatin1String listJoin) const;
    void other(const QString &label, const QString &value);
    void overflow(Overflow o, const QString &label, const QString &value);
    void place(const Repeated &r);
    void fill();

    bool m_version21;
    const QHash<QByteArray, QString> &m_labels;
    TAdresse &m_out;
    TAdresse::Values m_a; // packed into m_out once, at the end
    bool m_haveN = false;
    bool m_haveOrg = false;
    bool m_haveBday = false;
    const Property *m_fn = nullptr; // read only when the card has no other name
    QString m_org;
    QStringList m_categories; // as in the card, repeats included
    QStringList m_notes;
    QVarLengthArray<Repeated, 8> m_repeated;
    QVarLengthArray<PostalAddress, 2> m_addresses;
    std::array<QStringList, size_t(Overflow::Count)> m_overflow;
    QByteArray m_photo;
    QString m_photoExtension;
    // Our own exact copies of fields with a standard property; they win.
    QVarLengthArray<std::pair<int, QString>, 4> m_exact;
    bool m_exactValid = false;
};

QString CardBuilder::label(const Property &p) const
{
    // A label line of the same group goes before the TYPE words. Without one, the known types are
    // joined, each word once; types for which typeLabel has no word are left out.
    if (!p.group.isEmpty()) {
        const auto it = m_labels.constFind(p.group);
        if (it != m_labels.constEnd() && !it->isEmpty())
            return *it;
    }
    QStringList words;
    for (const Param &param : p.params) {
        if (param.name != "TYPE"_v)
            continue;
        const QString word = typeLabel(param.value.toUpper());
        if (!word.isEmpty() && !words.contains(word))
            words.append(word);
    }
    return words.join(QLatin1String(", "));
}

CardBuilder::Components CardBuilder::components(const Property &p, int count, QLatin1String listJoin) const
{
    // Split on the bytes: ";" and "\\" never occur inside a UTF-8 sequence,
    // and each component is decoded by itself.
    QByteArray decoded;
    QByteArrayView raw = p.value;
    // decoded is declared outside this block because raw, and the parts cut from it, point into it
    // until the loop ends.
    if (p.has(Property::QuotedPrintable)) {
        decoded = decodeQuotedPrintable(raw);
        raw = decoded;
    }
    Components out;
    // Collects what goes beyond the expected number: with a count of 5, a sixth component is added
    // to the fifth.
    QString &last = out[size_t(count - 1)];
    int index = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && raw[i] == '\\') {
            ++i;
            continue;
        }
        if (i < raw.size() && raw[i] != ';')
            continue;
        const QByteArrayView part = raw.sliced(start, std::min(i, raw.size()) - start);
        start = i + 1;
        // Counted before the test for an empty part, since empty components hold their place: in
        // ";;Hauptstraße 1" the street has index 2.
        const int n = index++;
        if (part.isEmpty())
            continue;
        // The short way for plain ASCII. Here a comma rules it out too, as it may separate the
        // items of a list.
        bool plain = true;
        for (const char c : part) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b >= 0x7F || b == '\\' || b == ',') {
                plain = false;
                break;
            }
        }
        QString value;
        if (plain) {
            value = QString::fromLatin1(part.trimmed());
        } else {
            const QString text = decodeBytes(part, p.charset);
            // vCard 2.1 has no lists inside components: a comma is text there.
            const Parts items = m_version21 ? Parts{QStringView(text)} : splitEscaped(text, u',');
            for (const QStringView item : items) {
                const QString v = cleanSingleLine(unescape(item));
                if (v.isEmpty())
                    continue;
                if (!value.isEmpty())
                    value += listJoin;
                value += v; // appended in place: a long list stays linear
            }
        }
        if (n < count) {
            out[size_t(n)] = std::move(value);
        } else if (!value.isEmpty()) {
            // Components beyond the count are not dropped unseen.
            if (!last.isEmpty())
                last += listJoin;
            last += value;
        }
    }
    return out;
}

void CardBuilder::other(const QString &label, const QString &value)
{
    overflow(Overflow::Other, label, value);
}

void CardBuilder::overflow(Overflow o, const QString &label, const QString &value)
{
    // Labels may come from property names: cleaned like values, so Info
    // never holds a control character.
    QString line = label.isEmpty() ? value : label + QLatin1String(": ") + value;
    // Brings the whole entry onto one line, so that fill() can set one entry per line below its
    // heading.
    m_overflow[size_t(o)].append(cleanSingleLine(std::move(line)));
}

// Each block deals with one kind of property and returns. Embedded data is tested first, since any
// property can be marked as base64 and must then not be read as text. The blocks for our own
// fields and for unknown names come last and catch the rest.
void CardBuilder::add(const Property &p)
{
    const QByteArrayView name = p.name;

    // Embedded binary data: checked, then only mentioned.
    const bool media = p.kind == Prop::Media;
    const bool inlineData = p.has(Property::Base64) || (media && startsWithCi(p.value, "data:"));
    if (inlineData) {
        QByteArrayView data = p.value;
        QByteArray mediaType;
        if (!p.has(Property::Base64)) {
            const qsizetype comma = data.indexOf(',');
            // Some writers escape the URI as text: "data:image/jpeg\;base64\,".
            QByteArray header = comma > 0 ? data.first(comma).toByteArray().toLower() : QByteArray();
            header.replace('\\', "");
            const bool base64 = header.endsWith(";base64");
            mediaType = header.sliced(5).split(';').value(0);
            data = comma > 0 ? data.sliced(comma + 1) : QByteArrayView();
            if (!base64)
                data = {}; // percent-encoded data: not worth decoding
        }
        // Folding and text escapes can leave blanks, line breaks and backslashes in the data, none
        // of which the strict decoding below accepts.
        QByteArray compact;
        compact.reserve(data.size());
        for (const char c : data) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\\')
                compact.append(c);
        }
        // The strict decoding reports damage instead of returning wrong bytes, so a broken entry
        // can be named in Info.
        auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        // The first PHOTO that can be decoded becomes the picture; while none has succeeded, a
        // later one still has its chance. After that, further photos are only mentioned, like a
        // logo.
        const bool photo = name == "PHOTO"_v && m_photo.isEmpty();
        if (!decoded && photo) {
            // A widely used phone writes base64 that is not strictly valid;
            // the lenient decoding counts only when it gives a picture.
            QByteArray lenient = QByteArray::fromBase64(compact);
            if (!QImage::fromData(lenient).isNull()) {
                decoded.decoded = std::move(lenient);
                decoded.decodingStatus = QByteArray::Base64DecodingStatus::Ok;
            }
        }
        if (!decoded || decoded.decoded.isEmpty()) {
            other(propertyLabel(name), QStringLiteral("beschädigt, nicht übernommen"));
            return;
        }
        if (photo) {
            m_photo = std::move(decoded.decoded);
            m_photoExtension = pictureExtension(m_photo, declaredPictureType(p, mediaType));
            return;
        }
        // Rounded up to whole KB: 1 byte gives 1 and 1500 bytes give 2.
        other(propertyLabel(name),
              QStringLiteral("nicht übernommen (%1 KB)").arg((decoded.decoded.size() + 1023) / 1024));
        return;
    }

    if (p.kind == Prop::Ignored || p.kind == Prop::Version || p.kind == Prop::Label || p.kind == Prop::Check)
        return;

    if (p.kind == Prop::N) {
        // The first N counts; any other is dropped.
        if (m_haveN)
            return;
        m_haveN = true;
        const Components c = components(p, nCount, QLatin1String(" "));
        for (int i = 0; i < nCount; ++i) {
            // Negative when the record has no field for this component.
            const int f = componentField(Kind::NamePart, i);
            if (f >= 0)
                m_a[size_t(f)] = c[i];
        }
        // The record has no place of its own for middle names and suffixes.
        const int given = componentField(Kind::NamePart, nGiven);
        if (!c[nAdditional].isEmpty()) {
            QString &g = m_a[size_t(given)];
            // Middle names go behind the given name: Hans and Peter become "Hans Peter".
            g = g.isEmpty() ? c[nAdditional] : g + u' ' + c[nAdditional];
        }
        if (!c[nSuffix].isEmpty())
            other(QStringLiteral("Namenszusatz"), c[nSuffix]);
        return;
    }
    if (p.kind == Prop::FN) {
        if (!m_fn)
            m_fn = &p;
        return;
    }
    if (p.kind == Prop::ORG) {
        QStringList units;
        // Kept escaped until it is split, so that an escaped semicolon in a company name does not
        // start a new unit.
        const QString raw = rawText(p);
        for (const QStringView u : splitEscaped(raw, u';')) {
            const QString v = cleanSingleLine(unescape(u));
            if (!v.isEmpty())
                units.append(v);
        }
        if (units.isEmpty())
            return;
        // One company has a field. Another ORG goes to Info whole, its units joined by commas.
        if (m_haveOrg) {
            other(propertyLabel(name), units.join(QLatin1String(", ")));
        } else {
            // The company is Name2; its units have no field and go to Info.
            m_org = units.takeFirst();
            if (!units.isEmpty())
                other(unitLabel(), units.join(QLatin1String(", ")));
        }
        m_haveOrg = true;
        return;
    }
    if (p.kind == Prop::BDAY) {
        const QString text = valueText(p, true);
        if (text.isEmpty())
            return;
        if (m_haveBday) {
            other(propertyLabel(name), text);
            return;
        }
        m_haveBday = true;
        // Matches no year that birthdayText can hold, so by default no year is left out; -1 is
        // already taken there for a date without a year.
        int omitYear = -2;
        for (const Param &param : p.params) {
            if (param.name == "X-APPLE-OMIT-YEAR"_v)
                omitYear = param.value.toInt();
        }
        // A value declared as text is not tried as a date. In either case, what is no date is kept
        // word for word instead of being lost.
        const QString date = p.has(Property::TextValue) ? QString() : birthdayText(text, omitYear);
        m_a[fGeboren] = date.isEmpty() ? text : date;
        return;
    }
    if (p.kind == Prop::CATEGORIES) {
        // Nothing but these four characters can separate or escape categories, so without them the
        // value is a single one. In quoted-printable they may hide behind '=' escapes, so such a
        // value takes the long way.
        if (std::none_of(p.value.begin(), p.value.end(), [](char c) { return c == ',' || c == ';' || c == '+' || c == '\\'; })
            && !p.has(Property::QuotedPrintable)) {
            // The common case: one category.
            if (QString v = valueText(p, true); !v.isEmpty())
                m_categories.append(std::move(v));
            return;
        }
        const QString raw = rawText(p);
        for (const QStringView list : splitEscaped(raw, u';')) {
            for (const QStringView item : splitEscaped(list, u',')) {
                // A plus sign joins the categories inside the record, so it cannot be part of a
                // name: A+B gives A and B. Escapes are resolved only after the lists have been
                // split.
                for (const QString &part : unescape(item).split(u'+')) {
                    const QString v = cleanSingleLine(part);
                    if (!v.isEmpty())
                        m_categories.append(v);
                }
            }
        }
        return;
    }
    if (p.kind == Prop::NOTE) {
        const QString v = valueText(p, false);
        if (!v.isEmpty())
            m_notes.append(v);
        return;
    }
    if (p.kind == Prop::TEL || p.kind == Prop::EMAIL || p.kind == Prop::URL) {
        QString v = valueText(p, true);
        if (p.kind == Prop::TEL)
            v = stripPrefix(v, QLatin1String("tel:"));
        else if (p.kind == Prop::EMAIL)
            v = stripPrefix(v, QLatin1String("mailto:"));
        if (v.isEmpty())
            return;
        Kind kind = p.kind == Prop::EMAIL ? Kind::Email : Kind::Url;
        if (p.kind == Prop::TEL) {
            // Some cards name the type only in the label of the group, so it is searched for the
            // usual words as well.
            const QString lower = p.group.isEmpty() ? QString() : m_labels.value(p.group).toLower();
            // Fax is tested before mobile, so TYPE=cell,fax counts as a fax number. What is
            // neither is taken as a telephone.
            if (p.has(Property::Fax) || lower.contains(QLatin1String("fax")))
                kind = Kind::Fax;
            else if (p.has(Property::Cell) || lower.contains(QLatin1String("mobil"))
                     || lower.contains(QLatin1String("handy")) || lower.contains(QLatin1String("iphone")))
                kind = Kind::Mobile;
            else
                kind = Kind::Phone;
        }
        // The record has no field for a pager. Marked as having no slot, it goes to Info even
        // while telephone fields are free.
        const bool pager = kind == Kind::Phone && p.has(Property::Pager);
        m_repeated.push_back({kind, !pager, v, &p, p.has(Property::Preferred)});
        return;
    }
    if (p.kind == Prop::ADR) {
        m_addresses.push_back({components(p, aCount, QLatin1String(", ")), &p, p.has(Property::Preferred)});
        return;
    }
    // Our own properties. If the field also has a standard property, the value waits in m_exact
    // until fill() knows whether the check matched. A field without one is filled at once, since
    // nothing else in the card can supply it.
    if (const int f = extensionField(name); f >= 0) {
        const QString v = exactText(p, Field(f));
        if (kTable[size_t(f)].kind != Kind::Extension) {
            // When a card repeats such a copy, the first one counts.
            if (std::none_of(m_exact.begin(), m_exact.end(), [f](const auto &e) { return e.first == f; }))
                m_exact.append({f, v});
            return;
        }
        QString &field = m_a[size_t(f)];
        // The first filled value keeps the field, and later ones go to Info instead of replacing
        // it.
        if (field.isEmpty())
            field = v;
        else if (!v.isEmpty())
            other(fieldNames().at(f), cleanSingleLine(v));
        return;
    }
    // Unknown properties arrive here, as do photos and logos given as a link instead of embedded
    // data.
    const QString v = valueText(p, true);
    if (!v.isEmpty())
        other(propertyLabel(name), v);
    return;
}

QString joinedAddress(const PostalAddress &a)
{
    const auto &c = a.components;
    QStringList parts;
    for (const int i : {aPoBox, aExtended, aStreet}) {
        if (!c[i].isEmpty())
            parts.append(c[i]);
    }
    // Postal code and town form one part, as in "12345 Musterstadt"; trimming removes the blank
    // when one of them is missing.
    const QString town = (c[aCode] + u' ' + c[aLocality]).trimmed();
    if (!town.isEmpty())
        parts.append(town);
    for (const int i : {aRegion, aCountry}) {
        if (!c[i].isEmpty())
            parts.append(c[i]);
    }
    return parts.join(QLatin1String(", "));
}

// Into the first free field of its kind, else into Info.
void CardBuilder::place(const Repeated &r)
{
    if (r.hasSlot) {
        // The order of kTable is the order in which fields fill up. needingExactCopy relies on
        // this when it works out which values would end up in another field.
        for (const Entry &e : kTable) {
            if (e.kind == r.kind && m_a[size_t(e.field)].isEmpty()) {
                m_a[size_t(e.field)] = r.value;
                return;
            }
        }
    }
    const Overflow o = r.kind == Kind::Email ? Overflow::Emails
                       : r.kind == Kind::Url ? Overflow::Urls
                                             : Overflow::Phones;
    overflow(o, label(*r.source), r.value);
}

void CardBuilder::fill()
{
    TAdresse::Values &a = m_a;
    // A title alone is enough for a person. needingExactCopy asks the same question and must give
    // the same answer, or a company could come back in the wrong field.
    const bool named = !a[fName].isEmpty() || !a[fVorname].isEmpty() || !a[fTitel].isEmpty();
    if (named)
        a[fName2] = m_org;
    else
        a[fName] = !m_org.isEmpty() ? m_org : m_fn ? valueText(*m_fn, true) : QString(); // a company, or only FN

    if (m_categories.size() == 1) {
        a[fKategorie] = m_categories.front();
    } else if (!m_categories.isEmpty()) {
        // Removes repeats but keeps the order: A, B, A gives "A + B". categoriesAsRead imitates
        // this join for the writer and must follow each change.
        QStringList unique;
        QSet<QString> seen; // a long list stays linear
        for (const QString &c : std::as_const(m_categories)) {
            if (!seen.contains(c)) {
                seen.insert(c);
                unique.append(c);
            }
        }
        a[fKategorie] = unique.join(QLatin1String(" + "));
    }

    // Preferred values first, then in the order of the card.
    for (const bool preferred : {true, false}) {
        for (const Repeated &r : m_repeated) {
            if (r.preferred == preferred)
                place(r);
        }
    }

    if (!m_addresses.empty()) {
        const auto main = std::find_if(m_addresses.begin(), m_addresses.end(),
                                       [](const PostalAddress &p) { return p.preferred; });
        // The first preferred address fills the fields, or the first of the card when none is
        // preferred; the others go to Info.
        const qsizetype mainIndex = main == m_addresses.end() ? 0 : main - m_addresses.begin();
        const auto &c = m_addresses[mainIndex].components;
        for (int i = 0; i < aCount; ++i) {
            if (const int f = componentField(Kind::AddressPart, i); f >= 0)
                a[size_t(f)] = c[i];
        }
        if (!c[aPoBox].isEmpty()) {
            // A bare number gets the word in front, so 1234 becomes "Postfach 1234"; a text that
            // starts with a letter is taken as it is.
            const QString box = c[aPoBox].front().isDigit() ? QStringLiteral("Postfach ") + c[aPoBox] : c[aPoBox];
            if (a[fStrasse].isEmpty())
                a[fStrasse] = box;
            else
                other(QStringLiteral("Postfach"), box);
        }
        if (!c[aRegion].isEmpty())
            other(QStringLiteral("Region"), c[aRegion]);
        for (qsizetype i = 0; i < m_addresses.size(); ++i) {
            if (i == mainIndex)
                continue;
            const QString text = joinedAddress(m_addresses[i]);
            if (!text.isEmpty())
                overflow(Overflow::Addresses, label(*m_addresses[i].source), text);
        }
    }

    if (!m_exactValid)
        m_exact.clear();
    // Stands after all standard values so that the copies replace them. An empty copy counts too:
    // it clears a field into which the reader has moved the value of a later one.
    for (const auto &[f, v] : m_exact)
        a[size_t(f)] = v;
    // An exact Info is the complete text already. Building it again from the notes and the
    // collected entries would overwrite it.
    const bool exactInfo = std::any_of(m_exact.begin(), m_exact.end(), [](const auto &e) { return e.first == fInfo; });
    if (exactInfo || (m_notes.isEmpty() && std::all_of(m_overflow.cbegin(), m_overflow.cend(),
                                                       [](const QStringList &l) { return l.isEmpty(); })))
        return;
    QStringList info = m_notes;
    // The order of the Overflow values is the order of the sections in Info, below the notes.
    for (int o = 0; o < int(Overflow::Count); ++o) {
        if (m_overflow[size_t(o)].isEmpty())
            continue;
        info.append(heading(Overflow(o)));
        info.append(m_overflow[size_t(o)]);
    }
    QString text = info.join(u'\n');
    text.replace(u'\n', kInfoLineBreak);
    a[fInfo] = text;
}

// ---------------------------------------------------------------- reading

QString lineTooLong(const QString &name, int line)
{
    return QStringLiteral("Die Zeile %1 der Datei %2 ist länger als %3 MB; die vCards ab dort "
                          "wurden nicht gelesen.")
        .arg(line)
        .arg(name)
        .arg(VCardReader::kMaxLineLength / (1024 * 1024));
}

// Serves for one run(), which moves m_result out. The bytes must stay in place until then, because
// lines that were not folded point into them instead of holding a copy.
class Reader {
public:
    Reader(QByteArrayView bytes, const QString &name) : m_bytes(bytes), m_name(name) {}
    VCardReadResult run();

private:
    bool logicalLine(QByteArray line, int number);
    bool finishCard();

    QByteArrayView m_bytes;
    QString m_name;
    VCardReadResult m_result;
    bool m_inCard = false;
    int m_cardLine = 0;
    qsizetype m_cardSize = 0;
    std::vector<std::pair<QByteArray, int>> m_lines;
    std::vector<Property> m_properties;
};

// Takes one complete, unfolded line. False ends the whole reading, with errorText already set;
// true lets the caller go on, also for lines that are passed over.
bool Reader::logicalLine(QByteArray line, int number)
{
    const QByteArrayView trimmed = QByteArrayView(line).trimmed();
    // Only lines of 9 or 11 characters can open or close a card.
    const bool marker = trimmed.size() == 9 || trimmed.size() == 11;
    if (!m_inCard) {
        if (marker && equalsCi(trimmed, "BEGIN:VCARD"_v)) {
            m_inCard = true;
            m_cardLine = number;
            m_cardSize = 0;
            m_lines.clear();
        }
        return true; // anything else between cards is ignored
    }
    if (marker && equalsCi(trimmed, "END:VCARD"_v))
        return finishCard();
    // A second beginning inside a card shows that its end is missing. The open card is not
    // delivered, but those finished before it stay in the result.
    if (marker && equalsCi(trimmed, "BEGIN:VCARD"_v)) {
        m_result.errorText = QStringLiteral("Die vCard ab Zeile %1 der Datei %2 ist nicht abgeschlossen "
                                            "(END:VCARD fehlt); die vCards ab dort wurden nicht gelesen.")
                                 .arg(m_cardLine)
                                 .arg(m_name);
        return false;
    }
    // Limits the card as a whole, since many lines that each keep to kMaxLineLength could still
    // add up without bound.
    m_cardSize += line.size();
    if (m_cardSize > VCardReader::kMaxCardLength) {
        m_result.errorText = QStringLiteral("Die vCard ab Zeile %1 der Datei %2 ist größer als %3 MB; "
                                            "die vCards ab dort wurden nicht gelesen.")
                                 .arg(m_cardLine)
                                 .arg(m_name)
                                 .arg(VCardReader::kMaxCardLength / (1024 * 1024));
        return false;
    }
    if (!trimmed.isEmpty())
        m_lines.emplace_back(std::move(line), number);
    return true;
}

// Goes over the card in three passes: parse the lines, look for the check, then hand the
// properties to the builder. Labels and version must be complete before the first add(), because a
// label line can stand behind the property it belongs to.
bool Reader::finishCard()
{
    m_inCard = false;
    std::vector<Property> &properties = m_properties; // its room is kept for the next card
    properties.clear();
    QHash<QByteArray, QString> labels;
    bool version21 = false;
    for (const auto &[line, number] : m_lines) {
        Property p;
        if (!parseProperty(line, number, p))
            continue;
        if (p.kind == Prop::Version)
            version21 = p.value.trimmed() == "2.1";
        else if (p.kind == Prop::Label && !p.group.isEmpty())
            labels.insert(p.group, cleanLabel(valueText(p, true)));
        properties.push_back(std::move(p));
    }
    // Creates the record in the result and lets the builder fill it through a reference. No other
    // record may be added before finish(), as that could move it.
    CardBuilder builder(version21, labels, m_result.addresses.emplace_back());
    for (const Property &p : properties) {
        // The sum is worked out only for a card that has a check, and only for the first one.
        // Without it, the exact copies stay invalid.
        if (p.kind != Prop::Check)
            continue;
        quint64 sum = kCheckStart;
        for (const auto &[line, number] : m_lines) {
            if (countsForCheck(line))
                addToCheck(sum, line);
        }
        // Lower-case hex digits without leading zeros, just as VCardWriter::append puts them out.
        builder.setExactCopiesValid(p.value.trimmed() == QByteArray::number(sum, 16));
        break;
    }
    for (const Property &p : properties)
        builder.add(p);
    builder.finish();
    QString extension;
    // A picture refers to its address by index, here the one added last.
    if (QByteArray photo = builder.takePhoto(extension); !photo.isEmpty())
        m_result.pictures.push_back({m_result.addresses.size() - 1, std::move(photo), extension});
    return true;
}

VCardReadResult Reader::run()
{
    // Declared at this level because m_bytes and the lines cut from it point into it until the
    // end.
    QByteArray converted;
    if (m_bytes.startsWith("\xFF\xFE") || m_bytes.startsWith("\xFE\xFF")) {
        // UTF-16, as some Windows programs save: read as the same text in UTF-8.
        auto decoder = QStringDecoder(m_bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                                     : QStringDecoder::Utf16BE);
        converted = QString(decoder(m_bytes.sliced(2))).toUtf8();
        m_bytes = converted;
    } else if (m_bytes.startsWith("\xEF\xBB\xBF")) {
        m_bytes = m_bytes.sliced(3);
    }

    // Room for the cards ahead, so 50,000 records are not moved a dozen
    // times; capped, since a count of markers is no count of good cards.
    m_result.addresses.reserve(size_t(std::min<qsizetype>(m_bytes.count("BEGIN:VCARD"_v), 100000)));

    const char *data = m_bytes.data();
    const qsizetype size = m_bytes.size();
    QByteArray pending;
    bool havePending = false;
    int pendingLine = 0;
    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < size) {
        ++lineNumber;
        qsizetype end = pos;
        // Eight bytes at a time while none of them is below 0x20.
        constexpr quint64 ones = 0x0101010101010101ULL;
        while (end + 8 <= size) {
            quint64 x;
            std::memcpy(&x, data + end, 8);
            // Not zero exactly when one of the eight bytes is below 0x20. Subtracting sets the top
            // bit of such a byte, and ~x leaves out bytes that had it before, such as those of
            // UTF-8 letters. The test works in either byte order.
            if ((x - ones * 0x20) & ~x & (ones * 0x80))
                break;
            end += 8;
        }
        // Finishes the line byte by byte and also looks into the block that stopped the quick
        // loop: a TAB is passed over, while a line break ends the line.
        for (; end < size; ++end) {
            const auto b = static_cast<unsigned char>(data[end]);
            if (b >= 0x20)
                continue;
            if (b == '\n' || b == '\r')
                break;
            if (isBinaryByte(b)) {
                // The line before the damage is whole: often the END:VCARD
                // of a good card.
                if (havePending && !logicalLine(std::move(pending), pendingLine))
                    return std::move(m_result);
                m_result.errorText = QStringLiteral("Die Datei %1 enthält in Zeile %2 keinen Text; die vCards "
                                                    "ab dort wurden nicht gelesen.")
                                         .arg(m_name)
                                         .arg(lineNumber);
                return std::move(m_result);
            }
        }
        if (end - pos > VCardReader::kMaxLineLength) {
            // The line before the long one is complete and may close a good card, so it is handled
            // first. If it fails itself, its own error text stands.
            if (havePending && !logicalLine(std::move(pending), pendingLine))
                return std::move(m_result);
            m_result.errorText = lineTooLong(m_name, lineNumber);
            return std::move(m_result);
        }
        const QByteArrayView line(data + pos, end - pos);
        pos = end;
        // CR LF, a single LF and a single CR each end one line, which keeps lineNumber right for
        // all three.
        if (pos < size && data[pos] == '\r')
            ++pos;
        if (pos < size && data[pos] == '\n')
            ++pos; // LF, or the LF of CR LF

        if (havePending) {
            // A quoted-printable soft break joins the next line as it is.
            if (pending.endsWith('=')) {
                if (declaresQuotedPrintable(pending)) {
                    // The '=' is only the mark of the break and goes. The next line follows with
                    // its leading blanks, which belong to the value here.
                    pending.chop(1);
                    pending.append(line);
                    if (pending.size() > VCardReader::kMaxLineLength) {
                        m_result.errorText = lineTooLong(m_name, pendingLine);
                        return std::move(m_result);
                    }
                    continue;
                }
            }
            // An ordinary fold: exactly one blank or TAB is taken off, so a second one remains
            // part of the text.
            if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
                pending.append(line.sliced(1));
                if (pending.size() > VCardReader::kMaxLineLength) {
                    m_result.errorText = lineTooLong(m_name, pendingLine);
                    return std::move(m_result);
                }
                continue;
            }
            // Only the look at the current line has shown that the pending one does not continue,
            // so it is passed on one line late.
            if (!logicalLine(std::move(pending), pendingLine))
                return std::move(m_result);
        }
        pending = QByteArray::fromRawData(line.data(), line.size()); // copied only when folded
        pendingLine = lineNumber;
        havePending = true;
    }
    // No further line follows to release the last one, so it is passed on here, even when the file
    // ends without a line break.
    if (havePending && !logicalLine(std::move(pending), pendingLine))
        return std::move(m_result);
    // An unfinished card is named as such even when good cards came before it; the message about a
    // file without cards is for a reading that found nothing at all.
    if (m_inCard) {
        m_result.errorText = QStringLiteral("Die vCard ab Zeile %1 der Datei %2 ist nicht abgeschlossen "
                                            "(END:VCARD fehlt); sie wurde nicht gelesen.")
                                 .arg(m_cardLine)
                                 .arg(m_name);
    } else if (m_result.addresses.empty()) {
        m_result.errorText = QStringLiteral("Die Datei %1 enthält keine vCard.").arg(m_name);
    }
    return std::move(m_result);
}

// ---------------------------------------------------------------- writing

// Appends the value escaped (backslash, comma, semicolon, line breaks; other
// control characters become blanks) and in UTF-8, in one pass. A URI is not
// text: it is written as it is, only control characters become blanks.
void appendEscaped(QByteArray &out, QStringView v, bool uri = false)
{
    const qsizetype start = out.size();
    // Three bytes for each UTF-16 unit are enough: a surrogate pair has two units and takes 4
    // bytes, and an escape takes 2 bytes for one unit. What is left over is cut off at the end.
    out.resize(start + v.size() * 3); // the most one character can take
    char *d = out.data() + start;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t c = v[i].unicode();
        if (c >= 0x80) {
            char32_t u = c;
            // Takes both halves together and moves i past the second one.
            if (QChar::isHighSurrogate(c) && i + 1 < v.size() && QChar::isLowSurrogate(v[i + 1].unicode())) {
                u = QChar::surrogateToUcs4(c, v[++i].unicode());
            } else if (QChar::isSurrogate(c)) {
                u = 0xFFFD; // a lone half of a pair has no UTF-8 form
            }
            if (u < 0x800) {
                *d++ = char(0xC0 | (u >> 6));
            } else if (u < 0x10000) {
                *d++ = char(0xE0 | (u >> 12));
                *d++ = char(0x80 | ((u >> 6) & 0x3F));
            } else {
                *d++ = char(0xF0 | (u >> 18));
                *d++ = char(0x80 | ((u >> 12) & 0x3F));
                *d++ = char(0x80 | ((u >> 6) & 0x3F));
            }
            *d++ = char(0x80 | (u & 0x3F));
            continue;
        }
        if (uri) {
            *d++ = c < 0x20 || c == 0x7F ? ' ' : char(c);
            continue;
        }
        switch (c) {
        case '\\':
        case ',':
        case ';':
            *d++ = '\\';
            *d++ = char(c);
            break;
        case '\r':
            // CR LF is one line break, so its LF is skipped here and a single \n is written.
            if (i + 1 < v.size() && v[i + 1] == u'\n')
                ++i;
            Q_FALLTHROUGH();
        case '\n':
        case 0x02: // the line break of Info
            *d++ = '\\';
            *d++ = 'n';
            break;
        case '\t': // text may hold it as it is
            *d++ = '\t';
            break;
        default:
            *d++ = c < 0x20 || c == 0x7F ? ' ' : char(c);
        }
    }
    out.truncate(d - out.constData());
}

// The line folded at 75 octets, never inside a UTF-8 sequence, with CR LF.
void appendFolded(QByteArray &out, QByteArrayView line)
{
    qsizetype pos = 0;
    qsizetype limit = 75;
    while (line.size() - pos > limit) {
        qsizetype cut = pos + limit;
        // Steps back while the byte at the cut continues a character, so that the character goes
        // to the next line whole. The lower limit makes sure that each round takes at least one
        // byte.
        while (cut > pos + 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.data() + pos, cut - pos);
        out.append("\r\n ");
        pos = cut;
        limit = 74; // the leading blank counts
    }
    out.append(line.data() + pos, line.size() - pos);
    out.append("\r\n");
}

// Writes property lines straight into the output; only a line longer than
// 75 octets is copied once more, to fold it.
class CardWriter {
public:
    // With `check`, the sum of the lines for X-VELUNDA-CHECK is kept.
    CardWriter(QByteArray &out, bool check) : m_out(out), m_check(check) {}
    quint64 check() const { return m_sum; }

    // Opens a line; value(), uri() or raw() may follow as often as needed, and end() closes it.
    // Nothing else may write to the output in between, since end() takes everything from m_start
    // on as this line.
    void begin(QByteArrayView nameAndParams)
    {
        m_start = m_out.size();
        m_out.append(nameAndParams);
        m_out.append(':');
    }
    void value(QStringView v) { appendEscaped(m_out, v); }
    void uri(QStringView v) { appendEscaped(m_out, v, true); }
    void raw(QByteArrayView bytes) { m_out.append(bytes); }
    void end()
    {
        // Summed before folding, because the reader works out its sum from unfolded lines.
        if (m_check) {
            const QByteArrayView line = QByteArrayView(m_out).sliced(m_start);
            if (countsForCheck(line))
                addToCheck(m_sum, line);
        }
        if (m_out.size() - m_start <= 75) {
            m_out.append("\r\n");
            return;
        }
        // Copied out first, since appendFolded writes over the same place in the buffer.
        const QByteArray line = m_out.sliced(m_start);
        m_out.truncate(m_start);
        appendFolded(m_out, line);
    }
    void text(QByteArrayView nameAndParams, QStringView v)
    {
        begin(nameAndParams);
        value(v);
        end();
    }

private:
    QByteArray &m_out;
    qsizetype m_start = 0;
    bool m_check;
    quint64 m_sum = kCheckStart;
};

QString fieldOf(const TAdresse::Values &a, Kind kind, int component)
{
    const int f = componentField(kind, component);
    // A component without a field gives an empty text, which keeps the components behind it in
    // their positions.
    return f >= 0 ? a.at(f) : QString();
}

void structured(CardWriter &w, const char *name, const TAdresse::Values &a, Kind kind, int count)
{
    w.begin(name);
    for (int i = 0; i < count; ++i) {
        // The separator goes out raw and the values escaped, so a semicolon inside a value cannot
        // be taken for the next component.
        if (i > 0)
            w.raw(";");
        w.value(fieldOf(a, kind, i));
    }
    w.end();
}

QString quotedParam(const QString &value)
{
    QString v = value;
    for (QChar &c : v) {
        // A double quote would end the parameter early, so it becomes a single one; a line break
        // would end the property and becomes a blank.
        if (c == u'"')
            c = u'\'';
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return u'"' + v + u'"';
}

} // namespace

VCardReadResult VCardReader::read(QByteArrayView bytes, const QString &nameForMessages)
{
    return Reader(bytes, nameForMessages).run();
}

VCardReadResult VCardReader::readFile(const QString &path)
{
    QByteArray bytes;
    // A file that cannot be read is reported like a damaged one: no addresses and an error text.
    if (const int error = readWholeFile(path, bytes)) {
        VCardReadResult r;
        r.errorText = fileErrorText(error, path);
        return r;
    }
    return read(bytes, path);
}

namespace {

bool blankEnd(QChar c)
{
    return c.isSpace() || c == kInfoLineBreak;
}

// Whether the reader's cleaning (trimmed, control characters as blanks or
// line breaks) would change the value.
bool changedByCleaning(const QString &v, bool info)
{
    if (v.isEmpty())
        return false;
    // Info's own line break counts as a blank here: the writer turns it into an ordinary one,
    // which the reader trims at the start and end of the text.
    if (blankEnd(v.front()) || blankEnd(v.back()))
        return true;
    return std::any_of(v.cbegin(), v.cend(), [info](QChar c) {
        return (c.unicode() < 0x20 || c.unicode() == 0x7F) && !(info && c == kInfoLineBreak);
    });
}

// The category text as the reader joins the written list.
QString categoriesAsRead(const QString &v)
{
    // Shows what a round trip does to the text: A+B comes back as "A + B" and so needs an exact
    // copy, while "A + B" does not.
    QStringList parts;
    for (const QStringView part : QStringView(v).split(u'+')) {
        const QString c = part.trimmed().toString();
        if (!c.isEmpty() && !parts.contains(c))
            parts.append(c);
    }
    return parts.join(QLatin1String(" + "));
}

// Fields whose standard property would not give them back exactly.
std::array<bool, kFieldCount> needingExactCopy(const TAdresse::Values &a, bool v4)
{
    // Works out in advance what the reader would make of each field and marks those that would
    // come back different. The cases mirror the cleaning in CardBuilder and birthdayText; whoever
    // changes it there must change it here too.
    std::array<bool, kFieldCount> exact{};
    for (const Entry &e : kTable) {
        const QString &v = a.at(e.field);
        bool &x = exact[size_t(e.field)];
        switch (e.kind) {
        case Kind::Extension:
            break; // its own property is exact already
        case Kind::Categories:
            // One category, the usual case, needs no list to be compared.
            x = v.contains(u'+') ? categoriesAsRead(v) != v : changedByCleaning(v, false);
            break;
        case Kind::Birthday: {
            int y, m, d;
            // The reader takes the year 1604 for no year, so such a date needs its copy. In 3.0,
            // free text goes out without VALUE=text, so one that looks like a date to the reader,
            // such as 19800517, would come back rewritten.
            if (parseGeboren(v, y, m, d))
                x = y == 1604;
            else
                x = !v4 && !birthdayText(v, -2).isEmpty();
            x = x || changedByCleaning(v, false);
            break;
        }
        case Kind::Phone:
        case Kind::Mobile:
        case Kind::Fax:
            // The reader strips the prefix from a number, even one that the user typed into the
            // field.
            x = v.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive) || changedByCleaning(v, false);
            break;
        case Kind::Email:
            x = v.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || changedByCleaning(v, false);
            break;
        case Kind::Url:
            // A URL is written without escaping but unescaped when read, so a backslash in it
            // might not survive.
            x = v.contains(u'\\') || changedByCleaning(v, false);
            break;
        default:
            x = changedByCleaning(v, e.field == fInfo);
        }
    }
    // The reader fills the slots of a kind in order: a gap moves the values.
    for (const Kind kind : {Kind::Phone, Kind::Fax, Kind::Email}) {
        // moved tells that a filled field stands behind an empty one: with the first telephone
        // empty and the second filled, the number would come back as the first. All fields of the
        // kind then get a copy, the empty ones included.
        bool gap = false, moved = false;
        for (const Entry &e : kTable) {
            if (e.kind != kind)
                continue;
            const bool empty = a.at(e.field).isEmpty();
            moved = moved || (gap && !empty);
            gap = gap || empty;
        }
        for (const Entry &e : kTable) {
            if (e.kind == kind && moved)
                exact[size_t(e.field)] = true;
        }
    }
    // Without a person's name the reader takes the company as the name.
    const bool named = !a[fName].trimmed().isEmpty() || !a[fVorname].trimmed().isEmpty()
                       || !a[fTitel].trimmed().isEmpty();
    // Both fields need a copy: that of the company puts it back into its place, and that of the
    // name removes it from where the reader has put it.
    if (!named && !a[fName2].trimmed().isEmpty())
        exact[fName] = exact[fName2] = true;
    return exact;
}

// The picture file, when it is a picture small enough to go inline. Only
// a regular file whose bytes a picture reader knows: a path that came in
// from outside never puts another file (or a device) into the card.
QByteArray pictureBytes(const QString &path, qsizetype limit)
{
    // A limit of 0 or less switches pictures off. Whatever goes wrong in this function, the result
    // is empty and the card is written without a photo.
    if (path.isEmpty() || limit <= 0 || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (file.size() > limit || !file.open(QIODevice::ReadOnly))
        return {};
    // Asks for one byte more than allowed, so that a file that has grown since the size was tested
    // is still noticed.
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit)
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Judges by the content and not by the suffix of the file name.
    if (!QImageReader(&buffer).canRead())
        return {};
    return bytes;
}

} // namespace

QString pictureExtension(QByteArrayView d, QByteArrayView declaredType)
{
    // The first bytes of the picture decide; the declared type is used only when none of the known
    // signatures fits.
    if (d.startsWith("\xFF\xD8\xFF"_v))
        return QStringLiteral("jpg");
    if (d.startsWith("\x89PNG"_v))
        return QStringLiteral("png");
    if (d.startsWith("GIF8"_v))
        return QStringLiteral("gif");
    if (d.startsWith("BM"_v))
        return QStringLiteral("bmp");
    // Other formats such as WAV begin with RIFF too, so the mark at offset 8 is needed. The size
    // test keeps sliced(8, 4) inside the data.
    if (d.size() >= 12 && d.startsWith("RIFF"_v) && d.sliced(8, 4) == "WEBP"_v)
        return QStringLiteral("webp");
    // The card's word becomes part of a file name: letters and digits only.
    QString t;
    for (const char c : declaredType) {
        const char l = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if ((l >= 'a' && l <= 'z') || (l >= '0' && l <= '9'))
            t += QLatin1Char(l);
    }
    if (t == QLatin1String("jpeg"))
        t = QStringLiteral("jpg");
    // Nothing usable, or more than 5 characters, becomes jpg: svg+xml is reduced to svgxml, which
    // has 6.
    return t.isEmpty() || t.size() > 5 ? QStringLiteral("jpg") : t;
}

QByteArray pictureMediaType(const QString &extension)
{
    const QString e = extension.toLower();
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg") || e.isEmpty())
        return "image/jpeg";
    // Empty bytes match no signature, so the call merely cleans the extension in the same way as
    // for a file name.
    return "image/" + pictureExtension({}, e.toLatin1()).toLatin1();
}

// Appends one card: FN and N first, then the filled fields in the order of kTable, the photo, the
// exact copies and finally the check, which must follow all lines that it sums up.
void VCardWriter::append(const TAdresse &address, QByteArray &out) const
{
    // Each value is read many times below: unpacked once.
    const TAdresse::Values a = address.allValues();
    const bool v4 = m_version == Version::V4_0;
    const std::array<bool, kFieldCount> exact = needingExactCopy(a, v4);
    // Only a card with an exact copy gets a check; for the others no sum is kept at all.
    const bool anyExact = std::find(exact.begin(), exact.end(), true) != exact.end();
    CardWriter w(out, anyExact);
    out.append(v4 ? "BEGIN:VCARD\r\nVERSION:4.0\r\n" : "BEGIN:VCARD\r\nVERSION:3.0\r\n");

    w.begin("FN");
    bool named = false;
    // The name as one would read it: title, given name, family name, as in "Dr. Hans Müller". The
    // blank is written only between parts that exist. Without any part the company stands in, and
    // the line is written even when that is empty too.
    for (const int c : {nPrefix, nGiven, nFamily}) {
        const QString value = a.at(componentField(Kind::NamePart, c));
        const QStringView v = QStringView(value).trimmed();
        if (v.isEmpty())
            continue;
        if (named)
            w.raw(" ");
        w.value(v);
        named = true;
    }
    if (!named)
        w.value(a[fName2]);
    w.end();
    structured(w, "N", a, Kind::NamePart, nCount);

    bool addressWritten = false;
    for (const Entry &e : kTable) {
        const QString &v = a.at(e.field);
        if (v.isEmpty())
            continue;
        switch (e.kind) {
        case Kind::NamePart:
            break;
        case Kind::AddressPart:
            if (!addressWritten) // once, at the first filled component
                structured(w, "ADR", a, Kind::AddressPart, aCount);
            addressWritten = true;
            break;
        case Kind::Organisation:
            w.text("ORG", v);
            break;
        case Kind::Birthday: {
            int y, m, d;
            if (!parseGeboren(v, y, m, d)) {
                w.text(v4 ? "BDAY;VALUE=text" : "BDAY", v);
            } else if (y < 0) {
                // Without a year, 17 May is written as --0517 in 4.0 and as --05-17 in 3.0;
                // birthdayText reads both.
                w.text("BDAY", v4 ? QStringLiteral("--%1%2").arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'))
                                  : QStringLiteral("--%1-%2").arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0')));
            } else {
                const QDate date(y, m, d);
                w.text("BDAY", date.toString(v4 ? u"yyyyMMdd" : u"yyyy-MM-dd"));
            }
            break;
        }
        case Kind::Categories: {
            bool first = true;
            // Each category is escaped by itself, while the comma between them goes out raw. The
            // line is begun at the first category that is not blank, so a text of nothing but plus
            // signs writes no line.
            for (const QStringView part : QStringView(v).split(u'+')) {
                const QStringView c = part.trimmed();
                if (c.isEmpty())
                    continue;
                if (first)
                    w.begin("CATEGORIES");
                else
                    w.raw(",");
                w.value(c);
                first = false;
            }
            if (!first)
                w.end();
            break;
        }
        case Kind::Phone:
            w.text(v4 ? "TEL;TYPE=voice" : "TEL;TYPE=VOICE", v);
            break;
        case Kind::Mobile:
            w.text(v4 ? "TEL;TYPE=cell" : "TEL;TYPE=CELL", v);
            break;
        case Kind::Fax:
            w.text(v4 ? "TEL;TYPE=fax" : "TEL;TYPE=FAX", v);
            break;
        case Kind::Email:
            w.text(v4 ? "EMAIL" : "EMAIL;TYPE=INTERNET", v);
            break;
        case Kind::Url:
            w.begin("URL");
            w.uri(v);
            w.end();
            break;
        case Kind::Note:
            w.text("NOTE", v);
            break;
        case Kind::Extension: {
            QByteArray name = extensionName(e.field);
            // Position among the eight user fields, which start at fFeld1; negative or too large
            // for all others. A name given by the user goes along as a parameter.
            const int user = e.field - fFeld1;
            if (user >= 0 && user < 8 && user < m_userFieldNames.size() && !m_userFieldNames[user].isEmpty())
                name += ";X-LABEL=" + quotedParam(m_userFieldNames[user]).toUtf8();
            w.text(name, v);
            break;
        }
        }
    }

    if (const QByteArray picture = pictureBytes(a[fPicturePath], m_pictureLimit); !picture.isEmpty()) {
        const QString extension = pictureExtension(picture, QFileInfo(a[fPicturePath]).suffix().toLatin1());
        if (v4) {
            w.begin("PHOTO");
            w.raw("data:" + pictureMediaType(extension) + ";base64,");
        } else {
            // Removes "image/" from the media type, so a JPEG picture is declared as TYPE=JPEG.
            w.begin("PHOTO;ENCODING=b;TYPE=" + pictureMediaType(extension).sliced(6).toUpper());
        }
        w.raw(picture.toBase64());
        w.end();
    }

    // Unlike the loop above, this one writes empty fields as well, because an empty copy is what
    // clears a field again when the card is read.
    for (int f = 0; f < kFieldCount; ++f) {
        if (exact[size_t(f)])
            w.text(extensionName(Field(f)), a.at(f));
    }
    if (anyExact) {
        w.begin(kCheckName);
        w.raw(QByteArray::number(w.check(), 16));
        w.end();
    }
    out.append("END:VCARD\r\n");
}

QByteArray VCardWriter::write(std::span<const TAdresse> addresses) const
{
    QByteArray out;
    // A rough size for each card, to spare repeated growth; longer cards simply enlarge the
    // buffer.
    out.reserve(qsizetype(addresses.size()) * 400);
    for (const TAdresse &a : addresses)
        append(a, out);
    return out;
}

QString VCardWriter::writeFile(const QString &path, std::span<const TAdresse> addresses) const
{
    // The whole text is built in memory before the file is touched. An empty result means success.
    if (const int error = writeFileAtomically(path, write(addresses)))
        return fileErrorText(error, path);
    return {};
}
