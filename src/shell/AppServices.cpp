/*
 * Keeps the references it is given and adds the separator to the program directory once, in the
 * constructor; the data location is worked out anew on each call, so a changed settings file takes
 * effect without a restart.
 */
#include "shell/AppServices.h"

#include "data/FileNames.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"

AppServices::AppServices(Dialogs &dialogs, Printers &printers, HelpViewer &help,
                         SettingsFile &settingsFile, SharedSettings &settings,
                         RequestGate &gate, const QString &programDirectory)
    : m_dialogs(dialogs)
    , m_printers(printers)
    , m_help(help)
    , m_settingsFile(settingsFile)
    , m_settings(settings)
    , m_gate(gate)
    , m_programDirectory(FileNames::withSeparator(programDirectory))
{
}

DataFile::Location AppServices::dataLocation() const
{
    return m_settingsFile.read([this](const IniFile &ini) {
        return Paths::dataLocation(m_programDirectory, ini);
    });
}
