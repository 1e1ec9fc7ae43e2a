// A pattern from a Life community file or the clipboard, and the rules that
// put it on a board.
//
// The live cells are kept in a board-sized array with the pattern's top-left
// corner at (0, 0), so a pattern never holds more than a board does, whatever
// its file claims: live cells beyond the largest board (MaxCols x MaxRows from
// the corner) are only counted. The size is the one the file states (an RLE
// header, the rows of a .cells file, the extent of a Life 1.06 file); it
// places the pattern and may be far larger than any board.
//
// Placing only ever turns cells live, like the palette's stamps; the cells
// that fall outside the visible board are counted, so the window and the tool
// can say how much of a pattern did not fit.
//
// A pattern also keeps what its file says it runs under: the rule and the
// bounded grid of an RLE header. Both stay empty when the file does not say,
// so whoever loads it keeps the rule and the edges it has.
#pragma once

#include "core/Board.h"
#include "core/Drawing.h"
#include "core/Rule.h"

#include <optional>
#include <vector>

namespace vetrolia {

// A finite universe as Golly's rule suffixes state it: ":T30,25" a torus,
// whose edges join their opposites, ":P30,25" a plane with dead cells beyond
// its edges. Width and height are positive.
struct BoundedGrid {
    enum class Kind { Torus, Plane };
    Kind kind = Kind::Plane;
    int width = 0;
    int height = 0;

    friend bool operator==(const BoundedGrid &, const BoundedGrid &) = default;
};

struct Pattern {
    int width = 0;
    int height = 0;
    FOMATRIX cells;        // live cells, pattern coordinates
    long long dropped = 0; // live cells beyond the largest board, not kept
    std::optional<LifeRule> rule;    // the file's rule, when it names one
    std::optional<BoundedGrid> grid; // the file's bounded grid, when its rule has one

    friend bool operator==(const Pattern &, const Pattern &) = default;
};

// Where a pattern of the given size goes when it replaces the board: centred,
// its top-left at column max(0, (cols - width) / 2), row max(0, (rows - height) / 2).
CellPosition centredOrigin(int width, int height, BoardSize visible);

struct Placement {
    std::vector<CellPosition> cells; // board cells the pattern makes live, columns outer, rows inner
    long long clipped = 0;           // the pattern's live cells that are not among them, dropped ones included
};

// The pattern, turned and mirrored about its width x height box as
// orientation says, with its top-left at origin (which may lie anywhere,
// even off the board).
Placement placementOf(const Pattern &pattern, CellPosition origin, BoardSize visible, Orientation orientation = {});

// Makes the placement's cells live on board and leaves every other cell as it
// was; returns the number of live cells clipped.
long long placePattern(const Pattern &pattern, CellPosition origin, BoardSize visible, FOMATRIX &board);

} // namespace vetrolia
