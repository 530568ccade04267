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

void RequestGate::post(const QObject *receiver, std::function<void()> request)
{
    m_waiting.push_back({receiver, std::move(request)});
    runWaiting();
}

void RequestGate::runWaiting()
{
    // A request that opens a dialog of its own must not let the next one in.
    if (m_running)
        return;
    m_running = true;
    while (!m_waiting.empty() && !busy()) {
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
