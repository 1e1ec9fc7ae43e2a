/*
 * Applies each edit to both boards together, and to the cell texts and undo list where the edit
 * involves them. Marking a cell puts its position on the undo list, which undo consumes from the
 * newest end. Loading also fills a separate copy, from which reloading restores both boards.
 */
#include "core/BoardEditing.h"

namespace vetrolia {

CellCode clickedCellText(int clickText, CellCode current)
{
    switch (clickText) {
    case 0: return OneText;
    case 2: return smileText(0);
    case 3: return chessText(0);
    default: return current;
    }
}

void markCellLive(CellPosition cell, int clickText, FOMATRIX &Matrix, FOMATRIX &NewMatrix, CellTexts &texts,
                  UndoList &undo)
{
    Matrix.set(cell.col, cell.row, true);
    NewMatrix.set(cell.col, cell.row, true);
    // The current text is passed in so that a click text such as 1 leaves it unchanged.
    texts.set(cell.col, cell.row, clickedCellText(clickText, texts.at(cell.col, cell.row)));
    undo.appendIfAbsent(cell.col, cell.row);
}

void clearVisibleBoard(BoardSize size, FOMATRIX &Matrix, FOMATRIX &NewMatrix, CellTexts &texts)
{
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r) {
            texts.set(c, r, EmptyText);
            Matrix.set(c, r, false);
            NewMatrix.set(c, r, false);
        }
}

void loadVisibleBoard(const FOMATRIX &loaded, BoardSize size, FOMATRIX &Matrix, FOMATRIX &NewMatrix,
                      FOMATRIX &LoadedMatrix, CellTexts &texts)
{
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r) {
            const bool live = loaded.alive(c, r);
            texts.set(c, r, live ? OneText : ZeroText);
            Matrix.set(c, r, live);
            NewMatrix.set(c, r, live);
            LoadedMatrix.set(c, r, live);
        }
}

void reloadVisibleBoard(const FOMATRIX &LoadedMatrix, BoardSize size, FOMATRIX &Matrix, FOMATRIX &NewMatrix,
                        CellTexts &texts)
{
    clearVisibleBoard(size, Matrix, NewMatrix, texts);
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r)
            if (LoadedMatrix.alive(c, r))
                texts.set(c, r, OneText);
    // Whole-board copies also replace the cells beyond the visible size, which the loops above do
    // not reach.
    Matrix = LoadedMatrix;
    NewMatrix = LoadedMatrix;
}

bool undoLastCell(UndoList &undo, FOMATRIX &Matrix, FOMATRIX &NewMatrix)
{
    if (undo.empty())
        return false;
    const std::optional<CellPosition> cell = parseUndoKey(undo.last());
    // Checked against the full array rather than the visible size: column 179 passes, column 180
    // would index past the cells.
    if (cell && cell->col >= 0 && cell->col < MaxCols && cell->row >= 0 && cell->row < MaxRows) {
        NewMatrix.set(cell->col, cell->row, false);
        Matrix.set(cell->col, cell->row, false);
    }
    // Runs for a rejected entry too, otherwise it would block the older ones behind it.
    undo.removeLast();
    return true;
}

} // namespace vetrolia
