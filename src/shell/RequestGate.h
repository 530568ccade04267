#pragma once

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

// Outside requests (other programs, timers) that change what the window
// shows wait while a command, a modal window or a long job runs, and are
// carried out in order when it ends. Without this a request could move the
// current address under an open edit dialog.
class RequestGate : public QObject {
    Q_OBJECT
public:
    explicit RequestGate(QObject *parent = nullptr);

    // Runs the request at once when nothing holds the program, else later.
    void post(std::function<void()> request);

    // True while a Hold lives or a modal window is open.
    static bool busy();

    // Holds every gate while it lives: a command, a long job.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

private:
    void runWaiting();

    std::deque<std::function<void()>> m_waiting;
    QTimer m_retry; // looks again while requests wait
    bool m_running = false;
};
