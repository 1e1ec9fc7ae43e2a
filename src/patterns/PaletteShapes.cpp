/*
 * Holds the stampable shapes as constant tables and turns a shape and a position into board cells.
 * Seven of the guns are computed from the first, and one catalogue gathers the tables for lookup
 * by tag. The direct stamp, the text stamp and the preview all take their clipped cells from
 * stampTargets, so they agree on which cells lie on the board. OrientedShape makes a turned copy
 * that goes through the same functions.
 */
#include "patterns/PaletteShapes.h"

#include <algorithm>
#include <utility>

namespace vetrolia {
namespace {

using Gun = std::array<CellOffset, 36>;

// The Gosper glider gun of Tag 1 (36 x 9); its gliders travel down and to the right.
constexpr Gun GunTag1 = {{
    {24, 0}, {22, 1}, {24, 1}, {12, 2}, {13, 2}, {20, 2}, {21, 2}, {34, 2}, {35, 2},
    {11, 3}, {15, 3}, {20, 3}, {21, 3}, {34, 3}, {35, 3}, {0, 4},  {1, 4},  {10, 4},
    {16, 4}, {20, 4}, {21, 4}, {0, 5},  {1, 5},  {10, 5}, {14, 5}, {16, 5}, {17, 5},
    {22, 5}, {24, 5}, {10, 6}, {16, 6}, {24, 6}, {11, 7}, {15, 7}, {12, 8}, {13, 8},
}};

template <typename Move>
constexpr Gun moved(Move move)
{
    Gun out{};
    for (std::size_t i = 0; i < GunTag1.size(); ++i)
        out[i] = move(GunTag1[i]);
    return out;
}

constexpr Gun GunTag2 = moved([](CellOffset p) { return CellOffset{35 - p.dc, p.dr}; });
constexpr Gun GunTag16 = moved([](CellOffset p) { return CellOffset{35 - p.dc, 8 - p.dr}; });
constexpr Gun GunTag17 = moved([](CellOffset p) { return CellOffset{p.dc, 8 - p.dr}; });
constexpr Gun GunTag18 = moved([](CellOffset p) { return CellOffset{p.dr, p.dc}; });
// Swapping dc and dr makes the gun upright, 9 wide and 36 high. Here {24, 0} becomes {8, 24}, a
// quarter turn clockwise, so the gliders travel down and to the left.
constexpr Gun GunTag19 = moved([](CellOffset p) { return CellOffset{8 - p.dr, p.dc}; });
constexpr Gun GunTag4 = moved([](CellOffset p) { return CellOffset{8 - p.dr, 35 - p.dc}; });
constexpr Gun GunTag5 = moved([](CellOffset p) { return CellOffset{p.dr, 35 - p.dc}; });

constexpr CellOffset Tub[] = {{1, 0}, {0, 1}, {2, 1}, {1, 2}};
constexpr CellOffset Zed[] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}};
constexpr CellOffset Block[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
constexpr CellOffset GliderUpLeft[] = {{1, 0}, {0, 1}, {1, 1}, {0, 2}, {2, 2}};
constexpr CellOffset GliderDownRight[] = {{2, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}};
constexpr CellOffset GliderDownLeft[] = {{2, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}};
constexpr CellOffset GliderUpRight[] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {0, 2}};
constexpr CellOffset Acorn[] = {{1, 0}, {3, 1}, {0, 2}, {1, 2}, {4, 2}, {5, 2}, {6, 2}};
constexpr CellOffset MirroredRPentomino[] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {1, 2}};

template <int N, bool Horizontal>
constexpr std::array<CellOffset, N> line()
{
    std::array<CellOffset, N> out{};
    for (int i = 0; i < N; ++i)
        out[i] = Horizontal ? CellOffset{i, 0} : CellOffset{0, i};
    return out;
}
constexpr auto HorizontalLine = line<21, true>();
constexpr auto VerticalLine = line<21, false>();

// Four tubs, four cells apart along one axis.
template <bool Horizontal>
constexpr std::array<CellOffset, 16> fourTubs()
{
    // The last tub, k = 3, is shifted by 12, so its far cell has offset 14 and the shape is 15
    // long.
    std::array<CellOffset, 16> out{};
    int i = 0;
    for (int k = 0; k < 4; ++k)
        for (CellOffset p : Tub)
            out[i++] = Horizontal ? CellOffset{p.dc + 4 * k, p.dr} : CellOffset{p.dc, p.dr + 4 * k};
    return out;
}
constexpr auto FourTubsColumn = fourTubs<false>();
constexpr auto FourTubsRow = fourTubs<true>();

constexpr auto T = StampMethod::Text;
constexpr auto D = StampMethod::Direct;

// Width and height must match the extent of the cells, since OrientedShape turns a shape within
// them.
const PaletteShape Catalogue[] = {
    {1, 36, 9, GunTag1, T},
    {2, 36, 9, GunTag2, T},
    {3, 3, 3, Tub, T},
    {4, 9, 36, GunTag4, T},
    {5, 9, 36, GunTag5, T},
    {7, 4, 4, Zed, T},
    {8, 2, 2, Block, T},
    {10, 21, 1, HorizontalLine, T},
    {11, 1, 21, VerticalLine, T},
    {12, 3, 3, GliderUpLeft, T},
    {13, 3, 3, GliderDownRight, T},
    {14, 3, 3, GliderDownLeft, T},
    {15, 3, 3, GliderUpRight, T},
    {16, 36, 9, GunTag16, T},
    {17, 36, 9, GunTag17, T},
    {18, 9, 36, GunTag18, T},
    {19, 9, 36, GunTag19, T},
    {22, 3, 15, FourTubsColumn, T},
    {23, 15, 3, FourTubsRow, T},
    {24, 7, 3, Acorn, D},
    {25, 3, 3, MirroredRPentomino, D},
};

constexpr int StampTags[StampShapeCount] = {7, 13, 14, 15, 12};

} // namespace

std::span<const PaletteShape> PaletteShapes() { return Catalogue; }

const PaletteShape *findPaletteShape(int tag)
{
    // A search instead of an index, because the tags have gaps: 6, 9, 20 and 21 are absent.
    const auto it = std::find_if(std::begin(Catalogue), std::end(Catalogue),
                                 [tag](const PaletteShape &shape) { return shape.tag == tag; });
    return it == std::end(Catalogue) ? nullptr : &*it;
}

// The key must be 0 to 4, as it indexes StampTags directly. Each tag in that table must stay in
// the catalogue, because the search result is dereferenced.
const PaletteShape &StampShape(int key) { return *findPaletteShape(StampTags[key]); }

OrientedShape::OrientedShape(const PaletteShape &shape, Orientation orientation) : shape_(shape)
{
    cells_.reserve(shape.cells.size());
    for (const CellOffset cell : shape.cells) {
        // Needs the sides as they were before turning, so shape_ has its own swapped only after
        // the loop.
        const CellPosition to = orientation.apply({cell.dc, cell.dr}, shape.width, shape.height);
        cells_.push_back({to.col, to.row});
    }
    if (orientation.swapsSides())
        std::swap(shape_.width, shape_.height);
    // Until here the copied span refers to the unturned cells. It is set once cells_ has stopped
    // growing, because a reallocation would leave it dangling.
    shape_.cells = cells_;
}

std::vector<CellPosition> stampTargets(const PaletteShape &shape, int c0, int r0, BoardSize size)
{
    std::vector<CellPosition> targets;
    targets.reserve(shape.cells.size());
    for (const CellOffset cell : shape.cells) {
        const int c = c0 + cell.dc;
        const int r = r0 + cell.dr;
        // The left and top edges need no test while the start and the offsets are not negative.
        // With its left edge at size.cols - 3, an acorn loses the four cells at offsets 3 to 6.
        if (c < size.cols && r < size.rows)
            targets.push_back({c, r});
    }
    return targets;
}

std::vector<CellPosition> stampedLiveCells(const PaletteShape &shape, CellPosition at, BoardSize size,
                                           const CellTexts &texts)
{
    std::vector<CellPosition> cells = stampTargets(shape, at.col, at.row, size);
    // A text stamp overwrites an old "0" with "1", but a direct stamp leaves the texts alone, so
    // an old "0" still counts there.
    if (shape.method == StampMethod::Direct)
        std::erase_if(cells, [&](CellPosition cell) { return texts.at(cell.col, cell.row) == ZeroText; });
    return cells;
}

void stampDirect(const PaletteShape &shape, int c0, int r0, BoardSize size, FOMATRIX &Matrix,
                 FOMATRIX &NewMatrix)
{
    for (const CellPosition cell : stampTargets(shape, c0, r0, size)) {
        Matrix.set(cell.col, cell.row, true);
        NewMatrix.set(cell.col, cell.row, true);
    }
}

void stampShape(const PaletteShape &shape, CellPosition at, BoardSize size, CellTexts &texts, FOMATRIX &Matrix,
                FOMATRIX &NewMatrix)
{
    if (shape.method == StampMethod::Direct) {
        stampDirect(shape, at.col, at.row, size, Matrix, NewMatrix);
        return;
    }
    for (const CellPosition cell : stampTargets(shape, at.col, at.row, size))
        texts.set(cell.col, cell.row, OneText);
}

} // namespace vetrolia
