#include "exchange/ExchangeCommands.h"

#include "data/AddressBook.h"
#include "exchange/TF_Export.h"
#include "exchange/Tf_Import.h"

ExchangeCommands::ExchangeCommands(CommandHost &host)
    : m_host(host)
{
    host.onCommand(QStringLiteral("mnuImport"), [this] { MNU_ImportClick(); });
    host.onCommand(QStringLiteral("mnuExport"), [this] { MNU_ExportClick(); });
}

void ExchangeCommands::MNU_ImportClick()
{
    AddressBook &book = m_host.book();
    Tf_Import wizard(m_host.services(), book, m_host.window());
    wizard.setProgress(m_host.progressSink());
    wizard.setAfterImport([this](int) {
        // The category step may have changed the category list.
        m_host.refreshCategories();
        // The imported addresses join the view first, so that the switch
        // counts them; with none of them in this view it says so.
        m_host.showView(false);
        m_host.showMarkedOnly();
    });
    wizard.exec();
    if (wizard.importedCount() > 0)
        book.modified = true;
    m_host.refreshAddresses();
}

void ExchangeCommands::MNU_ExportClick()
{
    AddressBook &book = m_host.book();
    if (book.names.isEmpty())
        return;
    TF_Export wizard(m_host.services(), book, m_host.window());
    wizard.setProgress(m_host.progressSink());
    wizard.exec();
}
