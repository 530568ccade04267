#pragma once

#include "shell/CommandHost.h"

// "&Symbolleiste...": the toolbar dialog; confirmed, it writes "Buttons.dat"
// and the button size and lays the toolbar out again.
class ToolbarCommands : public Controller {
public:
    explicit ToolbarCommands(CommandHost &host);

    void Smbolleisten1Click();

private:
    CommandHost &m_host;
};
