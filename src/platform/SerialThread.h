#pragma once

#include <QByteArray>
#include <QMutex>
#include <QThread>

class TSerial;

// Event bits of a serial port, in the order the handlers are called.
namespace SerialEvent {
enum : unsigned {
    RxChar = 0x0001,
    RxFlag = 0x0002, // the event character arrived
    TxEmpty = 0x0004,
    Cts = 0x0008,
    Dsr = 0x0010,
    Rlsd = 0x0020, // carrier detect
    Break = 0x0040,
    Err = 0x0080, // parity or framing error
    Ring = 0x0100,
};
}

// Turns the bytes the line discipline delivers with PARMRK on into data:
// 0xFF 0xFF is a data byte 0xFF, 0xFF 0x00 0x00 a break, 0xFF 0x00 X a byte X
// received with a parity or framing error. A sequence may be split across reads.
class SerialInputDecoder {
public:
    struct Settings {
        char eventChar = 13;
        char errorChar = '?';
        bool useErrorChar = false;
        bool eliminateNullChar = false;
    };
    explicit SerialInputDecoder(const Settings &settings) : m_settings(settings) {}

    // Appends the data bytes of `bytes` to `out`; returns the events seen
    // (Break, Err, RxFlag; RxChar when a byte was appended).
    unsigned decode(QByteArrayView bytes, QByteArray &out);

private:
    unsigned put(char byte, QByteArray &out);

    Settings m_settings;
    enum class State { Data, Mark, MarkZero } m_state = State::Data;
};

// The receive queue between the event thread and the owner. The thread stops
// reading from the port once the queue holds `stopAt` bytes and starts again
// when the owner has taken it down to `resumeAt`, so the driver's own flow
// control holds the sender back meanwhile.
class SerialReceiveQueue {
public:
    void reset(int capacity, int stopAt, int resumeAt);

    // Room left for the thread; 0 while reading is held back.
    int room();
    void append(const QByteArray &bytes);
    // Takes up to max bytes; true in `resumed` when reading may start again.
    QByteArray take(int max, bool *resumed = nullptr);
    int size() const;

private:
    mutable QMutex m_mutex;
    QByteArray m_bytes;
    int m_capacity = 0;
    int m_stopAt = 0;
    int m_resumeAt = 0;
    bool m_held = false;
};

// The event thread of an open port: reads the port into the receive queue and
// reports line events. It waits in poll() on the port and a wake-up descriptor,
// so it neither spins nor keeps Close waiting.
class TSerThread : public QThread {
    Q_OBJECT
public:
    struct Setup {
        int port = -1;
        int wake = -1; // eventfd; any write wakes the thread
        unsigned mask = 0; // events whose handlers are connected
        SerialInputDecoder::Settings input;
        bool dtrHandshake = false;
        bool abortOnError = false;
    };
    TSerThread(TSerial *owner, const Setup &setup);

    // Ends the loop at its next wake-up; the caller wakes it and waits.
    void requestStop() { m_stop.storeRelaxed(1); }

protected:
    void run() override;

private:
    TSerial *m_owner;
    Setup m_setup;
    QAtomicInt m_stop;
};
