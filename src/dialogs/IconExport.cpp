// Build-time tool: writes the program's icon, drawn by the same code as the
// window's icon, into an icon theme folder: hicolor/NxN/apps/ID.png for each
// size and hicolor/scalable/apps/ID.svg.
//
// usage: vetrolia-icon-export OUTPUT_FOLDER APPLICATION_ID
#include "dialogs/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER APPLICATION_ID\n", argv[0]);
        return 2;
    }
    // No display is needed to draw into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]) + "/hicolor";
    const QString id = QString::fromLocal8Bit(argv[2]);

    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            vetrolia::drawProgramIcon(painter, size);
        }
        if (!QDir().mkpath(folder) || !image.save(folder + "/" + id + ".png")) {
            std::fprintf(stderr, "cannot write %s/%s.png\n", qPrintable(folder), qPrintable(id));
            return 1;
        }
    }

    const QString folder = root + "/scalable/apps";
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    QSvgGenerator svg;
    svg.setFileName(folder + "/" + id + ".svg");
    svg.setSize({256, 256});
    svg.setViewBox(QRectF(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Vetrolia"));
    svg.setDescription(QStringLiteral("A glider on a dark tile"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s/%s.svg\n", qPrintable(folder), qPrintable(id));
        return 1;
    }
    vetrolia::drawProgramIcon(painter, 256);
    return painter.end() ? 0 : 1;
}
