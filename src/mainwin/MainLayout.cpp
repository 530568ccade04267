/*
 * Pure arithmetic for the main window's proportions, with no widgets or stored state.
 * columnShare() and firstColumnWidth() convert between pixels and a stored share.
 */
#include "mainwin/MainLayout.h"

namespace MainLayout {

int screenAdjustment(int screenWidth)
{
    if (screenWidth <= 640)
        return 2;
    if (screenWidth <= 800)
        return 5;
    if (screenWidth <= 1024)
        return 10;
    return 0;
}

// With clientWidth 800, gridLeft 8, screenWidth 1920 and a label of 60, d is 30 and half is 383:
// grid and notebook get 383 each, notebookLeft is 411 and search 318. The adjustment a moves
// pixels from notebook to grid, so their sum stays the same.
Widths widths(int clientWidth, int gridLeft, int screenWidth, int searchLabelWidth)
{
    const int d = 2 * gridLeft + 14;
    const int a = screenAdjustment(screenWidth);
    const int half = clientWidth > 632 ? (clientWidth - d) / 2 - 2 : (632 - d) / 2 - 4;
    Widths w;
    w.wide = (clientWidth - d) / 2 > 250;
    if (w.wide) {
        w.grid = a + half;
        w.notebook = half - a;
    } else {
        w.grid = a + 242;
        w.notebook = 242 - a;
    }
    w.search = w.grid - searchLabelWidth - 5;
    w.notebookLeft = gridLeft + w.grid + 20;
    return w;
}

int columnShare(int firstColumnWidth, int gridWidth)
{
    // Avoids dividing by zero before the grid has a width.
    if (gridWidth <= 0)
        return 1;
    return 100 * firstColumnWidth / gridWidth + 1;
}

int firstColumnWidth(int gridWidth, int share)
{
    return int(double(gridWidth) / 100.0 * share);
}

bool rowsOverflow(int rows, int rowHeight, int lineWidth, int gridHeight)
{
    return rows * (rowHeight + lineWidth) >= gridHeight;
}

} // namespace MainLayout
