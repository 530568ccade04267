/*
 * Sends one HTTP request and turns Qt's asynchronous reply into a plain return value by running a
 * local event loop until the reply finishes. A size limit, an overall deadline and the cancel
 * callback can each end the wait by aborting the reply, and each leaves a flag behind. After the
 * loop these flags are looked at before Qt's own error, since an abort looks the same to Qt
 * whatever its reason. message() then gives the text for a reply the caller has found to be no
 * success.
 */
#include "sync/DavClient.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>

DavClient::DavClient(DavAccount account) : m_account(std::move(account))
{
    // Redirects are followed, but not from https down to http.
    m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

DavReply DavClient::send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
                         const QList<QPair<QByteArray, QByteArray>> &headers)
{
    if (m_cancelled && m_cancelled()) {
        DavReply stopped;
        stopped.error = QStringLiteral("Der Abgleich wurde abgebrochen.");
        return stopped;
    }
    ++m_requests;
    if (m_beforeSend)
        m_beforeSend(verb, url);
    QNetworkRequest request(url);
    // Credentials go with every request; a 401 is then the answer to them.
    request.setRawHeader("Authorization",
                         "Basic " + (m_account.user + u':' + m_account.password).toUtf8().toBase64());
    if (!body.isEmpty())
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    // Set after the default Content-Type, so a caller that sends something other than XML can
    // replace it here.
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(m_timeoutMs);

    DavReply result;
    QNetworkReply *reply = m_manager.sendCustomRequest(request, verb, body);
    // The loop is also the context of the connections below: they end with it, so the reply, which
    // lives a little longer, can't call lambdas that refer to locals already gone.
    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > kMaxBody && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    // The decision must fall inside this handler; if it returns without ignoring the errors, Qt
    // breaks off the handshake and the digest noted here explains why.
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError> &errors) {
        const QSslCertificate cert = errors.isEmpty() ? QSslCertificate() : errors.first().certificate();
        const QString digest = QString::fromLatin1(cert.digest(QCryptographicHash::Sha256).toHex());
        if (!m_account.trustedCertificate.isEmpty() && digest == m_account.trustedCertificate)
            reply->ignoreSslErrors(errors);
        else
            result.certificate = digest;
    });
    // A server that sends a byte now and then never meets the transfer
    // timeout; the whole request has a limit too.
    QTimer deadline;
    deadline.setSingleShot(true);
    bool overdue = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        overdue = true;
        reply->abort();
    });
    // With the default of 30000 ms this allows 300 seconds for the whole request.
    deadline.start(m_timeoutMs * 10);
    QTimer poll;
    bool cancelled = false;
    if (m_cancelled) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (m_cancelled()) {
                cancelled = true;
                reply->abort();
            }
        });
        poll.start(50);
    }
    // A reply that has already finished would not emit the signal again, and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.url = reply->url();
    result.etag = reply->rawHeader("ETag");
    if (cancelled) {
        result.error = QStringLiteral("Der Abgleich wurde abgebrochen.");
    } else if (overdue) {
        result.error = QStringLiteral("Der Server antwortet nicht.");
    } else if (tooLarge) {
        result.error = QStringLiteral("Die Antwort des Servers ist zu groß.");
    } else if (!result.certificate.isEmpty()) {
        result.error = QStringLiteral("Das Zertifikat des Servers ist nicht vertrauenswürdig "
                                      "(SHA-256: %1).").arg(result.certificate);
    } else if (result.status == 0 || (reply->error() > QNetworkReply::NoError && reply->error() < 200)) {
        // No answer, or one broken off (a timeout after the headers).
        result.status = 0;
        switch (reply->error()) {
        case QNetworkReply::TimeoutError:
        // Aborts by the handlers above were sorted out before, so a cancelled operation at this
        // point comes from the transfer timeout.
        case QNetworkReply::OperationCanceledError:
            result.error = QStringLiteral("Der Server antwortet nicht.");
            break;
        case QNetworkReply::HostNotFoundError:
            result.error = QStringLiteral("Der Server %1 wurde nicht gefunden.").arg(url.host());
            break;
        case QNetworkReply::SslHandshakeFailedError:
            result.error = QStringLiteral("Die sichere Verbindung zum Server kam nicht zustande.");
            break;
        default:
            result.error = QStringLiteral("Keine Verbindung zum Server (%1).").arg(reply->errorString());
        }
    } else {
        result.body = reply->readAll();
        // Checked again because the progress signal need not have reported the last bytes.
        if (result.body.size() > kMaxBody) {
            result.body.clear();
            result.error = QStringLiteral("Die Antwort des Servers ist zu groß.");
        }
    }
    reply->deleteLater();
    return result;
}

QString DavClient::message(const DavReply &reply)
{
    if (!reply.ok())
        return reply.error;
    // Success codes have no case of their own, so callers test the status first: 503 gives the
    // server error text, 412 and even 200 the one for an unexpected answer.
    switch (reply.status) {
    case 401:
        return QStringLiteral("Der Server hat Benutzername oder Kennwort abgelehnt.");
    case 403:
        return QStringLiteral("Der Server verweigert den Zugriff auf das Adressbuch.");
    case 404:
        return QStringLiteral("Das Adressbuch wurde auf dem Server nicht gefunden.");
    default:
        break;
    }
    if (reply.status >= 500)
        return QStringLiteral("Der Server meldet einen Fehler (%1).").arg(reply.status);
    return QStringLiteral("Der Server hat unerwartet geantwortet (%1).").arg(reply.status);
}
