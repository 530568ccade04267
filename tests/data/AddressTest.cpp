#include "data/Address.h"

#include <gtest/gtest.h>

TEST(FieldTable, HasThirtyEightNamesInOrder)
{
    ASSERT_EQ(fieldNames().size(), kFieldCount);
    EXPECT_EQ(fieldNames().first(), QStringLiteral("Name"));
    EXPECT_EQ(fieldNames().last(), QStringLiteral("PicturePath"));
    EXPECT_EQ(fieldIndex(u"Info"), fInfo);
}
