/*
 * Checks how a query form of three rows turns into its stored text and back, and where entries
 * stand in the list of stored queries. build() writes the description and then field, operator and
 * value of each used row, with AND or OR between rows; fromText() splits such a text into rows
 * again. The list helpers work on plain indexes and sorted texts.
 */
#include "selection/QueryForm.h"

#include <gtest/gtest.h>

using Selection::Conjunction;
using Selection::QueryForm;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(QueryForm, BuildsTheQueryText)
{
    // A row's conjunction links it to the used row before it, so the one of the first used row is
    // not written.
    const auto C = Conjunction::None, A = Conjunction::And, O = Conjunction::Or;
    struct Case {
        const char *name;
        QueryForm form;
        const char *expected;
    } cases[] = {
        {"one row", {u8("Bonn"), {{"Ort", "=", "Bonn", C}, {}, {}}}, "Bonn|Ort|=|Bonn|"},
        {"three rows",
         {u8("D"), {{"Ort", "=", "Bonn", C}, {"PLZ", ">", "5", A}, {"Name", "<", "M", O}}},
         "D|Ort|=|Bonn|AND|PLZ|>|5|OR|Name|<|M|"},
        // Rows 1 and 3: a two-condition query with the conjunction of row 3.
        {"rows 1 and 3",
         {u8("D"), {{"Ort", "=", "Bonn", C}, {"", "", "", O}, {"Name", "<", "M", A}}},
         "D|Ort|=|Bonn|AND|Name|<|M|"},
        {"no radio chosen gives OR",
         {u8("D"), {{"Ort", "=", "Bonn", C}, {"PLZ", ">", "5", C}, {}}},
         "D|Ort|=|Bonn|OR|PLZ|>|5|"},
        // "''" is the empty value, in every row.
        {"two apostrophes",
         {u8("D"), {{"Ort", "=", "''", C}, {"PLZ", "=", "''", A}, {"Name", "=", "'x'", A}}},
         "D|Ort|=||AND|PLZ|=||AND|Name|=|'x'|"},
        {"empty operator kept", {u8("D"), {{"Ort", "", "x", C}, {}, {}}}, "D|Ort||x|"},
        // Without row 1 no query may begin with a conjunction.
        {"rows 2 and 3",
         {u8("D"), {{}, {"Ort", "=", "Bonn", A}, {"PLZ", ">", "5", O}}},
         "D|Ort|=|Bonn|OR|PLZ|>|5|"},
        {"no row", {u8("D"), {}}, "D|"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.form.build(), u8(c.expected)) << c.name;

    // Without a description there is no text at all, unlike a form without rows, which still gives
    // "D|".
    const QueryForm noDescription{QString(), {{"Ort", "=", "Bonn", C}, {}, {}}};
    EXPECT_EQ(noDescription.build(), std::nullopt);
}

TEST(QueryForm, ReadsAStoredTextForEditing)
{
    const QueryForm f = QueryForm::fromText(
        u8("Kunden|Ort|=|Bonn|AND|Kategorie|enthält|kunden|OR|PLZ|>|5|"));
    EXPECT_EQ(f.description, QStringLiteral("Kunden"));
    EXPECT_EQ(f.rows[0].field, QStringLiteral("Ort"));
    EXPECT_EQ(f.rows[1].join, Conjunction::And);
    EXPECT_EQ(f.rows[1].op, u8("enthält"));
    EXPECT_EQ(f.rows[2].join, Conjunction::Or);
    EXPECT_EQ(f.rows[2].value, QStringLiteral("5"));

    // Five "|" or fewer: row 1 only; an unknown conjunction selects neither.
    const QueryForm one = QueryForm::fromText(QStringLiteral("D|Ort|=|Bonn|AND|"));
    EXPECT_TRUE(one.rows[1].field.isEmpty());
    // Conjunctions are matched by case, so "and" is unknown, yet the row's other parts are still
    // read.
    const QueryForm odd = QueryForm::fromText(QStringLiteral("D|Ort|=|Bonn|and|PLZ|=|1|"));
    EXPECT_EQ(odd.rows[1].join, Conjunction::None);
    EXPECT_EQ(odd.rows[1].field, QStringLiteral("PLZ"));
}

TEST(QueryForm, StoredListPositions)
{
    using namespace Selection::Stored;
    // Takes the wanted index and the number of entries. An index out of range falls back to the
    // first entry, and an empty list gives -1.
    EXPECT_EQ(initialIndex(-1, 3), 0);
    EXPECT_EQ(initialIndex(2, 3), 2);
    EXPECT_EQ(initialIndex(3, 3), 0);
    EXPECT_EQ(initialIndex(-7, 3), 0);
    EXPECT_EQ(initialIndex(0, 0), -1);
    // Takes the removed index and the number of entries left.
    EXPECT_EQ(indexAfterRemoval(1, 3), 1);   // the entry that took its place
    EXPECT_EQ(indexAfterRemoval(3, 3), 2);   // the last one was removed
    EXPECT_EQ(indexAfterRemoval(0, 0), -1);

    // Sorted by the whole text, ignoring case; equal texts keep their order.
    QStringList list{u8("Ärzte|a|"), u8("kunden|b|"), u8("Bonn|c|")};
    sort(list);
    // "Ärzte" comes before "Bonn"; by bare character codes it would be last.
    EXPECT_EQ(list, (QStringList{u8("Ärzte|a|"), u8("Bonn|c|"), u8("kunden|b|")}));
    // Case is ignored, so "a" against "b" decides and the new text goes before "kunden|b|".
    EXPECT_EQ(insertSorted(list, u8("Kunden|a|")), 2);
    // An equal text goes behind the one at index 1.
    EXPECT_EQ(insertSorted(list, u8("Bonn|c|")), 2);
}
