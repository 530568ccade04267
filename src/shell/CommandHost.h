#pragma once

#include <QString>

#include <functional>

class AddressBook;
class QToolButton;
class QWidget;
struct ProgressSink;

// What the main window offers a command group. A group is a controller of
// its own subsystem: it registers its commands here, keeps its own state,
// and asks the window for the few view operations that the groups share.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    // The parent of the group's dialogs.
    virtual QWidget *window() = 0;
    virtual AddressBook &book() = 0;

    // The menu item of that name, its tool button and its context-menu twin
    // run the handler. A registered command counts as built: it is enabled
    // by its rule in the command table. Outside requests wait while it runs.
    virtual void onCommand(const QString &name, std::function<void()> handler) = 0;
    // The tool button of that name, for gestures of its own; nullptr when none.
    virtual QToolButton *toolButton(const QString &name) = 0;
    // Runs once at program start, after the window is shown, in the order
    // the groups registered.
    virtual void onStart(std::function<void()> step) = 0;

    // The progress window of long work.
    virtual ProgressSink progressSink() = 0;

    // Shared view operations.
    // The category box read anew from the settings; the view shown stays.
    virtual void refreshCategories() = 0;
    // The view shown applied again, with all its addresses.
    virtual void showView() = 0;
    // The name list, detail panel and status bar after addresses were added
    // or changed outside the list's own commands; the first entry is current.
    virtual void refreshAddresses() = 0;
    // Only the marked addresses of the view, as the select switch does; says
    // so and keeps the view when none is marked.
    virtual void showMarkedOnly() = 0;
};

// A command group. Made once when the window is built, with the host it
// registers with; lives as long as the window.
class Controller {
public:
    virtual ~Controller() = default;
};
