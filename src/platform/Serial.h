#pragma once

#include "platform/SerialThread.h"

#include <QAtomicInt>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

struct termios;

// Ordinals are what the port is given: an index into the rate table, the
// byte size minus 4, the parity and the stop-bit code.
enum class TBaudrate {
    br_000110, br_000300, br_000600, br_001200, br_002400, br_004800, br_009600, br_014400,
    br_019200, br_038400, br_056000, br_057600, br_115200, br_128000, br_256000
};
enum class TDataBits { db_4, db_5, db_6, db_7, db_8 };
enum class TParityBit { none, odd, even, mark, space };
enum class TStopBits { sb_1, sb_15, sb_2 };

// One serial port on POSIX termios. COMPort n opens entry n of Ports: "COM" k
// is <device dir>/ttyS(k - 1), an adapter entry is its own path. DevicePath,
// when set, names the device instead (/dev/ttyUSB0). The settings
// take effect at the next Open, and so do the handlers: only signals connected
// by then are watched. They are emitted on the event thread, so receivers
// living elsewhere get them queued; a handler connected directly runs on the
// event thread and must not call Close.
// termios has no counterpart of ContinueOnXOff and EofChar; they are kept for
// callers only. The DTR/DSR handshake is done here: Write sends nothing while
// DSR is off, and DTR drops while the receive queue is held back.
class TSerial : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(QStringList Ports READ Ports)
    Q_PROPERTY(int COMPort READ COMPort WRITE setCOMPort)
    Q_PROPERTY(QString DevicePath READ DevicePath WRITE setDevicePath)
    Q_PROPERTY(TBaudrate Baudrate READ Baudrate WRITE setBaudrate)
    Q_PROPERTY(TDataBits DataBits READ DataBits WRITE setDataBits)
    Q_PROPERTY(TParityBit ParityBit READ ParityBit WRITE setParityBit)
    Q_PROPERTY(TStopBits StopBits READ StopBits WRITE setStopBits)
    Q_PROPERTY(int BufSizeTrm READ BufSizeTrm WRITE setBufSizeTrm)
    Q_PROPERTY(int BufSizeRec READ BufSizeRec WRITE setBufSizeRec)
    Q_PROPERTY(bool HandshakeRtsCts READ HandshakeRtsCts WRITE setHandshakeRtsCts)
    Q_PROPERTY(bool HandshakeDtrDsr READ HandshakeDtrDsr WRITE setHandshakeDtrDsr)
    Q_PROPERTY(bool HandshakeXOnXOff READ HandshakeXOnXOff WRITE setHandshakeXOnXOff)
    Q_PROPERTY(char XOnChar READ XOnChar WRITE setXOnChar)
    Q_PROPERTY(char XOffChar READ XOffChar WRITE setXOffChar)
    Q_PROPERTY(int XOffLimit READ XOffLimit WRITE setXOffLimit)
    Q_PROPERTY(int XOnLimit READ XOnLimit WRITE setXOnLimit)
    Q_PROPERTY(char ErrorChar READ ErrorChar WRITE setErrorChar)
    Q_PROPERTY(char EofChar READ EofChar WRITE setEofChar)
    Q_PROPERTY(char EventChar READ EventChar WRITE setEventChar)
    Q_PROPERTY(bool ParityCheck READ ParityCheck)
    Q_PROPERTY(bool ContinueOnXOff READ ContinueOnXOff WRITE setContinueOnXOff)
    Q_PROPERTY(bool UseErrorChar READ UseErrorChar WRITE setUseErrorChar)
    Q_PROPERTY(bool EliminateNullChar READ EliminateNullChar WRITE setEliminateNullChar)
    Q_PROPERTY(bool AbortOnError READ AbortOnError WRITE setAbortOnError)
    Q_PROPERTY(QThread::Priority ThreadPriority READ ThreadPriority WRITE setThreadPriority)

public:
    enum class OpenResult {
        Opened,
        AlreadyOpen,
        NoPort,      // COMPort 0 and no DevicePath
        Missing,     // no such device
        Busy,        // another program holds it
        NoAccess,    // no permission
        NotSerial,   // not a terminal device
        Unsupported, // a setting the device cannot take
        Failed,
    };

    explicit TSerial(QObject *owner = nullptr);
    ~TSerial() override;

    // The ports of this machine, found once: "COM1" to "COM4" for ttyS0 to
    // ttyS3, then the paths of the USB adapters (ttyUSB*, ttyACM*).
    static QStringList systemPorts();
    // What a device directory holds; sysDir (sysfs tty classes, may be empty)
    // drops ttyS nodes without a UART behind them.
    static QStringList scanPorts(const QString &devDir, const QString &sysDir);
    // Points COMn and the port table at another directory (tests).
    static void setDeviceDirectoryForTests(const QString &devDir);
    // The device path of "COM" n.
    static QString comDevice(int n);
    // The device that Open takes, and the name it is shown by in messages:
    // DevicePath, else entry COMPort of Ports; empty when there is none.
    QString portDevice() const;
    QString portName() const;

    virtual bool Open();
    virtual void Close();
    virtual int Write(const char *buffer, int count);
    virtual int Read(char *buffer, int count);
    virtual int WriteString(const QByteArray &text);
    virtual void ReadString(QByteArray &text);
    // Bytes waiting to be read and to be sent; clears the error state.
    void QueueStatus(int *receive, int *transmit);
    int InQueueCount();

    OpenResult openResult() const { return m_openResult; }
    QString errorString() const { return m_error; } // German, empty after success
    // Events of the connected handlers, taken at Open.
    unsigned EventMask() const { return m_mask; }

    // The termios record of the current settings; an error text instead when
    // the device interface has no way to express them.
    QString buildLineSettings(termios &t) const;

    bool Active() const { return m_fd >= 0; }
    void setActive(bool on);
    QStringList Ports() const { return m_ports; }
    int COMPort() const { return m_comPort; }
    void setCOMPort(int port);
    QString DevicePath() const { return m_devicePath; }
    void setDevicePath(const QString &path) { m_devicePath = path; }
    TBaudrate Baudrate() const { return m_baudrate; }
    void setBaudrate(TBaudrate rate) { m_baudrate = rate; }
    TDataBits DataBits() const { return m_dataBits; }
    void setDataBits(TDataBits bits) { m_dataBits = bits; }
    TParityBit ParityBit() const { return m_parityBit; }
    void setParityBit(TParityBit parity);
    TStopBits StopBits() const { return m_stopBits; }
    void setStopBits(TStopBits bits) { m_stopBits = bits; }
    int BufSizeTrm() const { return m_bufSizeTrm; }
    void setBufSizeTrm(int size);
    int BufSizeRec() const { return m_bufSizeRec; }
    void setBufSizeRec(int size);
    bool HandshakeRtsCts() const { return m_rtsCts; }
    void setHandshakeRtsCts(bool on) { m_rtsCts = on; }
    bool HandshakeDtrDsr() const { return m_dtrDsr; }
    void setHandshakeDtrDsr(bool on) { m_dtrDsr = on; }
    bool HandshakeXOnXOff() const { return m_xonXoff; }
    void setHandshakeXOnXOff(bool on) { m_xonXoff = on; }
    char XOnChar() const { return m_xonChar; }
    void setXOnChar(char c) { m_xonChar = c; }
    char XOffChar() const { return m_xoffChar; }
    void setXOffChar(char c) { m_xoffChar = c; }
    int XOffLimit() const { return m_xoffLimit; }
    void setXOffLimit(int limit);
    int XOnLimit() const { return m_xonLimit; }
    void setXOnLimit(int limit);
    char ErrorChar() const { return m_errorChar; }
    void setErrorChar(char c) { m_errorChar = c; }
    char EofChar() const { return m_eofChar; }
    void setEofChar(char c) { m_eofChar = c; }
    char EventChar() const { return m_eventChar; }
    void setEventChar(char c) { m_eventChar = c; }
    bool ParityCheck() const { return m_parityCheck; }
    bool ContinueOnXOff() const { return m_continueOnXOff; }
    void setContinueOnXOff(bool on) { m_continueOnXOff = on; }
    bool UseErrorChar() const { return m_useErrorChar; }
    void setUseErrorChar(bool on) { m_useErrorChar = on; }
    bool EliminateNullChar() const { return m_eliminateNull; }
    void setEliminateNullChar(bool on) { m_eliminateNull = on; }
    bool AbortOnError() const { return m_abortOnError; }
    void setAbortOnError(bool on) { m_abortOnError = on; }
    QThread::Priority ThreadPriority() const { return m_priority; }
    void setThreadPriority(QThread::Priority priority) { m_priority = priority; }

signals:
    void OnBreak();
    void OnCts();
    void OnDsr();
    void OnError();
    void OnRing();
    void OnDcd();
    void OnRxChar();
    void OnEventChar();
    void OnTxEmpty();

private:
    friend class TSerThread;
    bool fail(OpenResult result, const QString &text);
    unsigned connectedEvents() const;
    void closeDevice();
    void wakeThread();
    // Called on the event thread.
    void emitEvents(unsigned events);

    QStringList m_ports;
    int m_comPort = 0;
    QString m_devicePath;
    TBaudrate m_baudrate = TBaudrate::br_009600;
    TDataBits m_dataBits = TDataBits::db_8;
    TParityBit m_parityBit = TParityBit::none;
    TStopBits m_stopBits = TStopBits::sb_1;
    int m_bufSizeTrm = 2048;
    int m_bufSizeRec = 2048;
    bool m_rtsCts = false;
    bool m_dtrDsr = false;
    bool m_xonXoff = false;
    char m_xonChar = 17;
    char m_xoffChar = 19;
    int m_xoffLimit = 1600;
    int m_xonLimit = 400;
    char m_errorChar = '?';
    char m_eofChar = 26;
    char m_eventChar = 13;
    bool m_parityCheck = false;
    bool m_continueOnXOff = false;
    bool m_useErrorChar = false;
    bool m_eliminateNull = false;
    bool m_abortOnError = false;
    QThread::Priority m_priority = QThread::NormalPriority;

    int m_fd = -1;
    int m_wake = -1;
    unsigned m_mask = 0;
    TSerThread *m_thread = nullptr;
    SerialReceiveQueue m_received;
    QAtomicInt m_aborted; // an error stopped reading and writing until QueueStatus
    QAtomicInt m_txWritten; // writes since the last OnTxEmpty
    int m_trmLimit = 0; // BufSizeTrm taken at Open
    OpenResult m_openResult = OpenResult::Opened;
    QString m_error;
};
