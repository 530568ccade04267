/*
 * Connects the stored shortcut file with the menu bar in both directions. At program start the
 * file's pairs are put on the menu items; after the edit dialog the shortcuts are collected from
 * those items and written back. The menu itself holds the current state, so no copy is kept here.
 */
#include "options/gui/ShortcutCommands.h"

#include "options/ShortcutFile.h"
#include "options/gui/ShortcutMenu.h"
#include "options/gui/THKeyDefinitionForm.h"
#include "platform/gui/Dialogs.h"
#include "shell/AppServices.h"

#include <QFileInfo>
#include <QMenuBar>

ShortcutCommands::ShortcutCommands(CommandHost &host)
    : m_host(host)
{
    host.commands().onCommand(QStringLiteral("mnuTastatur"), [this] { mnuTastaturClick(); });
    host.run().onStart([this] { loadShortcuts(); });
}

void ShortcutCommands::loadShortcuts()
{
    AppServices &services = m_host.services();
    const QString path = ShortcutFile::filePath(services.programDirectory());
    // A missing file is the normal case without own shortcuts and stays silent. read gives nullopt
    // for it too, so without this test it would be reported as an error.
    if (!QFileInfo::exists(path))
        return;
    const std::optional<ShortcutFile::Content> content = ShortcutFile::read(path);
    if (!content) {
        services.dialogs().error(ShortcutMenu::Texts::readError());
        return;
    }
    // A damaged file gives what stands before the damage.
    const ShortcutMenu::Applied applied = ShortcutMenu::apply(*m_host.chrome().menuBar(), content->entries);
    if (applied.skipped)
        services.dialogs().message(Dialogs::Icon::Warning, ShortcutMenu::Texts::notAllAssigned());
    // Separate from the test above: a file can cause both messages.
    if (applied.failed || content->damaged)
        services.dialogs().error(ShortcutMenu::Texts::readError());
}

void ShortcutCommands::mnuTastaturClick()
{
    AppServices &services = m_host.services();
    QMenuBar &bar = *m_host.chrome().menuBar();
    {
        THKeyDefinitionForm form(bar, services.dialogs(), services.help(), m_host.window());
        form.exec();
    }
    // Assignments took effect at once; they are kept however the dialog closed.
    const QString path = ShortcutFile::filePath(services.programDirectory());
    // Runs after the form is gone and takes the shortcuts from the menu, not from the dialog.
    if (const Outcome written = ShortcutFile::write(path, ShortcutMenu::collect(bar)); !written)
        services.dialogs().error(written.message());
}
