#include "selection/SelectionQuery.h"

#include <gtest/gtest.h>

TEST(SelectionQuery, ReadsTheTokensByPosition)
{
    const SelectionQuery q = SelectionQuery::parse(QString::fromUtf8(
        "Kunden in Bonn|Ort|=|Bonn|AND|Kategorie|enthält|kunden|OR|[Erfaßt]|>|01.01.2020"));
    EXPECT_EQ(q.description, QStringLiteral("Kunden in Bonn"));
    EXPECT_EQ(q.conditions[0].field, QStringLiteral("Ort"));
    EXPECT_EQ(q.conditions[1].op, QString::fromUtf8("enthält"));
    EXPECT_EQ(q.conjunctions[0], QStringLiteral("AND"));
    EXPECT_EQ(q.conjunctions[1], QStringLiteral("OR"));
    EXPECT_EQ(q.conditions[2].value, QStringLiteral("01.01.2020")); // last "|" may be missing
}

TEST(SelectionQuery, BarInsideAValueMovesTheRestOn)
{
    const SelectionQuery q = SelectionQuery::parse(QStringLiteral("X|Name|=|A|B|"));
    EXPECT_EQ(q.conditions[0].value, QStringLiteral("A"));
    EXPECT_EQ(q.conjunctions[0], QStringLiteral("B"));
    EXPECT_TRUE(q.conditions[1].field.isEmpty());
}
