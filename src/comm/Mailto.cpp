/*
 * Builds a mailto: URI from plain text and hands it to the desktop. send first checks that a
 * handler exists, then passes the result of uri through a strict parse before opening it. Its
 * nonzero result is meant for failureText, which puts it into the message.
 */
#include "comm/Mailto.h"

#include "platform/DesktopLauncher.h"

#include <QRegularExpression>
#include <QStringList>

namespace Mailto {

namespace {

QByteArray encoded(const QString &text, const QByteArray &keep = {})
{
    return QUrl::toPercentEncoding(text, keep);
}

QString crlf(const QString &text)
{
    // Reducing every break to LF first keeps an existing CR LF from growing a second carriage
    // return.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(u'\r', u'\n');
    return lines.replace(u'\n', QLatin1String("\r\n"));
}

} // namespace

QByteArray uri(const QString &recipients, const QString &subject, const QString &body)
{
    // "a; b,c" gives "mailto:a,b,c": a run of separators counts as one. With no recipients the URI
    // still carries the subject and body.
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    QByteArray out = "mailto:";
    const QStringList to = recipients.split(separators, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < to.size(); ++i) {
        if (i > 0)
            out += ',';
        // "@" separates the parts of an address and stays as it is.
        out += encoded(to.at(i), "@");
    }
    QList<QByteArray> fields;
    if (!subject.isEmpty())
        fields << "subject=" + encoded(subject);
    if (!body.isEmpty())
        fields << "body=" + encoded(crlf(body));
    if (!fields.isEmpty())
        out += '?' + fields.join('&');
    return out;
}

int send(DesktopLauncher &desktop, const QString &recipients, const QString &subject,
         const QString &body)
{
    if (!desktop.hasHandler(QStringLiteral("mailto")))
        return 1;
    // Strict mode makes a malformed URI invalid instead of repairing it. No handler, an invalid
    // URI and a refused launch all return 1.
    const QUrl url = QUrl::fromEncoded(uri(recipients, subject, body), QUrl::StrictMode);
    return url.isValid() && desktop.openUri(url) ? 0 : 1;
}

QString failureText(int code)
{
    return QStringLiteral("Ein Fehler (Nr. %1) ist aufgetreten oder Benutzer hat abgebrochen!").arg(code);
}

} // namespace Mailto
