#pragma once

#include "shell/CommandHost.h"

// The tips window from the help menu and at program start.
class TipsCommands : public Controller {
public:
    explicit TipsCommands(CommandHost &host);

    void Tipsanzeigen1Click();

private:
    CommandHost &m_host;
};
