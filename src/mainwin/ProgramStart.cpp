#include "mainwin/ProgramStart.h"

#include "data/DataFile.h"
#include "datafile/OpenDataFile.h"
#include "data/TextTools.h"
#include "mainwin/Tfrm_Main.h"
#include "mainwin/Tfrm_Splash.h"
#include "platform/gui/Dialogs.h"
#include "platform/GermanTranslation.h"
#include "platform/LocalServer.h"
#include "platform/Paths.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/Printers.h"
#include "platform/gui/QtDialogs.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "shell/AppServices.h"
#include "shell/RequestGate.h"

#include <QApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

void connectRequests(LocalServer &server, Tfrm_Main &window)
{
    // Coming to the front changes nothing the user works on: at once, also
    // over an open dialog, which comes along. Showing an address waits while
    // a command, a dialog or a long job runs; GET answers at once from the
    // address as it stands.
    RequestGate &gate = window.services().gate();
    QObject::connect(&server, &LocalServer::activateRequested, &window,
                     &Tfrm_Main::bringToFront);
    QObject::connect(&server, &LocalServer::showAddressRequested, &window,
                     [&window, &gate](const QString &idText) {
                         const std::optional<int> id = ParseInteger(idText.trimmed());
                         if (id)
                             gate.post(
                                 &window, [&window, id = *id] { window.showAddressById(id); },
                                 QStringLiteral("SHOW"));
                     });
    server.setTopicSource(window.topicSource());
}

// Held while this copy runs: the socket alone cannot keep a second copy off
// the data file (it may have gone, or belong to another session). false: the
// copy that holds it was brought to the front or named in a message.
static bool claimDataFile(OpenDataFile &open, Dialogs &dialogs)
{
    const QString dataFile = open.path();
    switch (open.claim()) {
    case FileLock::Result::Locked:
        return true;
    case FileLock::Result::Failed:
        // Without a lock the socket alone keeps a second copy off, as before.
        dialogs.message(Dialogs::Icon::Warning,
                        QStringLiteral("Die Datendatei\n%1\nkann nicht für dieses Programm "
                                       "gesperrt werden:\n%2\n\nEin zweites Velunda mit derselben "
                                       "Datendatei wird daher unter Umständen nicht erkannt.")
                            .arg(QDir::toNativeSeparators(dataFile), open.claimError()));
        return true;
    case FileLock::Result::HeldElsewhere:
        break;
    }
    // The other copy may have just started and not be listening yet.
    const QDeadlineTimer deadline(2000);
    do {
        if (LocalServer::activateRunningCopy(500))
            return false;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    dialogs.error(QStringLiteral("Velunda läuft bereits mit der Datendatei\n%1\n\n"
                                 "Das laufende Programm antwortet nicht. Bitte beenden Sie es, "
                                 "bevor Sie Velunda erneut starten.")
                      .arg(QDir::toNativeSeparators(dataFile)));
    return false;
}

int runProgram(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Velunda!"));
    // Another copy runs: it comes to the front, this one ends at once.
    if (LocalServer::activateRunningCopy())
        return 0;

    installGermanTranslation(app);
    // What the whole run shares; the window and its command groups get
    // their pieces from here.
    const QString programDirectory = Paths::programDirectory();
    QtDialogs dialogs;
    DeferredQtPrinters printers(dialogs);
    DesktopHelpViewer help(programDirectory, dialogs);
    SettingsFile settingsFile(programDirectory);
    settingsFile.setFailureReport([&dialogs](const QString &text) { dialogs.error(text); });
    SharedSettings settings;
    RequestGate gate;
    // Where the data file is counts for the whole run: a new data directory
    // in the options takes effect at the next start.
    OpenDataFile dataFile(settingsFile.dataLocation());
    AppServices services(dialogs, printers, help, settingsFile, settings, gate,
                         programDirectory, dataFile);

    if (!claimDataFile(dataFile, dialogs))
        return 0;
    // Left by a run killed while saving.
    dataFile.removeLeftovers();
    settingsFile.removeLeftover();

    LocalServer server;
    if (!server.listen()) {
        // Started at the same moment as another copy, which won.
        if (LocalServer::activateRunningCopy())
            return 0;
        // Without the socket the program still works, only unreachable.
        qWarning().noquote() << server.errorString();
    }

    auto splash = std::make_unique<Tfrm_Splash>();
    splash->showNow();

    Tfrm_Main window(services);
    const QStringList args = QApplication::arguments();
    window.startUp(args.size() > 1 ? args.at(1) : QString());
    connectRequests(server, window);
    window.show();
    splash.reset();
    window.applyDetailGridHeight();
    window.runStartSteps();

    return QApplication::exec();
}
