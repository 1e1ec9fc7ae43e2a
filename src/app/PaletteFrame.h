// The palette around the board: its 21 pictures on the four panels, the
// rules that keep them in place as the window resizes, and the window's
// smallest size.
//
// The top and left/right panels are strips of the window's layout; the
// bottom panel is not: it lies over the bottom strip of the board, above the
// status bar, and the board leaves that strip free for scrolling. A few
// pictures follow the window's right and bottom edges; the rest keep their
// designed places.
#pragma once

#include <QString>

#include <vector>

namespace vetrolia {

class PalettePicture;
class TMainForm;

class PaletteFrame {
public:
    explicit PaletteFrame(TMainForm &window);

    // Creates the pictures on the window's panels and connects them to its handlers.
    void build();
    PalettePicture *picture(const QString &name) const;
    const std::vector<PalettePicture *> &pictures() const { return pictures_; }
    void setHitTest(bool on);

    // Lays the palette out for the window's present size (FormResize).
    void follow();
    // A size read from the settings file is fitted to the screen once the
    // window manager has framed the window.
    void fitStoredSize() { storedSizeToFit_ = true; }
    bool storedSizeToFit() const { return storedSizeToFit_; }
    // Full screen without the palette, menu, toolbar and status bar, or back.
    void switchFullScreen();

private:
    void keepWindowSize();
    int width(const char *name) const;
    int height(const char *name) const;
    void moveX(const char *name, int x) const;
    void moveY(const char *name, int y) const;

    TMainForm &window_;
    std::vector<PalettePicture *> pictures_;
    bool storedSizeToFit_ = false;
};

} // namespace vetrolia
