#include "exchange/VCard.h"

#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "exchange/VCardMapping.h"

#include <QDate>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

using namespace VCardMapping;

namespace {

// ---------------------------------------------------------------- lines

bool startsWithCi(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

bool equalsCi(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Bytes no text holds; TAB, LF, CR, FF and the DOS end-of-file byte are text.
inline bool isBinaryByte(unsigned char b)
{
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x0C && b != 0x1A;
}

struct Param {
    QByteArray name;  // upper case
    QByteArray value; // one value of a list, quotes removed
};

struct Property {
    QByteArray group; // upper case, without the dot
    QByteArray name;  // upper case
    std::vector<Param> params;
    QByteArrayView value;
    int line = 0;

    bool hasParam(QByteArrayView paramName, QByteArrayView paramValue) const
    {
        for (const Param &p : params) {
            if (p.name == paramName && equalsCi(p.value, paramValue))
                return true;
        }
        return false;
    }
    QByteArray param(QByteArrayView paramName) const
    {
        for (const Param &p : params) {
            if (p.name == paramName)
                return p.value;
        }
        return {};
    }
    bool hasType(QByteArrayView type) const { return hasParam("TYPE", type); }
    bool isPreferred() const
    {
        if (hasType("PREF"))
            return true;
        for (const Param &p : params) {
            if (p.name == "PREF")
                return true;
        }
        return false;
    }
    bool isQuotedPrintable() const { return hasParam("ENCODING", "QUOTED-PRINTABLE"); }
    bool isBase64() const { return hasParam("ENCODING", "B") || hasParam("ENCODING", "BASE64"); }
};

// Splits a parameter text at `sep` outside double quotes.
QList<QByteArrayView> splitOutsideQuotes(QByteArrayView text, char sep)
{
    QList<QByteArrayView> out;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == sep && !quoted) {
            out.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    out.append(text.sliced(start));
    return out;
}

QByteArray unquoted(QByteArrayView v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.sliced(1, v.size() - 2);
    return v.toByteArray();
}

void addParam(Property &p, QByteArrayView token)
{
    const qsizetype eq = token.indexOf('=');
    if (eq < 0) {
        // vCard 2.1 writes bare values: TEL;CELL;HOME, PHOTO;BASE64.
        const QByteArray v = token.trimmed().toByteArray().toUpper();
        if (v.isEmpty())
            return;
        if (v == "QUOTED-PRINTABLE" || v == "BASE64" || v == "B" || v == "8BIT" || v == "7BIT")
            p.params.push_back({"ENCODING", v});
        else
            p.params.push_back({"TYPE", v});
        return;
    }
    // A list may stand in quotes as a whole: TYPE="cell,voice".
    const QByteArray name = token.first(eq).trimmed().toByteArray().toUpper();
    for (const QByteArrayView quoted : splitOutsideQuotes(token.sliced(eq + 1), ',')) {
        const QByteArray list = unquoted(quoted);
        for (const QByteArray &v : list.split(','))
            p.params.push_back({name, v.trimmed()});
    }
}

// "group.NAME;PARAM=v:value"; false for a line that is no property.
bool parseProperty(QByteArrayView line, int lineNumber, Property &p)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] != ';' && line[i] != ':')
        ++i;
    if (i == line.size())
        return false;
    QByteArrayView name = line.first(i).trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0) {
        p.group = name.first(dot).toByteArray().toUpper();
        name = name.sliced(dot + 1);
    }
    if (name.isEmpty())
        return false;
    p.name = name.toByteArray().toUpper();
    p.line = lineNumber;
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

QString decodeBytes(QByteArrayView bytes, QByteArrayView charset)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (equalsCi(charset, "WINDOWS-1252") || equalsCi(charset, "CP1252") || equalsCi(charset, "ISO-8859-1")
        || equalsCi(charset, "ISO8859-1") || equalsCi(charset, "LATIN1"))
        return Cp1252::decode(bytes);
    if (!charset.isEmpty() && !equalsCi(charset, "UTF-8") && !equalsCi(charset, "UTF8")) {
        auto decoder = QStringDecoder(QString::fromLatin1(charset).toLatin1().constData(),
                                      QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) {
            QString text = decoder(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return Cp1252::decode(bytes);
}

// The value's text before unescaping: quoted-printable and charset applied.
QString rawText(const Property &p)
{
    if (p.isQuotedPrintable())
        return decodeBytes(decodeQuotedPrintable(p.value), p.param("CHARSET"));
    return decodeBytes(p.value, p.param("CHARSET"));
}

QString unescape(QStringView v)
{
    if (!v.contains(u'\\'))
        return v.toString();
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c != u'\\' || i + 1 == v.size()) {
            out.append(c);
            continue;
        }
        const QChar n = v[i + 1];
        if (n == u'n' || n == u'N')
            out.append(u'\n');
        else if (n == u'\\' || n == u',' || n == u';' || n == u':')
            out.append(n);
        else {
            out.append(c); // an unknown escape stays as written
            continue;
        }
        ++i;
    }
    return out;
}

// Splits at `sep` where it is not escaped; the parts stay escaped.
QList<QStringView> splitEscaped(QStringView v, QChar sep)
{
    QList<QStringView> out;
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

// Line breaks as LF, other control characters as blanks, trimmed.
QString cleanMultiLine(QString text)
{
    bool dirty = false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            dirty = true;
            break;
        }
    }
    if (dirty) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        for (QChar &c : text) {
            if (c == u'\r')
                c = u'\n';
            else if ((c.unicode() < 0x20 && c != u'\n') || c.unicode() == 0x7F)
                c = u' ';
        }
    }
    return text.trimmed();
}

// One line: the lines of a multi-line value joined by ", ".
QString cleanSingleLine(const QString &text)
{
    QString t = cleanMultiLine(text);
    if (!t.contains(u'\n'))
        return t;
    QStringList parts;
    for (const QStringView line : QStringView(t).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed.toString());
    }
    return parts.join(QLatin1String(", "));
}

QString stripPrefix(QString v, QLatin1String prefix)
{
    while (v.startsWith(prefix, Qt::CaseInsensitive))
        v = v.sliced(prefix.size()).trimmed();
    return v;
}

// "dd.mm.yyyy", "dd.mm." without a year, or empty when the text is no date.
QString birthdayText(QString v, int omitYear)
{
    if (const qsizetype t = v.indexOf(u'T'); t > 0)
        v.truncate(t);
    auto digits = [](QStringView s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
    };
    int y = -1, m = 0, d = 0;
    const QStringView s(v);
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
    if (y == omitYear)
        y = -1;
    if (!QDate(y < 0 ? 2000 : y, m, d).isValid())
        return {};
    const QString day = QStringLiteral("%1.%2.").arg(d, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0'));
    return y < 0 ? day : day + QStringLiteral("%1").arg(y, 4, 10, QChar(u'0'));
}

// The date of a "dd.mm.yyyy" or "dd.mm." text written exactly that way.
bool parseGeboren(QStringView g, int &y, int &m, int &d)
{
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if ((g.size() != 10 && g.size() != 6) || g[2] != u'.' || g[5] != u'.')
        return false;
    for (const int i : {0, 1, 3, 4}) {
        if (!digit(g[i]))
            return false;
    }
    d = g.first(2).toInt();
    m = g.sliced(3, 2).toInt();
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
    if (label.startsWith(QLatin1String("_$!<")) && label.endsWith(QLatin1String(">!$_")))
        label = label.sliced(4, label.size() - 8);
    return label;
}

// ---------------------------------------------------------------- cards

struct Repeated {
    Kind kind;
    bool hasSlot; // false: kept in Info only
    QString value;
    QString label;
    bool preferred;
};

struct PostalAddress {
    QStringList components;
    QString label;
    bool preferred;
};

// Gathers the properties of one card into a record.
class CardBuilder {
public:
    explicit CardBuilder(bool version21) : m_version21(version21) {}

    // False with the error set when the card is damaged.
    bool add(const Property &p, const QHash<QByteArray, QString> &labels, QString &error);
    TAdresse finish();

private:
    QString label(const Property &p, const QHash<QByteArray, QString> &labels) const;
    QStringList components(const QString &raw, int count, const QString &listJoin) const;
    void other(const QString &label, const QString &value);

    bool m_version21;
    TAdresse m_a;
    bool m_haveN = false;
    bool m_haveFn = false;
    bool m_haveOrg = false;
    bool m_haveBday = false;
    QString m_fn;
    QString m_org;
    QStringList m_categories;
    QStringList m_notes;
    std::vector<Repeated> m_repeated;
    std::vector<PostalAddress> m_addresses;
    std::array<QStringList, size_t(Overflow::Count)> m_overflow;
};

QString CardBuilder::label(const Property &p, const QHash<QByteArray, QString> &labels) const
{
    if (!p.group.isEmpty()) {
        const auto it = labels.constFind(p.group);
        if (it != labels.constEnd() && !it->isEmpty())
            return *it;
    }
    QStringList words;
    for (const Param &param : p.params) {
        if (param.name != "TYPE")
            continue;
        const QString word = typeLabel(param.value.toUpper());
        if (!word.isEmpty() && !words.contains(word))
            words.append(word);
    }
    return words.join(QLatin1String(", "));
}

QStringList CardBuilder::components(const QString &raw, int count, const QString &listJoin) const
{
    QStringList out;
    const QList<QStringView> parts = splitEscaped(raw, u';');
    for (int i = 0; i < count; ++i) {
        if (i >= parts.size()) {
            out.append(QString());
            continue;
        }
        // vCard 2.1 has no lists inside components: a comma is text there.
        QStringList items;
        const QList<QStringView> list = m_version21 ? QList<QStringView>{parts[i]} : splitEscaped(parts[i], u',');
        for (const QStringView item : list) {
            const QString v = cleanSingleLine(unescape(item));
            if (!v.isEmpty())
                items.append(v);
        }
        out.append(items.join(listJoin));
    }
    // Components beyond the count are not dropped unseen.
    for (qsizetype i = count; i < parts.size(); ++i) {
        const QString v = cleanSingleLine(unescape(parts[i]));
        if (!v.isEmpty())
            out.last() = out.last().isEmpty() ? v : out.last() + listJoin + v;
    }
    return out;
}

void CardBuilder::other(const QString &label, const QString &value)
{
    m_overflow[size_t(Overflow::Other)].append(label + QLatin1String(": ") + value);
}

bool CardBuilder::add(const Property &p, const QHash<QByteArray, QString> &labels, QString &error)
{
    const QByteArrayView name = p.name;

    // Embedded binary data: checked, then only mentioned.
    const bool media = name == "PHOTO" || name == "LOGO" || name == "SOUND" || name == "KEY";
    const bool inlineData = p.isBase64() || (media && startsWithCi(p.value, "data:"));
    if (inlineData) {
        QByteArrayView data = p.value;
        if (!p.isBase64()) {
            const qsizetype comma = data.indexOf(',');
            const bool base64 = comma > 0 && data.first(comma).endsWith(";base64");
            data = comma > 0 ? data.sliced(comma + 1) : QByteArrayView();
            if (!base64)
                data = {}; // percent-encoded data: not worth decoding to mention it
        }
        QByteArray compact;
        compact.reserve(data.size());
        for (const char c : data) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                compact.append(c);
        }
        const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            error = QString::fromLatin1(name);
            return false;
        }
        other(propertyLabel(name),
              QStringLiteral("nicht übernommen (%1 KB)").arg((decoded.decoded.size() + 1023) / 1024));
        return true;
    }

    if (name == "VERSION" || name == "PRODID" || name == "UID" || name == "REV" || name == "SOURCE"
        || name == "NAME" || name == "PROFILE" || name == "CLIENTPIDMAP" || name == "LABEL"
        || name == "SORT-STRING" || name == "MAILER" || name == "KIND" || name == "XML"
        || name.startsWith("X-AB") || name.startsWith("X-APPLE-") || name.startsWith("X-MS-OL-")
        || name.startsWith("X-MOZILLA-") || name.startsWith("X-PHONETIC-") || name == "X-EVOLUTION-FILE-AS")
        return true; // bookkeeping of the writing program

    const QString raw = rawText(p);
    if (name == "N") {
        if (m_haveN)
            return true;
        m_haveN = true;
        const QStringList c = components(raw, nCount, QStringLiteral(" "));
        for (int i = 0; i < nCount; ++i) {
            const int f = componentField(Kind::NamePart, i);
            if (f >= 0)
                m_a.fields[size_t(f)] = c[i];
        }
        // The record has no place of its own for middle names and suffixes.
        const int given = componentField(Kind::NamePart, nGiven);
        if (!c[nAdditional].isEmpty()) {
            QString &g = m_a.fields[size_t(given)];
            g = g.isEmpty() ? c[nAdditional] : g + u' ' + c[nAdditional];
        }
        if (!c[nSuffix].isEmpty())
            other(QStringLiteral("Namenszusatz"), c[nSuffix]);
        return true;
    }
    if (name == "FN") {
        if (!m_haveFn)
            m_fn = cleanSingleLine(unescape(raw));
        m_haveFn = true;
        return true;
    }
    if (name == "ORG") {
        QStringList units;
        for (const QStringView u : splitEscaped(raw, u';')) {
            const QString v = cleanSingleLine(unescape(u));
            if (!v.isEmpty())
                units.append(v);
        }
        if (units.isEmpty())
            return true;
        if (m_haveOrg)
            other(propertyLabel(name), units.join(QLatin1String(", ")));
        else
            m_org = units.join(QLatin1String(", "));
        m_haveOrg = true;
        return true;
    }
    if (name == "BDAY") {
        const QString text = cleanSingleLine(unescape(raw));
        if (text.isEmpty())
            return true;
        if (m_haveBday) {
            other(propertyLabel(name), text);
            return true;
        }
        m_haveBday = true;
        const QByteArray omit = p.param("X-APPLE-OMIT-YEAR");
        const QString date = p.hasParam("VALUE", "text") ? QString() : birthdayText(text, omit.isEmpty() ? -2 : omit.toInt());
        m_a[fGeboren] = date.isEmpty() ? text : date;
        return true;
    }
    if (name == "CATEGORIES") {
        for (const QStringView list : splitEscaped(raw, u';')) {
            for (const QStringView item : splitEscaped(list, u',')) {
                for (const QString &part : unescape(item).split(u'+')) {
                    const QString v = cleanSingleLine(part);
                    if (!v.isEmpty() && !m_categories.contains(v))
                        m_categories.append(v);
                }
            }
        }
        return true;
    }
    if (name == "NOTE") {
        const QString v = cleanMultiLine(unescape(raw));
        if (!v.isEmpty())
            m_notes.append(v);
        return true;
    }
    if (name == "TEL" || name == "EMAIL" || name == "URL") {
        QString v = cleanSingleLine(unescape(raw));
        if (name == "TEL")
            v = stripPrefix(v, QLatin1String("tel:"));
        else if (name == "EMAIL")
            v = stripPrefix(v, QLatin1String("mailto:"));
        if (v.isEmpty())
            return true;
        const QString l = label(p, labels);
        Kind kind = name == "EMAIL" ? Kind::Email : Kind::Url;
        if (name == "TEL") {
            const QString lower = l.toLower();
            if (p.hasType("FAX") || lower.contains(QLatin1String("fax")))
                kind = Kind::Fax;
            else if (p.hasType("CELL") || p.hasType("MOBILE") || lower.contains(QLatin1String("mobil"))
                     || lower.contains(QLatin1String("handy")) || lower.contains(QLatin1String("iphone")))
                kind = Kind::Mobile;
            else
                kind = Kind::Phone;
        }
        const bool pager = kind == Kind::Phone && p.hasType("PAGER");
        m_repeated.push_back({kind, !pager, v, l, p.isPreferred()});
        return true;
    }
    if (name == "ADR") {
        m_addresses.push_back({components(raw, aCount, QStringLiteral(", ")), label(p, labels), p.isPreferred()});
        return true;
    }
    if (const int f = extensionField(name); f >= 0) {
        QString &field = m_a.fields[size_t(f)];
        const QString v = cleanSingleLine(unescape(raw));
        if (field.isEmpty())
            field = v;
        else if (!v.isEmpty())
            other(fieldNames().at(f), v);
        return true;
    }
    const QString v = cleanSingleLine(unescape(raw));
    if (!v.isEmpty())
        other(propertyLabel(name), v);
    return true;
}

QString joinedAddress(const PostalAddress &a)
{
    const QStringList &c = a.components;
    QStringList parts;
    for (const int i : {aPoBox, aExtended, aStreet}) {
        if (!c[i].isEmpty())
            parts.append(c[i]);
    }
    const QString town = (c[aCode] + u' ' + c[aLocality]).trimmed();
    if (!town.isEmpty())
        parts.append(town);
    for (const int i : {aRegion, aCountry}) {
        if (!c[i].isEmpty())
            parts.append(c[i]);
    }
    return parts.join(QLatin1String(", "));
}

TAdresse CardBuilder::finish()
{
    TAdresse &a = m_a;
    const bool named = !a[fName].isEmpty() || !a[fVorname].isEmpty() || !a[fTitel].isEmpty();
    if (named)
        a[fName2] = m_org;
    else
        a[fName] = m_org.isEmpty() ? m_fn : m_org; // a company, or a card with only FN

    a[fKategorie] = m_categories.join(QLatin1String(" + "));

    // Preferred values first, then in the order of the card.
    std::stable_partition(m_repeated.begin(), m_repeated.end(), [](const Repeated &r) { return r.preferred; });
    for (const Repeated &r : m_repeated) {
        bool placed = false;
        for (const Entry &e : kTable) {
            if (!r.hasSlot)
                break;
            if (e.kind == r.kind && a.fields[size_t(e.field)].isEmpty()) {
                a.fields[size_t(e.field)] = r.value;
                placed = true;
                break;
            }
        }
        if (placed)
            continue;
        const Overflow o = r.kind == Kind::Email ? Overflow::Emails
                           : r.kind == Kind::Url ? Overflow::Urls
                                                 : Overflow::Phones;
        m_overflow[size_t(o)].append(r.label.isEmpty() ? r.value : r.label + QLatin1String(": ") + r.value);
    }

    if (!m_addresses.empty()) {
        const auto main = std::find_if(m_addresses.begin(), m_addresses.end(),
                                       [](const PostalAddress &p) { return p.preferred; });
        const size_t mainIndex = main == m_addresses.end() ? 0 : size_t(main - m_addresses.begin());
        const QStringList &c = m_addresses[mainIndex].components;
        for (int i = 0; i < aCount; ++i) {
            if (const int f = componentField(Kind::AddressPart, i); f >= 0)
                a.fields[size_t(f)] = c[i];
        }
        if (!c[aPoBox].isEmpty()) {
            const QString box = c[aPoBox].front().isDigit() ? QStringLiteral("Postfach ") + c[aPoBox] : c[aPoBox];
            if (a[fStrasse].isEmpty())
                a[fStrasse] = box;
            else
                other(QStringLiteral("Postfach"), box);
        }
        if (!c[aRegion].isEmpty())
            other(QStringLiteral("Region"), c[aRegion]);
        for (size_t i = 0; i < m_addresses.size(); ++i) {
            if (i == mainIndex)
                continue;
            const QString text = joinedAddress(m_addresses[i]);
            if (!text.isEmpty()) {
                const QString &l = m_addresses[i].label;
                m_overflow[size_t(Overflow::Addresses)].append(l.isEmpty() ? text : l + QLatin1String(": ") + text);
            }
        }
    }

    QStringList info = m_notes;
    for (int o = 0; o < int(Overflow::Count); ++o) {
        if (m_overflow[size_t(o)].isEmpty())
            continue;
        info.append(heading(Overflow(o)));
        info.append(m_overflow[size_t(o)]);
    }
    QString text = info.join(u'\n');
    text.replace(u'\n', kInfoLineBreak);
    a[fInfo] = text;
    return std::move(m_a);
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
};

bool Reader::logicalLine(QByteArray line, int number)
{
    const QByteArrayView trimmed = QByteArrayView(line).trimmed();
    if (!m_inCard) {
        if (equalsCi(trimmed, "BEGIN:VCARD")) {
            m_inCard = true;
            m_cardLine = number;
            m_cardSize = 0;
            m_lines.clear();
        }
        return true; // anything else between cards is ignored
    }
    if (equalsCi(trimmed, "END:VCARD"))
        return finishCard();
    if (equalsCi(trimmed, "BEGIN:VCARD")) {
        m_result.errorText = QStringLiteral("Die vCard ab Zeile %1 der Datei %2 ist nicht abgeschlossen "
                                            "(END:VCARD fehlt); die vCards ab dort wurden nicht gelesen.")
                                 .arg(m_cardLine)
                                 .arg(m_name);
        return false;
    }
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

bool Reader::finishCard()
{
    m_inCard = false;
    std::vector<Property> properties;
    properties.reserve(m_lines.size());
    QHash<QByteArray, QString> labels;
    bool version21 = false;
    for (const auto &[line, number] : m_lines) {
        Property p;
        if (!parseProperty(line, number, p))
            continue;
        if (p.name == "VERSION")
            version21 = p.value.trimmed() == "2.1";
        else if (p.name == "X-ABLABEL" && !p.group.isEmpty())
            labels.insert(p.group, cleanLabel(cleanSingleLine(unescape(rawText(p)))));
        properties.push_back(std::move(p));
    }
    CardBuilder builder(version21);
    for (const Property &p : properties) {
        QString what;
        if (!builder.add(p, labels, what)) {
            m_result.errorText = QStringLiteral("Die Daten von %1 in Zeile %2 der Datei %3 sind beschädigt; "
                                                "die vCards ab dort wurden nicht gelesen.")
                                     .arg(what)
                                     .arg(p.line)
                                     .arg(m_name);
            return false;
        }
    }
    m_result.addresses.push_back(builder.finish());
    return true;
}

VCardReadResult Reader::run()
{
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
        while (end < size && data[end] != '\n' && data[end] != '\r') {
            if (isBinaryByte(static_cast<unsigned char>(data[end]))) {
                m_result.errorText = QStringLiteral("Die Datei %1 enthält in Zeile %2 keinen Text; die vCards "
                                                    "ab dort wurden nicht gelesen.")
                                         .arg(m_name)
                                         .arg(lineNumber);
                return std::move(m_result);
            }
            if (end - pos > VCardReader::kMaxLineLength) {
                m_result.errorText = lineTooLong(m_name, lineNumber);
                return std::move(m_result);
            }
            ++end;
        }
        const QByteArrayView line(data + pos, end - pos);
        pos = end;
        if (pos < size && data[pos] == '\r')
            ++pos;
        if (pos < size && data[pos] == '\n')
            ++pos; // LF, or the LF of CR LF

        if (havePending) {
            // A quoted-printable soft break joins the next line as it is.
            if (pending.endsWith('=')) {
                const qsizetype colon = pending.indexOf(':');
                if (colon > 0 && QByteArrayView(pending).first(colon).toByteArray().toUpper().contains("QUOTED-PRINTABLE")) {
                    pending.chop(1);
                    pending.append(line);
                    if (pending.size() > VCardReader::kMaxLineLength) {
                        m_result.errorText = lineTooLong(m_name, pendingLine);
                        return std::move(m_result);
                    }
                    continue;
                }
            }
            if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
                pending.append(line.sliced(1));
                if (pending.size() > VCardReader::kMaxLineLength) {
                    m_result.errorText = lineTooLong(m_name, pendingLine);
                    return std::move(m_result);
                }
                continue;
            }
            if (!logicalLine(std::move(pending), pendingLine))
                return std::move(m_result);
        }
        pending = line.toByteArray();
        pendingLine = lineNumber;
        havePending = true;
    }
    if (havePending && !logicalLine(std::move(pending), pendingLine))
        return std::move(m_result);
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

// Escaped for a text value: backslash, comma, semicolon and line breaks;
// other control characters become blanks.
void appendEscaped(QString &out, QStringView v)
{
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        switch (c.unicode()) {
        case '\\':
        case ',':
        case ';':
            out.append(u'\\');
            out.append(c);
            break;
        case '\r':
            if (i + 1 < v.size() && v[i + 1] == u'\n')
                ++i;
            Q_FALLTHROUGH();
        case '\n':
        case 0x02: // the line break of Info
            out.append(QLatin1String("\\n"));
            break;
        default:
            out.append(c.unicode() < 0x20 || c.unicode() == 0x7F ? QChar(u' ') : c);
        }
    }
}

// The line folded at 75 octets, never inside a UTF-8 sequence, with CR LF.
void appendFolded(QByteArray &out, const QByteArray &line)
{
    qsizetype pos = 0;
    qsizetype limit = 75;
    while (line.size() - pos > limit) {
        qsizetype cut = pos + limit;
        while (cut > pos + 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.constData() + pos, cut - pos);
        out.append("\r\n ");
        pos = cut;
        limit = 74; // the leading blank counts
    }
    out.append(line.constData() + pos, line.size() - pos);
    out.append("\r\n");
}

class CardWriter {
public:
    CardWriter(QByteArray &out, bool v4) : m_out(out), m_v4(v4) {}

    void property(const char *nameAndParams, const QString &escapedValue)
    {
        QByteArray line(nameAndParams);
        line.append(':');
        line.append(escapedValue.toUtf8());
        appendFolded(m_out, line);
    }
    void text(const char *nameAndParams, const QString &value)
    {
        QString v;
        appendEscaped(v, value);
        property(nameAndParams, v);
    }
    QByteArray &m_out;
    bool m_v4;
};

QString fieldOf(const TAdresse &a, Kind kind, int component)
{
    const int f = componentField(kind, component);
    return f >= 0 ? a.fields[size_t(f)] : QString();
}

QString structured(const TAdresse &a, Kind kind, int count)
{
    QString v;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            v.append(u';');
        appendEscaped(v, fieldOf(a, kind, i));
    }
    return v;
}

QString quotedParam(const QString &value)
{
    QString v = value;
    for (QChar &c : v) {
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
    if (const int error = readWholeFile(path, bytes)) {
        VCardReadResult r;
        r.errorText = fileErrorText(error, path);
        return r;
    }
    return read(bytes, path);
}

void VCardWriter::append(const TAdresse &a, QByteArray &out) const
{
    const bool v4 = m_version == Version::V4_0;
    CardWriter w(out, v4);
    out.append(v4 ? "BEGIN:VCARD\r\nVERSION:4.0\r\n" : "BEGIN:VCARD\r\nVERSION:3.0\r\n");

    QStringList shown;
    for (const int c : {nPrefix, nGiven, nFamily}) {
        const QString v = fieldOf(a, Kind::NamePart, c).trimmed();
        if (!v.isEmpty())
            shown.append(v);
    }
    QString fn = shown.join(u' ');
    if (fn.isEmpty())
        fn = a[fName2];
    w.text("FN", fn);
    w.property("N", structured(a, Kind::NamePart, nCount));

    bool addressWritten = false;
    for (const Entry &e : kTable) {
        const QString &v = a.fields[size_t(e.field)];
        if (v.isEmpty())
            continue;
        switch (e.kind) {
        case Kind::NamePart:
            break;
        case Kind::AddressPart:
            if (!addressWritten) // once, at the first filled component
                w.property("ADR", structured(a, Kind::AddressPart, aCount));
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
                w.property("BDAY", v4 ? QStringLiteral("--%1%2").arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'))
                                      : QStringLiteral("--%1-%2").arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0')));
            } else {
                const QDate date(y, m, d);
                w.property("BDAY", date.toString(v4 ? u"yyyyMMdd" : u"yyyy-MM-dd"));
            }
            break;
        }
        case Kind::Categories: {
            QString list;
            for (const QString &part : v.split(u'+')) {
                const QString c = part.trimmed();
                if (c.isEmpty())
                    continue;
                if (!list.isEmpty())
                    list.append(u',');
                appendEscaped(list, c);
            }
            if (!list.isEmpty())
                w.property("CATEGORIES", list);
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
            w.text("URL", v);
            break;
        case Kind::Note:
            w.text("NOTE", v);
            break;
        case Kind::Extension: {
            QByteArray name = extensionName(e.field);
            const int user = e.field - fFeld1;
            if (user >= 0 && user < 8 && user < m_userFieldNames.size() && !m_userFieldNames[user].isEmpty())
                name += ";X-LABEL=" + quotedParam(m_userFieldNames[user]).toUtf8();
            w.text(name.constData(), v);
            break;
        }
        }
    }
    out.append("END:VCARD\r\n");
}

QByteArray VCardWriter::write(std::span<const TAdresse> addresses) const
{
    QByteArray out;
    out.reserve(qsizetype(addresses.size()) * 400);
    for (const TAdresse &a : addresses)
        append(a, out);
    return out;
}

QString VCardWriter::writeFile(const QString &path, std::span<const TAdresse> addresses) const
{
    if (const int error = writeFileAtomically(path, write(addresses)))
        return fileErrorText(error, path);
    return {};
}
