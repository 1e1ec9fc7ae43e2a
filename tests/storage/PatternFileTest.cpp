// The pattern formats as texts: detection, the readers on good, malformed and
// hostile input, the writers, round trips, placement and the loader that
// feeds a file onto the board. Patterns are drawn as rows of '.' and 'O'.
#include "BoardPicture.h"
#include "RuleTexts.h"
#include "storage/BoardLoader.h"
#include "storage/PatternFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vetrolia {
namespace {

using Picture = std::vector<std::string>;

// Used with population() so that a count takes in the whole matrix, including cells a smaller
// visible board would hide.
constexpr BoardSize Largest{MaxCols, MaxRows};

// The pattern's width x height box (kept cells only).
Picture picture(const Pattern &pattern)
{
    // A header may state a box of 2000000000 by 2000000000, so both loops stop at the matrix size.
    // Nothing is trimmed here: a 4 x 2 box with two live cells gives "OO.." and "....", which lets
    // a test see the stated size as well as the cells.
    Picture rows;
    for (int r = 0; r < std::min(pattern.height, MaxRows); ++r) {
        std::string row;
        for (int c = 0; c < std::min(pattern.width, MaxCols); ++c)
            row.push_back(pattern.cells.alive(c, r) ? 'O' : '.');
        rows.push_back(row);
    }
    return rows;
}

// The visible board as rows, trailing dead rows and columns trimmed.
Picture picture(const FOMATRIX &board, BoardSize size) { return boardPicture(board, size); }

// The character's index in its row is the column and the row's index is the row, both shifted by
// at. Any character other than 'O' is dead, and rows may differ in length, so {"", "", "....O"}
// gives one live cell at (4, 2).
FOMATRIX boardOf(const Picture &rows, CellPosition at = {})
{
    FOMATRIX board;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            board.set(at.col + c, at.row + r, rows[r][c] == 'O');
    return board;
}

// Live cells are (1, 0), (2, 1), (0, 2), (1, 2) and (2, 2). The coordinates and clip counts
// expected in the tests below follow from these five.
const Picture Glider = {".O.", "..O", "OOO"};

// --- Detection -------------------------------------------------------------------------

// Every origin a text can have, for tests that hold for all of them.
constexpr TextOrigin Origins[] = {TextOrigin::File, TextOrigin::CellsFile, TextOrigin::Clipboard};

// One text with the format expected for each of the three origins. The text is a std::string
// rather than a char pointer because some cases hold zero bytes, which a pointer would cut short.
struct DetectCase {
    const char *name;
    std::string text;
    FileFormat file;      // from a file whose name does not end in .cells
    FileFormat cellsFile; // from a file named *.cells
    FileFormat clipboard;
};

// The fixture keeps no state; it only gives the parameterized suite its name and parameter type.
class Detection : public ::testing::TestWithParam<DetectCase> {};

// Whole texts by the documented rules; a stream's start, whenever it already
// gives a format, gives the same one the whole text does.
TEST_P(Detection, FollowsTheRulesAndNeverChangesItsMindAsMoreArrives)
{
    // The text is judged first as finished, then as every prefix from 0 bytes up to its full
    // length with more still to come. An undecided prefix passes, a wrong decision fails. For
    // "OOO\nO.O\n" from the clipboard, answering Board after "OOO\n" would be caught, because the
    // dot that follows makes it Cells.
    const DetectCase &c = GetParam();
    for (const auto &[origin, format] :
         {std::pair{TextOrigin::File, c.file}, {TextOrigin::CellsFile, c.cellsFile}, {TextOrigin::Clipboard, c.clipboard}}) {
        // Several origins run inside one test case, so the trace adds the enum's number to a
        // failure message to tell them apart.
        SCOPED_TRACE(static_cast<int>(origin));
        EXPECT_EQ(detectFormat(c.text, true, origin), format);
        for (std::size_t length = 0; length <= c.text.size(); ++length) {
            // The false argument says that more bytes may follow. That is what permits an empty
            // optional here, while the call on the finished text above must name a format.
            const std::optional<FileFormat> early =
                detectFormat(std::string_view(c.text).substr(0, length), false, origin);
            if (early) {
                EXPECT_EQ(*early, format) << "after " << length << " bytes";
            }
        }
    }
}

// Short names for the tables below, where each row holds three formats side by side.
constexpr FileFormat Board = FileFormat::Board, Cells = FileFormat::Cells, Rle = FileFormat::Rle,
                     Life106 = FileFormat::Life106;

// The columns after the text are file, .cells file and clipboard. Texts with zero bytes pass an
// explicit length, since the constructor would otherwise stop at the first zero. The lambda at the
// end turns the name into the test's name, so names must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Texts, Detection,
    ::testing::Values(
        DetectCase{"BoardFile", "0110\r\n1001\r\n", Board, Cells, Board},
        DetectCase{"DotsAndOsWithADigit", ".O.O\n\nO\r11", Board, Cells, Board},
        DetectCase{"RowsOfOAlone", "OOO\nOOO\n", Board, Cells, Board},
        // A file's rows of "." and "O" are a board file unless its name says .cells;
        // pasted ones have no name and are plaintext by their content.
        DetectCase{"DotsAndOs", "OOO\nO.O\n", Board, Cells, Cells},
        DetectCase{"Stars", "*.*\n", Board, Cells, Cells},
        DetectCase{"PlaintextComment", "!Name: Blinker\nOOO\n", Cells, Cells, Cells},
        DetectCase{"PlaintextCommentAfterBlankLines", "\r\n  !\n.O\n", Cells, Cells, Cells},
        DetectCase{"RleHeader", "x = 3, y = 1\n3o!", Rle, Rle, Rle},
        DetectCase{"RleHeaderWithoutSpaces", "x=3,y=1\n3o!", Rle, Rle, Rle},
        DetectCase{"RleAfterComments", "#N Blinker\n#C a line\nx = 3, y = 1\n3o!", Rle, Rle, Rle},
        DetectCase{"RleAfterBlankLines", "\n\n  x = 1, y = 1\no!", Rle, Rle, Rle},
        DetectCase{"RleWithoutHeader", "bo$2bo$3o!", Rle, Rle, Rle},
        DetectCase{"Life106", "#Life 1.06\n0 0\n", Life106, Life106, Life106},
        DetectCase{"OtherLifeVersions", "#Life 1.05\n#P 0 0\n", Life106, Life106, Life106},
        DetectCase{"Utf8ByteOrderMark", "\xEF\xBB\xBFx = 1, y = 1\no!", Rle, Rle, Rle},
        DetectCase{"Utf16ByteOrderMark", std::string("\xFF\xFEx\0 \0=\0", 8), Board, Board, Board},
        DetectCase{"Empty", "", Board, Cells, Board}, DetectCase{"Blank", " \n\t\n", Board, Cells, Board},
        DetectCase{"Binary", std::string("\0\x01\xFF", 3), Board, Cells, Board},
        DetectCase{"Prose", "hello world\n", Board, Cells, Board}),
    [](const auto &info) { return std::string(info.param.name); });

// Checks both sides of an early answer: it has to come once the bytes settle the format, so that a
// stream can be used without waiting for its end, and it has to be withheld while further bytes
// could still change it.
TEST(DetectionOfStreams, DecidesAsSoonAsTheStartAllows)
{
    for (const TextOrigin origin : Origins) {
        SCOPED_TRACE(static_cast<int>(origin));
        EXPECT_EQ(detectFormat("0101\n", false, origin), origin == TextOrigin::CellsFile ? Cells : Board)
            << "a board file is known by its first row";
        // Without a line end the text could continue as ", y = 1" or as something that is no
        // header, so no origin may decide yet.
        EXPECT_EQ(detectFormat("x = 3", false, origin), std::nullopt) << "the header line may go on";
        EXPECT_EQ(detectFormat("\xEF\xBB", false, origin), std::nullopt) << "half a byte-order mark";
    }
    EXPECT_EQ(detectFormat(".O.O\n", false, TextOrigin::File), Board) << "a file's first row of . and O settles it";
    // A later dot would turn these pasted rows into Cells and a later digit into Board, so the
    // clipboard has to wait where the file origin above already answers.
    EXPECT_EQ(detectFormat("OOO\nOO", false, TextOrigin::Clipboard), std::nullopt) << "rows of O settle nothing yet";
    // A start as long as the detection looks is judged as it stands.
    const std::string longRows(SniffBytes, 'O');
    // These three checks pin the edge of the window. SniffBytes letters O are judged as if the
    // text were complete and give Board. A dot as the last byte inside the window gives Cells, and
    // the same dot one byte further on is not looked at, so the answer is Board again.
    EXPECT_EQ(detectFormat(longRows, false, TextOrigin::Clipboard), Board);
    EXPECT_EQ(detectFormat(std::string(SniffBytes - 1, 'O') + ".", false, TextOrigin::Clipboard), Cells);
    EXPECT_EQ(detectFormat(std::string(SniffBytes, 'O') + ".", false, TextOrigin::Clipboard), Board);
}

// The ending is compared without regard to case and includes its dot, so ".cells" alone qualifies
// while "cells" does not. It must also be the last ending: "glider.cells.txt" is an ordinary file.
TEST(DetectionOfStreams, OnlyACellsEndingMakesAPlaintextName)
{
    for (const char *name : {"glider.cells", "/a/b/GLIDER.Cells", ".cells"})
        EXPECT_EQ(originOfFileName(name), TextOrigin::CellsFile) << name;
    for (const char *name : {"glider.dat", "glider.cells.txt", "cells", "", "glider.rle"})
        EXPECT_EQ(originOfFileName(name), TextOrigin::File) << name;
}

// --- Reading ---------------------------------------------------------------------------

struct ReadCase {
    // Width and height are the size the reader reports, which may exceed what the live cells
    // cover. The cells are therefore written as the full box with trailing dots, the way
    // picture(const Pattern &) returns it.
    const char *name;
    std::string text;
    FileFormat format;
    int width;
    int height;
    Picture cells;
};

// Stateless fixture for texts that must be read without a refusal and without losing a cell.
class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, GivesTheCellsAndTheSizeTheFileStates)
{
    const ReadCase &c = GetParam();
    // No origin or file name is passed, so the reader has to find the format from the text itself,
    // and the format it reports is checked along with the cells.
    const PatternRead read = readPatternText(c.text);
    // Stops at a refusal, printing its reason, because the comparisons below would only add noise
    // about an empty pattern.
    ASSERT_TRUE(read.result.ok()) << read.result.reason();
    EXPECT_EQ(read.format, c.format);
    EXPECT_EQ(read.pattern.width, c.width);
    EXPECT_EQ(read.pattern.height, c.height);
    EXPECT_EQ(picture(read.pattern), c.cells);
    EXPECT_EQ(read.pattern.dropped, 0);
}

// In RLE, b is a dead cell, o a live one and $ a row end, each with an optional count before it.
// "bo$2bo$3o!" therefore sets (1, 0), then (2, 1), then (0, 2) to (2, 2). In "o$3$bo!" the first $
// leads to row 1 and 3$ to row 4, which makes five rows. The Life 1.06 cells run from -1 to 1 on
// both axes, so the reader adds 1 to each: (0, -1) becomes (1, 0).
INSTANTIATE_TEST_SUITE_P(
    Texts, Reading,
    ::testing::Values(
        // The same glider in every format.
        ReadCase{"Rle", "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!", FileFormat::Rle, 3, 3, Glider},
        ReadCase{"Cells", "!Name: Glider\n!\n.O\n..O\nOOO\n", FileFormat::Cells, 3, 3, Glider},
        ReadCase{"CellsWithStars", ".*\n..*\n***", FileFormat::Cells, 3, 3, Glider},
        ReadCase{"Life106ShiftedToItsCorner", "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n", FileFormat::Life106, 3,
                 3, Glider},
        ReadCase{"BoardRows", "010\r\n001\r\n111\r\n", FileFormat::Board, 3, 3, Glider},
        // RLE's freedoms.
        ReadCase{"RleItemsSplitByBlanksAndLineBreaks", "x = 3, y = 3\nbo$2b\no$ 3o\t!", FileFormat::Rle, 3, 3,
                 Glider},
        // A count and its tag on two lines, as Golly and LifeWiki files have them.
        ReadCase{"RleCountSplitFromItsTag", "x = 14, y = 1\n12\nb2o!", FileFormat::Rle, 14, 1, {"............OO"}},
        ReadCase{"RleCountSplitByCrLf", "x = 3, y = 3\r\nbo$2\r\nbo$3\r\no!\r\n", FileFormat::Rle, 3, 3, Glider},
        ReadCase{"RleCountSplitByCr", "x = 3, y = 3\rbo$2\rbo$3\ro!", FileFormat::Rle, 3, 3, Glider},
        ReadCase{"RleCountsDigitsOnTwoLines", "x = 14, y = 1\n1\n2b2o!", FileFormat::Rle, 14, 1, {"............OO"}},
        ReadCase{"RleWithoutTheFinalMark", "x = 3, y = 3\nbo$2bo$3o", FileFormat::Rle, 3, 3, Glider},
        ReadCase{"RleTextAfterTheMarkIgnored", "x = 3, y = 3\nbo$2bo$3o!\nnot read: 7x$$ A.", FileFormat::Rle, 3, 3,
                 Glider},
        ReadCase{"RleCommentsAndCrLf",
                 "#N Glider\r\n#O Richard K. Guy\r\n#CXRLE Pos=0,0\r\n#C a comment\r\nx = 3, y = 3, rule = "
                 "B3/S23\r\nbo$2bo$3o!\r\n",
                 FileFormat::Rle, 3, 3, Glider},
        ReadCase{"RleRowEndsCounted", "x = 2, y = 5\no$3$bo!", FileFormat::Rle, 2, 5, {"O.", "..", "..", "..", ".O"}},
        ReadCase{"RleHeaderBoxLargerThanTheCells", "x = 4, y = 2\n2o!", FileFormat::Rle, 4, 2, {"OO..", "...."}},
        ReadCase{"CellsShortRowsPadded", "!c\nO\n\n..O.\n", FileFormat::Cells, 4, 3, {"O...", "....", "..O."}},
        ReadCase{"Life106WithoutCells", "#Life 1.06\n", FileFormat::Life106, 0, 0, {}},
        ReadCase{"EmptyRle", "x = 0, y = 0, rule = B3/S23\n!", FileFormat::Rle, 0, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// What an RLE header's rule says is what the pattern keeps: the rule in any
// spelling other programs write it, and the bounded grid after it.
struct RuleCase {
    // The grid is empty when the rule text has no suffix after a colon, which differs from a grid
    // of some default size.
    const char *rule;
    LifeRule read;
    std::optional<BoundedGrid> grid;
};

// Birth counts come first and survival counts second, with bit n standing for n live neighbours.
// Here birth is 8 + 64 = 72 for 3 and 6, and survival is 4 + 8 = 12 for 2 and 3.
constexpr LifeRule HighLife{(1u << 3) | (1u << 6), (1u << 2) | (1u << 3)};
// Birth on 2 and no survival at all. The empty survival set makes the spellings "B2/S", "S/B2" and
// "/2" worth testing, since one side of the slash has no digits.
constexpr LifeRule Seeds{1u << 2, 0};
constexpr BoundedGrid::Kind Torus = BoundedGrid::Kind::Torus, Plane = BoundedGrid::Kind::Plane;

// Without letters the survival counts stand first, so "23/36" is the same rule as "B36/S23". The
// order of the digits and the case of the letters do not matter, and blanks around the rule are
// dropped. The largest size accepted for a grid is 2147483647, the top of a 32-bit int.
TEST(RleRules, TheHeadersRuleAndGridInEveryCommonSpelling)
{
    for (const RuleCase &c : {
             RuleCase{"B3/S23", ConwaysLife, {}},
             RuleCase{"b3/s23", ConwaysLife, {}},
             RuleCase{"B3/S32", ConwaysLife, {}},
             RuleCase{"S23/B3", ConwaysLife, {}},
             RuleCase{"s23b3", ConwaysLife, {}},
             RuleCase{"23/3", ConwaysLife, {}},
             RuleCase{"B3S23", ConwaysLife, {}},
             RuleCase{"  B3/S23  ", ConwaysLife, {}},
             RuleCase{"B36/S23", HighLife, {}},
             RuleCase{"b63/s32", HighLife, {}},
             RuleCase{"23/36", HighLife, {}},
             RuleCase{"S23/B36", HighLife, {}},
             RuleCase{"B2/S", Seeds, {}},
             RuleCase{"/2", Seeds, {}},
             RuleCase{"S/B2", Seeds, {}},
             RuleCase{"B3/S23:P180,100", ConwaysLife, BoundedGrid{Plane, 180, 100}},
             RuleCase{"b3/s23:T100,100", ConwaysLife, BoundedGrid{Torus, 100, 100}},
             RuleCase{"B36/S23:t30,25", HighLife, BoundedGrid{Torus, 30, 25}},
             RuleCase{"23/36:p1,2147483647", HighLife, BoundedGrid{Plane, 1, 2147483647}},
             RuleCase{"B2/S:T500,7", Seeds, BoundedGrid{Torus, 500, 7}},
         }) {
        SCOPED_TRACE(c.rule);
        const PatternRead read = readPatternText(std::string("#C\nx = 1, y = 1, rule = ") + c.rule + "\no!");
        ASSERT_TRUE(read.result.ok()) << read.result.reason();
        EXPECT_EQ(read.pattern.rule, c.read);
        EXPECT_EQ(read.pattern.grid, c.grid);
        // The grid's size must not leak into the pattern: with a 180 x 100 plane the box is still
        // the 1 x 1 the header states.
        EXPECT_EQ(picture(read.pattern), Picture{"O"});
    }
}

// A header's rule is read as every other entry point reads it, and refused
// for the same reason.
TEST(RleRules, TheHeadersRuleFollowsTheSharedTable)
{
    // A row with a canonical spelling must be accepted, and one without must be refused. The
    // accepted rule is turned back into text before comparing, so different spellings of one rule
    // meet in a single form.
    for (const RuleTextCase &c : RuleTexts) {
        SCOPED_TRACE(c.text);
        const PatternRead read = readPatternText(std::string("x = 1, y = 1, rule = ") + c.text + "\no!");
        if (c.canonical) {
            ASSERT_TRUE(read.result.ok()) << read.result.reason();
            // The value is dereferenced on the next line, which would be undefined for an empty
            // optional, so the test has to stop here if there is none.
            ASSERT_TRUE(read.pattern.rule.has_value());
            EXPECT_EQ(ruleText(*read.pattern.rule), c.canonical);
        } else {
            // The reader reports its own reason type, so the table's reason is mapped: birth
            // without neighbours keeps its own reason, and any other refusal of a rule text
            // becomes UnsupportedRule.
            EXPECT_EQ(read.result.refusal.reason, c.refusal == RuleRefusal::BirthOnNoNeighbour
                                                      ? RefusalReason::BirthOnNoNeighbour
                                                      : RefusalReason::UnsupportedRule);
        }
    }
}

// Without a rule the loader keeps the rule and edges the board has.
TEST(RleRules, OnlyAHeaderWithARuleGivesOne)
{
    // One text for each format, all drawing the same glider. The expected result is an empty
    // optional and not Conway's rule, because a caller must be able to tell "no rule stated" from
    // "B3/S23 stated".
    for (const char *text : {"x = 3, y = 3\nbo$2bo$3o!", "!Name: Glider\n.O\n..O\nOOO\n",
                             "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n", "010\n001\n111\n"}) {
        const PatternRead read = readPatternText(text);
        ASSERT_TRUE(read.result.ok()) << read.result.reason();
        EXPECT_EQ(read.pattern.rule, std::nullopt) << text;
        EXPECT_EQ(read.pattern.grid, std::nullopt) << text;
    }
}

// The tail of the message for a refused grid. Messages are compared whole, so a change of wording
// in the reader has to be made here too.
const std::string GridForms =
    " (a torus \":TWIDTH,HEIGHT\" or a plane \":PWIDTH,HEIGHT\" is read, sizes whole and positive)";

// Golly's other topologies, its shifted and twisted tori and its unbounded
// directions, and suffixes that are no grid at all.
TEST(RleRules, OtherGridsAndMalformedSuffixesAreRefusedOnTheirLine)
{
    // Sizes must be two plain positive whole numbers that fit an int. A sign, a blank, a missing
    // or third number, zero, and 2147483648, which is one more than an int holds, are each
    // refused. The lone colon shows that an empty suffix is not treated as no suffix.
    for (const char *suffix : {":K10,10", ":S10", ":C10,10", ":Q10", ":T0,5", ":P5,0", ":T0,0", ":T10", ":T10,",
                               ":T10,x", ":T,5", ":T-10,5", ":T+10,5", ":T10 ,5", ":T10,5,", ":T10,5:T3,3",
                               ":T10+2,5", ":T10,5*", ":T2147483648,5", ":T99999999999999999999,5", ":", ": T10,5"}) {
        SCOPED_TRACE(suffix);
        const PatternRead read = readPatternText(std::string("#N Glider\n#C\nx = 3, y = 3, rule = B3/S23") + suffix +
                                                 "\nbo$2bo$3o!");
        EXPECT_EQ(read.result.reason(), "line 3: unsupported bounded grid '" + std::string(suffix) + "'" + GridForms);
        EXPECT_EQ(read.result.refusal.reason, RefusalReason::UnsupportedGrid);
        // The header's x = 3, y = 3 comes before the bad suffix, yet neither the size nor the
        // valid rule in front of the suffix may remain in the result.
        EXPECT_EQ(read.pattern, Pattern{});
    }
}

// The reason is the complete message including its line number, so each case pins both where the
// fault is reported and how it is worded.
struct RefusalCase {
    const char *name;
    std::string text;
    std::string reason;
};

// Stateless fixture for texts that the reader must turn down.
class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheLineAndTheReason)
{
    const PatternRead read = readPatternText(GetParam().text);
    EXPECT_EQ(read.result.problem, FileProblem::Malformed);
    EXPECT_EQ(read.result.reason(), GetParam().reason);
    EXPECT_EQ(read.pattern, Pattern{}) << "a refused pattern holds nothing";
}

// The pieces of text below are shared by several cases. Those that follow quoted input begin with
// a blank, so an empty rule yields two blanks in a row: "unsupported rule " followed by " (a rule
// is read as ...".
const std::string Expected = "expected the RLE header \"x = WIDTH, y = HEIGHT\", found ";
const std::string RuleForms = " (a rule is read as B3/S23 or 23/3, neighbour counts 0 to 8)";
const std::string FillsTheSurroundings =
    " (cells born with no live neighbour would fill the empty surroundings of the board)";
const std::string TwoStates = " (Vetrolia runs two-state rules only)";
const std::string NoPattern = " (not RLE, .cells, Life 1.06 or rows of 0 and 1)";
// A text that is RLE only by its first line: the reader says why it took it for RLE.
const std::string TakenForRle =
    " (read as RLE because its first line starts with \"#\", RLE's comment mark; a .cells comment starts with \"!\")";

INSTANTIATE_TEST_SUITE_P(
    Texts, Refusal,
    ::testing::Values(
        RefusalCase{"NoHeaderAfterComments", "#N Glider\n#C a line\nbo$2bo$3o!",
                    "line 3: " + Expected + "'bo$2bo$3o!'" + TakenForRle},
        RefusalCase{"CellsWithHashComments", "\n# Glider\n.O\n..O\nOOO\n", "line 3: " + Expected + "'.O'" + TakenForRle},
        RefusalCase{"NoHeaderAtAll", "bo$2bo$3o!", "line 1: " + Expected + "'bo$2bo$3o!'"},
        RefusalCase{"OnlyComments", "#N Nothing\n#C at all\n",
                    "line 2: no RLE header (x = WIDTH, y = HEIGHT) before the end" + TakenForRle},
        // Comments before a header that starts as one: the header is what is wrong.
        RefusalCase{"BadHeaderAfterComments", "#C glider\nx = 3 y = 3\nbo$2bo$3o!", "line 2: " + Expected + "'x = 3 y = 3'"},
        RefusalCase{"HeaderWithoutHeight", "x = 3\n3o!", "line 1: " + Expected + "'x = 3'"},
        RefusalCase{"NegativeSize", "x = -3, y = 1\n3o!", "line 1: " + Expected + "'x = -3, y = 1'"},
        RefusalCase{"SizeTooLarge", "x = 2147483648, y = 1\no!",
                    "line 1: pattern size 2147483648 too large (at most 2147483647)"},
        RefusalCase{"NeighbourCountAbove8", "#C HighLife\nx = 3, y = 3, rule = B39/S23\nbo$2bo$3o!",
                    "line 2: unsupported rule B39/S23" + RuleForms},
        // The rule is read before its grid, and named without it.
        RefusalCase{"MalformedRuleOnABoundedGrid", "x = 1, y = 1, rule = B3/S2x:K10,10\no!",
                    "line 1: unsupported rule B3/S2x" + RuleForms},
        RefusalCase{"UnknownGrid", "x = 1, y = 1, rule = B3/S23:Q10\no!",
                    "line 1: unsupported bounded grid ':Q10'" + GridForms},
        RefusalCase{"NamedRule", "x = 1, y = 1, rule = LifeHistory\nA!", "line 1: unsupported rule LifeHistory" + RuleForms},
        RefusalCase{"EmptyRule", "x = 1, y = 1, rule =\no!", "line 1: unsupported rule " + RuleForms},
        RefusalCase{"RuleWithoutItsGrid", "x = 1, y = 1, rule = :T10,10\no!", "line 1: unsupported rule " + RuleForms},
        RefusalCase{"SurvivalFirstWithTwoSlashes", "x = 1, y = 1, rule = S23//B3\no!",
                    "line 1: unsupported rule S23//B3" + RuleForms},
        RefusalCase{"BirthOnNoNeighbour", "#N Flood\nx = 1, y = 1, rule = B03/S23\no!",
                    "line 2: unsupported rule B03/S23" + FillsTheSurroundings},
        RefusalCase{"BirthOnNoNeighbourSurvivalFirst", "x = 1, y = 1, rule = 23/013:T10,10\no!",
                    "line 1: unsupported rule 23/013" + FillsTheSurroundings},
        RefusalCase{"BirthOnNoNeighbourLettersSurvivalFirst", "x = 1, y = 1, rule = s8/b0\no!",
                    "line 1: unsupported rule s8/b0" + FillsTheSurroundings},
        RefusalCase{"MultiStateLetter", "x = 3, y = 1\nbAo!", "line 2: multi-state cell 'A'" + TwoStates},
        RefusalCase{"MultiStateDot", "x = 3, y = 2\no$\n.A!", "line 3: multi-state cell '.'" + TwoStates},
        RefusalCase{"CountZero", "x = 3, y = 1\n0o!", "line 2: run count 0"},
        RefusalCase{"CountAtTheEnd", "x = 3, y = 1\no\n2", "line 3: run count 2 not followed by b, o or $"},
        RefusalCase{"CountBeforeTheMarkOnTheNextLine", "x = 3, y = 1\n3\r\n!",
                    "line 3: run count 3 not followed by b, o or $"},
        RefusalCase{"CountBeforeABlank", "x = 3, y = 1\n3 o!", "line 2: run count 3 not followed by b, o or $"},
        RefusalCase{"CountBeforeTheMark", "x = 3, y = 1\no3!", "line 2: run count 3 not followed by b, o or $"},
        RefusalCase{"CountTooLarge", "x = 3, y = 1\n2147483648o!", "line 2: run count too large (at most 2147483647)"},
        RefusalCase{"ControlByteInTheCells", "x = 3, y = 1\no\x01o!", "line 2: unexpected character byte 0x01"},
        RefusalCase{"CellsOtherLetter", "!Name: x\n.O.\n.X.\n",
                    "line 3: unexpected character 'X' (a .cells row holds . and O)"},
        RefusalCase{"Life106Word", "#Life 1.06\n0 0\n1 one\n",
                    "line 3: expected two whole numbers \"X Y\", found '1 one'"},
        RefusalCase{"Life106ThreeNumbers", "#Life 1.06\n0 0 0\n",
                    "line 2: expected two whole numbers \"X Y\", found '0 0 0'"},
        RefusalCase{"Life106TooFar", "#Life 1.06\n0 1000000001\n",
                    "line 2: coordinate out of range (at most 1000000000 either way)"},
        RefusalCase{"Life105", "#Life 1.05\n#P 0 0\n**\n", "line 1: unsupported format '#Life 1.05' (Life 1.06 is read)"},
        RefusalCase{"BinaryData", std::string("\0\x01\xFE\x80", 4), "line 1: unexpected character byte 0x00" + NoPattern},
        RefusalCase{"Prose", "hello\n", "line 1: unexpected character 'h'" + NoPattern},
        RefusalCase{"CountOfManyDigits", "x = 1, y = 1\n" + std::string(50, 'b') + "\n" + std::string(45, '7'),
                    "line 3: run count too large (at most 2147483647)"},
        RefusalCase{"LongHeaderShortened", "x = 1, y = 1, " + std::string(50, 'z'),
                    "line 1: " + Expected + "'x = 1, y = 1, " + std::string(26, 'z') + "...'"},
        RefusalCase{"Empty", "", "line 1: no pattern: the text is empty"},
        RefusalCase{"Blank", "\xEF\xBB\xBF\n \r\n", "line 1: no pattern: the text is empty"}),
    [](const auto &info) { return std::string(info.param.name); });

// Sizes and counts far beyond the board cost nothing: the cells past the
// largest board are counted, never stored.
struct HostileCase {
    // Width and height are what the pattern states, kept is how many cells are stored and dropped
    // how many are not. Dropped is a long long because two runs of 2147483647 cells together
    // exceed an int.
    const char *name;
    std::string text;
    int width;
    int height;
    int kept;
    long long dropped;
};

// Stateless fixture for texts that are valid but describe far more than the matrix can hold.
class Hostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, KeepsTheLargestBoardAndCountsTheRest)
{
    const HostileCase &c = GetParam();
    const PatternRead read = readPatternText(c.text);
    ASSERT_TRUE(read.result.ok()) << read.result.reason();
    // The size stays as the header gives it, even where the cells go beyond it: a header of 2 x 1
    // followed by a run of 999999999 cells still reports width 2.
    EXPECT_EQ(read.pattern.width, c.width);
    EXPECT_EQ(read.pattern.height, c.height);
    // Counting over the largest board finds every stored cell, so kept and dropped together
    // account for each live cell in the text.
    EXPECT_EQ(population(read.pattern.cells, Largest), c.kept);
    EXPECT_EQ(read.pattern.dropped, c.dropped);
}

// Two row ends of 2147483647 add up to 4294967294, more than a 32-bit int holds, so these cases
// also check that positions do not wrap back onto the board. In WideCellsRow 20 of the 200 cells
// are dropped and the second row adds one kept cell. The two Life 1.06 points span 1000000000 +
// 1000000000 + 1 = 2000000001 columns; the first moves to (0, 0) and is kept, the second is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, Hostile,
    ::testing::Values(
        HostileCase{"HugeRun", "x = 2, y = 1\n999999999o!", 2, 1, MaxCols, 999999999LL - MaxCols},
        HostileCase{"HugeRunsOnEveryRow", "x = 1, y = 1\n" + std::string(10, '$') + "2147483647o$2147483647o!", 1, 1,
                    2 * MaxCols, 2 * (2147483647LL - MaxCols)},
        HostileCase{"HugeHeader", "x = 2000000000, y = 2000000000\no!", 2000000000, 2000000000, 1, 0},
        HostileCase{"RowsBelowTheBoard", "x = 1, y = 1\n2147483647$2147483647$o!", 1, 1, 0, 1},
        HostileCase{"DeadRunPastTheBoard", "x = 1, y = 1\n2147483647b2147483647b2o!", 1, 1, 0, 2},
        HostileCase{"WideCellsRow", std::string(200, 'O') + "\n.O\n", 200, 2, MaxCols + 1, 20},
        HostileCase{"Life106FarApart", "#Life 1.06\n-1000000000 -1000000000\n1000000000 1000000000\n", 2000000001,
                    2000000001, 1, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Writing ---------------------------------------------------------------------------

TEST(Writing, RleAndCellsHoldTheBoundingBoxInTheirLayout)
{
    // The live cells lie in columns 3 to 5 and rows 2 to 7, so the box to be written is 3 x 6.
    const BoardSize size{30, 25};
    const FOMATRIX board = boardOf({"", "", "....O", ".....O", "...OOO", "", "", "...O"});
    // Dead cells at the end of a row are left out, and empty rows are folded into the count of the
    // row end: 3$ leads from the box's row 2 to its row 5. The number in the comment line is the
    // generation passed in.
    EXPECT_EQ(formatRle(board, size, 42), "#C Vetrolia, 42. generáció\n"
                                          "x = 3, y = 6, rule = B3/S23\n"
                                          "bo$2bo$3o3$o!\n");
    // The line break in the name has to become a blank; otherwise "and dot" would stand on a line
    // of its own without the "!" and be read as a row. Unlike RLE, the rows are padded to the
    // width of the box.
    EXPECT_EQ(formatCells(board, size, "Glider\nand dot"), "!Name: Glider and dot\n"
                                                           ".O.\n"
                                                           "..O\n"
                                                           "OOO\n"
                                                           "...\n"
                                                           "...\n"
                                                           "O..\n");
    // Cells outside the visible board are not the board's.
    FOMATRIX outside = board;
    // Column 30 and row 25 are the first ones beyond a 30 x 25 board. If the writer counted them,
    // the box would stretch to them and the text would change.
    outside.set(30, 0, true);
    outside.set(0, 25, true);
    EXPECT_EQ(formatRle(outside, size, 42), formatRle(board, size, 42));

    // With no live cell there is no box, so the size is 0 x 0 and the body is just the end mark.
    // The reader accepts exactly this form, as the EmptyRle case above shows.
    EXPECT_EQ(formatRle(FOMATRIX{}, size, 0), "#C Vetrolia, 0. generáció\nx = 0, y = 0, rule = B3/S23\n!\n");
    EXPECT_EQ(formatCells(FOMATRIX{}, size, "Empty"), "!Name: Empty\n");
}

TEST(Writing, RleNamesTheRuleAndATorusWithTheVisibleBoardsSize)
{
    const BoardSize size{47, 31};
    const FOMATRIX board = boardOf({"", "", "....O", ".....O", "...OOO", "", "", "...O"});
    const std::string cells = "bo$2bo$3o3$o!\n";
    // A rule without the torus flag changes the header alone; the box is still cut to the live
    // cells.
    EXPECT_EQ(formatRle(board, size, 7, HighLife), "#C Vetrolia, 7. generáció\nx = 3, y = 6, rule = B36/S23\n" + cells);
    // On the torus the whole board is the box, so each cell keeps its place.
    const std::string wholeBoard = "2$4bo$5bo$3b3o3$3bo!\n";
    // The text now starts at the board's own corner: 2$ skips two empty rows, 4bo sets (4, 2), 5bo
    // sets (5, 3), 3b3o sets (3, 4) to (5, 4), and 3$ leads to row 7 for 3bo. The header states 47
    // x 31 although the last live cell is in row 7.
    EXPECT_EQ(formatRle(board, size, 7, HighLife, true),
              "#C Vetrolia, 7. generáció\nx = 47, y = 31, rule = B36/S23:T47,31\n" + wholeBoard);
    EXPECT_EQ(formatRle(board, size, 7, ConwaysLife, true),
              "#C Vetrolia, 7. generáció\nx = 47, y = 31, rule = B3/S23:T47,31\n" + wholeBoard);
    // An empty torus still states its full size, where the empty board without a torus gave 0 x 0,
    // because the grid's size matters even with no live cell.
    EXPECT_EQ(formatRle(FOMATRIX{}, {180, 100}, 0, Seeds, true),
              "#C Vetrolia, 0. generáció\nx = 180, y = 100, rule = B2/S:T180,100\n!\n");
}

TEST(Writing, FormatFollowsTheNamesEnding)
{
    // The last ending decides, in any case of letters, and it needs its dot. Everything else,
    // including an empty name, falls back to the board format.
    EXPECT_EQ(formatForFileName("gun.rle"), FileFormat::Rle);
    EXPECT_EQ(formatForFileName("/a/b/GUN.RLE"), FileFormat::Rle);
    EXPECT_EQ(formatForFileName("glider.cells"), FileFormat::Cells);
    EXPECT_EQ(formatForFileName("glider.Cells"), FileFormat::Cells);
    EXPECT_EQ(formatForFileName("board.dat"), FileFormat::Board);
    EXPECT_EQ(formatForFileName("rle"), FileFormat::Board);
    EXPECT_EQ(formatForFileName("x.rle.bak"), FileFormat::Board);
    EXPECT_EQ(formatForFileName(""), FileFormat::Board);
}

// Any board, written as RLE or .cells and read back, gives its live cells
// from the bounding box's corner, and the box as the size; RLE also gives
// the rule it was written with, and the torus of the visible board's size.
TEST(RoundTrip, EveryBoardReadsBackAsItsLiveCells)
{
    // The fixed seed repeats the same boards from run to run with one standard library. Another
    // library may draw different ones, as the distributions' algorithms are not fixed by the
    // standard, so no expected value here may depend on a particular draw.
    std::mt19937 random(20240611u);
    for (int trial = 0; trial < 300; ++trial) {
        // Every third trial writes as the program always did: Conway's rule, no grid.
        const bool byDefault = trial % 3 == 0;
        // Torus trials are those with trial % 6 equal to 2 or 4. As the density is picked by the
        // same remainder, they get 0.05 and 0.95, the default trials get 0.0 and 0.5, and the
        // remaining ones 0.002 and 1.0.
        const bool torus = !byDefault && trial % 2 == 0;
        LifeRule rule = ConwaysLife;
        if (!byDefault) {
            // Any birth set without 0, any survival set.
            rule.birth = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 255)(random) << 1);
            // 0 to 511 covers nine bits, the neighbour counts 0 to 8. The birth set above draws
            // eight bits and shifts them up by one, which leaves bit 0 clear; with it set, the
            // reader would refuse the text.
            rule.survival = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 511)(random));
        }
        const BoardSize size{std::uniform_int_distribution<int>(MinCols, MaxCols)(random),
                             std::uniform_int_distribution<int>(MinRows, MaxRows)(random)};
        // Densities from empty and sparse (long runs, blank rows) to full.
        const double density = std::array{0.0, 0.002, 0.05, 0.5, 0.95, 1.0}[trial % 6];
        std::bernoulli_distribution live(density);
        FOMATRIX board;
        // Start values that any live cell replaces. If right is still -1 after the loops, the
        // visible board is empty.
        int left = MaxCols, top = MaxRows, right = -1, bottom = -1;
        for (int c = 0; c < MaxCols; ++c)
            for (int r = 0; r < MaxRows; ++r) {
                // The whole matrix is filled, beyond the visible size too, so the writers face
                // live cells they must ignore. The condition below keeps those cells out of the
                // expected box.
                board.set(c, r, live(random));
                if (board.alive(c, r) && size.contains(c, r)) {
                    left = std::min(left, c), top = std::min(top, r);
                    right = std::max(right, c), bottom = std::max(bottom, r);
                }
            }
        // Starts as an empty pattern without rule or grid. That is already the right expectation
        // for an empty board, so the block below runs only if a live cell was found.
        Pattern expected;
        if (right >= 0) {
            // Both edges belong to the box, hence the + 1: columns 3 to 5 are three columns.
            expected.width = right - left + 1;
            expected.height = bottom - top + 1;
            for (int c = left; c <= right; ++c)
                for (int r = top; r <= bottom; ++r)
                    expected.cells.set(c - left, r - top, board.alive(c, r));
        }

        // Default trials leave out the last two arguments, which checks that the defaults mean
        // Conway's rule and no torus. The trial number serves as the generation.
        const std::string rle = byDefault ? formatRle(board, size, trial) : formatRle(board, size, trial, rule, torus);
        const PatternRead fromRle = readPatternText(rle);
        ASSERT_TRUE(fromRle.result.ok()) << fromRle.result.reason() << "\n" << rle;
        EXPECT_EQ(fromRle.format, FileFormat::Rle);
        // A copy, because the .cells check further down needs the expectation without rule, grid
        // or full-board size.
        Pattern expectedRle = expected;
        expectedRle.rule = rule;
        if (torus) {
            // The whole visible board, each cell in its place.
            expectedRle.grid = BoundedGrid{Torus, size.cols, size.rows};
            expectedRle.width = size.cols;
            expectedRle.height = size.rows;
            // Cleared first, because the copied cells are shifted to the box's corner and would
            // otherwise mix with the unshifted ones set below.
            expectedRle.cells = FOMATRIX{};
            for (int c = 0; c < size.cols; ++c)
                for (int r = 0; r < size.rows; ++r)
                    expectedRle.cells.set(c, r, board.alive(c, r));
        }
        EXPECT_EQ(fromRle.pattern, expectedRle) << "trial " << trial << "\n" << rle;
        // Finds the header by "x = " and begins after its line end, so the length limit is checked
        // on the body lines and not on the comment or the header.
        std::size_t lineStart = rle.find('\n', rle.find("x = ")) + 1;
        while (lineStart < rle.size()) {
            const std::size_t end = rle.find('\n', lineStart);
            // Must stop the test: with npos, end + 1 would wrap to 0 and the loop would start over
            // from the beginning of the text without end.
            ASSERT_NE(end, std::string::npos);
            EXPECT_LE(end - lineStart, RleLineLength) << "trial " << trial;
            lineStart = end + 1;
        }
        EXPECT_TRUE(rle.ends_with("!\n"));

        // A .cells text carries neither rule nor torus, so even in a torus trial it is compared
        // with the bare bounding box at the corner.
        const PatternRead fromCells = readPatternText(formatCells(board, size, "Random"));
        ASSERT_TRUE(fromCells.result.ok()) << fromCells.result.reason();
        EXPECT_EQ(fromCells.format, FileFormat::Cells);
        EXPECT_EQ(fromCells.pattern, expected) << "trial " << trial;
    }
}

// --- Placement -------------------------------------------------------------------------

TEST(Placement, CentringRule)
{
    // The origin is half of the space left over, rounded down: (30 - 3) / 2 = 13 and (25 - 3) / 2
    // = 11.
    EXPECT_EQ(centredOrigin(3, 3, {30, 25}), (CellPosition{13, 11}));
    EXPECT_EQ(centredOrigin(4, 4, {30, 25}), (CellPosition{13, 10})); // (25 - 4) div 2
    EXPECT_EQ(centredOrigin(0, 0, {113, 63}), (CellPosition{56, 31}));
    // The two axes are handled separately: the width leaves -6 and is held at 0, while the height
    // still centres at (25 - 9) / 2 = 8.
    EXPECT_EQ(centredOrigin(36, 9, {30, 25}), (CellPosition{0, 8})) << "wider than the board: from its left edge";
    EXPECT_EQ(centredOrigin(INT_MAX, INT_MAX, {180, 100}), (CellPosition{0, 0}));
}

TEST(Placement, OnlyTurnsCellsLiveAndCountsWhatFallsOutside)
{
    // The pattern is built by hand, so its size has to be set together with its cells.
    Pattern glider;
    glider.width = glider.height = 3;
    glider.cells = boardOf(Glider);
    const BoardSize size{30, 25};

    // A solid 4 x 3 block lies under the glider. The glider's top-left cell is dead, so copying it
    // instead of merging would put out (10, 10).
    FOMATRIX board = boardOf({"OOOO", "OOOO", "OOOO"}, {10, 10});
    EXPECT_EQ(placePattern(glider, {10, 10}, size, board), 0);
    EXPECT_EQ(picture(board, size)[10], "..........OOOO") << "live cells under dead pattern cells stay live";
    EXPECT_EQ(picture(board, size)[12], "..........OOOO");

    // At the bottom-right corner only (29, 23) is on the board.
    const Placement corner = placementOf(glider, {28, 23}, size);
    // Only (1, 0) stays on the board, at (29, 23). The cell (2, 1) lands on column 30, and the
    // three cells of the last row land on row 25, which makes four clipped.
    EXPECT_EQ(corner.cells, (std::vector<CellPosition>{{29, 23}}));
    EXPECT_EQ(corner.clipped, 4);
    // Above and left of the board.
    const Placement before = placementOf(glider, {-1, -1}, size);
    // Shifted by (-1, -1), the cells (0, -1) and (-1, 1) are off the board. The vector is compared
    // in order, so the cells are expected column by column, from top to bottom within a column.
    EXPECT_EQ(before.cells, (std::vector<CellPosition>{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(before.clipped, 2);

    // Cells the reader dropped count as clipped too.
    glider.dropped = 7;
    // The glider fits completely here, so the result of 7 comes from the reader's dropped count
    // alone.
    FOMATRIX empty;
    EXPECT_EQ(placePattern(glider, {0, 0}, size, empty), 7);
    EXPECT_EQ(picture(empty, size), (Picture{".O", "..O", "OOO"}));
}

// A pasted pattern turns about its own box, its top-left still at the origin.
TEST(Placement, TurnedAndMirroredAboutThePatternsBoxAndClippedAtTheEdge)
{
    // An asymmetric shape, so that a turn, a mirror image and a wrong direction each give a
    // different picture.
    Pattern lShape; // OOO / O..
    lShape.width = 3;
    lShape.height = 2;
    lShape.cells = boardOf({"OOO", "O.."});
    const BoardSize size{30, 25};
    // Places the shape on a fresh board and returns the trimmed picture together with the clipped
    // count, so one comparison covers both.
    const auto placed = [&](Orientation o, CellPosition origin) {
        FOMATRIX board;
        const Placement placement = placementOf(lShape, origin, size, o);
        for (const CellPosition cell : placement.cells)
            board.set(cell.col, cell.row, true);
        return std::pair(picture(board, size), placement.clipped);
    };
    // One quarter turn clockwise: the top row OOO becomes the right column, and the O below its
    // left end moves to the top left. The 3 x 2 box becomes 2 x 3.
    const Orientation turn = Orientation{}.turned();
    EXPECT_EQ(placed(turn, {0, 0}), std::pair(Picture{"OO", ".O", ".O"}, 0LL));
    // The mirror is applied after the turn. In the opposite order the result would be a different
    // picture.
    EXPECT_EQ(placed(turn.mirroredLeftRight(), {0, 0}), std::pair(Picture{"OO", "O", "O"}, 0LL));
    EXPECT_EQ(placed(Orientation{}.mirroredLeftRight(), {0, 0}), std::pair(Picture{"OOO", "..O"}, 0LL));
    // Turned, its third row falls below the last one.
    const auto [edge, clipped] = placed(turn, {5, 23});
    // The turned shape takes rows 23 to 25 from column 5. Its last cell, (6, 25), is below the
    // board, and the other three remain.
    EXPECT_EQ(clipped, 1);
    // The picture is trimmed after the last live row, so 25 rows mean that row 24 is still in use,
    // which also makes the two index accesses below valid.
    EXPECT_EQ(edge.size(), 25u);
    EXPECT_EQ(edge[23], ".....OO");
    EXPECT_EQ(edge[24], "......O");

    // A header that claims a smaller box than the cells take still turns every cell onto the board.
    lShape.width = 1;
    // The stated width is now 1 while the cells span 3 columns. The picture has to equal the first
    // turn at width 3, so the turn cannot rely on the stated box alone.
    EXPECT_EQ(placed(turn, {0, 0}).first, (Picture{"OO", ".O", ".O"}));
}

// --- Loading a file onto the board ---------------------------------------------------

BoardRead loaded(const std::string &bytes, BoardSize size, TextOrigin origin = TextOrigin::File,
                 std::size_t chunk = 0, std::size_t limit = PatternFileLimit)
{
    // Feeds a text to a new loader in pieces of chunk bytes, with 0 meaning in one piece. It does
    // not ask complete() between pieces, so tests about when a stream ends drive the loader
    // themselves.
    BoardLoader loader(size, origin, limit);
    // The + 1 keeps the step above zero for an empty text. In that case the loop feeds nothing and
    // finish() alone decides.
    if (chunk == 0)
        chunk = bytes.size() + 1;
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        loader.feed(std::string_view(bytes).substr(at, chunk));
    return loader.finish();
}

TEST(Loading, BoardFilesLoadExactlyAsBeforeAndPatternsCentred)
{
    const BoardSize size{30, 25};
    for (const std::string &board : {std::string("0110\r\n1001\r\n"), std::string(".O.O\n\nO\r11"),
                                    std::string("OOO\nOOO"), std::string(".O.O\r\n*O*O\r\n"),
                                    std::string("\xFF\xFE" "1\0\n\0" "0\0" "1\0", 10),
                                    std::string("hello world"), std::string()}) {
        // Expectations come from parseBoardFile, so the loader must agree with it even on odd
        // input: "hello world" loads here as a board, though readPatternText refuses such prose.
        // In the UTF-16 text the literal is split because "\xFE1" would be read as one escape, and
        // "\0" followed by a digit as a longer octal one.
        const BoardRead read = loaded(board, size);
        EXPECT_TRUE(read.result.ok());
        EXPECT_EQ(read.format, FileFormat::Board);
        EXPECT_EQ(read.board, parseBoardFile(board, size)) << board;
    }

    const BoardRead rle = loaded("#N Glider\nx = 3, y = 3\nbo$2bo$3o!", size);
    ASSERT_TRUE(rle.result.ok()) << rle.result.reason();
    EXPECT_EQ(rle.format, FileFormat::Rle);
    EXPECT_EQ(rle.board, boardOf(Glider, {13, 11}));
    EXPECT_EQ(rle.clipped, 0);

    // The stated size places the pattern, not the cells' extent.
    const BoardRead cells = loaded("!\nO....\n", size);
    EXPECT_EQ(cells.format, FileFormat::Cells);
    // The row is five wide, so the origin is ((30 - 5) / 2, (25 - 1) / 2) = (12, 12). Centring the
    // single live cell instead would put it at (14, 12).
    EXPECT_EQ(cells.board, boardOf({"O"}, {12, 12}));

    // A pattern wider than the board starts at its left edge and loses its right end.
    const BoardRead wide = loaded("x = 40, y = 1\n40o!", size);
    // The origin is (0, 12), so columns 0 to 29 are filled and the last ten cells of the run are
    // counted as clipped.
    EXPECT_EQ(wide.board, boardOf({std::string(30, 'O')}, {0, 12}));
    EXPECT_EQ(wide.clipped, 10);

    const BoardRead refused = loaded("x = 1, y = 1, rule = B036/S23\no!", size);
    EXPECT_EQ(refused.result.reason(), "line 1: unsupported rule B036/S23" + FillsTheSurroundings);
    // A refusal leaves the board empty and no rule set, so a caller has nothing half-loaded to
    // apply.
    EXPECT_EQ(refused.board, FOMATRIX{});
    EXPECT_EQ(refused.rule, std::nullopt);
}

// The window and the tool switch rule and edges by what the loader reports.
TEST(Loading, APatternsRuleAndGridComeWithItsBoard)
{
    const BoardSize size{30, 25};
    const std::string text = "#N Replicator\nx = 5, y = 5, rule = B36/S23:T30,25\n2b3o$bo2bo$o3bo$o2bo$3o!\n";
    // Piece by piece the header with its rule and grid is split at various points, and the outcome
    // must equal that of the single piece. The 5 x 5 box is centred at ((30 - 5) / 2, (25 - 5) /
    // 2) = (12, 10).
    for (const std::size_t chunk : {0u, 1u, 7u}) {
        const BoardRead read = loaded(text, size, TextOrigin::File, chunk);
        ASSERT_TRUE(read.result.ok()) << read.result.reason();
        EXPECT_EQ(read.rule, HighLife);
        EXPECT_EQ(read.grid, (BoundedGrid{Torus, 30, 25}));
        EXPECT_EQ(read.board, boardOf({"..OOO", ".O..O", "O...O", "O..O", "OOO"}, {12, 10}));
    }

    const BoardRead plain = loaded("x = 3, y = 3, rule = 23/3\nbo$2bo$3o!", size);
    // Conway's rule is reported because the header states it, although it is also the default. The
    // texts below draw boards without stating a rule and must report none.
    EXPECT_EQ(plain.rule, ConwaysLife);
    EXPECT_EQ(plain.grid, std::nullopt);
    for (const std::string &text : {std::string("x = 3, y = 3\nbo$2bo$3o!"), std::string("0110\n1001\n"),
                                    std::string("!Name: g\n.O\n..O\nOOO\n")}) {
        const BoardRead read = loaded(text, size);
        ASSERT_TRUE(read.result.ok()) << read.result.reason();
        EXPECT_EQ(read.rule, std::nullopt) << text;
        EXPECT_EQ(read.grid, std::nullopt) << text;
    }
}

// The board-file rules for a file of "." and "O" rows without a "!" line:
// from the top-left, "O" live and "*" dead. Only a .cells name, or the
// clipboard, makes the same rows a plaintext pattern, centred with "*" live.
TEST(Loading, RowsOfDotsAndOsAreABoardFileUnlessNamedCells)
{
    const BoardSize size{30, 25};
    const std::string rows = ".O.O\n*O*O\n";
    const BoardRead board = loaded(rows, size, TextOrigin::File);
    ASSERT_TRUE(board.result.ok());
    EXPECT_EQ(board.format, FileFormat::Board);
    // The star is dead in a board file, so "*O*O" shows as ".O.O", and the rows stay at the
    // top-left corner.
    EXPECT_EQ(picture(board.board, size), (Picture{".O.O", ".O.O"}));

    for (const TextOrigin origin : {TextOrigin::CellsFile, TextOrigin::Clipboard}) {
        const BoardRead cells = loaded(rows, size, origin);
        ASSERT_TRUE(cells.result.ok()) << cells.result.reason();
        EXPECT_EQ(cells.format, FileFormat::Cells);
        // The same rows are now a 4 x 2 pattern at ((30 - 4) / 2, (25 - 2) / 2) = (13, 11), and
        // the stars are live, which fills the second row.
        EXPECT_EQ(cells.board, boardOf({".O.O", "OOOO"}, {13, 11}));
    }
}

TEST(Loading, ChunksOfAnySizeGiveTheSameBoard)
{
    // Single bytes split the byte-order mark, the \r\n pairs, the header and a run count from its
    // tag. The expected board is the one loaded in a single piece from the same origin, so the
    // test holds for whichever format an origin chooses.
    const BoardSize size{30, 25};
    for (const std::string &text :
         {std::string("#C comment\r\nx = 3, y = 3\r\nbo$2bo$3o!"), std::string("!Name: g\n.O\n..O\nOOO\n"),
          std::string("#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n"), std::string("\xEF\xBB\xBF.O.O\n\nO\r11"),
          std::string("\xEF\xBB\xBF.O\n..O\nOOO"), std::string("OOO\nOOO\n"), std::string("x = 3, y = 1\r\n3\r\no!")})
        for (const TextOrigin origin : Origins) {
            const BoardRead whole = loaded(text, size, origin);
            for (const std::size_t chunk : {1u, 2u, 3u, 7u}) {
                const BoardRead parts = loaded(text, size, origin, chunk);
                EXPECT_EQ(parts.board, whole.board) << text << " in chunks of " << chunk;
                EXPECT_EQ(parts.format, whole.format);
            }
        }
}

TEST(Loading, StreamsEndWhenFullAndPatternsBeyondTheLimitAreRefused)
{
    const BoardSize size{30, 25};
    BoardLoader board(size, TextOrigin::File);
    // One full visible row with its line end. A row counts as finished through that line end, so
    // the loader must still want more before each of the 25 rows and be complete after the last.
    std::string row = std::string(30, '1') + "\n";
    for (int r = 0; r < size.rows; ++r) {
        EXPECT_FALSE(board.complete()) << "row " << r;
        board.feed(row);
    }
    EXPECT_TRUE(board.complete()) << "the board file's visible rows have all ended";

    // A board file without line ends stops at its limit, and says which.
    BoardLoader endless(size, TextOrigin::File);
    // Pieces of 1 MiB, so the loop ends exactly at the limit, provided that the limit stays a
    // multiple of 1 MiB. Without line ends no row ever finishes, and the size is all that can stop
    // the stream.
    const std::string zeros(1 << 20, '0');
    for (std::size_t fed = 0; fed < BoardFileLimit; fed += zeros.size()) {
        ASSERT_FALSE(endless.complete()) << fed;
        endless.feed(zeros);
    }
    EXPECT_FALSE(endless.complete()) << "exactly the limit is allowed";
    // One byte past the limit is enough to end the stream, and finish() then reports the board
    // file's own limit rather than the pattern limit.
    endless.feed(std::string("0"));
    EXPECT_TRUE(endless.complete());
    const BoardRead endlessRead = endless.finish();
    EXPECT_EQ(endlessRead.result.problem, FileProblem::TooLarge);
    EXPECT_EQ(endlessRead.result.limit, BoardFileLimit);
    EXPECT_EQ(endlessRead.result.reason(), "too large (more than 16 MiB)");
    // The format is reported along with the refusal, as it was known before the limit was reached.
    EXPECT_EQ(endlessRead.format, FileFormat::Board);

    // A pattern is never complete before its end, until it grows past the limit.
    BoardLoader pattern(size, TextOrigin::File, 100);
    // The header takes 13 bytes, and with 80 more the text stands at 93 of the 100 allowed. The
    // next 8 bring it to 101, so complete() turns true and the reader of the stream can stop.
    pattern.feed(std::string("x = 1, y = 1\n"));
    pattern.feed(std::string(80, '$'));
    EXPECT_FALSE(pattern.complete());
    pattern.feed(std::string(8, '$'));
    EXPECT_TRUE(pattern.complete());
    const BoardRead tooLarge = pattern.finish();
    EXPECT_EQ(tooLarge.result.problem, FileProblem::TooLarge);
    EXPECT_EQ(tooLarge.result.reason(), "too large (more than 100 bytes)");
    EXPECT_EQ(tooLarge.format, FileFormat::Rle);

    // 13 + 86 + 1 = 100 bytes, exactly the limit and therefore still read.
    EXPECT_EQ(loaded("x = 1, y = 1\n" + std::string(86, '$') + "o", size, TextOrigin::File, 0, 100).result.problem,
              FileProblem::None)
        << "exactly the limit is allowed";
    // Fourteen pieces of 7 bytes make 98, and the last piece of 3 crosses the limit at 101, so the
    // check also holds when the limit falls inside a piece.
    EXPECT_EQ(loaded(std::string(101, '.'), size, TextOrigin::CellsFile, 7, 100).result.problem, FileProblem::TooLarge);
}

} // namespace
} // namespace vetrolia
