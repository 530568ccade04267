#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The LZ format of the compressed installation files (".EX_", ".HL_", …):
// a 14-byte header ("SZDD" signature, method 'A', the last character of the
// original name, the expanded length) followed by an LZSS stream over a
// 4096-byte window.
namespace Szdd {

constexpr int kHeaderSize = 14;

enum class Error {
    None,
    NotCompressed, // too short for the header, or no signature
    UnknownMethod, // signature present, method other than 'A'
    Truncated,     // the stream ends inside an item, or before the stated length
    TooLong,       // the stream yields more bytes than the header states
    FileError,     // reading the source or writing the destination failed
};

struct Expanded {
    Error error = Error::None;
    QString errorText; // German, names the file
    QByteArray data;
    char lastChar = 0; // last character of the original name, 0 when unknown
    bool ok() const { return error == Error::None; }
};

// True when bytes start with the signature (whatever follows).
bool hasSignature(QByteArrayView bytes);

// Expands the whole file image; nameForMessages goes into the error text.
Expanded expand(QByteArrayView bytes, const QString &nameForMessages);

// The compressed image of data. lastChar is stored in the header.
QByteArray compress(QByteArrayView data, char lastChar = 0);

// The stored name with its last character restored from the header:
// "VLD20.EX_" with 'E' is "VLD20.EXE". A name that does not end in "_" or
// "$", or an unknown character, leaves the name as it is. A letter takes the
// case of the letter before it ("vld20.ex_" becomes "vld20.exe").
QString expandedName(const QString &storedName, char lastChar);

// The name a file of the distribution folder is installed under: a name
// whose extension holds one of the compressed extensions (".EX_", ".HL_",
// ".DL_", ".VB_", ".RP_", ".DO_", ".HD_", ".EP_", ".TX_", in any case) gets
// the expanded one in its place ("Beispiel.HD_" is "Beispiel.HDB"); the
// letter put for "_" takes the case of the letter before it. Any other name
// stays. The header's last character plays no part: old compressors left it
// out.
QString installedName(const QString &sourceName);

// The compressed extension of an installed name's, "" when the table has
// none ("TrickTip.Txt" is ".Tx_").
QString compressedExtension(const QString &installedName);

// The character to keep in the header for a file of this name.
char lastCharOf(const QString &originalName);

// Expands source into destination. The result goes to a temporary file
// that replaces destination only once everything was written, so a damaged
// source or a failed write leaves no half-written file. The returned result
// carries no data.
Expanded expandFile(const QString &sourcePath, const QString &destinationPath);

} // namespace Szdd
