/*
 * Starts and stops a Radicale process that the tests of one binary share. The constructor writes
 * the user file and settles the port before the first start. Both outlast stop(), as does the
 * storage folder, so a restarted server has the same address and the same books.
 */
#include "Radicale.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

Radicale &Radicale::instance()
{
    static Radicale server;
    return server;
}

Radicale::Radicale()
{
    QFile users(m_dir.filePath(QStringLiteral("users")));
    if (users.open(QIODevice::WriteOnly))
        users.write(QByteArray(kUser) + ':' + kPassword + '\n');
    // Port 0 makes the system choose a free port. The probe has to close before Radicale can bind
    // it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    m_port = probe.serverPort();
    probe.close();
    start();
}

Radicale::~Radicale() { stop(); }

bool Radicale::start()
{
    // Makes repeated calls cheap, so a test's SetUp can call this whether or not an earlier test
    // stopped the server.
    if (running())
        return true;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    // Debian's script, with the system's Python.
    m_process->start(QStringLiteral("radicale"),
                     {QStringLiteral("--server-hosts"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                      QStringLiteral("--storage-filesystem-folder"), m_dir.filePath(QStringLiteral("storage")),
                      QStringLiteral("--auth-type"), QStringLiteral("htpasswd"),
                      QStringLiteral("--auth-htpasswd-filename"), m_dir.filePath(QStringLiteral("users")),
                      QStringLiteral("--auth-htpasswd-encryption"), QStringLiteral("plain"),
                      QStringLiteral("--auth-delay"), QStringLiteral("0"),
                      QStringLiteral("--logging-level"), QStringLiteral("error")});
    if (!m_process->waitForStarted(5000))
        return false;
    // A started process does not listen yet, so the port is tried until it accepts. With 200
    // rounds of up to 100 ms waiting and 20 ms sleep, this gives up after about 24 s.
    for (int i = 0; i < 200 && m_process->state() == QProcess::Running; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (socket.waitForConnected(100))
            return true;
        QThread::msleep(20);
    }
    return false;
}

void Radicale::stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    // Asks politely first, and kills after 3 s without an end. The process has to be gone before
    // reset(), and the port with it, for a later start() to bind again.
    if (!m_process->waitForFinished(3000))
        m_process->kill();
    m_process->waitForFinished(3000);
    m_process.reset();
}

QUrl Radicale::newBook(const QString &name)
{
    // The name serves as path segment and as display name, so it has to be fit for both a URL and
    // XML text.
    const QUrl url = base().resolved(QUrl(QStringLiteral("/%1/%2/").arg(QString::fromLatin1(kUser), name)));
    DavClient client(account(url));
    const QByteArray body =
        "<?xml version=\"1.0\"?><d:mkcol xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
        "<d:set><d:prop><d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>"
        "<d:displayname>" + name.toUtf8() + "</d:displayname></d:prop></d:set></d:mkcol>";
    client.send("MKCOL", url, body);
    return url;
}
