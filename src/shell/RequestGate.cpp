/*
 * Queues requests and runs them in order once neither a Hold nor a modal window is in the way.
 * post() queues the request and tries to empty the queue at once; what stays is picked up by the
 * retry timer, because the end of a Hold or a dialog wakes nothing here. The state has no lock, so
 * everything runs on one thread.
 */
#include "shell/RequestGate.h"

#include <QApplication>

namespace {
constexpr int kRetryMs = 50;
} // namespace

RequestGate::Hold::Hold(RequestGate &gate)
    : m_gate(gate)
{
    ++m_gate.m_holds;
}

RequestGate::Hold::~Hold()
{
    --m_gate.m_holds;
}

RequestGate::RequestGate(QObject *parent)
    : QObject(parent)
{
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &RequestGate::runWaiting);
}

bool RequestGate::busy() const
{
    return m_holds > 0 || QApplication::activeModalWidget() != nullptr;
}

bool RequestGate::post(const QObject *receiver, std::function<void()> request,
                       const QString &kind)
{
    bool replaced = false;
    if (!kind.isEmpty()) {
        for (Request &waiting : m_waiting) {
            if (waiting.kind == kind) {
                waiting = {receiver, std::move(request), kind};
                replaced = true;
                break;
            }
        }
    }
    if (!replaced) {
        // A replacement takes no new place, so it is accepted even when the queue is full.
        if (m_waiting.size() >= MaxWaiting) {
            qWarning("Eine Anfrage wurde verworfen: zu viele warten.");
            return false;
        }
        m_waiting.push_back({receiver, std::move(request), kind});
    }
    runWaiting();
    return true;
}

void RequestGate::runWaiting()
{
    // A request that opens a dialog of its own must not let the next one in.
    if (m_running)
        return;
    m_running = true;
    while (!m_waiting.empty() && !busy()) {
        // Taken out before it runs, because the request may itself call post() and change the
        // queue.
        const Request request = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (request.receiver)
            request.run();
    }
    m_running = false;
    if (m_waiting.empty())
        m_retry.stop();
    else if (!m_retry.isActive())
        m_retry.start();
}
