/*
 * Runs the background side of an open serial port. Each turn of the loop asks the owner's queue
 * for room, waits in poll(), decodes what it read and appends it to that queue; events from
 * decoding, modem lines and the output queue are gathered as bits and handed to the owner
 * together. The queue is shared with the owner under its mutex, while the stop, abort and written
 * flags are atomics. After a take() that reports resumed, the thread has to be woken, because it
 * may be sleeping without watching the port for input.
 */
#include "platform/SerialThread.h"

#include "platform/Serial.h"

#include <QMutexLocker>

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

unsigned SerialInputDecoder::put(char byte, QByteArray &out)
{
    // A dropped null raises no event at all, not even RxFlag when the event character is itself 0.
    if (byte == 0 && m_settings.eliminateNullChar)
        return 0;
    out.append(byte);
    return SerialEvent::RxChar | (byte == m_settings.eventChar ? SerialEvent::RxFlag : 0u);
}

unsigned SerialInputDecoder::decode(QByteArrayView bytes, QByteArray &out)
{
    unsigned events = 0;
    for (const char byte : bytes) {
        // The state is a member, so a sequence cut off at the end of one read goes on with the
        // first byte of the next.
        switch (m_state) {
        case State::Data:
            if (byte == '\xff')
                m_state = State::Mark;
            else
                events |= put(byte, out);
            break;
        case State::Mark:
            if (byte == '\0') {
                m_state = State::MarkZero;
            } else {
                // 0xFF 0xFF; anything else cannot follow a mark, keep both bytes
                m_state = State::Data;
                // FF FF yields one FF. FF 41 yields both bytes, so here one input byte can append
                // two.
                if (byte != '\xff')
                    events |= put('\xff', out);
                events |= put(byte, out);
            }
            break;
        case State::MarkZero:
            m_state = State::Data;
            if (byte == '\0') {
                // A break adds no data byte, so Break can be returned with out unchanged.
                events |= SerialEvent::Break;
            } else {
                events |= SerialEvent::Err;
                // FF 00 41 gives Err and the byte 41, or errorChar in its place when that is
                // enabled. Either one still passes the null and event character tests in put().
                events |= put(m_settings.useErrorChar ? m_settings.errorChar : byte, out);
            }
            break;
        }
    }
    return events;
}

void SerialReceiveQueue::reset(int capacity, int stopAt, int resumeAt)
{
    QMutexLocker lock(&m_mutex);
    m_bytes.clear();
    m_bytes.reserve(capacity);
    m_capacity = capacity;
    // With stopAt above capacity a full queue would never count as held, and take() would never
    // report that reading may resume.
    m_stopAt = std::min(stopAt, capacity);
    m_resumeAt = resumeAt;
    m_held = false;
}

int SerialReceiveQueue::room()
{
    QMutexLocker lock(&m_mutex);
    const int size = int(m_bytes.size());
    // Two thresholds keep reading from flapping. With capacity 100, stopAt 80 and resumeAt 20, a
    // size of 80 gives 0, 50 on the way down still gives 0, and 20 gives 80.
    if (m_held && size <= m_resumeAt)
        m_held = false;
    else if (!m_held && size >= m_stopAt)
        m_held = true;
    return m_held ? 0 : std::max(0, m_capacity - size);
}

void SerialReceiveQueue::append(const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    // Capacity is not checked here; the thread limits each read to what room() returned.
    m_bytes.append(bytes);
}

QByteArray SerialReceiveQueue::take(int max, bool *resumed)
{
    QMutexLocker lock(&m_mutex);
    const QByteArray taken = m_bytes.left(max);
    m_bytes.remove(0, taken.size());
    // Only room() clears m_held, so this stays true on further takes until the thread has looked
    // again. Both work under the mutex, so a hold is either seen here or never set.
    if (resumed)
        *resumed = m_held && m_bytes.size() <= m_resumeAt;
    return taken;
}

int SerialReceiveQueue::size() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_bytes.size());
}

TSerThread::TSerThread(TSerial *owner, const Setup &setup) : m_owner(owner), m_setup(setup)
{
}

namespace {

constexpr unsigned lineEvents = SerialEvent::Cts | SerialEvent::Dsr | SerialEvent::Rlsd | SerialEvent::Ring;

// The modem lines change without making the port readable, so they are
// looked at every so often while someone listens to them.
class LineWatch {
public:
    // The first reading is the baseline, so lines already raised at the start are not reported as
    // changes. A port that cannot report its lines turns the watch off.
    LineWatch(int port, bool wanted) : m_port(port), m_on(wanted) { m_on = m_on && read(&m_lines); }
    bool on() const { return m_on; }

    unsigned changes()
    {
        int lines = 0;
        if (!read(&lines)) {
            // One failed reading ends the watch for good, and with it the periodic wake-ups.
            m_on = false;
            return 0;
        }
        const int changed = lines ^ m_lines;
        m_lines = lines;
        unsigned events = 0;
        if (changed & TIOCM_CTS)
            events |= SerialEvent::Cts;
        if (changed & TIOCM_DSR)
            events |= SerialEvent::Dsr;
        if (changed & TIOCM_CD)
            events |= SerialEvent::Rlsd;
        // Ring is reported only when the line rises; the other lines are reported in both
        // directions.
        if ((changed & TIOCM_RI) && (lines & TIOCM_RI))
            events |= SerialEvent::Ring;
        return events;
    }

private:
    bool read(int *lines) const { return ::ioctl(m_port, TIOCMGET, lines) == 0; }

    int m_port;
    bool m_on;
    int m_lines = 0;
};

constexpr int lineWatchMs = 50;
constexpr int drainWatchMs = 10;

} // namespace

void TSerThread::run()
{
    SerialInputDecoder decoder(m_setup.input);
    LineWatch lines(m_setup.port, m_setup.mask & lineEvents);
    bool portGone = false;
    bool dtrLowered = false;
    char buffer[4096];

    while (!m_stop.loadRelaxed()) {
        const int room = m_owner->m_received.room();
        // The ioctl is made only when the held state flips, not on every turn.
        if (m_setup.dtrHandshake && (room == 0) != dtrLowered) {
            dtrLowered = room == 0;
            const int dtr = TIOCM_DTR;
            ::ioctl(m_setup.port, dtrLowered ? TIOCMBIC : TIOCMBIS, &dtr);
        }
        // Writes since the last report; a write after the queue was seen empty keeps it.
        const int written = m_owner->m_txWritten.loadAcquire();
        const bool watchDrain = (m_setup.mask & SerialEvent::TxEmpty) && written;

        // With no room, POLLIN is not asked for. Otherwise waiting data would end poll() at once,
        // and a read of 0 bytes would return 0 and pass for a lost port.
        pollfd fds[2] = {{m_setup.wake, POLLIN, 0}, {m_setup.port, short(room > 0 ? POLLIN : 0), 0}};
        // The shorter drain interval wins when both watches are active; with neither, only a
        // descriptor ends the wait.
        const int timeout = watchDrain ? drainWatchMs : lines.on() ? lineWatchMs : -1;
        // A lost port is left out, since its hang-up state would end every poll() immediately and
        // make the loop spin.
        if (::poll(fds, portGone ? 1 : 2, timeout) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents) {
            uint64_t count;
            // Reading resets the eventfd counter; left unread, it would keep poll() from waiting.
            [[maybe_unused]] const ssize_t got = ::read(m_setup.wake, &count, sizeof count);
        }
        if (m_stop.loadRelaxed())
            break;

        unsigned events = 0;
        // Input is tried before the hang-up flags, so bytes that arrive together with a hang-up
        // are still read.
        if (!portGone && (fds[1].revents & POLLIN)) {
            const ssize_t got = ::read(m_setup.port, buffer, size_t(std::min<int>(room, sizeof buffer)));
            if (got > 0) {
                QByteArray data;
                events |= decoder.decode(QByteArrayView(buffer, got), data);
                m_owner->m_received.append(data);
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                portGone = true; // unplugged or hung up: nothing more will come
            }
        } else if (!portGone && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            portGone = true;
        }
        // Tested before the mask is applied, so an error aborts even when no handler is connected
        // for it.
        if (m_setup.abortOnError && (events & (SerialEvent::Break | SerialEvent::Err)))
            m_owner->m_aborted.storeRelease(1);
        if (lines.on())
            events |= lines.changes();
        if (watchDrain) {
            int pending = 0;
            // A failed query counts as drained, which ends the watch. If the owner has changed the
            // counter since it was loaded, the exchange fails and TxEmpty waits for a later turn.
            if ((::ioctl(m_setup.port, TIOCOUTQ, &pending) != 0 || pending == 0)
                && m_owner->m_txWritten.testAndSetOrdered(written, 0))
                events |= SerialEvent::TxEmpty;
        }
        events &= m_setup.mask;
        if (events)
            m_owner->emitEvents(events);
    }
}
