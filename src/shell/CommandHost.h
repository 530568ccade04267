#pragma once

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "shell/HostChrome.h"
#include "shell/HostCommands.h"
#include "shell/HostRun.h"
#include "shell/HostView.h"

class AppServices;
class QWidget;

// What the main window offers a command group, as a few small roles. A
// group is a controller of its own subsystem: it registers its commands,
// keeps its own state, changes addresses only through the book, reads what
// the window lists through its view, and uses the roles it needs. A service of another group (the edit dialog, dialing)
// comes as an interface given to its constructor in Controllers.cpp.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    // The parent of the group's dialogs.
    virtual QWidget *window() = 0;
    // The addresses of the run (the open data file's).
    virtual AddressBook &book() = 0;
    // What the window's name list holds, its order and the current address.
    virtual AddressView &list() = 0;
    // The dialogs, printers, help, settings, paths and request gate of the run.
    virtual AppServices &services() = 0;

    virtual HostCommands &commands() = 0;
    virtual HostView &view() = 0;
    virtual HostChrome &chrome() = 0;
    virtual HostRun &run() = 0;
};

// A command group. Made once when the window is built, with the host it
// registers with; lives as long as the window.
class Controller {
public:
    virtual ~Controller() = default;
};
