// The Life community's pattern formats beside the program's own board files:
// RLE, plaintext (.cells) and Life 1.06 read, RLE and .cells written, and the
// format of a text told by its content, never by its name.
//
// Readers take a whole text (pattern files are small; the file layer reads
// them whole, up to PatternFileLimit) and give a Pattern or the first problem
// as "line N: reason". Memory stays bounded whatever the text claims: a run
// count or a size in the billions costs no more than a small one, because
// cells beyond the largest board are only counted. Lines end at LF, CR LF or
// CR; a UTF-8 byte-order mark at the start is skipped. Only Conway's Life is
// read: any other rule, and any multi-state pattern, is refused.
//
// Detection, on the first SniffBytes bytes of a text:
//  1. a UTF-16 byte-order mark: a board file (only board files are read as UTF-16);
//  2. else the first line that is not blank decides when it
//       starts with "#Life"  Life 1.06 (the reader refuses other versions),
//       starts with "#"      RLE (comment lines come before the header),
//       starts with "x ="    RLE,
//       starts with "!"      .cells,
//       holds only RLE items with a "$" or "!" in them ("bo$2bo$3o!"):
//                            RLE, which the reader refuses for its missing header;
//  3. else a text made only of ".", "O", "*" and white space, with at least
//     one "." or "*", is .cells;
//  4. anything else is a board file. A text holding a "0" or a "1" is one, and
//     so is a text of "O" rows alone: board files read "O" as live too.
// A stream is decided as soon as its first bytes allow: rules 1 and 2 need
// only the first non-blank line, and rule 3 stops at the first character that
// rules it out, so a board file is known by its first row.
#pragma once

#include "core/Board.h"
#include "storage/IoResult.h"
#include "storage/Pattern.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vetrolia {

enum class FileFormat { Board, Rle, Cells, Life106 };

// The bytes detection looks at; a longer text is judged by its start.
inline constexpr std::size_t SniffBytes = 64 * 1024;
// Pattern files larger than this are refused as too large. Patterns from the
// web are a few kilobytes; this is a thousand times more than any of the
// program's boards needs, and still a small allocation.
inline constexpr std::size_t PatternFileLimit = 16 * 1024 * 1024;

// The format of a text by the rules above; nullopt while more of it is needed
// (only when whole is false: the text is the start of a longer one). Once it
// gives a format, every longer start of the same text gives the same.
std::optional<FileFormat> detectFormat(std::string_view text, bool whole);

struct PatternRead {
    Pattern pattern;
    FileFormat format = FileFormat::Board;
    IoResult result; // Malformed with "line N: reason" when refused
};

// Reads text as the given format. For Board the text must be rows of "0"/"1"
// (also "." dead and "O" live) and becomes a pattern of its own width and
// height: the rows and the longest row.
PatternRead readPattern(std::string_view text, FileFormat format);

// Detects the format and reads the text: the clipboard's path, and the
// tool's --place. An empty or blank text is refused.
PatternRead readPatternText(std::string_view text);

// The live cells of the visible board as RLE: a "#C" line naming the program
// and the generation, the header with the live cells' bounding box and Conway's
// rule, lines of at most RleLineLength characters, "!" at the end. An empty
// board gives "x = 0, y = 0".
inline constexpr std::size_t RleLineLength = 70;
std::string formatRle(const FOMATRIX &board, BoardSize visible, long long generation);

// The live cells of the visible board as .cells: a "!Name:" line, then the
// bounding box as rows of "." and "O".
std::string formatCells(const FOMATRIX &board, BoardSize visible, std::string_view name);

// The format to write under a file name: .rle, .cells (in any case), else the board file.
FileFormat formatForFileName(std::string_view name);

} // namespace vetrolia
