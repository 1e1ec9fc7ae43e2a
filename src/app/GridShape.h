// The board grid's shape: its column and row counts, the cells' size, and
// the text size that fits a cell.
//
// The toolbar's boxes are the shape's controls: each change handler of the
// window lands here. A new cell width or height also switches to the active
// text mode again (the texts take the new font size) and starts the
// simulation, as the program always has.
#pragma once

namespace vetrolia {

class TMainForm;

class GridShape {
public:
    explicit GridShape(TMainForm &window) : window_(window) {}

    // The text size for a cell: 6 less than its height in wide cells, 4 less than its width otherwise.
    static int fontSize(int width, int height) { return width > height ? height - 6 : width - 4; }

    // A new column count (StringGridUjOszlopUjrarajzol); outside 30..180 nothing changes.
    void reshape(int cols, int rows, float width, float height);
    // New cell sizes (StringGridRajzol).
    void resizeCells(int cols, int rows, float width, float height);

    void columnsChanged();
    void rowsChanged();
    void cellWidthChanged();
    void cellHeightChanged();
    // Cells one step larger (+1) or smaller (-1) both ways.
    void zoom(int by);

private:
    TMainForm &window_;
};

} // namespace vetrolia
