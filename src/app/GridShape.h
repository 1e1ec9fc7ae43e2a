// The board grid's shape: its column and row counts, the cells' size, and
// the text size that fits a cell.
//
// The window's change handlers of the toolbar's size boxes take the new
// value and come here to rebuild the grid. A new cell width or height also
// switches to the active text mode again (the texts take the new font size)
// and starts the simulation, as the program always has.
#pragma once

class QTimer;

namespace vetrolia {

class BoardGrid;
class BoardState;
class ToolBarStrip;
class WindowLook;

// The text size for a cell: 6 less than its height in wide cells, 4 less
// than its width otherwise ("string grid font resize").
constexpr int StringGridFontResize(int width, int height) { return width > height ? height - 6 : width - 4; }

class GridShape {
public:
    // What the shape reads and changes: the board's display mode, the grid,
    // the toolbar's cell-size boxes (zoom), the look and the simulation's timer.
    struct Parts {
        const BoardState &board;
        BoardGrid &grid;
        ToolBarStrip &toolBar;
        WindowLook &look;
        QTimer &timer;
    };
    explicit GridShape(const Parts &parts) : p_(parts) {}

    // A new column count (StringGridUjOszlopUjrarajzol); outside 30..180 nothing changes.
    void reshape(int cols, int rows, float width, float height);
    // New cell sizes (StringGridRajzol).
    void resizeCells(int cols, int rows, float width, float height);

    // Cells one step larger (+1) or smaller (-1) both ways.
    void zoom(int by);

private:
    Parts p_;
};

} // namespace vetrolia
