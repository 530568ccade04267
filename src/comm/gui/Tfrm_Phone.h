#pragma once

#include "comm/ModemCall.h"

#include <QDialog>

class DesktopLauncher;
class Dialogs;
class HelpViewer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class SettingsFile;
class TAdresse;

// "Telefonnummer wählen": dials a number of one address through a modem, or
// hands it to the desktop's telephony program ("Wahlhilfe").
class Tfrm_Phone : public QDialog {
    Q_OBJECT
public:
    // Reads section "Modem" now; "Werte speichern" writes it.
    Tfrm_Phone(const TAdresse *address, SettingsFile &settings, Dialogs &dialogs, HelpViewer &help,
               DesktopLauncher &desktop, QWidget *parent = nullptr);
    ~Tfrm_Phone() override;

    QTabWidget *tabOptions;
    QLabel *lbStep1;
    QComboBox *cboPhone;
    QLabel *lbStep2;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label5;
    QPushButton *bnDial1;
    QPushButton *bnEsc;
    QPushButton *bnModem;
    QSpinBox *seCOM;
    QComboBox *cboDevice; // a device path in place of COM n
    QLineEdit *edInit;
    QLineEdit *edHangUp;
    QCheckBox *cbWahlhilfe;
    QPushButton *Button1;
    QPushButton *bnHelp;

    bool callOpen() const { return m_call.isOpen(); }

    void tabOptionsClick();
    void bnDial1Click();
    void bnModemClick();
    void bnEscClick();
    void Button1Click();
    void bnHelpClick();

    // Escape and the close box end the dialog as "&Abbruch" does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showStep(int step);

    SettingsFile &m_settings;
    Dialogs &m_dialogs;
    HelpViewer &m_help;
    DesktopLauncher &m_desktop;
    ModemCall m_call;
    bool m_closing = false;
};
