/*
 * Checks that Windows-1252 decoding and encoding undo each other for all 256 byte values, and that
 * characters outside the code page become question marks.
 */
#include "data/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = Cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252::encode(text), all);
}

TEST(Cp1252, MapsTheWindowsCharacters)
{
    // 0x81 and 0x9D have no character assigned and decode to the control characters of the same
    // number.
    EXPECT_EQ(Cp1252::decode("\x80\xC4\xDF\x81\x9D"), QStringLiteral("€Äß\u0081\u009D"));
    EXPECT_EQ(Cp1252::encode(u"€ „Ärzte“ – ß"), QByteArray("\x80 \x84\xC4rzte\x93 \x96 \xDF"));
    EXPECT_EQ(Cp1252::encode(u"Ω"), QByteArray("?")) << "unmappable characters become ?";
    EXPECT_TRUE(Cp1252::canEncode(u"Grüße €"));
    EXPECT_FALSE(Cp1252::canEncode(u"Ω"));
}
