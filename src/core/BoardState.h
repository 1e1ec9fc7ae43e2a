// The board as the window and the tool both hold it, and the editing rules
// that change it.
//
// One object below the user interface (as Golly's Layer is): the two boards
// of the generation step, the copy that Reload brings back, the texts the
// grid shows, the display mode, the undo list, the visible size and the
// generation counter. The window keeps the names below as its own fields,
// references into its BoardState; the headless tool's session holds one too,
// so both run the same rules on the same state.
//
// The window's handlers decide when a rule applies (a selected cell with
// click editing on, the Clear command, a loaded file); the rules only change
// the boards, the texts and the undo list, so they are tested without a
// window. Cells outside the visible board are never touched.
#pragma once

#include "core/Board.h"
#include "core/CellText.h"
#include "core/DisplayModes.h"
#include "core/UndoList.h"

#include <cstdint>

namespace vetrolia {

// The text a click-edited cell shows, by the window's "click text" number
// (MireKlikkelt): 0 the digit "1", 2 the first emoji, 3 the first chess piece;
// any other number leaves the text alone.
CellCode clickedCellText(int clickText, CellCode current);

struct BoardState {
    FOMATRIX Matrix;              // the generation the next step reads
    FOMATRIX NewMatrix;           // the generation the last step wrote: what is shown and saved
    FOMATRIX LoadedMatrix;        // the board as the last load left it, for Reload
    CellTexts Texts;              // the texts the grid shows, one small code per cell
    DisplayModes Modes;           // which display mode is on
    vetrolia::UndoList UndoList;  // cells that editing and stamping turned live, newest last
    int ColCount = 180;           // visible columns
    int RowCount = 100;           // visible rows
    long long allapotszamlalo = 0; // generation counter: ticks since the last clear
    std::uint8_t PresetMarker = 0; // marker of the last whole-board preset, kept in the settings file

    BoardSize size() const { return {ColCount, RowCount}; }

    // Click editing: the cell turns live in both boards, shows the click text
    // and is recorded for undo. Precondition: size().contains(cell).
    void markCellLive(CellPosition cell, int clickText);

    // Erasing: the cell dies in both boards, leaves the undo list and shows
    // the text a dead cell has in the active mode ("0" among digits, nothing
    // otherwise), so no "1" is left for a later text scan to bring it back.
    // Precondition: size().contains(cell).
    void markCellDead(CellPosition cell);

    // Every visible cell dead in both boards and without text.
    void clearVisible();

    // A loaded board replaces the visible cells of both boards and of the
    // loaded copy; the texts show "1" and "0".
    void loadVisible(const FOMATRIX &loaded);

    // Reload: the loaded copy back into both boards, whole; the visible texts
    // show "1" on its live cells and nothing elsewhere.
    void reloadVisible();

    // Undo: the newest recorded cell dies in both boards and leaves the list.
    // A malformed or out-of-range entry only leaves the list. Returns false
    // when the list was empty.
    bool undoLastCell();

    // Stamps, drops and loaded files reach the boards through the texts: they
    // write "1" (and files "0") into cells, then one scan of the visible board
    // (columns outer, rows inner) makes "1" cells live and "0" cells dead in
    // both boards; other texts leave cells as they are. Every "1" cell is
    // recorded for undo unless it is there already, so in digit mode, where
    // every live cell shows "1", a scan records them all.
    void scanTexts();
};

} // namespace vetrolia
