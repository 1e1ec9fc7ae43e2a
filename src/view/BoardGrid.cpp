#include "view/BoardGrid.h"

#include "view/GlyphCache.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>

namespace vetrolia {

using vetrolia::CellCode;

BoardGrid::BoardGrid(QWidget *parent)
    : QAbstractScrollArea(parent), glyphs_(std::make_unique<GlyphCache>())
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The cell under a pointer with no button held is reported as it moves.
    viewport()->setMouseTracking(true);
    repaintTimer_.setSingleShot(true);
    repaintTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repaintTimer_, &QTimer::timeout, this, &BoardGrid::paintFrameRequested);
    // A new range makes Qt lay the bars out again, in a slot queued before
    // this one.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, this, &BoardGrid::placeScrollBars, Qt::QueuedConnection);
}

BoardGrid::~BoardGrid() = default;

void BoardGrid::setColumnCount(int count, int newColumnWidth)
{
    columnWidths_.resize(static_cast<std::size_t>(std::max(0, count)), std::max(1, newColumnWidth));
    shapeChanged();
}

void BoardGrid::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount())
        return;
    columnWidths_[static_cast<std::size_t>(column)] = std::max(1, width);
    shapeChanged();
}

void BoardGrid::setRowCount(int rows)
{
    rowCount_ = std::max(0, rows);
    shapeChanged();
}

void BoardGrid::setRowHeight(int height)
{
    rowHeight_ = std::max(1, height);
    shapeChanged();
}

void BoardGrid::shapeChanged()
{
    columnLefts_.resize(columnWidths_.size() + 1);
    for (std::size_t c = 0; c < columnWidths_.size(); ++c)
        columnLefts_[c + 1] = columnLefts_[c] + columnWidths_[c];
    clampSelection();
    updateScrollBars();
    requestRepaint();
}

// A selection beyond a shrunk edge moves to the last column or row rather
// than disappearing, so stamps and drops keep an anchor inside the board. It
// moves without cellSelecting, which would make a resize look like a user's
// selection (and click-edit a cell); selectionClamped lets the owner of the
// anchor follow. Only an empty grid clears it.
void BoardGrid::clampSelection()
{
    if (selectedColumn_ < 0)
        return;
    if (columnCount() == 0 || rowCount_ == 0) {
        selectedColumn_ = selectedRow_ = -1;
        return;
    }
    const int column = std::min(selectedColumn_, columnCount() - 1);
    const int row = std::min(selectedRow_, rowCount_ - 1);
    if (column == selectedColumn_ && row == selectedRow_)
        return;
    selectedColumn_ = column;
    selectedRow_ = row;
    emit selectionClamped(column, row);
}

void BoardGrid::updateScrollBars()
{
    // Bars shown for a larger board would otherwise keep themselves: with
    // them the viewport is too small for the content even when it fits
    // without them. The covered strip, a viewport margin, is left out of both
    // sizes.
    const QSize content(columnLefts_.back(), rowCount_ * rowHeight_);
    const QSize unbarred = maximumViewportSize();
    const QSize port = content.boundedTo(unbarred) == content ? unbarred : viewport()->size();
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, content.width() - port.width()));
    horizontal->setPageStep(port.width());
    horizontal->setSingleStep(columnWidths_.empty() ? 1 : columnWidths_.front());
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, content.height() - port.height()));
    vertical->setPageStep(port.height());
    vertical->setSingleStep(rowHeight_);
}

// Qt lays the scroll bars along the widget's edges: a viewport margin only
// shrinks the viewport, leaving the horizontal bar under the covering widget,
// and contents margins are the frame's own, reset to the frame width at every
// layout. So the strip is a bottom viewport margin, and after each of Qt's
// layouts the bars are brought up against the viewport.
void BoardGrid::setCoveredBottom(int pixels)
{
    pixels = std::max(0, pixels);
    if (pixels == coveredBottom_)
        return;
    coveredBottom_ = pixels;
    setViewportMargins(0, 0, 0, pixels);
    placeScrollBars();
    // While the grid is hidden the viewport's resize event waits for the show.
    updateScrollBars();
}

// The horizontal bar goes just below the viewport and the vertical one ends
// level with the viewport's bottom, where Qt puts them when the margin is 0.
// Only heights and vertical positions change, so right-to-left layouts keep
// their sides.
void BoardGrid::placeScrollBars()
{
    if (coveredBottom_ == 0)
        return;
    const int below = viewport()->geometry().bottom() + 1;
    QWidget *horizontal = horizontalScrollBar()->parentWidget();
    QWidget *vertical = verticalScrollBar()->parentWidget();
    horizontal->move(horizontal->x(), below);
    vertical->resize(vertical->width(), std::max(0, below - vertical->y()));
}

// Qt paints the square between the bars where it laid them out, inside the
// covered strip; the square between the moved bars is painted here.
void BoardGrid::paintScrollBarCorner()
{
    const QWidget *horizontal = horizontalScrollBar()->parentWidget();
    const QWidget *vertical = verticalScrollBar()->parentWidget();
    if (coveredBottom_ == 0 || horizontal->isHidden() || vertical->isHidden())
        return;
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(vertical->x(), horizontal->y(), vertical->width(), horizontal->height());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelScrollAreaCorner, &option, &painter, this);
}

// The events after which QAbstractScrollArea has laid out its children.
bool BoardGrid::event(QEvent *event)
{
    const bool handled = QAbstractScrollArea::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::StyleChange:
    case QEvent::LayoutRequest:
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationLayoutDirectionChange:
        placeScrollBars();
        break;
    case QEvent::Paint:
        paintScrollBarCorner();
        break;
    default:
        break;
    }
    return handled;
}

void BoardGrid::setTexts(const vetrolia::CellTexts *texts)
{
    texts_ = texts;
    requestRepaint();
}

// Both change how every text looks, so the kept base layer is drawn anew.
void BoardGrid::setTextFontSize(int pixels)
{
    if (pixels != fontSize_)
        baseValid_ = false;
    fontSize_ = pixels;
    requestRepaint();
}

void BoardGrid::setTextColor(const QColor &color)
{
    if (color != textColor_)
        baseValid_ = false;
    textColor_ = color;
    requestRepaint();
}

QColor BoardGrid::boardColor() const { return palette().color(viewport()->backgroundRole()); }

QColor BoardGrid::lineColor() const { return lineColor_.isValid() ? lineColor_ : palette().color(QPalette::Mid); }

void BoardGrid::setLineColor(const QColor &color)
{
    if (color == lineColor_)
        return;
    lineColor_ = color;
    baseValid_ = false;
    viewport()->update();
}

void BoardGrid::selectCell(int column, int row)
{
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount_)
        return;
    changeSelection(column, row);
}

void BoardGrid::changeSelection(int column, int row)
{
    if (column == selectedColumn_ && row == selectedRow_)
        return;
    emit cellSelecting(column, row);
    selectedColumn_ = column;
    selectedRow_ = row;
    // A slot may have reshaped the grid.
    clampSelection();
    if (selectedColumn_ >= 0)
        ensureCellVisible(selectedColumn_, selectedRow_);
    requestRepaint();
}

void BoardGrid::moveSelection(int columnStep, int rowStep)
{
    if (columnCount() == 0 || rowCount_ == 0)
        return;
    if (selectedColumn_ < 0) {
        changeSelection(0, 0);
        return;
    }
    changeSelection(std::clamp(selectedColumn_ + columnStep, 0, columnCount() - 1),
                    std::clamp(selectedRow_ + rowStep, 0, rowCount_ - 1));
}

void BoardGrid::ensureCellVisible(int column, int row)
{
    auto reveal = [](QScrollBar *bar, int start, int end) {
        if (start < bar->value())
            bar->setValue(start);
        else if (end > bar->value() + bar->pageStep())
            bar->setValue(std::min(start, end - bar->pageStep()));
    };
    reveal(horizontalScrollBar(), columnLefts_[static_cast<std::size_t>(column)],
           columnLefts_[static_cast<std::size_t>(column) + 1]);
    reveal(verticalScrollBar(), row * rowHeight_, (row + 1) * rowHeight_);
}

QRect BoardGrid::cellRect(int column, int row) const
{
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount_)
        return {};
    return QRect(columnLefts_[static_cast<std::size_t>(column)] - horizontalScrollBar()->value(),
                 row * rowHeight_ - verticalScrollBar()->value(),
                 columnWidths_[static_cast<std::size_t>(column)], rowHeight_);
}

QPoint BoardGrid::cellAt(const QPoint &viewportPos) const
{
    const int x = viewportPos.x() + horizontalScrollBar()->value();
    const int y = viewportPos.y() + verticalScrollBar()->value();
    if (x < 0 || y < 0 || x >= columnLefts_.back() || y >= rowCount_ * rowHeight_)
        return {-1, -1};
    return {columnAtContentX(x), y / rowHeight_};
}

int BoardGrid::columnAtContentX(int x) const
{
    const auto after = std::upper_bound(columnLefts_.begin(), columnLefts_.end(), x);
    return static_cast<int>(after - columnLefts_.begin()) - 1;
}

void BoardGrid::setFrameInterval(int milliseconds)
{
    frameInterval_ = std::max(0, milliseconds);
    if (repaintTimer_.isActive()) {
        const qint64 waited = sinceLastPaint_.isValid() ? sinceLastPaint_.elapsed() : frameInterval_;
        repaintTimer_.start(static_cast<int>(std::max<qint64>(0, frameInterval_ - waited)));
    }
}

// The simulation may ask for a repaint every millisecond; painting each time
// would eat the ticks, so requests are folded into one paint per frame. A
// request made while a paint is on its way needs nothing more: that paint
// comes after it.
void BoardGrid::requestRepaint()
{
    if (updatePending_ || repaintTimer_.isActive())
        return;
    const qint64 waited = sinceLastPaint_.isValid() ? sinceLastPaint_.elapsed() : frameInterval_;
    if (waited >= frameInterval_)
        paintFrameRequested();
    else
        repaintTimer_.start(static_cast<int>(frameInterval_ - waited));
}

void BoardGrid::paintFrameRequested()
{
    updatePending_ = true;
    viewport()->update();
}

void BoardGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    paintCells(painter, event->rect());
    updatePending_ = false;
    sinceLastPaint_.start();
    ++paintCount_;
}

// The background is the viewport's own palette fill, done by Qt before this
// runs. Lines come first so that the hook's fills, which reach 4 px into the
// neighbours, cover them; each cell's text is drawn just before its hook call,
// column by column, as the hook's random colours follow this order.
void BoardGrid::paintCells(QPainter &painter, const QRect &exposed)
{
    const int scrollX = horizontalScrollBar()->value();
    const int scrollY = verticalScrollBar()->value();
    const QRect area =
        exposed & QRect(-scrollX, -scrollY, columnLefts_.back(), rowCount_ * rowHeight_);
    if (area.isEmpty())
        return;
    const int firstColumn = columnAtContentX(area.left() + scrollX);
    const int lastColumn = columnAtContentX(area.right() + scrollX);
    const int firstRow = (area.top() + scrollY) / rowHeight_;
    const int lastRow = (area.bottom() + scrollY) / rowHeight_;

    // Background, lines and texts come from the base layer; only the cells
    // whose text changed since the last paint are drawn again into it.
    refreshBase();
    const qreal ratio = base_.devicePixelRatio();
    painter.drawImage(QRectF(area), base_,
                      QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));

    if (drawCellHook_) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            QRect cell(columnLefts_[static_cast<std::size_t>(c)] - scrollX, firstRow * rowHeight_ - scrollY,
                       columnWidths_[static_cast<std::size_t>(c)], rowHeight_);
            for (int r = firstRow; r <= lastRow; ++r, cell.translate(0, rowHeight_))
                drawCellHook_(painter, c, cell, r);
        }
    }

    paintNotes(painter, firstColumn, lastColumn, firstRow, lastRow);
    paintPreview(painter, area);

    // On top of everything: the hook's fills around it would hide a frame
    // drawn with the cell.
    const QRect selected = cellRect(selectedColumn_, selectedRow_);
    if (selected.intersects(area)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::SolidLine, Qt::SquareCap,
                            Qt::MiterJoin));
        painter.drawRect(QRectF(selected).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 0));
        painter.drawRect(selected.adjusted(2, 2, -3, -3));
    }
}

// The glyph is centred on the cell and clipped to it, as a cell's text is.
// The cells that lie at least partly in the viewport.
BoardGrid::CellRange BoardGrid::visibleCells() const
{
    const int scrollX = horizontalScrollBar()->value();
    const int scrollY = verticalScrollBar()->value();
    const QRect area = viewport()->rect() & QRect(-scrollX, -scrollY, columnLefts_.back(), rowCount_ * rowHeight_);
    if (area.isEmpty())
        return {0, -1, 0, -1};
    return {columnAtContentX(area.left() + scrollX), columnAtContentX(area.right() + scrollX),
            (area.top() + scrollY) / rowHeight_, (area.bottom() + scrollY) / rowHeight_};
}

// A cell's background with its lines, which are its right column and bottom
// row of pixels, and its text.
void BoardGrid::drawBaseCell(QPainter &painter, const QRect &cell, CellCode code, int pixelSize, qreal ratio)
{
    painter.fillRect(cell, boardColor());
    const QColor line = lineColor();
    painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), line);
    painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), line);
    if (code != vetrolia::EmptyText)
        drawText(painter, cell, code, pixelSize, ratio);
}

void BoardGrid::refreshBase()
{
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = (QSizeF(viewport()->size()) * ratio).toSize();
    const bool rebuild = !baseValid_ || base_.size() != pixels || base_.devicePixelRatio() != ratio;
    if (rebuild) {
        base_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        base_.setDevicePixelRatio(ratio);
        base_.fill(palette().color(viewport()->backgroundRole()));
    }
    const CellRange cells = visibleCells();
    const int scrollX = horizontalScrollBar()->value();
    const int scrollY = verticalScrollBar()->value();
    const int pixelSize = std::max(1, fontSize_);
    QPainter painter(&base_);
    for (int c = cells.firstColumn; c <= cells.lastColumn; ++c) {
        QRect cell(columnLefts_[static_cast<std::size_t>(c)] - scrollX, cells.firstRow * rowHeight_ - scrollY,
                   columnWidths_[static_cast<std::size_t>(c)], rowHeight_);
        for (int r = cells.firstRow; r <= cells.lastRow; ++r, cell.translate(0, rowHeight_)) {
            const bool onBoard = c < vetrolia::MaxCols && r < vetrolia::MaxRows;
            const CellCode code = texts_ && onBoard ? texts_->at(c, r) : vetrolia::EmptyText;
            CellCode *painted = onBoard ? &paintedCodes_[static_cast<std::size_t>(vetrolia::cellIndex(c, r))] : nullptr;
            if (!rebuild && painted && *painted == code)
                continue;
            drawBaseCell(painter, cell, code, pixelSize, ratio);
            if (painted)
                *painted = code;
        }
    }
    baseValid_ = true;
}

void BoardGrid::drawText(QPainter &painter, const QRect &cell, CellCode code, int pixelSize,
                         qreal devicePixelRatio)
{
    const QPixmap &glyph = glyphs_->glyph(code, pixelSize, textColor_, devicePixelRatio);
    const QSize size = glyph.deviceIndependentSize().toSize();
    const QRect target(cell.x() + (cell.width() - size.width()) / 2,
                       cell.y() + (cell.height() - size.height()) / 2, size.width(), size.height());
    if (cell.contains(target)) {
        painter.drawPixmap(target.topLeft(), glyph);
        return;
    }
    const QRect shown = target & cell;
    const QRectF source(QPointF(shown.topLeft() - target.topLeft()) * devicePixelRatio,
                        QSizeF(shown.size()) * devicePixelRatio);
    painter.drawPixmap(QRectF(shown), glyph, source);
}

void BoardGrid::setPreview(std::vector<vetrolia::CellPosition> cells)
{
    if (cells == preview_)
        return;
    preview_ = std::move(cells);
    requestRepaint();
}

void BoardGrid::clearPreview() { setPreview({}); }

QColor BoardGrid::previewColor() const
{
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlpha(170);
    return tint;
}

void BoardGrid::setCellNotes(vetrolia::CellNotesSource source)
{
    notesSource_ = std::move(source);
    if (notesSource_ && !notesPainter_)
        notesPainter_ = std::make_unique<vetrolia::CellNotesPainter>();
    requestRepaint();
}

void BoardGrid::paintNotes(QPainter &painter, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    if (!notesSource_)
        return;
    const vetrolia::CellNotes notes = notesSource_();
    const qreal ratio = devicePixelRatioF();
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            notesPainter_->paint(painter, notes, c, r, cellRect(c, r), ratio);
}

void BoardGrid::paintPreview(QPainter &painter, const QRect &area)
{
    if (preview_.empty())
        return;
    const QColor tint = previewColor();
    for (const vetrolia::CellPosition cell : preview_) {
        const QRect bounds = cellRect(cell.col, cell.row);
        if (bounds.intersects(area))
            painter.fillRect(bounds.adjusted(0, 0, -1, -1), tint);
    }
}

QPoint BoardGrid::cellInViewport(const QPoint &viewportPos) const
{
    return viewport()->rect().contains(viewportPos) ? cellAt(viewportPos) : QPoint(-1, -1);
}

// A stroke begins before the press selects and clicks, so that the owner
// sees those as the stroke's first cell.
void BoardGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint cell = cellAt(event->position().toPoint());
    const Qt::MouseButton button = event->button();
    const bool strokes = button == Qt::LeftButton || (button == Qt::RightButton && rightButtonStrokes_);
    if (!strokes || cell.x() < 0) {
        event->ignore();
        return;
    }
    // A second button joins the stroke under way without starting another.
    if (strokeActive() && (event->buttons() & strokeButton_))
        return;
    endStroke();
    setHoveredCell({-1, -1});
    strokeButton_ = button;
    strokeCell_ = cell;
    emit strokeStarted(button, cell.x(), cell.y());
    if (button == Qt::LeftButton) {
        changeSelection(cell.x(), cell.y());
        emit cellClicked(cell.x(), cell.y());
    }
}

void BoardGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint cell = cellInViewport(event->position().toPoint());
    if (strokeActive() && !(event->buttons() & strokeButton_))
        endStroke();
    if (!strokeActive()) {
        setHoveredCell(event->buttons() == Qt::NoButton ? cell : QPoint(-1, -1));
        return;
    }
    if (cell.x() < 0 || cell == strokeCell_)
        return;
    strokeCell_ = cell;
    emit strokeMoved(cell.x(), cell.y());
}

void BoardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != strokeButton_) {
        event->ignore();
        return;
    }
    endStroke();
    if (event->buttons() == Qt::NoButton)
        setHoveredCell(cellInViewport(event->position().toPoint()));
}

void BoardGrid::focusOutEvent(QFocusEvent *event)
{
    endStroke();
    QAbstractScrollArea::focusOutEvent(event);
}

void BoardGrid::endStroke()
{
    if (!strokeActive())
        return;
    strokeButton_ = Qt::NoButton;
    strokeCell_ = {-1, -1};
    emit strokeEnded();
}

void BoardGrid::setHoveredCell(QPoint cell)
{
    if (cell == hoveredCell_)
        return;
    hoveredCell_ = cell;
    emit hoveredCellChanged(cell.x(), cell.y());
}

bool BoardGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        setHoveredCell({-1, -1});
    return QAbstractScrollArea::viewportEvent(event);
}

void BoardGrid::keyPressEvent(QKeyEvent *event)
{
    if (keyDownHook_)
        keyDownHook_(event);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        moveSelection(-1, 0);
        break;
    case Qt::Key_Right:
        moveSelection(1, 0);
        break;
    case Qt::Key_Up:
        moveSelection(0, -1);
        break;
    case Qt::Key_Down:
        moveSelection(0, 1);
        break;
    case Qt::Key_Tab:
        moveSelection(shift ? -1 : 1, 0);
        break;
    case Qt::Key_Backtab:
        moveSelection(-1, 0);
        break;
    default:
        // Cells take no typing; the key goes on to the parent like any
        // unused key.
        event->ignore();
        return;
    }
    event->accept();
}

// Tab moves the selection, never the focus out of the grid.
bool BoardGrid::focusNextPrevChild(bool)
{
    return false;
}

void BoardGrid::resizeEvent(QResizeEvent *)
{
    updateScrollBars();
    baseValid_ = false;
}

void BoardGrid::scrollContentsBy(int, int)
{
    baseValid_ = false;
    viewport()->update();
}

void BoardGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        baseValid_ = false;
    QAbstractScrollArea::changeEvent(event);
}

void BoardGrid::dragEnterEvent(QDragEnterEvent *event) { dragMoveEvent(event); }

void BoardGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (dragOverHook_)
        dragOverHook_(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void BoardGrid::dragLeaveEvent(QDragLeaveEvent *) { clearPreview(); }

void BoardGrid::dropEvent(QDropEvent *event)
{
    clearPreview();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (dropHook_)
        dropHook_(event);
}

} // namespace vetrolia
