// The Life community's pattern formats beside the program's own board files:
// RLE, plaintext (.cells) and Life 1.06 read, RLE and .cells written, and the
// format of a text told by its content (and a ".cells" name).
//
// Readers take a whole text (pattern files are small; the file layer reads
// them whole, up to PatternFileLimit) and give a Pattern or the first problem
// as a Refusal: the line, a reason code and its values (see IoResult.h).
// Memory stays bounded whatever the text claims: a run count or a size in the
// billions costs no more than a small one, because cells beyond the largest
// board are only counted. Lines end at LF, CR LF or CR; a UTF-8 byte-order
// mark at the start is skipped. An RLE header's rule may be any Life-like
// rule (Rule.h) but one with birth on 0 neighbours, with a torus or plane
// suffix (":T30,25", ":P30,25"); the pattern keeps both. Multi-state patterns
// are refused.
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
//  3. else a file whose name ends in ".cells" is .cells, and so is a text
//     from the clipboard made only of ".", "O", "*" and white space with at
//     least one "." or "*" (a pasted text has no name to tell it by);
//  4. anything else is a board file, rows of "." and "O" in a file included
//     (a board file's reader takes them from the top-left, "O" live).
// A stream is decided as soon as its first bytes allow: rules 1 and 2 need
// only the first non-blank line, and the clipboard's rule 3 stops at the
// first character that rules it out, so a board file is known by its first row.
#pragma once

#include "core/Board.h"
#include "core/Rule.h"
#include "storage/IoResult.h"
#include "storage/Pattern.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vetrolia {

enum class FileFormat { Board, Rle, Cells, Life106 };

// Where a text comes from, for rule 3 of the detection.
enum class TextOrigin {
    File,      // a file whose name does not end in ".cells", or standard input
    CellsFile, // a file whose name ends in ".cells", in any case
    Clipboard, // no name: rows of ".", "O" and "*" are told by their content
};

TextOrigin originOfFileName(std::string_view name);

// The bytes detection looks at; a longer text is judged by its start.
inline constexpr std::size_t SniffBytes = 64 * 1024;
// Pattern files larger than this are refused as too large. Patterns from the
// web are a few kilobytes; this is a thousand times more than any of the
// program's boards needs, and still a small allocation.
inline constexpr std::size_t PatternFileLimit = 16 * 1024 * 1024;

// The format of a text by the rules above; nullopt while more of it is needed
// (only when whole is false: the text is the start of a longer one). Once it
// gives a format, every longer start of the same text gives the same.
std::optional<FileFormat> detectFormat(std::string_view text, bool whole, TextOrigin origin);

struct PatternRead {
    Pattern pattern;
    FileFormat format = FileFormat::Board;
    IoResult result; // Malformed, with the refusal, when refused
};

// Reads text as the given format. For Board the text must be rows of "0"/"1"
// (also "." dead and "O" live) and becomes a pattern of its own width and
// height: the rows and the longest row.
PatternRead readPattern(std::string_view text, FileFormat format);

// Detects the format and reads the text: the clipboard's path, and (with
// the file's origin) the tool's --place. An empty or blank text is refused.
PatternRead readPatternText(std::string_view text, TextOrigin origin = TextOrigin::Clipboard);

// The live cells of the visible board as RLE: a "#C" line naming the program
// and the generation, the header with the live cells' bounding box and the
// rule ("B3/S23" form), lines of at most RleLineLength characters, "!" at the
// end. An empty board gives "x = 0, y = 0". On a torus the box is the whole
// visible board, whose size follows the rule (":T30,25").
inline constexpr std::size_t RleLineLength = 70;
std::string formatRle(const FOMATRIX &board, BoardSize visible, long long generation,
                      const LifeRule &rule = ConwaysLife, bool torus = false);

// The live cells of the visible board as .cells: a "!Name:" line, then the
// bounding box as rows of "." and "O".
std::string formatCells(const FOMATRIX &board, BoardSize visible, std::string_view name);

// The format to write under a file name: .rle, .cells (in any case), else the board file.
FileFormat formatForFileName(std::string_view name);

} // namespace vetrolia
