#include "options/TipsCommands.h"

#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "options/Tf_Tips.h"
#include "platform/Paths.h"
#include "platform/gui/Dialogs.h"

TipsCommands::TipsCommands(CommandHost &host)
    : m_host(host)
{
    host.onCommand(QStringLiteral("mnuTips"), [this] { Tipsanzeigen1Click(); });
    host.onStart([this] {
        if (ProgramSettings::instance().showTips)
            Tipsanzeigen1Click();
    });
}

void TipsCommands::Tipsanzeigen1Click()
{
    IniFile settings(Paths::settingsFile());
    bool showTips = ProgramSettings::instance().showTips;
    if (!ShowTipsDlg(Paths::programDirectory(), settings, m_host.window(), &showTips))
        return;
    ProgramSettings::instance().showTips = showTips;
    if (!settings.save())
        Dialogs::error(settings.errorString());
}
