/*
 * Holds a serial port open for the length of one modem call. dial opens the port and sends the
 * command, and from then on incoming characters trigger readAnswers through the event loop. That
 * gathers the bytes in m_pending until a complete line ends the call. Every way out, including
 * hanging up and destruction, goes through release, so a call can be followed by another dial on
 * the same object.
 */
#include "comm/ModemCall.h"

#include "platform/Serial.h"

#include <algorithm>

ModemCall::ModemCall(QObject *parent) : QObject(parent) {}

ModemCall::~ModemCall()
{
    release();
}

bool ModemCall::isOpen() const
{
    return m_serial && m_serial->Active();
}

ModemCall::Result ModemCall::dial(const QString &devicePath, const QByteArray &dialString)
{
    // An earlier call is dropped without a hang-up string before the new port is set up.
    release();
    m_serial = std::make_unique<TSerial>();
    m_serial->setDevicePath(devicePath);
    m_serial->setBaudrate(TBaudrate::br_009600);
    m_serial->setDataBits(TDataBits::db_8);
    m_serial->setParityBit(TParityBit::none);
    m_serial->setStopBits(TStopBits::sb_1);
    m_serial->setBufSizeRec(2048);
    m_serial->setBufSizeTrm(2048);
    // Queued: the event thread only tells that something came.
    connect(m_serial.get(), &TSerial::OnRxChar, this, &ModemCall::readAnswers, Qt::QueuedConnection);
    m_pending.clear();
    if (!m_serial->Open()) {
        // The error text and the open result belong to m_serial, so both are taken before it is
        // destroyed.
        m_error = m_serial->errorString();
        const TSerial::OpenResult why = m_serial->openResult();
        m_serial.reset();
        // Opened, but no modem port behind it or not one for these settings.
        return why == TSerial::OpenResult::Unsupported || why == TSerial::OpenResult::NotSerial
                   ? Result::Failed
                   : Result::NoAccess;
    }
    // A partial write counts as a failure. m_error is left empty, so errorString has text only
    // after a failed open.
    if (m_serial->WriteString(dialString) != dialString.size()) {
        m_error.clear();
        release();
        return Result::WriteFailed;
    }
    m_error.clear();
    return Result::Dialed;
}

bool ModemCall::hangUp(const QByteArray &hangUpString)
{
    if (!isOpen())
        return true;
    const bool sent = m_serial->WriteString(hangUpString) == hangUpString.size();
    release();
    return sent;
}

void ModemCall::release()
{
    if (!m_serial)
        return;
    // Disconnecting stops new notifications, but queued ones already posted are still delivered.
    // The isOpen check in readAnswers catches those.
    m_serial->disconnect(this);
    m_serial->Close();
    m_serial.reset();
    m_pending.clear();
}

bool ModemCall::endsCall(const QByteArray &line)
{
    static const char *const finals[] = {"BUSY", "NO CARRIER", "NO DIALTONE", "NO DIAL TONE",
                                         "NO ANSWER", "ERROR"};
    // The whole line must match after trimming and upper-casing: " busy " ends the call, "CONNECT"
    // does not.
    const QByteArray word = line.trimmed().toUpper();
    for (const char *f : finals)
        if (word == f)
            return true;
    return false;
}

std::optional<QByteArray> ModemCall::takeFinalAnswer(QByteArray &pending)
{
    for (;;) {
        // Either CR or LF ends a line, so a CR LF pair yields an extra empty line that matches
        // nothing. From "ATDT1\r\r\nBUSY\r\n" the echo and two empty lines are dropped, BUSY is
        // returned and "\n" stays in pending.
        const auto end = std::find_if(pending.cbegin(), pending.cend(),
                                      [](char c) { return c == '\r' || c == '\n'; })
                         - pending.cbegin();
        // An unfinished line stays in pending, so an answer arriving in pieces is joined by later
        // reads.
        if (end == pending.size())
            return std::nullopt;
        const QByteArray line = pending.left(end);
        pending.remove(0, end + 1);
        if (endsCall(line))
            return line.trimmed();
    }
}

void ModemCall::readAnswers()
{
    if (!isOpen())
        return;
    QByteArray part;
    m_serial->ReadString(part);
    m_pending += part;
    // Echo and answers are short; a line that never ends is not kept whole.
    if (m_pending.size() > 4096)
        m_pending = m_pending.right(4096);
    if (const std::optional<QByteArray> answer = takeFinalAnswer(m_pending)) {
        // The port is closed before the signal goes out, so a connected slot finds isOpen() false
        // and may dial again. The answer is a separate copy, unaffected by release clearing
        // m_pending.
        release();
        emit lineEnded(QString::fromLatin1(*answer));
    }
}
