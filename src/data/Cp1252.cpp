/*
 * Converts between UTF-16 and Windows-1252 through one table, indexed by byte when decoding and
 * searched by character when encoding. One UTF-16 unit always pairs with one byte, so buffers can
 * be sized before they are filled.
 */
#include "data/Cp1252.h"

#include <array>

namespace {

// 0x80..0x9F; the undefined bytes keep their own number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kReplacement = '?';

inline int encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // U+20AC sits at index 0 and gives 0x80; U+0080 is not in the table and ends at -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

namespace Cp1252 {

char16_t toUnicode(char byte)
{
    // Plain char may be signed: without the cast, byte 0xE4 would come out as 0xFFE4.
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
}

void decodeInto(QByteArrayView bytes, char16_t *dst)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = toUnicode(bytes[i]);
}

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    decodeInto(bytes, reinterpret_cast<char16_t *>(out.data()));
    return out;
}

void encodeInto(QStringView text, char *dst)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            dst[i] = static_cast<char>(c);
        } else {
            const int b = encodeChar(c);
            dst[i] = b < 0 ? kReplacement : static_cast<char>(b);
        }
    }
}

void encodeAppend(QStringView text, QByteArray &out)
{
    const qsizetype start = out.size();
    // Resizing may move the buffer, so the write pointer is taken only afterwards.
    out.resize(start + text.size());
    encodeInto(text, out.data() + start);
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    encodeAppend(text, out);
    return out;
}

int code(QChar c)
{
    return encodeChar(c.unicode());
}

bool canEncode(QStringView text)
{
    // Empty text counts as encodable.
    for (QChar c : text)
        if (encodeChar(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace Cp1252
