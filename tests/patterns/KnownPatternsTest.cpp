// Well-known patterns, typed in the RLE LifeWiki publishes for them, load to
// the right cells and evolve as they are known to under the program's step.
// The yardstick for the irregular ones is a few lines of unbounded Life on a
// set of cells, written here and sharing nothing with the program's step.
#include "PublishedPatterns.h"
#include "core/GenerationStep.h"
#include "patterns/PaletteShapes.h"
#include "storage/PatternFile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace vetrolia {
namespace {


const char *const Glider = R"(#N Glider
#O Richard K. Guy
#C The smallest, most common, and first discovered spaceship. Diagonal, has period 4 and speed c/4.
#C www.conwaylife.com/wiki/index.php?title=Glider
x = 3, y = 3, rule = B3/S23
bob$2bo$3o!
)";

const char *const RPentomino = R"(#N R-pentomino
#C A methuselah with lifespan 1103.
#C www.conwaylife.com/wiki/index.php?title=R-pentomino
x = 3, y = 3, rule = B3/S23
b2o$2ob$bo!
)";

const char *const Acorn = R"(#N Acorn
#O Charles Corderman
#C A methuselah with lifespan 5206.
#C www.conwaylife.com/wiki/index.php?title=Acorn
x = 7, y = 3, rule = B3/S23
bo5b$3bo3b$2o2b3o!
)";

const char *const Pulsar = R"(#N Pulsar
#O John Conway
#C A period 3 oscillator. Despite its size, this is the fourth most common oscillator (and by far the most common of period greater than 2).
#C www.conwaylife.com/wiki/index.php?title=Pulsar
x = 13, y = 13, rule = B3/S23
2b3o3b3o2b2$o4bobo4bo$o4bobo4bo$o4bobo4bo$2b3o3b3o2b2$2b3o3b3o2b$o4bob
o4bo$o4bobo4bo$o4bobo4bo2$2b3o3b3o!
)";

using Cell = std::pair<int, int>; // (column, row)
using Cells = std::set<Cell>;

Pattern published(const char *rle)
{
    const PatternRead read = readPatternText(rle);
    EXPECT_TRUE(read.result.ok()) << read.result.reason();
    EXPECT_EQ(read.format, FileFormat::Rle);
    EXPECT_EQ(read.pattern.dropped, 0);
    return read.pattern;
}

// One generation of unbounded Life: count every live cell's neighbours into a map.
Cells referenceGeneration(const Cells &live)
{
    std::map<Cell, int> neighbours;
    for (const auto &[c, r] : live)
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (dc != 0 || dr != 0)
                    ++neighbours[{c + dc, r + dr}];
    Cells next;
    for (const auto &[cell, n] : neighbours)
        if (n == 3 || (n == 2 && live.count(cell)))
            next.insert(cell);
    return next;
}

// The program's boards at the largest size, every cell computed.
class Board {
public:
    explicit Board(const Pattern &pattern, CellPosition origin)
    {
        EXPECT_EQ(placePattern(pattern, origin, size_, Matrix), 0);
        NewMatrix = Matrix;
    }
    void step(int generations = 1)
    {
        for (int i = 0; i < generations; ++i) {
            StepContext ctx{Matrix, NewMatrix, texts_, size_, DisplayModes{}, false, random_};
            runStep(StepVariant::All, ctx);
        }
    }
    Cells live() const
    {
        Cells cells;
        for (int c = 0; c < size_.cols; ++c)
            for (int r = 0; r < size_.rows; ++r)
                if (Matrix.alive(c, r))
                    cells.insert({c, r});
        return cells;
    }

private:
    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    CellTexts texts_;
    RandomGenerator random_;
    BoardSize size_{MaxCols, MaxRows};
};

Cells shifted(const Cells &cells, int dc, int dr)
{
    Cells moved;
    for (const auto &[c, r] : cells)
        moved.insert({c + dc, r + dr});
    return moved;
}

TEST(KnownPatterns, GosperGunIsTheProgramsOwnGun)
{
    const Pattern gun = published(GosperGlidergun);
    EXPECT_EQ(gun.width, 36);
    EXPECT_EQ(gun.height, 9);
    const PaletteShape *own = findPaletteShape(1);
    ASSERT_NE(own, nullptr);
    FOMATRIX typed;
    for (const CellOffset &cell : own->cells)
        typed.set(cell.dc, cell.dr, true);
    EXPECT_EQ(gun.cells, typed);
}

TEST(KnownPatterns, GliderMovesOneCellDiagonallyEveryFourGenerations)
{
    Board board(published(Glider), {40, 40});
    const Cells start = board.live();
    ASSERT_EQ(start, (Cells{{41, 40}, {42, 41}, {40, 42}, {41, 42}, {42, 42}}));
    for (int period = 1; period <= 5; ++period) {
        for (int g = 0; g < 3; ++g) {
            board.step();
            EXPECT_EQ(board.live().size(), 5u);
        }
        board.step();
        EXPECT_EQ(board.live(), shifted(start, period, period)) << "after " << 4 * period << " generations";
    }
}

TEST(KnownPatterns, PulsarHasPeriodThree)
{
    const Pattern pulsar = published(Pulsar);
    Board board(pulsar, centredOrigin(pulsar.width, pulsar.height, {MaxCols, MaxRows}));
    const Cells start = board.live();
    EXPECT_EQ(start.size(), 48u);
    board.step();
    EXPECT_NE(board.live(), start);
    board.step();
    EXPECT_NE(board.live(), start);
    board.step();
    EXPECT_EQ(board.live(), start);
}

// Methuselahs and the gun, generation by generation against the reference,
// while they stay well inside the board; the gun adds one glider (five
// cells) every thirty generations once its stream has formed.
TEST(KnownPatterns, EvolveAsUnboundedLifeWhileClearOfTheEdges)
{
    const struct {
        const char *name;
        const char *rle;
        int generations;
    } cases[] = {{"R-pentomino", RPentomino, 150}, {"acorn", Acorn, 150}, {"Gosper gun", GosperGlidergun, 120}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Pattern pattern = published(c.rle);
        // The gun fires down and to the right: give its stream the room.
        const CellPosition origin =
            c.rle == GosperGlidergun ? CellPosition{20, 20} : centredOrigin(pattern.width, pattern.height, {MaxCols, MaxRows});
        Board board(pattern, origin);
        Cells reference = board.live();
        std::map<int, std::size_t> populations;
        for (int g = 1; g <= c.generations; ++g) {
            board.step();
            reference = referenceGeneration(reference);
            ASSERT_EQ(board.live(), reference) << "generation " << g;
            populations[g] = reference.size();
        }
        for (const auto &[c0, r0] : reference)
            ASSERT_TRUE(c0 > 2 && r0 > 2 && c0 < MaxCols - 3 && r0 < MaxRows - 3) << "reached the edge";
        if (c.rle == GosperGlidergun) {
            EXPECT_EQ(populations[90], populations[60] + 5);
            EXPECT_EQ(populations[120], populations[90] + 5);
        }
    }
}

} // namespace
} // namespace vetrolia
