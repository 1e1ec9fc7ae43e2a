// The editing rules of the visible board, shared by the window, the headless
// tool and the tests.
//
// The window's handlers decide when a rule applies (a selected cell with
// click editing on, the Clear command, a loaded file); the rules themselves
// only change the boards, the grid's texts and the undo list, so they are
// tested without a window. Cells outside the visible board are never touched.
#pragma once

#include "core/Board.h"
#include "core/CellText.h"
#include "core/UndoList.h"

namespace vetrolia {

// The text a click-edited cell shows, by the window's "click text" number
// (MireKlikkelt): 0 the digit "1", 2 the first emoji, 3 the first chess piece;
// any other number leaves the text alone.
CellCode clickedCellText(int clickText, CellCode current);

// Click editing: the cell turns live in both boards, shows the click text and
// is recorded for undo. Precondition: size.contains(cell).
void markCellLive(CellPosition cell, int clickText, FOMATRIX &Matrix, FOMATRIX &NewMatrix, CellTexts &texts,
                  UndoList &undo);

// Every visible cell dead in both boards and without text.
void clearVisibleBoard(BoardSize size, FOMATRIX &Matrix, FOMATRIX &NewMatrix, CellTexts &texts);

// A loaded board replaces the visible cells of both boards and of the loaded
// copy (what Reload brings back); the texts show "1" and "0".
void loadVisibleBoard(const FOMATRIX &loaded, BoardSize size, FOMATRIX &Matrix, FOMATRIX &NewMatrix,
                      FOMATRIX &LoadedMatrix, CellTexts &texts);

// Reload: the loaded copy back into both boards, whole; the visible texts
// show "1" on its live cells and nothing elsewhere.
void reloadVisibleBoard(const FOMATRIX &LoadedMatrix, BoardSize size, FOMATRIX &Matrix, FOMATRIX &NewMatrix,
                        CellTexts &texts);

// Undo: the newest recorded cell dies in both boards and leaves the list.
// A malformed or out-of-range entry only leaves the list. Returns false when
// the list was empty.
bool undoLastCell(UndoList &undo, FOMATRIX &Matrix, FOMATRIX &NewMatrix);

} // namespace vetrolia
