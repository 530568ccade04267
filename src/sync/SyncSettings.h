#pragma once

#include <QString>
#include <QUrl>

class IniFile;

// Where the sync goes, kept in the settings file: never the password, which
// lives in the desktop's secret store (Passwords).
struct SyncSettings {
    QString server;       // the base URL the user gave
    QString addressBook;  // the collection found or chosen below it
    QString user;
    QString certificate;  // SHA-256 of a certificate the user accepted

    bool configured() const { return !addressBook.isEmpty() && !user.isEmpty(); }
    static SyncSettings read(const IniFile &ini);
    void write(IniFile &ini) const;
    static QString section() { return QStringLiteral("Abgleich"); }
};

// The password of a user on a server in the desktop's secret store
// (QtKeychain). Without a secret service both fail and say why in German;
// the caller then asks for the password each time.
namespace Passwords {
bool read(const QString &server, const QString &user, QString &password, QString &why);
bool write(const QString &server, const QString &user, const QString &password, QString &why);
QString noStoreText();
} // namespace Passwords
