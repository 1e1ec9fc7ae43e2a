// The board's memory layout, whole-board copies and the live-cell count.
#include "core/Board.h"

#include <gtest/gtest.h>

namespace vetrolia {
namespace {

// Board files and the step copy columns as blocks, so the layout is fixed:
// column by column, 100 rows each.
TEST(Board, CellsAreStoredColumnByColumn)
{
    EXPECT_EQ(cellIndex(0, 0), 0);
    EXPECT_EQ(cellIndex(0, 99), 99);
    EXPECT_EQ(cellIndex(1, 0), 100);
    EXPECT_EQ(cellIndex(179, 99), 17999);
    EXPECT_EQ(sizeof(FOMATRIX), std::size_t{BoardCellCount});

    FOMATRIX board;
    board.set(1, 0, true);
    board.set(179, 99, true);
    EXPECT_EQ(board.cells[100], 1);
    EXPECT_EQ(board.cells[17999], 1);
    EXPECT_EQ(board.column(1)[0], 1);
    EXPECT_EQ(board.column(179)[99], 1);
    EXPECT_EQ(population(board, {MaxCols, MaxRows}), 2);
}

TEST(Board, CopyTakesCellsOutsideTheVisibleBoardToo)
{
    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    Matrix.set(5, 5, true);
    Matrix.set(150, 10, true);  // right of a 113-column board
    Matrix.set(20, 80, true);   // below a 63-row board
    Matrix.set(179, 99, true);
    NewMatrix.set(7, 7, true);  // must not survive the copy

    Fomatrix_INI_Uj(Matrix, NewMatrix);
    EXPECT_TRUE(NewMatrix == Matrix);
    EXPECT_FALSE(NewMatrix.alive(7, 7));
}

TEST(Board, PopulationCountsOnlyTheVisibleBoard)
{
    FOMATRIX board;
    board.set(0, 0, true);
    board.set(29, 24, true);  // last visible cell of a 30 x 25 board
    board.set(30, 0, true);   // one column right of it
    board.set(0, 25, true);   // one row below it
    board.set(112, 62, true);

    EXPECT_EQ(population(board, {30, 25}), 2);
    EXPECT_EQ(population(board, {113, 63}), 5);
}

} // namespace
} // namespace vetrolia
