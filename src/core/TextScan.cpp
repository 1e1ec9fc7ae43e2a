/*
 * Carries the "1" and "0" texts of the visible cells into both boards alike, so the two agree on
 * each cell written. A "0" leaves the cell's undo entry in place.
 */
#include "core/TextScan.h"

namespace vetrolia {

void scanTextsIntoBoards(const CellTexts &texts, BoardSize size, FOMATRIX &Matrix, FOMATRIX &NewMatrix,
                         UndoList &undo)
{
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r) {
            const CellCode code = texts.at(c, r);
            if (code == OneText) {
                Matrix.set(c, r, true);
                NewMatrix.set(c, r, true);
                undo.appendIfAbsent(c, r);
            } else if (code == ZeroText) {
                Matrix.set(c, r, false);
                NewMatrix.set(c, r, false);
            }
        }
}

} // namespace vetrolia
