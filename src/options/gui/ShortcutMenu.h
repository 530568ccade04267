#pragma once

#include "options/ShortcutFile.h"

#include <QString>

#include <vector>

class QAction;
class QMenuBar;

// The user's shortcuts on the live menu: the direct items of each menu of
// the menu bar, known by their "tag" property (separators and items without
// one count as tag 0). Items of submenus keep their own.
namespace ShortcutMenu {

// The stored value of the item's shortcut; 0 for none or one that cannot
// be stored.
quint16 value(const QAction *item);
// False when the value has no key here; the item keeps its shortcut then.
bool setValue(QAction *item, quint16 value);

// Every direct item of every menu, in menu order, with its shortcut.
std::vector<ShortcutFile::Entry> collect(const QMenuBar &bar);

struct Applied {
    bool skipped = false; // a pair named no item of this menu
    bool failed = false;  // a pair's value is no key here
};
// Each pair goes to the first direct item of each menu with its tag. Tag 0
// is no name: its pairs go to the items of tag 0 in the order both were
// written, so an item without a tag keeps its shortcut too.
Applied apply(QMenuBar &bar, const std::vector<ShortcutFile::Entry> &entries);

// The entry of a command list: "-" for a separator, else the caption, with
// " [" + shortcut text + "]" when it has one.
QString listText(const QAction *item);

namespace Texts {
QString notAllAssigned();
QString readError();
QString separatorHasNoShortcut();
} // namespace Texts

} // namespace ShortcutMenu
