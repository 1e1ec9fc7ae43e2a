/*
 * Paints the program's icon with vector calls and packs it into a QIcon. Apart from a half-unit
 * inset and minimum pen widths, the drawing takes its measures from the side length it is given,
 * so one routine serves every size. Each bitmap is painted at its own size and then added to the
 * icon.
 */
#include "dialogs/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace vetrolia {

void drawProgramIcon(QPainter &painter, qreal s)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.18, s * 0.18);
    QLinearGradient ground(0, 0, 0, s);
    ground.setColorAt(0, QColor(0x2B, 0x3A, 0x4F));
    ground.setColorAt(1, QColor(0x12, 0x18, 0x24));
    painter.fillPath(tile, ground);

    // A 3 x 3 field holding the glider, heading down and to the right.
    const qreal margin = s * 0.16;
    // With s = 150 the margin is 24, the pitch (150 - 48) / 3 = 34 and the gap 4.08, which leaves
    // cells 29.92 wide.
    const qreal pitch = (s - 2 * margin) / 3;
    const qreal gap = pitch * 0.12;
    constexpr std::array<std::array<bool, 3>, 3> glider = {
        {{false, true, false}, {false, false, true}, {true, true, true}}};
    const std::array<QColor, 5> colours = {QColor(0x3A, 0xD9, 0xFF), QColor(0x00, 0xFF, 0x7F),
                                           QColor(0xFF, 0x63, 0x47), QColor(0xFF, 0xD7, 0x00),
                                           QColor(0xFF, 0xFF, 0xFF)};
    // Advances on live cells only, row by row. The glider has five and there are five colours; a
    // pattern with more would index past the array.
    int next = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF cell(margin + column * pitch + gap / 2, margin + row * pitch + gap / 2, pitch - gap,
                              pitch - gap);
            if (glider[row][column]) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(colours[static_cast<std::size_t>(next++)]);
                painter.drawRoundedRect(cell, pitch * 0.15, pitch * 0.15);
            } else {
                // At s = 16 the quotient is 0.25, which the floor raises to 1.
                painter.setPen(QPen(QColor(255, 255, 255, 40), qMax(1.0, s / 64)));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(cell, pitch * 0.15, pitch * 0.15);
            }
        }
    }
    painter.setPen(QPen(QColor(255, 255, 255, 60), qMax(1.0, s / 48)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tile);
}

QPixmap programIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's pixels are undefined, and the tile's rounded corners leave some unpainted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawProgramIcon(painter, size);
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(programIconPixmap(size));
    return icon;
}

} // namespace vetrolia
