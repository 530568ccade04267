#pragma once

#include "shell/CommandHost.h"

// The category list with its editor, which may rename categories in the
// addresses too.
class CategoryCommands : public Controller {
public:
    explicit CategoryCommands(CommandHost &host);

    void Tfrm_Main_KategorienClick(); // also a double-click on the category panel

private:
    CommandHost &m_host;
};
