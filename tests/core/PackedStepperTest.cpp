// The skipping stepper and runGenerations against the plain transcription of
// the rules, generation by generation: boards whose parts settle while others
// still move, so that skipped columns sit next to computed ones, and the
// stepper's own count of computed columns to show that it does skip.
// Boards are drawn as rows of 'O' (live) and '.' (dead).
#include "PatternPictures.h"
#include "core/PackedStepper.h"
#include "ReferenceStep.h"
#include "StepVariantNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace vetrolia {
namespace {

const Picture Toad = {".OOO", "OOO."};
const Picture Beacon = {"OO..", "OO..", "..OO", "..OO"};
const Picture GliderUpLeft = {"OOO", "O..", ".O."};
const Picture GliderDownLeft = {".O.", "O..", "OOO"};

struct Placement {
    int col;
    int row;
    Picture picture;
};

void place(FOMATRIX &board, const Placement &placement)
{
    for (std::size_t r = 0; r < placement.picture.size(); ++r)
        for (std::size_t c = 0; c < placement.picture[r].size(); ++c)
            board.set(placement.col + int(c), placement.row + int(r), placement.picture[r][c] == 'O');
}

testing::AssertionResult sameBoards(const FOMATRIX &stepper, const FOMATRIX &reference)
{
    for (int i = 0; i < BoardCellCount; ++i)
        if (stepper.cells[i] != reference.cells[i])
            return testing::AssertionFailure() << "boards first differ at cell (" << i / MaxRows << ", "
                                               << i % MaxRows << "): stepper " << int(stepper.cells[i])
                                               << ", reference " << int(reference.cells[i]);
    return testing::AssertionSuccess();
}

// Runs the stepper from board and the reference from the same board in both
// Matrix and NewMatrix, comparing every cell and the population each generation.
// Returns the columns the stepper computed over the whole run.
long long compareEveryGeneration(StepVariant variant, BoardSize size, const FOMATRIX &board, int generations,
                                 LifeRule rule = ConwaysLife)
{
    PackedStepper stepper(variant, size, PackedStepper::Hashing::Off, rule);
    stepper.load(board);
    FOMATRIX stored = board;
    FOMATRIX Matrix = board;
    FOMATRIX NewMatrix = board;
    CellTexts texts;
    RandomGenerator random;
    long long computed = 0;
    for (int generation = 1; generation <= generations; ++generation) {
        StepContext ctx{Matrix, NewMatrix, texts, size, DisplayModes{}, false, random, rule};
        referenceStep(variant, ctx);
        stepper.step();
        computed += stepper.computedColumns();
        stepper.store(stored);
        EXPECT_TRUE(sameBoards(stored, Matrix)) << "generation " << generation;
        EXPECT_EQ(stepper.population(), population(Matrix, size)) << "generation " << generation;
        if (testing::Test::HasFailure())
            break;
    }
    return computed;
}

struct Scene {
    const char *name;
    BoardSize size;
    std::vector<Placement> placements; // anywhere in the array, hidden cells too
    int generations;
};

const std::vector<Scene> &scenes()
{
    static const std::vector<Scene> list = {
        // The glider crosses rows 63/64, where a column's two words meet, and
        // hits still lifes and blinkers that have been skipped for a while.
        {"GliderCrossesWordBoundaryIntoSettledColumns",
         {60, 90},
         {{4, 46, GliderDownRight},
          {24, 70, Block},
          {30, 62, Blinker},
          {31, 75, Beehive},
          {40, 60, Toad},
          {12, 20, Beacon},
          {45, 85, Block}},
         170},
        // Live cells in the column just right of and the row just below the
        // visible board feed it for ever; a glider runs into that corner.
        {"GliderIntoTheReachBeyondTheBoard",
         {41, 33},
         {{41, 5, {"O", "O", "O"}}, {10, 33, {"OO.O"}}, {26, 15, GliderDownRight}, {5, 5, Blinker}, {20, 25, Block}},
         120},
        // Nothing lives beyond the array: the far edges see dead cells only.
        {"GlidersIntoTheDeadBorder",
         {MaxCols, MaxRows},
         {{168, 86, GliderDownRight}, {176, 96, Blinker}, {150, 97, Block}, {140, 2, Toad}, {100, 50, Block}},
         80},
        // The top and left edges: frozen under the inner variant, counted by the
        // lower-right block under the all variant.
        {"GlidersIntoTheTopAndLeftEdges",
         {50, 40},
         {{12, 10, GliderUpLeft},
          {0, 20, {"O", "O", "O"}},
          {20, 0, {"OOO"}},
          {1, 30, Blinker},
          {3, 36, GliderDownLeft},
          {30, 2, Block}},
         90},
        {"PulsarBesideStillLifes",
         {70, 70},
         {{20, 20, Pulsar}, {40, 20, Block}, {40, 30, Blinker}, {50, 50, Beehive}, {5, 60, GliderDownRight}},
         60},
    };
    return list;
}

class SteppedScenes : public testing::TestWithParam<std::tuple<StepVariant, Scene>> {};

TEST_P(SteppedScenes, MatchReferenceEveryGeneration)
{
    const auto &[variant, scene] = GetParam();
    FOMATRIX board;
    for (const Placement &placement : scene.placements)
        place(board, placement);

    const long long computed = compareEveryGeneration(variant, scene.size, board, scene.generations);
    // Every scene settles somewhere, so some columns must have been skipped.
    EXPECT_LT(computed, static_cast<long long>(scene.generations) * scene.size.cols);
}

INSTANTIATE_TEST_SUITE_P(Stepper, SteppedScenes,
                         testing::Combine(testing::Values(StepVariant::Inner, StepVariant::All, StepVariant::Torus),
                                          testing::ValuesIn(scenes())),
                         [](const auto &info) {
                             return variantName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

class SteppedSoups : public testing::TestWithParam<StepVariant> {};

// Patches of random soup on boards of every size, with random cells in the
// hidden column and row beside the visible board: the patches settle into
// still lifes and blinkers at different times, next to columns still moving.
TEST_P(SteppedSoups, MatchReferenceEveryGeneration)
{
    const StepVariant variant = GetParam();
    std::mt19937 rng(variant == StepVariant::All ? 31337u : variant == StepVariant::Inner ? 4242u : 777u);
    std::vector<BoardSize> sizes = {{30, 25}, {MaxCols, MaxRows}, {179, 99}, {31, 64}, {64, 65}, {113, 63}};
    for (int i = 0; i < 4; ++i)
        sizes.push_back({MinCols + static_cast<int>(rng() % (MaxCols - MinCols + 1)),
                         MinRows + static_cast<int>(rng() % (MaxRows - MinRows + 1))});

    long long computed = 0;
    long long columns = 0;
    constexpr int Generations = 200;
    for (const BoardSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.cols << " x " << size.rows);
        FOMATRIX board;
        const auto randomCell = [&] { return static_cast<std::uint8_t>(rng() % 100 < 30 ? 1 : 0); };
        for (int r = 0; r < MaxRows; ++r) {
            if (size.cols < MaxCols)
                board.cells[cellIndex(size.cols, r)] = randomCell();
        }
        for (int c = 0; c < MaxCols && size.rows < MaxRows; ++c)
            board.cells[cellIndex(c, size.rows)] = randomCell();
        for (int patch = 0; patch < 4; ++patch) {
            const int width = 6 + static_cast<int>(rng() % 20);
            const int height = 6 + static_cast<int>(rng() % 20);
            const int col = static_cast<int>(rng() % static_cast<unsigned>(size.cols - 5));
            const int row = static_cast<int>(rng() % static_cast<unsigned>(size.rows - 5));
            for (int c = col; c < std::min(col + width, MaxCols); ++c)
                for (int r = row; r < std::min(row + height, MaxRows); ++r)
                    board.cells[cellIndex(c, r)] = randomCell();
        }
        computed += compareEveryGeneration(variant, size, board, Generations);
        columns += static_cast<long long>(Generations) * size.cols;
        if (HasFailure())
            return;
    }
    EXPECT_LT(computed, columns / 2) << "the patches should have settled in part";
}

INSTANTIATE_TEST_SUITE_P(Stepper, SteppedSoups,
                         testing::Values(StepVariant::Inner, StepVariant::All, StepVariant::Torus),
                         [](const auto &info) { return variantName(info.param); });

// Every named rule: a random board, half alive, run and compared generation
// by generation, wrapped and bounded.
class SteppedRules : public testing::TestWithParam<std::tuple<StepVariant, int>> {};

TEST_P(SteppedRules, MatchReferenceEveryGeneration)
{
    const auto [variant, ruleIndex] = GetParam();
    std::mt19937 rng(55u + static_cast<unsigned>(ruleIndex));
    for (const BoardSize size : {BoardSize{MaxCols, MaxRows}, BoardSize{47, 65}}) {
        SCOPED_TRACE(testing::Message() << size.cols << " x " << size.rows);
        FOMATRIX board;
        for (auto &cell : board.cells)
            cell = rng() % 2;
        compareEveryGeneration(variant, size, board, 60, namedRules()[static_cast<std::size_t>(ruleIndex)].rule);
    }
}

INSTANTIATE_TEST_SUITE_P(Stepper, SteppedRules,
                         testing::Combine(testing::Values(StepVariant::All, StepVariant::Torus),
                                          testing::Range(0, static_cast<int>(namedRules().size()))),
                         [](const auto &info) {
                             std::string name = variantName(std::get<0>(info.param));
                             for (const char c : std::string(namedRules()[std::get<1>(info.param)].name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

class Skipping : public testing::TestWithParam<StepVariant> {};

TEST_P(Skipping, SettledBoardComputesNoColumnAfterTwoGenerations)
{
    FOMATRIX board;
    for (const Placement &placement :
         {Placement{5, 5, Block}, {20, 62, Blinker}, {40, 63, Toad}, {60, 30, Beacon}, {100, 90, Beehive},
          {177, 97, Block}, {150, 10, Blinker}})
        place(board, placement);
    PackedStepper stepper(GetParam(), {MaxCols, MaxRows});
    stepper.load(board);

    stepper.step();
    stepper.step();
    FOMATRIX stored = board;
    for (int generation = 3; generation <= 8; ++generation) {
        stepper.step();
        EXPECT_EQ(stepper.computedColumns(), 0) << "generation " << generation;
    }
    stepper.store(stored);
    EXPECT_TRUE(sameBoards(stored, board)) << "after an even number of generations";
}

TEST_P(Skipping, LoneGliderKeepsOnlyItsOwnColumnsComputed)
{
    FOMATRIX board;
    place(board, {80, 40, GliderDownRight});
    place(board, {20, 20, Blinker});
    PackedStepper stepper(GetParam(), {MaxCols, MaxRows});
    stepper.load(board);

    stepper.step();
    stepper.step();
    for (int generation = 3; generation <= 40; ++generation) {
        stepper.step();
        // Up to four columns differ from two generations back, plus one on each side.
        EXPECT_LE(stepper.computedColumns(), 6) << "generation " << generation;
        EXPECT_GE(stepper.computedColumns(), 3) << "generation " << generation;
    }
    EXPECT_EQ(stepper.population(), 5 + 3);
}

INSTANTIATE_TEST_SUITE_P(Stepper, Skipping, testing::Values(StepVariant::Inner, StepVariant::All),
                         [](const auto &info) { return variantName(info.param); });

class Hashing : public testing::TestWithParam<StepVariant> {};

// The hash kept column by column against the hash of the same generation
// loaded afresh, and against the boards themselves: equal boards hash alike,
// and the different boards of a soup's run all hash differently.
TEST_P(Hashing, FollowsTheVisibleCellsGenerationByGeneration)
{
    const StepVariant variant = GetParam();
    const BoardSize size{47, 33};
    std::mt19937 rng(variant == StepVariant::All ? 5u : 6u);
    FOMATRIX board;
    for (auto &cell : board.cells)
        cell = rng() % 100 < 35 ? 1 : 0;
    PackedStepper stepper(variant, size, PackedStepper::Hashing::On);
    stepper.load(board);
    std::map<std::string, std::uint64_t> hashes; // by the visible cells
    for (int generation = 0; generation <= 300; ++generation) {
        if (generation > 0)
            stepper.step();
        FOMATRIX stored = board;
        stepper.store(stored);
        PackedStepper fresh(variant, size, PackedStepper::Hashing::On);
        fresh.load(stored);
        ASSERT_EQ(stepper.hash(), fresh.hash()) << "generation " << generation;
        std::string visible;
        for (int c = 0; c < size.cols; ++c)
            visible.append(reinterpret_cast<const char *>(stored.column(c)), size.rows);
        const auto known = hashes.emplace(visible, stepper.hash()).first;
        EXPECT_EQ(known->second, stepper.hash()) << "generation " << generation;
    }
    std::set<std::uint64_t> distinct;
    for (const auto &[visible, hash] : hashes)
        distinct.insert(hash);
    EXPECT_EQ(distinct.size(), hashes.size());
    EXPECT_GT(hashes.size(), 100u) << "the soup should not have settled at once";
}

INSTANTIATE_TEST_SUITE_P(Stepper, Hashing, testing::Values(StepVariant::Inner, StepVariant::All),
                         [](const auto &info) { return variantName(info.param); });

// runGenerations against as many reference steps, from a world whose boards
// differ before the first step (the step reads Matrix and keeps the cells of
// NewMatrix it does not compute), in every display mode.
struct World {
    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    CellTexts texts;
    RandomGenerator random;
};

class Generations : public testing::TestWithParam<std::tuple<StepVariant, int>> {};

TEST_P(Generations, MatchAsManyReferenceSteps)
{
    const auto [variant, modeBits] = GetParam();
    DisplayModes modes;
    modes.ColorMode = modeBits == 1;
    modes.BinMode = modeBits == 2;
    modes.ChessMode = modeBits == 3;
    modes.SmileMode = modeBits == 4;
    std::mt19937 rng(977u * static_cast<unsigned>(modeBits) + static_cast<unsigned>(variant));

    for (const BoardSize size : {BoardSize{37, 29}, BoardSize{MaxCols, MaxRows}, BoardSize{151, 77}}) {
        for (const long long generations : {0LL, 1LL, 2LL, 90LL}) {
            SCOPED_TRACE(testing::Message() << size.cols << " x " << size.rows << ", " << generations
                                            << " generations");
            World world;
            for (auto &cell : world.Matrix.cells)
                cell = rng() % 100 < 20 ? 1 : 0;
            for (auto &cell : world.NewMatrix.cells)
                cell = rng() % 100 < 20 ? 1 : 0;
            for (auto &code : world.texts.codes)
                code = static_cast<CellCode>(rng() % CellCodeCount);
            world.random.seed(rng());
            World reference = world;

            std::vector<int> populations;
            StepContext ctx{world.Matrix, world.NewMatrix, world.texts, size, modes, false, world.random};
            runGenerations(variant, ctx, generations, [&](int count) { populations.push_back(count); });

            std::vector<int> expected;
            for (long long g = 0; g < generations; ++g) {
                StepContext refCtx{reference.Matrix, reference.NewMatrix, reference.texts, size, modes, false,
                                   reference.random};
                referenceStep(variant, refCtx);
                expected.push_back(population(reference.NewMatrix, size));
            }
            EXPECT_EQ(populations, expected);
            EXPECT_TRUE(sameBoards(world.Matrix, reference.Matrix));
            EXPECT_TRUE(sameBoards(world.NewMatrix, reference.NewMatrix));
            EXPECT_TRUE(world.texts.codes == reference.texts.codes);
            EXPECT_EQ(world.random.Random(1'000'000'000), reference.random.Random(1'000'000'000));
        }
    }
}

std::string generationsName(const testing::TestParamInfo<std::tuple<StepVariant, int>> &info)
{
    static const char *const modes[] = {"NoMode", "Colour", "Bin", "Chess", "Smile"};
    return variantName(std::get<0>(info.param)) + modes[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Stepper, Generations,
                         testing::Combine(testing::Values(StepVariant::Inner, StepVariant::All, StepVariant::Torus),
                                          testing::Range(0, 5)),
                         generationsName);

} // namespace
} // namespace vetrolia
