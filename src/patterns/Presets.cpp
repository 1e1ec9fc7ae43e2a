#include "patterns/Presets.h"

#include "patterns/PaletteShapes.h"

namespace vetrolia {
namespace {

void clearVisible(FOMATRIX &mat, FOMATRIX &newmat, BoardSize size)
{
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r) {
            mat.set(c, r, false);
            newmat.set(c, r, false);
        }
}

void placeVisible(FOMATRIX &mat, int tag, CellPosition at, BoardSize size)
{
    for (const CellPosition cell : stampTargets(*findPaletteShape(tag), at.col, at.row, size))
        mat.set(cell.col, cell.row, true);
}

} // namespace

void Fomatrix_Glosper1_INI(FOMATRIX &mat, FOMATRIX &newmat, BoardSize size)
{
    clearVisible(mat, newmat, size);
    placeVisible(mat, 1, {1, 1}, size);
    placeVisible(mat, 2, {75, 1}, size);
    // The block that eats the colliding streams is placed even off the visible board.
    for (const CellPosition cell : {CellPosition{56, 37}, {57, 37}, {56, 38}, {57, 38}})
        mat.set(cell.col, cell.row, true);
    Fomatrix_INI_Uj(mat, newmat);
}

// The upright guns stand side by side in the lower half of the default
// 113 x 63 board, each wholly on it (rows 25..60, two rows of margin below):
// the Tag 5 gun at column 25 fires up and to the right, the Tag 4 gun at
// column 79, its mirror image, up and to the left. Their streams cross the
// board diagonally and meet head-on around row 18 in the middle, where the
// colliding gliders cancel out: the guns keep firing for ever over a clean
// board. On a smaller board the cells that fall outside are left out, as with
// a stamp; no cell is ever moved into another column.
void Fomatrix_Glosper_Fuggoleges(FOMATRIX &mat, FOMATRIX &newmat, BoardSize size,
                                 std::uint8_t &PresetMarker)
{
    PresetMarker = 3;
    clearVisible(mat, newmat, size);
    placeVisible(mat, 5, UprightGunUpRightAt, size);
    placeVisible(mat, 4, UprightGunUpLeftAt, size);
    Fomatrix_INI_Uj(mat, newmat);
}

void Fomatrix_Random(FOMATRIX &mat, FOMATRIX &newmat, BoardSize size, CellTexts &texts,
                     RandomGenerator &random)
{
    Cellatorles(texts, size);
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r) {
            const bool live = random.Random(2) == 0;
            mat.set(c, r, live);
            newmat.set(c, r, live);
        }
    Fomatrix_INI_Uj(mat, newmat);
}

void Fomatrix_FULL(FOMATRIX &mat, FOMATRIX &newmat, BoardSize size, CellTexts &texts,
                   std::uint8_t &PresetMarker)
{
    PresetMarker = 2;
    Cellatorles(texts, size);
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r) {
            mat.set(c, r, true);
            newmat.set(c, r, true);
        }
}

} // namespace vetrolia
