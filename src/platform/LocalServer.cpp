#include "platform/LocalServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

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

constexpr qsizetype MaxRequest = 4096;
constexpr char Terminator = '\0';
// A copy that is alive accepts at once; this only bounds a hung one.
constexpr int LivenessTimeoutMs = 500;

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

struct LocalServer::Connection : QObject {
    using QObject::QObject;
    QByteArray buffer;
    QSet<QString> topics; // case-folded topics opened in this connection
    bool closing = false;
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
    : QObject(parent), m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &LocalServer::acceptConnections);
}

LocalServer::~LocalServer() = default;

bool LocalServer::isListening() const
{
    return m_server->isListening();
}

bool LocalServer::listen()
{
    m_error.clear();
    if (m_server->isListening())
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

    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        m_error = QStringLiteral("Die Verbindung %1 kann nicht geöffnet werden (%2).")
                      .arg(path, m_server->errorString());
        return false;
    }
    if (::chmod(name.constData(), 0600) != 0) {
        m_error = QStringLiteral("Die Rechte der Verbindungsdatei %1 können nicht gesetzt werden (%2).")
                      .arg(path, systemError(errno));
        m_server->close();
        return false;
    }
    return true;
}

void LocalServer::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!peerIsCurrentUser(int(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *connection = new Connection(socket);
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, connection] { readRequests(socket, connection); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalServer::readRequests(QLocalSocket *socket, Connection *connection)
{
    if (connection->closing) {
        socket->readAll();
        return;
    }
    QByteArray &buffer = connection->buffer;
    buffer += socket->readAll();
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = buffer.indexOf('\n', start);
        if ((lf < 0 ? buffer.size() : lf) - start > MaxRequest) {
            socket->write(QByteArray("-Anfrage zu lang") + Terminator);
            connection->closing = true;
            buffer.clear();
            socket->disconnectFromServer();
            return;
        }
        if (lf < 0)
            break;
        const QByteArray line = buffer.mid(start, lf - start);
        start = lf + 1;
        socket->write(answer(line, connection) + Terminator);
    }
    buffer.remove(0, start);
}

QByteArray LocalServer::answer(const QByteArray &line, Connection *connection)
{
    // simplified() also drops the CR of a CR LF line end.
    const QStringList words = QString::fromUtf8(line).simplified().split(u' ', Qt::SkipEmptyParts);
    const QString command = words.value(0).toUpper();

    // The receivers may open windows; they run after the reply is on its way.
    if (command == u"ACTIVATE") {
        if (words.size() != 1)
            return usage("ACTIVATE");
        QMetaObject::invokeMethod(this, &LocalServer::activateRequested, Qt::QueuedConnection);
        return "+";
    }
    if (command == u"SHOW") {
        if (words.size() != 2)
            return usage("SHOW <ID>");
        const QString id = words[1];
        QMetaObject::invokeMethod(
            this, [this, id] { emit showAddressRequested(id); }, Qt::QueuedConnection);
        return "+";
    }
    if (command == u"GET") {
        if (words.size() != 3)
            return usage("GET <Thema> <Element>");
        const QString &topic = words[1];
        const QString key = topic.toCaseFolded();
        if (!m_source)
            return "-Unbekanntes Thema";
        if (!connection->topics.contains(key)) {
            if (!m_source->openConversation(topic))
                return "-Unbekanntes Thema";
            connection->topics.insert(key);
        }
        const std::optional<QString> value = m_source->item(topic, words[2]);
        if (!value)
            return "-Unbekanntes Element";
        QByteArray bytes = value->toUtf8();
        bytes.removeIf([](char c) { return c == Terminator; });
        return '+' + bytes;
    }
    return "-Unbekannte Anfrage";
}
