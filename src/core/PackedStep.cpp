#include "core/PackedStep.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vetrolia {
namespace {

constexpr int WordBits = 64;

// Bits first..last-1 of the 128 rows of a column, split into its two words.
constexpr std::uint64_t rowBits(int first, int last, int wordStart)
{
    std::uint64_t bits = 0;
    for (int r = std::max(first, wordStart); r < std::min(last, wordStart + WordBits); ++r)
        bits |= std::uint64_t{1} << (r - wordStart);
    return bits;
}

// count (up to eight) bytes as a little-endian number, whatever the machine's byte order.
std::uint64_t loadBytes(const std::uint8_t *bytes, int count)
{
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, bytes, static_cast<std::size_t>(count));
    } else {
        for (int i = 0; i < count; ++i)
            value |= std::uint64_t{bytes[i]} << (8 * i);
    }
    return value;
}

// Rows 0..63 and 64..99 of a 100-byte column of 0/1 bytes. Multiplying eight
// 0/1 bytes by this constant moves byte i to bit 56 + i, with no two partial
// products meeting.
void packColumn(const std::uint8_t *cells, std::uint64_t &lo, std::uint64_t &hi)
{
    constexpr std::uint64_t Gather = 0x0102040810204080ull;
    std::uint64_t l = 0;
    for (int i = 0; i < 8; ++i)
        l |= ((loadBytes(cells + 8 * i, 8) * Gather) >> 56) << (8 * i);
    std::uint64_t h = 0;
    for (int i = 0; i < 4; ++i)
        h |= ((loadBytes(cells + 64 + 8 * i, 8) * Gather) >> 56) << (8 * i);
    h |= ((loadBytes(cells + 96, MaxRows - 96) * Gather) >> 56) << 32;
    lo = l;
    hi = h;
}

// The eight 0/1 bytes of every 8-bit value, in memory order.
using ByteRow = std::array<std::uint8_t, 8>;
constexpr std::array<ByteRow, 256> SpreadBytes = [] {
    std::array<ByteRow, 256> table{};
    for (int value = 0; value < 256; ++value)
        for (int i = 0; i < 8; ++i)
            table[value][i] = static_cast<std::uint8_t>((value >> i) & 1);
    return table;
}();

// Writes rows first..last-1 of a packed column as 0/1 bytes to the board
// column cells: whole groups of eight rows from the table, the few rows
// before and after them one by one.
void unpackColumn(std::uint64_t lo, std::uint64_t hi, int first, int last, std::uint8_t *cells)
{
    const auto group = [lo, hi](int g) { return g < 8 ? (lo >> (8 * g)) & 0xFF : (hi >> (8 * (g - 8))) & 0xFF; };
    const auto cell = [lo, hi](int r) {
        return static_cast<std::uint8_t>(r < WordBits ? (lo >> r) & 1 : (hi >> (r - WordBits)) & 1);
    };
    const int fullFirst = (first + 7) / 8;
    const int fullLast = std::max(fullFirst, std::min(last, 96) / 8);
    for (int g = fullFirst; g < fullLast; ++g)
        std::memcpy(cells + 8 * g, SpreadBytes[group(g)].data(), 8);
    for (int r = first; r < std::min(8 * fullFirst, last); ++r)
        cells[r] = cell(r);
    for (int r = std::max(8 * fullLast, first); r < last; ++r)
        cells[r] = cell(r);
}

// Next state of one word's cells by the full 3 x 3 count: the two columns
// beside the cell as 2-bit sums (l, r), and the cells above and below it as
// a 2-bit sum (m). Live where the count is 3, or 2 for a live cell.
inline std::uint64_t lifeRule(std::uint64_t l0, std::uint64_t l1, std::uint64_t r0, std::uint64_t r1,
                              std::uint64_t m0, std::uint64_t m1, std::uint64_t self)
{
    const std::uint64_t lr = l0 ^ r0;
    const std::uint64_t ones = lr ^ m0;                     // count bit 0
    const std::uint64_t carry = (l0 & r0) | (lr & m0);      // into the twos
    // The twos are l1 + r1 + m1 + carry; the count is 2 or 3 when exactly one is set.
    const std::uint64_t u = l1 ^ r1;
    const std::uint64_t w = m1 ^ carry;
    const std::uint64_t oneTwo = (u ^ w) & ~((l1 & r1) | (m1 & carry));
    return oneTwo & (ones | self);
}

// Next state by the edge count: the cell below, the one to the right and the
// one below that.
inline std::uint64_t edgeRule(std::uint64_t below, std::uint64_t right, std::uint64_t belowRight,
                              std::uint64_t self)
{
    const std::uint64_t x = below ^ right;
    const std::uint64_t ones = x ^ belowRight;
    const std::uint64_t twos = (below & right) | (x & belowRight);
    return twos & (ones | self);
}

// A count of live neighbours, bit-sliced: bit i of each word is a cell.
struct Count {
    std::uint64_t ones, twos, fours, eights;
};

// The full count from the two columns beside the cell as 2-bit sums (l, r)
// and the cells above and below it as a 2-bit sum (m).
inline Count fullCount(std::uint64_t l0, std::uint64_t l1, std::uint64_t r0, std::uint64_t r1, std::uint64_t m0,
                       std::uint64_t m1)
{
    const std::uint64_t lr = l0 ^ r0;
    const std::uint64_t carry = (l0 & r0) | (lr & m0); // a two from the ones
    // The twos: l1 + r1 + m1 + carry, at most 4 of them.
    const std::uint64_t x = l1 ^ r1;
    const std::uint64_t y = m1 ^ carry;
    const std::uint64_t pairLR = l1 & r1, pairMC = m1 & carry, pairXY = x & y;
    return {lr ^ m0, x ^ y, (pairLR ^ pairMC) | pairXY, pairLR & pairMC};
}

// Next state by any rule: the cells whose count the rule lets through, by
// its birth masks for dead cells and its survival masks for live ones.
inline std::uint64_t anyRule(const Count &n, std::uint64_t self, const PackedRule &rule)
{
    const std::uint64_t notOnes = ~n.ones, notTwos = ~n.twos;
    const std::uint64_t low[4] = {notOnes & notTwos, n.ones & notTwos, notOnes & n.twos, n.ones & n.twos};
    const std::uint64_t high[3] = {~(n.fours | n.eights), n.fours, n.eights};
    std::uint64_t born = 0, kept = 0;
    for (int k = 0; k <= 8; ++k) {
        const std::uint64_t is = low[k & 3] & high[k >> 2];
        born |= is & rule.born[static_cast<std::size_t>(k)];
        kept |= is & rule.kept[static_cast<std::size_t>(k)];
    }
    return (born & ~self) | (kept & self);
}

// The edge count (the cell below, the one to the right and the one below
// that) under any rule.
inline std::uint64_t anyEdgeRule(std::uint64_t below, std::uint64_t right, std::uint64_t belowRight,
                                 std::uint64_t self, const PackedRule &rule)
{
    const std::uint64_t x = below ^ right;
    return anyRule({x ^ belowRight, (below & right) | (x & belowRight), 0, 0}, self, rule);
}

// The cells above and below each cell of a column (lo, hi): the column
// shifted down and up a row. On the torus, row 0's upper neighbour is the
// last row and the last row's lower neighbour is row 0.
template <bool Wrap>
struct Vertical {
    std::uint64_t upL, upH, downL, downH;

    Vertical(const PackedRule &rule, std::uint64_t l, std::uint64_t h)
        : upL(l << 1), upH((h << 1) | (l >> 63)), downL((l >> 1) | (h << 63)), downH(h >> 1)
    {
        if constexpr (Wrap) {
            const int shift = rule.lastRowShift;
            upL |= ((l >> shift) & rule.lastRowInLo) | ((h >> shift) & rule.lastRowInHi);
            const std::uint64_t first = l & 1;
            downL |= (first & rule.lastRowInLo) << shift;
            downH |= (first & rule.lastRowInHi) << shift;
        }
    }
};

// Which cells of a run of columns follow the edge count instead of the full one.
enum class Edge {
    None,   // the inner variant
    TopRow, // the all variant's columns from 1 on: row 0 only
    Column, // the all variant's column 0: every row
    Torus   // none either, and the rows wrap
};

// Columns first..last-1 (array indices), all computed alike.
template <bool TrackChanges, Edge edge, bool Conway, bool Wrap>
void stepRun(const PackedRule &rule, const PackedBoard &now, PackedBoard &next, int first, int last,
             std::uint64_t *changes)
{
    const std::uint64_t computedLo = rule.computedLo, computedHi = rule.computedHi;
    const std::uint64_t *lo = now.lo.data();
    const std::uint64_t *hi = now.hi.data();

    // Each column's three-cell vertical sums (above, self, below), two bits each.
    alignas(64) std::uint64_t s0lo[PackedColumnCount];
    alignas(64) std::uint64_t s1lo[PackedColumnCount];
    alignas(64) std::uint64_t s0hi[PackedColumnCount];
    alignas(64) std::uint64_t s1hi[PackedColumnCount];
    if constexpr (edge != Edge::Column) {
        for (int p = first - 1; p <= last; ++p) {
            const std::uint64_t l = lo[p], h = hi[p];
            const auto [upL, upH, downL, downH] = Vertical<Wrap>(rule, l, h);
            const std::uint64_t xL = upL ^ downL, xH = upH ^ downH;
            s0lo[p] = xL ^ l;
            s1lo[p] = (upL & downL) | (xL & l);
            s0hi[p] = xH ^ h;
            s1hi[p] = (upH & downH) | (xH & h);
        }
    }

    std::uint64_t *nextLo = next.lo.data();
    std::uint64_t *nextHi = next.hi.data();
    for (int p = first; p < last; ++p) {
        const std::uint64_t l = lo[p], h = hi[p];
        const auto [upL, upH, downL, downH] = Vertical<Wrap>(rule, l, h);
        const std::uint64_t rightL = lo[p + 1], rightH = hi[p + 1];
        const std::uint64_t rightDownL = (rightL >> 1) | (rightH << 63), rightDownH = rightH >> 1;

        std::uint64_t ruleL;
        std::uint64_t ruleH;
        if constexpr (Conway) {
            if constexpr (edge == Edge::Column) {
                ruleL = edgeRule(downL, rightL, rightDownL, l);
                ruleH = edgeRule(downH, rightH, rightDownH, h);
            } else {
                ruleL = lifeRule(s0lo[p - 1], s1lo[p - 1], s0lo[p + 1], s1lo[p + 1], upL ^ downL, upL & downL, l);
                ruleH = lifeRule(s0hi[p - 1], s1hi[p - 1], s0hi[p + 1], s1hi[p + 1], upH ^ downH, upH & downH, h);
                if constexpr (edge == Edge::TopRow)
                    ruleL = (ruleL & ~std::uint64_t{1}) | (edgeRule(downL, rightL, rightDownL, l) & 1);
            }
        } else {
            if constexpr (edge == Edge::Column) {
                ruleL = anyEdgeRule(downL, rightL, rightDownL, l, rule);
                ruleH = anyEdgeRule(downH, rightH, rightDownH, h, rule);
            } else {
                const Count countL =
                    fullCount(s0lo[p - 1], s1lo[p - 1], s0lo[p + 1], s1lo[p + 1], upL ^ downL, upL & downL);
                const Count countH =
                    fullCount(s0hi[p - 1], s1hi[p - 1], s0hi[p + 1], s1hi[p + 1], upH ^ downH, upH & downH);
                ruleL = anyRule(countL, l, rule);
                ruleH = anyRule(countH, h, rule);
                if constexpr (edge == Edge::TopRow)
                    ruleL = (ruleL & ~std::uint64_t{1}) | (anyEdgeRule(downL, rightL, rightDownL, l, rule) & 1);
            }
        }
        const std::uint64_t newL = (ruleL & computedLo) | (l & ~computedLo);
        const std::uint64_t newH = (ruleH & computedHi) | (h & ~computedHi);
        if constexpr (TrackChanges)
            changes[p] = (newL ^ nextLo[p]) | (newH ^ nextHi[p]);
        nextLo[p] = newL;
        nextHi[p] = newH;
    }
}

template <Edge edge>
void stepRun(const PackedRule &rule, const PackedBoard &now, PackedBoard &next, int firstCol, int lastCol,
             std::uint64_t *changes)
{
    if (firstCol >= lastCol)
        return;
    const int first = packedIndex(firstCol);
    const int last = packedIndex(lastCol);
    constexpr bool Wrap = edge == Edge::Torus;
    if (changes && rule.conway)
        stepRun<true, edge, true, Wrap>(rule, now, next, first, last, changes);
    else if (changes)
        stepRun<true, edge, false, Wrap>(rule, now, next, first, last, changes);
    else if (rule.conway)
        stepRun<false, edge, true, Wrap>(rule, now, next, first, last, nullptr);
    else
        stepRun<false, edge, false, Wrap>(rule, now, next, first, last, nullptr);
}

} // namespace

PackedRule::PackedRule(StepVariant variant, BoardSize size, LifeRule life)
    : variant(variant), size(size), life(life), conway(life.isConway()), born{}, kept{},
      firstCol(variant == StepVariant::Inner ? 1 : 0), firstRow(variant == StepVariant::Inner ? 1 : 0),
      computedLo(rowBits(firstRow, size.rows, 0)), computedHi(rowBits(firstRow, size.rows, WordBits)),
      visibleLo(rowBits(0, size.rows, 0)), visibleHi(rowBits(0, size.rows, WordBits)),
      lastRowInLo(size.rows - 1 < WordBits ? 1 : 0), lastRowInHi(size.rows - 1 < WordBits ? 0 : 1),
      lastRowShift((size.rows - 1) % WordBits)
{
    for (int n = 0; n <= 8; ++n) {
        born[static_cast<std::size_t>(n)] = life.bornWith(n) ? ~std::uint64_t{0} : 0;
        kept[static_cast<std::size_t>(n)] = life.survivesWith(n) ? ~std::uint64_t{0} : 0;
    }
}

void packBoard(const PackedRule &rule, const FOMATRIX &board, PackedBoard &packed)
{
    const bool torus = rule.variant == StepVariant::Torus;
    const int cols = rule.size.cols;
    const int last = torus ? cols : std::min(cols + 1, MaxCols);
    for (int c = 0; c < last; ++c) {
        std::uint64_t &lo = packed.lo[packedIndex(c)];
        std::uint64_t &hi = packed.hi[packedIndex(c)];
        packColumn(board.column(c), lo, hi);
        if (torus) {
            lo &= rule.visibleLo;
            hi &= rule.visibleHi;
        }
    }
    // Dead columns on the left and from the last packed one on.
    packed.lo[0] = packed.hi[0] = 0;
    std::fill(packed.lo.begin() + packedIndex(last), packed.lo.end(), 0);
    std::fill(packed.hi.begin() + packedIndex(last), packed.hi.end(), 0);
    wrapHalo(rule, packed);
}

void wrapHalo(const PackedRule &rule, PackedBoard &packed)
{
    if (rule.variant != StepVariant::Torus)
        return;
    const int cols = rule.size.cols;
    packed.lo[packedIndex(-1)] = packed.lo[packedIndex(cols - 1)];
    packed.hi[packedIndex(-1)] = packed.hi[packedIndex(cols - 1)];
    packed.lo[packedIndex(cols)] = packed.lo[packedIndex(0)];
    packed.hi[packedIndex(cols)] = packed.hi[packedIndex(0)];
}

void stepPackedColumns(const PackedRule &rule, const PackedBoard &now, PackedBoard &next, int first,
                       int last, std::uint64_t *changes)
{
    if (rule.variant == StepVariant::Inner) {
        stepRun<Edge::None>(rule, now, next, first, last, changes);
        return;
    }
    if (rule.variant == StepVariant::Torus) {
        stepRun<Edge::Torus>(rule, now, next, first, last, changes);
        return;
    }
    if (first == 0) {
        stepRun<Edge::Column>(rule, now, next, 0, std::min(1, last), changes);
        first = 1;
    }
    stepRun<Edge::TopRow>(rule, now, next, first, last, changes);
}

void unpackComputedCells(const PackedRule &rule, const PackedBoard &packed, int first, int last,
                         FOMATRIX &board)
{
    for (int c = first; c < last; ++c)
        unpackColumn(packed.lo[packedIndex(c)], packed.hi[packedIndex(c)], rule.firstRow, rule.size.rows,
                     board.column(c));
}

int packedColumnPopulation(const PackedRule &rule, const PackedBoard &packed, int col)
{
    return std::popcount(packed.lo[packedIndex(col)] & rule.visibleLo) +
           std::popcount(packed.hi[packedIndex(col)] & rule.visibleHi);
}

void packedStep(StepVariant variant, StepContext &ctx)
{
    if (variant == StepVariant::Inner && ctx.FKilepes) {
        ctx.Matrix = ctx.NewMatrix;
        return;
    }
    const PackedRule rule(variant, ctx.size, ctx.rule);
    PackedBoard now;
    PackedBoard next;
    packBoard(rule, ctx.Matrix, now);
    stepPackedColumns(rule, now, next, rule.firstCol, ctx.size.cols, nullptr);
    unpackComputedCells(rule, next, rule.firstCol, ctx.size.cols, ctx.NewMatrix);
    ctx.Matrix = ctx.NewMatrix;
}

} // namespace vetrolia
