// The board's history, driven as the window drives it: a generation is a step
// on the board, a raised counter and recordGeneration; an edit changes the
// board and calls recordEdit; back and forward are moveTo. Every entry must
// bring back exactly what the screen and the graph showed, within the memory
// budget, and the repeats it reports must be the ones a plain scan of the
// run's boards finds. Boards are drawn as rows of 'O' (live) and '.' (dead).
#include "PatternPictures.h"
#include "core/BoardHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vetrolia {

static void PrintTo(const Cycle &cycle, std::ostream *os)
{
    *os << "from generation " << cycle.firstGeneration << ", period " << cycle.period
        << (cycle.extinct ? ", extinct" : "");
}

namespace {

using Points = std::vector<PopulationSeries::Entry>;

constexpr std::uint32_t Seed = 20240611u;

// Ten in a row settles into the pentadecathlon.
const Picture TenInARow = {"OOOOOOOOOO"};
// Dies in two generations: the middle cell outlives the ends by one.
const Picture Diagonal = {"O..", ".O.", "..O"};

// Draws picture into both boards with its top-left corner at (col, row).
void place(BoardState &board, int col, int row, const Picture &picture)
{
    for (std::size_t r = 0; r < picture.size(); ++r)
        for (std::size_t c = 0; c < picture[r].size(); ++c) {
            board.Matrix.set(col + int(c), row + int(r), picture[r][c] == 'O');
            board.NewMatrix.set(col + int(c), row + int(r), picture[r][c] == 'O');
        }
}

// Random cells in the whole array, hidden ones too; visible live cells show
// the text the mode gives them.
void fillRandom(BoardState &board, std::uint32_t seed, DisplayMode mode, unsigned livePercent = 35)
{
    std::mt19937 rng(seed);
    for (auto &cell : board.NewMatrix.cells)
        cell = rng() % 100 < livePercent ? 1 : 0;
    board.Matrix = board.NewMatrix;
    board.Texts = CellTexts{};
    for (int c = 0; c < board.ColCount; ++c)
        for (int r = 0; r < board.RowCount; ++r) {
            if (!board.NewMatrix.alive(c, r))
                continue;
            switch (mode) {
            case DisplayMode::Colors: break;
            case DisplayMode::Digits: board.Texts.set(c, r, OneText); break;
            case DisplayMode::Chess: board.Texts.set(c, r, chessText(int(rng() % ChessSymbolCount))); break;
            case DisplayMode::Emoji: board.Texts.set(c, r, smileText(int(rng() % SmileSymbolCount))); break;
            }
        }
    setDisplayMode(board.Modes, mode);
}

const char *variantName(StepVariant variant)
{
    return variant == StepVariant::All ? "all cells" : "inner cells";
}

// What the window showed at one entry, the graph included.
struct Screen {
    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    CellTexts Texts;
    BoardSize size;
    long long counter = 0;
    Points series;
};

template <typename Cells>
testing::AssertionResult sameCells(const char *what, const Cells &actual, const Cells &expected)
{
    for (int i = 0; i < BoardCellCount; ++i)
        if (actual[i] != expected[i])
            return testing::AssertionFailure() << what << " first differ at cell (" << i / MaxRows << ", "
                                               << i % MaxRows << "): " << int(actual[i]) << " instead of "
                                               << int(expected[i]);
    return testing::AssertionSuccess();
}

testing::AssertionResult sameScreen(const Screen &actual, const Screen &expected)
{
    for (const auto &result : {sameCells("Matrix", actual.Matrix.cells, expected.Matrix.cells),
                               sameCells("NewMatrix", actual.NewMatrix.cells, expected.NewMatrix.cells),
                               sameCells("texts", actual.Texts.codes, expected.Texts.codes)})
        if (!result)
            return result;
    if (actual.size != expected.size)
        return testing::AssertionFailure() << "size " << actual.size.cols << " x " << actual.size.rows
                                           << " instead of " << expected.size.cols << " x "
                                           << expected.size.rows;
    if (actual.counter != expected.counter)
        return testing::AssertionFailure() << "counter " << actual.counter << " instead of " << expected.counter;
    if (actual.series != expected.series)
        return testing::AssertionFailure() << "series of " << actual.series.size() << " points instead of "
                                           << expected.series.size() << " differs";
    return testing::AssertionSuccess();
}

// The board, the graph's series and the history as the window holds them.
struct Session {
    BoardState board;
    PopulationSeries series;
    BoardHistory history;
    RandomGenerator random{Seed};
    StepVariant variant = StepVariant::Inner;
    LifeRule rule = ConwaysLife;

    explicit Session(std::size_t budget = BoardHistory::DefaultBudget,
                     std::size_t seriesCapacity = PopulationSeries::DefaultCapacity)
        : series(seriesCapacity), history(budget)
    {
    }

    void start() { history.start(board); }
    void step(int generations = 1)
    {
        for (int i = 0; i < generations; ++i) {
            StepContext ctx{board.Matrix, board.NewMatrix, board.Texts, board.size(), board.Modes, false, random, rule};
            runStep(variant, ctx);
            ++board.allapotszamlalo;
            history.recordGeneration(board, variant, board.allapotszamlalo, series, rule);
        }
    }
    void edit(bool restartSeries = false) { history.recordEdit(board, series, restartSeries); }
    void clear()
    {
        board.clearVisible();
        board.allapotszamlalo = 0;
        edit(true);
    }
    bool moveTo(std::size_t index) { return history.moveTo(index, board, series); }
    bool back() { return moveTo(history.position() - 1); }
    bool forward() { return moveTo(history.position() + 1); }
    Screen screen() const
    {
        return {board.Matrix, board.NewMatrix, board.Texts, board.size(), board.allapotszamlalo, series.entries()};
    }
};

// Moves back through every entry to the oldest, then forward to the newest,
// comparing each with what was shown when it was recorded.
void walkBackAndForth(Session &s, const std::vector<Screen> &screens)
{
    ASSERT_EQ(s.history.size(), screens.size());
    ASSERT_TRUE(s.history.atNewest());
    for (std::size_t i = screens.size() - 1; i-- > 0;) {
        SCOPED_TRACE(testing::Message() << "back to entry " << i);
        s.back();
        ASSERT_EQ(s.history.position(), i);
        ASSERT_TRUE(sameScreen(s.screen(), screens[i]));
    }
    EXPECT_TRUE(s.history.atOldest());
    for (std::size_t i = 1; i < screens.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "forward to entry " << i);
        s.forward();
        ASSERT_TRUE(sameScreen(s.screen(), screens[i]));
    }
    EXPECT_TRUE(s.history.atNewest());
}

// ---------------------------------------------------------------------------
// Back and forward through generations, in every variant and display mode.

using RoundTripParam = std::tuple<StepVariant, DisplayMode>;

class BoardHistoryRoundTrip : public testing::TestWithParam<RoundTripParam> {};

TEST_P(BoardHistoryRoundTrip, EveryGenerationComesBackAsItWas)
{
    const auto [variant, mode] = GetParam();
    constexpr int Generations = 25;
    Session s;
    s.variant = variant;
    s.board.ColCount = 47;
    s.board.RowCount = 33;
    fillRandom(s.board, Seed + static_cast<std::uint32_t>(mode), mode);
    // A run that did not start at 0, with points of earlier generations on
    // the graph: going back to the start leaves them as they were.
    s.board.allapotszamlalo = 7;
    for (long long g = 5; g <= 7; ++g)
        s.series.record(g, 100 + int(g));
    s.start();

    std::vector<Screen> screens{s.screen()};
    for (int g = 1; g <= Generations; ++g) {
        s.step();
        screens.push_back(s.screen());
    }
    if (s.board.Modes.writesTexts()) {
        ASSERT_FALSE(sameCells("texts", screens[1].Texts.codes, screens[Generations].Texts.codes))
            << "the run should change the texts, or they are not put to the test";
    }

    walkBackAndForth(s, screens);
    // Jumps of any length land on the same screens.
    EXPECT_TRUE(s.moveTo(0));
    EXPECT_TRUE(sameScreen(s.screen(), screens[0]));
    EXPECT_TRUE(s.moveTo(Generations));
    EXPECT_TRUE(sameScreen(s.screen(), screens[Generations]));
    EXPECT_TRUE(s.moveTo(12));
    EXPECT_TRUE(sameScreen(s.screen(), screens[12]));
}

std::string roundTripName(const testing::TestParamInfo<RoundTripParam> &info)
{
    const auto [variant, mode] = info.param;
    static const char *const modeNames[] = {"Colors", "Digits", "Chess", "Emoji"};
    return std::string(variant == StepVariant::All ? "AllCells" : "InnerCells") + modeNames[int(mode)];
}

INSTANTIATE_TEST_SUITE_P(BoardHistory, BoardHistoryRoundTrip,
                         testing::Combine(testing::Values(StepVariant::Inner, StepVariant::All),
                                          testing::Values(DisplayMode::Colors, DisplayMode::Digits,
                                                          DisplayMode::Chess, DisplayMode::Emoji)),
                         roundTripName);

// ---------------------------------------------------------------------------
// Edits between generations.

// A visible dead cell, to click on.
CellPosition deadCell(const BoardState &board)
{
    for (int c = 0; c < board.ColCount; ++c)
        for (int r = 0; r < board.RowCount; ++r)
            if (!board.NewMatrix.alive(c, r))
                return {c, r};
    ADD_FAILURE() << "no dead visible cell";
    return {};
}

TEST(BoardHistory, EditsComeBackWithTheirSizeAndAFullSeries)
{
    // A series of 5 points is full after five generations, so later ones push
    // points out, which going back must put back; the clear restarts it.
    Session s(BoardHistory::DefaultBudget, 5);
    s.board.ColCount = 40;
    s.board.RowCount = 30;
    fillRandom(s.board, Seed, DisplayMode::Digits);
    s.start();
    std::vector<Screen> screens{s.screen()};
    const auto generations = [&](int count) {
        for (int i = 0; i < count; ++i) {
            s.step();
            screens.push_back(s.screen());
        }
    };
    const auto edited = [&](bool restartSeries) {
        s.edit(restartSeries);
        screens.push_back(s.screen());
    };

    generations(3);
    s.board.markCellLive(deadCell(s.board), displayModeInfo(DisplayMode::Digits).clickText);
    edited(false);
    generations(4);
    ASSERT_EQ(s.series.entries().front().generation, 3) << "the series should have pushed points out";
    s.board.ColCount = 35; // columns 35..39 keep their cells, hidden
    edited(false);
    generations(1);
    // A step that failed before its final copy leaves the boards apart.
    s.board.NewMatrix.set(2, 2, !s.board.NewMatrix.alive(2, 2));
    edited(false);
    generations(1);
    s.clear();
    screens.push_back(s.screen());
    EXPECT_TRUE(s.series.empty());
    generations(6);
    s.board.ColCount = 40;
    edited(false);
    generations(2);

    walkBackAndForth(s, screens);
}

TEST(BoardHistory, AnEditThatChangesNothingIsNoEntry)
{
    Session s;
    s.board.ColCount = 40;
    s.board.RowCount = 30;
    setDisplayMode(s.board.Modes, DisplayMode::Digits);
    place(s.board, 10, 10, {"O", "O", "O"});
    for (int r = 10; r <= 12; ++r)
        s.board.Texts.set(10, r, OneText);
    s.start();
    s.edit();
    s.board.RowCount = 30; // what it was
    s.edit();
    s.board.markCellLive({10, 11}, displayModeInfo(DisplayMode::Digits).clickText); // live, showing "1"
    s.edit();
    EXPECT_EQ(s.history.size(), 1u);

    // A clear of an empty board at 0 with an empty graph changes nothing;
    // restarting a graph that has points is an entry, to bring them back.
    Session empty;
    empty.start();
    empty.clear();
    EXPECT_EQ(empty.history.size(), 1u);
    empty.series.record(1, 5);
    empty.series.record(2, 6);
    empty.clear();
    ASSERT_EQ(empty.history.size(), 2u);
    EXPECT_TRUE(empty.series.empty());
    empty.back();
    EXPECT_EQ(empty.series.entries(), (Points{{1, 5}, {2, 6}}));
}

TEST(BoardHistory, AnEditAfterSteppingBackDropsTheEntriesAhead)
{
    Session s;
    s.board.ColCount = 40;
    s.board.RowCount = 30;
    fillRandom(s.board, Seed, DisplayMode::Chess);
    s.start();
    std::vector<Screen> screens{s.screen()};
    for (int g = 1; g <= 5; ++g) {
        s.step();
        screens.push_back(s.screen());
    }
    s.back();
    s.back();
    s.board.markCellLive(deadCell(s.board), displayModeInfo(DisplayMode::Chess).clickText);
    s.edit();
    screens.resize(4);
    screens.push_back(s.screen());
    EXPECT_EQ(s.series.entries(), screens[3].series) << "no points of the dropped generations";

    walkBackAndForth(s, screens);

    // A generation after stepping back drops them too. Its symbols are drawn
    // anew, its cells are those of the generation it replaces.
    s.moveTo(1);
    s.step();
    EXPECT_EQ(s.history.size(), 3u);
    EXPECT_TRUE(s.history.atNewest());
    EXPECT_TRUE(sameCells("NewMatrix", s.board.NewMatrix.cells, screens[2].NewMatrix.cells));
    EXPECT_EQ(s.series.entries(), screens[2].series);
}

TEST(BoardHistory, MoveToSaysWhetherTheTextsWereMadeForTheBoardsModes)
{
    const DisplayMode modes[] = {DisplayMode::Colors, DisplayMode::Digits, DisplayMode::Chess, DisplayMode::Emoji};
    for (const DisplayMode recorded : modes)
        for (const DisplayMode current : modes) {
            SCOPED_TRACE(testing::Message() << "recorded in " << int(recorded) << ", shown in " << int(current));
            Session s;
            fillRandom(s.board, Seed, recorded);
            s.start();
            s.step();
            const Screen first = s.screen();
            s.step();
            setDisplayMode(s.board.Modes, current);
            EXPECT_EQ(s.back(), recorded == current);
            EXPECT_TRUE(sameCells("texts", s.board.Texts.codes, first.Texts.codes))
                << "the texts come back even so";
            DisplayModes expected;
            setDisplayMode(expected, current);
            EXPECT_EQ(s.board.Modes, expected) << "the board keeps its modes";
        }
}

// ---------------------------------------------------------------------------
// Going to a generation clicked on the graph.

TEST(BoardHistory, FindGenerationLooksBackWithinTheSeriesShown)
{
    Session s;
    s.board.ColCount = 40;
    s.board.RowCount = 30;
    fillRandom(s.board, Seed, DisplayMode::Colors);
    s.start();
    s.step(3);
    s.board.markCellLive(deadCell(s.board), 0); // an edit that keeps the series
    s.edit();
    s.step(3); // 4..6
    s.clear();
    const std::size_t clearIndex = s.history.position();
    place(s.board, 10, 10, Blinker);
    s.edit();
    s.step(4); // 1..4 again

    const auto found = [&](long long generation) -> std::optional<long long> {
        const std::optional<std::size_t> index = s.history.findGeneration(generation);
        if (!index)
            return std::nullopt;
        EXPECT_TRUE(s.history.isGenerationAt(*index));
        EXPECT_EQ(s.history.counterAt(*index), generation);
        return static_cast<long long>(*index);
    };
    EXPECT_EQ(found(2), static_cast<long long>(clearIndex) + 3);
    EXPECT_EQ(found(5), std::nullopt) << "not across the clear that restarted the series";
    EXPECT_EQ(found(0), std::nullopt) << "the clear is no generation";
    EXPECT_EQ(found(9), std::nullopt);

    s.moveTo(clearIndex + 3);
    EXPECT_EQ(found(2), static_cast<long long>(clearIndex) + 3);
    EXPECT_EQ(found(3), std::nullopt) << "not ahead of the entry on screen";

    s.moveTo(clearIndex - 1);
    EXPECT_EQ(found(5), static_cast<long long>(clearIndex) - 2);
    EXPECT_EQ(found(2), 2) << "across the edit that kept the series";

    // Of two generations with one number, the newer.
    s.board.allapotszamlalo = 1;
    s.edit();
    s.step(2);
    EXPECT_EQ(found(2), static_cast<long long>(s.history.position()) - 1);
}

TEST(BoardHistory, GoingToAGenerationEqualsRunningToIt)
{
    constexpr int Generations = 20;
    Session s;
    s.variant = StepVariant::All;
    fillRandom(s.board, Seed, DisplayMode::Emoji);
    s.start();
    s.step(Generations);
    // The graph shows the generations up to the one on screen: each jump goes back.
    for (const int g : {Generations, 12, 7, 1}) {
        SCOPED_TRACE(g);
        Session run;
        run.variant = StepVariant::All;
        fillRandom(run.board, Seed, DisplayMode::Emoji);
        run.step(g);
        const std::optional<std::size_t> index = s.history.findGeneration(g);
        ASSERT_TRUE(index.has_value());
        EXPECT_TRUE(s.moveTo(*index));
        EXPECT_TRUE(sameScreen(s.screen(), run.screen()));
    }
}

// ---------------------------------------------------------------------------
// The memory budget.

// The bytes of the start entry and of each colour-mode generation after it,
// whose texts are those of the start.
struct EntryCosts {
    std::size_t start;
    std::size_t generation;
};

EntryCosts colourEntryCosts()
{
    Session s;
    fillRandom(s.board, Seed, DisplayMode::Colors);
    s.start();
    const std::size_t start = s.history.bytes();
    s.step();
    return {start, s.history.bytes() - start};
}

TEST(BoardHistoryBudget, TheOldestGoFirstAndTheBytesStayWithin)
{
    const EntryCosts cost = colourEntryCosts();
    ASSERT_EQ(cost.start, cost.generation + sizeof(CellTexts))
        << "the start owns the texts, the generations share them";
    for (const std::size_t held : {6u, 2u}) {
        SCOPED_TRACE(testing::Message() << held << " entries");
        const std::size_t budget = held * cost.generation + sizeof(CellTexts);
        Session s(budget, 8);
        s.board.ColCount = 40;
        s.board.RowCount = 30;
        fillRandom(s.board, Seed, DisplayMode::Colors);
        s.start();
        std::vector<Screen> screens{s.screen()};
        for (int g = 1; g <= 30; ++g) {
            s.step();
            screens.push_back(s.screen());
            ASSERT_LE(s.history.bytes(), budget);
            ASSERT_EQ(s.history.size(), std::min<std::size_t>(held, g + 1));
            // Held: the newest, whole; the texts counted once.
            ASSERT_EQ(s.history.counterAt(0), g + 1 - static_cast<long long>(s.history.size()));
            ASSERT_EQ(s.history.bytes(), s.history.size() * cost.generation + sizeof(CellTexts));
        }
        s.moveTo(0);
        EXPECT_TRUE(s.history.atOldest());
        EXPECT_TRUE(sameScreen(s.screen(), screens[30 - held + 1]));
        s.moveTo(held - 1);
        EXPECT_TRUE(sameScreen(s.screen(), screens[30]));
    }

    // Not even room for one: the two newest stay all the same.
    Session tight(1);
    fillRandom(tight.board, Seed, DisplayMode::Chess);
    tight.start();
    tight.step(5);
    ASSERT_EQ(tight.history.size(), 2u);
    const Screen newest = tight.screen();
    tight.back();
    EXPECT_EQ(tight.board.allapotszamlalo, 4);
    tight.forward();
    EXPECT_TRUE(sameScreen(tight.screen(), newest));
}

TEST(BoardHistoryBudget, ColourModeHoldsFarMoreThanATextMode)
{
    // Twenty text-mode entries' worth; in colour mode the step writes no
    // texts, so the entries share them.
    const std::size_t budget = 20 * (colourEntryCosts().generation + sizeof(CellTexts));
    std::size_t held[2] = {};
    for (const DisplayMode mode : {DisplayMode::Colors, DisplayMode::Chess}) {
        Session s(budget);
        s.variant = StepVariant::All;
        fillRandom(s.board, Seed, mode);
        s.start();
        s.step(300);
        EXPECT_LE(s.history.bytes(), budget);
        held[mode == DisplayMode::Colors ? 0 : 1] = s.history.size();
    }
    EXPECT_GE(held[1], 18u);
    EXPECT_LE(held[1], 20u);
    EXPECT_GE(held[0], 5 * held[1]) << held[0] << " colour-mode entries against " << held[1];
}

TEST(BoardHistoryBudget, TheDefaultHoldsTenThousandColourOrTwoThousandTextGenerations)
{
    const struct {
        DisplayMode mode;
        int generations;
    } cases[] = {{DisplayMode::Colors, 10'000}, {DisplayMode::Chess, 2'000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.mode));
        Session s;
        s.variant = StepVariant::All;
        fillRandom(s.board, Seed, c.mode); // 180 x 100
        s.start();
        s.step(c.generations);
        EXPECT_EQ(s.history.size(), std::size_t(c.generations) + 1);
        EXPECT_EQ(s.history.counterAt(0), 0) << "nothing evicted";
        EXPECT_LE(s.history.bytes(), s.history.budget());
    }
}

// ---------------------------------------------------------------------------
// Repeats.

// The boards of one run, and the first repeat among them, found by comparing
// each new board with every earlier one of equal bytes' hash.
class PlainRepeats {
public:
    explicit PlainRepeats(const BoardState &board) { add(board); }

    void add(const BoardState &board)
    {
        if (cycle_)
            return;
        const std::string_view bytes(reinterpret_cast<const char *>(board.NewMatrix.cells.data()),
                                     board.NewMatrix.cells.size());
        const std::size_t key = std::hash<std::string_view>{}(bytes);
        const auto [first, last] = index_.equal_range(key);
        for (auto it = first; it != last; ++it)
            if (boards_[it->second] == board.NewMatrix) {
                const long long period = static_cast<long long>(boards_.size() - it->second);
                cycle_ = Cycle{counters_[it->second], period,
                               period == 1 && population(board.NewMatrix, board.size()) == 0};
                return;
            }
        index_.emplace(key, boards_.size());
        boards_.push_back(board.NewMatrix);
        counters_.push_back(board.allapotszamlalo);
    }
    const std::optional<Cycle> &cycle() const { return cycle_; }

private:
    std::vector<FOMATRIX> boards_;
    std::vector<long long> counters_;
    std::unordered_multimap<std::size_t, std::size_t> index_;
    std::optional<Cycle> cycle_;
};

// Runs generations until the plain scan has seen the repeat and some more
// (or up to limit), checking after each that the history claims exactly what
// the scan does, and that one generation alone says it found the cycle.
std::optional<Cycle> runAgainstPlainScan(Session &s, PlainRepeats &plain, int limit)
{
    int found = 0;
    int after = 0;
    for (int g = 0; g < limit && after < 5; ++g) {
        s.step();
        plain.add(s.board);
        EXPECT_EQ(s.history.cycle(), plain.cycle()) << "at generation " << s.board.allapotszamlalo;
        if (s.history.cycleFoundHere()) {
            ++found;
            const std::optional<Cycle> &cycle = plain.cycle();
            EXPECT_TRUE(cycle && s.board.allapotszamlalo == cycle->firstGeneration + cycle->period)
                << "found at generation " << s.board.allapotszamlalo;
        }
        if (plain.cycle())
            ++after;
    }
    EXPECT_EQ(found, plain.cycle() ? 1 : 0);
    return s.history.cycle();
}

TEST(BoardHistoryCycles, KnownPatternsInTheInteriorUnderBothVariants)
{
    const struct Case {
        const char *name;
        Picture picture;
        int col;
        int row;
        long long startCounter;
        Cycle expected;
    } cases[] = {
        {"block", Block, 20, 20, 0, {0, 1, false}},
        {"blinker", Blinker, 20, 20, 0, {0, 2, false}},
        {"blinker from 100", Blinker, 20, 20, 100, {100, 2, false}},
        {"pulsar", Pulsar, 15, 15, 0, {0, 3, false}},
        {"pentadecathlon", TenInARow, 30, 30, 0, {0, 15, false}},
        {"empty board", {}, 0, 0, 0, {0, 1, true}},
        {"dies out", Diagonal, 20, 20, 0, {2, 1, true}},
        {"dies out from 40", Diagonal, 20, 20, 40, {42, 1, true}},
    };
    for (const Case &c : cases)
        for (const StepVariant variant : {StepVariant::Inner, StepVariant::All}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << variantName(variant));
            Session s;
            s.variant = variant;
            s.board.ColCount = 60;
            s.board.RowCount = 60;
            place(s.board, c.col, c.row, c.picture);
            s.board.allapotszamlalo = c.startCounter;
            s.start();
            EXPECT_EQ(s.history.cycle(), std::nullopt);
            PlainRepeats plain(s.board);
            const std::optional<Cycle> cycle = runAgainstPlainScan(s, plain, 100);
            if (c.picture == TenInARow) {
                // Where the row joins the cycle is the scan's to say; the period is known.
                ASSERT_TRUE(cycle.has_value());
                EXPECT_EQ(cycle->period, 15);
            } else {
                EXPECT_EQ(cycle, c.expected);
            }
        }
}

TEST(BoardHistoryCycles, AGliderIntoTheBottomRightCorner)
{
    std::optional<Cycle> cycles[2];
    for (const StepVariant variant : {StepVariant::Inner, StepVariant::All}) {
        Session s;
        s.variant = variant;
        s.board.ColCount = 30;
        s.board.RowCount = 25;
        place(s.board, 14, 10, GliderDownRight);
        s.start();
        PlainRepeats plain(s.board);
        cycles[variant == StepVariant::All] = runAgainstPlainScan(s, plain, 200);
        ASSERT_TRUE(plain.cycle().has_value());
    }
    EXPECT_EQ(cycles[0], cycles[1]) << "the variants differ only at the top and left edges";
}

TEST(BoardHistoryCycles, RandomSoupsAgreeWithThePlainScan)
{
    for (const StepVariant variant : {StepVariant::Inner, StepVariant::All})
        for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << variantName(variant));
            Session s;
            s.variant = variant;
            s.board.ColCount = 30;
            s.board.RowCount = 25;
            fillRandom(s.board, seed, DisplayMode::Colors);
            s.start();
            PlainRepeats plain(s.board);
            runAgainstPlainScan(s, plain, 3000);
            EXPECT_TRUE(plain.cycle().has_value()) << "the soup should settle within the run";
        }
}

TEST(BoardHistoryCycles, AnEditOrAChangeOfVariantOrRuleStartsANewRun)
{
    // The blinker stands upright at 0, 2, 4...; a cell clicked beside it at
    // 1 dies at 2, so the board of 2 equals that of 0, across the edit.
    Session s;
    s.board.ColCount = 40;
    s.board.RowCount = 30;
    place(s.board, 10, 10, Blinker);
    s.start();
    s.step();
    s.board.markCellLive({30, 20}, 0);
    s.edit();
    s.step();
    EXPECT_EQ(s.history.cycle(), std::nullopt);
    s.step();
    EXPECT_EQ(s.history.cycle(), std::nullopt);
    s.step();
    EXPECT_EQ(s.history.cycle(), (Cycle{2, 2, false}));
    EXPECT_TRUE(s.history.cycleFoundHere());

    // The same with the other variant from generation 1 on: its run starts
    // at the board of 1.
    Session v;
    v.board.ColCount = 40;
    v.board.RowCount = 30;
    place(v.board, 10, 10, Blinker);
    v.variant = StepVariant::All;
    v.start();
    v.step();
    v.variant = StepVariant::Inner;
    v.step();
    EXPECT_EQ(v.history.cycle(), std::nullopt);
    v.step();
    EXPECT_EQ(v.history.cycle(), (Cycle{1, 2, false}));

    // And with another rule: an empty board repeats at once, and again, as a
    // new run, after the rule changes.
    Session r;
    r.board.ColCount = 40;
    r.board.RowCount = 30;
    r.start();
    r.step();
    EXPECT_EQ(r.history.cycle(), (Cycle{0, 1, true}));
    r.rule = *parseRule("B36/S23").rule;
    r.step();
    EXPECT_EQ(r.history.cycle(), (Cycle{1, 1, true}));
    EXPECT_TRUE(r.history.cycleFoundHere());
}

TEST(BoardHistoryCycles, AStillLifeEditedInAfterSteppingBackIsFoundAtOnce)
{
    // The run after the edit takes the place of one that found its repeat:
    // what that run knew of its boards must not hide the new ones.
    Session s;
    s.board.ColCount = 40;
    s.board.RowCount = 30;
    s.start();
    place(s.board, 10, 10, Block);
    s.edit();
    s.step();
    EXPECT_TRUE(s.history.cycleFoundHere());
    for (const Picture &stillLife : {Beehive, Block}) {
        s.moveTo(0);
        place(s.board, 10, 10, stillLife);
        s.edit();
        s.step();
        EXPECT_EQ(s.history.cycle(), (Cycle{0, 1, false}));
        EXPECT_TRUE(s.history.cycleFoundHere());
    }
}

TEST(BoardHistoryCycles, ARepeatWhoseStartLeftTheHistoryIsNotClaimed)
{
    const EntryCosts cost = colourEntryCosts();
    const auto budgetFor = [&](std::size_t entries) { return entries * cost.generation + sizeof(CellTexts); };

    // A period of 15 in a history of 12 entries: never claimed; in one of 20, found.
    for (const std::size_t held : {12u, 20u}) {
        SCOPED_TRACE(testing::Message() << held << " entries");
        Session s(budgetFor(held));
        s.board.ColCount = 60;
        s.board.RowCount = 60;
        place(s.board, 30, 30, TenInARow);
        s.start();
        s.step(80);
        if (held == 12)
            EXPECT_EQ(s.history.cycle(), std::nullopt);
        else
            EXPECT_TRUE(s.history.cycle() && s.history.cycle()->period == 15);
    }

    // A blinker, and a glider that settles in the far corner long after:
    // a period of 2 that starts late. Whatever the history holds, the cycle
    // it claims is the one the scan finds; when it holds a period's boards
    // and the one before them besides the new board, it claims it.
    std::optional<Cycle> truth;
    {
        Session s;
        s.board.ColCount = 30;
        s.board.RowCount = 25;
        place(s.board, 3, 2, Blinker);
        place(s.board, 8, 5, GliderDownRight);
        s.start();
        PlainRepeats plain(s.board);
        runAgainstPlainScan(s, plain, 300);
        truth = plain.cycle();
    }
    ASSERT_TRUE(truth.has_value());
    ASSERT_EQ(truth->period, 2);
    ASSERT_GT(truth->firstGeneration, 40);
    for (const std::size_t held : {2u, 3u, 4u, 5u, 8u, 20u, 40u}) {
        SCOPED_TRACE(testing::Message() << held << " entries");
        Session s(budgetFor(held));
        s.board.ColCount = 30;
        s.board.RowCount = 25;
        place(s.board, 3, 2, Blinker);
        place(s.board, 8, 5, GliderDownRight);
        s.start();
        bool claimed = false;
        for (int g = 1; g <= truth->firstGeneration + 20; ++g) {
            s.step();
            ASSERT_LE(s.history.size(), held);
            if (s.history.cycle()) {
                claimed = true;
                ASSERT_EQ(s.history.cycle(), truth) << "at generation " << g;
            }
        }
        EXPECT_EQ(claimed, held >= std::size_t(truth->period) + 1);
    }
}

// ---------------------------------------------------------------------------
// Packed boards.

TEST(BoardHistoryPackedCells, UnpackGivesBackEveryCell)
{
    std::mt19937 rng(Seed);
    for (const unsigned livePercent : {0u, 3u, 50u, 97u, 100u}) {
        SCOPED_TRACE(livePercent);
        FOMATRIX board;
        for (auto &cell : board.cells)
            cell = rng() % 100 < livePercent ? 1 : 0;
        FOMATRIX unpacked;
        for (auto &cell : unpacked.cells)
            cell = static_cast<std::uint8_t>(rng() % 2); // all overwritten
        PackedCells::of(board).unpackInto(unpacked);
        EXPECT_TRUE(sameCells("cells", unpacked.cells, board.cells));
    }
}

TEST(BoardHistoryPackedCells, EqualBoardsHashEquallyAndOneCellTellsThemApart)
{
    std::mt19937 rng(Seed);
    FOMATRIX board;
    for (auto &cell : board.cells)
        cell = rng() % 2;
    const FOMATRIX copy = board;
    EXPECT_EQ(PackedCells::of(copy).hash(), PackedCells::of(board).hash());
    const std::pair<int, int> cells[] = {{0, 0}, {0, 63}, {0, 64}, {1, 0}, {90, 50}, {179, 99}};
    for (const auto &[c, r] : cells) {
        SCOPED_TRACE(testing::Message() << "cell (" << c << ", " << r << ")");
        FOMATRIX other = board;
        other.set(c, r, !board.alive(c, r));
        EXPECT_FALSE(PackedCells::of(other) == PackedCells::of(board));
        EXPECT_NE(PackedCells::of(other).hash(), PackedCells::of(board).hash());
    }
}

} // namespace
} // namespace vetrolia
