// What drawing on the board needs below the window: the cells a stroke
// passes between two pointer positions, and the turns and mirrors a shape
// takes before it is placed.
//
// A pointer that moves fast reports cells far apart; the stroke between them
// is the straight line of cells from one to the other (Bresenham's), so a
// stroke has no gaps however fast the hand. Consecutive cells of a line touch
// at a side or a corner, as a live cell's neighbours do.
//
// An orientation is one of the eight ways to turn and mirror a rectangle,
// kept as 0 to 3 quarter turns clockwise followed by a mirror left to right
// (or none), which is how the status bar says it. Turning or mirroring again
// composes with what is there, so four turns, or two mirrors, give back the
// shape as it was.
#pragma once

#include "core/Board.h"

#include <vector>

namespace vetrolia {

// The cells from `from` to `to`, both included, in order.
std::vector<CellPosition> cellLine(CellPosition from, CellPosition to);

struct Orientation {
    int quarterTurns = 0;  // clockwise, 0..3, first
    bool mirrored = false; // then left to right

    bool isIdentity() const { return !mirrored && quarterTurns == 0; }
    // This orientation followed by a quarter turn clockwise.
    Orientation turned() const;
    // This orientation followed by a mirror left to right.
    Orientation mirroredLeftRight() const;
    // A width x height box takes height x width after an odd number of turns.
    bool swapsSides() const { return quarterTurns % 2 != 0; }
    // Where cell of a width x height box lands in the oriented box.
    // Precondition: 0 <= cell.col < width, 0 <= cell.row < height.
    CellPosition apply(CellPosition cell, int width, int height) const;

    friend bool operator==(const Orientation &, const Orientation &) = default;
};

} // namespace vetrolia
