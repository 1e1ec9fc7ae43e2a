// The board-file format (.dat): one text line per board row, one character
// per cell, "1" (or "O" on reading) for a live cell.
//
// The reader is a push parser: the caller feeds the file in chunks of any
// size and the parser keeps only the cells the board can show, so memory stays
// bounded whatever the file's size. Lines end at CR LF, LF or CR; a UTF-8 or
// UTF-16 byte-order mark selects the encoding, otherwise every byte is one
// character. Positions count UTF-16 code units, as the rest of the program
// does for texts.
//
// A real board file has its last visible row ended within a few kilobytes
// (100 rows of 180 cells); a file that has not after BoardFileLimit bytes
// (one without line ends, a stream of zeros) is too large, and the parser
// takes nothing more, so that reading it stops there instead of running on
// to the end of gigabytes or of an endless stream.
#pragma once

#include "core/Board.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vetrolia {

// The most bytes read before the last visible row ends.
inline constexpr std::size_t BoardFileLimit = 16 * 1024 * 1024;

class BoardFileParser {
public:
    explicit BoardFileParser(BoardSize size, std::size_t limit = BoardFileLimit);

    void feed(std::span<const char> bytes);
    // Every visible row has ended, or the file is too large: the rest of the
    // input cannot change the result.
    bool complete() const { return row_ >= size_.rows || tooLarge_; }
    // More than the limit's bytes came before the last visible row ended.
    bool tooLarge() const { return tooLarge_; }
    // The visible cells read from the file; every other cell is dead.
    FOMATRIX finish();

private:
    enum class Encoding { Undecided, SingleByte, Utf8, Utf16LE, Utf16BE };

    void decide();
    void byte(std::uint8_t b);
    void unit(char16_t u, int width);
    void nextRow();

    BoardSize size_;
    std::size_t limit_;
    FOMATRIX cells_;
    Encoding encoding_ = Encoding::Undecided;
    std::string head_;          // the first bytes, until the encoding is known
    int pendingByte_ = -1;      // first half of a UTF-16 unit
    bool afterCR_ = false;
    bool tooLarge_ = false;
    std::size_t bytesFed_ = 0;
    int row_ = 0;
    int col_ = 0;
};

// Convenience for whole texts held in memory (within BoardFileLimit).
FOMATRIX parseBoardFile(std::string_view bytes, BoardSize size);

// The file text of the visible board: size.rows lines of size.cols characters
// "1"/"0", each ended by CR LF.
std::string formatBoardFile(const FOMATRIX &board, BoardSize size);

} // namespace vetrolia
