/*
 * Runs the backup dialog on its menu command and, if the dialog asks for it, quits the program
 * with the data in memory discarded.
 */
#include "options/gui/BackupCommands.h"

#include "options/gui/Tf_Backup.h"
#include "shell/AppServices.h"

BackupCommands::BackupCommands(CommandHost &host)
    : m_host(host)
{
    host.commands().onCommand(QStringLiteral("mnu_Repair"), [this] { mnu_RepairClick(); });
}

void BackupCommands::mnu_RepairClick()
{
    AppServices &services = m_host.services();
    // Kept outside the block, because the dialog is destroyed before the program is told to quit.
    bool endsProgram = false;
    {
        Tf_Backup dialog(services.dataLocation(), services.dialogs(), services.help(),
                         m_host.run().progressSink(), m_host.window());
        dialog.exec();
        endsProgram = dialog.endsProgram();
    }
    // What is in memory would overwrite the restored files.
    if (endsProgram)
        m_host.run().quit(HostRun::Quit::Discard);
}
