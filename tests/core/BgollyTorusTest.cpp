// The engine on the torus against Golly's bgolly, bit for bit.
//
// tests/fixtures/torus holds random soups of several sizes, each run by
// bgolly for 1000 generations on the torus of its own size under five rules,
// with the boards and populations bgolly gave at a few generations on the
// way; make-fixtures.py there re-makes them and describes their format.
// Every soup runs here under each rule through runGenerations (the packed
// step, then the skipping stepper) to every recorded generation, and through
// the byte step, which the text modes take, to the early ones. The cells
// outside the visible board start live: the torus must neither count them
// nor change them.
#include "core/GenerationStep.h"
#include "core/PackedStepper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vetrolia {
namespace {

// The byte step writes a text and draws a symbol per live cell, ten times the
// packed step's cost; the first hundred generations hold the busiest ones.
constexpr int ByteStepGenerations = 100;

struct Checkpoint {
    int generation = 0;
    int population = 0;
    FOMATRIX board;
};

struct RuleRun {
    std::string text;
    LifeRule rule;
    std::vector<Checkpoint> checkpoints;
};

struct Soup {
    BoardSize size;
    FOMATRIX start;
    std::vector<RuleRun> runs;
};

int base64Value(char ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9')
        return ch - '0' + 52;
    if (ch == '+')
        return 62;
    if (ch == '/')
        return 63;
    return -1;
}

int runValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + 36;
    return -1;
}

// A fixture board: the visible cells row by row, "b" and six cells per base64
// character or "r" and alternate dead and live runs. Every other cell of the
// array is live.
FOMATRIX decodeBoard(std::string_view text, BoardSize size)
{
    FOMATRIX board;
    board.cells.fill(1);
    const int total = size.cols * size.rows;
    int index = 0;
    const auto put = [&](bool live) {
        if (index >= total)
            throw std::runtime_error("more cells than the board holds");
        board.set(index % size.cols, index / size.cols, live);
        ++index;
    };
    if (text.empty())
        throw std::runtime_error("no board");
    const std::string_view body = text.substr(1);
    if (text[0] == 'b') {
        if (body.size() != std::size_t(total + 5) / 6)
            throw std::runtime_error("base64 board of the wrong length");
        for (char ch : body) {
            const int value = base64Value(ch);
            if (value < 0)
                throw std::runtime_error(std::string("not a base64 character: ") + ch);
            for (int bit = 0; bit < 6 && index < total; ++bit)
                put((value >> bit) & 1);
        }
    } else if (text[0] == 'r') {
        bool live = false;
        for (char ch : body) {
            const int length = runValue(ch);
            if (length < 0)
                throw std::runtime_error(std::string("not a run length: ") + ch);
            for (int i = 0; i < length; ++i)
                put(live);
            live = !live;
        }
    } else {
        throw std::runtime_error("unknown board encoding");
    }
    if (index != total)
        throw std::runtime_error("fewer cells than the board holds");
    return board;
}

Soup readSoup(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    Soup soup;
    bool sized = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            std::istringstream fields(line);
            std::string key;
            fields >> key;
            if (key.empty() || key[0] == '#' || key == "soup")
                continue;
            if (key == "size") {
                fields >> soup.size.cols >> soup.size.rows;
                sized = soup.size.cols >= MinCols && soup.size.cols <= MaxCols && soup.size.rows >= MinRows &&
                        soup.size.rows <= MaxRows;
                if (!sized)
                    throw std::runtime_error("not a board size");
                continue;
            }
            if (!sized)
                throw std::runtime_error("a board before the size");
            std::string board;
            if (key == "start") {
                fields >> board;
                soup.start = decodeBoard(board, soup.size);
            } else if (key == "rule") {
                RuleRun run;
                fields >> run.text;
                const RuleRead read = parseRule(run.text);
                if (!read.rule || ruleText(*read.rule) != run.text)
                    throw std::runtime_error("not a rule: " + run.text);
                run.rule = *read.rule;
                soup.runs.push_back(run);
            } else if (key == "gen") {
                Checkpoint checkpoint;
                fields >> checkpoint.generation >> checkpoint.population >> board;
                if (soup.runs.empty())
                    throw std::runtime_error("a generation before its rule");
                auto &checkpoints = soup.runs.back().checkpoints;
                if (checkpoint.generation <= (checkpoints.empty() ? 0 : checkpoints.back().generation))
                    throw std::runtime_error("generations out of order");
                checkpoint.board = decodeBoard(board, soup.size);
                checkpoints.push_back(checkpoint);
            } else {
                throw std::runtime_error("unknown line");
            }
        } catch (const std::runtime_error &error) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    if (soup.runs.empty())
        throw std::runtime_error(path + ": no rules");
    return soup;
}

testing::AssertionResult sameBoards(const FOMATRIX &ours, const FOMATRIX &bgolly, BoardSize size)
{
    int differing = 0;
    int first = -1;
    for (int i = 0; i < BoardCellCount; ++i)
        if (ours.cells[i] != bgolly.cells[i] && differing++ == 0)
            first = i;
    if (differing == 0)
        return testing::AssertionSuccess();
    const int c = first / MaxRows;
    const int r = first % MaxRows;
    return testing::AssertionFailure() << differing << " cells differ, the first (" << c << ", " << r << ")"
                                       << (size.contains(c, r) ? "" : ", outside the board") << ": ours "
                                       << int(ours.cells[first]) << ", bgolly " << int(bgolly.cells[first]);
}

// Everything a step reads and writes, from the soup in both boards.
struct World {
    explicit World(const FOMATRIX &start) : Matrix(start), NewMatrix(start) {}

    StepContext context(BoardSize size, DisplayModes modes, LifeRule rule)
    {
        return StepContext{Matrix, NewMatrix, texts, size, modes, false, random, rule};
    }

    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    CellTexts texts;
    RandomGenerator random;
};

class BgollyTorus : public testing::TestWithParam<std::string> {};

TEST_P(BgollyTorus, RunGenerationsReachesEveryCheckpoint)
{
    const Soup soup = readSoup(GetParam());
    for (const RuleRun &run : soup.runs) {
        SCOPED_TRACE(run.text);
        World world(soup.start);
        StepContext ctx = world.context(soup.size, DisplayModes{}, run.rule);
        std::vector<int> populations;
        for (const Checkpoint &checkpoint : run.checkpoints) {
            // From one checkpoint to the next in one call, as the tool's --steps runs.
            runGenerations(StepVariant::Torus, ctx, checkpoint.generation - int(populations.size()),
                           [&](int population) { populations.push_back(population); });
            ASSERT_EQ(int(populations.size()), checkpoint.generation);
            EXPECT_EQ(populations.back(), checkpoint.population) << "generation " << checkpoint.generation;
            // Once apart, the later boards say nothing new.
            const testing::AssertionResult same = sameBoards(world.Matrix, checkpoint.board, soup.size);
            if (!same) {
                ADD_FAILURE() << "generation " << checkpoint.generation << ": " << same.message();
                break;
            }
        }
    }
}

TEST_P(BgollyTorus, ByteStepReachesTheEarlyCheckpoints)
{
    const Soup soup = readSoup(GetParam());
    for (const RuleRun &run : soup.runs) {
        SCOPED_TRACE(run.text);
        World world(soup.start);
        StepContext ctx = world.context(soup.size, DisplayModes{.SmileMode = true}, run.rule);
        int generation = 0;
        for (const Checkpoint &checkpoint : run.checkpoints) {
            if (checkpoint.generation > ByteStepGenerations)
                break;
            for (; generation < checkpoint.generation; ++generation)
                runStep(StepVariant::Torus, ctx);
            const testing::AssertionResult same = sameBoards(world.Matrix, checkpoint.board, soup.size);
            if (!same) {
                ADD_FAILURE() << "generation " << checkpoint.generation << ": " << same.message();
                break;
            }
        }
        EXPECT_GT(generation, 0) << "no checkpoint within the byte step's generations";
    }
}

std::vector<std::string> soupFiles()
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(VETROLIA_TORUS_FIXTURES, error))
        if (entry.path().extension() == ".soup")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Without a single fixture the suite stays uninstantiated, which GoogleTest reports as a failure.
INSTANTIATE_TEST_SUITE_P(Soups, BgollyTorus, testing::ValuesIn(soupFiles()), [](const auto &info) {
    std::string name = "Soup" + std::filesystem::path(info.param).stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
} // namespace vetrolia
