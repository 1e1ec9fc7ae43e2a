/*
 * Counts live neighbours one cell at a time and renders the counts as text. neighbourCounts
 * chooses the block to sum from the variant and the cell's position. Both block sums read the
 * board through alive, which gives 0 off the array.
 */
#include "core/NeighbourCounts.h"

namespace vetrolia {

namespace {

int alive(const FOMATRIX &board, int c, int r)
{
    // The limits are the array's, not the visible size, so stored cells just past the visible
    // board still count.
    if (c < 0 || r < 0 || c >= MaxCols || r >= MaxRows)
        return 0;
    return board.alive(c, r) ? 1 : 0;
}

// The cells of the block from (c + left, r + top) to (c + 1, r + 1), the cell itself left out.
int around(const FOMATRIX &board, int c, int r, int left, int top)
{
    // The loops below include the cell itself, so its value is taken off first: a live cell with
    // three live neighbours gives -1 + 4 = 3.
    int n = -alive(board, c, r);
    for (int i = left; i <= 1; ++i)
        for (int j = top; j <= 1; ++j)
            n += alive(board, c + i, r + j);
    return n;
}

int wrappedAround(const FOMATRIX &board, BoardSize size, int c, int r)
{
    // Adding the size keeps the remainder from going negative: with 10 columns, c = 0 and i = -1
    // give 9.
    int n = 0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if (i != 0 || j != 0)
                n += alive(board, (c + i + size.cols) % size.cols, (r + j + size.rows) % size.rows);
    return n;
}

} // namespace

NeighbourCounts neighbourCounts(const FOMATRIX &board, BoardSize size, StepVariant variant)
{
    NeighbourCounts counts;
    counts.fill(UnchangedCell);
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r) {
            const bool edge = c == 0 || r == 0;
            int n = 0;
            switch (variant) {
            case StepVariant::Inner:
                // Continues the row loop, skipping the store below, so the cell keeps
                // UnchangedCell.
                if (edge)
                    continue;
                n = around(board, c, r, -1, -1);
                break;
            case StepVariant::All:
                n = edge ? around(board, c, r, 0, 0) : around(board, c, r, -1, -1);
                break;
            case StepVariant::Torus:
                n = wrappedAround(board, size, c, r);
                break;
            }
            counts[cellIndex(c, r)] = static_cast<std::int8_t>(n);
        }
    return counts;
}

std::string neighbourCountsText(const NeighbourCounts &counts, BoardSize size)
{
    std::string text;
    text.reserve(static_cast<std::size_t>((size.cols + 1) * size.rows));
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c) {
            const std::int8_t count = counts[cellIndex(c, r)];
            text += count == UnchangedCell ? '-' : static_cast<char>('0' + count);
        }
        text += '\n';
    }
    return text;
}

} // namespace vetrolia
