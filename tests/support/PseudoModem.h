#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

// Turns the event loop until done() holds or the time is up.
template <typename Predicate> bool spinUntil(Predicate done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A pseudo-terminal that plays the modem: the program opens its other end
// (linked into a device folder under the port's name), the test reads what
// the program sent and answers.
class PseudoModem {
public:
    PseudoModem()
    {
        char name[128];
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
            m_slavePath = QString::fromLocal8Bit(name);
    }
    ~PseudoModem()
    {
        hangUp();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PseudoModem(const PseudoModem &) = delete;
    PseudoModem &operator=(const PseudoModem &) = delete;

    bool isOpen() const { return m_master >= 0 && m_slave >= 0; }
    // The program's end: its path, and the open descriptor for terminal calls.
    const QString &slavePath() const { return m_slavePath; }
    int slave() const { return m_slave; }

    // Links the program's end into folder as device ("ttyS1").
    bool linkAs(const QString &folder, const QString &device) const
    {
        return QFile::link(m_slavePath, folder + u'/' + device);
    }

    // What the modem receives within ms; waits for count bytes at most.
    QByteArray reads(int count, int ms) const
    {
        QByteArray got;
        const QDeadlineTimer deadline(ms);
        while (got.size() < count && !deadline.hasExpired()) {
            pollfd fd{m_master, POLLIN, 0};
            if (::poll(&fd, 1, 20) > 0) {
                char buffer[512];
                const ssize_t n = ::read(m_master, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, n);
            }
        }
        return got;
    }
    bool sends(const QByteArray &bytes) const
    {
        return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // The modem's side goes away, as a modem pulled out.
    void hangUp()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};
