#pragma once

#include "data/DataFile.h"
#include "datafile/OpenDataFile.h"

#include <QString>

class Dialogs;
class HelpViewer;
class Printers;
class RequestGate;
class SettingsFile;
class SharedSettings;

// What the whole run shares, made once at program start (tests make one of
// test doubles): the dialog seam, the printers, the help viewer, the
// settings file and the settings read from it, the gate of outside
// requests, the program directory.
// Holds references only; whoever makes it keeps the pieces alive. Windows
// and controllers take the pieces they use from it.
class AppServices {
public:
    AppServices(Dialogs &dialogs, Printers &printers, HelpViewer &help,
                SettingsFile &settingsFile, SharedSettings &settings, RequestGate &gate,
                const QString &programDirectory, OpenDataFile &dataFile);

    Dialogs &dialogs() const { return m_dialogs; }
    Printers &printers() const { return m_printers; }
    HelpViewer &help() const { return m_help; }
    SettingsFile &settingsFile() const { return m_settingsFile; }
    SharedSettings &settings() const { return m_settings; }
    // Commands, dialogs and long jobs hold it; outside requests wait at it.
    RequestGate &gate() const { return m_gate; }
    // With a trailing "/".
    QString programDirectory() const { return m_programDirectory; }

    // The data file of the run and its addresses: the one place that loads
    // and saves them.
    OpenDataFile &dataFile() const { return m_dataFile; }
    // Where the data file is, as the run started with it.
    const DataFile::Location &dataLocation() const { return m_dataFile.location(); }

private:
    Dialogs &m_dialogs;
    Printers &m_printers;
    HelpViewer &m_help;
    SettingsFile &m_settingsFile;
    SharedSettings &m_settings;
    RequestGate &m_gate;
    QString m_programDirectory;
    OpenDataFile &m_dataFile;
};
