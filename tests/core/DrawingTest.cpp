// Lines of cells between pointer positions, and the turns and mirrors of
// placed shapes.
#include "Orientations.h"
#include "core/Drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace vetrolia;

namespace {

using Cells = std::vector<CellPosition>;

TEST(CellLine, RunsFromOneEndToTheOtherThroughTheExpectedCells)
{
    const struct {
        CellPosition from, to;
        Cells expected;
    } cases[] = {
        {{4, 4}, {4, 4}, {{4, 4}}},
        {{2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {{5, 7}, {5, 4}, {{5, 7}, {5, 6}, {5, 5}, {5, 4}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        // Shallow and steep: one step along the longer side each time, the
        // other coordinate rounded to the nearest.
        {{0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.col << "," << c.from.row << " to " << c.to.col << "," << c.to.row);
        const Cells line = cellLine(c.from, c.to);
        ASSERT_EQ(line.size(), c.expected.size());
        EXPECT_TRUE(std::equal(line.begin(), line.end(), c.expected.begin()));
    }
}

// However far apart two pointer positions are, the cells between them form
// an unbroken line: each touches the one before at a side or a corner, the
// line is as long as the longer side, and it keeps inside the box of its ends.
TEST(CellLine, HasNoGapsBetweenFarPositions)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> col(0, MaxCols - 1), row(0, MaxRows - 1);
    for (int i = 0; i < 500; ++i) {
        const CellPosition from{col(random), row(random)}, to{col(random), row(random)};
        const Cells line = cellLine(from, to);
        ASSERT_EQ(line.front(), from);
        ASSERT_EQ(line.back(), to);
        const int longer = std::max(std::abs(to.col - from.col), std::abs(to.row - from.row));
        ASSERT_EQ(static_cast<int>(line.size()), longer + 1);
        for (std::size_t k = 1; k < line.size(); ++k) {
            ASSERT_EQ(std::max(std::abs(line[k].col - line[k - 1].col), std::abs(line[k].row - line[k - 1].row)), 1);
            ASSERT_GE(line[k].col, std::min(from.col, to.col));
            ASSERT_LE(line[k].col, std::max(from.col, to.col));
            ASSERT_GE(line[k].row, std::min(from.row, to.row));
            ASSERT_LE(line[k].row, std::max(from.row, to.row));
        }
    }
}

// A 3 x 2 box with one cell marked at each place, to see where each goes.
constexpr int W = 3, H = 2;

Cells allCells()
{
    Cells cells;
    for (int c = 0; c < W; ++c)
        for (int r = 0; r < H; ++r)
            cells.push_back({c, r});
    return cells;
}

TEST(Orientation, TurnsClockwiseAndMirrorsLeftToRight)
{
    const Orientation turn = Orientation{}.turned();
    const Orientation mirror = Orientation{}.mirroredLeftRight();
    EXPECT_TRUE(turn.swapsSides());
    // The top-left corner goes to the top-right of the 2 x 3 box, the top-right to the bottom-right.
    EXPECT_EQ(turn.apply({0, 0}, W, H), (CellPosition{1, 0}));
    EXPECT_EQ(turn.apply({2, 0}, W, H), (CellPosition{1, 2}));
    EXPECT_EQ(turn.apply({0, 1}, W, H), (CellPosition{0, 0}));
    EXPECT_FALSE(mirror.swapsSides());
    EXPECT_EQ(mirror.apply({0, 0}, W, H), (CellPosition{2, 0}));
    EXPECT_EQ(mirror.apply({1, 1}, W, H), (CellPosition{1, 1}));
    // Turned, then mirrored: what the status bar calls "90°, tükrözve".
    EXPECT_EQ(turn.mirroredLeftRight(), (Orientation{1, true}));
}

// Each orientation turned or mirrored once more moves every cell exactly as
// turning or mirroring the oriented box would; so four turns, or two
// mirrors, bring every cell home.
TEST(Orientation, ComposesWithEachNewTurnAndMirror)
{
    const Orientation turn = Orientation{}.turned();
    const Orientation mirror = Orientation{}.mirroredLeftRight();
    for (const Orientation o : allOrientations()) {
        SCOPED_TRACE(testing::Message() << o.quarterTurns << (o.mirrored ? " mirrored" : ""));
        const int w = o.swapsSides() ? H : W, h = o.swapsSides() ? W : H;
        std::set<std::pair<int, int>> seen;
        for (const CellPosition cell : allCells()) {
            const CellPosition at = o.apply(cell, W, H);
            ASSERT_TRUE(at.col >= 0 && at.col < w && at.row >= 0 && at.row < h);
            seen.insert({at.col, at.row});
            EXPECT_EQ(o.turned().apply(cell, W, H), turn.apply(at, w, h));
            EXPECT_EQ(o.mirroredLeftRight().apply(cell, W, H), mirror.apply(at, w, h));
        }
        EXPECT_EQ(seen.size(), allCells().size()) << "no two cells land on one place";
        EXPECT_EQ(o.turned().turned().turned().turned(), o);
        EXPECT_EQ(o.mirroredLeftRight().mirroredLeftRight(), o);
    }
    EXPECT_EQ(allOrientations().size(), 8u);
    EXPECT_TRUE(Orientation{}.isIdentity());
}

} // namespace
