#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Code page 850, the DOS (OEM) character set that the import converts from
// and the export converts to. Bytes below 0x80 are ASCII.
namespace Cp850 {

QString decode(QByteArrayView bytes);
// Characters without a byte in the code page become "?".
QByteArray encode(QStringView text);

} // namespace Cp850
