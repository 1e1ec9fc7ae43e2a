// The window's look: the display mode of the board, the style book the
// window wears (or the plain look without one), and the colour-mode painting
// of live cells.
//
// A style book is a style sheet applied to the main window (dialogs/StyleBooks);
// the plain look is no sheet, plus a few touches of the palette that make the
// board and the counter read well in Fusion. Those touches come off before a
// sheet is applied, so every sheet dresses the window as at a start in it.
#pragma once

#include "core/DisplayModes.h"

#include <QRect>

class QPainter;

namespace vetrolia {

class TMainForm;
class TSetForm;

class WindowLook {
public:
    explicit WindowLook(TMainForm &window) : window_(window) {}

    // The steps every display-mode command takes; only digit mode keeps the cell texts.
    void switchDisplayMode(DisplayMode mode);
    // Runs the command of the active mode again.
    void reapplyDisplayMode();
    // A pointing hand over the board while clicks edit cells.
    void showCursor();

    // Every look the window wears comes through here, the plain look of a
    // first start included. Returns the style book now worn (NoStyleBook for none).
    int choose(int number);
    // Hands the stored style and colours to the settings dialog at start-up.
    void handOver(TSetForm &dialog);
    // Colour mode paints each live cell in one of the six cell colours, drawn at random.
    void paintCell(QPainter &painter, int column, const QRect &bounds, int row);

private:
    void dressPlainLook(bool plain);

    TMainForm &window_;
};

} // namespace vetrolia
