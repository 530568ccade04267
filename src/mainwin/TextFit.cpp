#include "mainwin/TextFit.h"

#include <algorithm>

namespace {

// Latin, Greek, Cyrillic and the punctuation and symbols of European text.
constexpr char16_t kTableSize = 0x2200;
constexpr qint16 kUnknown = -2;

} // namespace

TextFit::TextFit(const QFont &font)
    : m_font(font), m_metrics(font), m_advances(kTableSize, kUnknown)
{
}

int TextFit::advance(char16_t c) const
{
    if (c >= kTableSize)
        return -1;
    qint16 &a = m_advances[c];
    if (a == kUnknown) {
        const QChar ch(c);
        const bool plain = ch.isPrint() && !ch.isMark() && !ch.isSurrogate();
        a = plain ? qint16(std::min(m_metrics.horizontalAdvance(ch), 0x7fff)) : qint16(-1);
    }
    return a;
}

bool TextFit::isWider(const QString &text, int width) const
{
    if (text.isEmpty())
        return 0 > width;
    qint64 sum = 0;
    for (const QChar c : text) {
        const int a = advance(c.unicode());
        if (a < 0)
            return m_metrics.horizontalAdvance(text) > width;
        sum += a;
    }
    // Kerning and ligatures move a text's width by a few per cent of it,
    // never by a quarter: outside that band the sum decides.
    if (sum * 4 < qint64(width) * 3)
        return false;
    if (sum * 3 > qint64(width) * 4)
        return true;
    return m_metrics.horizontalAdvance(text) > width;
}
