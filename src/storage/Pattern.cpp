#include "storage/Pattern.h"

#include <algorithm>

namespace vetrolia {

CellPosition centredOrigin(int width, int height, BoardSize visible)
{
    // In long long: a width near INT_MAX must not wrap around.
    const auto centre = [](int room, int extent) {
        return static_cast<int>(std::max(0LL, (static_cast<long long>(room) - extent) / 2));
    };
    return {centre(visible.cols, width), centre(visible.rows, height)};
}

Placement placementOf(const Pattern &pattern, CellPosition origin, BoardSize visible)
{
    Placement placement;
    placement.clipped = pattern.dropped;
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r) {
            if (!pattern.cells.alive(c, r))
                continue;
            const long long col = static_cast<long long>(origin.col) + c;
            const long long row = static_cast<long long>(origin.row) + r;
            if (col >= 0 && row >= 0 && col < visible.cols && row < visible.rows)
                placement.cells.push_back({static_cast<int>(col), static_cast<int>(row)});
            else
                ++placement.clipped;
        }
    return placement;
}

long long placePattern(const Pattern &pattern, CellPosition origin, BoardSize visible, FOMATRIX &board)
{
    const Placement placement = placementOf(pattern, origin, visible);
    for (const CellPosition &cell : placement.cells)
        board.set(cell.col, cell.row, true);
    return placement.clipped;
}

} // namespace vetrolia
