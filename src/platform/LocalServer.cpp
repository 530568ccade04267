#include "platform/LocalServer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QtDebug>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char Terminator = '\0';
// A copy that is alive accepts at once; this only bounds a hung one.
constexpr int LivenessTimeoutMs = 500;
// Out of file handles: the next attempt to accept waits this long.
constexpr int AcceptRetryMs = 100;

QString runtimeDirectory()
{
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!dir.isEmpty() && QDir::isAbsolutePath(dir))
        return dir;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The socket's directory must be ours alone: a real directory (no symlink
// someone could bend elsewhere), owned by us, mode 0700.
bool makePrivateDirectory(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("Das Verzeichnis %1 kann nicht angelegt werden (%2).")
                     .arg(path, systemError(errno));
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ELOOP)
            *error = QStringLiteral("%1 ist ein symbolischer Verweis und wird nicht benutzt.").arg(path);
        else if (e == ENOTDIR)
            *error = QStringLiteral("%1 ist kein Verzeichnis.").arg(path);
        else
            *error = QStringLiteral("Das Verzeichnis %1 kann nicht geöffnet werden (%2).")
                         .arg(path, systemError(e));
        return false;
    }
    struct stat st {};
    bool ok = true;
    if (::fstat(fd, &st) != 0) {
        *error = QStringLiteral("Das Verzeichnis %1 kann nicht geprüft werden (%2).")
                     .arg(path, systemError(errno));
        ok = false;
    } else if (st.st_uid != ::getuid()) {
        *error = QStringLiteral("Das Verzeichnis %1 gehört einem anderen Benutzer.").arg(path);
        ok = false;
    } else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        *error = QStringLiteral("Die Rechte des Verzeichnisses %1 können nicht gesetzt werden (%2).")
                     .arg(path, systemError(errno));
        ok = false;
    }
    ::close(fd);
    return ok;
}

bool peerIsCurrentUser(int fd)
{
    ucred cred {};
    socklen_t length = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0
        && length == sizeof cred && cred.uid == ::getuid();
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The client is plain POSIX so that it needs neither an application object
// nor an event loop: a second start asks before it builds any window.
int connectTo(const QString &path, int timeoutMs)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A blocking connect waits for room in a full backlog at most this long.
    timeval tv {};
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd p {fd, events, 0};
        const int result = ::poll(&p, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

bool sendAll(int fd, QByteArray bytes, const QDeadlineTimer &deadline)
{
    while (!bytes.isEmpty()) {
        const ssize_t n = ::send(fd, bytes.constData(), size_t(bytes.size()),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            bytes.remove(0, n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else if (!waitFor(fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

QByteArray usage(const char *form)
{
    return QByteArray("-Erwartet: ") + form;
}

} // namespace

void LocalConversation::append(QByteArrayView bytes)
{
    if (m_closed)
        return;
    m_buffer.remove(0, m_start);
    m_start = 0;
    m_buffer.append(bytes);
}

bool LocalConversation::hasPartialLine() const
{
    return !m_closed && m_buffer.size() > m_start && m_buffer.indexOf('\n', m_start) < 0;
}

std::optional<LocalConversation::Reply> LocalConversation::next(TopicSource *source)
{
    if (m_closed)
        return std::nullopt;
    const qsizetype lf = m_buffer.indexOf('\n', m_start);
    const qsizetype length = (lf < 0 ? m_buffer.size() : lf) - m_start;
    if (length > MaxRequest) {
        m_closed = true;
        m_buffer.clear();
        m_start = 0;
        return Reply {"-Anfrage zu lang", Reply::Action::Close, QString()};
    }
    if (lf < 0)
        return std::nullopt;
    const QByteArray line = m_buffer.mid(m_start, length);
    m_start = lf + 1;
    return answer(line, source);
}

LocalConversation::Reply LocalConversation::answer(const QByteArray &line, TopicSource *source)
{
    // simplified() also drops the CR of a CR LF line end.
    const QStringList words = QString::fromUtf8(line).simplified().split(u' ', Qt::SkipEmptyParts);
    const QString command = words.value(0).toUpper();
    using Action = Reply::Action;
    const auto reply = [](QByteArray text, Action action = Action::None, QString id = {}) {
        return Reply {std::move(text), action, std::move(id)};
    };

    if (command == u"ACTIVATE") {
        if (words.size() != 1)
            return reply(usage("ACTIVATE"));
        return reply("+", Action::Activate);
    }
    if (command == u"SHOW") {
        if (words.size() != 2)
            return reply(usage("SHOW <ID>"));
        return reply("+", Action::Show, words[1]);
    }
    if (command == u"GET") {
        if (words.size() != 3)
            return reply(usage("GET <Thema> <Element>"));
        const QString &topic = words[1];
        const QString key = topic.toCaseFolded();
        if (!source)
            return reply("-Unbekanntes Thema");
        if (!m_topics.contains(key)) {
            if (!source->openConversation(topic))
                return reply("-Unbekanntes Thema");
            m_topics.insert(key);
        }
        const std::optional<QString> value = source->item(topic, words[2]);
        if (!value)
            return reply("-Unbekanntes Element");
        QByteArray bytes = value->toUtf8();
        bytes.removeIf([](char c) { return c == Terminator; });
        return reply('+' + bytes);
    }
    return reply("-Unbekannte Anfrage");
}

// One client, on a plain non-blocking socket so that the server alone decides
// when it reads and what it holds.
struct LocalServer::Connection : QObject {
    explicit Connection(int descriptor)
        : socket(descriptor), fd(descriptor), reader(fd, QSocketNotifier::Read, this),
          writer(fd, QSocketNotifier::Write, this)
    {
        writer.setEnabled(false);
        idle.setSingleShot(true);
        line.setSingleShot(true);
        sinceProgress.start();
    }

    const Fd socket; // closed after its notifiers are gone
    const int fd;
    QSocketNotifier reader;
    QSocketNotifier writer;
    QTimer idle; // no progress either way for this long: closed
    QTimer line; // a request line not complete by then: closed
    QElapsedTimer sinceProgress; // the one idle longest makes room for a new one
    LocalConversation conversation;
    QByteArray unsent;
    bool inputEnded = false; // the client sends no more
    bool closing = false;    // nothing more is answered
};

QString LocalServer::socketPath()
{
    return runtimeDirectory() + QStringLiteral("/velunda/vld20.socket");
}

bool LocalServer::activateRunningCopy(int timeoutMs)
{
    const std::optional<QByteArray> reply = request("ACTIVATE", timeoutMs);
    return reply && reply->startsWith('+');
}

std::optional<QByteArray> LocalServer::request(const QByteArray &line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const Fd socket(connectTo(socketPath(), timeoutMs));
    // A server of another user has no business answering us.
    if (socket.get() < 0 || !peerIsCurrentUser(socket.get()))
        return std::nullopt;
    if (!sendAll(socket.get(), line + '\n', deadline))
        return std::nullopt;

    QByteArray reply;
    for (;;) {
        const qsizetype end = reply.indexOf(Terminator);
        if (end >= 0)
            return reply.left(end);
        if (!waitFor(socket.get(), POLLIN, deadline))
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::recv(socket.get(), chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0)
            reply.append(chunk, n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return std::nullopt;
    }
}

LocalServer::LocalServer(QObject *parent)
    : QObject(parent), m_acceptRetry(new QTimer(this))
{
    m_acceptRetry->setSingleShot(true);
    connect(m_acceptRetry, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
    });
}

LocalServer::~LocalServer()
{
    close();
    qDeleteAll(m_connections);
}

qint64 LocalServer::bufferedBytes() const
{
    qint64 total = 0;
    for (const Connection *c : m_connections)
        total += c->unsent.size() + c->conversation.bufferedBytes();
    return total;
}

bool LocalServer::listen()
{
    m_error.clear();
    if (isListening())
        return true;
    const QString path = socketPath();
    if (!makePrivateDirectory(QFileInfo(path).path(), &m_error))
        return false;

    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        const Fd live(connectTo(path, LivenessTimeoutMs));
        if (live.get() >= 0) {
            m_error = QStringLiteral("Velunda läuft bereits.");
            return false;
        }
        // Left behind by a copy that crashed.
        if (::unlink(name.constData()) != 0) {
            m_error = QStringLiteral("Die alte Verbindungsdatei %1 kann nicht entfernt werden (%2).")
                          .arg(path, systemError(errno));
            return false;
        }
    }

    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path) {
        m_error = QStringLiteral("Der Name der Verbindung %1 ist zu lang.").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const QString cannotOpen = QStringLiteral("Die Verbindung %1 kann nicht geöffnet werden (%2).");
    const auto fail = [&](const QString &text, int fd, bool madeFile) {
        const int error = errno;
        if (madeFile)
            ::unlink(name.constData());
        if (fd >= 0)
            ::close(fd);
        m_error = text.arg(path, systemError(error));
        return false;
    };
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return fail(cannotOpen, fd, false);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return fail(cannotOpen, fd, false);
    // The directory is ours alone already; the file's mode says so once more.
    if (::chmod(name.constData(), 0600) != 0 || ::lstat(name.constData(), &st) != 0)
        return fail(QStringLiteral("Die Rechte der Verbindungsdatei %1 können nicht gesetzt werden (%2)."),
                    fd, true);
    if (::listen(fd, SOMAXCONN) != 0)
        return fail(cannotOpen, fd, true);

    m_listenFd = fd;
    m_socketFile = name;
    m_socketDevice = st.st_dev;
    m_socketInode = st.st_ino;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalServer::acceptConnections);
    return true;
}

void LocalServer::close()
{
    if (!isListening())
        return;
    delete m_notifier;
    m_notifier = nullptr;
    m_acceptRetry->stop();
    ::close(m_listenFd);
    m_listenFd = -1;
    // Only our own file: a copy started since may have put its socket there.
    struct stat st {};
    if (::lstat(m_socketFile.constData(), &st) == 0 && st.st_dev == m_socketDevice
        && st.st_ino == m_socketInode)
        ::unlink(m_socketFile.constData());
}

void LocalServer::acceptConnections()
{
    // A bounded round, so that a storm of connections cannot hold up the rest
    // of the program; the notifier reports the others again.
    for (int round = 0; round < 2 * MaxConnections && isListening(); ++round) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                pauseAccepting(errno);
            return;
        }
        if (!peerIsCurrentUser(fd)) {
            ::close(fd);
            continue;
        }
        // Slow or idle clients cannot keep a new one (a second start) out.
        if (m_connections.size() >= MaxConnections)
            makeRoom();
        auto *connection = new Connection(fd);
        m_connections.append(connection);
        connect(&connection->reader, &QSocketNotifier::activated, this,
                [this, connection] { receive(connection); });
        connect(&connection->writer, &QSocketNotifier::activated, this,
                [this, connection] { serve(connection); });
        connect(&connection->idle, &QTimer::timeout, this, [this, connection] { drop(connection); });
        connect(&connection->line, &QTimer::timeout, this, [this, connection] { drop(connection); });
        connection->idle.start(m_idleTimeoutMs);
        connection->line.start(m_lineTimeoutMs);
    }
}

void LocalServer::makeRoom()
{
    Connection *idlest = nullptr;
    for (Connection *c : std::as_const(m_connections))
        if (!idlest || c->sinceProgress.elapsed() > idlest->sinceProgress.elapsed())
            idlest = c;
    if (!idlest)
        return;
    // Its unsent replies go first, if the client takes them; then the reason.
    static const char busy[] = "-Zu viele Verbindungen"; // sizeof counts the NUL
    idlest->unsent += QByteArray(busy, sizeof busy);
    flush(idlest);
    drop(idlest);
}

void LocalServer::progressed(Connection *connection)
{
    connection->idle.start(m_idleTimeoutMs);
    connection->sinceProgress.restart();
}

void LocalServer::pauseAccepting(int error)
{
    // The connection stays queued; the notifier would report it again at once.
    m_error = QStringLiteral("Eine Verbindung kann zur Zeit nicht angenommen werden (%1).")
                  .arg(systemError(error));
    if (!m_acceptRetry->isActive())
        qWarning("%s", qUtf8Printable(m_error));
    m_notifier->setEnabled(false);
    m_acceptRetry->start(AcceptRetryMs);
}

void LocalServer::receive(Connection *connection)
{
    char chunk[ReadChunk];
    const ssize_t n = ::recv(connection->fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
        connection->conversation.append(QByteArrayView(chunk, n));
        progressed(connection);
    } else if (n == 0) {
        connection->inputEnded = true;
    } else if (errno == EAGAIN || errno == EINTR) {
        return;
    } else {
        drop(connection);
        return;
    }
    serve(connection);
}

void LocalServer::serve(Connection *connection)
{
    QByteArray &unsent = connection->unsent;
    bool full;
    do {
        while (!connection->closing && unsent.size() < MaxUnsentReplies) {
            std::optional<LocalConversation::Reply> reply = connection->conversation.next(m_source);
            if (!reply)
                break;
            unsent += reply->text + Terminator;
            act(*reply, connection);
            connection->line.stop();
        }
        full = unsent.size() >= MaxUnsentReplies;
        if (!flush(connection))
            return drop(connection);
    } while (full && unsent.isEmpty());

    // A client that has said all it wanted is done once it has all replies;
    // an unfinished last line gets none.
    const bool done = connection->closing || connection->inputEnded;
    if (done && unsent.isEmpty())
        return drop(connection);
    // A request line once begun must be finished soon; between requests
    // only the idle timeout counts.
    if (connection->conversation.hasPartialLine()) {
        if (!connection->line.isActive())
            connection->line.start(m_lineTimeoutMs);
    }
    // While the client leaves replies untaken, its further requests wait in
    // the socket, and at last its own writes wait.
    connection->reader.setEnabled(!done && unsent.size() < MaxUnsentReplies);
    connection->writer.setEnabled(!unsent.isEmpty());
}

void LocalServer::act(const LocalConversation::Reply &reply, Connection *connection)
{
    // The receivers may open windows; they run after the reply is on its way.
    switch (reply.action) {
    case LocalConversation::Reply::Action::None:
        break;
    case LocalConversation::Reply::Action::Activate:
        m_waitingActivate = true;
        break;
    case LocalConversation::Reply::Action::Show:
        // An earlier SHOW that has not reached the window is pointless now.
        m_waitingShow = reply.id;
        break;
    case LocalConversation::Reply::Action::Close:
        connection->closing = true;
        break;
    }
    if ((m_waitingActivate || m_waitingShow) && !m_deliveryPosted) {
        m_deliveryPosted = true;
        QMetaObject::invokeMethod(this, &LocalServer::deliver, Qt::QueuedConnection);
    }
}

void LocalServer::deliver()
{
    m_deliveryPosted = false;
    if (std::exchange(m_waitingActivate, false))
        emit activateRequested();
    if (std::optional<QString> id = std::exchange(m_waitingShow, std::nullopt))
        emit showAddressRequested(*id);
}

bool LocalServer::flush(Connection *connection)
{
    QByteArray &unsent = connection->unsent;
    while (!unsent.isEmpty()) {
        const ssize_t n = ::send(connection->fd, unsent.constData(), size_t(unsent.size()),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            unsent.remove(0, n);
            progressed(connection);
        } else if (errno == EAGAIN) {
            return true;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

void LocalServer::drop(Connection *connection)
{
    if (!m_connections.removeOne(connection))
        return;
    connection->reader.setEnabled(false);
    connection->writer.setEnabled(false);
    connection->idle.stop();
    connection->line.stop();
    // Called from the connection's own notifiers and timer.
    connection->deleteLater();
}
