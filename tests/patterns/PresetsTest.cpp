/*
 * Tests the preset functions that fill a pair of boards, mat and newmat: two guns with a block
 * between them, two upright guns, a random fill and a full board. A test gives both boards known
 * contents, calls the preset with a visible size and compares sets or counts of cells. Cells of
 * the 180 x 100 storage beyond the visible size are checked separately, since the presets must
 * leave them as they were, the two-gun block excepted. For the presets that copy mat into newmat,
 * at least one test starts with two different boards so that a missing copy shows.
 */
#include "patterns/Presets.h"

#include "core/GenerationStep.h"
#include "patterns/PaletteShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace vetrolia {
namespace {

using Cell = std::pair<int, int>; // (column, row)
using CellSet = std::set<Cell>;

// Columns 0..112 and rows 0..62 are visible at this size; the rest of the storage is hidden.
constexpr BoardSize DefaultSize{113, 63};

// Gives a label such as "113x63" for SCOPED_TRACE, so a failure inside a loop tells which size was
// running.
std::string sizeName(BoardSize size)
{
    return std::to_string(size.cols) + "x" + std::to_string(size.rows);
}

// The default region spans the whole storage, so a call without a size also catches live cells
// hidden beyond the visible board.
CellSet liveCells(const FOMATRIX &board, BoardSize region = {MaxCols, MaxRows})
{
    CellSet cells;
    for (int c = 0; c < region.cols; ++c)
        for (int r = 0; r < region.rows; ++r)
            if (board.alive(c, r))
                cells.insert({c, r});
    return cells;
}

// Every step-th cell live, counting from offset: an irregular board that
// differs between two boards given different steps.
FOMATRIX scattered(int step, int offset)
{
    FOMATRIX board{};
    // The pattern follows the storage index, so it covers hidden cells too. Step 3 with offset 0
    // makes cells 0, 3, 6 live, and step 4 with offset 1 makes 3, 7, 11 live, so index 0 already
    // tells the two boards apart. The step must not be zero.
    for (int i = 0; i < BoardCellCount; ++i)
        board.cells[i] = (i + offset) % step == 0;
    return board;
}

// A preset that fails to clear leaves live visible cells behind, and a stray write outside the
// size stands out against the dead surroundings.
FOMATRIX visibleFull(BoardSize size)
{
    FOMATRIX board{};
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r)
            board.set(c, r, true);
    return board;
}

// Cells on which a and b differ, leaving out those inside skipped; a short
// list reads better in a failure than two 18000-byte dumps.
CellSet differences(const FOMATRIX &a, const FOMATRIX &b, BoardSize skipped = {0, 0})
{
    CellSet cells;
    // The default skipped size of 0 x 0 contains no cell, so the whole storage is compared.
    // Passing the visible size leaves just the hidden cells.
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            if (!skipped.contains(c, r) && a.alive(c, r) != b.alive(c, r))
                cells.insert({c, r});
    return cells;
}

// Clips an expected set to a smaller board: at 110 x 63 the cells {110, 5} and {110, 6} drop out,
// because the last column is 109.
CellSet visible(const CellSet &cells, BoardSize size)
{
    CellSet kept;
    for (const auto &[c, r] : cells)
        if (size.contains(c, r))
            kept.insert({c, r});
    return kept;
}

// The two-gun board at 113 x 63, by rows.
const CellSet TwoGunCells = {
    {25, 1}, {86, 1},
    {23, 2}, {25, 2}, {86, 2}, {88, 2},
    {13, 3}, {14, 3}, {21, 3}, {22, 3}, {35, 3}, {36, 3}, {75, 3}, {76, 3}, {89, 3}, {90, 3},
    {97, 3}, {98, 3},
    {12, 4}, {16, 4}, {21, 4}, {22, 4}, {35, 4}, {36, 4}, {75, 4}, {76, 4}, {89, 4}, {90, 4},
    {95, 4}, {99, 4},
    {1, 5}, {2, 5}, {11, 5}, {17, 5}, {21, 5}, {22, 5}, {89, 5}, {90, 5}, {94, 5}, {100, 5},
    {109, 5}, {110, 5},
    {1, 6}, {2, 6}, {11, 6}, {15, 6}, {17, 6}, {18, 6}, {23, 6}, {25, 6}, {86, 6}, {88, 6}, {93, 6},
    {94, 6}, {96, 6}, {100, 6}, {109, 6}, {110, 6},
    {11, 7}, {17, 7}, {25, 7}, {86, 7}, {94, 7}, {100, 7},
    {12, 8}, {16, 8}, {95, 8}, {99, 8},
    {13, 9}, {14, 9}, {97, 9}, {98, 9},
    {56, 37}, {57, 37},
    {56, 38}, {57, 38},
};
// These are also the last four entries of TwoGunCells. They are held apart because the preset sets
// them even where the visible size ends before them, while gun cells are clipped.
const CellSet MeetingBlock = {{56, 37}, {57, 37}, {56, 38}, {57, 38}};

TEST(TwoGunPreset, DefaultBoardHoldsTheListedCells)
{
    // Two guns of 36 cells and a block of 4. A set swallows duplicates, so a coordinate entered
    // twice in the table would lower this count.
    ASSERT_EQ(TwoGunCells.size(), 76u);
    FOMATRIX mat = scattered(3, 0);
    FOMATRIX newmat = scattered(4, 1);

    Fomatrix_Glosper1_INI(mat, newmat, DefaultSize);

    EXPECT_EQ(liveCells(mat, DefaultSize), TwoGunCells);
    // The boards began with different patterns, so equality over the whole storage shows that
    // hidden cells were copied as well.
    EXPECT_EQ(differences(newmat, mat), CellSet{});
}

// Starting from a fully live visible board and nothing outside, so the whole
// 180 x 100 board must hold the gun cells that fit and the block, nothing more.
TEST(TwoGunPreset, GunsAreClippedToTheBoardButTheBlockIsAlwaysSet)
{
    struct Case {
        BoardSize size;
        std::size_t gunCells;
    };
    // The counts leave out the block. At 110 x 63 the two cells in column 110 go, 72 - 2 = 70; at
    // 30 x 25 Tag 1 also loses its four cells in columns 35 and 36, 36 - 4 = 32.
    const Case cases[] = {
        {{180, 100}, 72}, // every other cell of both boards ends dead
        {{111, 30}, 72},  // the least width both guns fit in
        {{110, 63}, 70},  // Tag 2 loses its rightmost column
        {{30, 25}, 32},   // Tag 1 in columns 1..29 only, Tag 2 absent
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(sizeName(test.size));
        FOMATRIX mat = visibleFull(test.size);
        FOMATRIX newmat = visibleFull(test.size);

        Fomatrix_Glosper1_INI(mat, newmat, test.size);

        // The block is taken out for the count and then put back whole. At 111 x 30 it lies in
        // rows 37 and 38, below the last visible row 29, so clipping has already dropped it and
        // the erase does nothing, yet the board must still hold it.
        CellSet guns = visible(TwoGunCells, test.size);
        for (const Cell &cell : MeetingBlock)
            guns.erase(cell);
        EXPECT_EQ(guns.size(), test.gunCells);
        CellSet expected = guns;
        expected.insert(MeetingBlock.begin(), MeetingBlock.end());
        EXPECT_EQ(liveCells(mat), expected);
        EXPECT_EQ(liveCells(newmat), expected);
    }
}

TEST(TwoGunPreset, KeepsHiddenCellsAndCopiesTheWholeBoard)
{
    for (const BoardSize size : {BoardSize{30, 25}, DefaultSize}) {
        SCOPED_TRACE(sizeName(size));
        const FOMATRIX before = scattered(3, 0);
        FOMATRIX mat = before;
        FOMATRIX newmat = scattered(4, 1);

        Fomatrix_Glosper1_INI(mat, newmat, size);

        // The block is the preset's only write outside the visible board.
        CellSet expected;
        // Block cells that were live before make no difference, so just the dead ones are
        // expected. At the default size the block is visible and the set stays empty.
        for (const Cell &cell : MeetingBlock)
            if (!size.contains(cell.first, cell.second) && !before.alive(cell.first, cell.second))
                expected.insert(cell);
        EXPECT_EQ(differences(mat, before, size), expected);
        for (const auto &[c, r] : MeetingBlock)
            EXPECT_TRUE(mat.alive(c, r)) << c << "," << r;
        EXPECT_EQ(differences(newmat, mat), CellSet{});
    }
}

TEST(TwoGunPreset, RunningTwiceEqualsRunningOnce)
{
    // The second run starts from the first run's result, not from the scattered boards. At 40 x 30
    // the first gun fits, while the second gun and the block lie outside.
    FOMATRIX mat = scattered(3, 0);
    FOMATRIX newmat = scattered(4, 1);
    Fomatrix_Glosper1_INI(mat, newmat, {40, 30});
    const FOMATRIX onceMat = mat;
    const FOMATRIX onceNewmat = newmat;

    Fomatrix_Glosper1_INI(mat, newmat, {40, 30});

    EXPECT_EQ(differences(mat, onceMat), CellSet{});
    EXPECT_EQ(differences(newmat, onceNewmat), CellSet{});
}

struct UprightGun {
    int tag;
    CellPosition at;
};
// Tag 5 stands on the left and Tag 4 on the right; the stream test relies on this when it takes
// the gap between them.
const UprightGun UprightGuns[] = {{5, UprightGunUpRightAt}, {4, UprightGunUpLeftAt}};

// Built from the palette shapes, so the expected cells follow a change to a shape or its position.
// Both tags must exist in the palette, as the lookup's result is dereferenced at once.
CellSet uprightGunCells()
{
    CellSet cells;
    for (const UprightGun &gun : UprightGuns)
        for (const CellOffset cell : findPaletteShape(gun.tag)->cells)
            cells.insert({gun.at.col + cell.dc, gun.at.row + cell.dr});
    return cells;
}

// The box is half open: with at.col 10 and width 5, columns 10..14 are inside and 15 is not.
bool insideGunBox(const UprightGun &gun, int c, int r)
{
    const PaletteShape &shape = *findPaletteShape(gun.tag);
    return c >= gun.at.col && c < gun.at.col + shape.width && r >= gun.at.row &&
           r < gun.at.row + shape.height;
}

TEST(UprightGunPreset, BothGunsStandWhollyOnTheDefaultBoard)
{
    for (const UprightGun &gun : UprightGuns) {
        const PaletteShape &shape = *findPaletteShape(gun.tag);
        EXPECT_TRUE(gun.at.col >= 0 && gun.at.row >= 0 &&
                    gun.at.col + shape.width <= DefaultSize.cols &&
                    gun.at.row + shape.height <= DefaultSize.rows)
            << "Tag " << gun.tag;
    }
    FOMATRIX mat = visibleFull(DefaultSize);
    FOMATRIX newmat = visibleFull(DefaultSize);
    // Starts at a value other than the expected 3, so the check after the call proves that the
    // preset writes it.
    std::uint8_t presetMarker = 2;

    Fomatrix_Glosper_Fuggoleges(mat, newmat, DefaultSize, presetMarker);

    EXPECT_EQ(presetMarker, 3);
    const CellSet live = liveCells(mat);
    // The expected cells form a set too, so overlapping guns would merge there unnoticed; the
    // fixed count catches that.
    EXPECT_EQ(live.size(), 72u);
    EXPECT_EQ(live, uprightGunCells());
    // Comparing two bools with != is an exclusive or, so a cell inside both boxes fails just like
    // one inside neither.
    for (const auto &[c, r] : live)
        EXPECT_TRUE(insideGunBox(UprightGuns[0], c, r) != insideGunBox(UprightGuns[1], c, r))
            << c << "," << r << " is not in exactly one gun's box";
    EXPECT_EQ(differences(newmat, mat), CellSet{});
}

TEST(UprightGunPreset, StreamsMeetAboveTheGunsAndLeaveNoDebris)
{
    FOMATRIX mat{};
    FOMATRIX newmat{};
    std::uint8_t presetMarker = 0;
    Fomatrix_Glosper_Fuggoleges(mat, newmat, DefaultSize, presetMarker);

    CellTexts texts;
    RandomGenerator random;
    // The context works on mat and newmat themselves, so each generation can be read from mat
    // after a step. No rule is passed, so the context's default applies.
    StepContext ctx{mat, newmat, texts, DefaultSize, DisplayModes{}, false, random};
    const auto run = [&](int generations) {
        for (int g = 0; g < generations; ++g)
            runStep(StepVariant::Inner, ctx);
    };

    // Each stream flies towards the gap between the guns; the left gun's
    // gliders must show up left of the middle and the right gun's right of
    // it, at least five rows above the guns' tops.
    const int leftGunEnd = UprightGunUpRightAt.col + findPaletteShape(5)->width;
    // If the left gun ended before column 50 and the right one began at 60, the middle would be
    // 55. A cell in the middle column itself counts for neither stream.
    const int middle = (leftGunEnd + UprightGunUpLeftAt.col) / 2;
    // Rows count downwards, so the smaller row is the higher top. With both tops at row 40 this
    // gives 35, and rows 0..34 qualify.
    const int wellAbove = std::min(UprightGunUpRightAt.row, UprightGunUpLeftAt.row) - 5;
    bool leftStream = false;
    bool rightStream = false;
    // Six gun periods of 30 generations. The flags stay set once raised, so a glider seen in one
    // generation need not still be there at the end.
    for (int g = 0; g < 180; ++g) {
        run(1);
        for (const auto &[c, r] : liveCells(mat, DefaultSize)) {
            leftStream = leftStream || (r < wellAbove && c < middle);
            rightStream = rightStream || (r < wellAbove && c > middle);
        }
    }
    EXPECT_TRUE(leftStream);
    EXPECT_TRUE(rightStream);

    // Colliding gliders cancel out, so the board repeats every two gun
    // periods instead of filling up with debris.
    const FOMATRIX settled = mat;
    run(60);
    EXPECT_EQ(differences(mat, settled), CellSet{});
}

TEST(UprightGunPreset, SmallerBoardsClipTheGunsInPlace)
{
    for (const BoardSize size : {BoardSize{30, 25}, BoardSize{84, 50}, BoardSize{60, 40}}) {
        SCOPED_TRACE(sizeName(size));
        // Live visible cells show the clearing; scattered hidden cells must survive.
        FOMATRIX before = scattered(3, 0);
        for (int c = 0; c < size.cols; ++c)
            for (int r = 0; r < size.rows; ++r)
                before.set(c, r, true);
        FOMATRIX mat = before;
        FOMATRIX newmat = scattered(4, 1);
        std::uint8_t presetMarker = 0;

        Fomatrix_Glosper_Fuggoleges(mat, newmat, size, presetMarker);

        // The guns keep their positions and lose what falls outside, so clipping the full set
        // gives the expected board. A preset that moved the guns to fit would fail here.
        EXPECT_EQ(liveCells(mat, size), visible(uprightGunCells(), size));
        EXPECT_EQ(differences(mat, before, size), CellSet{});
        EXPECT_EQ(differences(newmat, mat), CellSet{});
    }
}

TEST(RandomPreset, DrawsOneRandomTwoPerVisibleCellColumnByColumn)
{
    struct Case {
        std::uint32_t seed;
        BoardSize size;
    };
    // The last size fills the storage, so it has no hidden cells and its hidden-cell check
    // compares nothing.
    const Case cases[] = {{1234, DefaultSize}, {7, {30, 25}}, {99, {MaxCols, MaxRows}}};
    for (const Case &test : cases) {
        SCOPED_TRACE(sizeName(test.size));
        const FOMATRIX before = scattered(3, 0);
        FOMATRIX mat = before;
        FOMATRIX newmat = scattered(4, 1);
        CellTexts texts;
        // Every cell starts with a symbol, so counting EmptyText afterwards shows which ones the
        // preset cleared.
        texts.codes.fill(OneText);
        RandomGenerator random(test.seed);

        Fomatrix_Random(mat, newmat, test.size, texts, random);

        // A second generator with the same seed replays the draws. The loops must run columns
        // outer and rows inner, or the draws would be matched with the wrong cells. A draw of 0
        // means live.
        RandomGenerator reference(test.seed);
        int mismatches = 0;
        int emptied = 0;
        for (int c = 0; c < test.size.cols; ++c)
            for (int r = 0; r < test.size.rows; ++r) {
                mismatches += mat.alive(c, r) != (reference.Random(2) == 0);
                emptied += texts.at(c, r) == EmptyText;
            }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(emptied, test.size.cols * test.size.rows);
        // No draw beyond one per cell: both generators are at the same place.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(random.Random(1000), reference.Random(1000));
        EXPECT_EQ(differences(mat, before, test.size), CellSet{});
        EXPECT_EQ(differences(newmat, mat), CellSet{});
    }
}

TEST(FullPreset, EveryVisibleCellLivesAndHiddenCellsKeepTheirState)
{
    struct Case {
        BoardSize size;
        int live;
    };
    // The count is columns times rows: 113 x 63 = 7119, 30 x 25 = 750, 180 x 100 = 18000. It
    // serves for the live cells of both boards and for the emptied texts.
    const Case cases[] = {{DefaultSize, 7119}, {{30, 25}, 750}, {{MaxCols, MaxRows}, 18000}};
    for (const Case &test : cases) {
        SCOPED_TRACE(sizeName(test.size));
        // Different hidden cells in each board: a copy between them would show.
        const FOMATRIX matBefore = scattered(3, 0);
        const FOMATRIX newmatBefore = scattered(4, 1);
        FOMATRIX mat = matBefore;
        FOMATRIX newmat = newmatBefore;
        CellTexts texts;
        texts.codes.fill(chessText(4));
        std::uint8_t presetMarker = 3;

        Fomatrix_FULL(mat, newmat, test.size, texts, presetMarker);

        EXPECT_EQ(presetMarker, 2);
        EXPECT_EQ(population(mat, test.size), test.live);
        EXPECT_EQ(population(newmat, test.size), test.live);
        int emptied = 0;
        for (int c = 0; c < test.size.cols; ++c)
            for (int r = 0; r < test.size.rows; ++r)
                emptied += texts.at(c, r) == EmptyText;
        EXPECT_EQ(emptied, test.live);
        EXPECT_EQ(differences(mat, matBefore, test.size), CellSet{});
        // Each board is compared with its own former state, unlike in the other presets, where
        // newmat must end equal to mat.
        EXPECT_EQ(differences(newmat, newmatBefore, test.size), CellSet{});
    }
}

} // namespace
} // namespace vetrolia
