// The program's icon: a glider on a dark tile, drawn here rather than kept as
// artwork so that it is sharp at every size.
#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace vetrolia {

// Draws the icon as a size x size square from the painter's origin, on any
// paint device: the window's pixmaps and the icon files the build installs
// (bitmaps and the scalable SVG) all come from this one drawing.
void drawProgramIcon(QPainter &painter, qreal size);

QPixmap programIconPixmap(int size);
QIcon programIcon();

} // namespace vetrolia
