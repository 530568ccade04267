/*
 * Runs the toolbar dialog and applies its result. The handler compares the names listed in the
 * buttons file with the widgets really on the toolbar and offers both to the dialog. Once
 * confirmed, it writes the element list, then the button size to the settings file and the shared
 * settings, and last has the toolbar arranged again.
 */
#include "options/gui/ToolbarCommands.h"

#include "data/IniFile.h"
#include "options/gui/Tf_SymbolBar.h"
#include "options/ToolbarLayout.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "platform/gui/Dialogs.h"
#include "shell/AppServices.h"

#include <QFileInfo>
#include <QFrame>
#include <QToolButton>

namespace {

// Class and name prefix must match together: a QToolButton named "Bevel1" is no element, nor is a
// QFrame named "bnX".
bool isElement(const QWidget *w)
{
    const QString name = w->objectName();
    return (qobject_cast<const QToolButton *>(w) && name.startsWith(QLatin1String("bn")))
        || (qobject_cast<const QFrame *>(w) && name.startsWith(QLatin1String("Bevel")));
}

} // namespace

ToolbarCommands::ToolbarCommands(CommandHost &host)
    : m_host(host)
{
    host.commands().onCommand(QStringLiteral("Smbolleisten1"), [this] { Smbolleisten1Click(); });
}

void ToolbarCommands::Smbolleisten1Click()
{
    AppServices &services = m_host.services();
    const QString path = ToolbarLayout::buttonsFilePath(services.programDirectory());
    if (!QFileInfo::exists(path))
        m_host.chrome().arrangeToolbar(); // which writes the default
    // The default elements stand in when the file still cannot be read.
    const QStringList listed = ToolbarLayout::readElements(path).value_or(
        ToolbarLayout::defaultElements());

    // The toolbar's elements in their order, with the names the list shows.
    QStringList elements;
    QHash<QString, QString> names;
    // The toolbar is found as the parent of "bnSave"; without that button the element list stays
    // empty.
    const QToolButton *save = m_host.commands().toolButton(QStringLiteral("bnSave"));
    if (QWidget *toolbar = save ? save->parentWidget() : nullptr) {
        for (QWidget *w : toolbar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!isElement(w))
                continue;
            elements << w->objectName();
            names.insert(w->objectName(), qobject_cast<QToolButton *>(w)
                                              ? w->property("caption").toString()
                                              : ToolbarLayout::separatorListName(w->objectName()));
        }
    }

    // The lambda refers to names, which is declared earlier and so outlives the dialog.
    Tf_SymbolBar dialog(ToolbarLayout::choices(listed, elements),
                        services.settings().values().bigButtons,
                        [&names](const QString &name) { return names.value(name); },
                        services.help(), m_host.window());
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Written first, because a failure here returns with the stored size, the shared settings and
    // the toolbar layout still unchanged.
    if (const Outcome written = ToolbarLayout::writeElements(path, dialog.shownElements()); !written) {
        services.dialogs().error(written.message());
        return;
    }
    const bool big = dialog.bigButtons();
    // A failed save is reported but does not stop the steps below, so the new size still holds for
    // the running program.
    services.settingsFile().edit([&](IniFile &ini) {
        ini.writeBool(QStringLiteral("SymbolBar"), QStringLiteral("BigSize"), big);
        if (!ini.save())
            services.dialogs().error(ini.errorString());
    });
    ProgramSettings values = services.settings().values();
    values.bigButtons = big;
    services.settings().set(values);
    m_host.chrome().arrangeToolbar();
}
