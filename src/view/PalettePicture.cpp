#include "view/PalettePicture.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vetrolia {

namespace {

// Signs of the column and row steps of the gliders a shape sends out; {0, 0}
// for shapes without gliders. The guns are mirrored and turned copies of the
// Tag 1 gun, whose stream leaves down and to the right; the directions were
// checked by running every shape until its gliders had moved away.
QPoint gliderDirection(int tag)
{
    switch (tag) {
    case 1: case 13: case 18:
        return {1, 1};
    case 2: case 14: case 19:
        return {-1, 1};
    case 4: case 12: case 16:
        return {-1, -1};
    case 5: case 15: case 17:
        return {1, -1};
    default:
        return {};
    }
}

// An arrow along the diagonal with its tip in the corner of bounds the
// gliders head for. Translucent, and outlined in the background colour, so
// it reads over live cells without hiding them.
void drawGliderArrow(QPainter &painter, const QRectF &bounds, QPoint direction, QColor color,
                     QColor outline)
{
    const qreal length = std::min(bounds.width(), bounds.height()) * 0.65;
    const qreal halfShaft = std::max(1.0, length / 10);
    const qreal head = length * 0.5;
    const qreal halfHead = head * 0.6;
    // Pointing along +x with its tip at the origin; one polygon, so the
    // translucent fill does not darken where shaft and head meet.
    const QPolygonF arrow{{-length, -halfShaft}, {-head, -halfShaft}, {-head, -halfHead}, {0, 0},
                          {-head, halfHead},     {-head, halfShaft},  {-length, halfShaft}};
    const qreal inset = 1.5;
    const QPointF tip(direction.x() > 0 ? bounds.right() - inset : bounds.left() + inset,
                      direction.y() > 0 ? bounds.bottom() - inset : bounds.top() + inset);
    QTransform place;
    place.translate(tip.x(), tip.y());
    place.rotate(qRadiansToDegrees(std::atan2(direction.y(), direction.x())));

    color.setAlpha(170);
    outline.setAlpha(170);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(color);
    painter.drawPolygon(place.map(arrow));
}

} // namespace

PalettePicture::PalettePicture(const vetrolia::PaletteShape &shape, QWidget *parent)
    : QWidget(parent), shape_(shape)
{
    setAcceptDrops(true);
    setCursor(Qt::OpenHandCursor);
}

int PalettePicture::carriedTag(const QMimeData &data)
{
    if (!data.hasFormat(MimeType))
        return 0;
    bool ok = false;
    const int tag = data.data(MimeType).toInt(&ok);
    return ok && tag > 0 ? tag : 0;
}

void PalettePicture::setHitTest(bool on)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    // A transparent picture gets no leave event, so its hover frame would stay.
    if (!on && std::exchange(hovered_, false))
        update();
}

void PalettePicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);

    // Cells are laid out in device pixels: whole-pixel cells keep every edge
    // sharp at any device pixel ratio, where scaling logical sizes would blur
    // them at fractional ratios.
    const qreal ratio = painter.deviceTransform().m11();
    const QSizeF area = QSizeF(size()) * ratio;
    qreal cell = std::min(area.width() / shape_.width, area.height() / shape_.height);
    if (cell >= 1)
        cell = std::floor(cell);
    const QPointF origin(std::round((area.width() - cell * shape_.width) / 2),
                         std::round((area.height() - cell * shape_.height) / 2));
    // Big cells are drawn a little apart so that a block reads as four cells.
    const qreal gap = std::floor(cell / 5);
    QList<QRectF> live;
    live.reserve(static_cast<qsizetype>(shape_.cells.size()));
    for (const vetrolia::CellOffset offset : shape_.cells)
        live.append(QRectF(origin.x() + offset.dc * cell, origin.y() + offset.dr * cell,
                           cell - gap, cell - gap));
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(foregroundRole()));
    painter.drawRects(live);
    painter.restore();

    const QColor accent = palette().color(QPalette::Highlight);
    if (hovered_) {
        painter.setPen(accent);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const QPoint direction = gliderDirection(shape_.tag);
    if (!direction.isNull())
        drawGliderArrow(painter, rect(), direction, accent, palette().color(backgroundRole()));
}

void PalettePicture::mousePressEvent(QMouseEvent *event)
{
    releaseReported_ = false;
    if (event->button() == Qt::LeftButton) {
        pressPosition_ = event->position().toPoint();
        dragArmed_ = true;
    }
    emit pressed(this, event->button());
}

void PalettePicture::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragArmed_ || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - pressPosition_).manhattanLength() <
        QApplication::startDragDistance())
        return;
    dragArmed_ = false;
    startDrag();
}

void PalettePicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragArmed_ = false;
        if (std::exchange(releaseReported_, false))
            return;
    }
    emit released(this, event->button());
}

void PalettePicture::startDrag()
{
    auto *mimeData = new QMimeData;
    mimeData->setData(MimeType, QByteArray::number(shape_.tag));
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData);
    drag->setPixmap(grab());
    drag->setHotSpot(pressPosition_);
    emit dragStarting(drag);

    // The drag runs its own event loop, in which anything may happen to the window.
    const QPointer<PalettePicture> self(this);
    drag->exec(Qt::CopyAction);
    if (!self)
        return;
    // However the drag ended, the main window hears of it as the release of
    // the press: that is where it turns hit testing back on, and a drag
    // dropped outside the grid reaches no other handler that would.
    releaseReported_ = true;
    emit released(this, Qt::LeftButton);
}

void PalettePicture::enterEvent(QEnterEvent *)
{
    hovered_ = true;
    update();
}

void PalettePicture::leaveEvent(QEvent *)
{
    hovered_ = false;
    update();
}

void PalettePicture::dragEnterEvent(QDragEnterEvent *event) { acceptDragOver(event); }

void PalettePicture::dragMoveEvent(QDragMoveEvent *event) { acceptDragOver(event); }

void PalettePicture::acceptDragOver(QDragMoveEvent *event)
{
    emit draggedOver(this, carriedTag(*event->mimeData()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void PalettePicture::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace vetrolia
