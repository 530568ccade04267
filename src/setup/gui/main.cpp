// Setup: installs under the name "Setup", uninstalls under any other.
#include "platform/Delay.h"
#include "platform/GermanTranslation.h"
#include "platform/gui/QtDialogs.h"
#include "setup/gui/Tf_Setup.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

#include <csignal>
#include <cstdlib>

int main(int argc, char **argv)
{
    // A file past the size limit is a failed copy that Setup takes back.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    installGermanTranslation(app);
    QtDialogs dialogs;
    SetupEnvironment env;
    env.programFile = QCoreApplication::applicationFilePath();
    env.locations = Locations::fromEnvironment();
    env.dialogs = &dialogs;
    env.runModal = [](QDialog &dialog) { return dialog.exec(); };
    env.browseFolder = [](const QString &title, const QString &start) {
        return QFileDialog::getExistingDirectory(nullptr, title, start, QFileDialog::ShowDirsOnly);
    };
    env.pause = [](int ms) { Delay(ms, true); };
    // "Beenden" ends the program from inside any modal window.
    env.quit = [] { std::exit(0); };
    env.processId = QCoreApplication::applicationPid();
    Tf_Setup setup(std::move(env));
    if (!setup.scriptFound())
        return 0;
    setup.show();
    return app.exec();
}
