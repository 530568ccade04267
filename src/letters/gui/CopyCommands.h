#pragma once

#include "shell/CommandHost.h"

// Copying addresses to the clipboard as text laid out by a copy pattern.
class CopyCommands : public Controller {
public:
    explicit CopyCommands(CommandHost &host);

    void mnuKopierenClick();

private:
    CommandHost &m_host;
};
