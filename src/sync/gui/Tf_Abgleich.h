#pragma once

#include "sync/SyncSettings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class Dialogs;

// Where the sync goes: the server's address, the user and the password.
// OK looks for the address books there; when it finds several, the box
// offers them and OK takes the one chosen.
class Tf_Abgleich : public QDialog {
public:
    Tf_Abgleich(Dialogs &dialogs, const SyncSettings &settings, QWidget *parent = nullptr);

    const SyncSettings &settings() const { return m_settings; }
    QString password() const;

    void bnOkClick();

private:
    Dialogs &m_dialogs;
    SyncSettings m_settings;
    QLineEdit *txtServer;
    QLineEdit *txtBenutzer;
    QLineEdit *txtKennwort;
    QComboBox *cmbAdressbuch;
};
