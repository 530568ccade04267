/*
 * Pins down two groups of text helpers: lists packed into one string around a separator, and plain
 * searching, replacing and number parsing. Items and positions count from 1. A closing separator
 * ends the last item and opens no new one, so "a^b" and "a^b^" both hold two items, and the
 * expectations for reading, changing and splitting lists build on that. Most tests walk a table
 * and print the failing row.
 */
#include "data/TextTools.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QChar sep = u'^';

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(SeparatedList, CountItems)
{
    // The count is the number of separators, plus one if text follows the last: "a^^c" has two and
    // a trailing c, which makes 3.
    const struct {
        const char *text;
        int count;
    } cases[] = {
        {"", 0}, {"a", 1}, {"a^b", 2}, {"a^b^", 2}, {"^", 1}, {"^^", 2}, {"a^^c", 3}, {"^a", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountItems(sep, s(c.text)), c.count) << c.text;
}

TEST(SeparatedList, GetItem)
{
    // An empty result does not tell an empty item from a missing one: items 2 and 4 of "a^^c" look
    // the same. CountItems gives the range.
    const struct {
        const char *text;
        int n;
        const char *item;
    } cases[] = {
        {"a^^c", 1, "a"}, {"a^^c", 2, ""}, {"a^^c", 3, "c"}, {"a^^c", 4, ""},
        {"a^^c", 0, ""},  {"a^^c", -1, ""}, {"a^b^", 2, "b"}, {"a^b^", 3, ""},
        {"", 1, ""},      {"^", 1, ""},    {"abc", 1, "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetItem(sep, s(c.text), c.n), s(c.item)) << c.text << " #" << c.n;
}

TEST(SeparatedList, SetItemRebuildsWithClosingSeparators)
{
    // An inserted separator raises the number of items: "x^y^" holds two afterwards. An empty list
    // has no item 1, so nothing is added to it.
    const struct {
        const char *text;
        int n;
        const char *value;
        const char *result;
    } cases[] = {
        {"a^b", 2, "x", "a^x^"},
        {"a^b^", 1, "", "^b^"},
        {"a^^c", 2, "x", "a^x^c^"},
        {"a^b", 0, "x", "a^b^"}, // out of range: rebuilt only
        {"a^b", 3, "x", "a^b^"},
        {"", 1, "x", ""},
        {"a", 1, "x^y", "x^y^"}, // the value is taken as is
    };
    for (const auto &c : cases)
        EXPECT_EQ(SetItem(sep, s(c.text), c.n, s(c.value)), s(c.result)) << c.text << " #" << c.n;
}

TEST(SeparatedList, DeleteItemRemovesOneSeparator)
{
    // Unlike SetItem, this keeps the form of the rest. Without a closing separator the last item
    // takes the one before it along, so "a^b^c" becomes "a^b"; "a^b^c^" keeps its closing one.
    const struct {
        const char *text;
        int n;
        const char *result;
    } cases[] = {
        {"a^b^c", 1, "b^c"}, {"a^b^c", 2, "a^c"}, {"a^b^c", 3, "a^b"},
        {"a^b^c^", 3, "a^b^"}, {"a^^c", 2, "a^c"}, {"a", 1, ""},
        {"^", 1, ""},          {"a^b^c", 0, "a^b^c"}, {"a^b^c", 4, "a^b^c"},
        {"a^b^", 3, "a^b^"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeleteItem(sep, s(c.text), c.n), s(c.result)) << c.text << " #" << c.n;
}

TEST(SeparatedList, SplitItemsAppendsOrClearsFirst)
{
    QStringList list{QStringLiteral("old")};
    SplitItems(sep, QStringLiteral("a^^c^"), list);
    EXPECT_EQ(list, (QStringList{"old", "a", "", "c"}));

    EXPECT_TRUE(SplitItems(sep, QStringLiteral("x^y"), list, ClearFirst));
    EXPECT_EQ(list, (QStringList{"x", "y"}));

    // A lone separator is one empty item, which counts.
    EXPECT_TRUE(SplitItems(sep, QStringLiteral("^"), list, ClearFirst));
    EXPECT_EQ(list, QStringList{QString()});

    // The result tells whether there were items. The old content is cleared even when there are
    // none.
    EXPECT_FALSE(SplitItems(sep, QString(), list, ClearFirst));
    EXPECT_TRUE(list.isEmpty());
}

TEST(SeparatedList, FindItemIsExactAndFirst)
{
    const QString text = QStringLiteral("Privat^EDV^^edv^EDV");
    EXPECT_EQ(FindItem(sep, text, QStringLiteral("EDV")), 2);
    EXPECT_EQ(FindItem(sep, text, QStringLiteral("edv")), 4);
    // Searching for empty text finds the empty third item between the two separators.
    EXPECT_EQ(FindItem(sep, text, QString()), 3);
    EXPECT_EQ(FindItem(sep, text, QStringLiteral("ED")), -1);
    // The closing separator does not open an empty last item.
    EXPECT_EQ(FindItem(sep, QStringLiteral("a^"), QString()), -1);
    EXPECT_EQ(FindItem(sep, QString(), QString()), -1);
}

TEST(TextOps, NthPos)
{
    // The search goes on behind the whole match: "aa" is found in "aaaa" at 1 and 3, but only once
    // in "aaa".
    const struct {
        const char *part;
        const char *text;
        int n;
        int pos;
    } cases[] = {
        {"^", "a^b^c", 1, 2}, {"^", "a^b^c", 2, 4}, {"^", "a^b^c", 3, -1},
        {"ab", "xabab", 2, 4}, {"aa", "aaaa", 2, 3}, // occurrences do not overlap
        {"aa", "aaa", 2, -1},  {"^", "a^b", 0, -1},  {"", "abc", 1, -1},
        {"x", "", 1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NthPos(s(c.part), s(c.text), c.n), c.pos) << c.part << " in " << c.text << " #" << c.n;
}

TEST(TextOps, ReplaceAllDoesNotSearchInsertedText)
{
    const QString two(2, QChar(0x02));
    const QString stx(1, QChar(0x02));
    EXPECT_EQ(ReplaceAll(QStringLiteral("a##b####c"), QStringLiteral("##"), stx),
              QStringLiteral("a") + stx + QStringLiteral("b") + two + QStringLiteral("c"));
    // The replacement contains the search text, so searching it again would never end.
    EXPECT_EQ(ReplaceAll(QStringLiteral(";a;;b;"), QStringLiteral(";"), QStringLiteral(";;")),
              QStringLiteral(";;a;;;;b;;"));
    // Two matches give "aa", which is not reduced once more to "a".
    EXPECT_EQ(ReplaceAll(QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("a")),
              QStringLiteral("aa"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("a, b, c"), QStringLiteral(", "), QString()),
              QStringLiteral("abc"));
    // Case-sensitive, and an empty search changes nothing instead of looping.
    EXPECT_EQ(ReplaceAll(QStringLiteral("Aa"), QStringLiteral("a"), QStringLiteral("x")),
              QStringLiteral("Ax"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")),
              QStringLiteral("abc"));
}

TEST(TextOps, WithBackslashAddsTheDirectorySeparatorOnce)
{
    // An empty path stays empty; with a separator added it would name the root directory.
    EXPECT_EQ(WithBackslash(QString()), QString());
    EXPECT_EQ(WithBackslash(QStringLiteral("/home/u")), QStringLiteral("/home/u/"));
    EXPECT_EQ(WithBackslash(QStringLiteral("/home/u/")), QStringLiteral("/home/u/"));
}

TEST(TextOps, ParseIntegerTakesDecimalDigitsWithOptionalMinusOnly)
{
    // The optional keeps the number 0 apart from text that is no number. The smallest int has no
    // positive counterpart, so it needs the sign taken into account before the range check. A
    // digit test that accepts every Unicode digit would let the last row through.
    const struct {
        const char *text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"\xd9\xa1", std::nullopt}, // Arabic-Indic digit one
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseInteger(s(c.text)), c.value) << '"' << c.text << '"';
}
