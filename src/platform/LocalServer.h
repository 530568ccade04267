#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;
class QLocalSocket;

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

// The per-user local server of the running copy: a second start asks it to
// come to the front, any program of the same user may ask it to show an
// address or read the current address's values. The protocol is in README.md.
class LocalServer : public QObject {
    Q_OBJECT
public:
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
    QString errorString() const { return m_error; }
    bool isListening() const;

    void setTopicSource(TopicSource *source) { m_source = source; } // not owned

signals:
    void activateRequested();
    void showAddressRequested(const QString &idText); // the receiver parses the number

private:
    struct Connection;
    void acceptConnections();
    void readRequests(QLocalSocket *socket, Connection *connection);
    QByteArray answer(const QByteArray &line, Connection *connection);

    QLocalServer *m_server;
    TopicSource *m_source = nullptr;
    QString m_error;
};
