// The counts a view shows must be the ones the step decides by: applying the
// rule to them gives the reference step's next board, for every variant and
// named rule, on random boards whose hidden cells (the column and row beyond
// the visible board among them) are live too, up to the largest board.
#include "core/NeighbourCounts.h"
#include "ReferenceStep.h"
#include "StepVariantNames.h"

#include <gtest/gtest.h>

#include <random>

namespace vetrolia {
namespace {

// Checks neighbour counts in two ways. The parameterised test fills whole arrays at random, takes
// the counts once per board, then steps a copy under each named rule and compares every visible
// cell with what the rule makes of its count. The plain test places six cells by hand and expects
// exact counts where the variants disagree, including the marker for cells that are not computed.
class NeighbourCountsTest : public ::testing::TestWithParam<StepVariant> {};

TEST_P(NeighbourCountsTest, TheRuleAppliedToTheCountsGivesTheReferenceStep)
{
    const StepVariant variant = GetParam();
    std::mt19937 rng(2026);
    for (int round = 0; round < 100; ++round) {
        // Every tenth round uses the full array, where no hidden column or row exists; the modulus
        // keeps other sizes below the maximum, so both exist there.
        const BoardSize size = round % 10 == 0 ? BoardSize{MaxCols, MaxRows}
                                               : BoardSize{MinCols + static_cast<int>(rng() % (MaxCols - MinCols)),
                                                           MinRows + static_cast<int>(rng() % (MaxRows - MinRows))};
        FOMATRIX board;
        const unsigned livePercent = 10 + rng() % 60;
        // Fills the whole array, not just the visible part, so a count that wrongly reads or
        // ignores hidden cells shows up.
        for (auto &cell : board.cells)
            cell = rng() % 100 < livePercent ? 1 : 0;
        const NeighbourCounts counts = neighbourCounts(board, size, variant);
        for (const NamedRule &named : namedRules()) {
            // Both boards start as copies: a cell the step does not compute keeps its old state in
            // next, which is what an unchanged count must yield.
            FOMATRIX matrix = board, next = board;
            CellTexts texts;
            RandomGenerator random;
            StepContext ctx{matrix, next, texts, size, DisplayModes{}, false, random, named.rule};
            referenceStep(variant, ctx);
            for (int c = 0; c < size.cols; ++c)
                for (int r = 0; r < size.rows; ++r) {
                    const std::int8_t count = counts[cellIndex(c, r)];
                    ASSERT_EQ(nextAlive(board.alive(c, r), count, named.rule), next.alive(c, r))
                        << named.name << ", board " << round << " (" << size.cols << " x " << size.rows << "), cell "
                        << c << ", " << r << ", count " << int(count);
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, NeighbourCountsTest,
                         ::testing::Values(StepVariant::Inner, StepVariant::All, StepVariant::Torus),
                         [](const auto &info) { return variantName(info.param); });

// The edges the variants count differently, cell by cell.
TEST(NeighbourCountsEdges, TheEdgesCountAsEachVariantSteps)
{
    const BoardSize size{40, 30};
    FOMATRIX board;
    // The last two cells lie just outside the 40 x 30 board, in column 40 and row 30.
    for (const CellPosition cell : {CellPosition{0, 4}, {1, 4}, {1, 5}, {39, 29}, {40, 10}, {39, 30}})
        board.set(cell.col, cell.row, true);

    const NeighbourCounts all = neighbourCounts(board, size, StepVariant::All);
    EXPECT_EQ(all[cellIndex(0, 5)], 1) << "on the left column only the block to the lower right counts";
    EXPECT_EQ(all[cellIndex(0, 3)], 2);
    EXPECT_EQ(all[cellIndex(1, 5)], 2);
    EXPECT_EQ(all[cellIndex(39, 10)], 1) << "the column beyond the board counts";
    // (39, 29) is visible and (39, 30) is hidden, which makes 2.
    EXPECT_EQ(all[cellIndex(38, 29)], 2) << "and so does the row below it";

    const NeighbourCounts inner = neighbourCounts(board, size, StepVariant::Inner);
    EXPECT_EQ(inner[cellIndex(0, 5)], UnchangedCell);
    EXPECT_EQ(inner[cellIndex(12, 0)], UnchangedCell);
    EXPECT_EQ(inner[cellIndex(1, 5)], 2);
    // (0, 4) and (1, 4) count: column 0 is frozen here but still feeds column 1.
    EXPECT_EQ(inner[cellIndex(1, 3)], 2);

    const NeighbourCounts torus = neighbourCounts(board, size, StepVariant::Torus);
    // (0, 0) wraps to the live cell at (39, 29).
    EXPECT_EQ(torus[cellIndex(0, 0)], 1) << "the opposite corner is a neighbour";
    EXPECT_EQ(torus[cellIndex(39, 10)], 0) << "nothing beyond the board counts";
    // (0, 4), (1, 4) and (1, 5) make 3, where the all-cells variant sees only (1, 5).
    EXPECT_EQ(torus[cellIndex(0, 5)], 3) << "above counts too";
    EXPECT_EQ(all[cellIndex(40, 10)], UnchangedCell) << "cells beyond the board have no count";
}

} // namespace
} // namespace vetrolia
