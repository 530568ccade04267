#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

// The server's answer to one request. `error` is the German text of a
// failure (no network, certificate, timeout, a body too large); a plain
// HTTP status, even 4xx or 5xx, is no error here.
struct DavReply {
    int status = 0;
    QByteArray body;
    QByteArray etag;
    QUrl url;          // after redirects
    QString error;
    QString certificate; // SHA-256 of a certificate that was refused
    bool ok() const { return error.isEmpty(); }
};

// Where and as whom the client speaks.
struct DavAccount {
    QUrl url;              // the base URL or the address book
    QString user;
    QString password;
    QString trustedCertificate; // SHA-256 (hex) the user accepted for this server
};

// Speaks HTTP to one server, one request at a time, waiting in a local
// event loop so the window keeps painting. Every request has a timeout and a
// bounded answer; `cancelled` is asked while waiting.
class DavClient {
public:
    explicit DavClient(DavAccount account);

    static constexpr int kTimeoutMs = 30000;
    static constexpr qsizetype kMaxBody = 64 * 1024 * 1024;

    DavReply send(const QByteArray &verb, const QUrl &url, const QByteArray &body = {},
                  const QList<QPair<QByteArray, QByteArray>> &headers = {});

    const DavAccount &account() const { return m_account; }
    int requestCount() const { return m_requests; }
    void setCancelled(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // Called before each request goes out (tests stop the server there).
    void setBeforeSend(std::function<void(const QByteArray &verb, const QUrl &url)> hook)
    {
        m_beforeSend = std::move(hook);
    }

    // The German message for a failed reply or a status that is no success.
    static QString message(const DavReply &reply);

private:
    DavAccount m_account;
    QNetworkAccessManager m_manager;
    std::function<bool()> m_cancelled;
    std::function<void(const QByteArray &, const QUrl &)> m_beforeSend;
    int m_requests = 0;
    int m_timeoutMs = kTimeoutMs;
};
