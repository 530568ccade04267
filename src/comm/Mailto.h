#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class DesktopLauncher;

// An e-mail handed to the desktop's mail program as a mailto: URI (RFC 6068).
namespace Mailto {

// The recipients (one or several, separated by blanks, commas or
// semicolons), subject and body as a mailto: URI. Everything but the
// unreserved characters is percent-encoded as UTF-8; each line break of
// the body becomes %0D%0A. Empty fields are left out.
QByteArray uri(const QString &recipients, const QString &subject, const QString &body);

// The result code the messages show: 0 when the mail program took the mail,
// 1 when the desktop has none or could not hand it over.
int send(DesktopLauncher &desktop, const QString &recipients, const QString &subject,
         const QString &body);

// "Ein Fehler (Nr. " code ") ist aufgetreten oder Benutzer hat abgebrochen!"
QString failureText(int code);

} // namespace Mailto
