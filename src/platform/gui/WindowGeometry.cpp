/*
 * Converts between a widget's geometry and a stored placement made of edges and a show state.
 * placementOf and applyPlacement mirror each other, so both must keep the same edge convention and
 * state numbers.
 */
#include "platform/gui/WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

WindowPlacement placementOf(const QWidget *window)
{
    // A maximized or minimized window reports its restored rectangle here, so the normal size is
    // not lost.
    const QRect r = window->normalGeometry().isValid() ? window->normalGeometry()
                                                       : window->geometry();
    WindowPlacement p;
    p.left = r.left();
    p.top = r.top();
    // Right and bottom lie one past the last pixel, unlike QRect::right(). Left 100 with width 300
    // gives 400, and applyPlacement gets 300 back by subtraction.
    p.right = r.left() + r.width();
    p.bottom = r.top() + r.height();
    if (window->isMinimized())
        p.showState = 2;
    else if (window->isMaximized())
        p.showState = 3;
    return p;
}

void applyPlacement(const WindowPlacement &p, QWidget *window, bool applyState)
{
    window->setGeometry(p.left, p.top, p.right - p.left, p.bottom - p.top);
    if (!applyState)
        return;
    switch (p.showState) {
    case 1: window->setWindowState(Qt::WindowNoState); break;
    case 2: window->setWindowState(Qt::WindowMinimized); break;
    case 3: window->setWindowState(Qt::WindowMaximized); break;
    default: break;
    }
}

QSize screenSizeOf(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    // The fixed size covers the case that there is no screen at all.
    return screen ? screen->size() : QSize(1024, 768);
}
