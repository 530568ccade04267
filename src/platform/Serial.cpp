/*
 * Drives one serial port through termios, with a second thread for its events. Open checks the
 * settings, claims the device and verifies the speed before it stores the descriptor that makes
 * Active() true and starts the thread. Write goes straight to the device, while Read takes from
 * the queue m_received. The eventfd m_wake rouses the thread, and m_aborted blocks Read and Write
 * until QueueStatus clears it. Close ends the thread before the descriptors are closed.
 */
#include "platform/Serial.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Rate {
    int bitsPerSecond;
    speed_t code; // 0: termios has no code for it
};

// In the order of TBaudrate.
constexpr Rate rates[] = {
    {110, B110},     {300, B300},       {600, B600},       {1200, B1200},   {2400, B2400},
    {4800, B4800},   {9600, B9600},     {14400, 0},        {19200, B19200}, {38400, B38400},
    {56000, 0},      {57600, B57600},   {115200, B115200}, {128000, 0},     {256000, 0},
};

// One table serves all TSerial objects of the process; the mutex guards the other three fields.
// ports has no value until the first scan.
struct PortTable {
    QMutex mutex;
    QString devDir = QStringLiteral("/dev");
    QString sysDir = QStringLiteral("/sys/class/tty");
    std::optional<QStringList> ports;
};

PortTable &portTable()
{
    // A local static is built on first use, even if several threads arrive at once, so it is ready
    // for a TSerial made during static initialisation too.
    static PortTable table;
    return table;
}

bool isCharDevice(const QString &path)
{
    // stat follows symbolic links, so a link to a device counts as one; a path that cannot be
    // examined does not.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// "ttyUSB12" -> ("ttyUSB", 12); -1 when no number follows the prefix.
std::pair<QString, int> splitNumber(const QString &name)
{
    qsizetype digits = name.size();
    while (digits > 0 && name.at(digits - 1).isDigit())
        --digits;
    // toInt fails on empty text and on a number too large for int, and both end as -1.
    bool ok = false;
    const int number = name.mid(digits).toInt(&ok);
    return {name.left(digits), ok ? number : -1};
}

// call must report failure as a negative result with errno set. Errors other than EINTR are
// returned at once, with errno still valid for the caller.
int retryOnInterrupt(auto call)
{
    int result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

// The list is copied here, so a later change of the port table does not reach this object. The
// first entry is preselected; 0 stands for no port.
TSerial::TSerial(QObject *owner) : QObject(owner), m_ports(systemPorts())
{
    m_comPort = m_ports.isEmpty() ? 0 : 1;
}

TSerial::~TSerial()
{
    // In a destructor this runs TSerial::Close even if a subclass overrides it. The thread must
    // end before the members it works with are destroyed.
    Close();
}

QStringList TSerial::systemPorts()
{
    PortTable &table = portTable();
    QMutexLocker lock(&table.mutex);
    // Scanning under the lock keeps two first callers from both doing it. An adapter plugged in
    // later stays unlisted until the table is reset.
    if (!table.ports)
        table.ports = scanPorts(table.devDir, table.sysDir);
    return *table.ports;
}

QStringList TSerial::scanPorts(const QString &devDir, const QString &sysDir)
{
    QStringList ports;
    // The COM number follows the node, not the place in the list. With ttyS1 missing, the list
    // starts COM1, COM3, and COMPort 2 then opens COM3, which is ttyS2.
    for (int n = 1; n <= 4; ++n) {
        const QString name = QStringLiteral("ttyS%1").arg(n - 1);
        if (!isCharDevice(devDir + u'/' + name))
            continue;
        // The driver makes nodes for UARTs it did not find; sysfs tells them by type 0.
        QFile type(sysDir + u'/' + name + QStringLiteral("/type"));
        // A type file that cannot be read leaves the port in the list.
        if (!sysDir.isEmpty() && type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0")
            continue;
        ports << QStringLiteral("COM%1").arg(n);
    }

    QList<std::pair<QString, int>> adapters;
    // Qt counts device nodes as system entries, so without QDir::System they would not be listed.
    const QStringList names = QDir(devDir).entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                                                     QDir::AllEntries | QDir::System);
    for (const QString &name : names) {
        const auto split = splitNumber(name);
        if (split.second >= 0 && isCharDevice(devDir + u'/' + name))
            adapters << split;
    }
    // Pairs sort by prefix and then by number, so ttyACM0 precedes ttyUSB0, and ttyUSB2 precedes
    // ttyUSB10, which sorting by text would reverse.
    std::sort(adapters.begin(), adapters.end());
    for (const auto &[prefix, number] : adapters)
        ports << devDir + u'/' + prefix + QString::number(number);
    return ports;
}

void TSerial::setDeviceDirectoryForTests(const QString &devDir)
{
    PortTable &table = portTable();
    QMutexLocker lock(&table.mutex);
    table.devDir = devDir;
    // The sysfs types describe the machine's real ports, not the nodes in a test directory.
    table.sysDir.clear();
    table.ports.reset();
}

QString TSerial::comDevice(int n)
{
    PortTable &table = portTable();
    QMutexLocker lock(&table.mutex);
    return table.devDir + QStringLiteral("/ttyS%1").arg(n - 1);
}

void TSerial::setActive(bool on)
{
    // The result of Open is not passed on here; callers find it in openResult().
    if (on && !Active())
        Open();
    else if (!on && Active())
        Close();
}

void TSerial::setCOMPort(int port)
{
    // A negative number changes nothing, and 0 selects no port. A number past the end falls back
    // to the first entry: with three ports, 5 becomes 1.
    if (port < 0)
        return;
    if (m_ports.isEmpty())
        m_comPort = 0;
    else if (port > m_ports.size())
        m_comPort = 1;
    else
        m_comPort = port;
}

void TSerial::setParityBit(TParityBit parity)
{
    m_parityBit = parity;
    // ParityCheck has no setter of its own; it is on exactly when a parity is chosen.
    m_parityCheck = parity != TParityBit::none;
}

void TSerial::setBufSizeTrm(int size)
{
    m_bufSizeTrm = std::max(size, 16);
}

void TSerial::setBufSizeRec(int size)
{
    m_bufSizeRec = std::max(size, 16);
    // The limits must keep 0 <= XOn < XOff <= BufSizeRec. Shrinking the buffer to 300 with the
    // default limits 1600 and 400 gives 300 and 299.
    if (m_xoffLimit > m_bufSizeRec)
        m_xoffLimit = m_bufSizeRec;
    if (m_xonLimit >= m_xoffLimit)
        m_xonLimit = m_xoffLimit - 1;
}

void TSerial::setXOffLimit(int limit)
{
    // XOff is kept above XOn and within the buffer: with the defaults, 100 becomes 401 and 5000
    // becomes 2048. To lower both limits, set XOnLimit first.
    if (limit <= m_xonLimit)
        limit = m_xonLimit + 1;
    m_xoffLimit = std::min(limit, m_bufSizeRec);
}

void TSerial::setXOnLimit(int limit)
{
    // XOn stays below XOff and not under 0: with the defaults, 1600 becomes 1599 and -5 becomes 0.
    if (limit >= m_xoffLimit)
        limit = m_xoffLimit - 1;
    m_xonLimit = std::max(limit, 0);
}

QString TSerial::buildLineSettings(termios &t) const
{
    // Zeroed output and local flags mean no output translation, echo, line editing or signal
    // characters, so bytes pass unchanged.
    std::memset(&t, 0, sizeof t);
    const Rate rate = rates[int(m_baudrate)];
    if (rate.code == 0)
        return QStringLiteral("Die Baudrate %1 wird von der seriellen Schnittstelle nicht unterstützt.")
            .arg(rate.bitsPerSecond);

    // The ordinals 0 to 4 stand for 4 to 8 bits: db_8 is 4, so bits is 8 and sizes[4] is CS8. The
    // 4-bit entry is only a placeholder, refused just below.
    const int bits = int(m_dataBits) + 4;
    static constexpr tcflag_t sizes[] = {0, CS5, CS6, CS7, CS8};
    if (bits == 4)
        return QStringLiteral("4 Datenbits werden von der seriellen Schnittstelle nicht unterstützt.");
    // The UART sends 1.5 stop bits for "two" at 5 data bits, and only then.
    if (m_stopBits == TStopBits::sb_15 && bits != 5)
        return QStringLiteral("1,5 Stoppbits gibt es nur bei 5 Datenbits.");
    if (m_stopBits == TStopBits::sb_2 && bits == 5)
        return QStringLiteral("2 Stoppbits gibt es nicht bei 5 Datenbits.");

    // Modem lines must not gate reading: a modem drops carrier between calls.
    t.c_cflag = CREAD | CLOCAL | HUPCL | sizes[bits - 4];
    // One flag serves both 1.5 and 2 stop bits, since the data bits decide which is sent; the
    // checks above have removed the combinations that do not match.
    if (m_stopBits != TStopBits::sb_1)
        t.c_cflag |= CSTOPB;
    switch (m_parityBit) {
    case TParityBit::none: break;
    case TParityBit::odd: t.c_cflag |= PARENB | PARODD; break;
    case TParityBit::even: t.c_cflag |= PARENB; break;
    // CMSPAR makes the parity bit constant: 1 together with PARODD, 0 without it.
    case TParityBit::mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case TParityBit::space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    if (m_rtsCts)
        t.c_cflag |= CRTSCTS;

    // Binary input; breaks and bad bytes arrive marked so the thread can tell them.
    t.c_iflag = PARMRK;
    if (m_parityCheck)
        t.c_iflag |= INPCK;
    if (m_xonXoff)
        t.c_iflag |= IXON | IXOFF;
    t.c_cc[VSTART] = cc_t(m_xonChar);
    t.c_cc[VSTOP] = cc_t(m_xoffChar);
    // One byte is enough to satisfy a read, with no timer involved.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, rate.code);
    cfsetospeed(&t, rate.code);
    return {};
}

bool TSerial::fail(OpenResult result, const QString &text)
{
    // Returning false lets Open record the failure and leave in one statement.
    m_openResult = result;
    m_error = text;
    return false;
}

QString TSerial::portName() const
{
    if (!m_devicePath.isEmpty())
        return m_devicePath;
    // COMPort counts from 1 and the list from 0; a number outside the list gives an empty name.
    return m_comPort >= 1 && m_comPort <= m_ports.size() ? m_ports.at(m_comPort - 1) : QString();
}

QString TSerial::portDevice() const
{
    const QString name = portName();
    // Ports names the standard ports "COM" k and the adapters by their paths.
    if (m_devicePath.isEmpty() && name.startsWith(QLatin1String("COM"))) {
        bool ok = false;
        const int k = name.mid(3).toInt(&ok);
        if (ok)
            return comDevice(k);
    }
    return name;
}

bool TSerial::Open()
{
    const QString path = portDevice();
    const QString shown = portName().isEmpty() ? QStringLiteral("COM%1").arg(m_comPort) : portName();
    // This refusal leaves the open port running, but openResult() and errorString() now describe
    // the refused call.
    if (Active())
        return fail(OpenResult::AlreadyOpen, QStringLiteral("Die Schnittstelle %1 ist schon geöffnet.").arg(shown));
    if (path.isEmpty())
        return fail(OpenResult::NoPort, QStringLiteral("Es ist keine serielle Schnittstelle gewählt."));

    termios settings;
    // Settings termios cannot express are refused before the device is opened, so its lines stay
    // untouched.
    const QString unsupported = buildLineSettings(settings);
    if (!unsupported.isEmpty())
        return fail(OpenResult::Unsupported, unsupported);

    // Non-blocking, or opening waits for a carrier that a silent modem never raises.
    const int fd = retryOnInterrupt(
        [&] { return ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0) {
        // Keep errno now, because building the message may overwrite it.
        const int error = errno;
        switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case EIO: // a node without hardware behind it
            return fail(OpenResult::Missing, QStringLiteral("Die Schnittstelle %1 gibt es nicht.").arg(shown));
        case EBUSY:
            return fail(OpenResult::Busy,
                        QStringLiteral("Die Schnittstelle %1 wird schon von einem anderen Programm benutzt.").arg(shown));
        case EACCES:
        case EPERM:
            return fail(OpenResult::NoAccess,
                        QStringLiteral("Keine Berechtigung für die Schnittstelle %1.").arg(shown));
        default:
            return fail(OpenResult::Failed, QStringLiteral("Die Schnittstelle %1 kann nicht geöffnet werden: %2")
                                                .arg(shown, QString::fromLocal8Bit(std::strerror(error))));
        }
    }
    // From here on a failure must close fd, which also releases the flock. Exclusive mode belongs
    // to the terminal rather than the descriptor, so later failures undo it themselves first.
    const auto refuse = [&](OpenResult result, const QString &text) {
        ::close(fd);
        return fail(result, text);
    };
    if (!::isatty(fd))
        return refuse(OpenResult::NotSerial, QStringLiteral("%1 ist keine serielle Schnittstelle.").arg(shown));

    // Someone else's exclusive mode keeps us out even where privileges would let
    // the open through; the lock covers programs that only lock.
    int exclusive = 0;
    // If exclusive mode cannot be queried, the lock alone decides. LOCK_NB makes a held lock fail
    // at once instead of waiting for its owner.
    if ((::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive) || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return refuse(OpenResult::Busy,
                      QStringLiteral("Die Schnittstelle %1 wird schon von einem anderen Programm benutzt.").arg(shown));
    ::ioctl(fd, TIOCEXCL);

    termios applied;
    // tcsetattr reports success when it could carry out any of the changes, so the result is read
    // back and its speed compared.
    if (::tcsetattr(fd, TCSANOW, &settings) != 0 || ::tcgetattr(fd, &applied) != 0) {
        const int error = errno;
        ::ioctl(fd, TIOCNXCL);
        return refuse(OpenResult::Failed, QStringLiteral("Die Schnittstelle %1 lässt sich nicht einstellen: %2")
                                              .arg(shown, QString::fromLocal8Bit(std::strerror(error))));
    }
    // A driver that cannot run at a rate puts in another one instead of failing.
    if (cfgetospeed(&applied) != cfgetospeed(&settings)) {
        ::ioctl(fd, TIOCNXCL);
        return refuse(OpenResult::Unsupported,
                      QStringLiteral("Die Baudrate %1 wird von der Schnittstelle %2 nicht unterstützt.")
                          .arg(rates[int(m_baudrate)].bitsPerSecond)
                          .arg(shown));
    }

    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        const int error = errno;
        ::ioctl(fd, TIOCNXCL);
        return refuse(OpenResult::Failed, QStringLiteral("Die Schnittstelle %1 kann nicht geöffnet werden: %2")
                                              .arg(shown, QString::fromLocal8Bit(std::strerror(error))));
    }

    // Active() is true from here. The queue, the flags and the mask must be set before the thread
    // starts using them.
    m_fd = fd;
    // Write uses this copy, so a new BufSizeTrm counts only from the next Open.
    m_trmLimit = m_bufSizeTrm;
    m_received.reset(m_bufSizeRec, m_xoffLimit, m_xonLimit);
    m_aborted.storeRelaxed(0);
    m_txWritten.storeRelaxed(0);
    m_mask = connectedEvents();

    // The thread gets its own copies, so setters called while the port is open do not affect it.
    TSerThread::Setup setup;
    setup.port = m_fd;
    setup.wake = m_wake;
    setup.mask = m_mask;
    setup.input = {m_eventChar, m_errorChar, m_useErrorChar, m_eliminateNull};
    setup.dtrHandshake = m_dtrDsr;
    setup.abortOnError = m_abortOnError;
    m_thread = new TSerThread(this, setup);
    m_thread->start(m_priority);

    m_openResult = OpenResult::Opened;
    m_error.clear();
    return true;
}

void TSerial::Close()
{
    if (!Active())
        return;
    // The stop request comes first, so that the wake-up finds it set. Only after wait() returns
    // may the descriptors be closed; otherwise the thread could use a closed number or one already
    // given to another file.
    m_thread->requestStop();
    wakeThread();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    closeDevice();
}

void TSerial::closeDevice()
{
    // Closing a port waits until the driver has sent its queue, which a peer
    // holding the line back can stretch to half a minute. Let a hang-up
    // command just written go out, but not longer than a second.
    bool sent = false;
    // At most 100 pauses of 10 ms add up to the second. A failing TIOCOUTQ counts as sent, so a
    // device that has vanished is not waited for.
    for (int waited = 0; waited < 1000 && !sent; waited += 10) {
        int pending = 0;
        sent = ::ioctl(m_fd, TIOCOUTQ, &pending) != 0 || pending == 0;
        if (!sent)
            ::usleep(10 * 1000);
    }
    // Only what did not go out is dropped: on a pseudo-terminal the flush
    // would also take bytes already handed to the other side.
    if (!sent)
        ::tcflush(m_fd, TCOFLUSH);
    ::ioctl(m_fd, TIOCNXCL); // a pseudo-terminal keeps the flag while its other side is open
    ::close(m_fd);
    ::close(m_wake);
    m_fd = -1;
    m_wake = -1;
    m_mask = 0;
}

void TSerial::wakeThread()
{
    // An eventfd takes an 8-byte number and adds it to its counter, so several wake-ups before the
    // thread reads merge into one. The write fails only to report a full counter, which is a
    // pending wake-up already.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

int TSerial::Write(const char *buffer, int count)
{
    // A result of 0 covers a closed port, an empty request, a pending error, DSR off, a full queue
    // and a failed write alike.
    if (!Active() || count <= 0 || m_aborted.loadAcquire())
        return 0;
    if (m_dtrDsr) {
        int lines = 0;
        if (::ioctl(m_fd, TIOCMGET, &lines) == 0 && !(lines & TIOCM_DSR))
            return 0;
    }
    int pending = 0;
    if (::ioctl(m_fd, TIOCOUTQ, &pending) != 0)
        pending = 0;
    // The driver's queue is held to the limit: with 2048 allowed and 2000 pending, a request for
    // 100 is cut to 48. At the limit nothing is sent, and the caller must try again later.
    count = std::min(count, m_trmLimit - pending);
    if (count <= 0)
        return 0;
    // The driver may take fewer bytes than offered; the return value tells the caller where to go
    // on.
    const int written = retryOnInterrupt([&] { return int(::write(m_fd, buffer, size_t(count))); });
    if (written <= 0)
        return 0;
    if (m_mask & SerialEvent::TxEmpty) {
        // The count must rise before the wake-up, so that the roused thread sees this write.
        // Without a connected OnTxEmpty both steps are skipped.
        m_txWritten.fetchAndAddOrdered(1);
        wakeThread();
    }
    return written;
}

int TSerial::WriteString(const QByteArray &text)
{
    return Write(text.constData(), int(text.size()));
}

int TSerial::Read(char *buffer, int count)
{
    if (!Active() || count <= 0 || m_aborted.loadAcquire())
        return 0;
    bool resumed = false;
    // take may return fewer bytes than asked for, so its size governs the copy. The thread is
    // woken only when take sets resumed.
    const QByteArray bytes = m_received.take(count, &resumed);
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    if (resumed)
        wakeThread();
    return int(bytes.size());
}

void TSerial::ReadString(QByteArray &text)
{
    text.clear();
    // Asking for the count goes through QueueStatus, which clears the error state, so the Read
    // below is not refused because of an earlier error.
    const int count = InQueueCount();
    if (count <= 0)
        return;
    text.resize(count);
    // The text is cut to what Read really delivered, which may be nothing.
    text.resize(Read(text.data(), count));
}

void TSerial::QueueStatus(int *receive, int *transmit)
{
    int in = 0;
    int out = 0;
    if (Active()) {
        // Reading and writing are allowed again from here. On a closed port the flag stays as it
        // is and both counts are 0.
        m_aborted.storeRelease(0);
        in = m_received.size();
        if (::ioctl(m_fd, TIOCOUTQ, &out) != 0)
            out = 0;
    }
    // Either pointer may be null when the caller wants only the other count.
    if (receive)
        *receive = in;
    if (transmit)
        *transmit = out;
}

int TSerial::InQueueCount()
{
    int receive = 0;
    QueueStatus(&receive, nullptr);
    return receive;
}

namespace {
struct EventSignal {
    void (TSerial::*signal)();
    unsigned bit;
};
// The order in which handlers are called.
constexpr EventSignal eventSignals[] = {
    {&TSerial::OnBreak, SerialEvent::Break},   {&TSerial::OnCts, SerialEvent::Cts},
    {&TSerial::OnDsr, SerialEvent::Dsr},       {&TSerial::OnError, SerialEvent::Err},
    {&TSerial::OnRing, SerialEvent::Ring},     {&TSerial::OnDcd, SerialEvent::Rlsd},
    {&TSerial::OnRxChar, SerialEvent::RxChar}, {&TSerial::OnEventChar, SerialEvent::RxFlag},
    {&TSerial::OnTxEmpty, SerialEvent::TxEmpty},
};
} // namespace

unsigned TSerial::connectedEvents() const
{
    unsigned mask = 0;
    // Only signals with a receiver add their bit. Open stores the result, so a handler connected
    // later goes unnoticed until the port is reopened.
    for (const EventSignal &event : eventSignals)
        if (isSignalConnected(QMetaMethod::fromSignal(event.signal)))
            mask |= event.bit;
    return mask;
}

void TSerial::emitEvents(unsigned events)
{
    // Several bits may be set at once; the table, not the bit values, fixes the order, so OnBreak
    // comes before OnRxChar.
    for (const EventSignal &event : eventSignals)
        if (events & event.bit)
            (this->*event.signal)();
}
