#include "ReferenceStep.h"

namespace vetrolia {
namespace {

// 1 when (c, r) is a live cell of the board. Positions outside the 180 x 100
// array count as dead rather than being read from a neighbouring column.
int alive(const FOMATRIX &board, int c, int r)
{
    if (c < 0 || c >= MaxCols || r < 0 || r >= MaxRows)
        return 0;
    return board.cells[cellIndex(c, r)] != 0 ? 1 : 0;
}

// Every applicable mode writes in turn, so with several flags set the last one stays.
void deathTexts(StepContext &ctx, int c, int r, CellCode binDeathText)
{
    if (ctx.modes.ChessMode)
        ctx.texts.set(c, r, EmptyText);
    if (ctx.modes.SmileMode)
        ctx.texts.set(c, r, EmptyText);
    if (ctx.modes.BinMode)
        ctx.texts.set(c, r, binDeathText);
}

// The draws happen even when a later mode overwrites the symbol.
void lifeTexts(StepContext &ctx, int c, int r)
{
    if (ctx.modes.ChessMode)
        ctx.texts.set(c, r, chessText(ctx.random.Random(ChessSymbolCount)));
    if (ctx.modes.SmileMode)
        ctx.texts.set(c, r, smileText(ctx.random.Random(SmileSymbolCount)));
    if (ctx.modes.BinMode)
        ctx.texts.set(c, r, OneText);
}

void allCellsStep(StepContext &ctx)
{
    const FOMATRIX &Matrix = ctx.Matrix;
    for (int c = 0; c < ctx.size.cols; ++c) {
        for (int r = 0; r < ctx.size.rows; ++r) {
            int n = 0;
            if (c >= 1 && r >= 1) {
                for (int i = -1; i <= 1; ++i)
                    for (int j = -1; j <= 1; ++j)
                        n += alive(Matrix, c + i, r + j);
            } else {
                // On the top and left edges only the 2 x 2 block to the lower right counts.
                for (int i = 0; i <= 1; ++i)
                    for (int j = 0; j <= 1; ++j)
                        n += alive(Matrix, c + i, r + j);
            }
            const int self = alive(Matrix, c, r);
            n -= self;
            const bool live = self == 1;

            if (live && !ctx.rule.survivesWith(n)) {
                ctx.NewMatrix.set(c, r, false);
                deathTexts(ctx, c, r, EmptyText);
            } else if (!live && ctx.rule.bornWith(n)) {
                ctx.NewMatrix.set(c, r, true);
                lifeTexts(ctx, c, r);
            } else {
                ctx.NewMatrix.cells[cellIndex(c, r)] = Matrix.cells[cellIndex(c, r)];
                if (live)
                    lifeTexts(ctx, c, r);
            }
        }
    }
    ctx.Matrix = ctx.NewMatrix;
}

void innerCellsStep(StepContext &ctx)
{
    const FOMATRIX &Matrix = ctx.Matrix;
    for (int c = 1; c < ctx.size.cols; ++c) {
        for (int r = 1; r < ctx.size.rows; ++r) {
            // A step made while the program was closing leaves each column at once.
            if (ctx.FKilepes)
                break;
            int n = 0;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    n += alive(Matrix, c + i, r + j);
            const int self = alive(Matrix, c, r);
            n -= self;
            const bool live = self == 1;

            if (live && !ctx.rule.survivesWith(n)) {
                ctx.NewMatrix.set(c, r, false);
                deathTexts(ctx, c, r, ZeroText);
            } else if (!live && ctx.rule.bornWith(n)) {
                ctx.NewMatrix.set(c, r, true);
                lifeTexts(ctx, c, r);
            } else {
                // Survivors keep the symbol they have.
                ctx.NewMatrix.cells[cellIndex(c, r)] = Matrix.cells[cellIndex(c, r)];
            }
        }
    }
    ctx.Matrix = ctx.NewMatrix;
}

// The visible board wrapped: a neighbour beyond an edge is the cell at the
// opposite edge. Texts as in the all-cells step.
void torusCellsStep(StepContext &ctx)
{
    const FOMATRIX &Matrix = ctx.Matrix;
    const int cols = ctx.size.cols;
    const int rows = ctx.size.rows;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            int n = 0;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    if (i != 0 || j != 0)
                        n += alive(Matrix, (c + i + cols) % cols, (r + j + rows) % rows);
            const bool live = alive(Matrix, c, r) == 1;
            if (live && !ctx.rule.survivesWith(n)) {
                ctx.NewMatrix.set(c, r, false);
                deathTexts(ctx, c, r, EmptyText);
            } else if (!live && ctx.rule.bornWith(n)) {
                ctx.NewMatrix.set(c, r, true);
                lifeTexts(ctx, c, r);
            } else {
                ctx.NewMatrix.set(c, r, live);
                if (live)
                    lifeTexts(ctx, c, r);
            }
        }
    }
    ctx.Matrix = ctx.NewMatrix;
}

} // namespace

void referenceStep(StepVariant variant, StepContext &ctx)
{
    if (variant == StepVariant::All)
        allCellsStep(ctx);
    else if (variant == StepVariant::Torus)
        torusCellsStep(ctx);
    else
        innerCellsStep(ctx);
}

} // namespace vetrolia
