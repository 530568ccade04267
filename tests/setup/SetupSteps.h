#pragma once

#include "TempHome.h"

#include "platform/gui/ScriptedDialogs.h"
#include "setup/gui/SetupEnvironment.h"

#include <QDialog>
#include <QProcess>

#include <functional>
#include <map>

// A run of Setup with doubles: each modal window is handed to the step the
// test set for its class, which works it and returns its result.
struct SetupRun {
    ScriptedDialogs dialogs;
    std::map<QString, std::function<int(QDialog &)>> steps; // by class name
    QStringList shownModal;
    int pauses = 0;
    bool ended = false;

    SetupEnvironment environment(const QString &programFile, const TempHome &home)
    {
        SetupEnvironment env;
        env.programFile = programFile;
        env.locations = home.locations();
        env.dialogs = &dialogs;
        env.runModal = [this](QDialog &dialog) {
            const QString name = QString::fromLatin1(dialog.metaObject()->className());
            shownModal.append(name);
            const auto step = steps.find(name);
            return step == steps.end() ? int(QDialog::Rejected) : step->second(dialog);
        };
        env.browseFolder = [](const QString &, const QString &) { return QString(); };
        env.pause = [this](int) { ++pauses; };
        env.quit = [this] { ended = true; };
        // A process that has ended: the removal script need not wait.
        QProcess gone;
        gone.start(QStringLiteral("/bin/true"));
        gone.waitForFinished();
        env.processId = gone.processId();
        if (env.processId == 0)
            env.processId = 999999;
        return env;
    }
};
