#pragma once

#include "categories/gui/Tfrm_Katverw.h"
#include "support/ModalSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>

// What the category group's own tests and the window's tests of it share:
// the steps in the list editor.
namespace CategorySteps {

inline void selectEntry(Tfrm_Katverw &editor, const QString &text)
{
    auto *list = editor.findChild<QListWidget *>(QStringLiteral("lbKat"));
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    list->setCurrentItem(items.first());
}

// The list editor opened by its menu item; the steps act in it.
inline bool openEditor(QAction *item, const std::function<void(Tfrm_Katverw &)> &steps)
{
    return withModal<Tfrm_Katverw>([item] { item->trigger(); }, steps);
}

} // namespace CategorySteps
