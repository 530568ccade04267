#pragma once

#include "shell/CommandHost.h"

// "Daten sichern oder wiederherstellen...": the backup dialog; a restore of
// the data or settings file ends the program without saving over it.
class BackupCommands : public Controller {
public:
    explicit BackupCommands(CommandHost &host);

    void mnu_RepairClick();

private:
    CommandHost &m_host;
};
