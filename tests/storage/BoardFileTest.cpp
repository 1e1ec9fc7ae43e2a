/*
 * Tests how boards are read from and written to text. A parser is made for one visible size, fed
 * bytes in pieces, can be asked whether it is complete or the input too large, and is then
 * finished to give the board. The table of reading cases is parsed both whole and in chunks, so
 * the result must not depend on where a piece ends. The writing tests check the exact text and
 * then read it back.
 */
#include "BoardPicture.h"
#include "storage/BoardFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vetrolia {
namespace {

// Smaller than the storage, so cells wrongly set beyond the visible board can be counted.
constexpr BoardSize Small{30, 25};

// One string per row, O for live and . for dead. Dead cells at a row's end and empty rows at the
// bottom are left off, as the expected values show: "010" gives ".O".
std::vector<std::string> picture(const FOMATRIX &board, BoardSize size) { return boardPicture(board, size); }

// The chunk must be above zero or the loop never advances. substr shortens the last piece, so 7
// bytes in chunks of 3 are fed as 3, 3 and 1; empty input reaches finish without a feed.
FOMATRIX parsedInChunks(const std::string &bytes, BoardSize size, std::size_t chunk)
{
    BoardFileParser parser(size);
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        parser.feed(std::string_view(bytes).substr(at, chunk));
    return parser.finish();
}

// Puts the byte-order mark first, then each 16-bit unit in the chosen order: U+00E9 becomes E9 00
// in little endian and 00 E9 in big endian. A surrogate pair is already two units, and each is
// written by itself.
std::string utf16(const std::u16string &text, bool littleEndian)
{
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t u : text) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        bytes += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
    }
    return bytes;
}

struct ReadCase {
    // Becomes the end of the test's name, so it must be unique and free of spaces and punctuation.
    const char *name;
    std::string bytes;
    std::vector<std::string> expected;
};

class BoardFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BoardFileReading, GivesTheVisibleCellsWhateverTheChunking)
{
    const ReadCase &c = GetParam();
    EXPECT_EQ(picture(parseBoardFile(c.bytes, Small), Small), c.expected);
    // These small chunks split CR LF pairs, byte-order marks and multi-byte characters, so the
    // parser has to carry its state from one feed to the next.
    for (const std::size_t chunk : {1u, 2u, 3u, 7u})
        EXPECT_EQ(parsedInChunks(c.bytes, Small, chunk), parseBoardFile(c.bytes, Small)) << "chunk " << chunk;
}

// Ten characters wider than the Small board; the surplus must be dropped, not carried into the
// next row.
const std::string Long(40, '1');

// A hex escape takes every hex digit that follows, so a "1" after one is written \x31 or the
// literal is split in two. The case with a zero byte passes its length 3, because the text would
// otherwise end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Formats, BoardFileReading,
    ::testing::Values(
        ReadCase{"CrLf", "010\r\n001\r\n111\r\n", {".O", "..O", "OOO"}},
        ReadCase{"Lf", "010\n001\n111\n", {".O", "..O", "OOO"}},
        ReadCase{"Cr", "010\r001\r111\r", {".O", "..O", "OOO"}},
        ReadCase{"Mixed", "010\r\n001\n111\r1", {".O", "..O", "OOO", "O"}},
        ReadCase{"LastLineWithoutEnd", "1\r\n01", {"O", ".O"}},
        ReadCase{"BlankLineKeepsRowsBelowInPlace", "1\r\n\r\n\n001\r\n", {"O", "", "", "..O"}},
        ReadCase{"CapitalOIsLiveOtherCharactersDead", ".O.O\r\no*0 1\tO\r\n", {".O.O", "....O.O"}},
        ReadCase{"Empty", "", {}},
        ReadCase{"OnlyLineEnds", "\r\n\r\n\n\r", {}},
        ReadCase{"LongLinesAreCut", Long + "\n" + Long, {std::string(30, 'O'), std::string(30, 'O')}},
        ReadCase{"Utf8Bom", "\xEF\xBB\xBF" "01\r\n1", {".O", "O"}},
        // U+00E9 takes one position, U+1F600 (a surrogate pair) two.
        ReadCase{"Utf8Positions", "\xEF\xBB\xBF\xC3\xA9\x31\n\xF0\x9F\x98\x80\x31", {".O", "..O"}},
        // Without a byte-order mark every byte is a character of its own.
        ReadCase{"SingleBytePositions", "\xC3\xA9\x31", {"..O"}},
        ReadCase{"Utf16LittleEndian", utf16(u"01\r\nO\u00e91\n\U0001F6001", true), {".O", "O.O", "..O"}},
        ReadCase{"Utf16BigEndian", utf16(u"01\rO\u00e91\r\n\U0001F6001", false), {".O", "O.O", "..O"}},
        // "1" with a zero byte after it is no UTF-16 without its mark.
        ReadCase{"NoMarkNoUtf16", std::string("1\0001", 3), {"O.O"}},
        ReadCase{"ShortFileShorterThanAMark", "1", {"O"}},
        ReadCase{"TwoByteFile", "\xFF\xFE", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BoardFileParser, KeepsOnlyTheVisibleBoard)
{
    // More rows and longer lines than the board: the rest is dropped, and no
    // cell outside the visible board is ever set.
    std::string text;
    for (int r = 0; r < 150; ++r)
        text += std::string(300, '1') + "\r\n";
    const FOMATRIX board = parseBoardFile(text, Small);
    EXPECT_EQ(population(board, Small), 30 * 25);
    // Counting over the whole storage gives the same 750, so nothing was set outside the visible
    // board.
    EXPECT_EQ(population(board, {MaxCols, MaxRows}), 30 * 25);

    const FOMATRIX full = parseBoardFile(text, {MaxCols, MaxRows});
    EXPECT_EQ(population(full, {MaxCols, MaxRows}), MaxCols * MaxRows);
}

// A file whose last visible row has not ended within the limit is too large,
// however it arrives; one whose rows all ended in time is read, whatever follows.
TEST(BoardFileParser, GivesUpWhenTheLastVisibleRowHasNotEndedWithinTheLimit)
{
    const std::string oneLine(BoardFileLimit, '1');
    // With 25 rows this is 24 line ends, the limit less 25 ones, and a last line end: exactly the
    // limit in total, with row 24 ended by the final byte.
    const std::string lastRowEndsAtTheLimit = std::string(Small.rows - 1, '\n') + std::string(BoardFileLimit - Small.rows, '1') + "\n";
    const struct {
        const char *name;
        std::string bytes;
        std::string more; // fed after bytes
        bool tooLarge;
    } cases[] = {
        {"one line of exactly the limit", oneLine, "", false},
        {"one line a byte longer", oneLine, "1", true},
        {"one line far longer", oneLine, std::string(100'000, '1'), true},
        {"a UTF-16 line", "\xFF\xFE" + std::string(BoardFileLimit - 2, '\0'), std::string(2, '\0'), true},
        {"the last row ended by the limit's byte", lastRowEndsAtTheLimit, std::string(100'000, '1'), false},
    };
    // The first chunk size is a power of two, the second does not divide the input evenly and so
    // leaves a shorter last piece, and the third feeds everything at once.
    for (const auto &c : cases)
        for (const std::size_t chunk : {std::size_t{1} << 16, std::size_t{1'000'003}, c.bytes.size()}) {
            SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk));
            BoardFileParser parser(Small);
            for (std::size_t at = 0; at < c.bytes.size(); at += chunk) {
                // Input within the limit must not be refused, so this is checked before each
                // piece; the verdict may change with the bytes in more.
                ASSERT_FALSE(parser.tooLarge()) << "at " << at;
                parser.feed(std::string_view(c.bytes).substr(at, chunk));
            }
            parser.feed(c.more);
            EXPECT_EQ(parser.tooLarge(), c.tooLarge);
            // Complete means that no further input is needed, either because the limit was passed
            // or because the last visible row has ended. In the first case neither holds, as its
            // single line is still open.
            EXPECT_EQ(parser.complete(), c.tooLarge || !c.more.empty());
            if (!c.tooLarge) {
                // In both accepted cases a single row holds ones, cut to the 30 visible columns.
                EXPECT_EQ(population(parser.finish(), {MaxCols, MaxRows}), Small.cols);
            }
        }
}

TEST(BoardFileWriting, WritesExactlyTheVisibleBoardWithCrLf)
{
    FOMATRIX board;
    board.set(0, 0, true);
    board.set(112, 62, true);
    board.set(113, 0, true); // outside: not written
    board.set(0, 63, true);  // outside: not written
    const std::string text = formatBoardFile(board, {113, 63});
    // Each of the 63 rows takes 113 digits plus CR and LF, 115 bytes.
    ASSERT_EQ(text.size(), 63u * 115u);
    EXPECT_EQ(text.substr(0, 115), std::string("1").append(112, '0').append("\r\n"));
    // Row 62 starts at byte 62 * 115 = 7130; taking the rest of the text also shows that nothing
    // follows the last line end.
    EXPECT_EQ(text.substr(62 * 115), std::string(112, '0') + "1\r\n");
    EXPECT_EQ(text.find_first_not_of("01\r\n"), std::string::npos);
}

TEST(BoardFileWriting, RoundTripsEveryVisibleCell)
{
    FOMATRIX board;
    // Cells live where column and row leave the same remainder by 5, such as (6, 1) with 42 + 13 =
    // 55. A shift by one row or column would therefore show, and hidden cells are live too.
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            board.set(c, r, (c * 7 + r * 13) % 5 == 0);
    for (const BoardSize size : {BoardSize{30, 25}, BoardSize{113, 63}, BoardSize{180, 100}}) {
        const FOMATRIX back = parseBoardFile(formatBoardFile(board, size), size);
        EXPECT_EQ(picture(back, size), picture(board, size));
        // The left side counts the whole storage and the right side just the visible part, so live
        // hidden cells must not have come back through the text.
        EXPECT_EQ(population(back, {MaxCols, MaxRows}), population(board, size));
    }
}

} // namespace
} // namespace vetrolia
