#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

// What long work tells the progress window: the text and the count at the
// start, positions on the way, and the end.
struct ProgressSink {
    std::function<void(const QString &text, int count)> start;
    std::function<void(int position)> advance;
    std::function<void()> finish;
};

// Hands positions on at most every interval, so that repainting the bar does
// not slow the work down.
class ThrottledProgress {
public:
    explicit ThrottledProgress(const ProgressSink &sink, int intervalMs = 30)
        : m_sink(sink), m_interval(intervalMs)
    {
        m_timer.start();
    }

    void start(const QString &text, int count)
    {
        if (m_sink.start)
            m_sink.start(text, count);
        m_timer.restart();
    }
    void advance(int position)
    {
        if (m_sink.advance && m_timer.elapsed() >= m_interval) {
            m_sink.advance(position);
            m_timer.restart();
        }
    }
    void finish()
    {
        if (m_sink.finish)
            m_sink.finish();
    }

private:
    const ProgressSink &m_sink;
    int m_interval;
    QElapsedTimer m_timer;
};
