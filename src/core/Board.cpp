/*
 * Counts live visible cells by summing their bytes, so every byte must be 0 or 1.
 */
#include "core/Board.h"

namespace vetrolia {

int population(const FOMATRIX &board, BoardSize size)
{
    int live = 0;
    for (int c = 0; c < size.cols; ++c) {
        const std::uint8_t *col = board.column(c);
        for (int r = 0; r < size.rows; ++r)
            live += col[r];
    }
    return live;
}

} // namespace vetrolia
