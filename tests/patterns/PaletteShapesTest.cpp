/*
 * Checks the palette's catalogue of shapes, the functions that stamp a shape on a board, and how
 * shapes behave once they run. Shapes, pictures, stamp targets and boards are turned into sets of
 * (column, row) cells, so one comparison finds missing and extra cells alike. GunArt and
 * CatalogueTable hold typed expectations, and the other guns follow from GunArt by coordinate
 * maps. Behaviour tests centre a shape on an otherwise empty board with Lone, run it and look
 * where the live cells have gone. The last tests cover turned and mirrored shapes and the cells a
 * stamp's preview shows.
 */
#include "patterns/PaletteShapes.h"

#include "Orientations.h"
#include "core/GenerationStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vetrolia {
namespace {

using Cell = std::pair<int, int>; // (column, row)
using CellSet = std::set<Cell>;
using Art = std::vector<std::string>;

// Rows of '.' (dead) and 'O' (live), top row first; offsets from the top-left corner.
CellSet cellsOfArt(const Art &rows)
{
    CellSet cells;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            if (rows[r][c] == 'O')
                cells.insert({c, r});
            else if (rows[r][c] != '.')
                ADD_FAILURE() << "stray character in art row " << r;
        }
    return cells;
}

// The set merges duplicates, so a test that cares compares its size with the length of the shape's
// own list.
CellSet cellsOf(const PaletteShape &shape)
{
    CellSet cells;
    for (const CellOffset cell : shape.cells)
        cells.insert({cell.dc, cell.dr});
    return cells;
}

CellSet cellsOf(const std::vector<CellPosition> &positions)
{
    CellSet cells;
    for (const CellPosition cell : positions)
        cells.insert({cell.col, cell.row});
    return cells;
}

// Scans the whole 180 x 100 board, not a visible size, so a cell written past the visible edge
// turns up too.
CellSet liveCells(const FOMATRIX &board)
{
    CellSet cells;
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            if (board.alive(c, r))
                cells.insert({c, r});
    return cells;
}

// Throws on an unknown Tag, so googletest fails the one test instead of a null pointer being
// followed.
const PaletteShape &shapeOf(int tag)
{
    const PaletteShape *shape = findPaletteShape(tag);
    if (shape == nullptr)
        throw std::invalid_argument("no shape with Tag " + std::to_string(tag));
    return *shape;
}

// The Gosper glider gun of Tag 1; every other gun is a mirror image or turn of it.
const Art GunArt = {
    "........................O...........",
    "......................O.O...........",
    "............OO......OO............OO",
    "...........O...O....OO............OO",
    "OO........O.....O...OO..............",
    "OO........O...O.OO....O.O...........",
    "..........O.....O.......O...........",
    "...........O...O....................",
    "............OO......................",
};

struct CatalogueRow {
    int tag;
    int width;
    int height;
    std::size_t liveCount;
    StampMethod method;
};

constexpr auto Text = StampMethod::Text;
constexpr auto Direct = StampMethod::Direct;

// Rows must stand in ascending order of Tag: the first test compares them with the palette in
// sequence.
const CatalogueRow CatalogueTable[] = {
    {1, 36, 9, 36, Text},   {2, 36, 9, 36, Text},   {3, 3, 3, 4, Text},     {4, 9, 36, 36, Text},
    {5, 9, 36, 36, Text},   {7, 4, 4, 7, Text},     {8, 2, 2, 4, Text},     {10, 21, 1, 21, Text},
    {11, 1, 21, 21, Text},  {12, 3, 3, 5, Text},    {13, 3, 3, 5, Text},    {14, 3, 3, 5, Text},
    {15, 3, 3, 5, Text},    {16, 36, 9, 36, Text},  {17, 36, 9, 36, Text},  {18, 9, 36, 36, Text},
    {19, 9, 36, 36, Text},  {22, 3, 15, 16, Text},  {23, 15, 3, 16, Text},  {24, 7, 3, 7, Direct},
    {25, 3, 3, 5, Direct},
};

TEST(PaletteCatalogue, HoldsExactlyTheListedTagsInAscendingOrder)
{
    std::vector<int> expected;
    for (const CatalogueRow &row : CatalogueTable)
        expected.push_back(row.tag);
    std::vector<int> actual;
    for (const PaletteShape &shape : PaletteShapes())
        actual.push_back(shape.tag);
    EXPECT_EQ(actual, expected);

    // Tags between and around the listed ones (6, 9, 20, 21, 0, 26, ...) have no entry.
    for (int tag = -2; tag <= 300; ++tag) {
        const bool listed = std::find(expected.begin(), expected.end(), tag) != expected.end();
        const PaletteShape *shape = findPaletteShape(tag);
        ASSERT_EQ(shape != nullptr, listed) << "Tag " << tag;
        if (shape != nullptr) {
            EXPECT_EQ(shape->tag, tag);
        }
    }
}

TEST(PaletteCatalogue, EntriesMatchTheTableAndStayInsideTheirBox)
{
    for (const CatalogueRow &row : CatalogueTable) {
        SCOPED_TRACE("Tag " + std::to_string(row.tag));
        const PaletteShape &shape = shapeOf(row.tag);
        EXPECT_EQ(shape.width, row.width);
        EXPECT_EQ(shape.height, row.height);
        EXPECT_EQ(shape.method, row.method);
        // The list's length and the size of the set made from it must both equal liveCount, so a
        // cell listed twice cannot hide a missing one.
        EXPECT_EQ(shape.cells.size(), row.liveCount);
        EXPECT_EQ(cellsOf(shape).size(), shape.cells.size()) << "duplicate cells";
        for (const CellOffset cell : shape.cells) {
            EXPECT_TRUE(cell.dc >= 0 && cell.dc < row.width && cell.dr >= 0 && cell.dr < row.height)
                << "(" << cell.dc << "," << cell.dr << ") outside the box";
        }
    }
}

TEST(PaletteCatalogue, SmallShapesMatchTheirPictures)
{
    const Art tub = {".O.", "O.O", ".O."};
    Art fourTubsColumn;
    // Four tubs of three rows with a dead row between neighbours: 4 x 3 + 3 = 15 rows, the height
    // of Tag 22.
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            fourTubsColumn.push_back("...");
        fourTubsColumn.insert(fourTubsColumn.end(), tub.begin(), tub.end());
    }
    const std::vector<std::pair<int, Art>> pictures = {
        {1, GunArt},
        {3, tub},
        {7, {"OO..", ".O..", ".O..", ".OOO"}},
        {8, {"OO", "OO"}},
        {10, {std::string(21, 'O')}},
        {11, Art(21, "O")},
        {12, {".O.", "OO.", "O.O"}},
        {13, {"..O", "O.O", ".OO"}},
        {14, {"..O", "OO.", ".OO"}},
        {15, {"OO.", ".OO", "O.."}},
        {22, fourTubsColumn},
        {23, {".O...O...O...O.", "O.O.O.O.O.O.O.O", ".O...O...O...O."}},
        {24, {".O.....", "...O...", "OO..OOO"}},
        {25, {"OO.", ".OO", ".O."}},
    };
    for (const auto &[tag, art] : pictures) {
        SCOPED_TRACE("Tag " + std::to_string(tag));
        const PaletteShape &shape = shapeOf(tag);
        EXPECT_EQ(cellsOf(shape), cellsOfArt(art));
        EXPECT_EQ(shape.height, static_cast<int>(art.size()));
        EXPECT_EQ(shape.width, static_cast<int>(art.front().size()));
    }
}

TEST(PaletteCatalogue, OtherGunsAreMirrorsAndTurnsOfTheFirst)
{
    using Move = std::function<Cell(int dc, int dr)>;
    // The first gun's box is 36 x 9, so a mirror turns column dc into 35 - dc or row dr into 8 -
    // dr. Its cell (24, 0) goes to (11, 0) in Tag 2, to (24, 8) in Tag 17 and, by a clockwise
    // turn, to (8, 24) in Tag 19. Swapping dc and dr alone is a mirror about the diagonal, Tag 18.
    const std::vector<std::pair<int, Move>> moves = {
        {2, [](int dc, int dr) { return Cell{35 - dc, dr}; }},
        {16, [](int dc, int dr) { return Cell{35 - dc, 8 - dr}; }},
        {17, [](int dc, int dr) { return Cell{dc, 8 - dr}; }},
        {18, [](int dc, int dr) { return Cell{dr, dc}; }},
        {19, [](int dc, int dr) { return Cell{8 - dr, dc}; }},
        {4, [](int dc, int dr) { return Cell{8 - dr, 35 - dc}; }},
        {5, [](int dc, int dr) { return Cell{dr, 35 - dc}; }},
    };
    for (const auto &[tag, move] : moves) {
        SCOPED_TRACE("Tag " + std::to_string(tag));
        CellSet expected;
        for (const auto &[dc, dr] : cellsOfArt(GunArt))
            expected.insert(move(dc, dr));
        EXPECT_EQ(cellsOf(shapeOf(tag)), expected);
    }
}

TEST(PaletteCatalogue, KeyboardStampsAreTheGliderAndHeptominoEntries)
{
    // Indexed by key, not sorted: key 0 stamps Tag 7 and key 4 stamps Tag 12.
    const int tags[StampShapeCount] = {7, 13, 14, 15, 12};
    for (int key = 0; key < StampShapeCount; ++key) {
        SCOPED_TRACE("key " + std::to_string(key));
        const PaletteShape &stamp = StampShape(key);
        EXPECT_EQ(stamp.tag, tags[key]);
        EXPECT_EQ(cellsOf(stamp), cellsOf(shapeOf(tags[key])));
    }
}

TEST(StampTargets, WholeShapeLandsAtTheAnchorWhenItFits)
{
    struct Case {
        int c0;
        int r0;
        BoardSize size;
    };
    // (7, 3) tells a swapped column/row anchor apart; 36 x 36 is the least board every shape fits.
    const Case cases[] = {{0, 0, {36, 36}}, {7, 3, {MaxCols, MaxRows}}, {0, 0, {MaxCols, MaxRows}}};
    for (const Case &at : cases) {
        for (const PaletteShape &shape : PaletteShapes()) {
            SCOPED_TRACE("Tag " + std::to_string(shape.tag) + " at " + std::to_string(at.c0) + "," +
                         std::to_string(at.r0));
            const std::vector<CellPosition> targets = stampTargets(shape, at.c0, at.r0, at.size);
            CellSet expected;
            for (const auto &[dc, dr] : cellsOf(shape))
                expected.insert({at.c0 + dc, at.r0 + dr});
            // The set would swallow a target listed twice, so the plain count is compared as well.
            EXPECT_EQ(targets.size(), shape.cells.size());
            EXPECT_EQ(cellsOf(targets), expected);
        }
    }
}

TEST(StampTargets, CellsPastTheLastVisibleColumnOrRowAreLeftOut)
{
    struct Case {
        const char *name;
        int tag;
        int c0;
        int r0;
        BoardSize size;
        int maxDc; // offsets kept: dc <= maxDc and dr <= maxDr
        int maxDr;
        std::size_t kept;
    };
    // Column 103 on a board 113 wide leaves offsets 0 to 9, and of the gun only the 2 x 2 block at
    // its left end, four cells. The upright gun at row 58 of 63 keeps offsets 0 to 4, again one
    // block. The tubs at (25, 23) on 30 x 25 keep (1, 0), (0, 1), (2, 1) and (4, 1). The line from
    // column 20 of 30 keeps ten cells.
    const Case cases[] = {
        {"gun, ten columns from the right edge", 1, 113 - 10, 4, {113, 63}, 9, 8, 4},
        {"upright gun, five rows from the bottom", 4, 30, 63 - 5, {113, 63}, 8, 4, 4},
        {"tubs in the bottom-right corner", 23, 30 - 5, 25 - 2, {30, 25}, 4, 1, 4},
        {"line on the smallest board", 10, 20, 24, {30, 25}, 9, 0, 10},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const PaletteShape &shape = shapeOf(test.tag);
        CellSet expected;
        for (const auto &[dc, dr] : cellsOf(shape))
            if (dc <= test.maxDc && dr <= test.maxDr)
                expected.insert({test.c0 + dc, test.r0 + dr});
        const std::vector<CellPosition> targets = stampTargets(shape, test.c0, test.r0, test.size);
        EXPECT_EQ(cellsOf(targets), expected);
        EXPECT_EQ(targets.size(), test.kept);
    }
    // The only cell of the down-left glider left in the last column is its (0,1).
    EXPECT_EQ(cellsOf(stampTargets(shapeOf(14), 112, 20, {113, 63})), CellSet({{112, 21}}));
}

TEST(StampDirect, AddsTheVisibleTargetsToBothBoardsAndNothingElse)
{
    // Different scatter in each board, so a copy between them or a cleared cell shows.
    FOMATRIX matrix{};
    FOMATRIX newMatrix{};
    for (int i = 0; i < BoardCellCount; ++i) {
        matrix.cells[i] = i % 7 == 0;
        newMatrix.cells[i] = i % 5 == 0;
    }
    FOMATRIX expectedMatrix = matrix;
    FOMATRIX expectedNewMatrix = newMatrix;
    // The acorn four columns and two rows from the bottom-right corner keeps (1,0) and (3,1).
    for (const auto &[c, r] : {Cell{110, 61}, Cell{112, 62}}) {
        expectedMatrix.set(c, r, true);
        expectedNewMatrix.set(c, r, true);
    }

    // The acorn's (0, 2) would fall on (109, 63), a row the array has but the size 113 x 63 hides.
    // The comparison below covers the whole array, so such a write is looked for too.
    stampDirect(shapeOf(24), 109, 61, {113, 63}, matrix, newMatrix);

    EXPECT_EQ(liveCells(matrix), liveCells(expectedMatrix));
    EXPECT_EQ(liveCells(newMatrix), liveCells(expectedNewMatrix));
}

// A drop stamps by the shape's own method: a text shape only writes "1"
// texts for the scan, a direct shape only sets both boards.
TEST(StampShape, FollowsTheShapesMethod)
{
    for (const PaletteShape &shape : PaletteShapes()) {
        SCOPED_TRACE(shape.tag);
        FOMATRIX matrix{};
        FOMATRIX newMatrix{};
        CellTexts texts;
        stampShape(shape, {3, 2}, {113, 63}, texts, matrix, newMatrix);
        // stampTargets has its own tests above, so it can serve as the expectation here. At (3, 2)
        // the longest side, 36 cells, still fits 113 x 63, so nothing is cut off.
        const CellSet targets = cellsOf(stampTargets(shape, 3, 2, {113, 63}));
        CellSet written;
        for (int c = 0; c < MaxCols; ++c)
            for (int r = 0; r < MaxRows; ++r)
                if (texts.at(c, r) != EmptyText) {
                    EXPECT_EQ(texts.at(c, r), OneText);
                    written.insert({c, r});
                }
        const bool direct = shape.method == StampMethod::Direct;
        EXPECT_EQ(written, direct ? CellSet{} : targets);
        EXPECT_EQ(liveCells(matrix), direct ? targets : CellSet{});
        EXPECT_EQ(liveCells(newMatrix), direct ? targets : CellSet{});
    }
}

// Runs generations of the all-cells step on a 180 x 100 board holding only shape.
struct Lone {
    FOMATRIX board{};
    // The edges of the starting box, inclusive. run() does not move them, so they still mark where
    // the shape began.
    int left;
    int top;
    int right;
    int bottom;

    // Centres the box, rounding down: a 36 x 9 gun gets left 72, top 45, right 107 and bottom 53.
    // right and bottom are computed from left and top, which works because members are initialised
    // in the order they are declared.
    explicit Lone(const PaletteShape &shape)
        : left((MaxCols - shape.width) / 2), top((MaxRows - shape.height) / 2),
          right(left + shape.width - 1), bottom(top + shape.height - 1)
    {
        for (const CellOffset cell : shape.cells)
            board.set(left + cell.dc, top + cell.dr, true);
    }

    void run(int generations)
    {
        // next starts as a copy, so the two boards agree before the first step, and board holds
        // the result after the last. No rule is passed, so the context's default applies.
        FOMATRIX next = board;
        CellTexts texts;
        RandomGenerator random;
        StepContext ctx{board, next, texts, {MaxCols, MaxRows}, DisplayModes{}, false, random};
        for (int g = 0; g < generations; ++g)
            runStep(StepVariant::All, ctx);
    }
};

struct Heading {
    int tag;
    int dx; // +1 right, -1 left
    int dy; // +1 down, -1 up
};

TEST(PaletteBehaviour, GunsFireGlidersTheWayTheirPictureSays)
{
    // The signs follow from how each gun is made from the first: Tag 1 fires right and down, so
    // its left-right mirror, Tag 2, fires left and down, and Tag 18, the mirror about the
    // diagonal, keeps both signs.
    const Heading guns[] = {
        {1, +1, +1}, {2, -1, +1},  {4, -1, -1},  {5, +1, -1},
        {16, -1, -1}, {17, +1, -1}, {18, +1, +1}, {19, -1, +1},
    };
    for (const Heading &gun : guns) {
        SCOPED_TRACE("Tag " + std::to_string(gun.tag));
        // A glider covers 30 cells on each axis in 120 generations. The box of an upright gun ends
        // at row 67, so its glider still has room before the last row, 99.
        Lone lone(shapeOf(gun.tag));
        // Four periods of the gun: its first glider is then well clear of the gun on both axes.
        lone.run(120);
        // Ahead means past the box by more than the margin, on the side the gun fires to: for Tag
        // 1 and a margin of 8, beyond column 115 and row 61.
        const auto aheadX = [&](int c, int margin) {
            return gun.dx > 0 ? c > lone.right + margin : c < lone.left - margin;
        };
        const auto aheadY = [&](int r, int margin) {
            return gun.dy > 0 ? r > lone.bottom + margin : r < lone.top - margin;
        };
        // Behind has no margin: the gun's own moving parts may leave the box on the firing sides
        // but not on the other two.
        const auto behindX = [&](int c) { return gun.dx > 0 ? c < lone.left : c > lone.right; };
        const auto behindY = [&](int r) { return gun.dy > 0 ? r < lone.top : r > lone.bottom; };
        bool glider = false;
        for (const auto &[c, r] : liveCells(lone.board)) {
            glider = glider || (aheadX(c, 8) && aheadY(r, 8));
            EXPECT_FALSE(behindX(c) || behindY(r)) << "behind the gun: " << c << "," << r;
        }
        EXPECT_TRUE(glider);
    }
}

TEST(PaletteBehaviour, GlidersMoveOneCellDiagonallyEveryFourGenerations)
{
    const Heading gliders[] = {{12, -1, -1}, {13, +1, +1}, {14, -1, +1}, {15, +1, -1}};
    for (const Heading &glider : gliders) {
        SCOPED_TRACE("Tag " + std::to_string(glider.tag));
        Lone lone(shapeOf(glider.tag));
        // Taken before the run, because run() overwrites the board it is built from.
        CellSet expected;
        for (const auto &[c, r] : liveCells(lone.board))
            expected.insert({c + glider.dx, r + glider.dy});
        lone.run(4);
        EXPECT_EQ(liveCells(lone.board), expected);
    }
}

// --- Turned and mirrored shapes ------------------------------------------------------

// Every shape of the palette and of the keys comes back as it was after
// four turns or two mirrors, and every orientation keeps its cells inside
// the (turned) box.
TEST(OrientedShape, FourTurnsOrTwoMirrorsGiveEveryShapeBack)
{
    // Addresses are kept, so PaletteShapes() and StampShape() must hand out shapes that outlive
    // the loops below.
    std::vector<const PaletteShape *> shapes;
    for (const PaletteShape &shape : PaletteShapes())
        shapes.push_back(&shape);
    for (int key = 0; key < StampShapeCount; ++key)
        shapes.push_back(&StampShape(key));
    const Orientation fourTurns = Orientation{}.turned().turned().turned().turned();
    const Orientation twoMirrors = Orientation{}.mirroredLeftRight().mirroredLeftRight();
    for (const PaletteShape *shape : shapes) {
        SCOPED_TRACE("Tag " + std::to_string(shape->tag));
        for (const Orientation back : {fourTurns, twoMirrors}) {
            const OrientedShape same(*shape, back);
            EXPECT_EQ(cellsOf(same.shape()), cellsOf(*shape));
            EXPECT_EQ(same.shape().width, shape->width);
        }
        for (const Orientation o : allOrientations()) {
            const OrientedShape oriented(*shape, o);
            const PaletteShape &turned = oriented.shape();
            EXPECT_EQ(turned.tag, shape->tag);
            EXPECT_EQ(turned.method, shape->method);
            // An odd number of quarter turns swaps the sides: the 36 x 9 gun becomes 9 wide.
            EXPECT_EQ(turned.width, o.swapsSides() ? shape->height : shape->width);
            EXPECT_EQ(cellsOf(turned).size(), shape->cells.size());
            for (const CellOffset cell : turned.cells)
                EXPECT_TRUE(cell.dc >= 0 && cell.dc < turned.width && cell.dr >= 0 && cell.dr < turned.height);
        }
    }
}

// The palette holds the gun in all eight orientations, so each turn and
// mirror of the first gun must be exactly one of the others.
TEST(OrientedShape, TheFirstGunTurnedAndMirroredIsThePalettesGunOfThatOrientation)
{
    // An orientation is a number of clockwise quarter turns and then an optional left-right
    // mirror, in that order. One turn takes the gun's (24, 0) to (8, 24) and the mirror takes that
    // to (0, 24), as in Tag 18; mirroring first would give (8, 11), which belongs to Tag 4.
    const struct {
        Orientation orientation;
        int tag;
    } cases[] = {
        {{0, false}, 1},  {{0, true}, 2},  {{1, false}, 19}, {{1, true}, 18},
        {{2, false}, 16}, {{2, true}, 17}, {{3, false}, 5},  {{3, true}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("Tag " + std::to_string(c.tag));
        const OrientedShape gun(shapeOf(1), c.orientation);
        EXPECT_EQ(cellsOf(gun.shape()), cellsOf(shapeOf(c.tag)));
        EXPECT_EQ(gun.shape().width, shapeOf(c.tag).width);
    }
}

// A glider turned or mirrored travels the turned or mirrored way.
TEST(OrientedShape, ATurnedGliderTravelsTheTurnedWay)
{
    const Heading gliders[] = {{12, -1, -1}, {13, +1, +1}, {14, -1, +1}, {15, +1, -1}};
    for (const Heading &glider : gliders)
        for (const Orientation o : allOrientations()) {
            SCOPED_TRACE(testing::Message() << "Tag " << glider.tag << ", " << o.quarterTurns << " turns"
                                            << (o.mirrored ? ", mirrored" : ""));
            // The heading goes through the same steps as the shape, turns first and mirror last.
            // Tag 13 heads (+1, +1); one turn makes that (-1, +1) and the mirror makes it (+1, +1)
            // again. The pair is built before either variable is assigned, so the new dx cannot
            // spoil dy.
            int dx = glider.dx, dy = glider.dy;
            for (int i = 0; i < o.quarterTurns; ++i)
                std::tie(dx, dy) = std::pair(-dy, dx); // clockwise, rows growing downwards
            if (o.mirrored)
                dx = -dx;
            const OrientedShape turned(shapeOf(glider.tag), o);
            Lone lone(turned.shape());
            CellSet expected;
            for (const auto &[c, r] : liveCells(lone.board))
                expected.insert({c + dx, r + dy});
            lone.run(4);
            EXPECT_EQ(liveCells(lone.board), expected);
        }
}

// What a preview shows: a text stamp's targets; a direct stamp's, save
// the cells showing "0", which the read-back kills again.
TEST(StampedLiveCells, LeaveOutTheDirectStampsCellsThatShowZero)
{
    CellTexts texts;
    texts.set(11, 12, ZeroText); // the acorn's (1, 2)
    texts.set(12, 10, ZeroText); // the tub's (2, 0) is dead in the tub anyway
    // From column 10 a board 16 wide ends at the acorn's offset 5, so its (6, 2) is cut off. With
    // (1, 2) showing "0" as well, five of its seven cells remain.
    const BoardSize size{16, 20};
    const CellSet acorn = cellsOf(stampedLiveCells(shapeOf(24), {10, 10}, size, texts));
    EXPECT_EQ(acorn, (CellSet{{11, 10}, {13, 11}, {10, 12}, {14, 12}, {15, 12}}));
    // This text lies on the tub's live (1, 0), as the one at (11, 12) does on its (1, 2). Both
    // cells stay in the result, because a text stamp writes "1" over what the cell showed.
    texts.set(11, 10, ZeroText);
    EXPECT_EQ(cellsOf(stampedLiveCells(shapeOf(3), {10, 10}, size, texts)),
              (CellSet{{11, 10}, {10, 11}, {12, 11}, {11, 12}}));
}

} // namespace
} // namespace vetrolia
