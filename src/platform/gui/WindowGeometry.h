#pragma once

#include "data/WindowPlacement.h"

#include <QSize>

class QWidget;

// The placement of a real window.
WindowPlacement placementOf(const QWidget *window);
// Moves and sizes the window; applyState also sets the show state.
void applyPlacement(const WindowPlacement &placement, QWidget *window, bool applyState);
// Size of the screen the window is on (the primary screen without one).
QSize screenSizeOf(const QWidget *window = nullptr);
