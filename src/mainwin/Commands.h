#pragma once

#include <QString>

#include <span>

// The commands of the main window: every menu item with its shortcut, tag
// (for the shortcut customisation), help context and status-bar hint, the
// context-menu twins and the toolbar buttons, and the rule that enables each.
namespace Commands {

// When a command is enabled, given the state of the address book.
enum class Rule {
    Always,     // whenever its feature exists
    Entries,    // the name list has entries
    Records,    // the record list is not empty
    Selection,  // entries, or at least one live address
    Live,       // at least one live address
    Undo,       // a deletion can be undone
};

struct State {
    bool entries = false;
    bool records = false;
    bool live = false;
    bool undo = false;
};

bool enabled(Rule rule, const State &state);

// How a menu item stands in its menu.
enum Look : unsigned {
    Plain = 0,
    SeparatorBefore = 1, // a separator line above it
    Submenu = 2,         // opens the sub-items that name it as their parent
    Hidden = 4,          // there, with its shortcut tag, but not shown
};

struct MenuItem {
    const char *menu;      // objectName of the menu that holds it
    const char *name;      // objectName of the action
    const char *caption;
    const char *shortcut;  // QKeySequence text, "" for none
    int tag;
    int help;              // help context, 0 for none
    const char *hint;
    Rule rule;
    bool built;            // false: present but disabled until its feature exists
    unsigned look = Plain; // Look flags
    const char *parent = nullptr; // sub-items: objectName of the item holding them
};

struct Menu {
    const char *name;
    const char *caption;
    int tag;
    int help;
    Rule rule;
};

// Context-menu items of the name grid; each runs its twin.
struct PopupItem {
    const char *name;
    const char *caption;
    const char *twin;
};

struct ToolButton {
    const char *name;
    const char *caption;   // shown by large buttons
    const char *hint;      // "tooltip|"
    const char *twin;      // menu item it runs; "" for its own action
    Rule rule;
    bool built;
};

std::span<const Menu> menus();
std::span<const MenuItem> menuItems();
std::span<const PopupItem> popupItems();
std::span<const ToolButton> toolButtons();

const MenuItem *findItem(const QString &name);

} // namespace Commands
