#pragma once

#include "shell/CommandHost.h"

#include <memory>

class QObject;

// "Optionen...": the options dialog, and the tool-tip switch it sets.
class OptionsCommands : public Controller {
public:
    explicit OptionsCommands(CommandHost &host);
    ~OptionsCommands() override;

    void OptionsClick();

private:
    // Shows or hides the tool tips of the whole program by "Hilfe"/"HelpLine".
    void applyToolTips(bool show);

    CommandHost &m_host;
    std::unique_ptr<QObject> m_hideToolTips;
};
