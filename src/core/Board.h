// The board model shared by the window, the headless tool and the tests.
//
// A board is a fixed 180 x 100 array of one byte per cell, stored column by
// column so that a whole column is contiguous: the generation step sweeps
// columns and the board files are copied as single blocks. Only the top-left
// ColCount x RowCount cells are visible; the others keep whatever they hold.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vetrolia {

inline constexpr int MaxCols = 180;
inline constexpr int MaxRows = 100;
inline constexpr int MinCols = 30;
inline constexpr int MinRows = 25;
inline constexpr int BoardCellCount = MaxCols * MaxRows;

// Linear position of cell (c, r); 0 <= c < MaxCols, 0 <= r < MaxRows.
constexpr int cellIndex(int c, int r) { return c * MaxRows + r; }

// One generation's worth of cells: 0 = dead, 1 = alive.
struct FOMATRIX {
    std::array<std::uint8_t, BoardCellCount> cells{};

    bool alive(int c, int r) const { return cells[cellIndex(c, r)] != 0; }
    void set(int c, int r, bool live) { cells[cellIndex(c, r)] = live ? 1 : 0; }
    std::uint8_t *column(int c) { return cells.data() + cellIndex(c, 0); }
    const std::uint8_t *column(int c) const { return cells.data() + cellIndex(c, 0); }

    friend bool operator==(const FOMATRIX &, const FOMATRIX &) = default;
};

// The visible part of the board: columns 0..cols-1, rows 0..rows-1.
struct BoardSize {
    int cols = 113;
    int rows = 63;

    bool contains(int c, int r) const { return c >= 0 && r >= 0 && c < cols && r < rows; }
    friend bool operator==(const BoardSize &, const BoardSize &) = default;
};

struct CellPosition {
    int col = 0;
    int row = 0;
    friend bool operator==(const CellPosition &, const CellPosition &) = default;
};

// Copies the first board into the second, all 18000 cells.
inline void Fomatrix_INI_Uj(const FOMATRIX &Matrix, FOMATRIX &NewMatrix) { NewMatrix = Matrix; }

// Number of live cells inside the visible board.
int population(const FOMATRIX &board, BoardSize size);

} // namespace vetrolia
