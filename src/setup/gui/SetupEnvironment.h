#pragma once

#include "setup/Locations.h"

#include <QString>

#include <functional>

class Dialogs;
class QDialog;

// What a run of Setup works with; the program fills it from the system,
// tests with doubles that answer at once.
struct SetupEnvironment {
    QString programFile; // the running program; its directory is the source
    Locations locations;
    Dialogs *dialogs = nullptr;
    // Shows a modal window and returns its result (QDialog::exec).
    std::function<int(QDialog &)> runModal;
    // The folder browser: the chosen folder, empty when cancelled.
    std::function<QString(const QString &title, const QString &start)> browseFolder;
    // Waits while the windows go on painting.
    std::function<void(int milliseconds)> pause;
    // Ends the program at once.
    std::function<void()> quit;
    // The process the removal script waits for.
    qint64 processId = 0;
};
