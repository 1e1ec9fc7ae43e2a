#include "app/GridShape.h"

#include "app/TMainForm.h"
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
    BoardGrid *grid = window_.StringGrid1;
    grid->setRowCount(rows);
    if (grid->columnCount() > 0)
        grid->setColumnWidth(0, rounded(width));
    grid->setColumnCount(cols, rounded(width));
    grid->setTextFontSize(fontSize(rounded(width), rounded(height)));
    grid->requestRepaint();
    window_.reapplyDisplayMode();
}

void GridShape::resizeCells(int cols, int rows, float width, float height)
{
    BoardGrid *grid = window_.StringGrid1;
    grid->setRowCount(rows);
    for (int c = 1; c < cols && c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, rounded(width));
    grid->setTextFontSize(fontSize(rounded(width), rounded(height)));
    grid->requestRepaint();
    if (const std::optional<DisplayMode> mode = activeDisplayMode(window_.Modes); mode && *mode != DisplayMode::Colors)
        window_.switchDisplayMode(*mode);
    window_.Timer1->start();
}

void GridShape::columnsChanged()
{
    TMainForm &w = window_;
    w.ColCount = w.ColCountSpinBox->value();
    reshape(w.ColCount, w.RowCount, w.ColWidth, w.RowHeight);
}

void GridShape::rowsChanged()
{
    TMainForm &w = window_;
    w.RowCount = w.RowCountSpinBox->value();
    w.StringGrid1->setRowCount(w.RowCount);
    w.StringGrid1->requestRepaint();
}

void GridShape::cellWidthChanged()
{
    TMainForm &w = window_;
    w.ColWidth = static_cast<float>(w.ColWidthSpinBox->value());
    w.StringGrid1->setColumnWidth(0, rounded(w.ColWidth));
    resizeCells(w.ColCount, w.RowCount, w.ColWidth, w.RowHeight);
}

void GridShape::cellHeightChanged()
{
    TMainForm &w = window_;
    w.RowHeight = static_cast<float>(w.RowHeightSpinBox->value());
    w.StringGrid1->setRowHeight(rounded(w.RowHeight));
    resizeCells(w.ColCount, w.RowCount, w.ColWidth, w.RowHeight);
}

// Growing changes the height first, shrinking the width first.
void GridShape::zoom(int by)
{
    TMainForm &w = window_;
    QSpinBox *first = by > 0 ? w.RowHeightSpinBox : w.ColWidthSpinBox;
    QSpinBox *second = by > 0 ? w.ColWidthSpinBox : w.RowHeightSpinBox;
    first->setValue(first->value() + by);
    second->setValue(second->value() + by);
}

} // namespace vetrolia
