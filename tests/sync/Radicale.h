#pragma once

#include "sync/DavClient.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// A real Radicale on a free local port with a temporary storage folder and
// one user with a password; started once per test binary.
class Radicale {
public:
    static Radicale &instance();
    static constexpr const char *kUser = "anna";
    static constexpr const char *kPassword = "geheim 42";

    bool running() const { return m_process && m_process->state() == QProcess::Running; }
    bool start();
    void stop();
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port)); }
    // A new, empty address book of the user.
    QUrl newBook(const QString &name);
    DavAccount account(const QUrl &url, const QString &password = kPassword) const
    {
        return {url, QString::fromLatin1(kUser), password, {}};
    }
    ~Radicale();

private:
    Radicale();
    QTemporaryDir m_dir;
    int m_port = 0;
    std::unique_ptr<QProcess> m_process;
};
