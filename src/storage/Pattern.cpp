/*
 * Works out where a pattern's live cells land on a board of the visible size. centredOrigin
 * supplies a starting corner, placementOf turns and shifts each live cell and sorts it into kept
 * or clipped, and placePattern writes the kept ones to a board.
 */
#include "storage/Pattern.h"

#include <algorithm>

namespace vetrolia {

CellPosition centredOrigin(int width, int height, BoardSize visible)
{
    // In long long: a width near INT_MAX must not wrap around.
    const auto centre = [](int room, int extent) {
        // Room 10 and extent 3 give 7 / 2 = 3, the spare column going to the far side. A pattern
        // larger than the room starts at 0, so only its far edge is clipped.
        return static_cast<int>(std::max(0LL, (static_cast<long long>(room) - extent) / 2));
    };
    return {centre(visible.cols, width), centre(visible.rows, height)};
}

Placement placementOf(const Pattern &pattern, CellPosition origin, BoardSize visible, Orientation orientation)
{
    Placement placement;
    // Cells already dropped from the pattern count as clipped too, so the total covers both
    // losses.
    placement.clipped = pattern.dropped;
    // The box turned about holds every live cell, whatever a header declared.
    int width = pattern.width;
    int height = pattern.height;
    for (int c = 0; c < MaxCols && !orientation.isIdentity(); ++c)
        for (int r = 0; r < MaxRows; ++r)
            if (pattern.cells.alive(c, r)) {
                // Indexes start at 0, so a live cell in column 7 needs a width of 8.
                width = std::max(width, c + 1);
                height = std::max(height, r + 1);
            }
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r) {
            if (!pattern.cells.alive(c, r))
                continue;
            const CellPosition at = orientation.apply({c, r}, width, height);
            // Added in long long so that an origin near INT_MAX cannot overflow before the bounds
            // test.
            const long long col = static_cast<long long>(origin.col) + at.col;
            const long long row = static_cast<long long>(origin.row) + at.row;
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
    // Cells are only switched on, so those already alive on the board stay alive.
    for (const CellPosition &cell : placement.cells)
        board.set(cell.col, cell.row, true);
    return placement.clipped;
}

} // namespace vetrolia
