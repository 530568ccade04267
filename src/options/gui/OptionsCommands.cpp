/*
 * Runs the options dialog on the settings file and carries its results into the running program.
 * The file is edited inside a callback, and the toolbar and fonts follow afterwards, only if the
 * dialog was accepted. Tool tips are switched by an application-wide event filter that exists only
 * while they are hidden.
 */
#include "options/gui/OptionsCommands.h"

#include "data/IniFile.h"
#include "options/gui/Tfrm_Options.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "platform/gui/Dialogs.h"
#include "shell/AppServices.h"
#include "shell/RequestGate.h"

#include <QApplication>
#include <QEvent>

namespace {

// Swallows every tool tip of the application while installed.
class ToolTipFilter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true ends the delivery, so the watched object never sees the event.
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

bool toolTipsOn(const IniFile &ini)
{
    return ini.readBool(QStringLiteral("Hilfe"), QStringLiteral("HelpLine"), true);
}

} // namespace

OptionsCommands::OptionsCommands(CommandHost &host)
    : m_host(host)
{
    host.commands().onCommand(QStringLiteral("mnuOptionen"), [this] { OptionsClick(); });
    host.run().onStart([this] {
        applyToolTips(m_host.services().settingsFile().read(&toolTipsOn));
    });
}

OptionsCommands::~OptionsCommands()
{
    // Removes a filter still installed, so that tool tips do not stay hidden after this object is
    // gone.
    applyToolTips(true);
}

void OptionsCommands::applyToolTips(bool show)
{
    if (show) {
        // Qt drops a destroyed object from the filter list, so deleting it is enough.
        m_hideToolTips.reset();
    } else if (!m_hideToolTips) {
        // Created only when there is none yet; hiding twice does not stack filters.
        m_hideToolTips = std::make_unique<ToolTipFilter>();
        qApp->installEventFilter(m_hideToolTips.get());
    }
}

void OptionsCommands::OptionsClick()
{
    AppServices &services = m_host.services();
    RequestGate::Hold hold(services.gate());
    bool confirmed = false;
    services.settingsFile().edit([&](IniFile &settings) {
        const Tfrm_Options::Context context{services.dialogs(), services.help(),
                                            services.programDirectory(), m_host.view().categories(),
                                            Paths::winIni()};
        Tfrm_Options dialog(context, settings, m_host.window());
        confirmed = dialog.exec() == QDialog::Accepted;
        // What the dialog wrote, also when cancelled (the page shown last).
        if (!settings.save())
            services.dialogs().error(settings.errorString());
        if (confirmed) {
            // Shared settings are refreshed here, before the toolbar and the fonts are brought up
            // to date below.
            services.settings().read(settings);
            applyToolTips(toolTipsOn(settings));
        }
    });
    if (!confirmed)
        return;
    m_host.chrome().arrangeToolbar();
    m_host.chrome().applyFontSettings();
}
