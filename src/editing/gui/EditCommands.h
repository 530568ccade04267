#pragma once

#include "shell/AddressEditing.h"
#include "shell/CommandHost.h"

class TfrmAdrWork;

// New, edit and duplicate: the commands of the edit dialog. The dialog is
// made once and reused; the address book takes what it accepted. Other
// groups open it for a new address through AddressEditing.
class EditCommands : public Controller, public AddressEditing {
public:
    explicit EditCommands(CommandHost &host);

    bool addFilledAddress(const QString &caption, const TAdresse &boxes) override;

    void MNU_AdresseNeuClick();
    void MNU_EditClick(const EditFocus *focus);
    void Duplizieren1Click();
    void lbAnmerkungDblClick(); // "&Feldnamen ändern..."


private:
    // The dialog empty for a new address, the category of the view shown
    // (or the last new address's) selected.
    void prepareNew(const QString &caption, const TAdresse *boxes);
    void addAddressFromDialog();
    void SetMaskFieldsToEditFields();
    bool runEditDialog();
    void saveIfImmediate();

    CommandHost &m_host;
    TfrmAdrWork *m_adrWork; // owned by the window
};
