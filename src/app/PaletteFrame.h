// The palette around the board: its 21 pictures on the four panels, the
// rules that keep them in place as the window resizes, and the window's
// smallest size.
//
// The top and left/right panels are strips of the window's layout; the
// bottom panel is not: it lies over the bottom strip of the board, above the
// status bar, and the board leaves that strip free for scrolling. A few
// pictures follow the window's right and bottom edges; the rest keep their
// designed places.
//
// On a screen too small for the smallest window (a laptop's 1366 x 768, or a
// large screen scaled up), the whole palette is drawn smaller by one factor:
// panels, pictures, their places and the gaps between them. The pictures
// are drawn from their shapes, so they stay sharp at any size, and scaling
// all of them alike keeps every picture whole and clear of its neighbours,
// while the smallest window, which follows from the palette's sizes, comes
// to fit the screen. The toolbar, menu and status bar keep their sizes. On a
// screen that holds the smallest window the factor is 1 and nothing changes.
#pragma once

#include <QSize>
#include <QString>

#include <vector>

class QMainWindow;
class QMenuBar;
class QWidget;

namespace vetrolia {

class BoardGrid;
class PalettePicture;

// The strips of the window the palette lies on or keeps clear of.
struct PalettePanels {
    QWidget *FelsoPanel; // above the board
    QWidget *BalPanel;   // left of it
    QWidget *JobbPanel;  // right of it
    QWidget *AlsoPanel;  // over its bottom strip
    QWidget *ToolBar1;
    QMenuBar *MenuBar1;
    BoardGrid *StringGrid1;
};

class PaletteFrame {
public:
    // Creates the pictures on the panels; the window connects them to its handlers.
    PaletteFrame(QMainWindow &window, const PalettePanels &panels);

    PalettePicture *picture(const QString &name) const;
    const std::vector<PalettePicture *> &pictures() const { return pictures_; }
    void setHitTest(bool on);

    // Lays the palette out for the window's present size (FormResize).
    void follow();
    // A size read from the settings file is fitted to the screen's available
    // area once the window manager has framed the window.
    void fitSizeToScreen() { sizeToFit_ = true; }
    bool sizeToFit() const { return sizeToFit_; }
    // Full screen without the palette, menu, toolbar and status bar, or back
    // to the state the window had before: maximised or at its normal bounds.
    void switchFullScreen();

    // The factor the palette is drawn at: 1, or less on a small screen.
    double scale() const { return scale_; }
    // The largest factor (1 at most) at which the smallest window fits in
    // the given room, in steps of 1/64 and never below half size.
    double fittingScale(QSize room) const;
    // The outer size below which the window is enlarged, at a palette factor:
    // below the width it becomes this wide plus room for a few board columns.
    QSize smallestWindow(double scale) const;

private:
    void applyScale(double scale);
    void keepWindowSize();
    int scaled(int length) const;
    int width(const char *name) const;
    int height(const char *name) const;
    void moveX(const char *name, int x) const;
    void moveY(const char *name, int y) const;

    QMainWindow &window_;
    PalettePanels panels_;
    std::vector<PalettePicture *> pictures_;
    double scale_ = 0; // none applied yet
    bool sizeToFit_ = false;
    bool maximisedBeforeFullScreen_ = false;
};

} // namespace vetrolia
