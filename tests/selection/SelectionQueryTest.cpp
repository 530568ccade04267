/*
 * Checks how stored query text is read and matched against addresses. The text is split at its
 * bars into a description, up to three conditions and the conjunctions between them; a matcher
 * then evaluates these for one address, and selectRecords does so for a whole book. Most tests are
 * tables of small cases that go through the helpers below, which build an address with fixed time
 * stamps and a matcher with a fixed year. The last test looks up stored queries by their
 * description.
 */
#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "selection/SelectionQuery.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

using Values = std::initializer_list<std::pair<Field, const char *>>;

// The two time stamps are set first so that a case can override them through its values. By
// default the address was created on 13.01.2025 and changed on 02.06.2025, two different days, so
// it counts as changed.
TAdresse address(Values values)
{
    TAdresse a;
    a.set(fCreateTime, QStringLiteral("20250113101500"));
    a.set(fLastTime, QStringLiteral("20250602080000"));
    for (const auto &[field, value] : values)
        a.set(field, u8(value));
    return a;
}

// Passed in instead of the current year, so dates without a full year give the same results
// whenever the tests run.
constexpr int kYear = 2025;

// Fills only the first condition and leaves the conjunctions empty, so that this one comparison
// decides the result.
bool condition(const TAdresse &a, const char *field, const char *op, const char *value)
{
    SelectionQuery q;
    q.conditions[0] = {u8(field), u8(op), u8(value)};
    return Selection::QueryMatcher(q, kYear).matches(a);
}

} // namespace

TEST(SelectionQuery, ReadsTheTokensByPosition)
{
    // Meaning depends on position alone: the description, then field, operator and value for each
    // condition, with a conjunction before the second and the third.
    const SelectionQuery q = SelectionQuery::parse(
        u8("Kunden in Bonn|Ort|=|Bonn|AND|Kategorie|enthält|kunden|OR|[Erfaßt]|>|01.01.2020"));
    EXPECT_EQ(q.description, QStringLiteral("Kunden in Bonn"));
    EXPECT_EQ(q.conditions[0].field, QStringLiteral("Ort"));
    EXPECT_EQ(q.conditions[1].op, u8("enthält"));
    EXPECT_EQ(q.conjunctions[0], QStringLiteral("AND"));
    EXPECT_EQ(q.conjunctions[1], QStringLiteral("OR"));
    EXPECT_EQ(q.conditions[2].value, QStringLiteral("01.01.2020")); // last "|" may be missing
}

TEST(SelectionQuery, ReadsDatesDayMonthYear)
{
    // A missing year becomes kYear, and a short one is placed in its century, so 62 gives 2062 and
    // not 1962. A trailing dot is not a missing year: "15.03" is a date, "15.03." is none.
    // Impossible days such as 31.02. are refused.
    struct Case {
        const char *text;
        QDate expected; // invalid: not a date
    } cases[] = {
        {"15.03.1962", QDate(1962, 3, 15)},
        {"5.3.1962", QDate(1962, 3, 5)},
        {" 15.03.1962 ", QDate(1962, 3, 15)},
        {"15.03", QDate(kYear, 3, 15)},      // missing year
        {"15.03.62", QDate(2062, 3, 15)},    // current century
        {"1.1.7", QDate(2007, 1, 1)},
        {"31.02.2000", QDate()},
        {"15.03.", QDate()},
        {"15", QDate()},
        {"", QDate()},
        {"19620315", QDate()},               // time stamps never are dates
        {"15/03/1962", QDate()},
        {"15.03.1962x", QDate()},
        {"unbekannt", QDate()},
    };
    for (const Case &c : cases) {
        const std::optional<QDate> d = Selection::readDate(u8(c.text), kYear);
        // An absent result is turned into an invalid QDate, which lets the table express "no date"
        // in the same column as real dates.
        EXPECT_EQ(d.value_or(QDate()), c.expected) << c.text;
    }
}

TEST(SelectionQuery, Conditions)
{
    // Some results look odd but follow from the rules. "HAUPTSTRASSE" does not equal
    // "Hauptstraße", as the "ß" is not expanded. "02.01.59" is read as 2059 and so is not before
    // 1990. "15.03" becomes 15.03.2025 and lies after 20.01.2025. An empty date is no date, so it
    // is compared as text and comes before "01.01.1960", while "unbekannt" comes after it because
    // letters follow digits. Under "=" even 1.1.1960 and 01.01.1960 differ.
    struct Case {
        // An initializer_list does not own its elements, so the rows are written in place, where
        // their arrays live as long as the table.
        Values values;
        const char *field, *op, *value;
        bool expected;
    } cases[] = {
        // Upper-cased on both sides, umlauts and "ß" included.
        {{{fOrt, "Bonn"}}, "Ort", "=", "bONN", true},
        {{{fOrt, "München"}}, "ort", "=", "MÜNCHEN", true},
        {{{fStrasse, "Hauptstraße 1"}}, "Straße", "=", "HAUPTSTRASSE 1", false},
        {{{fStrasse, "Hauptstraße 1"}}, "Straße", "=", "hauptstraße 1", true},
        {{{fKategorie, "Privat + Kunden"}}, "Kategorie", "enthält", "kund", true},
        {{{fOrt, "Bonn"}}, "Ort", "<>", "Köln", true},
        // Dates compare as dates when both sides read as dates...
        {{{fGeboren, "02.01.1959"}}, "Geboren", ">=", "01.01.1960", false},
        {{{fGeboren, "15.03.1962"}}, "Geboren", ">=", "01.01.1960", true},
        {{{fGeboren, "1.1.1960"}}, "Geboren", "<=", "01.01.1960", true},
        {{{fGeboren, "15.03"}}, "Geboren", ">", "20.01.2025", true},
        {{{fGeboren, "02.01.59"}}, "Geboren", "<", "03.01.1990", false},
        // ...otherwise as texts by character codes.
        {{{fGeboren, ""}}, "Geboren", ">=", "01.01.1960", false},
        {{{fGeboren, ""}}, "Geboren", "<", "01.01.1960", true},
        {{{fGeboren, "unbekannt"}}, "Geboren", ">=", "01.01.1960", true},
        {{{fName, "Ärger"}}, "Name", "<", "b", false},
        {{{fName, "Abel"}}, "Name", "<", "b", true},
        {{{fName, "Abel"}}, "Name", ">", "ab", true},
        {{{fName, "Ab"}}, "Name", "<=", "ab", true},
        // "=" and "<>" always compare texts.
        {{{fGeboren, "1.1.1960"}}, "Geboren", "=", "01.01.1960", false},
        // Empty values.
        {{{fOrt, "Bonn"}}, "Ort", "enthält", "", false},
        {{{fOrt, ""}}, "Ort", "enthält", "", false},
        {{{fOrt, "Bonn"}}, "Ort", "enthält nicht", "", true},
        {{{fOrt, "Bonn"}}, "Ort", "enthält nicht", "onn", false},
        {{{fOrt, ""}}, "Ort", "=", "", true},
        // Unknown field: the empty value; unknown operator: never.
        {{{fOrt, "Bonn"}}, "Farbe", "=", "", true},
        {{{fOrt, "Bonn"}}, "Farbe", "=", "Bonn", false},
        {{{fOrt, "Bonn"}}, "Ort", "==", "Bonn", false},
        {{{fOrt, "Bonn"}}, "Ort", "", "Bonn", false},
        {{{fOrt, "Bonn"}}, "Ort", "ENTHÄLT", "Bonn", false},
        // Creation day: the value "dd.mm.yyyy" becomes "yyyymmdd".
        {{}, "[Erfaßt]", "=", "13.01.2025", true},
        {{}, "[Erfaßt]", "=", "14.01.2025", false},
        {{}, "[Erfaßt]", ">", "31.12.2024", true},
        {{}, "[Erfaßt]", "<", "31.12.2024", false},
        {{}, "[Erfaßt]", "=", "13.1.2025", false}, // without leading zeros: meaningless
        // Changed: compared by day; the creation day counts as never changed.
        {{}, "[Geändert]", "=", "02.06.2025", true},
        {{}, "[Geändert]", ">", "01.01.2025", true},
        {{{fLastTime, "20250113183000"}}, "[Geändert]", ">", "01.01.2000", false},
        {{{fLastTime, "20250113183000"}}, "[Geändert]", "<>", "01.01.2000", false},
        {{{fLastTime, "20250113183000"}}, "[Geändert]", "enthält nicht", "x", false},
        {{{fLastTime, "20250113183000"}}, "[Erfaßt]", "=", "13.01.2025", true},
    };
    for (const Case &c : cases) {
        // Rows with an empty value list rely on the default stamps: "13.01.2025" turns into
        // "20250113", the first eight digits of the creation stamp, while "13.1.2025" cannot
        // match. Rows that set the change stamp to 20250113183000 fall on the creation day; such
        // an address counts as never changed, so every condition on [Geändert] fails, even "<>"
        // and "enthält nicht".
        const TAdresse a = address(c.values);
        EXPECT_EQ(condition(a, c.field, c.op, c.value), c.expected)
            << c.field << " " << c.op << " " << c.value;
    }
}

// For example, "€" is 0x80 in Windows-1252 and comes before "À" (0xC0), the upper-cased "à"; in
// UTF-16 it is 0x20AC and would come after 0x00C0. The em dash is 0x97 and so lies before "Ä" at
// 0xC4. Comparing QStrings directly would reverse these rows.
TEST(SelectionQuery, TextsCompareByWindows1252Codes)
{
    // In Windows-1252 the letters and signs of 0x80..0x9F come before the
    // Latin-1 letters; in UTF-16 they come after them.
    struct Case {
        const char *name, *op, *value;
        bool expected;
    } cases[] = {
        {"€uro", "<", "à", true},
        {"šubic", "<", "Ábel", true},   // upper-cased to "Š"
        {"Œuvre", "<", "Ørsted", true},
        {"Žiga", "<=", "Über", true},
        {"“Zitat”", "<", "«Zitat»", true},
        {"Ärger", ">", "–", true},
        {"Ärger", ">=", "—", true},
        {"Ärger", "<", "—", false},
        {"Š", "<", "ŠA", true},         // a shorter prefix first
        {"Š", ">=", "š", true},
        // A character outside the code page comes after all of its own.
        {"Ω", ">", "€", true},
        {"Ω", "<", "Z", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(condition(address({{fName, c.name}}), "Name", c.op, c.value), c.expected)
            << c.name << " " << c.op << " " << c.value;
}

// AND binds more tightly than OR on either side. OR, AND with bits 010 is c1 or (c2 and c3), hence
// false; AND, OR with 001 is (c1 and c2) or c3, hence true. An empty or unknown conjunction cuts
// off everything behind it: with "B", OR and bits 011 only c1 counts, which is 0.
TEST(SelectionQuery, ConjunctionsGroupAndBeforeOr)
{
    // Condition n holds when Feld n is "1".
    struct Case {
        const char *j1, *j2;
        const char *bits; // Feld1..Feld3
        bool expected;
    } cases[] = {
        {"", "", "100", true},
        {"", "AND", "011", false},    // no first conjunction: condition 1 alone
        {"AND", "", "101", false},
        {"AND", "", "110", true},
        {"OR", "", "010", true},
        {"OR", "", "001", false},
        {"AND", "AND", "110", false},
        {"AND", "AND", "111", true},
        {"OR", "AND", "100", true},
        {"OR", "AND", "011", true},
        {"OR", "AND", "010", false},
        {"OR", "OR", "000", false},
        {"OR", "OR", "001", true},
        // (c1 and c2) or c3
        {"AND", "OR", "001", true},
        {"AND", "OR", "110", true},
        {"AND", "OR", "100", false},
        {"AND", "OR", "011", true},
        // Anything but AND/OR ends the query there.
        {"B", "OR", "011", false},
        {"AND", "B", "101", false},
    };
    for (const Case &c : cases) {
        TAdresse a;
        // Each bit character becomes the text of its field, "0" or "1", and the query compares it
        // with "1".
        a.set(fFeld1, QString(QChar::fromLatin1(c.bits[0])));
        a.set(fFeld2, QString(QChar::fromLatin1(c.bits[1])));
        a.set(fFeld3, QString(QChar::fromLatin1(c.bits[2])));
        // Both conjunctions go into one arg() call, which fills %1 and %2 in a single pass.
        const QString text = QStringLiteral("Q|Feld1|=|1|%1|Feld2|=|1|%2|Feld3|=|1|")
                                 .arg(QLatin1String(c.j1), QLatin1String(c.j2));
        EXPECT_EQ(Selection::QueryMatcher(SelectionQuery::parse(text)).matches(a), c.expected)
            << c.j1 << "/" << c.j2 << " " << c.bits;
    }
}

TEST(SelectionQuery, BarInsideAValueSplitsIt)
{
    // Values have no escape for the bar. "A|B" is cut after "A", "B" lands in the place of the
    // conjunction, and the remaining tokens still form a proper second condition.
    const SelectionQuery q = SelectionQuery::parse(QStringLiteral("X|Name|=|A|B|Ort|=|Bonn|"));
    EXPECT_EQ(q.conditions[0].value, QStringLiteral("A"));
    EXPECT_EQ(q.conjunctions[0], QStringLiteral("B"));
    const Selection::QueryMatcher m(q);
    EXPECT_FALSE(m.matches(address({{fName, "A|B"}, {fOrt, "Bonn"}})));
    // "B" is no conjunction, so the Ort condition is not consulted.
    EXPECT_TRUE(m.matches(address({{fName, "A"}, {fOrt, "Köln"}})));
}

TEST(SelectionQuery, SelectsLiveRecordsInRecordOrder)
{
    AddressBook book;
    book.append(address({{fName, "Zorn"}, {fOrt, "Bonn"}, {fKategorie, "Kunden"}}));
    book.append(address({{fName, "Adler"}, {fOrt, "Bonn"}, {fKategorie, "Privat + KUNDEN"}}));
    book.append(address({{fName, "Berg"}, {fOrt, "Bonn"}, {fKategorie, "Privat"}}));
    book.append(address({{fName, "Cramer"}, {fOrt, "Köln"}, {fKategorie, "Kunden"}}));
    // Dorn meets both conditions, so only the Deleted flag can keep the record out.
    TAdresse gone = address({{fName, "Dorn"}, {fOrt, "Bonn"}, {fKategorie, "Kunden"}});
    gone.Deleted = 1;
    book.append(gone);
    book.append(address({{fName, "Eck"}, {fOrt, "bonn"}, {fKategorie, "Neukunden"}}));

    // The results are record indexes. The deleted record still occupies index 4, so Eck is 5; that
    // record matches because "bonn" equals "Bonn" ignoring case and "Neukunden" contains "kunden".
    // Berg fails on the category and Cramer on the place.
    EXPECT_EQ(Selection::selectRecords(
                  book, u8("Kunden in Bonn|Ort|=|Bonn|AND|Kategorie|enthält|kunden|")),
              (std::vector<int>{0, 1, 5}));
    // A query that selects everything still skips the deleted address.
    EXPECT_EQ(Selection::selectRecords(book, u8("Alle|Name|enthält nicht||")),
              (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_TRUE(Selection::selectRecords(book, u8("Keine|Ort|=|Berlin|")).empty());
}

TEST(SelectionQuery, FindsAStoredSelectionByName)
{
    TempProgramDir dir;
    IniFile ini(dir.file("vld20.ini"));
    // Two descriptions differ only in case. The lookup for "KUNDEN" must return the first of them,
    // and it returns the whole query text, not just the description. The IniFile is not saved
    // here, as the lookup reads from the object itself.
    ini.writeItemList(QStringLiteral("Filter"), QStringLiteral("Fil"),
                      {u8("Kunden|Kategorie|=|Kunden|"), u8("Straße|Strasse|enthält|weg|"),
                       u8("kunden|Ort|=|Bonn|")});
    // The start option hands the name upper-cased.
    EXPECT_EQ(Selection::findStoredSelection(ini, QStringLiteral("KUNDEN")),
              u8("Kunden|Kategorie|=|Kunden|"));
    // QString::toUpper() expands "ß", so the name searched for is "STRASSE". It still finds
    // "Straße", unlike a query condition, where these two spellings differ.
    EXPECT_EQ(Selection::findStoredSelection(ini, u8("straße").toUpper()),
              u8("Straße|Strasse|enthält|weg|"));
    EXPECT_EQ(Selection::findStoredSelection(ini, QStringLiteral("Lieferanten")), std::nullopt);
}
