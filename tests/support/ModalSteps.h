#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs fill on the next modal window of type T once the loop turns; a
// failure when none is up then.
template <typename T> void whenModal(std::function<void(T *)> fill)
{
    QTimer::singleShot(0, [fill] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr) << T::staticMetaObject.className();
        fill(w);
    });
}

// Runs the steps on the modal dialog the action opens, and closes it if the
// steps left it open; false when none of the expected kind opened (another
// one is closed then).
template <typename Dialog>
bool withModal(const std::function<void()> &action, const std::function<void(Dialog &)> &steps)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!d) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        seen = true;
        steps(*d);
        if (d->isVisible())
            d->reject();
    });
    action();
    return seen;
}
