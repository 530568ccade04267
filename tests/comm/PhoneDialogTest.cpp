/*
 * Drives the phone dialog as a user would, by setting its widgets and clicking its buttons, and
 * checks what arrives at the far end of a pseudo-terminal. The fixture builds a private device
 * directory, an address with two numbers, and recorders for message boxes, help and the desktop
 * dialer. A typical test opens a dialog, dials, compares the bytes sent, then hangs up or closes
 * and looks at the dialog's state. Dialogs opened within one test share the fixture's settings and
 * port, so a call still held by one keeps the port from the next.
 */
#include "comm/gui/Tfrm_Phone.h"
#include "data/Address.h"
#include "data/IniFile.h"
#include "platform/DesktopLauncher.h"
#include "platform/Serial.h"
#include "platform/SettingsFile.h"
#include "platform/gui/RecordingHelpViewer.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/PseudoModem.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A pseudo-terminal plays the modem on COM2, the port the dialog takes by default.
class PhoneDialog : public testing::Test {
protected:
    // TSerial resolves COM numbers in the directory set here, so the links must exist before a
    // dialog dials. COM2 is ttyS1, the pseudo-terminal; ttyS0 leads to /dev/null, and COM3 and
    // COM4 have no entry, which the failure tests rely on.
    void SetUp() override
    {
        ASSERT_TRUE(m_modem.isOpen());
        m_slavePath = m_modem.slavePath();
        ASSERT_TRUE(QFile::link("/dev/null", m_dev.path() + "/ttyS0"));
        ASSERT_TRUE(m_modem.linkAs(m_dev.path(), "ttyS1"));
        TSerial::setDeviceDirectoryForTests(m_dev.path());
        // Dialling drops the plus sign, brackets, hyphen and slash but keeps the blanks, so this
        // number goes out as "49 030 1234567".
        m_address.set(fTelefon1, QStringLiteral("+49 (030) 123-456/7"));
        m_address.set(fHandy, QStringLiteral("0170 99"));
    }

    // Uses show() and not a modal loop, so control returns to the test, which clicks the buttons
    // itself. The settings and recorders are the fixture's, so values saved by one dialog reach
    // the next one opened in the same test.
    std::unique_ptr<Tfrm_Phone> open(const TAdresse *address)
    {
        auto phone = std::make_unique<Tfrm_Phone>(address, m_settings, m_dialogs, m_help, m_desktop);
        phone->show();
        return phone;
    }
    std::unique_ptr<Tfrm_Phone> open() { return open(&m_address); }

    // What the modem receives within `ms`; waits for `count` bytes at most.
    QByteArray modemReads(int count, int ms = 3000) { return m_modem.reads(count, ms); }
    // The bytes arrive exactly, and no more of them so far.
    testing::AssertionResult modemGets(const QByteArray &expected)
    {
        const QByteArray got = modemReads(int(expected.size()));
        if (got == expected)
            return testing::AssertionSuccess();
        // Percent encoding makes control bytes readable in the failure text: a carriage return
        // prints as %0D, while blanks stay as they are.
        return testing::AssertionFailure() << "modem got \"" << got.toPercentEncoding(" ").constData() << '"';
    }
    void modemSends(const QByteArray &bytes) { ASSERT_TRUE(m_modem.sends(bytes)); }
    static bool red(QLabel *label) { return label->styleSheet().contains(QLatin1String("red")); }
    // Step 1 means ready to dial, step 2 means a call is open. Button state, red label and
    // callOpen() have to change together, so a dialog stuck between the two steps fails here.
    static void expectStep(Tfrm_Phone &phone, int step)
    {
        EXPECT_EQ(phone.bnDial1->isEnabled(), step == 1);
        EXPECT_EQ(phone.bnModem->isEnabled(), step == 2);
        EXPECT_EQ(red(phone.lbStep1), step == 1);
        EXPECT_EQ(red(phone.lbStep2), step == 2);
        EXPECT_EQ(phone.callOpen(), step == 2);
    }

    // Has to stay declared ahead of m_settings, whose initializer reads its path; members are
    // built in declaration order.
    TempProgramDir m_dir;
    QTemporaryDir m_dev;
    SettingsFile m_settings{m_dir.path()};
    ScriptedDialogs m_dialogs;
    RecordingHelpViewer m_help;
    RecordingDesktopLauncher m_desktop;
    TAdresse m_address;
    PseudoModem m_modem;
    QString m_slavePath;
};

TEST_F(PhoneDialog, DialsTheCleanedNumberAndHangsUp)
{
    auto phone = open();
    EXPECT_EQ(phone->windowTitle(), QString::fromUtf8("Telefonnummer wählen"));
    ASSERT_EQ(phone->cboPhone->count(), 2);
    EXPECT_EQ(phone->cboPhone->currentText(), "+49 (030) 123-456/7");
    EXPECT_EQ(phone->seCOM->value(), 2);
    expectStep(*phone, 1);

    phone->bnDial1->click();
    EXPECT_TRUE(m_dialogs.shown().isEmpty()) << qPrintable(m_dialogs.texts().join('\n'));
    EXPECT_TRUE(modemGets("ATDT49 030 1234567\r"));
    expectStep(*phone, 2);

    // The modem's OK leaves the line to the caller.
    modemSends("ATDT49 030 1234567\r\r\nOK\r\n");
    // Gives the dialog up to 50 ms of event processing to read the echo and the OK; without it the
    // next check would pass before the answer was seen.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    expectStep(*phone, 2);

    phone->bnModem->click();
    EXPECT_TRUE(modemGets("ATH\r"));
    expectStep(*phone, 1);
    EXPECT_TRUE(phone->isVisible() || !phone->result());

    // The port is free again: another number with other commands.
    phone->cboPhone->setCurrentIndex(1);
    // The init text is put directly in front of the number, with a carriage return after it:
    // "ATX3DP" and "0170 99" give "ATX3DP0170 99\r".
    phone->edInit->setText("ATX3DP");
    phone->edHangUp->setText("ATH0");
    phone->bnDial1->click();
    EXPECT_TRUE(modemGets("ATX3DP0170 99\r"));
    // Cancelling with a call open first sends the hang-up command from the edit field, then ends
    // the dialog as rejected.
    phone->bnEsc->click();
    EXPECT_TRUE(modemGets("ATH0\r"));
    EXPECT_FALSE(phone->callOpen());
    EXPECT_EQ(phone->result(), QDialog::Rejected);
    EXPECT_TRUE(m_desktop.uris.empty());
}

TEST_F(PhoneDialog, AnswerThatEndsTheCallFreesThePort)
{
    // The lower-case entry shows that answers are matched without regard to case. A new dialog per
    // answer also proves that the previous pass gave the port back.
    for (const QByteArray answer : {"BUSY", "NO CARRIER", "no dialtone", "ERROR"}) {
        auto phone = open();
        phone->bnDial1->click();
        ASSERT_TRUE(modemGets("ATDT49 030 1234567\r")) << answer.constData();
        modemSends("\r\n" + answer + "\r\n");
        // The answer comes in through the event loop, so the state is polled while events run;
        // checking straight after the send would be too early.
        EXPECT_TRUE(spinUntil([&] { return !phone->callOpen(); })) << answer.constData();
        expectStep(*phone, 1);
        // Nothing is sent to a modem that hung up itself, and the next dial works.
        EXPECT_EQ(modemReads(1, 100), QByteArray());
        phone->bnDial1->click();
        EXPECT_TRUE(modemGets("ATDT49 030 1234567\r"));
        phone->bnModem->click();
        EXPECT_TRUE(modemGets("ATH\r"));
    }
}

TEST_F(PhoneDialog, WithoutNumbersTheDialCommandGoesAlone)
{
    // Declared before the dialogs that get its address, so it outlives them.
    TAdresse empty;
    auto phone = open(&empty);
    EXPECT_EQ(phone->cboPhone->count(), 0);
    phone->bnDial1->click();
    EXPECT_TRUE(modemGets("ATDT\r"));
    // "&Abbruch" without a call closes and sends nothing.
    phone->bnModem->click();
    EXPECT_TRUE(modemGets("ATH\r"));
    auto quiet = open(&empty);
    quiet->bnEsc->click();
    // Silence can be shown only by waiting: 100 ms pass without a byte.
    EXPECT_EQ(modemReads(1, 100), QByteArray());
}

TEST_F(PhoneDialog, PortMissingOrHeldIsReported)
{
    {
        auto phone = open();
        // No link exists for COM3 in the test's device directory, so opening fails and the dialog
        // stays at step 1.
        phone->seCOM->setValue(3);
        phone->bnDial1->click();
        EXPECT_EQ(m_dialogs.texts(), QStringList{QString::fromUtf8("Zugriff nicht möglich auf: COM3")});
        expectStep(*phone, 1);
    }
    m_dialogs.clearShown();
    {
        // Here the device exists but is already in use by another TSerial, and the message is the
        // same as for a missing port.
        TSerial holder;
        holder.setDevicePath(m_dev.path() + "/ttyS1");
        ASSERT_TRUE(holder.Open()) << qPrintable(holder.errorString());
        auto phone = open();
        phone->bnDial1->click();
        EXPECT_EQ(m_dialogs.texts(), QStringList{QString::fromUtf8("Zugriff nicht möglich auf: COM2")});
        expectStep(*phone, 1);
        // Once the holder lets go, the same dialog can dial without being reopened. The earlier
        // message is cleared first so that an empty list proves the second attempt was silent.
        holder.Close();
        m_dialogs.clearShown();
        phone->bnDial1->click();
        EXPECT_TRUE(m_dialogs.shown().isEmpty());
        EXPECT_TRUE(modemGets("ATDT49 030 1234567\r"));
    }
    m_dialogs.clearShown();
    {
        auto phone = open();
        // With a typed path the message names that path instead of a COM number.
        phone->cboDevice->setCurrentText(m_dev.path() + "/ttyUSB9");
        phone->bnDial1->click();
        EXPECT_EQ(m_dialogs.texts(),
                  QStringList{QString::fromUtf8("Zugriff nicht möglich auf: ") + m_dev.path() + "/ttyUSB9"});
    }
}

TEST_F(PhoneDialog, DeviceThatIsNoSerialPortIsNoModem)
{
    auto phone = open();
    // /dev/null can be opened but is not a terminal, so this failure gets its own message and a
    // help context, unlike a port that cannot be accessed.
    phone->cboDevice->setCurrentText("/dev/null");
    phone->bnDial1->click();
    ASSERT_EQ(m_dialogs.shown().size(), 1);
    EXPECT_EQ(m_dialogs.shown()[0].text, "Modem konnte nicht angesprochen werden!");
    EXPECT_EQ(m_dialogs.shown()[0].helpContext, 100);
    expectStep(*phone, 1);
}

TEST_F(PhoneDialog, TypedDevicePathIsTheOneOpened)
{
    auto phone = open();
    phone->seCOM->setValue(4); // no such port; the path wins
    // This is the pseudo-terminal's own path, not the ttyS1 link. Since COM4 does not exist, bytes
    // at the modem prove that the path was used.
    phone->cboDevice->setCurrentText(m_slavePath);
    phone->bnDial1->click();
    EXPECT_TRUE(m_dialogs.shown().isEmpty()) << qPrintable(m_dialogs.texts().join('\n'));
    EXPECT_TRUE(modemGets("ATDT49 030 1234567\r"));
}

TEST_F(PhoneDialog, ClosingWithACallOpenFreesThePort)
{
    {
        auto phone = open();
        phone->bnDial1->click();
        ASSERT_TRUE(modemGets("ATDT49 030 1234567\r"));
        // The close box ends the dialog as "&Abbruch" does: the line is released.
        phone->close();
        EXPECT_FALSE(phone->callOpen());
        EXPECT_TRUE(modemGets("ATH\r"));
    }
    // A second dialog dials on the same port without an error message, which it could not do if
    // the closed one still held it.
    auto next = open();
    next->bnDial1->click();
    EXPECT_TRUE(m_dialogs.shown().isEmpty()) << qPrintable(m_dialogs.texts().join('\n'));
    EXPECT_TRUE(modemGets("ATDT49 030 1234567\r"));
}

TEST_F(PhoneDialog, DesktopDialerGetsTheCleanedNumber)
{
    auto phone = open();
    // Ticking the box alone leaves the display until the page changes.
    phone->cbWahlhilfe->setChecked(true);
    // isVisibleTo() asks whether the label would show within the dialog, so the answer does not
    // depend on the dialog itself being on screen.
    EXPECT_FALSE(phone->Label5->isVisibleTo(phone.get()));
    // Going to the options page and back is what makes the dialog take over the ticked box: the
    // label appears and the hang-up button disappears.
    phone->tabOptions->setCurrentIndex(1);
    phone->tabOptions->setCurrentIndex(0);
    EXPECT_TRUE(phone->Label5->isVisibleTo(phone.get()));
    EXPECT_FALSE(phone->bnModem->isVisibleTo(phone.get()));
    EXPECT_EQ(phone->lbStep2->text(), "2. Windows Wahlhilfe:");

    phone->bnDial1->click();
    ASSERT_EQ(m_desktop.uris.size(), 1u);
    // The number is cleaned as for the modem, and its blanks become %20 in the tel: address.
    EXPECT_EQ(m_desktop.uris[0].toEncoded(), QByteArray("tel:49%20030%201234567"));
    // Handing the number to the desktop ends the dialog as accepted, and the modem gets nothing.
    EXPECT_EQ(phone->result(), QDialog::Accepted);
    EXPECT_EQ(modemReads(1, 100), QByteArray());

    // Not saved: the next opening reads the stored value again.
    auto again = open();
    EXPECT_FALSE(again->cbWahlhilfe->isChecked());
}

TEST_F(PhoneDialog, SavedValuesAreReadByTheNextOpening)
{
    auto phone = open();
    phone->seCOM->setValue(1);
    phone->edInit->setText("ATX3DT");
    phone->edHangUp->setText("+++ATH");
    phone->cbWahlhilfe->setChecked(true);
    // This button writes the values to the settings; without the click they would be lost with the
    // dialog, as the desktop dialer test shows.
    phone->Button1->click();
    m_settings.read([](const IniFile &ini) {
        EXPECT_EQ(ini.readString("Modem", "Com"), "1");
        EXPECT_EQ(ini.readString("Modem", "Init"), "ATX3DT");
        EXPECT_EQ(ini.readString("Modem", "HangUp"), "+++ATH");
        EXPECT_EQ(ini.readString("Modem", "Wahlhilfe"), "1");
    });
    auto again = open();
    EXPECT_EQ(again->seCOM->value(), 1);
    EXPECT_EQ(again->edHangUp->text(), "+++ATH");
    EXPECT_TRUE(again->cbWahlhilfe->isChecked());
    // A stored tick applies from the start, with no page change needed.
    EXPECT_TRUE(again->Label5->isVisibleTo(again.get()));

    // The help topic follows the open page: page 0 gives ctx920, page 1 gives ctx921.
    again->bnHelp->click();
    again->tabOptions->setCurrentIndex(1);
    again->bnHelp->click();
    EXPECT_EQ(m_help.anchors(), QStringList({"ctx920", "ctx921"}));
}

} // namespace
