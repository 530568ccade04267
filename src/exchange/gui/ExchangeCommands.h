#pragma once

#include "shell/CommandHost.h"

// Import from and export to delimited text files.
class ExchangeCommands : public Controller {
public:
    explicit ExchangeCommands(CommandHost &host);

    void MNU_ImportClick();
    void MNU_ExportClick();

private:
    CommandHost &m_host;
};
