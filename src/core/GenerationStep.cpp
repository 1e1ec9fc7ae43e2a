#include "core/GenerationStep.h"

#include "core/PackedStep.h"

#include <algorithm>
#include <cstring>

namespace vetrolia {
namespace {

// The board with a dead border on every side: padded column pc = c + 1 and
// padded row pr = r + 1. The border stands for the cells beyond the array.
constexpr int PadRows = MaxRows + 4; // rows -1..100, rounded up
constexpr int PadCols = MaxCols + 2; // columns -1..180

struct PaddedBoard {
    alignas(32) std::array<std::uint8_t, PadCols * PadRows> cells;

    explicit PaddedBoard(const FOMATRIX &board)
    {
        cells.fill(0);
        for (int c = 0; c < MaxCols; ++c)
            std::memcpy(column(c) + 1, board.column(c), MaxRows);
    }
    // The visible board wrapped: the border column and row on each side are
    // the visible board's opposite ones, and nothing outside it is read.
    PaddedBoard(const FOMATRIX &board, BoardSize visible)
    {
        cells.fill(0);
        for (int c = -1; c <= visible.cols; ++c) {
            const std::uint8_t *from = board.column((c + visible.cols) % visible.cols);
            std::uint8_t *to = column(c);
            std::memcpy(to + 1, from, static_cast<std::size_t>(visible.rows));
            to[0] = from[visible.rows - 1];
            to[visible.rows + 1] = from[0];
        }
    }
    // Padded column of board column c (c may be -1 or MaxCols).
    const std::uint8_t *column(int c) const { return cells.data() + (c + 1) * PadRows; }
    std::uint8_t *column(int c) { return cells.data() + (c + 1) * PadRows; }
};

using Column = std::array<std::uint8_t, PadRows>;

// sums[pr] = cells above, at and below padded row pr, for pr = 1..rows.
void verticalSums(const std::uint8_t *col, int rows, Column &sums)
{
    for (int pr = 1; pr <= rows; ++pr)
        sums[pr] = static_cast<std::uint8_t>(col[pr - 1] + col[pr] + col[pr + 1]);
}

// A rule as one word: bit n the birth with n neighbours, bit 9 + n the
// survival with n, so a cell's next state is one shift of it.
class RuleBits {
public:
    explicit RuleBits(const LifeRule &rule)
        : bits_(static_cast<std::uint32_t>(rule.birth) | (static_cast<std::uint32_t>(rule.survival) << 9)),
          conway_(rule.isConway())
    {
    }
    bool conway() const { return conway_; }
    std::uint8_t next(std::uint8_t alive, int n) const
    {
        return static_cast<std::uint8_t>((bits_ >> (n + 9 * alive)) & 1u);
    }

private:
    std::uint32_t bits_;
    bool conway_;
};

// Next state of padded rows first..last by the full 3 x 3 count. Conway's
// rule, the one nearly every run uses, has its own loop of two comparisons.
void interiorRule(const RuleBits &rule, const std::uint8_t *self, const Column &left, const Column &mid,
                  const Column &right, int first, int last, std::uint8_t *next)
{
    if (rule.conway()) {
        for (int pr = first; pr <= last; ++pr) {
            const std::uint8_t alive = self[pr];
            const std::uint8_t n = static_cast<std::uint8_t>(left[pr] + mid[pr] + right[pr] - alive);
            next[pr] = static_cast<std::uint8_t>((n == 3) | (alive & (n == 2)));
        }
        return;
    }
    for (int pr = first; pr <= last; ++pr) {
        const std::uint8_t alive = self[pr];
        next[pr] = rule.next(alive, left[pr] + mid[pr] + right[pr] - alive);
    }
}

// Next state of padded row pr by the edge count: the 2 x 2 block to the lower right.
std::uint8_t edgeRule(const RuleBits &rule, const std::uint8_t *self, const std::uint8_t *right, int pr)
{
    return rule.next(self[pr], self[pr + 1] + right[pr] + right[pr + 1]);
}

class TextWriter {
public:
    TextWriter(const DisplayModes &modes, RandomGenerator &random, CellTexts &texts)
        : modes_(modes), random_(random), texts_(texts)
    {
    }

    // Life texts: each applicable mode draws and writes in turn, the last one stays.
    void life(int index)
    {
        if (modes_.ChessMode)
            texts_.codes[index] = chessText(random_.Random(ChessSymbolCount));
        if (modes_.SmileMode)
            texts_.codes[index] = smileText(random_.Random(SmileSymbolCount));
        if (modes_.BinMode)
            texts_.codes[index] = OneText;
    }

    void death(int index, CellCode binDeathText)
    {
        if (modes_.BinMode)
            texts_.codes[index] = binDeathText;
        else if (modes_.ChessMode || modes_.SmileMode)
            texts_.codes[index] = EmptyText;
    }

private:
    const DisplayModes &modes_;
    RandomGenerator &random_;
    CellTexts &texts_;
};

} // namespace

void Fomatrix_AllapotVizsgalata(StepContext &ctx)
{
    const PaddedBoard board(ctx.Matrix);
    const int cols = ctx.size.cols;
    const int rows = ctx.size.rows;
    const RuleBits rule(ctx.rule);
    const bool texts = ctx.modes.writesTexts();
    TextWriter writer(ctx.modes, ctx.random, ctx.texts);

    Column sums[3];
    verticalSums(board.column(-1), rows, sums[0]); // all zero
    verticalSums(board.column(0), rows, sums[1]);
    Column next{};
    for (int c = 0; c < cols; ++c) {
        const std::uint8_t *self = board.column(c);
        const std::uint8_t *right = board.column(c + 1);
        verticalSums(right, rows, sums[(c + 2) % 3]);

        next[1] = edgeRule(rule, self, right, 1);
        if (c == 0) {
            for (int pr = 2; pr <= rows; ++pr)
                next[pr] = edgeRule(rule, self, right, pr);
        } else {
            interiorRule(rule, self, sums[c % 3], sums[(c + 1) % 3], sums[(c + 2) % 3], 2, rows, next.data());
        }

        std::uint8_t *out = ctx.NewMatrix.column(c);
        std::memcpy(out, next.data() + 1, rows);
        if (!texts)
            continue;
        for (int r = 0; r < rows; ++r) {
            const bool was = self[r + 1] != 0;
            const bool now = next[r + 1] != 0;
            if (now)
                writer.life(cellIndex(c, r));
            else if (was)
                writer.death(cellIndex(c, r), EmptyText);
        }
    }
    ctx.Matrix = ctx.NewMatrix;
}

void Fomatrix_INVERSE_AllapotVizsgalata(StepContext &ctx)
{
    const int cols = ctx.size.cols;
    const int rows = ctx.size.rows;
    if (!ctx.FKilepes) {
        const PaddedBoard board(ctx.Matrix);
        const RuleBits rule(ctx.rule);
        const bool texts = ctx.modes.writesTexts();
        TextWriter writer(ctx.modes, ctx.random, ctx.texts);

        Column sums[3];
        verticalSums(board.column(0), rows, sums[0]);
        verticalSums(board.column(1), rows, sums[1]);
        Column next{};
        for (int c = 1; c < cols; ++c) {
            const std::uint8_t *self = board.column(c);
            verticalSums(board.column(c + 1), rows, sums[(c + 1) % 3]);
            interiorRule(rule, self, sums[(c - 1) % 3], sums[c % 3], sums[(c + 1) % 3], 2, rows, next.data());

            std::uint8_t *out = ctx.NewMatrix.column(c);
            std::memcpy(out + 1, next.data() + 2, rows - 1);
            if (!texts)
                continue;
            for (int r = 1; r < rows; ++r) {
                const bool was = self[r + 1] != 0;
                const bool now = next[r + 1] != 0;
                if (now && !was)
                    writer.life(cellIndex(c, r));
                else if (was && !now)
                    writer.death(cellIndex(c, r), ZeroText);
            }
        }
    }
    ctx.Matrix = ctx.NewMatrix;
}

// Every visible cell by the full count; texts as in the All variant.
void torusStep(StepContext &ctx)
{
    const int cols = ctx.size.cols;
    const int rows = ctx.size.rows;
    const PaddedBoard board(ctx.Matrix, ctx.size);
    const RuleBits rule(ctx.rule);
    const bool texts = ctx.modes.writesTexts();
    TextWriter writer(ctx.modes, ctx.random, ctx.texts);

    Column sums[3];
    verticalSums(board.column(-1), rows, sums[0]);
    verticalSums(board.column(0), rows, sums[1]);
    Column next{};
    for (int c = 0; c < cols; ++c) {
        const std::uint8_t *self = board.column(c);
        verticalSums(board.column(c + 1), rows, sums[(c + 2) % 3]);
        interiorRule(rule, self, sums[c % 3], sums[(c + 1) % 3], sums[(c + 2) % 3], 1, rows, next.data());
        std::memcpy(ctx.NewMatrix.column(c), next.data() + 1, static_cast<std::size_t>(rows));
        if (!texts)
            continue;
        for (int r = 0; r < rows; ++r) {
            if (next[r + 1] != 0)
                writer.life(cellIndex(c, r));
            else if (self[r + 1] != 0)
                writer.death(cellIndex(c, r), EmptyText);
        }
    }
    ctx.Matrix = ctx.NewMatrix;
}

void runStep(StepVariant variant, StepContext &ctx)
{
    if (!ctx.modes.writesTexts())
        packedStep(variant, ctx);
    else if (variant == StepVariant::All)
        Fomatrix_AllapotVizsgalata(ctx);
    else if (variant == StepVariant::Torus)
        torusStep(ctx);
    else
        Fomatrix_INVERSE_AllapotVizsgalata(ctx);
}

} // namespace vetrolia
