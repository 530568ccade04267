/*
 * Parses selection queries and tests address records against them. A query text passes through
 * SelectionQuery::parse, QueryMatcher compiles its conditions once, and selectRecords runs the
 * matcher over the book and gathers the indices. Matching works on upper-cased text; the ordering
 * operators compare by date when both sides read as dates, otherwise by Windows-1252 code. Testing
 * a condition overwrites the matcher's scratch buffer, so a view into it lasts only until the next
 * test.
 */
#include "selection/SelectionQuery.h"

#include "data/AddressBook.h"
#include "data/Cp1252.h"
#include "data/IniFile.h"
#include "data/TextTools.h"

#include <algorithm>

SelectionQuery SelectionQuery::parse(const QString &text)
{
    // Tokens beyond the twelfth are never read.
    const QList<QStringView> items = SplitViews(u'|', text);
    // Token numbers count from 1; one past the end reads as empty, so a short query simply gets
    // empty conditions.
    const auto token = [&items](int n) {
        return n <= items.size() ? items[n - 1].toString() : QString();
    };
    SelectionQuery q;
    q.description = token(1);
    for (int c = 0; c < 3; ++c) {
        // A condition and the conjunction after it take four tokens, so conditions start at 2, 6
        // and 10 and conjunctions sit at 5 and 9. In "Test|Name|=|A|AND|Ort|=|B|" token 5 is
        // "AND", token 6 is "Ort", and token 9 is empty.
        const int first = 2 + 4 * c;
        q.conditions[c] = {token(first), token(first + 1), token(first + 2)};
        if (c < 2)
            q.conjunctions[c] = token(first + 3);
    }
    return q;
}

namespace Selection {

QString createdField()
{
    return QString::fromUtf8("[Erfaßt]");
}

QString changedField()
{
    return QString::fromUtf8("[Geändert]");
}

QStringList queryFieldNames()
{
    // mid() takes a count, hence the + 1 that keeps the fInfo field itself in the list.
    QStringList names = fieldNames().mid(0, fInfo + 1);
    names << createdField() << changedField();
    return names;
}

QStringList operatorNames()
{
    // The order must match the kinds table in QueryMatcher::compile, which translates an operator
    // by its position here.
    return {QStringLiteral("="), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
            QStringLiteral("<"), QStringLiteral(">"), QString::fromUtf8("enthält"),
            QString::fromUtf8("enthält nicht")};
}

namespace {

inline QChar upperChar(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII is mapped by arithmetic, without the Unicode table: 'a' is 97 and becomes 65, 'A'.
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? QChar(char16_t(u - 32)) : c;
    // Half of a surrogate pair has no case of its own, so it passes through unchanged.
    if (c.isSurrogate())
        return c;
    const char32_t m = QChar::toUpper(char32_t(u));
    // A result beyond 0xFFFF would need two units and break the one-for-one length, so the
    // character stays as it is.
    return m <= 0xFFFF ? QChar(char16_t(m)) : c;
}

inline QChar lowerChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? QChar(char16_t(u + 32)) : c;
    if (c.isSurrogate())
        return c;
    const char32_t m = QChar::toLower(char32_t(u));
    return m <= 0xFFFF ? QChar(char16_t(m)) : c;
}

// Texts compare by their Windows-1252 codes, where "€", "Š" or the curly
// quotes come before the Latin-1 letters. A character the code page lacks
// sorts after all of its own, by its Unicode value, so that only equal texts
// compare equal.
inline int codeRank(QChar c)
{
    const int code = Cp1252::code(c);
    // One-byte codes end at 0xFF, so adding 0x100 puts every other character behind them: U+0100
    // ranks as 0x200.
    return code >= 0 ? code : 0x100 + c.unicode();
}

// Ordinal, a shorter prefix first.
int compareCodes(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The first differing character decides; the lengths count only when one text is a prefix
        // of the other.
        if (a[i] != b[i])
            return codeRank(a[i]) < codeRank(b[i]) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

template <QChar (*Map)(QChar), typename View>
void mapInto(View text, QString &out)
{
    // The size is set first because the loop writes exactly one unit per input character through
    // the raw pointer.
    out.resize(text.size());
    QChar *dst = out.data();
    for (const auto c : text)
        *dst++ = Map(QChar(Cp1252::unitOf(c)));
}

} // namespace

void upperInto(QStringView text, QString &out)
{
    mapInto<upperChar>(text, out);
}

void upperInto(QByteArrayView cp1252, QString &out)
{
    mapInto<upperChar>(cp1252, out);
}

void lowerInto(QByteArrayView cp1252, QString &out)
{
    mapInto<lowerChar>(cp1252, out);
}

QString upper(QStringView text)
{
    QString out;
    upperInto(text, out);
    return out;
}

void lowerInto(QStringView text, QString &out)
{
    mapInto<lowerChar>(text, out);
}

QString lower(QStringView text)
{
    QString out;
    lowerInto(text, out);
    return out;
}

std::optional<QDate> readDate(QStringView text, int currentYear)
{
    text = text.trimmed();
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int n = 0;
    for (QChar c : text) {
        if (c == u'.') {
            // The part just ended must have a digit, which rejects ".5." and "1..2024". The limit
            // on n also keeps it a valid index into the three-element arrays.
            if (digits[n] == 0 || ++n > 2)
                return std::nullopt;
        } else if (c >= u'0' && c <= u'9') {
            // Four digits per part at most, so the number cannot overflow and a run such as
            // "20240501" is refused as a date.
            if (++digits[n] > 4)
                return std::nullopt;
            parts[n] = parts[n] * 10 + (c.unicode() - '0');
        } else {
            return std::nullopt;
        }
    }
    if (n < 1 || digits[n] == 0)
        return std::nullopt; // "d.m." or a single number
    int year = currentYear;
    if (n == 2) {
        year = parts[2];
        // Only the century of currentYear is added: with 2025, "24" gives 24 + 2000 = 2024. A year
        // of three or four digits is taken as typed.
        if (digits[2] <= 2)
            year += currentYear / 100 * 100;
    }
    // QDate rejects impossible days such as 31.2. or month 0, so the parts need no range checks of
    // their own.
    const QDate date(year, parts[1], parts[0]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QueryMatcher::QueryMatcher(const SelectionQuery &query, int currentYear)
    : m_currentYear(currentYear)
{
    for (int i = 0; i < 3; ++i)
        m_conditions[i] = compile(query.conditions[i], currentYear);
    // A conjunction other than "AND"/"OR" ends the query there.
    const auto read = [](const QString &j, bool &isAnd) {
        // The assignment is intended: it stores true in isAnd and returns it as "a conjunction was
        // read".
        if (j.compare(u"AND", Qt::CaseInsensitive) == 0)
            return isAnd = true;
        isAnd = false;
        return j.compare(u"OR", Qt::CaseInsensitive) == 0;
    };
    // The second conjunction is looked at only when the first is valid, so a third condition never
    // counts without the second. With neither, m_count keeps its default of 1.
    if (read(query.conjunctions[0], m_and[0]))
        m_count = read(query.conjunctions[1], m_and[1]) ? 3 : 2;
}

QueryMatcher::Condition QueryMatcher::compile(const QueryCondition &c, int currentYear)
{
    Condition out;
    const QString field = upper(c.field);
    if (field == upper(createdField())) {
        out.source = Source::Created;
    } else if (field == upper(changedField())) {
        out.source = Source::Changed;
    } else {
        // An unknown name leaves a negative index, and conditionMatches then tests against an
        // empty text.
        out.field = fieldIndex(c.field);
    }
    // The source above is found ignoring case, but the date treatment needs the exact spelling.
    // "[erfaßt]" therefore reads the creation stamp and compares it whole, as plain text.
    out.dateField = c.field == createdField() || c.field == changedField();
    out.changedRule = c.field == changedField();

    static const QStringList ops = operatorNames();
    static const Op kinds[] = {Op::Equal, Op::LessEqual, Op::GreaterEqual, Op::NotEqual,
                               Op::Less, Op::Greater, Op::Contains, Op::NotContains};
    const qsizetype at = ops.indexOf(c.op);
    // An operator that is not in the list, the empty one included, makes a condition that no
    // record meets.
    out.op = at >= 0 ? kinds[at] : Op::Never;

    out.value = upper(c.value);
    if (out.dateField) {
        // "dd.mm.yyyy" becomes "yyyymmdd"; other forms give texts that match
        // nothing in particular.
        const QString &w = out.value;
        // "31.12.2024" becomes "2024" + "12" + "31" = "20241231", which sorts by time as plain
        // text. Each mid() makes its own copy, so assigning to the string that w refers to is
        // fine.
        out.value = w.mid(6, 4) + w.mid(3, 2) + w.mid(0, 2);
    }
    // For the date pseudo-fields a full "yyyymmdd" is no date to readDate, so valueDate stays
    // empty and the texts are compared instead.
    out.valueDate = readDate(out.value, currentYear);
    return out;
}

bool QueryMatcher::conditionMatches(int index, const TAdresse &a) const
{
    const Condition &c = m_conditions[index];
    if (c.op == Op::Never)
        return false;
    // The pseudo-fields are mapped to the record's time stamp fields here; the others use the
    // index found by compile.
    const int field = c.source == Source::Created ? int(fCreateTime)
        : c.source == Source::Changed             ? int(fLastTime)
                                                  : c.field;
    // Read where the record keeps it: a selection passes every record.
    if (field >= 0)
        a.visit(field, [this](auto raw) { upperInto(raw, m_scratch); });
    else
        m_scratch.clear();
    QStringView r = m_scratch;
    // Only the first eight characters of a stamp, the day, take part in the comparison, so the
    // time of day has no influence.
    if (c.dateField) {
        // Changed on the day it was made counts as never changed.
        if (c.changedRule && r.left(8) == QStringView(a[fCreateTime]).left(8))
            return false;
        r = r.left(8);
    }
    const QString &w = c.value;
    const auto compare = [&]() {
        // Both sides must read as dates. With "1.10.2024" as the value, a field "2.9.2024" is
        // earlier by date, although its text sorts later; an unreadable field falls back to the
        // text order.
        if (c.valueDate) {
            if (const std::optional<QDate> d = readDate(r, m_currentYear))
                return *d < *c.valueDate ? -1 : (*d == *c.valueDate ? 0 : 1);
        }
        return compareCodes(r, w);
    };
    switch (c.op) {
    case Op::Equal: return r == w;
    case Op::NotEqual: return r != w;
    case Op::Less: return compare() < 0;
    case Op::LessEqual: return compare() <= 0;
    case Op::Greater: return compare() > 0;
    case Op::GreaterEqual: return compare() >= 0;
    // An empty value is contained in nothing here, although QStringView would say yes; NotContains
    // mirrors that, so the two remain exact opposites.
    case Op::Contains: return !w.isEmpty() && r.contains(w);
    case Op::NotContains: return w.isEmpty() || !r.contains(w);
    case Op::Never: break;
    }
    return false;
}

// Conditions are evaluated from the left and only as far as needed. For "A OR B AND C" m_and is
// {false, true}, giving A || (B && C); "A AND B OR C" gives (A && B) || C.
bool QueryMatcher::matches(const TAdresse &a) const
{
    const auto c = [this, &a](int i) { return conditionMatches(i, a); };
    switch (m_count) {
    case 1:
        return c(0);
    case 2:
        return m_and[0] ? c(0) && c(1) : c(0) || c(1);
    default:
        if (m_and[0])
            return m_and[1] ? c(0) && c(1) && c(2) : (c(0) && c(1)) || c(2);
        return m_and[1] ? c(0) || (c(1) && c(2)) : c(0) || c(1) || c(2);
    }
}

std::vector<int> selectRecords(const AddressBook &book, const QString &queryText)
{
    // The matcher is built once for the whole pass, so parsing and upper-casing the query do not
    // repeat per record.
    const QueryMatcher matcher(SelectionQuery::parse(queryText));
    std::vector<int> found;
    for (size_t i = 0; i < book.records().size(); ++i) {
        const TAdresse &a = book.records()[i];
        // Deleted records still occupy an index, so they are skipped here and the indices stay
        // valid for book.records().
        if (a.Deleted == 0 && matcher.matches(a))
            found.push_back(int(i));
    }
    return found;
}

std::optional<QString> findStoredSelection(const IniFile &ini, const QString &name)
{
    // The full upper-case mapping, as the start argument was upper-cased.
    const QString wanted = name.toUpper();
    for (const QString &query : ini.readItemList(QStringLiteral("Filter"), QStringLiteral("Fil")))
        if (GetItem(u'|', query, 1).toUpper() == wanted)
            return query;
    return std::nullopt;
}

} // namespace Selection
