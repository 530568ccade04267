#include "platform/Paths.h"

#include <gtest/gtest.h>

TEST(Paths, WithSeparator)
{
    EXPECT_EQ(Paths::withSeparator(QString()), QString());
    EXPECT_EQ(Paths::withSeparator(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(Paths::withSeparator(QStringLiteral("/a/")), QStringLiteral("/a/"));
}
