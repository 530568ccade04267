#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <deque>
#include <functional>

// Outside requests (other programs, timers) that change what the window
// shows wait while a command, a modal window or a long job runs, and are
// carried out in order when it ends. Without this a request could move the
// current address under an open edit dialog. One gate per run, in its
// services; holds and requests of one gate do not touch another.
class RequestGate : public QObject {
    Q_OBJECT
public:
    explicit RequestGate(QObject *parent = nullptr);

    // At most this many requests wait; a further one is dropped.
    static constexpr std::size_t MaxWaiting = 256;

    // Runs the request at once when nothing holds the gate, else later. The
    // request acts on receiver; it is dropped if receiver is gone by then.
    // A request of a kind replaces a waiting one of the same kind, in its
    // place: when only the newest matters (showing an address), a flood of
    // them waits as one. false when the request was dropped.
    bool post(const QObject *receiver, std::function<void()> request, const QString &kind = {});

    std::size_t waitingCount() const { return m_waiting.size(); }

    // True while a Hold of this gate lives or a modal window is open.
    bool busy() const;

    // Holds the gate while it lives: a command, a long job. Holds nest.
    class Hold {
    public:
        explicit Hold(RequestGate &gate);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        RequestGate &m_gate;
    };

private:
    struct Request {
        QPointer<const QObject> receiver;
        std::function<void()> run;
        QString kind;
    };

    void runWaiting();

    std::deque<Request> m_waiting;
    QTimer m_retry; // looks again while requests wait
    int m_holds = 0; // nested calls on the one GUI thread
    bool m_running = false;
};
