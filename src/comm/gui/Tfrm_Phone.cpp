/*
 * Dials a number over a modem, or passes it to the desktop as a telephone link when the
 * "Wahlhilfe" box is ticked. The constructor fills the fields from the address and the stored
 * modem settings. Dialling reads the fields as they stand, so changed options work at once, while
 * Button1Click() is what stores them. On the modem way the dialog stays open between
 * bnDial1Click() and hanging up: m_call holds the line, and showStep() keeps buttons and colours
 * in line with it. Cancelling goes through bnEscClick(), which releases an open line before
 * closing.
 */
#include "comm/gui/Tfrm_Phone.h"

#include "comm/PhoneDialing.h"
#include "data/Address.h"
#include "data/IniFile.h"
#include "platform/DesktopLauncher.h"
#include "platform/Serial.h"
#include "platform/SettingsFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using PhoneDialing::ModemSettings;

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Red marks the step the user has to do next, black the other one.
void colour(QLabel *l, bool red)
{
    l->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

} // namespace

Tfrm_Phone::Tfrm_Phone(const TAdresse *address, SettingsFile &settings, Dialogs &dialogs,
                       HelpViewer &help, DesktopLauncher &desktop, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_help(help)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("frm_Phone"));
    setWindowTitle(QStringLiteral("Telefonnummer wählen"));

    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));

    auto *dialPage = new QWidget;
    lbStep1 = label(dialPage, "lbStep1", QStringLiteral("1. Telefonnummer auswählen: "));
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    lbStep1->setFont(bold);
    cboPhone = new QComboBox(dialPage);
    cboPhone->setObjectName(QStringLiteral("cboPhone"));
    // Editable, so that a number can be typed when there is no address or it has no number.
    cboPhone->setEditable(true);
    lbStep2 = label(dialPage, "lbStep2", QStringLiteral("2. Bei ertönen des Freizeichens:"));
    lbStep2->setFont(bold);
    Label2 = label(dialPage, "Label2", QStringLiteral("(1) Hörer abnehmen"));
    Label3 = label(dialPage, "Label3", QStringLiteral("(2) \"Modem trennen\" drücken"));
    Label5 = label(dialPage, "Label5",
                   QStringLiteral("Zur Telefonwahl wird die Windows-Wahlhife benutzt. Folgen Sie nach "
                                  "deren Aufruf den dargestellten Anweisungen."));
    Label5->setWordWrap(true);
    Label5->setStyleSheet(QStringLiteral("color: blue;"));
    bnDial1 = FormButton(dialPage, "bnDial1", QStringLiteral("&Wählen"));
    bnDial1->setDefault(true);
    bnEsc = FormButton(dialPage, "bnEsc", QStringLiteral("&Abbruch"));
    bnModem = FormButton(dialPage, "bnModem", QStringLiteral("Modem &Trennen"));
    // There is nothing to hang up yet; showStep(2) enables the button once a number was dialled.
    bnModem->setEnabled(false);

    auto *dialGrid = new QGridLayout(dialPage);
    dialGrid->addWidget(lbStep1, 0, 0, 1, 2);
    dialGrid->addWidget(cboPhone, 1, 0, 1, 2);
    dialGrid->addWidget(lbStep2, 2, 0, 1, 2);
    auto *steps = new QVBoxLayout;
    steps->addWidget(Label2);
    steps->addWidget(Label3);
    steps->addWidget(Label5);
    dialGrid->addLayout(steps, 3, 0, 1, 2);
    auto *dialButtons = new QHBoxLayout;
    dialButtons->addWidget(bnDial1);
    dialButtons->addWidget(bnEsc);
    dialButtons->addWidget(bnModem);
    dialGrid->addLayout(dialButtons, 4, 0, 1, 2);
    tabOptions->addTab(dialPage, QStringLiteral("Wählen"));

    auto *optionsPage = new QWidget;
    auto *portGroup = new QGroupBox(QStringLiteral(" Modem auf COM - Nr: "), optionsPage);
    seCOM = new QSpinBox(portGroup);
    seCOM->setObjectName(QStringLiteral("seCOM"));
    // The spin box clamps what it is given: a stored port 7 would show as 4, and "Werte speichern"
    // would then store 4.
    seCOM->setRange(1, 4);
    cboDevice = new QComboBox(portGroup);
    cboDevice->setObjectName(QStringLiteral("cboDevice"));
    cboDevice->setEditable(true);
    // The empty first entry lets the user go back from a device path to the COM number.
    cboDevice->addItem(QString());
    // Ports named "COM..." are left out because the spin box stands for them; a name such as
    // "/dev/ttyS0" is offered here.
    for (const QString &port : TSerial::systemPorts())
        if (!port.startsWith(QLatin1String("COM")))
            cboDevice->addItem(port);
    auto *portLayout = new QGridLayout(portGroup);
    portLayout->addWidget(seCOM, 0, 0);
    portLayout->addWidget(label(portGroup, "lbDevice", QStringLiteral("oder Gerät:")), 0, 1);
    portLayout->addWidget(cboDevice, 0, 2);
    portLayout->setColumnStretch(2, 1);

    auto *codeGroup = new QGroupBox(QStringLiteral(" Steuersequenzen  "), optionsPage);
    edInit = new QLineEdit(codeGroup);
    edInit->setObjectName(QStringLiteral("edInit"));
    edHangUp = new QLineEdit(codeGroup);
    edHangUp->setObjectName(QStringLiteral("edHangUp"));
    auto *codeLayout = new QGridLayout(codeGroup);
    codeLayout->addWidget(label(codeGroup, "Label6", QStringLiteral("Initialisierung")), 0, 0);
    codeLayout->addWidget(label(codeGroup, "Label7", QStringLiteral("Abbruch")), 0, 1);
    codeLayout->addWidget(edInit, 1, 0);
    codeLayout->addWidget(edHangUp, 1, 1);

    cbWahlhilfe = new QCheckBox(QStringLiteral("Alternativ: Windows Wahlhilfe benutzen"), optionsPage);
    cbWahlhilfe->setObjectName(QStringLiteral("cbWahlhilfe"));
    Button1 = FormButton(optionsPage, "Button1", QStringLiteral("Werte speichern"));
    auto *optionsLayout = new QVBoxLayout(optionsPage);
    optionsLayout->addWidget(portGroup);
    optionsLayout->addWidget(codeGroup);
    optionsLayout->addWidget(cbWahlhilfe);
    optionsLayout->addWidget(Button1, 0, Qt::AlignRight);
    optionsLayout->addStretch();
    tabOptions->addTab(optionsPage, QStringLiteral("Optionen"));

    bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabOptions);
    layout->addWidget(bnHelp, 0, Qt::AlignRight);
    // The dialog keeps to the size its content asks for. It follows when tabOptionsClick() shows
    // or hides labels, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // FormCreate
    if (address) {
        const QStringList numbers = PhoneDialing::numbersOf(*address);
        cboPhone->addItems(numbers);
        cboPhone->setCurrentIndex(numbers.isEmpty() ? -1 : 0);
    }
    ModemSettings modem;
    m_settings.read([&](const IniFile &ini) { modem.read(ini); });
    seCOM->setValue(modem.com);
    cboDevice->setCurrentText(modem.device);
    edInit->setText(modem.init);
    edHangUp->setText(modem.hangUp);
    cbWahlhilfe->setChecked(modem.dialer);
    // The signals are not connected yet, so the first update is called by hand. It must come after
    // cbWahlhilfe is set, because it reads that box.
    tabOptionsClick();
    showStep(1);
    // Takes back the red that showStep(1) just set; showEvent() colours the step again when the
    // dialog appears.
    colour(lbStep1, false);

    // Ticking cbWahlhilfe has no handler of its own. The box is on the options page, so the change
    // of page on the way back brings the dial page up to date.
    connect(tabOptions, &QTabWidget::currentChanged, this, &Tfrm_Phone::tabOptionsClick);
    connect(bnDial1, &QPushButton::clicked, this, &Tfrm_Phone::bnDial1Click);
    connect(bnModem, &QPushButton::clicked, this, &Tfrm_Phone::bnModemClick);
    connect(bnEsc, &QPushButton::clicked, this, &Tfrm_Phone::bnEscClick);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_Phone::Button1Click);
    connect(bnHelp, &QPushButton::clicked, this, &Tfrm_Phone::bnHelpClick);
    // A modem that gives up (busy, no carrier) has let go of the line.
    connect(&m_call, &ModemCall::lineEnded, this, [this] { showStep(1); });
}

Tfrm_Phone::~Tfrm_Phone() = default;

// The first step is marked as next unless a call is already holding the line.
void Tfrm_Phone::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    colour(lbStep1, !m_call.isOpen());
}

// Fits the dial page to the chosen way of dialling: the dialer needs its explanation, the modem
// its two instructions and the button to hang up.
void Tfrm_Phone::tabOptionsClick()
{
    const bool dialer = cbWahlhilfe->isChecked();
    lbStep2->setText(dialer ? QStringLiteral("2. Windows Wahlhilfe:")
                            : QStringLiteral("2. Bei ertönen des Freizeichens:"));
    Label5->setVisible(dialer);
    Label2->setVisible(!dialer);
    Label3->setVisible(!dialer);
    bnModem->setVisible(!dialer);
}

// Step 2 means a dialled call that can be hung up; any other value means ready to dial. The two
// buttons are enabled in turn, so no second number can be dialled during a call. This changes the
// display alone: opening and closing the line is up to the callers.
void Tfrm_Phone::showStep(int step)
{
    const bool call = step == 2;
    bnModem->setEnabled(call);
    bnDial1->setEnabled(!call);
    colour(lbStep1, !call);
    colour(lbStep2, call);
}

// With the dialer the number is handed over and the dialog closes at once. With the modem it stays
// open after success, because the user still has to lift the receiver and release the modem.
void Tfrm_Phone::bnDial1Click()
{
    const QString number = PhoneDialing::cleanNumber(cboPhone->currentText());
    if (cbWahlhilfe->isChecked()) {
        // As the dialer's, the telephony program's answer is not waited for.
        m_desktop.openUri(PhoneDialing::telUri(number));
        accept();
        return;
    }
    // A temporary set of values from the form, used to work out the device path and its name for
    // the message. The init text goes straight into the dial string and is not needed here.
    ModemSettings modem;
    modem.com = seCOM->value();
    modem.device = cboDevice->currentText();
    switch (m_call.dial(modem.devicePath(), PhoneDialing::dialString(edInit->text(), number))) {
    case ModemCall::Result::Dialed:
        showStep(2);
        return;
    // The failure cases leave the dialog at step 1, so the user can change port or number and dial
    // again.
    case ModemCall::Result::NoAccess:
        m_dialogs.message(Dialogs::Icon::Error,
                          QStringLiteral("Zugriff nicht möglich auf: ") + modem.deviceName());
        return;
    case ModemCall::Result::WriteFailed:
        m_dialogs.message(Dialogs::Icon::Error, QStringLiteral("Kann Nummer nicht wählen!"));
        return;
    case ModemCall::Result::Failed:
        QApplication::beep();
        m_dialogs.message(Dialogs::Icon::Warning,
                          QStringLiteral("Modem konnte nicht angesprochen werden!"), 100);
        return;
    }
}

// The hang-up string comes from the field as it stands now, even if it was changed during the call
// and not saved.
void Tfrm_Phone::bnModemClick()
{
    showStep(1);
    m_call.hangUp(PhoneDialing::hangUpString(edHangUp->text()));
}

void Tfrm_Phone::bnEscClick()
{
    // Without an open line no hang-up string is sent and the dialog just closes.
    if (m_call.isOpen()) {
        showStep(1);
        m_call.hangUp(PhoneDialing::hangUpString(edHangUp->text()));
    }
    m_closing = true;
    // Names the base class on purpose. A plain reject() would reach the override below, which does
    // nothing once m_closing is set, and the dialog would stay open.
    QDialog::reject();
}

void Tfrm_Phone::reject()
{
    if (!m_closing)
        bnEscClick();
}

// Stores all five option values together. If saving fails the user gets a message and the fields
// keep their values, so dialling with them still works.
void Tfrm_Phone::Button1Click()
{
    ModemSettings modem;
    modem.com = seCOM->value();
    modem.device = cboDevice->currentText();
    modem.init = edInit->text();
    modem.hangUp = edHangUp->text();
    modem.dialer = cbWahlhilfe->isChecked();
    m_settings.edit([&](IniFile &ini) {
        modem.write(ini);
        if (!ini.save())
            m_dialogs.error(ini.errorString());
    });
}

void Tfrm_Phone::bnHelpClick()
{
    // Index 0 is the dial page because it was added first; a change in the order of the pages must
    // be followed here.
    m_help.showContext(tabOptions->currentIndex() == 0 ? 920 : 921);
}
