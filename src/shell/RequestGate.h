#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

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

    // Runs the request at once when nothing holds the gate, else later. The
    // request acts on receiver; it is dropped if receiver is gone by then.
    void post(const QObject *receiver, std::function<void()> request);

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
    };

    void runWaiting();

    std::deque<Request> m_waiting;
    QTimer m_retry; // looks again while requests wait
    int m_holds = 0; // nested calls on the one GUI thread
    bool m_running = false;
};
