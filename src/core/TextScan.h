// Reading the grid's texts back into the boards.
//
// Stamps, drops and loaded files reach the boards through the grid's texts:
// they write "1" (and files "0") into cells, then one scan of the whole
// visible board makes "1" cells live and "0" cells dead in both boards. Every
// "1" cell is recorded in the undo list unless it is there already, so in
// digit mode, where every live cell shows "1", a scan records them all.
#pragma once

#include "core/Board.h"
#include "core/CellText.h"
#include "core/UndoList.h"

namespace vetrolia {

// Columns outer, rows inner, over the visible board; other texts leave cells as they are.
void scanTextsIntoBoards(const CellTexts &texts, BoardSize size, FOMATRIX &Matrix, FOMATRIX &NewMatrix,
                         UndoList &undo);

} // namespace vetrolia
