/*
 * Draws one cell's notes per call of paint: first the mark, if the two boards disagree about the
 * cell, then its count, blitted from a pixmap. Each of the two parts is skipped when its pointers
 * are null, so either can be shown alone. digit draws a number the first time it is asked for and
 * keeps it in digits_, which holds one cell size and device pixel ratio at a time. Calls that
 * alternate between sizes would therefore redraw the digits each time.
 */
#include "view/CellNotes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace vetrolia {

namespace {

// Neighbour counts take slots 0 to 8 of digits_, so this is its tenth and last slot.
constexpr int UnchangedGlyph = 9;

void drawBornMark(QPainter &painter, const QRectF &inner)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(inner);
    painter.setPen(QPen(BornMarkColor, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(inner);
}

void drawDyingMark(QPainter &painter, const QRectF &inner)
{
    // Both dark diagonals go down before either coloured one; finishing one diagonal at a time
    // would let the second dark stroke cut the first coloured one at the crossing.
    for (const auto &[colour, width] : {std::pair{QColor(0, 0, 0, 200), 3.0}, {DyingMarkColor, 1.5}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    }
}

} // namespace

void CellNotesPainter::paint(QPainter &painter, const CellNotes &notes, int column, int row, const QRect &cell,
                             qreal devicePixelRatio)
{
    // The cell without its grid line, which is its right column and bottom row.
    const QRect inside = cell.adjusted(0, 0, -1, -1);
    if (notes.now && notes.next && notes.now->alive(column, row) != notes.next->alive(column, row)) {
        // At least 1.5, half the dark pen's width, so the strokes stay off the grid line. A cell
        // 21 wide has 20 inside and a margin of 2.4.
        const qreal margin = std::max(1.5, inside.width() * 0.12);
        const QRectF inner = QRectF(inside).adjusted(margin, margin, -margin, -margin);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (notes.next->alive(column, row))
            drawBornMark(painter, inner);
        else
            drawDyingMark(painter, inner);
        // Antialiasing ends off whatever it was before, and the mark's pen and brush stay set.
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    const int size = std::min(cell.width(), cell.height());
    if (notes.counts && size >= MinCountCellSize) {
        const std::int8_t count = (*notes.counts)[cellIndex(column, row)];
        // Without a counted board, a zero is hidden on live cells too.
        if (count == 0 && !(notes.counted && notes.counted->alive(column, row)))
            return;
        const QPixmap &glyph = digit(count == UnchangedCell ? UnchangedGlyph : count, size, devicePixelRatio);
        painter.drawPixmap(inside.topLeft(), glyph);
    }
}

// A digit two fifths of the cell high, light on a dark rim, in a
// pixmap just large enough for it; zero (on a live cell) and the unchanged
// sign are dimmer.
const QPixmap &CellNotesPainter::digit(int count, int cellSize, qreal devicePixelRatio)
{
    // The slots are keyed by count alone, so a new size or ratio must empty them all.
    if (cellSize != digitCellSize_ || devicePixelRatio != digitRatio_) {
        digits_.fill(QPixmap());
        digitCellSize_ = cellSize;
        digitRatio_ = devicePixelRatio;
    }
    QPixmap &pixmap = digits_[static_cast<std::size_t>(count)];
    if (!pixmap.isNull())
        return pixmap;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(7, cellSize * 2 / 5));
    font.setBold(true);
    const QString text = count == UnchangedGlyph ? QStringLiteral("–") : QString::number(count);
    QPainterPath path;
    const QFontMetrics metrics(font);
    path.addText(1.5, 1 + metrics.ascent(), font, text);
    // The 3 extra pixels of width leave 1.5 on each side of the text, enough for the 1.25 that the
    // outline pen reaches beyond it.
    const QSize logical(metrics.horizontalAdvance(text) + 3, metrics.height() + 2);
    pixmap = QPixmap(logical * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    const bool dim = count == 0 || count == UnchangedGlyph;
    p.setPen(QPen(QColor(0, 0, 0, dim ? 140 : 230), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    // Filling after the outline covers the inner half of its stroke and leaves the rim outside the
    // digit.
    p.setBrush(dim ? QColor(200, 200, 200, 170) : QColor(255, 255, 255));
    p.drawPath(path);
    return pixmap;
}

} // namespace vetrolia
