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
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr int LongValue = 1000;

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
        if (item.compare(u"Lang", Qt::CaseInsensitive) == 0)
            return QString(LongValue, u'x');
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

    // Read in one go, the earlier SHOW is pointless: only the newest reaches the window.
    ASSERT_TRUE(spinUntil([&] { return shown.size() == 1; }));
    spinUntil([&] { return false; }, 50);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("42")}));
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

TEST_F(LocalServerTest, AServerThatEndsLeavesTheSocketOfANewerOne)
{
    auto older = std::make_unique<LocalServer>();
    ASSERT_TRUE(older->listen());
    ASSERT_TRUE(QFile::remove(LocalServer::socketPath())); // e.g. by a cleaning tool
    LocalServer newer;
    ASSERT_TRUE(newer.listen()) << newer.errorString().toStdString();

    older.reset();
    EXPECT_TRUE(offThread([] { return LocalServer::activateRunningCopy(); }));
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

// A plain client socket, so that the test decides when (and whether) it reads.
class RawClient {
public:
    RawClient() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~RawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool connect()
    {
        const QByteArray path = QFile::encodeName(LocalServer::socketPath());
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        return ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::fcntl(m_fd, F_SETFL, O_NONBLOCK) == 0;
    }
    // Bytes the kernel took; 0 when the connection is full.
    qsizetype send(const QByteArray &bytes)
    {
        const ssize_t n = ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        return n > 0 ? n : 0;
    }
    void finishSending() { ::shutdown(m_fd, SHUT_WR); }
    // Reads what has arrived; false once the server has closed the connection.
    bool receive(QByteArray &into)
    {
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n > 0)
                into.append(chunk, n);
            else
                return n < 0 && errno == EAGAIN;
        }
    }

private:
    int m_fd;
};

// Sends request after request as far as the server lets them in, serving
// meanwhile, without ever reading a reply. Returns how many went in whole.
qsizetype floodWithoutReading(RawClient &client, const QByteArray &request,
                              const std::function<void()> &observe)
{
    const QByteArray batch = request.repeated(64);
    qsizetype sent = 0;
    // Stops once the connection has stayed full for a good many rounds of serving.
    for (int stuck = 0; stuck < 200 && sent < 4 * 1024 * 1024;) {
        // The stream stays whole requests in a row, whatever part of a batch went in.
        const qsizetype n = client.send(batch.mid(sent % batch.size()));
        sent += n;
        stuck = n > 0 ? 0 : stuck + 1;
        spin();
        observe();
    }
    return sent / request.size();
}

TEST_F(LocalServerTest, AClientThatDoesNotReadCannotMakeTheServerBufferWithoutBound)
{
    FakeAddress address;
    LocalServer server;
    server.setTopicSource(&address);
    ASSERT_TRUE(server.listen());

    RawClient client;
    ASSERT_TRUE(client.connect());
    const QByteArray request = "GET Adresse Lang\n";
    qint64 most = 0;
    const qsizetype requests =
        floodWithoutReading(client, request, [&] { most = qMax(most, server.bufferedBytes()); });

    // The replies are many times what the server holds back; the rest waits
    // unread in the client's socket.
    EXPECT_GT(requests * LongValue, 4 * LocalServer::MaxBufferedBytes);
    EXPECT_LE(most, LocalServer::MaxBufferedBytes + LongValue + 2);

    // Nothing was dropped: once the client reads, every request gets its
    // reply, also when it has said it sends no more.
    client.finishSending();
    QByteArray replies;
    ASSERT_TRUE(spinUntil([&] {
        client.receive(replies);
        return replies.count('\0') >= requests;
    }, 10000)) << replies.count('\0') << " of " << requests;
    EXPECT_EQ(replies.count('\0'), requests);
    EXPECT_EQ(replies.left(LongValue + 2), '+' + QByteArray(LongValue, 'x') + '\0');
}

TEST_F(LocalServerTest, ConnectionsThatStayIdleOrStalledAreClosed)
{
    FakeAddress address;
    LocalServer server;
    server.setTopicSource(&address);
    // Long enough that a loaded machine still sees the connection open first.
    server.setIdleTimeout(1000);
    ASSERT_TRUE(server.listen());

    const struct {
        const char *what;
        QByteArray request; // sent again and again, the replies never read
    } cases[] = {
        {"sends nothing", {}},
        {"reads no replies", "GET Adresse Lang\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client;
        ASSERT_TRUE(client.connect());
        if (!c.request.isEmpty())
            floodWithoutReading(client, c.request, [] {});
        ASSERT_TRUE(spinUntil([&] { return server.connectionCount() == 1; }));
        EXPECT_TRUE(spinUntil([&] { return server.connectionCount() == 0; }, 5000));
        QByteArray ignored;
        EXPECT_FALSE(client.receive(ignored));
    }
}

TEST_F(LocalServerTest, AFullServerMakesRoomByClosingTheConnectionIdleLongest)
{
    LocalServer server;
    ASSERT_TRUE(server.listen());
    std::vector<std::unique_ptr<Conversation>> open;
    for (int i = 0; i < LocalServer::MaxConnections; ++i) {
        open.push_back(std::make_unique<Conversation>());
        ASSERT_EQ(open.back()->send("ACTIVATE\n"), QList<QByteArray>{"+"}) << i;
    }
    // The first has been idle longest.
    open.front()->send("ACTIVATE\n");

    Conversation oneMore;
    EXPECT_EQ(oneMore.send("ACTIVATE\n"), QList<QByteArray>{"+"});
    EXPECT_EQ(server.connectionCount(), LocalServer::MaxConnections);
    EXPECT_EQ(open[1]->send({}), QList<QByteArray>{"-Zu viele Verbindungen"});
    EXPECT_TRUE(open[1]->closedByServer());
    EXPECT_EQ(open.back()->send("ACTIVATE\n"), QList<QByteArray>{"+"}) << "the others stay";
}

TEST_F(LocalServerTest, SlowAndIdleClientsCannotKeepOthersOut)
{
    FakeAddress address;
    LocalServer server;
    server.setTopicSource(&address);
    // Shorter than the default, so that the test need not wait long.
    server.setLineTimeout(300);
    ASSERT_TRUE(server.listen());

    std::vector<std::unique_ptr<RawClient>> idle(100);
    for (auto &c : idle) {
        c = std::make_unique<RawClient>();
        ASSERT_TRUE(c->connect());
    }
    std::vector<std::unique_ptr<RawClient>> dripping(LocalServer::MaxConnections);
    for (auto &c : dripping) {
        c = std::make_unique<RawClient>();
        ASSERT_TRUE(c->connect());
        c->send("G");
    }
    spinUntil([&] { return false; }, 100);

    // A normal request and a second start are answered at once.
    EXPECT_EQ(offThread([] { return LocalServer::request("GET Adresse Name", 1000); }),
              std::optional<QByteArray>("+Müller"));
    EXPECT_TRUE(offThread([] { return LocalServer::activateRunningCopy(1000); }));
    EXPECT_LE(server.connectionCount(), LocalServer::MaxConnections);

    // A line that comes a byte at a time is not waited for beyond its deadline.
    RawClient drip;
    ASSERT_TRUE(drip.connect());
    QByteArray ignored;
    const bool closed = spinUntil([&] {
        drip.send("E");
        std::this_thread::sleep_for(20ms);
        spin();
        return !drip.receive(ignored);
    }, 5000);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ignored.isEmpty()) << "an unfinished line gets no reply: " << ignored.toStdString();

    // A client that finishes its line in time is served, and may wait
    // between requests.
    Conversation prompt;
    EXPECT_EQ(prompt.send("GET Adresse Name\n"), QList<QByteArray>{"+Müller"});
    spinUntil([&] { return false; }, 500);
    EXPECT_EQ(prompt.send("GET Adresse Name\n"), QList<QByteArray>{"+Müller"});
}

namespace {

// Sends SHOW first … first+count-1 as fast as the server takes them while
// taking every reply; returns the replies that were not "+".
int blastShows(int first, int count)
{
    RawClient client;
    if (!client.connect())
        return count;
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "SHOW " + QByteArray::number(first + i) + '\n';
    QByteArray in;
    qsizetype sent = 0;
    const QDeadlineTimer deadline(20000);
    while (in.count('\0') < count && !deadline.hasExpired()) {
        if (sent < out.size())
            sent += client.send(out.mid(sent, 64 * 1024));
        if (!client.receive(in))
            break;
        std::this_thread::sleep_for(100us);
    }
    int bad = count - int(in.count('\0'));
    for (const QByteArray &reply : in.split('\0'))
        if (!reply.isEmpty() && reply != "+")
            ++bad;
    return bad;
}

} // namespace

TEST_F(LocalServerTest, AFloodOfShowRequestsReachesTheWindowAsItsNewest)
{
    LocalServer server;
    ASSERT_TRUE(server.listen());
    QStringList shown;
    QObject::connect(&server, &LocalServer::showAddressRequested, &server,
                     [&](const QString &id) { shown << id; });

    constexpr int kClients = 4;
    constexpr int kEach = 20000;
    std::vector<std::future<int>> clients;
    for (int c = 0; c < kClients; ++c)
        clients.push_back(std::async(std::launch::async, blastShows, c * kEach, kEach));
    qint64 most = 0;
    for (auto &client : clients) {
        while (client.wait_for(0ms) != std::future_status::ready) {
            spin();
            most = qMax(most, server.bufferedBytes());
        }
        EXPECT_EQ(client.get(), 0) << "every request is answered with +";
    }
    EXPECT_LE(most, kClients * LocalServer::MaxBufferedBytes);
    // Each round of reading hands on one SHOW at most, not one per request.
    EXPECT_LT(shown.size(), kClients * kEach / 100) << shown.size();

    // Once all have their replies, only the newest is still to come.
    spinUntil([&] { return false; }, 50);
    const qsizetype before = shown.size();
    EXPECT_EQ(offThread([] { return LocalServer::request("SHOW 999999", 1000); }),
              std::optional<QByteArray>("+"));
    spinUntil([&] { return false; }, 100);
    EXPECT_EQ(shown.mid(before), QStringList{QStringLiteral("999999")});
}

// Lowers the process's file limit so that the next new descriptor fails, as
// when the program runs out of file handles; restores it when destroyed.
class NoFreeFileHandles {
public:
    NoFreeFileHandles()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        rlimit tight = m_old;
        tight.rlim_cur = rlim_t(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &tight);
    }
    ~NoFreeFileHandles() { ::setrlimit(RLIMIT_NOFILE, &m_old); }

private:
    rlimit m_old {};
};

TEST_F(LocalServerTest, KeepsListeningWhenAConnectionCannotBeAccepted)
{
    LocalServer server;
    ASSERT_TRUE(server.listen());
    RawClient client; // its descriptor is made while there are some
    QByteArray reply;
    {
        NoFreeFileHandles limit;
        ASSERT_TRUE(client.connect());
        ASSERT_TRUE(spinUntil([&] { return !server.errorString().isEmpty(); }));
        EXPECT_TRUE(server.isListening());
        EXPECT_TRUE(QFile::exists(LocalServer::socketPath()));
    }
    // Handles are free again: the waiting client is served, and so are new ones.
    ASSERT_GT(client.send("ACTIVATE\n"), 0);
    EXPECT_TRUE(spinUntil([&] {
        client.receive(reply);
        return reply.contains('\0');
    }));
    EXPECT_EQ(reply, QByteArray("+", 2));
    EXPECT_TRUE(offThread([] { return LocalServer::activateRunningCopy(); }));
}

} // namespace
