#pragma once

#include "datafile/OpenDataFile.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "platform/gui/RecordingHelpViewer.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedPrinters.h"
#include "shell/AppServices.h"
#include "shell/RequestGate.h"

#include <QString>

// The services of a run, made of test doubles, over the test's program
// directory (by default the one in force: a TempProgramDir made before).
// Windows and controllers take it where they take AppServices.
struct TestServices {
    explicit TestServices(const QString &programDirectory = Paths::programDirectory())
        : settingsFile(programDirectory)
        , dataFile(settingsFile.dataLocation())
        , services(dialogs, printers, help, settingsFile, settings, gate, programDirectory,
                   dataFile)
    {
    }
    TestServices(const TestServices &) = delete;
    TestServices &operator=(const TestServices &) = delete;

    operator AppServices &() { return services; }

    ScriptedDialogs dialogs;
    ScriptedPrinters printers;
    RecordingHelpViewer help;
    SettingsFile settingsFile;
    SharedSettings settings;
    RequestGate gate;
    OpenDataFile dataFile;
    AppServices services;
};
