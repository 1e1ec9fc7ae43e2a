// One generation of the game, in the program's two variants.
//
// Both read Matrix, write NewMatrix and the grid's texts for the active
// display mode, and end by copying NewMatrix into Matrix. They differ at the
// top and left edges:
//  - Fomatrix_AllapotVizsgalata computes every visible cell; cells in column 0
//    or row 0 count only the 2 x 2 block to their lower right.
//  - Fomatrix_INVERSE_AllapotVizsgalata computes columns and rows from 1 on, so
//    column 0 and row 0 stay frozen and keep feeding their neighbours.
// Both count the column just right of the visible board and the row just below
// it as neighbours; beyond the 180 x 100 array those count as dead. Which
// counts give birth and survival is the context's rule (Conway's unless set);
// an edge cell applies it to the count of its 2 x 2 block.
//
// These two work column by column on a zero-padded copy, so neighbour counts
// are branch-free sums that the compiler vectorises. Texts and random draws
// follow in the exact cell order (columns outer, rows inner) and only in the
// display modes that write texts.
#pragma once

#include "core/Board.h"
#include "core/CellText.h"
#include "core/DisplayModes.h"
#include "core/Random.h"
#include "core/Rule.h"

namespace vetrolia {

struct StepContext {
    FOMATRIX &Matrix;
    FOMATRIX &NewMatrix;
    CellTexts &texts;
    BoardSize size;
    DisplayModes modes;
    bool FKilepes = false;
    RandomGenerator &random;
    // Births and survivals follow it; the edge rules stay as they are.
    LifeRule rule = ConwaysLife;
};

void Fomatrix_AllapotVizsgalata(StepContext &ctx);
void Fomatrix_INVERSE_AllapotVizsgalata(StepContext &ctx);
// The wrapped board's step, in the same manner.
void torusStep(StepContext &ctx);

// Inner and All are the program's two bounded variants above. Torus wraps
// the visible board: its right edge meets its left and its bottom meets its
// top, every visible cell counts all eight neighbours, and nothing outside
// the visible board is read or written; the text modes write their texts as
// the All variant does.
enum class StepVariant { Inner, All, Torus };

// One generation of the variant. Display modes that write texts take the
// step above, whose texts and random draws come in cell order; the others
// take the bit-packed step (core/PackedStep.h), which has the same effect on
// the boards and keeps nothing between calls.
void runStep(StepVariant variant, StepContext &ctx);

} // namespace vetrolia
