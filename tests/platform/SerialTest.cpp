/*
 * Checks TSerial in three stages: its port list and property rules, the translation of its
 * settings to termios and of marked input to bytes and events, and real traffic over a
 * pseudo-terminal that plays the modem. The device folder is set by a static call and shared by
 * all TSerial objects, so tests fill a temporary folder with links and set it before they create
 * one. In the modem tests, bytes pass from PseudoModem through the port and the receive queue to
 * Read or ReadString, while signals tell the owner that something came in.
 */
#include "platform/Serial.h"
#include "support/PseudoModem.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// ASSERT_TRUE returns only from this helper. The failure is recorded, but the calling test goes on
// with its next line.
void link(const QString &target, const QString &path)
{
    ASSERT_TRUE(QFile::link(target, path)) << qPrintable(path);
}

// Creates an empty regular file, which has a port's name in the scan tests but is no device.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
}

// --- ports and property rules --------------------------------------------

TEST(SerialPorts, ScanFindsComPortsAndAdaptersInOrder)
{
    QTemporaryDir dev;
    QTemporaryDir sys;
    const QString d = dev.path();
    link("/dev/null", d + "/ttyS0");
    link("/dev/null", d + "/ttyS1"); // no UART behind it, see sysfs below
    touch(d + "/ttyS2");             // not a device
    link("/dev/null", d + "/ttyS3");
    link("/dev/null", d + "/ttyS4"); // beyond COM4
    link("/dev/null", d + "/ttyUSB10");
    link("/dev/null", d + "/ttyUSB2");
    link("/dev/null", d + "/ttyACM0");
    link("/dev/null", d + "/ttyUSBx");
    touch(d + "/ttyUSB3");
    // Only ttyS1 and ttyS3 get a sysfs entry. Type 0 removes ttyS1 from the list and type 4 keeps
    // ttyS3, while ttyS0 shows that a port without any entry is kept.
    ASSERT_TRUE(QDir(sys.path()).mkpath("ttyS1") && QDir(sys.path()).mkpath("ttyS3"));
    QFile type(sys.path() + "/ttyS1/type");
    ASSERT_TRUE(type.open(QIODevice::WriteOnly));
    type.write("0\n");
    type.close();
    QFile real(sys.path() + "/ttyS3/type");
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    real.write("4\n");
    real.close();

    // Adapters follow the COM ports under their full path, ttyACM before ttyUSB, and are sorted by
    // number: as plain text, ttyUSB10 would come before ttyUSB2. ttyUSBx has no number and ttyUSB3
    // is a regular file, so both are left out.
    EXPECT_EQ(TSerial::scanPorts(d, sys.path()),
              QStringList({"COM1", "COM4", d + "/ttyACM0", d + "/ttyUSB2", d + "/ttyUSB10"}));
    // With an empty sysfs path there is no type to look at, so ttyS1 stays in the list as COM2.
    EXPECT_EQ(TSerial::scanPorts(d, QString()),
              QStringList({"COM1", "COM2", "COM4", d + "/ttyACM0", d + "/ttyUSB2", d + "/ttyUSB10"}));
}

class SerialRules : public testing::Test {
protected:
    // Call this before creating the TSerial under test. An empty list still matters, because it
    // points the scan at an empty folder instead of the machine's own devices.
    void useDevices(const QStringList &names)
    {
        for (const QString &name : names)
            link("/dev/null", m_dev.path() + u'/' + name);
        TSerial::setDeviceDirectoryForTests(m_dev.path());
    }
    QTemporaryDir m_dev;
};

TEST_F(SerialRules, ComPortStaysWithinThePortsFound)
{
    useDevices({"ttyS0", "ttyS1"});
    TSerial serial;
    EXPECT_EQ(serial.Ports(), QStringList({"COM1", "COM2"}));
    EXPECT_EQ(serial.COMPort(), 1);

    struct Step {
        int assigned;
        int expected;
    };
    // The steps run on one object, so their order counts. 3 is beyond the two ports and falls back
    // to 1, -1 then leaves that 1 standing, and -5 leaves the 0 set just before it.
    for (const Step step : {Step{2, 2}, Step{3, 1}, Step{-1, 1}, Step{0, 0}, Step{-5, 0}}) {
        serial.setCOMPort(step.assigned);
        EXPECT_EQ(serial.COMPort(), step.expected) << "COMPort := " << step.assigned;
    }
    // The last step left COMPort at 0, which means no port is chosen, so Open has nothing to try.
    EXPECT_FALSE(serial.Open());
    EXPECT_EQ(serial.openResult(), TSerial::OpenResult::NoPort);
    EXPECT_FALSE(serial.Active());
}

TEST_F(SerialRules, WithoutPortsComPortIsAlwaysZero)
{
    useDevices({});
    TSerial serial;
    EXPECT_TRUE(serial.Ports().isEmpty());
    EXPECT_EQ(serial.COMPort(), 0);
    for (int assigned : {0, 1, 4}) {
        serial.setCOMPort(assigned);
        EXPECT_EQ(serial.COMPort(), 0) << "COMPort := " << assigned;
    }
}

// The chosen entry of Ports is the device opened, whatever comes before it.
TEST_F(SerialRules, ComPortOpensTheListedEntry)
{
    struct Case {
        QStringList devices;
        int choice;
        const char *device; // below the device folder; "" for none
        const char *name;
    };
    // The choice is a position in Ports, counted from 1, and not a COM number. With ttyS0, ttyS2,
    // ttyACM0 and ttyUSB3, choice 2 is ttyS2, named COM3, and choice 3 is already the first
    // adapter.
    const Case cases[] = {
        {{"ttyS0", "ttyS1"}, 2, "ttyS1", "COM2"},
        {{"ttyS0", "ttyUSB0"}, 2, "ttyUSB0", "ttyUSB0"},
        {{"ttyS0", "ttyS2", "ttyACM0", "ttyUSB3"}, 2, "ttyS2", "COM3"},
        {{"ttyS0", "ttyS2", "ttyACM0", "ttyUSB3"}, 3, "ttyACM0", "ttyACM0"},
        {{"ttyS0", "ttyS2", "ttyACM0", "ttyUSB3"}, 4, "ttyUSB3", "ttyUSB3"},
        {{"ttyS3"}, 1, "ttyS3", "COM4"},
        {{"ttyUSB1"}, 1, "ttyUSB1", "ttyUSB1"},
        {{"ttyS0"}, 0, "", ""},
    };
    for (const Case &c : cases) {
        QTemporaryDir dev;
        for (const QString &name : c.devices)
            link("/dev/null", dev.path() + u'/' + name);
        TSerial::setDeviceDirectoryForTests(dev.path());
        TSerial serial;
        serial.setCOMPort(c.choice);
        const QString device = *c.device ? dev.path() + u'/' + QLatin1String(c.device) : QString();
        // COM ports are shown by their short label, adapters by their full device path, which has
        // to be put together here because the temporary folder differs in each round.
        const QString name = QLatin1String(c.name).startsWith(QLatin1String("tty"))
                                 ? dev.path() + u'/' + QLatin1String(c.name)
                                 : QString::fromLatin1(c.name);
        EXPECT_EQ(serial.portDevice(), device) << qPrintable(c.devices.join(' ')) << " COMPort " << c.choice;
        EXPECT_EQ(serial.portName(), name) << qPrintable(c.devices.join(' ')) << " COMPort " << c.choice;
        // A path set by hand takes precedence over COMPort, even where COMPort is 0.
        serial.setDevicePath("/dev/typed");
        EXPECT_EQ(serial.portDevice(), "/dev/typed");
        EXPECT_EQ(serial.portName(), "/dev/typed");
    }
    // The folders made in the loop are deleted at the end of each round, so the shared setting is
    // moved back to one that still exists.
    TSerial::setDeviceDirectoryForTests(m_dev.path());
}

TEST_F(SerialRules, QueueSizesAndFlowLimitsKeepTheirOrder)
{
    useDevices({});
    TSerial serial;
    // The rule is 0 <= XOnLimit < XOffLimit <= BufSizeRec. A queue of 1000 pulls XOffLimit down to
    // 1000 and leaves XOnLimit at its initial 400; asking for 1200 then stops at 999, one below
    // XOffLimit.
    serial.setBufSizeRec(1000);
    EXPECT_EQ(serial.XOffLimit(), 1000);
    EXPECT_EQ(serial.XOnLimit(), 400);
    serial.setXOnLimit(1200);
    EXPECT_EQ(serial.XOnLimit(), 999);

    TSerial fresh;
    // The limit being set gives way to the other one: with XOnLimit at 400, an XOffLimit of 100
    // becomes 401. At the upper end the initial queue size of 2048 caps it.
    fresh.setXOffLimit(100);
    EXPECT_EQ(fresh.XOffLimit(), 401);
    fresh.setXOffLimit(5000);
    EXPECT_EQ(fresh.XOffLimit(), 2048);
    fresh.setXOnLimit(-7);
    EXPECT_EQ(fresh.XOnLimit(), 0);
    // Queue sizes have a floor of 16. Shrinking the receive queue takes XOffLimit along to 16,
    // while XOnLimit is already 0 and still fits.
    fresh.setBufSizeRec(3);
    EXPECT_EQ(fresh.BufSizeRec(), 16);
    EXPECT_EQ(fresh.XOffLimit(), 16);
    EXPECT_EQ(fresh.XOnLimit(), 0);
    fresh.setBufSizeTrm(0);
    EXPECT_EQ(fresh.BufSizeTrm(), 16);

    // XOnLimit directly below the lowered XOffLimit
    TSerial high;
    high.setXOnLimit(1500);
    high.setBufSizeRec(1200);
    EXPECT_EQ(high.XOffLimit(), 1200);
    EXPECT_EQ(high.XOnLimit(), 1199);
}

TEST_F(SerialRules, ParityCheckFollowsParity)
{
    useDevices({});
    TSerial serial;
    EXPECT_FALSE(serial.ParityCheck());
    serial.setParityBit(TParityBit::even);
    EXPECT_TRUE(serial.ParityCheck());
    serial.setParityBit(TParityBit::none);
    EXPECT_FALSE(serial.ParityCheck());
    // setProperty returns true only for a declared Qt property whose type accepts the value, so
    // this also covers setting the parity by name, with the same effect on ParityCheck as the
    // setter.
    EXPECT_TRUE(serial.setProperty("ParityBit", QVariant::fromValue(TParityBit::space)));
    EXPECT_TRUE(serial.ParityCheck());
}

// --- line settings -----------------------------------------------------------

struct LineCase {
    TBaudrate rate;
    TDataBits bits;
    TParityBit parity;
    TStopBits stop;
    // Refused cases put 0 here and in cflags, because the test returns before it looks at either.
    speed_t speed;     // expected, when accepted
    tcflag_t cflags;   // expected bits among CSIZE | CSTOPB | PARENB | PARODD | CMSPAR
    const char *error; // part of the refusal, or nullptr
};

class SerialLineSettings : public testing::TestWithParam<LineCase> {};

TEST_P(SerialLineSettings, MapToTermiosOrAreRefused)
{
    const LineCase &c = GetParam();
    TSerial serial;
    serial.setBaudrate(c.rate);
    serial.setDataBits(c.bits);
    serial.setParityBit(c.parity);
    serial.setStopBits(c.stop);
    termios t;
    // t has no defined content before this call, so its fields may be read only once the returned
    // error text is known to be empty.
    const QString error = serial.buildLineSettings(t);
    if (c.error) {
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << qPrintable(error);
        return;
    }
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    // The mask holds every flag the table can ask for, so a flag set without need fails as well as
    // a missing one.
    EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB | PARODD | CMSPAR), c.cflags);
    EXPECT_EQ(bool(t.c_iflag & INPCK), c.parity != TParityBit::none);
    // CLOCAL makes the port ignore the carrier line, so it can be used before a modem has a
    // connection; without CREAD nothing would be received.
    EXPECT_TRUE(t.c_cflag & CLOCAL);
    EXPECT_TRUE(t.c_cflag & CREAD);
    // The remaining checks ask for a raw line. Line editing would hold bytes back until a line
    // end, echo would send the modem's answers back to it, and the output and input conversions
    // would change or swallow bytes such as CR.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | BRKINT | IGNBRK), 0u);
}

using enum TBaudrate;
using enum TDataBits;
using enum TStopBits;
using P = TParityBit;

// Mark and space parity both use CMSPAR; PARODD is added for mark only. CSTOPB means 1.5 stop bits
// with 5 data bits and 2 with more, so 1.5 is refused at 8 bits and 2 at 5 bits. The blank after
// each refused rate makes sure that the whole number appears in the message.
INSTANTIATE_TEST_SUITE_P(
    Table, SerialLineSettings,
    testing::Values(
        LineCase{br_009600, db_8, P::none, sb_1, B9600, CS8, nullptr},
        LineCase{br_000110, db_7, P::even, sb_2, B110, CS7 | CSTOPB | PARENB, nullptr},
        LineCase{br_000300, db_7, P::odd, sb_1, B300, CS7 | PARENB | PARODD, nullptr},
        LineCase{br_000600, db_6, P::mark, sb_1, B600, CS6 | PARENB | PARODD | CMSPAR, nullptr},
        LineCase{br_001200, db_8, P::space, sb_1, B1200, CS8 | PARENB | CMSPAR, nullptr},
        LineCase{br_002400, db_5, P::none, sb_15, B2400, CS5 | CSTOPB, nullptr},
        LineCase{br_004800, db_8, P::none, sb_2, B4800, CS8 | CSTOPB, nullptr},
        LineCase{br_019200, db_8, P::none, sb_1, B19200, CS8, nullptr},
        LineCase{br_038400, db_8, P::none, sb_1, B38400, CS8, nullptr},
        LineCase{br_057600, db_8, P::none, sb_1, B57600, CS8, nullptr},
        LineCase{br_115200, db_8, P::none, sb_1, B115200, CS8, nullptr},
        LineCase{br_014400, db_8, P::none, sb_1, 0, 0, "Baudrate 14400 "},
        LineCase{br_056000, db_8, P::none, sb_1, 0, 0, "Baudrate 56000 "},
        LineCase{br_128000, db_8, P::none, sb_1, 0, 0, "Baudrate 128000 "},
        LineCase{br_256000, db_8, P::none, sb_1, 0, 0, "Baudrate 256000 "},
        LineCase{br_009600, db_4, P::none, sb_1, 0, 0, "4 Datenbits"},
        LineCase{br_009600, db_8, P::none, sb_15, 0, 0, "1,5 Stoppbits"},
        LineCase{br_009600, db_5, P::none, sb_2, 0, 0, "2 Stoppbits"}));

TEST(SerialHandshakes, MapToTermiosFlowControl)
{
    TSerial serial;
    termios t;
    ASSERT_TRUE(serial.buildLineSettings(t).isEmpty());
    EXPECT_FALSE(t.c_cflag & CRTSCTS);

    serial.setHandshakeRtsCts(true);
    serial.setHandshakeXOnXOff(true);
    // Letters instead of the usual control characters show that VSTART and VSTOP are taken from
    // the properties.
    serial.setXOnChar('A');
    serial.setXOffChar('B');
    ASSERT_TRUE(serial.buildLineSettings(t).isEmpty());
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_EQ(t.c_cc[VSTART], 'A');
    EXPECT_EQ(t.c_cc[VSTOP], 'B');
}

// --- input decoding ----------------------------------------------------------

struct DecodeCase {
    const char *name;
    std::vector<QByteArray> reads; // as the port delivers them, PARMRK on
    bool useErrorChar;
    bool eliminateNull;
    QByteArray data;
    unsigned events;
};

class SerialDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(SerialDecode, MarkedBytes)
{
    const DecodeCase &c = GetParam();
    // The first two values are the event character and the replacement for bad bytes. One decoder
    // serves all reads of a case, because it has to remember a mark that was cut off at the end of
    // a read.
    SerialInputDecoder decoder({'\r', '?', c.useErrorChar, c.eliminateNull});
    QByteArray data;
    unsigned events = 0;
    // decode appends to data and returns the events of this read alone, so they are collected with
    // OR.
    for (const QByteArray &read : c.reads)
        events |= decoder.decode(read, data);
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(events, c.events);
}

using namespace SerialEvent;
// Built by length, since a QByteArray made from the literal "\0" would end at the null and be
// empty.
const QByteArray zero(1, '\0');

// With PARMRK a real FF arrives doubled, a bad byte x as FF 00 x and a break as FF 00 00. In
// breakSplit the three bytes come in three reads and still give one Break, and only the x behind
// them counts as received. A dropped null stores nothing, so onlyNullDropped raises no event at
// all. Literals such as "\xff" "b" are split because b would otherwise be read as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(
    Table, SerialDecode,
    testing::Values(
        DecodeCase{"plain", {"OK"}, false, false, "OK", RxChar},
        DecodeCase{"eventChar", {"OK\r\n"}, false, false, "OK\r\n", RxChar | RxFlag},
        DecodeCase{"doubledFF", {"a\xff\xff" "b"}, false, false, "a\xff" "b", RxChar},
        DecodeCase{"doubledFFSplit", {"a\xff", "\xff"}, false, false, "a\xff", RxChar},
        DecodeCase{"break", {QByteArray("\xff") + zero + zero}, false, false, "", Break},
        DecodeCase{"breakSplit", {"\xff", zero, zero + "x"}, false, false, "x", Break | RxChar},
        DecodeCase{"badByteKept", {QByteArray("\xff") + zero + "x"}, false, false, "x", Err | RxChar},
        DecodeCase{"badByteReplaced", {QByteArray("a\xff") + zero + "x"}, true, false, "a?", Err | RxChar},
        DecodeCase{"nullKept", {QByteArray("a") + zero}, false, false, QByteArray("a") + zero, RxChar},
        DecodeCase{"nullDropped", {QByteArray("a") + zero + "b"}, false, true, "ab", RxChar},
        DecodeCase{"onlyNullDropped", {zero}, false, true, "", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// --- a pseudo-terminal playing the modem --------------------------------------

class SerialModem : public testing::Test {
protected:
    // The link named ttyS0 makes the pseudo-terminal COM1, so a plain TSerial opens it without
    // further settings. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_modem.isOpen());
        m_slavePath = m_modem.slavePath();
        ASSERT_TRUE(m_modem.linkAs(m_dev.path(), "ttyS0"));
        TSerial::setDeviceDirectoryForTests(m_dev.path());
    }

    // What the modem side receives, waiting up to five seconds for `count` bytes.
    QByteArray modemReads(int count) { return m_modem.reads(count, 5000); }
    void modemSends(const QByteArray &bytes) { ASSERT_TRUE(m_modem.sends(bytes)); }
    // Collects whatever the component receives until `count` bytes are in.
    QByteArray received(TSerial &serial, int count)
    {
        QByteArray all;
        // Bytes may come in several pieces, so each round appends what is there. If the wait runs
        // out, the shorter result is returned and the caller's comparison shows what is missing.
        spinUntil([&] {
            QByteArray part;
            serial.ReadString(part);
            all += part;
            return all.size() >= count;
        });
        return all;
    }

    QTemporaryDir m_dev;
    PseudoModem m_modem;
    // Initialised from m_modem and therefore declared after it, as members are set up in the order
    // of declaration.
    int m_slave = m_modem.slave();
    QString m_slavePath;
};

TEST_F(SerialModem, OpensComOneWithTheLineSettings)
{
    TSerial serial;
    serial.setBaudrate(TBaudrate::br_019200);
    serial.setParityBit(TParityBit::mark);
    serial.setStopBits(TStopBits::sb_2);
    serial.setHandshakeRtsCts(true);
    serial.setHandshakeXOnXOff(true);
    ASSERT_TRUE(serial.Open()) << qPrintable(serial.errorString());
    EXPECT_TRUE(serial.Active());
    EXPECT_EQ(serial.openResult(), TSerial::OpenResult::Opened);

    // A pseudo-terminal keeps everything but the byte size and the parity enable.
    termios t;
    // Line settings belong to the terminal and not to a descriptor, so the fixture's own
    // descriptor sees what Open has set.
    ASSERT_EQ(::tcgetattr(m_slave, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_EQ(t.c_cflag & (CSTOPB | PARODD | CMSPAR | CRTSCTS | CLOCAL),
              tcflag_t(CSTOPB | PARODD | CMSPAR | CRTSCTS | CLOCAL));
    // PARMRK must be on for the decoder to find its marks, and ICRNL must be off, or a received CR
    // would turn into LF.
    EXPECT_EQ(t.c_iflag & (INPCK | IXON | IXOFF | PARMRK | ICRNL), tcflag_t(INPCK | IXON | IXOFF | PARMRK));
    EXPECT_EQ(t.c_cc[VSTART], 17);
    EXPECT_EQ(t.c_cc[VSTOP], 19);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
}

TEST_F(SerialModem, WrittenBytesArriveExactly)
{
    TSerial serial;
    QObject receiver;
    int txEmpty = 0;
    QObject::connect(&serial, &TSerial::OnTxEmpty, &receiver, [&] { ++txEmpty; });
    serial.setActive(true);
    ASSERT_TRUE(serial.Active()) << qPrintable(serial.errorString());
    // Opening alone must not raise OnTxEmpty, otherwise the wait after the write would prove
    // nothing.
    EXPECT_EQ(txEmpty, 0);

    EXPECT_EQ(serial.WriteString("ATDT 030 1234567\r"), 17);
    EXPECT_EQ(modemReads(17), QByteArray("ATDT 030 1234567\r"));
    EXPECT_TRUE(spinUntil([&] { return txEmpty > 0; }));

    // Every byte value goes out once, including the null, line ends and the XOn and XOff
    // characters, so any output conversion would show up. Write takes a length because a null
    // would end a string.
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every.append(char(b));
    EXPECT_EQ(serial.Write(every.constData(), int(every.size())), 256);
    EXPECT_EQ(modemReads(256), every);

    // The transmit queue size bounds what one write takes.
    serial.setActive(false);
    serial.setBufSizeTrm(16);
    serial.setActive(true);
    // Write takes what fits and returns that number, here 16 of 100; a caller has to offer the
    // rest again.
    EXPECT_EQ(serial.Write(every.constData(), 100), 16);
    EXPECT_EQ(modemReads(16), every.left(16));

    serial.setActive(false);
    EXPECT_FALSE(serial.Active());
    EXPECT_EQ(serial.WriteString("ATH\r"), 0);
}

TEST_F(SerialModem, ComTwoIsTheSecondDevice)
{
    // The modem moves to ttyS1 and /dev/null takes its place. As /dev/null is refused as not
    // serial, a successful Open proves that the second device was chosen.
    ASSERT_TRUE(QFile::rename(m_dev.path() + "/ttyS0", m_dev.path() + "/ttyS1"));
    ASSERT_TRUE(QFile::link("/dev/null", m_dev.path() + "/ttyS0"));
    TSerial::setDeviceDirectoryForTests(m_dev.path());
    TSerial serial;
    serial.setCOMPort(2);
    ASSERT_EQ(serial.COMPort(), 2);
    EXPECT_TRUE(serial.Open()) << qPrintable(serial.errorString());
}

TEST_F(SerialModem, AdapterAfterComOneIsTheSecondPort)
{
    ASSERT_TRUE(QFile::rename(m_dev.path() + "/ttyS0", m_dev.path() + "/ttyUSB0"));
    ASSERT_TRUE(QFile::link("/dev/null", m_dev.path() + "/ttyS0"));
    TSerial::setDeviceDirectoryForTests(m_dev.path());
    TSerial serial;
    // COMPort 2 is the adapter here although no COM2 exists. The bytes that reach the modem below
    // confirm which device was opened.
    ASSERT_EQ(serial.Ports(), QStringList({"COM1", m_dev.path() + "/ttyUSB0"}));
    serial.setCOMPort(2);
    ASSERT_TRUE(serial.Open()) << qPrintable(serial.errorString());
    EXPECT_EQ(serial.WriteString("AT\r"), 3);
    EXPECT_EQ(modemReads(3), QByteArray("AT\r"));
}

TEST_F(SerialModem, ModemGoneWhileOpen)
{
    TSerial serial;
    QObject receiver;
    int rxChar = 0;
    QObject::connect(&serial, &TSerial::OnRxChar, &receiver, [&] { ++rxChar; });
    ASSERT_TRUE(serial.Open()) << qPrintable(serial.errorString());
    modemSends("NO CARRIER\r\n");
    // Wait until the bytes have been received before hanging up, since a hangup may discard what
    // is still on its way.
    ASSERT_TRUE(spinUntil([&] { return rxChar > 0; }));
    m_modem.hangUp();

    // What was received before the hangup can still be read, while a write takes nothing. The port
    // still has to be closed by its owner.
    EXPECT_EQ(received(serial, 12), QByteArray("NO CARRIER\r\n"));
    EXPECT_EQ(serial.WriteString("ATH\r"), 0);
    serial.Close();
    EXPECT_FALSE(serial.Active());
}

TEST_F(SerialModem, ReceivedBytesRaiseEventsInTheOwnersThread)
{
    TSerial serial;
    ASSERT_TRUE(serial.Open()) << qPrintable(serial.errorString());
    // The event mask follows from the connected signals: none at the first Open, and OnRxChar,
    // OnEventChar and OnCts at the second. The slots are connected while the port is closed, so
    // that the next Open takes them in.
    EXPECT_EQ(serial.EventMask(), 0u);
    serial.Close();

    QObject receiver;
    int rxChar = 0;
    int eventChar = 0;
    bool inOwnerThread = true;
    QObject::connect(&serial, &TSerial::OnRxChar, &receiver, [&] {
        ++rxChar;
        // Once false, the flag stays false, so a single call in another thread is enough to fail
        // the test.
        inOwnerThread = inOwnerThread && QThread::currentThread() == receiver.thread();
    });
    QObject::connect(&serial, &TSerial::OnEventChar, &receiver, [&] { ++eventChar; });
    QObject::connect(&serial, &TSerial::OnCts, &receiver, [] {});
    ASSERT_TRUE(serial.Open()) << qPrintable(serial.errorString());
    EXPECT_EQ(serial.EventMask(), unsigned(RxChar | RxFlag | Cts));

    // The FF and the null are the bytes that marking touches, and they must come back unchanged.
    // The CR is what raises OnEventChar.
    const QByteArray answer = QByteArray("OK\xff") + zero + "\r\n";
    modemSends(answer);
    ASSERT_TRUE(spinUntil([&] { return rxChar > 0 && eventChar > 0; }));
    EXPECT_TRUE(inOwnerThread);
    EXPECT_EQ(received(serial, int(answer.size())), answer);
}

TEST_F(SerialModem, NullBytesAreDroppedOnRequest)
{
    TSerial serial;
    serial.setEliminateNullChar(true);
    ASSERT_TRUE(serial.Open()) << qPrintable(serial.errorString());
    // Six bytes are sent and three are kept, so the wait below is for three.
    modemSends(QByteArray("A") + zero + "B" + zero + zero + "C");
    EXPECT_EQ(received(serial, 3), QByteArray("ABC"));
}

TEST_F(SerialModem, SmallReceiveQueueLosesNothing)
{
    TSerial serial;
    serial.setBufSizeRec(64);
    // XOnLimit has to be lowered before XOffLimit. A queue of 64 leaves the limits at 63 and 64,
    // and with XOnLimit still at 63 an XOffLimit of 32 would be raised back to 64.
    serial.setXOnLimit(8);
    serial.setXOffLimit(32);
    ASSERT_TRUE(serial.Open()) << qPrintable(serial.errorString());

    QByteArray burst;
    for (int i = 0; i < 3000; ++i)
        burst.append(char('a' + i % 26));
    // The burst is far larger than the queue, so the surplus has to wait in the device until reads
    // make room.
    modemSends(burst);

    // Take the queue down in small reads, as a slow owner would.
    QByteArray all;
    // Each read takes at most 7 bytes, so 3000 bytes need at least 429 rounds, hence the longer
    // time limit. A round without data gives n = 0 and appends nothing.
    ASSERT_TRUE(spinUntil([&] {
        char part[7];
        const int n = serial.Read(part, sizeof part);
        EXPECT_LE(serial.InQueueCount(), 64);
        all.append(part, n);
        return all.size() >= burst.size();
    }, 20000));
    EXPECT_EQ(all, burst);
}

TEST_F(SerialModem, ClosingStopsTheThreadAndFreesThePort)
{
    QObject receiver;
    int rxChar = 0;
    {
        TSerial first;
        QObject::connect(&first, &TSerial::OnRxChar, &receiver, [&] { ++rxChar; });
        ASSERT_TRUE(first.Open()) << qPrintable(first.errorString());
        modemSends("RING\r\n");
        ASSERT_TRUE(spinUntil([&] { return rxChar > 0; }));

        TSerial second;
        // Both objects mean COM1, and the second is refused even though they live in the same
        // process.
        EXPECT_FALSE(second.Open());
        EXPECT_EQ(second.openResult(), TSerial::OpenResult::Busy);
        EXPECT_EQ(second.errorString(),
                  QStringLiteral("Die Schnittstelle COM1 wird schon von einem anderen Programm benutzt."));

        first.Close();
        // Close also drops what was received but not read, here the RING. The text is filled
        // beforehand to show that ReadString clears it on a closed port.
        EXPECT_FALSE(first.Active());
        EXPECT_EQ(first.InQueueCount(), 0);
        QByteArray text = "stale";
        first.ReadString(text);
        EXPECT_TRUE(text.isEmpty());

        // A refused Open leaves the object usable: it succeeds as soon as the first one has let go
        // of the port.
        ASSERT_TRUE(second.Open()) << qPrintable(second.errorString());
        EXPECT_EQ(second.WriteString("ATH\r"), 4);
        EXPECT_EQ(modemReads(4), QByteArray("ATH\r"));
        // destroyed open, with its thread waiting
    }
    // The first thread took nothing after Close: what comes now stays unread.
    modemSends("X");
    TSerial third;
    // This Open shows that the destructor of second released the port. The X was sent while no
    // TSerial was open, so Open must not discard waiting input, or the read below would come back
    // empty.
    ASSERT_TRUE(third.Open()) << qPrintable(third.errorString());
    EXPECT_EQ(received(third, 1), QByteArray("X"));
}

TEST_F(SerialModem, PortHeldByAnotherProgramIsRefused)
{
    // Exclusive mode set through the fixture's descriptor plays the other program. After it is
    // lifted, the same object can open the port.
    ASSERT_EQ(::ioctl(m_slave, TIOCEXCL), 0);
    TSerial serial;
    EXPECT_FALSE(serial.Open());
    EXPECT_EQ(serial.openResult(), TSerial::OpenResult::Busy);
    EXPECT_FALSE(serial.Active());
    ::ioctl(m_slave, TIOCNXCL);
    EXPECT_TRUE(serial.Open()) << qPrintable(serial.errorString());
}

TEST_F(SerialModem, OpenFailuresLeaveItClosed)
{
    const QString plain = m_dev.path() + "/plain";
    touch(plain);
    struct Case {
        QString path;
        TBaudrate rate;
        TSerial::OpenResult result;
        QString error;
    };
    // Each case fails at a different check: no such path, a regular file, a device that is no
    // terminal, and a real terminal with a rate that cannot be set. The last one needs the true
    // device, or the path would be refused first.
    const Case cases[] = {
        {m_dev.path() + "/ttyUSB7", TBaudrate::br_009600, TSerial::OpenResult::Missing,
         QStringLiteral("Die Schnittstelle %1/ttyUSB7 gibt es nicht.").arg(m_dev.path())},
        {plain, TBaudrate::br_009600, TSerial::OpenResult::NotSerial,
         QStringLiteral("%1 ist keine serielle Schnittstelle.").arg(plain)},
        {"/dev/null", TBaudrate::br_009600, TSerial::OpenResult::NotSerial,
         QStringLiteral("/dev/null ist keine serielle Schnittstelle.")},
        {m_slavePath, TBaudrate::br_014400, TSerial::OpenResult::Unsupported,
         QStringLiteral("Die Baudrate 14400 wird von der seriellen Schnittstelle nicht unterstützt.")},
    };
    for (const Case &c : cases) {
        TSerial serial;
        serial.setDevicePath(c.path);
        serial.setBaudrate(c.rate);
        EXPECT_FALSE(serial.Open()) << qPrintable(c.path);
        EXPECT_EQ(serial.openResult(), c.result) << qPrintable(c.path);
        EXPECT_EQ(serial.errorString(), c.error);
        EXPECT_FALSE(serial.Active());
        EXPECT_EQ(serial.WriteString("AT\r"), 0);
    }
    // The refused rate did not touch the device: it is still free.
    TSerial serial;
    serial.setDevicePath(m_slavePath);
    EXPECT_TRUE(serial.Open()) << qPrintable(serial.errorString());
    // A second Open on an open port returns false but leaves it open, so false alone does not mean
    // closed; openResult tells the two apart.
    EXPECT_FALSE(serial.Open());
    EXPECT_EQ(serial.openResult(), TSerial::OpenResult::AlreadyOpen);
    EXPECT_TRUE(serial.Active());
}

} // namespace
