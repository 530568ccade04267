#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class TSerial;

// One call through a modem: the port kept open from the dial string until
// the line is released. The modem's answers are read while the call is
// open; an answer that ends the call (busy, no carrier, ...) releases the
// port and is told by lineEnded.
class ModemCall : public QObject {
    Q_OBJECT
public:
    enum class Result {
        Dialed,
        NoAccess,    // the port cannot be opened: missing, held, no permission
        WriteFailed, // the dial string did not go out whole
        Failed,      // no serial port behind the device, or one refusing the settings
    };

    explicit ModemCall(QObject *parent = nullptr);
    ~ModemCall() override;

    // Opens the device (9600 bit/s, 8 data bits, no parity, one stop bit)
    // and sends the dial string. Anything but Dialed leaves the port closed.
    Result dial(const QString &devicePath, const QByteArray &dialString);
    // Sends the hang-up string and releases the port; false when it did
    // not go out whole. Nothing happens without an open call.
    bool hangUp(const QByteArray &hangUpString);
    // Releases the port without a word to the modem.
    void release();

    bool isOpen() const;
    // The reason of the last failed dial, German.
    QString errorString() const { return m_error; }
    // Final answers of the modem that end a call.
    static bool endsCall(const QByteArray &line);
    // Takes the complete lines off the front of what the modem sent, up to
    // and with the first answer that ends a call, and returns that answer.
    static std::optional<QByteArray> takeFinalAnswer(QByteArray &pending);

signals:
    void lineEnded(const QString &answer);

private:
    void readAnswers();

    std::unique_ptr<TSerial> m_serial;
    QByteArray m_pending;
    QString m_error;
};
