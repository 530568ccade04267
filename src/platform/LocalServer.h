#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

// Answers item requests of other programs, e.g. the main window's "Adresse"
// topic. Topic and item names arrive as the client wrote them; compare them
// ignoring case.
class TopicSource {
public:
    virtual ~TopicSource() = default;
    // A client begins a conversation on the topic: its first request on that
    // topic in a connection. The source takes its values now. false = unknown topic.
    virtual bool openConversation(const QString &topic) = 0;
    // Value of an item; nullopt = unknown item.
    virtual std::optional<QString> item(const QString &topic, const QString &item) = 0;
};

// One connection's side of the protocol, without the socket: the bytes a
// client sent go in, one reply per request line comes out. The server wraps
// it around each connection; tests and fuzzing drive it directly.
class LocalConversation {
public:
    static constexpr qsizetype MaxRequest = 4096; // bytes of a line without its LF

    struct Reply {
        enum class Action { None, Activate, Show, Close };
        QByteArray text; // without the terminating NUL, which it never contains
        Action action = Action::None;
        QString id; // of Show
    };

    void append(QByteArrayView bytes);
    // Answers the next complete request; nullopt while none is complete. After
    // a reply with Close (an overlong request) nothing more is answered.
    std::optional<Reply> next(TopicSource *source);
    // Bytes not yet answered; fed a chunk only when next() has none, at most
    // MaxRequest and that chunk.
    qsizetype bufferedBytes() const { return m_buffer.size() - m_start; }
    // Bytes of a request whose line end has not come yet.
    bool hasPartialLine() const;

private:
    Reply answer(const QByteArray &line, TopicSource *source);

    QByteArray m_buffer;
    qsizetype m_start = 0;
    QSet<QString> m_topics; // case-folded topics opened so far
    bool m_closed = false;
};

// The per-user local server of the running copy: a second start asks it to
// come to the front, any program of the same user may ask it to show an
// address or read the current address's values. The protocol is in README.md.
//
// A client cannot make it hold much: it stops reading from a connection whose
// replies pile up unread, closes connections that make no progress or take
// long over a request line, and serves only so many at once, making room for
// a new one by closing the one idle longest. Of the requests that reach the
// window only the newest SHOW and one ACTIVATE wait: a flood of them costs
// the window the work of one. It keeps listening when a connection cannot be
// accepted (out of file handles) and tries again a moment later.
class LocalServer : public QObject {
    Q_OBJECT
public:
    // Per connection: unsent replies beyond this stop its reading; input is
    // taken this much at a time. It holds no more than their sum and one reply.
    static constexpr qint64 MaxUnsentReplies = 64 * 1024;
    static constexpr qint64 ReadChunk = 16 * 1024;
    static constexpr qint64 MaxBufferedBytes =
        MaxUnsentReplies + ReadChunk + LocalConversation::MaxRequest;
    static constexpr int MaxConnections = 32;
    static constexpr int DefaultIdleTimeoutMs = 30000;
    // A new connection's first request line, and any later one once begun,
    // must be complete within this.
    static constexpr int DefaultLineTimeoutMs = 2000;

    // <runtime dir>/velunda/vld20.socket; the runtime dir is $XDG_RUNTIME_DIR,
    // else QStandardPaths::RuntimeLocation (tests point it elsewhere this way).
    static QString socketPath();

    // Client side of a second start: true when a running copy accepted the
    // activation request.
    static bool activateRunningCopy(int timeoutMs = 2000);
    // One request as a client: sends the line, returns the reply without its
    // terminating NUL; nullopt when no server answers in time. Blocks, so it
    // must not run on the thread of the server it talks to.
    static std::optional<QByteArray> request(const QByteArray &line, int timeoutMs = 2000);

    explicit LocalServer(QObject *parent = nullptr);
    ~LocalServer() override;

    // false, with errorString() set, when the socket cannot be made or another
    // copy already answers on it.
    bool listen();
    void close();
    // The last failure: of listen(), or of accepting a connection.
    QString errorString() const { return m_error; }
    bool isListening() const { return m_listenFd >= 0; }

    void setTopicSource(TopicSource *source) { m_source = source; } // not owned
    // A connection that neither sends nor takes replies this long is closed.
    void setIdleTimeout(int ms) { m_idleTimeoutMs = ms; }
    void setLineTimeout(int ms) { m_lineTimeoutMs = ms; }

    int connectionCount() const { return int(m_connections.size()); }
    // Requests and replies held for all connections (unread input, unsent output).
    qint64 bufferedBytes() const;

signals:
    void activateRequested();
    void showAddressRequested(const QString &idText); // the receiver parses the number

private:
    struct Connection;
    void acceptConnections();
    void pauseAccepting(int error);
    void receive(Connection *connection);
    void serve(Connection *connection);
    void act(const LocalConversation::Reply &reply, Connection *connection);
    void deliver();
    void makeRoom();
    void progressed(Connection *connection);
    bool flush(Connection *connection);
    void drop(Connection *connection);

    int m_listenFd = -1;
    QByteArray m_socketFile;
    dev_t m_socketDevice = 0;
    ino_t m_socketInode = 0;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_acceptRetry;
    QList<Connection *> m_connections;
    TopicSource *m_source = nullptr;
    int m_idleTimeoutMs = DefaultIdleTimeoutMs;
    int m_lineTimeoutMs = DefaultLineTimeoutMs;
    // What waits for the window; a newer SHOW replaces the one waiting.
    std::optional<QString> m_waitingShow;
    bool m_waitingActivate = false;
    bool m_deliveryPosted = false;
    QString m_error;
};
