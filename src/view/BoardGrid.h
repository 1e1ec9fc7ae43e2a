// The board grid: a lightweight string grid that shows the board's cells.
//
// Why not QTableView: painting 180 x 100 cells through item delegates costs
// 4x more than filling rectangles and drawing lines directly, and the grid
// repaints after every generation. This widget keeps only what the program
// needs: per-column widths, one row height, a text code per cell (the codes
// live in the board state and are read, never copied), grid lines, a single
// selected cell moved by the mouse, the arrow keys and Tab, no header, no
// in-place typing, and a per-cell draw hook called after a cell's standard
// drawing.
//
// Repaint requests are coalesced: however often requestRepaint() is called,
// the grid paints at most once per frame interval (~16 ms) and always once
// more after the last request.
//
// Strokes: pressing a mouse button on a cell and moving reports every new
// cell the pointer enters, so the owner can draw or erase along the way; the
// grid itself changes nothing but the selection a left press always moves.
// While no button is held the grid reports the cell under the pointer, and
// it can lay a preview over the board: cells tinted in the style's highlight
// colour, seen through, that show where a placement would land. Drags leaving
// the board or dropped on it take the preview with them.
//
// A strip along the bottom may be covered by another widget (the main
// window's bottom palette lies over the board). The viewport and both scroll
// bars end above that strip, so the scroll range, painting, hit testing and
// scrolling a cell into view all work on the uncovered part alone.
#pragma once

#include "core/CellText.h"
#include "view/CellNotes.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QElapsedTimer>
#include <QRect>
#include <QImage>
#include <QTimer>

#include <array>

#include <functional>
#include <memory>
#include <vector>

namespace vetrolia {

class GlyphCache;

class BoardGrid : public QAbstractScrollArea {
    Q_OBJECT
    // Style sheets set it as "qproperty-lineColor"; unset, the lines take the
    // palette's Mid colour.
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor RESET resetLineColor)

public:
    explicit BoardGrid(QWidget *parent = nullptr);
    ~BoardGrid() override;

    // Shape. Removing columns drops them from the end; new columns are
    // appended at the end with the given width.
    int columnCount() const { return static_cast<int>(columnWidths_.size()); }
    void setColumnCount(int count, int newColumnWidth);
    int columnWidth(int column) const { return columnWidths_[column]; }
    void setColumnWidth(int column, int width);
    int rowCount() const { return rowCount_; }
    void setRowCount(int rows);
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);

    // Texts: drawn centred, in textColor, at textFontSize pixels.
    void setTexts(const vetrolia::CellTexts *texts);
    int textFontSize() const { return fontSize_; }
    void setTextFontSize(int pixels);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &color);
    // The colour of the board behind the cells.
    QColor boardColor() const;
    // The colour of the lines between cells.
    QColor lineColor() const;
    void setLineColor(const QColor &color);
    void resetLineColor() { setLineColor(QColor()); }

    // Selection: -1 while no cell has been selected.
    int selectedColumn() const { return selectedColumn_; }
    int selectedRow() const { return selectedRow_; }
    // Raises cellSelecting(column, row) first, then moves the selection.
    // Does nothing for the selected cell or a cell outside the grid.
    void selectCell(int column, int row);

    // Pixels at the bottom of the grid that another widget lies over; 0 by
    // default. Negative values count as 0.
    int coveredBottom() const { return coveredBottom_; }
    void setCoveredBottom(int pixels);

    // Called for every painted cell after its background, lines and text,
    // column by column and top to bottom within a column, with the cell's
    // rectangle in viewport coordinates. Painting does not save the painter
    // around the calls (18000 save/restore pairs cost more than a whole
    // frame of 180 x 100 cells): the hook may change pen and brush but must
    // leave transform, clip, opacity and composition mode as it found them.
    using DrawCellHook = std::function<void(QPainter &painter, int column, const QRect &bounds, int row)>;
    void setDrawCellHook(DrawCellHook hook) { drawCellHook_ = std::move(hook); }
    // Called for every key press before the grid's own key handling; it
    // cannot consume the key.
    using KeyDownHook = std::function<void(QKeyEvent *event)>;
    void setKeyDownHook(KeyDownHook hook) { keyDownHook_ = std::move(hook); }

    // Strokes begin with a left press, after its selection and click, or with
    // a right press while right strokes are on (off: a right press is left
    // to the parent, as any unused press). Each cell the pointer then enters
    // within the viewport continues the stroke. Releasing the button ends it,
    // as do losing the keyboard focus and a move with the button found up
    // (a release another window took).
    void setRightButtonStrokes(bool on) { rightButtonStrokes_ = on; }
    bool strokeActive() const { return strokeButton_ != Qt::NoButton; }

    // The preview: cells drawn over the board (clipped to the grid), until
    // cleared. It changes no text and no cell.
    void setPreview(std::vector<vetrolia::CellPosition> cells);
    void clearPreview();
    const std::vector<vetrolia::CellPosition> &preview() const { return preview_; }
    // The preview's tint: the palette's highlight colour, seen through.
    QColor previewColor() const;

    // Notes over the cells (view/CellNotes.h), asked for at every paint
    // while a source is set; an empty source shows none.
    void setCellNotes(vetrolia::CellNotesSource source);
    bool showsCellNotes() const { return static_cast<bool>(notesSource_); }

    // Drops: the grid accepts every drag as a copy (after the drag-over hook
    // has seen it) and hands drops to the drop hook.
    using DragOverHook = std::function<void(QDragMoveEvent *event)>;
    void setDragOverHook(DragOverHook hook) { dragOverHook_ = std::move(hook); }
    using DropHook = std::function<void(QDropEvent *event)>;
    void setDropHook(DropHook hook) { dropHook_ = std::move(hook); }

    // Asks for a repaint; coalesced to the frame interval.
    void requestRepaint();
    // Paints done so far (widget renders and grabs included), for benchmarks.
    quint64 paintCount() const { return paintCount_; }
    // The shortest time between two requested paints, 16 ms by default. A
    // paint already waiting is re-timed to the new interval, so tests set 0
    // to have it delivered by the next pass of the event loop.
    void setFrameInterval(int milliseconds);
    // True while a requested paint waits for the frame interval to pass.
    bool repaintScheduled() const { return repaintTimer_.isActive(); }
    // The rectangle of a cell in viewport coordinates.
    QRect cellRect(int column, int row) const;
    // The cell under a viewport point, or {-1, -1}.
    QPoint cellAt(const QPoint &viewportPos) const;

signals:
    // Raised before the selection moves to (column, row).
    void cellSelecting(int column, int row);
    // Raised after a mouse click on a cell (after its selection).
    void cellClicked(int column, int row);
    // Raised after fewer columns or rows moved the selection onto the last
    // column or row. Not a user's selection, so cellSelecting is not raised;
    // nothing is raised when an empty grid clears the selection.
    void selectionClamped(int column, int row);
    // A stroke began on the cell with this button (Qt::LeftButton or Qt::RightButton).
    void strokeStarted(Qt::MouseButton button, int column, int row);
    // The stroke's pointer entered another cell; cells it skipped are the owner's to fill.
    void strokeMoved(int column, int row);
    void strokeEnded();
    // The cell under the pointer while no stroke runs; (-1, -1) once it is over none.
    void hoveredCellChanged(int column, int row);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void shapeChanged();
    void updateScrollBars();
    void placeScrollBars();
    void paintScrollBarCorner();
    void clampSelection();
    void moveSelection(int columnStep, int rowStep);
    // Moves the selection to a cell of the grid, raising cellSelecting first
    // when the cell differs from the selected one.
    void changeSelection(int column, int row);
    void ensureCellVisible(int column, int row);
    // The cell under a viewport point inside the viewport, or {-1, -1}.
    QPoint cellInViewport(const QPoint &viewportPos) const;
    void endStroke();
    void setHoveredCell(QPoint cell);
    void paintPreview(QPainter &painter, const QRect &area);
    void paintNotes(QPainter &painter, int firstColumn, int lastColumn, int firstRow, int lastRow);
    void paintFrameRequested();
    void paintCells(QPainter &painter, const QRect &exposed);
    struct CellRange {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    CellRange visibleCells() const;
    void refreshBase();
    void drawBaseCell(QPainter &painter, const QRect &cell, vetrolia::CellCode code, int pixelSize, qreal ratio);
    void drawText(QPainter &painter, const QRect &cell, vetrolia::CellCode code, int pixelSize,
                  qreal devicePixelRatio);
    // Index of the column holding content x (0 <= x < content width).
    int columnAtContentX(int x) const;

    std::vector<int> columnWidths_;
    // columnLefts_[c] is the content x of column c; one more entry than
    // columns, the last being the content width.
    std::vector<int> columnLefts_{0};
    int rowCount_ = 0;
    int rowHeight_ = 10;

    const vetrolia::CellTexts *texts_ = nullptr;
    int fontSize_ = 6;
    QColor textColor_{0x00, 0xFF, 0xFF};
    std::unique_ptr<GlyphCache> glyphs_;

    int selectedColumn_ = -1;
    int selectedRow_ = -1;
    int coveredBottom_ = 0;

    bool rightButtonStrokes_ = false;
    Qt::MouseButton strokeButton_ = Qt::NoButton;
    QPoint strokeCell_{-1, -1};
    QPoint hoveredCell_{-1, -1};
    std::vector<vetrolia::CellPosition> preview_;
    vetrolia::CellNotesSource notesSource_;
    std::unique_ptr<vetrolia::CellNotesPainter> notesPainter_;

    DrawCellHook drawCellHook_;
    KeyDownHook keyDownHook_;
    DragOverHook dragOverHook_;
    DropHook dropHook_;

    // What the board looks like under the draw hook's fills: background,
    // lines and texts of the viewport, kept between paints; paintedCodes_
    // holds the text each cell had when it was last drawn into it.
    QImage base_;
    bool baseValid_ = false;
    QColor lineColor_; // invalid: the palette's Mid
    std::array<vetrolia::CellCode, vetrolia::BoardCellCount> paintedCodes_{};


    int frameInterval_ = 16;
    QTimer repaintTimer_;
    QElapsedTimer sinceLastPaint_;
    bool updatePending_ = false;
    quint64 paintCount_ = 0;
};

} // namespace vetrolia
