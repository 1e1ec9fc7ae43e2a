// The texts a grid cell can show, as one byte per cell.
//
// The set is closed: nothing, the digits "0" and "1", one of twelve chess
// pieces or one of fifteen emoji. Storing a code instead of a string keeps a
// 180 x 100 grid at 18000 bytes and lets the grid map codes to cached glyphs.
#pragma once

#include "core/Board.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vetrolia {

using CellCode = std::uint8_t;

inline constexpr CellCode EmptyText = 0;
inline constexpr CellCode ZeroText = 1;
inline constexpr CellCode OneText = 2;
inline constexpr CellCode FirstChessText = 3;
inline constexpr int ChessSymbolCount = 12;
inline constexpr CellCode FirstSmileText = FirstChessText + ChessSymbolCount;
inline constexpr int SmileSymbolCount = 15;
inline constexpr int CellCodeCount = FirstSmileText + SmileSymbolCount;

// U+2654..U+265F: white king, queen, rook, bishop, knight, pawn, then black.
inline constexpr std::array<std::u16string_view, ChessSymbolCount> ChessSymbols = {
    u"\u2654", u"\u2655", u"\u2656", u"\u2657", u"\u2658", u"\u2659",
    u"\u265A", u"\u265B", u"\u265C", u"\u265D", u"\u265E", u"\u265F"};

// Index 0 is a single UTF-16 unit, the others surrogate pairs.
inline constexpr std::array<std::u16string_view, SmileSymbolCount> SmileSymbols = {
    u"\u263A",     u"\U0001F600", u"\U0001F601", u"\U0001F602", u"\U0001F603",
    u"\U0001F604", u"\U0001F605", u"\U0001F609", u"\U0001F60A", u"\U0001F60B",
    u"\U0001F60D", u"\U0001F60E", u"\U0001F60F", u"\U0001F610", u"\U0001F621"};

constexpr CellCode chessText(int index) { return static_cast<CellCode>(FirstChessText + index); }
constexpr CellCode smileText(int index) { return static_cast<CellCode>(FirstSmileText + index); }
constexpr bool isChessText(CellCode code) { return code >= FirstChessText && code < FirstSmileText; }
constexpr bool isSmileText(CellCode code) { return code >= FirstSmileText && code < CellCodeCount; }

// The text of a code as UTF-16 (empty for EmptyText and unknown codes).
std::u16string_view cellTextUtf16(CellCode code);

// The grid's texts, laid out like a board: text of cell (c, r) at cellIndex(c, r).
struct CellTexts {
    std::array<CellCode, BoardCellCount> codes{};

    CellCode at(int c, int r) const { return codes[cellIndex(c, r)]; }
    void set(int c, int r, CellCode code) { codes[cellIndex(c, r)] = code; }
};

// Empties the text of every visible cell.
void Cellatorles(CellTexts &texts, BoardSize size);

} // namespace vetrolia
