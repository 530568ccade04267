/*
 * Opens the tips dialog from the menu command, and at program start if the settings ask for it.
 * The dialog gets a local copy of the switch.
 */
#include "options/TipsCommands.h"

#include "data/IniFile.h"
#include "platform/SharedSettings.h"
#include "options/Tf_Tips.h"
#include "platform/Paths.h"
#include "platform/gui/Dialogs.h"

TipsCommands::TipsCommands(CommandHost &host)
    : m_host(host)
{
    host.onCommand(QStringLiteral("mnuTips"), [this] { Tipsanzeigen1Click(); });
    host.onStart([this] {
        if (m_host.settings().values().showTips)
            Tipsanzeigen1Click();
    });
}

void TipsCommands::Tipsanzeigen1Click()
{
    IniFile settings(Paths::settingsFile());
    SharedSettings &shared = m_host.settings();
    bool showTips = shared.values().showTips;
    if (!ShowTipsDlg(Paths::programDirectory(), settings, m_host.window(), &showTips))
        return;
    // The shared settings are read afresh and only this one value is replaced, so their other
    // values stay as they are.
    if (showTips != shared.values().showTips) {
        ProgramSettings values = shared.values();
        values.showTips = showTips;
        shared.set(values);
    }
    if (!settings.save())
        Dialogs::error(settings.errorString());
}
