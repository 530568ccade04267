#include "exchange/gui/ExchangeCommands.h"

#include "data/AddressBook.h"
#include "exchange/gui/TF_Export.h"
#include "exchange/gui/Tf_Import.h"

ExchangeCommands::ExchangeCommands(CommandHost &host)
    : m_host(host)
{
    host.commands().onCommand(QStringLiteral("mnuImport"), [this] { MNU_ImportClick(); });
    host.commands().onCommand(QStringLiteral("mnuExport"), [this] { MNU_ExportClick(); });
}

void ExchangeCommands::MNU_ImportClick()
{
    Tf_Import wizard(m_host.services(), m_host.list(), m_host.window());
    wizard.setProgress(m_host.run().progressSink());
    wizard.setAfterImport([this](int) {
        // The category step may have changed the category list.
        m_host.view().refreshCategories();
        // The imported addresses join the view first, so that the switch
        // counts them; with none of them in this view it says so.
        m_host.view().showView(false);
        m_host.view().showMarkedOnly();
    });
    wizard.exec();
    m_host.view().refreshAddresses();
}

void ExchangeCommands::MNU_ExportClick()
{
    if (m_host.list().names().isEmpty())
        return;
    TF_Export wizard(m_host.services(), m_host.list(), m_host.window());
    wizard.setProgress(m_host.run().progressSink());
    wizard.exec();
}
