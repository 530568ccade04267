/*
 * Opens the category editor on the view's current list and hands the result back to the view.
 */
#include "categories/gui/CategoryCommands.h"

#include "categories/gui/Tfrm_Katverw.h"
#include "data/AddressBook.h"
#include "platform/SettingsFile.h"
#include "shell/AppServices.h"

#include <QStringList>

CategoryCommands::CategoryCommands(CommandHost &host)
    : m_host(host)
{
    host.commands().onCommand(QStringLiteral("mnuKategorien"), [this] { Tfrm_Main_KategorienClick(); });
}

void CategoryCommands::Tfrm_Main_KategorienClick()
{
    AddressBook &book = m_host.book();
    AppServices &services = m_host.services();
    Tfrm_Katverw editor(services.dialogs(), services.help(), m_host.window());
    editor.setUpForCategoryList(&services.settingsFile(), &book);
    editor.setEntries(m_host.view().categories());
    // Only OK replaces the view's list. The settings file is the editor's own business: it has
    // saved the list before it reports Accepted.
    if (editor.exec() == QDialog::Accepted)
        m_host.view().setCategories(editor.entries());
    // A rename in the addresses happens before OK or Abbrechen.
    if (book.isModified())
        m_host.view().refreshCurrent();
}
