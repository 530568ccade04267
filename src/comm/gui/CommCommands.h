#pragma once

#include "shell/CommandHost.h"

#include <memory>

class DesktopLauncher;

// Dialing, e-mail, the web page, the distribution list and the online
// service's address book, for the current address or the listed ones.
class CommCommands : public Controller {
public:
    explicit CommCommands(CommandHost &host);
    // Tests pass a recording desktop.
    CommCommands(CommandHost &host, DesktopLauncher &desktop);
    ~CommCommands() override;

    // For one record of the book, also from outside the name list (the
    // birthday list): the dialing dialog, and the e-mail the settings ask for.
    void dialAddress(int record);
    void mailAddress(int record);

    void bnDialClick();
    void bnMailClick();
    void bnInternetClick();
    void eMailVerteiler1Click();
    void TOnlineMailClick();

private:
    void registerCommands();
    void startMailProgram();

    CommandHost &m_host;
    std::unique_ptr<DesktopLauncher> m_systemDesktop;
    DesktopLauncher *m_desktop;
};
