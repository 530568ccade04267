/*
 * Moves shortcuts between the menu bar's actions and their stored number form. Collecting and
 * applying look at the same direct items in the same order, which is what lets items without a tag
 * be matched by position. Applying goes on past pairs it cannot use and reports them in two flags
 * at the end.
 */
#include "options/gui/ShortcutMenu.h"

#include "options/ShortcutKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace ShortcutMenu {

namespace {

QList<QMenu *> menus(const QMenuBar &bar)
{
    QList<QMenu *> out;
    for (QAction *a : bar.actions()) {
        if (a->menu())
            out << a->menu();
    }
    return out;
}

int tagOf(const QAction *item)
{
    // A missing "tag" property is an invalid QVariant, which converts to 0.
    return item->isSeparator() ? 0 : item->property("tag").toInt();
}

} // namespace

quint16 value(const QAction *item)
{
    const QKeySequence keys = item->shortcut();
    if (keys.isEmpty())
        return 0;
    // Only the first key of a sequence of several can be stored.
    return ShortcutKeys::fromQt(keys[0]).value_or(0);
}

bool setValue(QAction *item, quint16 stored)
{
    if (stored == 0) {
        item->setShortcut(QKeySequence());
        return true;
    }
    const std::optional<QKeyCombination> key = ShortcutKeys::toQt(stored);
    if (!key)
        return false;
    item->setShortcut(QKeySequence(*key));
    return true;
}

std::vector<ShortcutFile::Entry> collect(const QMenuBar &bar)
{
    std::vector<ShortcutFile::Entry> out;
    for (const QMenu *menu : menus(bar)) {
        // Separators and items without a shortcut are written as well. Leaving them out would
        // shift the positions by which apply matches tag 0.
        for (const QAction *item : menu->actions())
            out.push_back({tagOf(item), value(item)});
    }
    return out;
}

Applied apply(QMenuBar &bar, const std::vector<ShortcutFile::Entry> &entries)
{
    Applied applied;
    const QList<QMenu *> all = menus(bar);
    // Separators are kept in this list, so that each uses up the pair collect wrote for it.
    QList<QAction *> untagged;
    for (const QMenu *menu : all) {
        for (QAction *item : menu->actions()) {
            if (tagOf(item) == 0)
                untagged << item;
        }
    }
    qsizetype nextUntagged = 0;
    for (const ShortcutFile::Entry &e : entries) {
        if (e.tag == 0) {
            // For the items A, separator, B the tag 0 values 0x4054, 0, 0x74 give A Ctrl+T, pass
            // over the separator and give B F5.
            QAction *item = nextUntagged < untagged.size() ? untagged[nextUntagged++] : nullptr;
            if (!item || item->isSeparator()) {
                // From a menu of another structure; nothing to give it to.
                applied.skipped = applied.skipped || e.shortcut != 0;
                continue;
            }
            // setValue stands first, so it still runs once failed is true; the other way round,
            // later shortcuts would not be set.
            applied.failed = !setValue(item, e.shortcut) || applied.failed;
            continue;
        }
        bool found = false;
        for (const QMenu *menu : all) {
            for (QAction *item : menu->actions()) {
                if (tagOf(item) == e.tag) {
                    found = true;
                    applied.failed = !setValue(item, e.shortcut) || applied.failed;
                    // Leaves only this menu's loop; an item with the same tag in another menu gets
                    // the shortcut too.
                    break;
                }
            }
        }
        applied.skipped = applied.skipped || !found;
    }
    return applied;
}

QString listText(const QAction *item)
{
    if (item->isSeparator())
        return QStringLiteral("-");
    const quint16 v = value(item);
    if (v == 0)
        return item->text();
    return item->text() + QStringLiteral(" [") + ShortcutKeys::text(v) + u']';
}

namespace Texts {

QString notAllAssigned()
{
    return QStringLiteral("Nicht alle Tastenkürzel konnten zugewiesen\r\nwerden. Möglicherweise "
                          "falsches Menü.");
}

QString readError()
{
    return QStringLiteral("Fehler beim Lesen der ShortCuts");
}

QString separatorHasNoShortcut()
{
    return QStringLiteral("Einem Menü-Trennstrich kann kein Shortcut zugewiesen werden!");
}

} // namespace Texts

} // namespace ShortcutMenu
