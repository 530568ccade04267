/*
 * Opens a new modal Tf_Ablage dialog each time the mnuKopieren command runs.
 */
#include "letters/gui/CopyCommands.h"

#include "letters/gui/Tf_Ablage.h"
#include "shell/AppServices.h"

CopyCommands::CopyCommands(CommandHost &host)
    : m_host(host)
{
    // The handler captures this, so the object must outlive the command's last call.
    host.commands().onCommand(QStringLiteral("mnuKopieren"), [this] { mnuKopierenClick(); });
}

void CopyCommands::mnuKopierenClick()
{
    AppServices &services = m_host.services();
    Tf_Ablage dialog(m_host.list(), services.programDirectory(), services.dialogs(),
                     services.help(), m_host.window());
    dialog.exec();
}
