#pragma once

#include "platform/LocalServer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <optional>

// A runtime directory of the test's own, so parallel tests never meet.
class RuntimeDir {
public:
    RuntimeDir()
    {
        m_old = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }
    ~RuntimeDir() { qputenv("XDG_RUNTIME_DIR", m_old); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// The client blocks, so it runs beside the event loop of the server.
inline std::optional<QByteArray> ask(const QByteArray &line)
{
    auto reply = std::async(std::launch::async, [line] { return LocalServer::request(line); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        5000));
    return reply.get();
}

