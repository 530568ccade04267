#pragma once

#include "shell/CommandHost.h"

// The user's menu shortcuts: "&Tastaturbelegung..." edits them on the live
// menu and writes "vld20.mnu"; at start the file is applied to the menu.
class ShortcutCommands : public Controller {
public:
    explicit ShortcutCommands(CommandHost &host);

    void mnuTastaturClick();
    // Applies the stored file, when there is one, with a message for what
    // could not be applied.
    void loadShortcuts();

private:
    CommandHost &m_host;
};
