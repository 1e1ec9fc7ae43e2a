// The live neighbours each visible cell's next generation is decided by,
// counted exactly as the step of each variant counts them, so a view of the
// counts (or a script reading the tool's print of them) can predict the step.
//
// The all-cells variant counts eight neighbours inside the board but only the
// 2 x 2 block to the lower right on its top row and left column; both bounded
// variants count the column right of and the row below the visible board as
// they are stored (positions past the 180 x 100 array count as dead); the
// inner-cells variant never changes its top row and left column, which have
// no count; the wrap-around board counts eight neighbours, wrapped.
#pragma once

#include "core/Board.h"
#include "core/GenerationStep.h"
#include "core/Rule.h"

#include <array>
#include <cstdint>
#include <string>

namespace vetrolia {

// The count of a cell the variant never changes.
inline constexpr std::int8_t UnchangedCell = -1;

// By cellIndex; only the visible cells are filled, the rest hold UnchangedCell.
using NeighbourCounts = std::array<std::int8_t, BoardCellCount>;

NeighbourCounts neighbourCounts(const FOMATRIX &board, BoardSize size, StepVariant variant);

// The visible cells' counts as text: a line per row, a digit per cell, "-"
// for a cell the variant never changes.
std::string neighbourCountsText(const NeighbourCounts &counts, BoardSize size);

// The cell's next state from its count: born, kept or dead by the rule, and
// as it is where it has no count.
inline bool nextAlive(bool alive, std::int8_t count, const LifeRule &rule)
{
    if (count == UnchangedCell)
        return alive;
    return alive ? rule.survivesWith(count) : rule.bornWith(count);
}

} // namespace vetrolia
