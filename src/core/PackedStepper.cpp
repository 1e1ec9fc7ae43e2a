#include "core/PackedStepper.h"

#include <bit>

namespace vetrolia {
namespace {

using ColumnSet = std::array<std::uint64_t, 3>;

void insert(ColumnSet &set, int col) { set[col / 64] |= std::uint64_t{1} << (col % 64); }

// The set with each column's neighbours added, kept within allowed.
ColumnSet widen(const ColumnSet &set, const ColumnSet &allowed)
{
    ColumnSet wide;
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t fromBelow = i > 0 ? set[i - 1] >> 63 : 0;
        const std::uint64_t fromAbove = i < 2 ? set[i + 1] << 63 : 0;
        wide[i] = (set[i] | (set[i] << 1) | fromBelow | (set[i] >> 1) | fromAbove) & allowed[i];
    }
    return wide;
}

// First column at or after col whose membership is `member`; 192 when none.
int findColumn(const ColumnSet &set, int col, bool member)
{
    while (col < 192) {
        const int word = col / 64;
        std::uint64_t bits = member ? set[word] : ~set[word];
        bits &= ~std::uint64_t{0} << (col % 64);
        if (bits)
            return word * 64 + std::countr_zero(bits);
        col = (word + 1) * 64;
    }
    return 192;
}

// splitmix64's finaliser: every bit of the input reaches every bit of the output.
constexpr std::uint64_t mix(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A column's share of the board's hash: its visible cells mixed with its
// place, so that a column moving sideways changes the hash. The board's hash
// is the sum of its columns' shares, so a step updates only the columns it
// changed.
std::uint64_t columnHash(const PackedRule &rule, const PackedBoard &board, int col)
{
    const int p = packedIndex(col);
    const std::uint64_t place = 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(p);
    return mix(mix((board.lo[p] & rule.visibleLo) ^ place) ^ (board.hi[p] & rule.visibleHi));
}

} // namespace

PackedStepper::PackedStepper(StepVariant variant, BoardSize size, Hashing hashing, LifeRule life)
    : rule_(variant, size, life), hashing_(hashing == Hashing::On)
{
    for (int c = rule_.firstCol; c < size.cols; ++c)
        insert(computable_, c);
}

void PackedStepper::load(const FOMATRIX &board)
{
    packBoard(rule_, board, boards_[0]);
    boards_[1] = boards_[0];
    current_ = 0;
    // The first step computes everything. It overwrites a copy of the start,
    // so the next one can skip a column only where the first step changed
    // nothing around it, and then the column's next state is the start's too.
    changed_ = computable_;
    population_ = {};
    hash_ = {};
    for (int c = 0; c < rule_.size.cols; ++c) {
        const int count = packedColumnPopulation(rule_, boards_[0], c);
        columnPopulation_[0][packedIndex(c)] = count;
        columnPopulation_[1][packedIndex(c)] = count;
        population_[0] += count;
        if (!hashing_)
            continue;
        const std::uint64_t share = columnHash(rule_, boards_[0], c);
        columnHash_[0][packedIndex(c)] = share;
        columnHash_[1][packedIndex(c)] = share;
        hash_[0] += share;
    }
    population_[1] = population_[0];
    hash_[1] = hash_[0];
    computedColumns_ = 0;
}

void PackedStepper::computeRun(int first, int last, ColumnSet &changed)
{
    const int older = 1 - current_;
    stepPackedColumns(rule_, boards_[current_], boards_[older], first, last, changes_.data());
    for (int c = first; c < last; ++c) {
        const int p = packedIndex(c);
        if (changes_[p] == 0)
            continue;
        insert(changed, c);
        const int count = packedColumnPopulation(rule_, boards_[older], c);
        population_[older] += count - columnPopulation_[older][p];
        columnPopulation_[older][p] = count;
        if (!hashing_)
            continue;
        const std::uint64_t share = columnHash(rule_, boards_[older], c);
        hash_[older] += share - columnHash_[older][p];
        columnHash_[older][p] = share;
    }
    computedColumns_ += last - first;
}

void PackedStepper::step()
{
    ColumnSet toCompute = widen(changed_, computable_);
    if (rule_.variant == StepVariant::Torus) {
        const int lastCol = rule_.size.cols - 1;
        const auto has = [&](int col) { return (changed_[col / 64] >> (col % 64)) & 1; };
        if (has(0))
            insert(toCompute, lastCol);
        if (has(lastCol))
            insert(toCompute, 0);
    }
    ColumnSet changed{};
    computedColumns_ = 0;
    for (int first = findColumn(toCompute, 0, true); first < MaxCols;) {
        const int last = findColumn(toCompute, first, false);
        computeRun(first, last, changed);
        first = findColumn(toCompute, last, true);
    }
    current_ = 1 - current_;
    changed_ = changed;
    // The halo follows the new generation, so boards compare by their cells.
    wrapHalo(rule_, boards_[current_]);
}

void PackedStepper::store(FOMATRIX &board) const
{
    unpackComputedCells(rule_, boards_[current_], rule_.firstCol, rule_.size.cols, board);
}

void runGenerations(StepVariant variant, StepContext &ctx, long long generations,
                    const std::function<void(int population)> &onGeneration)
{
    if (generations <= 0)
        return;
    // After one step Matrix and NewMatrix agree, which is what the stepper starts from.
    runStep(variant, ctx);
    onGeneration(population(ctx.NewMatrix, ctx.size));
    const bool packable = !ctx.modes.writesTexts() && !(variant == StepVariant::Inner && ctx.FKilepes);
    if (!packable) {
        for (long long g = 1; g < generations; ++g) {
            runStep(variant, ctx);
            onGeneration(population(ctx.NewMatrix, ctx.size));
        }
        return;
    }
    if (generations == 1)
        return;
    PackedStepper stepper(variant, ctx.size, PackedStepper::Hashing::Off, ctx.rule);
    stepper.load(ctx.Matrix);
    for (long long g = 1; g < generations; ++g) {
        stepper.step();
        onGeneration(stepper.population());
    }
    stepper.store(ctx.NewMatrix);
    ctx.Matrix = ctx.NewMatrix;
}

} // namespace vetrolia
