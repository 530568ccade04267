#pragma once

#include <QSize>

class QWidget;

// A window's normal (restored) rectangle in screen pixels and its show state:
// 1 normal, 2 minimised, 3 maximised.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int showState = 1;

    static WindowPlacement of(const QWidget *window);
    // Moves and sizes the window; applyState also sets the show state.
    void applyTo(QWidget *window, bool applyState) const;
    // Size of the screen the window is on (the primary screen without one).
    static QSize screenSize(const QWidget *window = nullptr);
};
