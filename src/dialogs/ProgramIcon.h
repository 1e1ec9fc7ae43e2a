// The program's icon: a glider on a dark tile, drawn here rather than kept as
// artwork so that it is sharp at every size.
#pragma once

#include <QIcon>
#include <QPixmap>

QPixmap programIconPixmap(int size);
QIcon programIcon();
