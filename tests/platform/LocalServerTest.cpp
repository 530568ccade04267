#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Hands out item values the way the main window does for its current address.
struct FakeAddress : TopicSource {
    QStringList opened;
    QString name = QStringLiteral("Müller");

    bool openConversation(const QString &topic) override
    {
        opened << topic;
        return topic.compare(u"Adresse", Qt::CaseInsensitive) == 0;
    }
    std::optional<QString> item(const QString &, const QString &item) override
    {
        if (item.compare(u"Name", Qt::CaseInsensitive) == 0)
            return name;
        if (item.compare(u"Info", Qt::CaseInsensitive) == 0)
            return QStringLiteral("Zeile 1\x02Zeile 2");
        return std::nullopt;
    }
};

void spin()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

template <typename Predicate> bool spinUntil(Predicate done, int timeoutMs = 2000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        spin();
    return done();
}

// The blocking client calls run on a thread of their own while this thread serves.
template <typename Call> auto offThread(Call call)
{
    auto result = std::async(std::launch::async, call);
    while (result.wait_for(1ms) != std::future_status::ready)
        spin();
    return result.get();
}

// One connection driven from the serving thread: it only waits by running the event loop.
class Conversation {
public:
    Conversation()
    {
        m_socket.connectToServer(LocalServer::socketPath());
        m_socket.waitForConnected(1000);
    }
    bool connected() const { return m_socket.state() == QLocalSocket::ConnectedState; }

    QList<QByteArray> send(const QByteArray &bytes, int replies = 1)
    {
        m_socket.write(bytes);
        spinUntil([&] {
            m_buffer += m_socket.readAll();
            return m_buffer.count('\0') >= replies
                || m_socket.state() == QLocalSocket::UnconnectedState;
        });
        QList<QByteArray> out;
        qsizetype end;
        while ((end = m_buffer.indexOf('\0')) >= 0) {
            out << m_buffer.left(end);
            m_buffer.remove(0, end + 1);
        }
        return out;
    }
    bool closedByServer()
    {
        return spinUntil([&] { return m_socket.state() == QLocalSocket::UnconnectedState; });
    }

private:
    QLocalSocket m_socket;
    QByteArray m_buffer;
};

mode_t modeOf(const QString &path, mode_t *type = nullptr)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    if (type)
        *type = st.st_mode & S_IFMT;
    return st.st_mode & 07777;
}

class LocalServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_platform";
            static char *argv[] = {name, nullptr};
            m_app = std::make_unique<QCoreApplication>(argc, argv);
        }
        ASSERT_TRUE(m_runtime.isValid());
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void TearDown() override
    {
        if (m_oldRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    QString socketDir() const { return m_runtime.path() + QStringLiteral("/velunda"); }

    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
    std::unique_ptr<QCoreApplication> m_app;
};

// A socket file at the server's place that no server of ours made.
int boundSocketFile()
{
    const QByteArray path = QFile::encodeName(LocalServer::socketPath());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST_F(LocalServerTest, SocketLivesInTheRuntimeDirectoryForTheUserAlone)
{
    EXPECT_EQ(LocalServer::socketPath(), socketDir() + QStringLiteral("/vld20.socket"));
    // A directory left too open by someone else's tool is tightened, not trusted as is.
    ASSERT_TRUE(QDir().mkdir(socketDir()));
    ::chmod(QFile::encodeName(socketDir()).constData(), 0755);

    LocalServer server;
    ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
    mode_t type = 0;
    EXPECT_EQ(modeOf(socketDir(), &type), 0700u);
    EXPECT_EQ(type, mode_t(S_IFDIR));
    EXPECT_EQ(modeOf(LocalServer::socketPath(), &type), 0600u);
    EXPECT_EQ(type, mode_t(S_IFSOCK));
}

TEST_F(LocalServerTest, RefusesADirectoryThatIsNoPlainDirectory)
{
    QTemporaryDir elsewhere;
    const struct {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"symlink", [&] { QFile::link(elsewhere.path(), socketDir()); }},
        {"file", [&] { QFile f(socketDir()); f.open(QIODevice::WriteOnly); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(socketDir());
        c.make();
        LocalServer server;
        EXPECT_FALSE(server.listen());
        EXPECT_TRUE(server.errorString().contains(socketDir())) << server.errorString().toStdString();
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    }
}

TEST_F(LocalServerTest, AnswersEachRequestOfAConnectionInTurn)
{
    FakeAddress address;
    LocalServer server;
    server.setTopicSource(&address);
    int activations = 0;
    QStringList shown;
    QObject::connect(&server, &LocalServer::activateRequested, [&] { ++activations; });
    QObject::connect(&server, &LocalServer::showAddressRequested,
                     [&](const QString &id) { shown << id; });
    ASSERT_TRUE(server.listen()) << server.errorString().toStdString();

    const struct {
        QByteArray request;
        QByteArray reply;
    } cases[] = {
        {"ACTIVATE\n", "+"},
        {"SHOW 17\r\n", "+"},
        {"show  42\n", "+"},
        {"SHOW\n", "-Erwartet: SHOW <ID>"},
        {"SHOW 1 2\n", "-Erwartet: SHOW <ID>"},
        {"GET Adresse Name\n", "+Müller"},
        {"GET ADRESSE Info\r\n", "+Zeile 1\x02Zeile 2"},
        {"GET Adresse Fehlt\n", "-Unbekanntes Element"},
        {"GET Firma Name\n", "-Unbekanntes Thema"},
        {"GET Adresse\n", "-Erwartet: GET <Thema> <Element>"},
        {"\n", "-Unbekannte Anfrage"},
        {"RUN /bin/sh\n", "-Unbekannte Anfrage"},
        {QByteArray(4096, 'x') + '\n', "-Unbekannte Anfrage"}, // longest line still read
    };
    QByteArray all;
    QList<QByteArray> expected;
    for (const auto &c : cases) {
        all += c.request;
        expected << c.reply;
    }
    Conversation conversation;
    ASSERT_TRUE(conversation.connected());
    // Sent in one go: the server must split the stream itself.
    EXPECT_EQ(conversation.send(all, int(expected.size())), expected);

    ASSERT_TRUE(spinUntil([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("17"), QStringLiteral("42")}));
    EXPECT_EQ(activations, 1);
}

TEST_F(LocalServerTest, TakesTheValuesAgainForEveryConversation)
{
    FakeAddress address;
    LocalServer server;
    server.setTopicSource(&address);
    ASSERT_TRUE(server.listen());

    Conversation first;
    EXPECT_EQ(first.send("GET Adresse Name\nGET adresse Info\nGET Adresse Name\n", 3).size(), 3);
    EXPECT_EQ(address.opened, QStringList{QStringLiteral("Adresse")});

    address.name = QStringLiteral("Schulze");
    Conversation second;
    EXPECT_EQ(second.send("GET Adresse Name\n"), QList<QByteArray>{"+Schulze"});
    EXPECT_EQ(address.opened.size(), 2);

    // An unknown topic is asked about again: it was never opened.
    first.send("GET Firma Name\nGET Firma Name\n", 2);
    EXPECT_EQ(address.opened.size(), 4);
}

TEST_F(LocalServerTest, WithoutSourceNoTopicIsKnown)
{
    LocalServer server;
    ASSERT_TRUE(server.listen());
    Conversation conversation;
    EXPECT_EQ(conversation.send("GET Adresse Name\n"), QList<QByteArray>{"-Unbekanntes Thema"});
}

TEST_F(LocalServerTest, OverlongRequestIsRefusedAndTheConnectionClosed)
{
    LocalServer server;
    ASSERT_TRUE(server.listen());
    Conversation conversation;
    EXPECT_EQ(conversation.send(QByteArray(5000, 'x')), QList<QByteArray>{"-Anfrage zu lang"});
    EXPECT_TRUE(conversation.closedByServer());

    // The server goes on serving others.
    Conversation next;
    EXPECT_EQ(next.send("ACTIVATE\n"), QList<QByteArray>{"+"});
}

TEST_F(LocalServerTest, SocketLeftByACrashedCopyIsReplaced)
{
    ASSERT_TRUE(QDir().mkdir(socketDir()));
    const int fd = boundSocketFile();
    ASSERT_GE(fd, 0);
    ::close(fd); // the file stays, nobody listens on it

    LocalServer server;
    ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
    EXPECT_TRUE(offThread([] { return LocalServer::activateRunningCopy(); }));
}

TEST_F(LocalServerTest, SecondServerGivesWayToTheRunningCopy)
{
    auto first = std::make_unique<LocalServer>();
    ASSERT_TRUE(first->listen());

    LocalServer second;
    EXPECT_FALSE(second.listen());
    EXPECT_EQ(second.errorString(), QStringLiteral("Velunda läuft bereits."));
    EXPECT_TRUE(offThread([] { return LocalServer::activateRunningCopy(); }));

    first.reset();
    EXPECT_FALSE(QFile::exists(LocalServer::socketPath()));
}

TEST_F(LocalServerTest, ActivatingAsksTheRunningCopy)
{
    EXPECT_FALSE(LocalServer::activateRunningCopy(200));
    EXPECT_EQ(LocalServer::request("ACTIVATE", 200), std::nullopt);

    LocalServer server;
    int activations = 0;
    QObject::connect(&server, &LocalServer::activateRequested, [&] { ++activations; });
    ASSERT_TRUE(server.listen());
    EXPECT_TRUE(offThread([] { return LocalServer::activateRunningCopy(); }));
    EXPECT_TRUE(spinUntil([&] { return activations == 1; }));
    EXPECT_EQ(offThread([] { return LocalServer::request("GET Adresse Name"); }),
              std::optional<QByteArray>("-Unbekanntes Thema"));
}

TEST_F(LocalServerTest, ACopyThatDoesNotAnswerCountsAsNotRunning)
{
    // Accepts connections (the kernel queues them) but never reads or replies.
    ASSERT_TRUE(QDir().mkdir(socketDir()));
    const int fd = boundSocketFile();
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::listen(fd, 4), 0);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(LocalServer::activateRunningCopy(200));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
    ::close(fd);
}

} // namespace
