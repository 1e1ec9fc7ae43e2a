// The board-file format (.dat): one text line per board row, one character
// per cell, "1" (or "O" on reading) for a live cell.
//
// The reader is a push parser: the caller feeds the file in chunks of any
// size and the parser keeps only the cells the board can show, so memory stays
// bounded whatever the file's size. Lines end at CR LF, LF or CR; a UTF-8 or
// UTF-16 byte-order mark selects the encoding, otherwise every byte is one
// character. Positions count UTF-16 code units, as the rest of the program
// does for texts.
#pragma once

#include "core/Board.h"

#include <cstdint>
#include <span>
#include <string>

namespace vetrolia {

class BoardFileParser {
public:
    explicit BoardFileParser(BoardSize size);

    void feed(std::span<const char> bytes);
    // Every visible row has ended: the rest of the input cannot change the result.
    bool complete() const { return row_ >= size_.rows; }
    // The visible cells read from the file; every other cell is dead.
    FOMATRIX finish();

private:
    enum class Encoding { Undecided, SingleByte, Utf8, Utf16LE, Utf16BE };

    void decide();
    void byte(std::uint8_t b);
    void unit(char16_t u, int width);
    void nextRow();

    BoardSize size_;
    FOMATRIX cells_;
    Encoding encoding_ = Encoding::Undecided;
    std::string head_;          // the first bytes, until the encoding is known
    int pendingByte_ = -1;      // first half of a UTF-16 unit
    bool afterCR_ = false;
    int row_ = 0;
    int col_ = 0;
};

// Convenience for whole texts held in memory.
FOMATRIX parseBoardFile(std::string_view bytes, BoardSize size);

// The file text of the visible board: size.rows lines of size.cols characters
// "1"/"0", each ended by CR LF.
std::string formatBoardFile(const FOMATRIX &board, BoardSize size);

} // namespace vetrolia
