// Boards as sets of live cells, for comparisons that print readably.
#pragma once

#include "core/Board.h"

#include <set>
#include <utility>

using Cell = std::pair<int, int>;
using CellSet = std::set<Cell>;

// Every live cell of a board, visible or not.
inline CellSet liveCells(const vetrolia::FOMATRIX &board)
{
    CellSet cells;
    for (int c = 0; c < vetrolia::MaxCols; ++c)
        for (int r = 0; r < vetrolia::MaxRows; ++r)
            if (board.alive(c, r))
                cells.insert({c, r});
    return cells;
}

inline CellSet shifted(const CellSet &shape, int c0, int r0)
{
    CellSet cells;
    for (const auto &[dc, dr] : shape)
        cells.insert({c0 + dc, r0 + dr});
    return cells;
}
