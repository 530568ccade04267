/*
 * Opens the tips window from its menu command and, if showTips is set, at program start. Both ways
 * run the same handler, which holds the dialog inside an edit of the settings file and carries a
 * changed choice into the shared settings.
 */
#include "options/gui/TipsCommands.h"

#include "data/IniFile.h"
#include "options/gui/Tf_Tips.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "platform/gui/Dialogs.h"
#include "shell/AppServices.h"

TipsCommands::TipsCommands(CommandHost &host)
    : m_host(host)
{
    host.commands().onCommand(QStringLiteral("mnuTips"), [this] { Tipsanzeigen1Click(); });
    host.run().onStart([this] {
        if (m_host.services().settings().values().showTips)
            Tipsanzeigen1Click();
    });
}

void TipsCommands::Tipsanzeigen1Click()
{
    AppServices &services = m_host.services();
    services.settingsFile().edit([&](IniFile &settings) {
        SharedSettings &shared = services.settings();
        bool showTips = shared.values().showTips;
        // A false result leaves before the shared settings are set or save() is called.
        if (!ShowTipsDlg(services.programDirectory(), settings, m_host.window(), &showTips))
            return;
        if (showTips != shared.values().showTips) {
            ProgramSettings values = shared.values();
            values.showTips = showTips;
            shared.set(values);
        }
        if (!settings.save())
            services.dialogs().error(settings.errorString());
    });
}
