#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

class IniFile;
class TAdresse;

// The rules of dialing a number: what is taken from the address, how a typed
// number is cleaned, and what goes to the modem or the desktop.
namespace PhoneDialing {

// Telefon1, Telefon2 and Handy, in this order, without the empty ones.
QStringList numbersOf(const TAdresse &address);

// Drops "-", "/", "(", ")" and "+"; nothing else changes.
QString cleanNumber(const QString &typed);

// The dial command, the number and a carriage return, in Windows-1252.
QByteArray dialString(const QString &init, const QString &number);
// The hang-up command and a carriage return.
QByteArray hangUpString(const QString &hangUp);

// The number as a tel: URI for the desktop's telephony program; like the
// dialer it takes the first 80 characters.
QUrl telUri(const QString &cleanedNumber);
constexpr int kDialerLimit = 80;

// Section "Modem" of the settings file.
struct ModemSettings {
    int com = 2;            // "Com", 1 to 4
    QString init = QStringLiteral("ATDT");
    QString hangUp = QStringLiteral("ATH");
    bool dialer = false;    // "Wahlhilfe"
    QString device;         // "Device": a device path instead of COM n

    void read(const IniFile &ini);
    void write(IniFile &ini) const;

    // The device opened and the name messages show: the path when one is
    // set, else "COM" n.
    QString devicePath() const;
    QString deviceName() const;
};

} // namespace PhoneDialing
