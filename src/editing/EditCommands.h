#pragma once

#include "shell/CommandHost.h"

class TfrmAdrWork;

// New, edit and duplicate: the commands of the edit dialog. The dialog is
// made once and reused; the address book takes what it accepted.
class EditCommands : public Controller {
public:
    explicit EditCommands(CommandHost &host);

    void MNU_AdresseNeuClick();
    void MNU_EditClick(const EditFocus *focus);
    void Duplizieren1Click();
    void lbAnmerkungDblClick(); // "&Feldnamen ändern..."

    // The dialog, for those who fill it themselves (the capture from
    // telephone-directory programs), and the way its accepted input becomes
    // a new address.
    TfrmAdrWork *adrWork() const { return m_adrWork; }
    void addAddressFromDialog();

private:
    void SetMaskFieldsToEditFields();
    bool runEditDialog();
    void saveIfImmediate();

    CommandHost &m_host;
    TfrmAdrWork *m_adrWork; // owned by the window
};
