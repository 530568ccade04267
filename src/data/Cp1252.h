#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the encoding of every file the program writes. Decoding and
// encoding round-trip all 256 byte values: the five bytes that the code page
// leaves undefined map to the C1 controls of the same number and back.
namespace Cp1252 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// The character of one byte.
char16_t toUnicode(char byte);
// A character of a value in either form a record keeps it: UTF-16, or a
// byte of this code page.
inline char16_t unitOf(QChar c) { return c.unicode(); }
inline char16_t unitOf(char byte) { return toUnicode(byte); }
// The same into room for bytes.size() characters.
void decodeInto(QByteArrayView bytes, char16_t *dst);
// Into room for text.size() bytes; a character without a byte becomes "?".
void encodeInto(QStringView text, char *dst);

// Appends the encoded text to out; the hot path of the data file writer.
void encodeAppend(QStringView text, QByteArray &out);

// True when every character of text has a byte of its own in the code page.
bool canEncode(QStringView text);

// The byte of the character in the code page, -1 when it has none.
int code(QChar c);

} // namespace Cp1252
