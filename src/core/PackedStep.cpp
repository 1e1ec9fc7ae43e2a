#include "core/PackedStep.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vetrolia {
namespace {

constexpr int WordBits = 64;
constexpr std::uint64_t AllBits = ~std::uint64_t{0};

// Bits first..last-1 of the 128 rows of a column, split into its two words.
constexpr std::uint64_t rowBits(int first, int last, int wordStart)
{
    std::uint64_t bits = 0;
    for (int r = std::max(first, wordStart); r < std::min(last, wordStart + WordBits); ++r)
        bits |= std::uint64_t{1} << (r - wordStart);
    return bits;
}

// Eight bytes as a little-endian number, whatever the machine's byte order.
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

void storeBytes(std::uint64_t value, std::uint8_t *bytes)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes, &value, 8);
    } else {
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Bit i = byte i of x is not zero.
std::uint64_t gatherCells(std::uint64_t x)
{
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t High = 0x8080808080808080ull;
    const std::uint64_t nonZero = (((x & Low7) + Low7) | x) & High;
    // Each 0/1 byte moves to its own bit of the top byte; no two products overlap.
    return ((nonZero >> 7) * 0x0102040810204080ull) >> 56;
}

// Byte i = bit i of bits (0 or 1), for the low eight bits.
std::uint64_t spreadCells(std::uint64_t bits)
{
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    const std::uint64_t picked = ((bits & 0xFF) * Ones) & 0x8040201008040201ull;
    return ((picked + 0x7F7F7F7F7F7F7F7Full) >> 7) & Ones;
}

// Rows 0..63 and 64..99 of a 100-byte column.
void packColumn(const std::uint8_t *cells, std::uint64_t &lo, std::uint64_t &hi)
{
    std::uint64_t l = 0;
    for (int i = 0; i < 8; ++i)
        l |= gatherCells(loadBytes(cells + 8 * i, 8)) << (8 * i);
    std::uint64_t h = 0;
    for (int i = 0; i < 4; ++i)
        h |= gatherCells(loadBytes(cells + 64 + 8 * i, 8)) << (8 * i);
    h |= gatherCells(loadBytes(cells + 96, MaxRows - 96)) << 32;
    lo = l;
    hi = h;
}

// The column's 100 rows as bytes, written to 104 bytes of out.
void unpackColumn(std::uint64_t lo, std::uint64_t hi, std::uint8_t *out)
{
    for (int i = 0; i < 8; ++i)
        storeBytes(spreadCells(lo >> (8 * i)), out + 8 * i);
    for (int i = 0; i < 5; ++i)
        storeBytes(spreadCells(hi >> (8 * i)), out + 64 + 8 * i);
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

// Columns first..last-1 (array indices), all with the same masks. edgeLo and
// edgeHi pick the rows that follow the edge count instead of the full one.
template <bool TrackChanges>
void stepRun(const PackedBoard &now, PackedBoard &next, int first, int last, std::uint64_t computedLo,
             std::uint64_t computedHi, std::uint64_t edgeLo, std::uint64_t edgeHi, std::uint64_t *changes)
{
    const std::uint64_t *lo = now.lo.data();
    const std::uint64_t *hi = now.hi.data();

    // Each column's three-cell vertical sums (above, self, below), two bits each.
    alignas(64) std::uint64_t s0lo[PackedColumnCount];
    alignas(64) std::uint64_t s1lo[PackedColumnCount];
    alignas(64) std::uint64_t s0hi[PackedColumnCount];
    alignas(64) std::uint64_t s1hi[PackedColumnCount];
    for (int p = first - 1; p <= last; ++p) {
        const std::uint64_t l = lo[p], h = hi[p];
        const std::uint64_t upL = l << 1, upH = (h << 1) | (l >> 63);
        const std::uint64_t downL = (l >> 1) | (h << 63), downH = h >> 1;
        const std::uint64_t xL = upL ^ downL, xH = upH ^ downH;
        s0lo[p] = xL ^ l;
        s1lo[p] = (upL & downL) | (xL & l);
        s0hi[p] = xH ^ h;
        s1hi[p] = (upH & downH) | (xH & h);
    }

    std::uint64_t *nextLo = next.lo.data();
    std::uint64_t *nextHi = next.hi.data();
    for (int p = first; p < last; ++p) {
        const std::uint64_t l = lo[p], h = hi[p];
        const std::uint64_t upL = l << 1, upH = (h << 1) | (l >> 63);
        const std::uint64_t downL = (l >> 1) | (h << 63), downH = h >> 1;
        const std::uint64_t rl = lo[p + 1], rh = hi[p + 1];
        const std::uint64_t rDownL = (rl >> 1) | (rh << 63), rDownH = rh >> 1;

        const std::uint64_t fullL =
            lifeRule(s0lo[p - 1], s1lo[p - 1], s0lo[p + 1], s1lo[p + 1], upL ^ downL, upL & downL, l);
        const std::uint64_t fullH =
            lifeRule(s0hi[p - 1], s1hi[p - 1], s0hi[p + 1], s1hi[p + 1], upH ^ downH, upH & downH, h);
        const std::uint64_t edgeL = edgeRule(downL, rl, rDownL, l);
        const std::uint64_t edgeH = edgeRule(downH, rh, rDownH, h);

        const std::uint64_t ruleL = (fullL & ~edgeLo) | (edgeL & edgeLo);
        const std::uint64_t ruleH = (fullH & ~edgeHi) | (edgeH & edgeHi);
        const std::uint64_t newL = (ruleL & computedLo) | (l & ~computedLo);
        const std::uint64_t newH = (ruleH & computedHi) | (h & ~computedHi);
        if constexpr (TrackChanges)
            changes[p] = (newL ^ nextLo[p]) | (newH ^ nextHi[p]);
        nextLo[p] = newL;
        nextHi[p] = newH;
    }
}

} // namespace

PackedRule::PackedRule(StepVariant variant, BoardSize size)
    : variant(variant), size(size), firstCol(variant == StepVariant::All ? 0 : 1),
      firstRow(variant == StepVariant::All ? 0 : 1), computedLo(rowBits(firstRow, size.rows, 0)),
      computedHi(rowBits(firstRow, size.rows, WordBits)), visibleLo(rowBits(0, size.rows, 0)),
      visibleHi(rowBits(0, size.rows, WordBits))
{
}

void packBoard(const FOMATRIX &board, int cols, PackedBoard &packed)
{
    packed = PackedBoard{};
    const int last = std::min(cols + 1, MaxCols);
    for (int c = 0; c < last; ++c)
        packColumn(board.column(c), packed.lo[packedIndex(c)], packed.hi[packedIndex(c)]);
}

void stepPackedColumns(const PackedRule &rule, const PackedBoard &now, PackedBoard &next, int first,
                       int last, std::uint64_t *changes)
{
    const auto run = [&](int from, int to, std::uint64_t edgeLo, std::uint64_t edgeHi) {
        if (from >= to)
            return;
        if (changes)
            stepRun<true>(now, next, packedIndex(from), packedIndex(to), rule.computedLo, rule.computedHi, edgeLo,
                          edgeHi, changes);
        else
            stepRun<false>(now, next, packedIndex(from), packedIndex(to), rule.computedLo, rule.computedHi, edgeLo,
                           edgeHi, nullptr);
    };
    if (rule.variant == StepVariant::Inner) {
        run(first, last, 0, 0);
        return;
    }
    // All cells: column 0 counts by the edge rule throughout, row 0 everywhere.
    if (first == 0) {
        run(0, std::min(1, last), AllBits, AllBits);
        first = 1;
    }
    run(first, last, 1, 0);
}

void unpackComputedCells(const PackedRule &rule, const PackedBoard &packed, int first, int last,
                         FOMATRIX &board)
{
    const auto count = static_cast<std::size_t>(rule.size.rows - rule.firstRow);
    std::uint8_t column[104];
    for (int c = first; c < last; ++c) {
        unpackColumn(packed.lo[packedIndex(c)], packed.hi[packedIndex(c)], column);
        std::memcpy(board.column(c) + rule.firstRow, column + rule.firstRow, count);
    }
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
    const PackedRule rule(variant, ctx.size);
    PackedBoard now;
    PackedBoard next;
    packBoard(ctx.Matrix, ctx.size.cols, now);
    stepPackedColumns(rule, now, next, rule.firstCol, ctx.size.cols, nullptr);
    unpackComputedCells(rule, next, rule.firstCol, ctx.size.cols, ctx.NewMatrix);
    ctx.Matrix = ctx.NewMatrix;
}

} // namespace vetrolia
