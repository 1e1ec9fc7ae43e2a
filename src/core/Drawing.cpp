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

Orientation Orientation::turned() const { return {mirrored, (quarterTurns + 1) % 4}; }

// A mirror after k turns is the mirror first followed by k turns the other way.
Orientation Orientation::mirroredLeftRight() const { return {!mirrored, (4 - quarterTurns) % 4}; }

CellPosition Orientation::apply(CellPosition cell, int width, int height) const
{
    if (mirrored)
        cell.col = width - 1 - cell.col;
    for (int i = 0; i < quarterTurns; ++i) {
        cell = {height - 1 - cell.row, cell.col};
        std::swap(width, height);
    }
    return cell;
}

} // namespace vetrolia
