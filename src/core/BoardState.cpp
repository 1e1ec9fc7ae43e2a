/*
 * Writes cell changes to Matrix and NewMatrix together. The text-writing generation steps read
 * Matrix and end by copying NewMatrix over it, so a change made in Matrix alone could be lost.
 * scanTexts works the other way round, deriving live and dead cells from the texts. Marking and
 * scanning record cells in UndoList, and undoLastCell takes the newest one back.
 */
#include "core/BoardState.h"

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

void BoardState::markCellLive(CellPosition cell, int clickText)
{
    Matrix.set(cell.col, cell.row, true);
    NewMatrix.set(cell.col, cell.row, true);
    Texts.set(cell.col, cell.row, clickedCellText(clickText, Texts.at(cell.col, cell.row)));
    UndoList.appendIfAbsent(cell.col, cell.row);
}

void BoardState::markCellDead(CellPosition cell)
{
    Matrix.set(cell.col, cell.row, false);
    NewMatrix.set(cell.col, cell.row, false);
    Texts.set(cell.col, cell.row, Modes.BinMode ? ZeroText : EmptyText);
    UndoList.remove(cell.col, cell.row);
}

void BoardState::clearVisible()
{
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            Texts.set(c, r, EmptyText);
            Matrix.set(c, r, false);
            NewMatrix.set(c, r, false);
        }
}

void BoardState::loadVisible(const FOMATRIX &loaded)
{
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            const bool live = loaded.alive(c, r);
            Texts.set(c, r, live ? OneText : ZeroText);
            Matrix.set(c, r, live);
            NewMatrix.set(c, r, live);
            LoadedMatrix.set(c, r, live);
        }
}

void BoardState::reloadVisible()
{
    clearVisible();
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r)
            if (LoadedMatrix.alive(c, r))
                Texts.set(c, r, OneText);
    // From clearVisible only the emptied texts last; these assignments replace both boards,
    // including cells beyond the visible size.
    Matrix = LoadedMatrix;
    NewMatrix = LoadedMatrix;
}

bool BoardState::undoLastCell()
{
    if (UndoList.empty())
        return false;
    const std::optional<CellPosition> cell = parseUndoKey(UndoList.last());
    // The limits are the array's, not the visible size, so a cell recorded while the board was
    // larger can still be undone.
    if (cell && cell->col >= 0 && cell->col < MaxCols && cell->row >= 0 && cell->row < MaxRows) {
        NewMatrix.set(cell->col, cell->row, false);
        Matrix.set(cell->col, cell->row, false);
    }
    // Removed even when the entry was unusable, so it cannot block older entries on the next undo.
    UndoList.removeLast();
    return true;
}

void BoardState::scanTexts()
{
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            const CellCode code = Texts.at(c, r);
            if (code == OneText) {
                Matrix.set(c, r, true);
                NewMatrix.set(c, r, true);
                // Scan order sets undo order: new "1" cells at (2, 5) and (3, 0) are appended in
                // that order, so (3, 0) is undone first.
                UndoList.appendIfAbsent(c, r);
            } else if (code == ZeroText) {
                Matrix.set(c, r, false);
                NewMatrix.set(c, r, false);
            }
        }
}

} // namespace vetrolia
