// The real step against the plain transcription of the rules.
//
// Random boards of random density fill the whole 180 x 100 array, hidden cells
// included, so the column right of and the row below the visible board take
// part as neighbours, and random texts stand in every cell so that a text
// written where none should be shows up. Each board runs several generations
// in a row under both steps from identical state; after every generation the
// boards, the texts and the random generator must agree.
#include "core/GenerationStep.h"
#include "ReferenceStep.h"
#include "StepVariantNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace vetrolia {
namespace {

constexpr int Generations = 4;

// Everything a step reads and writes besides its settings.
struct World {
    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    CellTexts texts;
    RandomGenerator random;

    StepContext context(BoardSize size, DisplayModes modes, bool exiting, LifeRule rule = ConwaysLife)
    {
        return StepContext{Matrix, NewMatrix, texts, size, modes, exiting, random, rule};
    }
};

void fillRandom(FOMATRIX &board, std::mt19937 &rng, unsigned livePercent)
{
    for (auto &cell : board.cells)
        cell = rng() % 100 < livePercent ? 1 : 0;
}

World randomWorld(std::mt19937 &rng)
{
    World world;
    const unsigned livePercent = rng() % 101;
    fillRandom(world.Matrix, rng, livePercent);
    // Between steps both boards agree; a NewMatrix of its own also shows
    // cells the step writes but should leave alone.
    if (rng() % 2 == 0)
        world.NewMatrix = world.Matrix;
    else
        fillRandom(world.NewMatrix, rng, livePercent);
    for (auto &code : world.texts.codes)
        code = static_cast<CellCode>(rng() % CellCodeCount);
    world.random.seed(rng());
    return world;
}

std::vector<BoardSize> boardSizes(std::mt19937 &rng)
{
    // 63 to 65 rows put the last visible row and the one below it on either
    // side of the packed step's 64-row word boundary.
    std::vector<BoardSize> sizes = {{30, 25}, {180, 100}, {179, 99}, {180, 25}, {30, 100},
                                    {113, 63}, {31, 26},  {97, 64},  {33, 65}};
    for (int i = 0; i < 5; ++i)
        sizes.push_back({MinCols + static_cast<int>(rng() % (MaxCols - MinCols + 1)),
                         MinRows + static_cast<int>(rng() % (MaxRows - MinRows + 1))});
    return sizes;
}

template <typename Cells>
testing::AssertionResult sameCells(const char *what, const Cells &step, const Cells &reference)
{
    for (int i = 0; i < BoardCellCount; ++i) {
        if (step[i] != reference[i]) {
            return testing::AssertionFailure()
                   << what << " first differ at cell (" << i / MaxRows << ", " << i % MaxRows
                   << "): step " << int(step[i]) << ", reference " << int(reference[i]);
        }
    }
    return testing::AssertionSuccess();
}

// Bit 0 ColorMode, bit 1 BinMode, bit 2 ChessMode, bit 3 SmileMode.
DisplayModes modesFromBits(int bits)
{
    DisplayModes modes;
    modes.ColorMode = (bits & 1) != 0;
    modes.BinMode = (bits & 2) != 0;
    modes.ChessMode = (bits & 4) != 0;
    modes.SmileMode = (bits & 8) != 0;
    return modes;
}

using EquivalenceParam = std::tuple<StepVariant, int>;

class StepEquivalence : public testing::TestWithParam<EquivalenceParam> {};

TEST_P(StepEquivalence, MatchesReferenceOnRandomBoards)
{
    const auto [variant, modeBits] = GetParam();
    const DisplayModes modes = modesFromBits(modeBits);
    std::mt19937 rng(7919u * static_cast<unsigned>(modeBits) + static_cast<unsigned>(variant));

    for (const BoardSize size : boardSizes(rng)) {
        for (const bool exiting : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.cols << " x " << size.rows
                                            << (exiting ? ", FKilepes set" : ""));
            World step = randomWorld(rng);
            World reference = step;
            for (int generation = 1; generation <= Generations; ++generation) {
                SCOPED_TRACE(testing::Message() << "generation " << generation);
                StepContext stepContext = step.context(size, modes, exiting);
                StepContext referenceContext = reference.context(size, modes, exiting);
                runStep(variant, stepContext);
                referenceStep(variant, referenceContext);

                ASSERT_TRUE(sameCells("Matrix", step.Matrix.cells, reference.Matrix.cells));
                ASSERT_TRUE(sameCells("NewMatrix", step.NewMatrix.cells, reference.NewMatrix.cells));
                ASSERT_TRUE(sameCells("texts", step.texts.codes, reference.texts.codes));
                // Equal next draws mean both steps drew equally often.
                ASSERT_EQ(step.random.Random(1'000'000'000), reference.random.Random(1'000'000'000));
            }
        }
    }
}

std::string paramName(const testing::TestParamInfo<EquivalenceParam> &info)
{
    const auto [variant, modeBits] = info.param;
    const DisplayModes modes = modesFromBits(modeBits);
    std::string name = variantName(variant);
    if (modes.ColorMode)
        name += "Color";
    if (modes.BinMode)
        name += "Bin";
    if (modes.ChessMode)
        name += "Chess";
    if (modes.SmileMode)
        name += "Smile";
    if (modeBits == 0)
        name += "NoMode";
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryModeCombination, StepEquivalence,
                         testing::Combine(testing::Values(StepVariant::Inner, StepVariant::All, StepVariant::Torus),
                                          testing::Range(0, 16)),
                         paramName);

// Every named rule, in both variants, through both of the real step's paths:
// the packed one (no texts) and the byte one (each text mode).
using RuleParam = std::tuple<StepVariant, int>;

class RuleEquivalence : public testing::TestWithParam<RuleParam> {};

TEST_P(RuleEquivalence, MatchesReferenceOnRandomBoards)
{
    const auto [variant, ruleIndex] = GetParam();
    const LifeRule rule = namedRules()[static_cast<std::size_t>(ruleIndex)].rule;
    std::mt19937 rng(104729u * static_cast<unsigned>(ruleIndex) + static_cast<unsigned>(variant));
    for (const int modeBits : {0, 1, 2, 4, 8}) {
        for (const BoardSize size : boardSizes(rng)) {
            SCOPED_TRACE(testing::Message() << "modes " << modeBits << ", " << size.cols << " x " << size.rows);
            World step = randomWorld(rng);
            World reference = step;
            for (int generation = 1; generation <= Generations; ++generation) {
                SCOPED_TRACE(testing::Message() << "generation " << generation);
                StepContext stepContext = step.context(size, modesFromBits(modeBits), false, rule);
                StepContext referenceContext = reference.context(size, modesFromBits(modeBits), false, rule);
                runStep(variant, stepContext);
                referenceStep(variant, referenceContext);
                ASSERT_TRUE(sameCells("NewMatrix", step.NewMatrix.cells, reference.NewMatrix.cells));
                ASSERT_TRUE(sameCells("texts", step.texts.codes, reference.texts.codes));
                ASSERT_EQ(step.random.Random(1'000'000'000), reference.random.Random(1'000'000'000));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    NamedRules, RuleEquivalence,
    testing::Combine(testing::Values(StepVariant::Inner, StepVariant::All, StepVariant::Torus),
                     testing::Range(0, static_cast<int>(namedRules().size()))),
    [](const testing::TestParamInfo<RuleParam> &info) {
        std::string name = variantName(std::get<0>(info.param));
        for (const char c : std::string(namedRules()[static_cast<std::size_t>(std::get<1>(info.param))].name))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

} // namespace
} // namespace vetrolia
