#include "app/PaletteFrame.h"

#include "view/BoardGrid.h"
#include "view/PaletteLayout.h"
#include "view/PalettePicture.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace vetrolia {

namespace {

// The width or height of each palette panel, at full size.
constexpr int PaletteStrip = 64;
// Gap between the right-hand gun of a pair and the panel's or window's edge.
constexpr int EdgeGap = 10;
// Gap between the two pictures of a pair (a gun and its glider).
constexpr int PairGap = 4;
// The upright gun pair on the right keeps this far above the bottom palette.
constexpr int UprightGunClearance = 20;
// The smallest window: room below the left column's pictures, and beside
// the top row's, for the board to show a few cells.
constexpr int MinimumBoardHeight = 70;
constexpr int MinimumBoardWidth = 80;
// Below half size the upright guns, placed by the bottom palette, would no
// longer end within their side panels.
constexpr double SmallestScale = 0.5;
constexpr double ScaleStep = 1.0 / 64;
// The pictures whose widths make the smallest window's width, and whose
// heights (the first counted twice) make its height.
constexpr const char *TopRow[] = {"ImageGunBalra",   "TombImage",      "koronaImage",
                                  "Image4VCsillag",  "vizszintesImage", "ImageGunJobbra",
                                  "lepegeto_jobbrol_balra_fel_image"};
constexpr const char *LeftColumn[] = {"JobbraLeImage", "JobbraLeImage", "ZedImage", "fuggolegesImage"};

int scaledLength(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

// Edges are scaled rather than sizes, so pictures that did not overlap at
// full size do not overlap at any factor.
QRect scaledRect(const QRect &r, double scale)
{
    const int left = scaledLength(r.left(), scale);
    const int top = scaledLength(r.top(), scale);
    return {left, top, scaledLength(r.left() + r.width(), scale) - left,
            scaledLength(r.top() + r.height(), scale) - top};
}

QRect designedPlace(const char *name)
{
    for (const PaletteItem &item : paletteLayout())
        if (qstrcmp(item.objectName, name) == 0)
            return item.geometry;
    return {};
}

} // namespace

PaletteFrame::PaletteFrame(QMainWindow &window, const PalettePanels &panels) : window_(window), panels_(panels)
{
    const std::pair<const char *, QWidget *> strips[] = {{"BalPanel", panels.BalPanel},
                                                         {"JobbPanel", panels.JobbPanel},
                                                         {"FelsoPanel", panels.FelsoPanel},
                                                         {"AlsoPanel", panels.AlsoPanel}};
    for (const PaletteItem &item : paletteLayout()) {
        QWidget *panel = nullptr;
        for (const auto &[name, widget] : strips)
            if (qstrcmp(name, item.panel) == 0)
                panel = widget;
        pictures_.push_back(createPalettePicture(item, panel));
    }
    applyScale(1);
}

PalettePicture *PaletteFrame::picture(const QString &name) const
{
    for (PalettePicture *p : pictures_)
        if (p->objectName() == name)
            return p;
    return nullptr;
}

void PaletteFrame::setHitTest(bool on)
{
    for (PalettePicture *p : pictures_)
        p->setHitTest(on);
}

int PaletteFrame::scaled(int length) const { return scaledLength(length, scale_); }
int PaletteFrame::width(const char *name) const { return picture(name)->width(); }
int PaletteFrame::height(const char *name) const { return picture(name)->height(); }
void PaletteFrame::moveX(const char *name, int x) const { picture(name)->move(x, picture(name)->y()); }
void PaletteFrame::moveY(const char *name, int y) const { picture(name)->move(picture(name)->x(), y); }

void PaletteFrame::follow()
{
    QMainWindow &w = window_;
    const PalettePanels &p = panels_;
    if (!p.AlsoPanel || pictures_.empty())
        return;
    if (const QScreen *screen = w.screen())
        applyScale(fittingScale(screen->availableGeometry().size()));
    // The window's size comes first and the places after it: a hidden window
    // (at start-up) takes a new size at once and gets no second resize event
    // for it, so the palette must follow the size this call leaves.
    keepWindowSize();
    // The strips must have their new sizes before the palette follows them.
    w.layout()->activate();
    w.centralWidget()->layout()->activate();
    const int statusHeight = w.statusBar()->height();

    // The top row's right-hand gun and glider follow the right edge.
    moveX("ImageGunJobbra", p.FelsoPanel->width() - width("ImageGunJobbra") -
                                width("lepegeto_jobbrol_balra_fel_image") - scaled(EdgeGap) - p.JobbPanel->width());
    moveX("lepegeto_jobbrol_balra_fel_image",
          width("ImageGunJobbra") + picture("ImageGunJobbra")->x() + scaled(PairGap));
    p.AlsoPanel->resize(w.width() - p.BalPanel->width() - p.JobbPanel->width(), p.AlsoPanel->height());
    p.AlsoPanel->move(p.AlsoPanel->x(), w.height() - p.AlsoPanel->height() - statusHeight);
    p.AlsoPanel->raise();
    // So do the bottom row's mirrored gun and glider.
    moveX("GunImageJobbra_tukor", p.JobbPanel->x() - p.JobbPanel->width() - width("GunImageJobbra_tukor") -
                                      width("lepegeto_balra_fel") - scaled(EdgeGap));
    moveX("lepegeto_balra_fel",
          width("GunImageJobbra_tukor") + picture("GunImageJobbra_tukor")->x() + scaled(PairGap));
    // The right column's upright guns keep above the bottom palette.
    moveY("JobbraFelmage", p.AlsoPanel->y() - height("JobbraFelmage") - scaled(UprightGunClearance) -
                               p.AlsoPanel->height() - statusHeight);
    moveY("ImageGunFelJobb", picture("JobbraFelmage")->y());
    p.StringGrid1->setCoveredBottom(p.AlsoPanel->isVisibleTo(&w) ? p.AlsoPanel->height() : 0);
}

QSize PaletteFrame::smallestWindow(double scale) const
{
    const QMainWindow &w = window_;
    const PalettePanels &p = panels_;
    int width = 2 * scaledLength(PaletteStrip, scale);
    for (const char *name : TopRow)
        width += scaledRect(designedPlace(name), scale).width();
    int height = 2 * scaledLength(PaletteStrip, scale) + p.ToolBar1->height() + w.statusBar()->height() +
                 MinimumBoardHeight;
    for (const char *name : LeftColumn)
        height += scaledRect(designedPlace(name), scale).height();
    return {width, height};
}

double PaletteFrame::fittingScale(QSize room) const
{
    double scale = 1;
    for (; scale > SmallestScale; scale -= ScaleStep) {
        const QSize least = smallestWindow(scale);
        if (least.width() + MinimumBoardWidth <= room.width() && least.height() <= room.height())
            break;
    }
    return std::max(scale, SmallestScale);
}

// Panels, pictures and their places, all by one factor; the pictures that
// follow the window's edges are placed by follow().
void PaletteFrame::applyScale(double scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    const PalettePanels &p = panels_;
    const int strip = scaled(PaletteStrip);
    p.BalPanel->setFixedWidth(strip);
    p.JobbPanel->setFixedWidth(strip);
    p.FelsoPanel->setFixedHeight(strip);
    p.AlsoPanel->setGeometry(strip, p.AlsoPanel->y(), p.AlsoPanel->width(), strip);
    for (const PaletteItem &item : paletteLayout())
        picture(QString::fromLatin1(item.objectName))->setGeometry(scaledRect(item.geometry, scale));
}

// The menu bar's visibility is the state. Full screen is asked of the window
// manager as such (the EWMH full-screen state, which every such manager
// honours: no frame, the whole screen) rather than built from a frameless
// flag and a maximise: changing the flag re-creates a mapped window, and the
// maximise that follows is lost, leaving a frameless window of the old size.
// Leaving it gives the normal window with the bounds the manager kept.
void PaletteFrame::switchFullScreen()
{
    QMainWindow &w = window_;
    const PalettePanels &p = panels_;
    const bool framed = p.MenuBar1->isHidden();
    if (!framed)
        maximisedBeforeFullScreen_ = w.isMaximized();
    for (QWidget *strip : {static_cast<QWidget *>(p.MenuBar1), p.ToolBar1, p.BalPanel, p.JobbPanel, p.AlsoPanel,
                           p.FelsoPanel, static_cast<QWidget *>(w.statusBar())})
        strip->setVisible(framed);
    if (!framed)
        w.showFullScreen();
    else if (maximisedBeforeFullScreen_)
        w.showMaximized();
    else
        w.showNormal();
    // The strips come and go even where the window keeps its size.
    follow();
}

// The smallest window shows the whole top palette and both upright guns. A
// size stored on a larger screen is brought within this one's available
// area when the window first appears (never below the smallest window). A
// window the window manager has maximised, or made full screen, keeps the
// size it was given: the palette's factor already fits the screen.
void PaletteFrame::keepWindowSize()
{
    QMainWindow &w = window_;
    const QSize smallest = smallestWindow(scale_);
    const QSize frame = w.frameGeometry().size() - w.size();

    if (sizeToFit_ && w.isVisible() && w.windowState() == Qt::WindowNoState && w.screen()) {
        const QRect available = w.screen()->availableGeometry();
        const QSize fitting = w.size().boundedTo(available.size() - frame);
        if (fitting != w.size())
            w.resize(fitting);
        if (!available.contains(w.frameGeometry())) {
            const QSize outer = w.frameGeometry().size();
            w.move(std::clamp(w.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())),
                   std::clamp(w.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
        }
        // Done once the window manager has framed it; without one there is no frame to wait for.
        if (!frame.isEmpty())
            sizeToFit_ = false;
    }
    if (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (w.frameGeometry().width() < smallest.width())
        w.resize(smallest.width() + MinimumBoardWidth - frame.width(), w.height());
    if (w.frameGeometry().height() < smallest.height())
        w.resize(w.width(), smallest.height() - frame.height());
}

} // namespace vetrolia
