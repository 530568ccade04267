#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QToolButton;

// Where the edit dialog puts the cursor when it opens from the detail panel.
struct EditFocus {
    QString focusLine;      // clicked grid line without its markers; may be empty
    bool focusInfo = false; // the Info text was clicked
    int infoCaret = 0;      // caret position in the shown Info text (one character per line break)
};

// The commands of the window: registering, running by name, enabling.
class HostCommands {
public:
    virtual ~HostCommands() = default;

    // The menu item of that name, its tool button and its context-menu twin
    // run the handler. A registered command counts as built: it is enabled
    // by its rule in the command table. Outside requests wait while it runs.
    virtual void onCommand(const QString &name, std::function<void()> handler) = 0;
    // Runs a command as its menu item does, when it is enabled.
    virtual void runCommand(const QString &name) = 0;
    // The live menu item of that name (caption, shortcut, enabled state);
    // nullptr when none.
    virtual QAction *action(const QString &name) = 0;
    // Every menu item in menu order, sub-items after their parent.
    virtual QList<QAction *> menuActions() = 0;
    // The tool button of that name, for gestures of its own; nullptr when none.
    virtual QToolButton *toolButton(const QString &name) = 0;

    // The window's own ways to edit the current address (Enter, a
    // double-click, the detail panel) run the handler; focus is set when the
    // detail panel asks.
    virtual void onEdit(std::function<void(const EditFocus *focus)> handler) = 0;
    // The stored selection a start argument names goes to the handler; it
    // returns whether the selection showed anything.
    virtual void onStoredSelection(std::function<bool(const QString &name)> handler) = 0;
    // Whether the undo command has something to undo.
    virtual void setCanUndo(bool canUndo) = 0;
};
