/*
 * Runs printing from the menu command and from a right click on the print button. Both end in
 * mnuDruckenClick, where the dialog fills m_printJob and the preview window then works from that
 * same job, shown or not.
 */
#include "printing/PrintCommands.h"

#include "data/AddressBook.h"
#include "platform/SharedSettings.h"
#include "shell/AppServices.h"
#include "platform/gui/MouseTrigger.h"
#include "printing/Tf_Preview.h"
#include "printing/Tf_Print.h"
#include "shell/RequestGate.h"

#include <QToolButton>

PrintCommands::PrintCommands(CommandHost &host)
    : m_host(host)
{
    host.commands().onCommand(QStringLiteral("mnuDrucken"), [this] { mnuDruckenClick(); });
    if (QToolButton *button = host.commands().toolButton(QStringLiteral("bnPrint")))
        MouseTrigger::install(button, MouseTrigger::Gesture::Release, Qt::RightButton,
                              [this] { bnPrintRightRelease(); });
}

void PrintCommands::mnuDruckenClick()
{
    const AddressBook &book = m_host.book();
    if (book.names().isEmpty())
        return;
    // The inner block destroys the dialog before the preview window is built, so the choice has to
    // be carried out in this variable.
    bool preview = true;
    {
        Tf_Print dialog(m_host.services(), m_printJob, book.markedCount(), m_host.window());
        if (dialog.exec() != QDialog::Accepted)
            return;
        preview = dialog.previewWanted();
    }
    AppServices &services = m_host.services();
    Tf_Preview window(services, m_printJob, book, m_pageState,
                      services.settings().values().userFieldNames, m_host.window());
    if (preview)
        window.exec();
    else
        window.bnPrintDirectClick();
}

void PrintCommands::bnPrintRightRelease()
{
    QToolButton *print = m_host.commands().toolButton(QStringLiteral("bnPrint"));
    if (!print || !print->isEnabled())
        return;
    // The hold lasts until the function returns, so it spans the switch to marked entries as well
    // as the dialog and the printing.
    RequestGate::Hold hold(m_host.services().gate());
    m_host.view().showMarkedOnly();
    // Without marks the switch has said so and stayed up; the list is
    // printed as shown all the same.
    mnuDruckenClick();
}
