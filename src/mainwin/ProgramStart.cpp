#include "mainwin/ProgramStart.h"

#include "data/TextTools.h"
#include "mainwin/Tfrm_Main.h"
#include "mainwin/Tfrm_Splash.h"
#include "platform/gui/Dialogs.h"
#include "platform/GermanTranslation.h"
#include "platform/LocalServer.h"
#include "platform/gui/QtDialogs.h"
#include "shell/RequestGate.h"

#include <QApplication>
#include <QDebug>

void connectRequests(LocalServer &server, Tfrm_Main &window)
{
    // Both wait while a command, a dialog or a long job runs; GET answers at
    // once from the address as it stands.
    auto *gate = new RequestGate(&window);
    QObject::connect(&server, &LocalServer::activateRequested, &window,
                     [&window, gate] { gate->post([&window] { window.bringToFront(); }); });
    QObject::connect(&server, &LocalServer::showAddressRequested, &window,
                     [&window, gate](const QString &idText) {
                         if (const std::optional<int> id = ParseInteger(idText.trimmed()))
                             gate->post([&window, id = *id] { window.showAddressById(id); });
                     });
    server.setTopicSource(window.topicSource());
}

int runProgram(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Velunda!"));
    // Another copy runs: it comes to the front, this one ends at once.
    if (LocalServer::activateRunningCopy())
        return 0;

    installGermanTranslation(app);
    QtDialogs dialogs;
    Dialogs::setInstance(&dialogs);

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

    Tfrm_Main window;
    const QStringList args = QApplication::arguments();
    window.startUp(args.size() > 1 ? args.at(1) : QString());
    connectRequests(server, window);
    window.show();
    splash.reset();
    window.applyDetailGridHeight();
    window.runStartSteps();

    const int result = QApplication::exec();
    Dialogs::setInstance(nullptr);
    return result;
}
