#pragma once

#include "mainwin/Commands.h"
#include "shell/HostCommands.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>

class AppServices;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QWidget;

// The window's commands made from the command table: the menus, the name
// grid's context menu, the tool buttons, what registered with them, and the
// rule that enables each.
class MainCommands : public QObject, public HostCommands {
    Q_OBJECT
public:
    // Builds the menus into the window's menu bar and the buttons into the
    // toolbar panel; hints of the context menu go to showHint.
    MainCommands(QMainWindow &window, QWidget &toolbar, AppServices &services,
                 std::function<void(const QString &)> showHint);

    // HostCommands
    void onCommand(const QString &name, std::function<void()> handler) override;
    void runCommand(const QString &name) override;
    QAction *action(const QString &name) override { return m_actions.value(name); }
    QList<QAction *> menuActions() override { return m_menuActions; }
    QToolButton *toolButton(const QString &name) override { return m_buttons.value(name); }
    void onEdit(std::function<void(const EditFocus *)> handler) override { m_edit = std::move(handler); }
    void onStoredSelection(std::function<bool(const QString &)> handler) override
    {
        m_storedSelection = std::move(handler);
    }
    void setCanUndo(bool canUndo) override;

    QMenu *contextMenu() const { return m_contextMenu; }
    // The edit command; opened from the detail panel with what to focus.
    void edit(const EditFocus *focus = nullptr);
    // The stored selection of a start argument; false when it showed nothing.
    bool applyStoredSelection(const QString &name);
    // What the enabling rules see of the address book.
    void setBookState(bool entries, bool records, bool live);
    // Lays the toolbar out from Buttons.dat (written with the default
    // arrangement when missing) and the button size of the settings.
    void arrangeToolbar();
    // Whether the key is the shortcut of an enabled marking command; those
    // win over the search box's own keys (Ctrl+A).
    bool isMarkShortcut(const QKeyEvent *key) const;

protected:
    // F1 in an open menu opens the help of its item.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void createContextMenu();
    void createToolButtons();
    void updateStates();

    QMainWindow &m_window;
    QWidget &m_toolbar;
    AppServices &m_services;
    std::function<void(const QString &)> m_showHint;
    QMenu *m_contextMenu = nullptr;

    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_menuActions;
    QHash<QString, QToolButton *> m_buttons;
    // Commands that a group registered; they count as built.
    QSet<QString> m_registered;
    Commands::State m_state;
    std::function<void(const EditFocus *)> m_edit;
    std::function<bool(const QString &)> m_storedSelection;
};
