// The window's look: the display mode of the board, and the style book the
// window wears (or the plain look without one).
//
// A style book is a style sheet applied to the main window (dialogs/StyleBooks);
// the plain look is no sheet, plus a few touches of the palette that make the
// board and the counter read well in Fusion. Those touches come off before a
// sheet is applied, so every sheet dresses the window as at a start in it.
#pragma once

#include "core/DisplayModes.h"

class QMainWindow;

namespace vetrolia {

class BoardGrid;
class BoardState;
class PaletteFrame;
class PopulationWindow;
class ToolBarStrip;
struct EditingState;

class WindowLook {
public:
    // What the look dresses and what a display mode changes. actionProgramStart
    // is the window's settings number of the mode chosen last.
    struct Parts {
        QMainWindow &window;
        BoardGrid &grid;
        ToolBarStrip &toolBar;
        PaletteFrame &palette;
        PopulationWindow &population;
        BoardState &board;
        EditingState &editing;
        int &actionProgramStart;
    };
    explicit WindowLook(const Parts &parts) : p_(parts) {}

    // The steps every display-mode command takes; only digit mode keeps the cell texts.
    void switchDisplayMode(DisplayMode mode);
    // Runs the command of the active mode again.
    void reapplyDisplayMode();
    // A pointing hand over the board while clicks edit cells.
    void showCursor();

    // Every look the window wears comes through here, the plain look of a
    // first start included. Returns the style book now worn (NoStyleBook for none).
    int choose(int number);

private:
    void dressPlainLook(bool plain);

    Parts p_;
};

} // namespace vetrolia
