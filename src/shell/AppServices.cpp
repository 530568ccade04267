/*
 * Binds the shared pieces of a run by reference and copies just the program directory, which gets
 * its trailing separator here so a file name can follow it directly.
 */
#include "shell/AppServices.h"

#include "data/FileNames.h"

AppServices::AppServices(Dialogs &dialogs, Printers &printers, HelpViewer &help,
                         SettingsFile &settingsFile, SharedSettings &settings,
                         RequestGate &gate, const QString &programDirectory,
                         OpenDataFile &dataFile)
    : m_dialogs(dialogs)
    , m_printers(printers)
    , m_help(help)
    , m_settingsFile(settingsFile)
    , m_settings(settings)
    , m_gate(gate)
    , m_programDirectory(FileNames::withSeparator(programDirectory))
    , m_dataFile(dataFile)
{
}
