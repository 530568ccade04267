/*
 * Runs a sync against a local server that sends one fixed answer, whatever it is asked. Each case
 * pairs a useless answer with the message the user must get, and checks that the failure leaves no
 * trace: no save, no state file, and the book still with its one address. Server and test share a
 * thread, so the answer goes out only while the sync lets events run.
 */
#include "data/AddressBook.h"
#include "sync/DavClient.h"
#include "sync/SyncEngine.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A server that answers every request with the same bytes and then keeps
// the connection open.
class Answering : public QTcpServer {
public:
    explicit Answering(QByteArray answer) : m_answer(std::move(answer))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                // Nothing is parsed: arriving bytes count as a request. The socket is never closed
                // here, so the client must end the wait by itself.
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    s->write(m_answer);
                });
            }
        });
        // Port 0 lets the system pick a free one, which url() then reads back.
        listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/book/").arg(serverPort())); }

private:
    QByteArray m_answer;
};

TEST(SyncHostileServer, ABrokenOrSilentServerEndsTheSyncWithItsMessageAndChangesNothing)
{
    // The first case promises 100000 bytes and sends 14, so only the timeout can end it. The
    // second is complete, its 9 bytes matching the length, and so gets as far as the parser.
    const struct {
        const char *what;
        QByteArray answer;
        QString message;
    } cases[] = {
        {"headers, then silence",
         "HTTP/1.1 207 Multi-Status\r\nContent-Length: 100000\r\n\r\n<d:multistatus",
         QStringLiteral("Der Server antwortet nicht.")},
        {"not XML", "HTTP/1.1 207 Multi-Status\r\nContent-Length: 9\r\n\r\nnot <xml>",
         QStringLiteral("Die Antwort des Servers ist nicht lesbar.")},
        {"server error", "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n",
         QStringLiteral("Der Server meldet einen Fehler (503).")},
        {"forbidden", "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n",
         QStringLiteral("Der Server verweigert den Zugriff auf das Adressbuch.")},
    };
    for (const auto &c : cases) {
        Answering server(c.answer);
        DavClient client({server.url(), QStringLiteral("anna"), QStringLiteral("pw"), {}});
        // In milliseconds; keeps the silent case short.
        client.setTimeout(300);
        AddressBook book;
        TAdresse a;
        a.set(fName, QStringLiteral("Adler"));
        book.addAddress(a);
        TempProgramDir dir;
        bool saved = false;
        // The callback would report success, so saved staying false shows it was not called at
        // all.
        const SyncResult r = SyncEngine(client).sync(book, server.url(), dir.file(QStringLiteral("VLD20.SYN")),
                                                     [&] { return saved = true; });
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_FALSE(saved) << c.what;
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("VLD20.SYN")))) << c.what;
        EXPECT_EQ(book.recordCount(), 1);
    }
}

} // namespace
