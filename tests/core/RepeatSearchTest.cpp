// The search for the first repeated generation against a plain scan that
// keeps every generation whole and steps with the reference step: known
// oscillators and still lifes, a glider that settles in the corner, live
// cells beside the visible board, and random soups, in both variants; then
// the bound on the generations, and the table's handling of equal hashes.
// Boards are drawn as rows of 'O' (live) and '.' (dead).
#include "PatternPictures.h"
#include "core/PackedStepper.h"
#include "core/RepeatSearch.h"
#include "ReferenceStep.h"
#include "StepVariantNames.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace vetrolia {

void PrintTo(const Repeat &repeat, std::ostream *os)
{
    *os << "{first generation " << repeat.firstGeneration << ", period " << repeat.period << "}";
}

namespace {

struct Placement {
    int col;
    int row;
    Picture picture;
};

FOMATRIX boardOf(const std::vector<Placement> &placements)
{
    FOMATRIX board;
    for (const Placement &p : placements)
        for (std::size_t r = 0; r < p.picture.size(); ++r)
            for (std::size_t c = 0; c < p.picture[r].size(); ++c)
                board.set(p.col + int(c), p.row + int(r), p.picture[r][c] == 'O');
    return board;
}

// What a run saw: the first repeat within its limit, the population after
// each generation, and the board at the last generation it computed.
struct Outcome {
    std::optional<Repeat> repeat;
    std::vector<int> populations;
    FOMATRIX board;
};

// Every generation is kept whole, all 18000 cells, in an ordered map, so a
// repeat is found by comparing boards, never by a hash.
Outcome plainScan(StepVariant variant, const FOMATRIX &start, BoardSize size, long long limit,
                  LifeRule rule = ConwaysLife)
{
    const auto whole = [](const FOMATRIX &board) { return std::string(board.cells.begin(), board.cells.end()); };
    std::map<std::string, long long> seen{{whole(start), 0}};
    FOMATRIX Matrix = start;
    FOMATRIX NewMatrix = start;
    CellTexts texts;
    RandomGenerator random;
    Outcome scan;
    for (long long n = 1; n <= limit && !scan.repeat; ++n) {
        StepContext ctx{Matrix, NewMatrix, texts, size, DisplayModes{}, false, random, rule};
        referenceStep(variant, ctx);
        scan.populations.push_back(population(Matrix, size));
        const auto [earlier, added] = seen.emplace(whole(Matrix), n);
        if (!added)
            scan.repeat = Repeat{earlier->second, n - earlier->second};
    }
    scan.board = Matrix;
    return scan;
}

Outcome search(StepVariant variant, const FOMATRIX &start, BoardSize size, long long maxSteps)
{
    Outcome result{std::nullopt, {}, start};
    result.repeat = runUntilRepeat(variant, result.board, size, maxSteps,
                                   [&](int count) { result.populations.push_back(count); });
    return result;
}

struct KnownCase {
    const char *name;
    BoardSize size;
    std::vector<Placement> placements; // hidden cells too
    Repeat expected;
};

void PrintTo(const KnownCase &known, std::ostream *os) { *os << known.name; }

const std::vector<KnownCase> &knownCases()
{
    static const std::vector<KnownCase> list = {
        {"EmptyBoard", {30, 25}, {}, {0, 1}},
        {"Block", {30, 25}, {{10, 10, Block}}, {0, 1}},
        {"Blinker", {30, 25}, {{10, 10, Blinker}}, {0, 2}},
        {"Pulsar", {40, 40}, {{13, 13, Pulsar}}, {0, 3}},
        {"Pentadecathlon", {40, 30}, {{15, 13, Pentadecathlon}}, {0, 15}},
        // The row and column beyond the board stay dead, so the glider
        // crashes into the corner and leaves a block in it.
        {"GliderIntoTheBottomRightCorner", {30, 25}, {{20, 15, GliderDownRight}}, {31, 1}},
        // Three live cells right of the board, never stepped, grow a still
        // column of three beside them on the board's last column.
        {"LiveCellsRightOfTheBoard", {30, 25}, {{30, 10, {"O", "O", "O"}}}, {3, 1}},
        // A blinker below the board, never stepped, feeds row 24 as it stands
        // until that settles; the blinker on the board keeps its period.
        {"LiveCellsBelowTheBoard", {30, 25}, {{12, 25, Blinker}, {3, 3, Blinker}}, {3, 2}},
    };
    return list;
}

class KnownPatterns : public testing::TestWithParam<std::tuple<StepVariant, KnownCase>> {};

TEST_P(KnownPatterns, RepeatAsThePlainScanFindsIt)
{
    const auto &[variant, known] = GetParam();
    const FOMATRIX start = boardOf(known.placements);

    const Outcome plain = plainScan(variant, start, known.size, 200);
    const Outcome found = search(variant, start, known.size, 1'000'000);
    EXPECT_EQ(plain.repeat, known.expected);
    EXPECT_EQ(found.repeat, known.expected);
    EXPECT_EQ(found.populations, plain.populations);
    EXPECT_TRUE(found.board == plain.board);
}

INSTANTIATE_TEST_SUITE_P(Search, KnownPatterns,
                         testing::Combine(testing::Values(StepVariant::Inner, StepVariant::All),
                                          testing::ValuesIn(knownCases())),
                         [](const auto &info) {
                             return variantName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

// Random soups fill the whole array, the hidden cells beside the visible
// board included. Each run is checked with the bound at the repeat (found,
// the board at the repeating generation, as --steps leaves it) and one
// generation short of it (not found, the board at the bound).
class Soups : public testing::TestWithParam<StepVariant> {};

TEST_P(Soups, MatchThePlainScanAndStepsToTheSameBoard)
{
    const StepVariant variant = GetParam();
    std::mt19937 rng(variant == StepVariant::All ? 2718u : variant == StepVariant::Inner ? 1618u : 1414u);
    int repeated = 0;
    for (const BoardSize size : {BoardSize{30, 25}, BoardSize{33, 25}, BoardSize{41, 27}, BoardSize{30, 36}}) {
        SCOPED_TRACE(testing::Message() << size.cols << " x " << size.rows);
        FOMATRIX start;
        const unsigned livePercent = 20 + rng() % 30;
        for (auto &cell : start.cells)
            cell = rng() % 100 < livePercent ? 1 : 0;

        constexpr long long Limit = 4000;
        const Outcome plain = plainScan(variant, start, size, Limit);
        const long long n = plain.repeat ? plain.repeat->firstGeneration + plain.repeat->period : Limit;
        const Outcome found = search(variant, start, size, n);
        EXPECT_EQ(found.repeat, plain.repeat);
        EXPECT_EQ(found.populations, plain.populations);
        EXPECT_TRUE(found.board == plain.board);

        FOMATRIX Matrix = start;
        FOMATRIX NewMatrix = start;
        CellTexts texts;
        RandomGenerator random;
        StepContext ctx{Matrix, NewMatrix, texts, size, DisplayModes{}, false, random};
        runGenerations(variant, ctx, n, [](int) {});
        EXPECT_TRUE(found.board == Matrix) << "as many generations of --steps";

        if (!plain.repeat)
            continue;
        ++repeated;
        const Outcome short1 = search(variant, start, size, n - 1);
        EXPECT_EQ(short1.repeat, std::nullopt);
        EXPECT_EQ(short1.populations.size(), static_cast<std::size_t>(n - 1));
        const Outcome plainShort = plainScan(variant, start, size, n - 1);
        EXPECT_TRUE(short1.board == plainShort.board);
    }
    EXPECT_GE(repeated, 3) << "most soups settle within the scan's limit";
}

INSTANTIATE_TEST_SUITE_P(Search, Soups, testing::Values(StepVariant::Inner, StepVariant::All, StepVariant::Torus),
                         [](const auto &info) { return variantName(info.param); });

// On the torus a glider never meets an edge: it comes back where it started
// once it has crossed the board a whole number of times both ways, after
// 4 x lcm(30, 25) = 600 generations. Cells outside the board play no part.
TEST(Search, AGliderOnTheTorusComesBackAfterCrossingTheBoard)
{
    const FOMATRIX start = boardOf({{20, 15, GliderDownRight}, {30, 3, Block}, {5, 25, Blinker}});
    const Outcome found = search(StepVariant::Torus, start, {30, 25}, 1000);
    EXPECT_EQ(found.repeat, (Repeat{0, 600}));
    const Outcome plain = plainScan(StepVariant::Torus, start, {30, 25}, 1000);
    EXPECT_EQ(plain.repeat, found.repeat);
    EXPECT_TRUE(found.board == plain.board);
}

// The search steps by the rule it is given: HighLife's replicator copies
// itself round the torus until the copies settle, as the plain scan by
// HighLife finds, while under Conway's rule the same cells go another way.
TEST(Search, FollowsTheRuleItIsGiven)
{
    const FOMATRIX start = boardOf({{14, 10, {"..OOO", ".O..O", "O...O", "O..O.", "OOO.."}}});
    const LifeRule highLife = *parseRule("B36/S23").rule;
    const BoardSize size{40, 30};
    FOMATRIX board = start;
    std::vector<int> populations;
    const std::optional<Repeat> found = runUntilRepeat(
        StepVariant::Torus, board, size, 5000, [&](int count) { populations.push_back(count); }, highLife);
    const Outcome plain = plainScan(StepVariant::Torus, start, size, 5000, highLife);
    ASSERT_TRUE(plain.repeat.has_value());
    EXPECT_EQ(found, plain.repeat);
    EXPECT_EQ(populations, plain.populations);
    EXPECT_TRUE(board == plain.board);
    EXPECT_NE(plainScan(StepVariant::Torus, start, size, 5000).populations, plain.populations);
}

TEST(Search, NoStepsLeaveTheBoardAlone)
{
    const FOMATRIX start = boardOf({{10, 10, Blinker}});
    const Outcome none = search(StepVariant::All, start, {30, 25}, 0);
    EXPECT_EQ(none.repeat, std::nullopt);
    EXPECT_TRUE(none.populations.empty());
    EXPECT_TRUE(none.board == start);
}

// Generations sharing a hash, 0 (the empty slots' mark) and 1 among them,
// while the table grows from its first 1024 slots to 8192.
TEST(GenerationHashes, OffersEveryGenerationStoredUnderAHash)
{
    const auto hashOf = [](long long g) -> std::uint64_t {
        if (g % 5 == 0)
            return 0;
        if (g % 5 == 1)
            return 1;
        return 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(g);
    };
    GenerationHashes seen;
    constexpr long long Count = 5000;
    for (long long g = 0; g < Count; ++g)
        seen.insert(hashOf(g), g);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(Count));

    for (long long g = 0; g < Count; ++g) {
        long long offered = 0;
        const auto found = seen.find(hashOf(g), [&](long long m) {
            ++offered;
            EXPECT_EQ(hashOf(m) <= 1, hashOf(g) <= 1) << "only generations under an equal hash are offered";
            return m == g;
        });
        ASSERT_EQ(found, g);
        if (hashOf(g) > 1) {
            EXPECT_EQ(offered, 1);
        }
    }

    std::vector<long long> offered;
    EXPECT_EQ(seen.find(0, [&](long long m) {
        offered.push_back(m);
        return false;
    }),
              std::nullopt);
    EXPECT_EQ(offered.size(), static_cast<std::size_t>(2 * Count / 5)) << "every generation under 0 and 1";
    EXPECT_EQ(seen.find(0x9E3779B97F4A7C15ull * 7, [](long long) { return false; }), std::nullopt);
    EXPECT_EQ(seen.find(0x9E3779B97F4A7C15ull * 5, [](long long) { return true; }), std::nullopt)
        << "a hash nothing was stored under offers nothing";
}

} // namespace
} // namespace vetrolia
