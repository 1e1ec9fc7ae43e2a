/*
 * Computes the cells of a stroke with integer arithmetic only, and maps cells through quarter
 * turns followed by an optional mirror.
 */
#include "core/Drawing.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vetrolia {

std::vector<CellPosition> cellLine(CellPosition from, CellPosition to)
{
    const int dc = std::abs(to.col - from.col);
    const int dr = -std::abs(to.row - from.row);
    const int stepC = from.col < to.col ? 1 : -1;
    const int stepR = from.row < to.row ? 1 : -1;
    std::vector<CellPosition> cells;
    cells.reserve(static_cast<std::size_t>(std::max(dc, -dr)) + 1);
    int error = dc + dr;
    for (CellPosition at = from;;) {
        cells.push_back(at);
        if (at == to)
            return cells;
        // Both tests use this one value, so a pass can step diagonally. From (0, 0) to (2, 1)
        // error starts at 1: twice = 2 moves both ways to (1, 1), then twice = 4 moves only the
        // column, reaching (2, 1).
        const int twice = 2 * error;
        if (twice >= dr) {
            error += dr;
            at.col += stepC;
        }
        if (twice <= dc) {
            error += dc;
            at.row += stepR;
        }
    }
}

// A turn after a mirror is the mirror after a turn the other way.
Orientation Orientation::turned() const { return {(quarterTurns + (mirrored ? 3 : 1)) % 4, mirrored}; }

Orientation Orientation::mirroredLeftRight() const { return {quarterTurns, !mirrored}; }

CellPosition Orientation::apply(CellPosition cell, int width, int height) const
{
    for (int i = 0; i < quarterTurns; ++i) {
        cell = {height - 1 - cell.row, cell.col};
        // The next turn and the mirror need the turned box's sides: in a 3 x 2 box, one turn takes
        // (0, 0) to (1, 0), and mirroring in width 2 gives (0, 0).
        std::swap(width, height);
    }
    if (mirrored)
        cell.col = width - 1 - cell.col;
    return cell;
}

} // namespace vetrolia
