/*
 * Prepares phone numbers and modem commands, and keeps the modem settings. Numbers come from the
 * address or from typing, are cleaned, and then become either a command for the modem through
 * dialString or a link through telUri. ModemSettings supplies the command prefixes and the port,
 * where a device path takes precedence over the COM number.
 */
#include "comm/PhoneDialing.h"

#include "data/Address.h"
#include "data/Cp1252.h"
#include "data/IniFile.h"
#include "platform/Serial.h"

#include <algorithm>

namespace PhoneDialing {

namespace {
const QString kSection = QStringLiteral("Modem");
} // namespace

QStringList numbersOf(const TAdresse &address)
{
    QStringList numbers;
    for (Field f : {fTelefon1, fTelefon2, fHandy})
        if (!address[f].isEmpty())
            numbers << address[f];
    return numbers;
}

QString cleanNumber(const QString &typed)
{
    QString cleaned = typed;
    // Blanks, letters, "*" and "#" stay: "(030) 12-34/5" becomes "030 12345".
    cleaned.removeIf([](QChar c) {
        return c == u'-' || c == u'/' || c == u'(' || c == u')' || c == u'+';
    });
    return cleaned;
}

QByteArray dialString(const QString &init, const QString &number)
{
    // The modem carries out a command only once the carriage return arrives. "ATDT" and "123" give
    // "ATDT123\r".
    return Cp1252::encode(init + number) + '\r';
}

QByteArray hangUpString(const QString &hangUp)
{
    return Cp1252::encode(hangUp) + '\r';
}

QUrl telUri(const QString &cleanedNumber)
{
    // Everything but digits and letters is encoded: a blank or "#" would end
    // the URI or start its fragment.
    const QByteArray number = QUrl::toPercentEncoding(cleanedNumber.left(kDialerLimit), "*");
    // The number is cut to the limit before encoding, so a percent sequence is never split. "12#3"
    // becomes "tel:12%233".
    return QUrl::fromEncoded("tel:" + number, QUrl::StrictMode);
}

void ModemSettings::read(const IniFile &ini)
{
    // A missing key gives 2; values outside the range move to the nearest end, so 0 becomes 1 and
    // 7 becomes 4.
    com = std::clamp(ini.readInteger(kSection, QStringLiteral("Com"), 2), 1, 4);
    init = ini.readString(kSection, QStringLiteral("Init"), QStringLiteral("ATDT"));
    hangUp = ini.readString(kSection, QStringLiteral("HangUp"), QStringLiteral("ATH"));
    dialer = ini.readBool(kSection, QStringLiteral("Wahlhilfe"), false);
    device = ini.readString(kSection, QStringLiteral("Device"));
}

void ModemSettings::write(IniFile &ini) const
{
    ini.writeInteger(kSection, QStringLiteral("Com"), com);
    ini.writeString(kSection, QStringLiteral("Init"), init);
    ini.writeString(kSection, QStringLiteral("HangUp"), hangUp);
    ini.writeBool(kSection, QStringLiteral("Wahlhilfe"), dialer);
    // A blank device removes the key, so a path stored earlier does not come back at the next read
    // and override the COM number.
    if (device.trimmed().isEmpty())
        ini.deleteKey(kSection, QStringLiteral("Device"));
    else
        ini.writeString(kSection, QStringLiteral("Device"), device.trimmed());
}

QString ModemSettings::devicePath() const
{
    // device is stored untrimmed by read, so it is trimmed at each use. deviceName tests the same
    // condition, which keeps the name in messages in step with the port opened.
    return device.trimmed().isEmpty() ? TSerial::comDevice(com) : device.trimmed();
}

QString ModemSettings::deviceName() const
{
    return device.trimmed().isEmpty() ? QStringLiteral("COM%1").arg(com) : device.trimmed();
}

} // namespace PhoneDialing
