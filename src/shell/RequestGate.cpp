#include "shell/RequestGate.h"

#include <QApplication>

namespace {
// Holds are nested calls on the one GUI thread, so a plain count does.
int g_holds = 0;
constexpr int kRetryMs = 50;
} // namespace

RequestGate::Hold::Hold()
{
    ++g_holds;
}

RequestGate::Hold::~Hold()
{
    --g_holds;
}

RequestGate::RequestGate(QObject *parent)
    : QObject(parent)
{
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &RequestGate::runWaiting);
}

bool RequestGate::busy()
{
    return g_holds > 0 || QApplication::activeModalWidget() != nullptr;
}

void RequestGate::post(std::function<void()> request)
{
    m_waiting.push_back(std::move(request));
    runWaiting();
}

void RequestGate::runWaiting()
{
    // A request that opens a dialog of its own must not let the next one in.
    if (m_running)
        return;
    m_running = true;
    while (!m_waiting.empty() && !busy()) {
        const std::function<void()> request = std::move(m_waiting.front());
        m_waiting.pop_front();
        request();
    }
    m_running = false;
    if (m_waiting.empty())
        m_retry.stop();
    else if (!m_retry.isActive())
        m_retry.start();
}
