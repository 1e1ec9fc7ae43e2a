// The generation step on a board packed one bit per cell.
//
// Each column of up to 100 cells is two 64-bit words: rows 0..63 in `lo`,
// rows 64..127 in `hi` (bit i of a word is the row counted from the word's
// first). Columns sit in two arrays side by side (all `lo` words, then all
// `hi` words), so a column's neighbours are the neighbouring array elements
// and every operation of the step is the same for every column: the compiler
// turns the loops into vector code for whatever the target offers, with no
// target-specific code here. The arrays have one dead column on each side of
// the 180 columns (array index = board column + 1).
//
// A column's next state comes from bitwise adders: the three cells of each
// neighbouring column and the two above and below the cell are summed
// bit-sliced. Conway's rule keeps the bits whose count is 3, or 2 for a live
// cell, straight from the partial sums; any other rule sums on to the full
// count (four bit-slices), matches it against each count 0..8 and keeps the
// matches the rule's birth and survival masks (all ones or all zeros, one
// per count) let through, so every rule runs the same branch-free code. The
// program's edge rules are masks over these results:
//  - only the cells the variant computes change (rows and columns from 1 in
//    the inner variant, every visible cell in the all variant); everything
//    else keeps its bits, so the column just right of the visible board and
//    the row just below it feed their neighbours unchanged;
//  - in the all variant, column 0 and row 0 count only the 2 x 2 block to
//    their lower right, computed from the same words;
//  - cells beyond the 180 x 100 array are zero bits that are never written;
//  - in the torus variant every visible cell is computed, nothing outside the
//    visible board is kept (packing clears it), the dead columns on either
//    side are copies of the last and the first visible column (wrapHalo),
//    and the row above row 0 and the one below the last row come from the
//    last and the first row by two more bits in the vertical shifts.
//
// packedStep is runStep's path for the display modes that write no texts: it
// packs Matrix, steps once and unpacks into NewMatrix, keeping nothing
// between calls, so a board edited between ticks is always read afresh.
#pragma once

#include "core/GenerationStep.h"

#include <array>
#include <cstdint>

namespace vetrolia {

// Board columns -1..180 and a spare one, so the neighbours of any column exist.
inline constexpr int PackedColumnCount = MaxCols + 3;

constexpr int packedIndex(int col) { return col + 1; }

struct PackedBoard {
    alignas(64) std::array<std::uint64_t, PackedColumnCount> lo{};
    alignas(64) std::array<std::uint64_t, PackedColumnCount> hi{};

    friend bool operator==(const PackedBoard &, const PackedBoard &) = default;
};

// What one generation of a variant computes on a board of a given size.
struct PackedRule {
    PackedRule(StepVariant variant, BoardSize size, LifeRule life = ConwaysLife);

    StepVariant variant;
    BoardSize size;
    LifeRule life;
    bool conway;                       // Conway's rule: the shorter path
    std::array<std::uint64_t, 9> born;  // per count: all ones when a dead cell is born with it
    std::array<std::uint64_t, 9> kept;  // per count: all ones when a live cell survives with it
    int firstCol; // computed columns: firstCol..size.cols-1
    int firstRow; // computed rows: firstRow..size.rows-1
    std::uint64_t computedLo, computedHi; // computed rows as bits
    std::uint64_t visibleLo, visibleHi;   // rows 0..size.rows-1 as bits
    // The last visible row's word (0 lo, 1 hi) as 0/1 masks, and its bit in that word.
    std::uint64_t lastRowInLo, lastRowInHi;
    int lastRowShift;
};

// Packs columns 0..cols of board (the visible ones and the one just right of
// them, where it exists), all 100 rows each, into packed; other columns dead.
// Cells must be 0 or 1, as FOMATRIX keeps them. The torus keeps the visible
// cells only, with its halo.
void packBoard(const PackedRule &rule, const FOMATRIX &board, PackedBoard &packed);

// The torus: the dead columns beside the visible board become copies of the
// last and the first visible column. Other variants: nothing.
void wrapHalo(const PackedRule &rule, PackedBoard &packed);

// Computes the next state of board columns first..last-1 (all computed by the
// rule) from now into next. With changes given, changes[packedIndex(c)] gets
// the bits in which column c of next differs from what next held before.
void stepPackedColumns(const PackedRule &rule, const PackedBoard &now, PackedBoard &next, int first,
                       int last, std::uint64_t *changes);

// Writes the computed cells of columns first..last-1 of packed into board
// (0 or 1 per cell); every other cell of board stays.
void unpackComputedCells(const PackedRule &rule, const PackedBoard &packed, int first, int last,
                         FOMATRIX &board);

// Live cells among the visible rows of board column col.
int packedColumnPopulation(const PackedRule &rule, const PackedBoard &packed, int col);

// One generation with the same effect on the boards as runStep, for display
// modes that write no texts (the texts and the random generator are untouched).
void packedStep(StepVariant variant, StepContext &ctx);

} // namespace vetrolia
