#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class AddressBook;
class AppServices;
class QToolButton;
class QWidget;
struct ProgressSink;

// Where the edit dialog puts the cursor when it opens from the detail panel.
struct EditFocus {
    QString focusLine;      // clicked grid line without its markers; may be empty
    bool focusInfo = false; // the Info text was clicked
    int infoCaret = 0;      // caret position in the shown Info text (one character per line break)
};

// What the main window offers a command group. A group is a controller of
// its own subsystem: it registers its commands here, keeps its own state,
// and asks the window for the few view operations that the groups share.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    // The parent of the group's dialogs.
    virtual QWidget *window() = 0;
    virtual AddressBook &book() = 0;
    // The dialogs, printers, help, settings and paths of the run.
    virtual AppServices &services() = 0;

    // The menu item of that name, its tool button and its context-menu twin
    // run the handler. A registered command counts as built: it is enabled
    // by its rule in the command table. Outside requests wait while it runs.
    virtual void onCommand(const QString &name, std::function<void()> handler) = 0;
    // The tool button of that name, for gestures of its own; nullptr when none.
    virtual QToolButton *toolButton(const QString &name) = 0;
    // Runs once at program start, after the window is shown, in the order
    // the groups registered.
    virtual void onStart(std::function<void()> step) = 0;
    // The window's own ways to edit the current address (Enter, a
    // double-click, the detail panel) run the handler; focus is set when the
    // detail panel asks.
    virtual void onEdit(std::function<void(const EditFocus *focus)> handler) = 0;

    // The stored selection a start argument names goes to the handler; it
    // returns whether the selection showed anything.
    virtual void onStoredSelection(std::function<bool(const QString &name)> handler) = 0;
    // Runs a command as its menu item does, when it is enabled.
    virtual void runCommand(const QString &name) = 0;

    // Saves the data file; false after a failure (already shown).
    virtual bool save() = 0;

    // The progress window of long work.
    virtual ProgressSink progressSink() = 0;

    // Shared view operations.
    // The text of the search box.
    virtual QString searchText() = 0;
    // Whether the view shows only the marked addresses.
    virtual bool onlyMarked() = 0;
    // The name list's columns and order; showAgain shows the view with
    // them before the window lays itself out again.
    virtual void setSortOrder(const QString &searchField1, const QString &searchField2,
                              bool sorted, const std::function<void()> &showAgain) = 0;
    // The category view shown; empty while a selection or find result is.
    virtual QString shownCategory() = 0;
    // The categories the category box offers (without the entry for all).
    virtual QStringList categories() = 0;
    // The category box with these; its entry stays selected when still
    // listed, else the first.
    virtual void setCategories(const QStringList &list) = 0;
    // The category box read anew from the settings; the view shown stays.
    virtual void refreshCategories() = 0;
    // The detail panel and status bar show the current address anew.
    virtual void refreshCurrent() = 0;
    // The view shown applied again: all its addresses, or only the marked
    // ones (a selection or find result gives way to every address then).
    virtual void showView(bool onlyMarked) = 0;
    // What the next view shows, without showing it now.
    virtual void setOnlyMarked(bool onlyMarked) = 0;
    // The records as the name list, under the selection name (a selection
    // or find result instead of a category view).
    virtual void showRecords(const std::vector<int> &records, const QString &selectionName) = 0;
    // The name list after marks changed: repainted and counted.
    virtual void marksChanged() = 0;
    // Whether the undo command has something to undo.
    virtual void setCanUndo(bool canUndo) = 0;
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
