#pragma once

// The proportions of the main window: how the client width is shared
// between the name grid and the detail notebook, and the first column's
// share of the name grid.
namespace MainLayout {

struct Widths {
    int grid = 0;            // name grid
    int notebook = 0;        // detail notebook
    int notebookLeft = 0;    // 20 pixels right of the grid
    int search = 0;          // search box
    bool wide = false;       // the category label moves to the notebook's edge
};

// clientWidth: width of the client area; gridLeft: the grid's left edge;
// searchLabelWidth: the label panel left of the search box.
Widths widths(int clientWidth, int gridLeft, int screenWidth, int searchLabelWidth);

// 2 up to 640 pixels of screen width, 5 up to 800, 10 up to 1024, else 0.
int screenAdjustment(int screenWidth);

// The stored share: 100 × first column ÷ grid width, truncated, plus 1.
int columnShare(int firstColumnWidth, int gridWidth);
// The first column for a share: grid width ÷ 100 × share, truncated.
int firstColumnWidth(int gridWidth, int share);

// Whether the rows overflow the grid: rows × (row height + line width) ≥ height.
bool rowsOverflow(int rows, int rowHeight, int lineWidth, int gridHeight);

} // namespace MainLayout
