#include "data/Cp850.h"

#include <gtest/gtest.h>

TEST(Cp850, GermanLettersBothWays)
{
    const QByteArray dos("\x84\x94\x81\x8e\x99\x9a\xe1 Stra\xe1" "e", 14);
    const QString text = QStringLiteral("äöüÄÖÜß Straße");
    EXPECT_EQ(Cp850::decode(dos), text);
    EXPECT_EQ(Cp850::encode(text), dos);
}

TEST(Cp850, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Cp850::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0xB3], QChar(0x2502)); // box drawing, not a Latin-1 letter
    EXPECT_EQ(Cp850::encode(text), all);
}

TEST(Cp850, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // Euro sign and a curly quote exist in Windows-1252 but not here.
    EXPECT_EQ(Cp850::encode(QStringLiteral("5 € „x“")), QByteArray("5 ? ?x?"));
}
