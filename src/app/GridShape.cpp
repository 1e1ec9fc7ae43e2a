/*
 * Rebuilds the board grid when its column count or cell size changes. Both paths set the rows,
 * widths and text size and ask for a repaint before the display mode is applied again, which
 * resizeCells does for text modes only. zoom touches just the toolbar's boxes and relies on their
 * change handlers to reach the grid.
 */
#include "app/GridShape.h"

#include "app/ToolBarStrip.h"
#include "app/WindowLook.h"
#include "core/BoardState.h"
#include "view/BoardGrid.h"

#include <QSpinBox>
#include <QTimer>

#include <cmath>

namespace vetrolia {

namespace {

// Spin box values are whole numbers; the fields that hold them may be floats.
int rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

void GridShape::reshape(int cols, int rows, float width, float height)
{
    if (cols < MinCols || cols > MaxCols)
        return;
    BoardGrid &grid = p_.grid;
    grid.setRowCount(rows);
    if (grid.columnCount() > 0)
        grid.setColumnWidth(0, rounded(width));
    grid.setColumnCount(cols, rounded(width));
    grid.setTextFontSize(StringGridFontResize(rounded(width), rounded(height)));
    grid.requestRepaint();
    p_.look.reapplyDisplayMode();
}

void GridShape::resizeCells(int cols, int rows, float width, float height)
{
    BoardGrid &grid = p_.grid;
    grid.setRowCount(rows);
    // The second bound keeps c valid when the grid has fewer columns than cols.
    for (int c = 1; c < cols && c < grid.columnCount(); ++c)
        grid.setColumnWidth(c, rounded(width));
    grid.setTextFontSize(StringGridFontResize(rounded(width), rounded(height)));
    grid.requestRepaint();
    if (const std::optional<DisplayMode> mode = activeDisplayMode(p_.board.Modes); mode && *mode != DisplayMode::Colors)
        p_.look.switchDisplayMode(*mode);
    p_.timer.start();
}

// Growing changes the height first, shrinking the width first.
void GridShape::zoom(int by)
{
    // For square cells this order avoids a dip in text size: 20 by 20 grows through 20 by 21 (size
    // 16) to 21 by 21 (17), while width first would pass through 21 by 20 (14).
    QSpinBox *first = by > 0 ? p_.toolBar.RowHeightSpinBox : p_.toolBar.ColWidthSpinBox;
    QSpinBox *second = by > 0 ? p_.toolBar.ColWidthSpinBox : p_.toolBar.RowHeightSpinBox;
    first->setValue(first->value() + by);
    second->setValue(second->value() + by);
}

} // namespace vetrolia
