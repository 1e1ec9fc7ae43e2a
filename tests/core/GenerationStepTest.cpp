// Hand-made boards for the generation step: the rule, the two variants' edges,
// the reach just outside the visible board and the texts of each display mode.
// Boards are drawn as rows of 'O' (live) and '.' (dead); texts as '.' (empty),
// '0', '1', 'C' (a chess piece) and 'S' (an emoji).
#include "core/GenerationStep.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vetrolia {
namespace {

using Picture = std::vector<std::string>;

constexpr std::uint32_t Seed = 20240611u;

char textSymbol(CellCode code)
{
    if (code == EmptyText)
        return '.';
    if (code == ZeroText)
        return '0';
    if (code == OneText)
        return '1';
    if (isChessText(code))
        return 'C';
    if (isSmileText(code))
        return 'S';
    return '?';
}

class GenerationStep : public testing::Test {
protected:
    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    CellTexts texts;
    RandomGenerator random{Seed};
    BoardSize size{30, 25};
    DisplayModes modes;
    bool FKilepes = false;

    // Draws picture into both boards with its top-left corner at (col, row).
    void place(int col, int row, const Picture &picture)
    {
        for (std::size_t r = 0; r < picture.size(); ++r)
            for (std::size_t c = 0; c < picture[r].size(); ++c) {
                Matrix.set(col + int(c), row + int(r), picture[r][c] == 'O');
                NewMatrix.set(col + int(c), row + int(r), picture[r][c] == 'O');
            }
    }

    // Writes text code to every live cell of the picture placed at (col, row).
    void labelLiveCells(int col, int row, const Picture &picture, CellCode code)
    {
        for (std::size_t r = 0; r < picture.size(); ++r)
            for (std::size_t c = 0; c < picture[r].size(); ++c)
                if (picture[r][c] == 'O')
                    texts.set(col + int(c), row + int(r), code);
    }

    void step(StepVariant variant, int generations = 1)
    {
        for (int i = 0; i < generations; ++i) {
            StepContext ctx{Matrix, NewMatrix, texts, size, modes, FKilepes, random};
            runStep(variant, ctx);
            ASSERT_TRUE(Matrix == NewMatrix) << "the step must end with both boards equal";
        }
    }

    Picture board(int col, int row, int width, int height) const
    {
        Picture picture(height, std::string(width, '.'));
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                if (Matrix.alive(col + c, row + r))
                    picture[r][c] = 'O';
        return picture;
    }

    Picture textPicture(int col, int row, int width, int height) const
    {
        Picture picture(height, std::string(width, '.'));
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                picture[r][c] = textSymbol(texts.at(col + c, row + r));
        return picture;
    }

    // Whether the program's generator has drawn nothing since the fixture seeded it.
    bool generatorUntouched()
    {
        RandomGenerator fresh{Seed};
        return random.Random(1'000'000'000) == fresh.Random(1'000'000'000);
    }
};

// Behaviour that both variants share away from the top and left edges.
class BothVariants : public GenerationStep, public testing::WithParamInterface<StepVariant> {};

// Birth on exactly 3 neighbours, survival on 2 or 3, for every count.
TEST_P(BothVariants, CentreFollowsTheRuleForEveryNeighbourCount)
{
    const CellPosition around[] = {{9, 9}, {10, 9}, {11, 9}, {9, 10}, {11, 10}, {9, 11}, {10, 11}, {11, 11}};
    for (const bool wasAlive : {false, true}) {
        for (int neighbours = 0; neighbours <= 8; ++neighbours) {
            Matrix = FOMATRIX{};
            NewMatrix = FOMATRIX{};
            place(10, 10, {wasAlive ? "O" : "."});
            for (int i = 0; i < neighbours; ++i)
                place(around[i].col, around[i].row, {"O"});

            step(GetParam());
            const bool expected = neighbours == 3 || (wasAlive && neighbours == 2);
            EXPECT_EQ(Matrix.alive(10, 10), expected)
                << (wasAlive ? "live" : "dead") << " centre, " << neighbours << " neighbours";
        }
    }
}

TEST_P(BothVariants, BlinkerTurnsAndTurnsBack)
{
    const Picture vertical = {".....", "..O..", "..O..", "..O..", "....."};
    const Picture horizontal = {".....", ".....", ".OOO.", ".....", "....."};
    place(10, 10, vertical);

    step(GetParam());
    EXPECT_EQ(board(10, 10, 5, 5), horizontal);
    step(GetParam());
    EXPECT_EQ(board(10, 10, 5, 5), vertical);
}

TEST_P(BothVariants, BlockStaysStill)
{
    const Picture block = {"....", ".OO.", ".OO.", "...."};
    place(10, 10, block);

    step(GetParam(), 3);
    EXPECT_EQ(board(10, 10, 4, 4), block);
    EXPECT_EQ(population(Matrix, size), 4);
}

// Cells left beyond a board that was made smaller feed the last visible column
// and row, and the step leaves them as they are.
TEST_P(BothVariants, CellsInColumnColCountAreCounted)
{
    place(28, 9, {"..O", "..O", "..O"}); // column 30 is outside the 30 columns

    step(GetParam());
    EXPECT_EQ(board(28, 9, 3, 3), Picture({"..O", ".OO", "..O"}));
}

TEST_P(BothVariants, CellsInRowRowCountAreCounted)
{
    place(9, 23, {"...", "...", "OOO"}); // row 25 is outside the 25 rows

    step(GetParam());
    EXPECT_EQ(board(9, 23, 3, 3), Picture({"...", ".O.", "OOO"}));
}

TEST_P(BothVariants, FullBoardTreatsColumnBeyondTheArrayAsDead)
{
    size = {MaxCols, MaxRows};
    place(179, 49, {"O", "O", "O"});

    step(GetParam());
    EXPECT_EQ(board(178, 48, 2, 5), Picture({"..", "..", "OO", "..", ".."}));
    EXPECT_EQ(population(Matrix, size), 2) << "nothing may wrap round to column 0";
}

// Row 99 stored just before row 0 of the next column must not make the cells
// below the last row look alive: (4..6, 100) are not (5..7, 0).
TEST_P(BothVariants, FullBoardDoesNotWrapFromLastRowIntoNextColumn)
{
    size = {MaxCols, MaxRows};
    place(5, 0, {"OOO"});

    step(GetParam());
    EXPECT_FALSE(Matrix.alive(5, 99));
    EXPECT_TRUE(Matrix.alive(6, 1));
    // Row 0 is frozen under the inner-cells variant; the all-cells one kills the line.
    const int expected = GetParam() == StepVariant::Inner ? 4 : 1;
    EXPECT_EQ(population(Matrix, size), expected);
}

TEST_P(BothVariants, BinModeBirthsShowOneAndDeathsDependOnTheVariant)
{
    modes.BinMode = true;
    const Picture blinker = {"...", ".O.", ".O.", ".O.", "..."};
    place(9, 9, blinker);
    labelLiveCells(9, 9, blinker, OneText);

    step(GetParam());
    const Picture expected = GetParam() == StepVariant::All
                                 ? Picture({"...", "...", "111", "...", "..."})
                                 : Picture({"...", ".0.", "111", ".0.", "..."});
    EXPECT_EQ(textPicture(9, 9, 3, 5), expected);
}

TEST_P(BothVariants, SymbolModeBirthsDrawAndDeathsClear)
{
    modes.SmileMode = true;
    const Picture blinker = {"...", ".O.", ".O.", ".O.", "..."};
    place(9, 9, blinker);
    labelLiveCells(9, 9, blinker, smileText(0));

    step(GetParam());
    EXPECT_EQ(textPicture(9, 9, 3, 5), Picture({"...", "...", "SSS", "...", "..."}));
}

INSTANTIATE_TEST_SUITE_P(Step, BothVariants, testing::Values(StepVariant::All, StepVariant::Inner),
                         [](const testing::TestParamInfo<StepVariant> &info) {
                             return info.param == StepVariant::All ? "AllCells" : "InnerCells";
                         });

// On column 0 and row 0 the all-cells variant counts only the 2 x 2 block to
// the lower right, so these differ from the ordinary game.
struct EdgeCase {
    const char *name;
    int col;
    int row;
    Picture before;
    Picture after;
};

class AllCellsEdges : public GenerationStep, public testing::WithParamInterface<EdgeCase> {};

TEST_P(AllCellsEdges, CountOnlyTheLowerRightBlock)
{
    const EdgeCase &edge = GetParam();
    place(edge.col, edge.row, edge.before);

    step(StepVariant::All);
    EXPECT_EQ(board(edge.col, edge.row, int(edge.before[0].size()), int(edge.before.size())), edge.after);
}

INSTANTIATE_TEST_SUITE_P(
    Step, AllCellsEdges,
    testing::Values(
        // (0, 5) sees only (1, 5), not (0, 4) and (1, 4) above it.
        EdgeCase{"LeftEdgeIgnoresCellsAbove", 0, 3,
                 {"...", "OO.", ".O.", "..."}, {"...", "OO.", ".O.", "..."}},
        // (5, 0) sees only (5, 1), not (4, 0) and (4, 1) to its left.
        EdgeCase{"TopEdgeIgnoresCellsToTheLeft", 3, 0,
                 {".O..", ".OO.", "...."}, {".O..", ".OO.", "...."}},
        EdgeCase{"CornerKeepsOnlyItsOwnLowerRight", 0, 0,
                 {"OO.", "O..", "..."}, {"O..", ".O.", "..."}},
        EdgeCase{"LoneCellOnLeftEdgeDies", 0, 9, {"..", "O.", ".."}, {"..", "..", ".."}}),
    [](const testing::TestParamInfo<EdgeCase> &info) { return info.param.name; });

TEST_F(GenerationStep, InnerCellsKeepALoneCellOnTheLeftEdgeForEver)
{
    place(0, 10, {"O"});

    step(StepVariant::Inner, 5);
    EXPECT_TRUE(Matrix.alive(0, 10));
    EXPECT_EQ(population(Matrix, size), 1);
}

TEST_F(GenerationStep, InnerCellsLeftEdgeFeedsColumnOne)
{
    place(0, 8, {"...", "O..", "O..", "O..", "..."});

    step(StepVariant::Inner);
    EXPECT_EQ(board(0, 8, 3, 5), Picture({"...", "O..", "OO.", "O..", "..."}));
}

TEST_F(GenerationStep, InnerCellsLeaveEverythingWhenClosing)
{
    FKilepes = true;
    modes.ChessMode = true;
    modes.BinMode = true;
    const Picture before = {"...", ".O.", ".O.", ".O.", "..."};
    place(9, 9, before);
    labelLiveCells(9, 9, before, OneText);

    step(StepVariant::Inner);
    EXPECT_EQ(board(9, 9, 3, 5), before);
    EXPECT_EQ(textPicture(9, 9, 3, 5), Picture({"...", ".1.", ".1.", ".1.", "..."}));
    EXPECT_TRUE(generatorUntouched());
}

// Survivors get a fresh symbol every generation under the all-cells variant
// and keep theirs under the inner-cells one. The block starts labelled "0" so
// that a rewrite shows even when the same symbol would be drawn.
struct SurvivorCase {
    const char *name;
    StepVariant variant;
    bool chess;
    Picture texts;
    bool draws;
};

class SurvivorSymbols : public GenerationStep, public testing::WithParamInterface<SurvivorCase> {};

TEST_P(SurvivorSymbols, AreRedrawnOnlyByTheAllCellsVariant)
{
    const SurvivorCase &survivors = GetParam();
    modes.ChessMode = survivors.chess;
    modes.SmileMode = !survivors.chess;
    const Picture block = {"OO", "OO"};
    place(10, 10, block);
    labelLiveCells(10, 10, block, ZeroText);

    step(survivors.variant);
    EXPECT_EQ(board(10, 10, 2, 2), block);
    EXPECT_EQ(textPicture(10, 10, 2, 2), survivors.texts);
    EXPECT_EQ(generatorUntouched(), !survivors.draws);
}

INSTANTIATE_TEST_SUITE_P(
    Step, SurvivorSymbols,
    testing::Values(SurvivorCase{"AllCellsChess", StepVariant::All, true, {"CC", "CC"}, true},
                    SurvivorCase{"AllCellsSmile", StepVariant::All, false, {"SS", "SS"}, true},
                    SurvivorCase{"InnerCellsChess", StepVariant::Inner, true, {"00", "00"}, false},
                    SurvivorCase{"InnerCellsSmile", StepVariant::Inner, false, {"00", "00"}, false}),
    [](const testing::TestParamInfo<SurvivorCase> &info) { return info.param.name; });

// With several flags set every mode draws in turn, cell by cell with columns
// outer; the last mode's text stays.
TEST_F(GenerationStep, SeveralFlagsDrawForEachModeInCellOrder)
{
    place(10, 10, {"OO", "OO"});
    RandomGenerator replay{Seed};

    modes.ChessMode = true;
    modes.SmileMode = true;
    step(StepVariant::All);
    for (const CellPosition cell : {CellPosition{10, 10}, {10, 11}, {11, 10}, {11, 11}}) {
        replay.Random(ChessSymbolCount);
        EXPECT_EQ(texts.at(cell.col, cell.row), smileText(replay.Random(SmileSymbolCount)))
            << "cell (" << cell.col << ", " << cell.row << ")";
    }

    modes.BinMode = true;
    step(StepVariant::All);
    EXPECT_EQ(textPicture(10, 10, 2, 2), Picture({"11", "11"}));
    for (int i = 0; i < 4; ++i) {
        replay.Random(ChessSymbolCount);
        replay.Random(SmileSymbolCount);
    }
    EXPECT_EQ(random.Random(1'000'000'000), replay.Random(1'000'000'000));
}

} // namespace
} // namespace vetrolia
