/*
 * Checks how settings are read from and written into a text held in memory; no disk is involved.
 * Number and colour conversions come first, then readSettings over a held start state, then
 * writeSettings over existing texts, and last a separate section with its own reader and writer.
 * sampleValues and sampleLines form a pair, one holding the values and the other the exact lines
 * expected for them, so a change to one needs the same change in the other. Many writer tests
 * close the circle: what was written must read back as the same settings, and writing again must
 * give the same bytes.
 */
#include "storage/SettingsFile.h"
#include "RuleTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <vector>

namespace vetrolia {
namespace {

using namespace std::string_literals;

// The reader takes its upper limits for position and size from this, so the boundary cases below,
// such as 1080 against 1081 and 1920 against 1921, move with these numbers.
constexpr ScreenSize Screen{1920, 1080};

// Splits at LF and takes one CR off the end of each line, so a lone CR does not split: "a\rb"
// stays one line. That is enough for text with CR LF ends; splitLines handles the other kinds.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The test for an empty line must come first, because back() on an empty string is
        // undefined.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines of text without their ends, split the way the settings file is:
// at CR LF, LF or CR.
std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // find_first_of gives npos when no line end is left. Taking the minimum turns that into
        // the end of the text, so an open last line is still returned whole.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        // CR LF counts as one end and is skipped as a pair; otherwise it would give an extra empty
        // line. For "a\r\nb" the first end is 1 and the next start is 3, then the end is 4 and the
        // start becomes 5, past the size, which stops the loop. At the end of the text compare
        // sees an empty piece, which is allowed and does not match.
        start = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    }
    return lines;
}

// Lines without "=" are not the writer's business: all of them must come
// through, in their order, whatever is added between them.
void expectLinesWithoutEqualsKept(const std::string &original, const std::string &written)
{
    // Must outlive the loop, since `from` is an iterator into it.
    const std::vector<std::string> out = splitLines(written);
    auto from = out.begin();
    for (const std::string &line : splitLines(original)) {
        // Lines with an equals sign are skipped whether or not the key is one of ours, because
        // their values may rightly differ.
        if (line.find('=') != std::string::npos)
            continue;
        // The search goes on from the last match instead of the beginning. That is what checks the
        // order, and it also makes repeated lines count: two empty lines in the original need two
        // in the output.
        from = std::find(from, out.end(), line);
        // A failed ASSERT leaves this helper but not the test that called it. It also protects the
        // next step, as moving on from end() would be undefined.
        ASSERT_NE(from, out.end()) << "lost or out of order: " << line;
        ++from;
    }
}

// Index of the only line equal to `line`; fails the test when there is not exactly one.
std::ptrdiff_t onlyLine(const std::vector<std::string> &lines, const std::string &line)
{
    // EXPECT is used because the ASSERT macros need a function that returns void. When the line is
    // absent, the index returned is lines.size(), and the caller carries on with it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

// Values a window can hold at exit, every one inside the ranges the reader accepts.
Settings sampleValues()
{
    // Several values sit right on a limit the reader accepts, such as -10 for Left and 250 for
    // Speed. A value outside the ranges would be replaced on reading and break the tests that read
    // back what was written.
    Settings s;
    s.Style = 5;
    s.Mit = 2;
    s.Top = 40;
    s.Left = -10;
    s.Width = 1500;
    s.Height = 900;
    s.ColCount = 113;
    s.RowCount = 63;
    s.RowHeight = 10;
    s.CoWidth = 12;
    s.Speed = 250;
    s.InverseCheckBox = true;
    s.ActionProgramStart = 3;
    // 0x00000000 and 0x1234 are here for the padding: they are written as 00000 and 01234, while
    // the eight-digit colours need none.
    s.LColorMainForm = {0xFF3AD9FF, 0xFF000000, 0x00000000, 0x80FF00FF, 0x1234, 0xFFFFFFFF, 0xFF102030};
    // The reader stores each colour's text as well as its number. The texts must therefore be the
    // ones the writer produces, or comparing whole Settings objects after reading back would fail.
    for (int i = 0; i < ColourCount; ++i)
        s.ColorString[i] = colorText(s.LColorMainForm[i]);
    return s;
}

// The lines the writer produces for sampleValues(), in its order, each ended
// with lineEnd, leaving out the lines of the keys named in `without`.
std::string sampleLines(const std::string &lineEnd, std::initializer_list<std::string> without = {})
{
    // Both the values and the order are part of what is checked, since callers compare the joined
    // text byte for byte.
    static const char *const lines[] = {
        "Style=5", "Mit=2", "Top=40", "Left=-10", "Width=1500", "Height=900", "ColCount=113",
        "RowCount=63", "RowHeight=10", "CoWidth=12", "Speed=250", "InverseCheckBox=1", "ActionProgramStart=3",
        "LColor[0]=FF3AD9FF", "LColor[1]=FF000000", "LColor[2]=00000", "LColor[3]=80FF00FF", "LColor[4]=01234",
        "LColor[5]=FFFFFFFF", "LColor[6]=FF102030"};
    std::string text;
    for (const std::string_view line : lines) {
        // `left` is true for a line to be left out. The equals sign makes the whole key match, so
        // naming "Row" would leave out neither RowCount nor RowHeight.
        const bool left = std::any_of(without.begin(), without.end(),
                                      [&line](const std::string &key) { return line.starts_with(key + "="); });
        if (!left)
            text.append(line).append(lineEnd);
    }
    return text;
}

TEST(SettingsInteger, AcceptsDecimalAndBothHexPrefixes)
{
    // A leading zero does not mean octal: "010" is ten. Hexadecimal may use all 32 bits and is
    // then taken as a signed number, so $80000000 is INT_MIN and $FFFFFFFF is -1, while the
    // decimal 2147483648 is refused in the next test.
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {"0", 0}, {"42", 42}, {"+7", 7}, {"-10", -10}, {"010", 10},
        {"  12 ", 12}, {"\t5\t", 5},
        {"0x50", 80}, {"0X1f", 31}, {"$0A", 10}, {"$ff", 255}, {"-$A", -10}, {"-0x10", -16},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"$7FFFFFFF", INT_MAX}, {"$80000000", INT_MIN}, {"$FFFFFFFF", -1}, {"$000000010", 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects 12345, so a parser that returned true without storing a result would be
        // noticed.
        int value = 12345;
        EXPECT_TRUE(parseSettingsInteger(c.text, value));
        EXPECT_EQ(value, c.value);
    }
}

TEST(SettingsInteger, RejectsWhatIsNotANumberAndLeavesTheValue)
{
    // The list goes one past each end of int and holds signs and prefixes without digits.
    // $100000000 is refused for its value, not its length: $000000010 has nine digits too and is
    // accepted as 16.
    for (const char *text : {"", "  ", "abc", "12abc", "1.5", "1e3", "1 2", "- 5", "-", "+", "$", "0x", "0x-1",
                             "$G", "x10", "2147483648", "-2147483649", "$100000000", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        int value = 12345;
        EXPECT_FALSE(parseSettingsInteger(text, value));
        // The untouched value matters to callers that put the old setting in first: a text that is
        // not a number then leaves that setting as it was.
        EXPECT_EQ(value, 12345);
    }
}

TEST(HexToColor, ConvertsColourTexts)
{
    // Too many digits are no error here, unlike in parseSettingsInteger: the low 32 bits remain,
    // so 1FF00FF00 gives 0xFF00FF00. Short texts get no opacity added, so abcdef is 0x00ABCDEF.
    const struct {
        const char *text;
        std::uint32_t argb;
    } cases[] = {
        {"ff3ad9ffh", 0xFF3AD9FF}, {"FF3AD9FF", 0xFF3AD9FF}, {"1FF00FF00", 0xFF00FF00},
        {"abcdef", 0xABCDEF}, {"01234", 0x1234}, {"7H", 7},
        // anything but hexadecimal digits and one final H gives transparent black
        {"#FF0000", 0}, {"FF FF", 0}, {"12H3", 0}, {"FFHH", 0}, {"0xFF", 0}, {"G", 0}, {"H", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexToColor(c.text), c.argb);
    }
}

TEST(ColorText, WritesUpperCaseHexOfAtLeastFiveDigits)
{
    // Five digits is the least, not a fixed width: 0x1234 gains one zero, 0x123456 stays at six
    // digits, and eight appear just when the top digit is not zero.
    const struct {
        std::uint32_t argb;
        const char *text;
    } cases[] = {
        {0xFF3AD9FF, "FF3AD9FF"}, {0x1234, "01234"}, {0, "00000"}, {0xABCDE, "ABCDE"},
        {0x123456, "123456"}, {0xFFFFFFFF, "FFFFFFFF"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(colorText(c.argb), c.text);
        // Reading the text back must give the same number, which shows that the dropped leading
        // zeros carry nothing.
        EXPECT_EQ(HexToColor(c.text), c.argb) << c.text;
    }
}

// Each test reads some lines over `start` and compares the result with it. The tests tell three
// sources of a value apart: the file, the state held before reading, and the reader's own
// fallback.
class SettingsRead : public ::testing::Test {
protected:
    // What the window holds when it reads. A few fields hold values other than
    // the program's own start-up ones so that "kept" and "fallback" differ.
    static Settings heldAtStart()
    {
        Settings s;
        s.Mit = 3;
        s.Width = 1400;
        s.Height = 800;
        s.CoWidth = 12;
        s.ActionProgramStart = 1;
        // The seven colours all differ, so an entry that was overwritten or taken from the wrong
        // index shows up in a comparison.
        s.LColorMainForm = {0xFF3AD9FF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFF000000};
        return s;
    }

    // The result of a file without any of the keys.
    static Settings whenNothingIsRead()
    {
        // A missing key does not simply keep the held state, because the range check is still
        // applied. RowHeight comes out as 8 and Speed as 2, the same numbers that RowHeight=7 and
        // Speed=0 lead to.
        Settings s = heldAtStart();
        s.RowHeight = 8;
        s.Speed = 2;
        return s;
    }

    // Puts the heading in front, so callers pass just the key lines. `start` is used at the moment
    // of the call, which lets a test change it first. Texts with a heading of their own go to
    // readSettings directly.
    SettingsReadResult read(const std::string &mainFormLines) const
    {
        return readSettings("[MainForm]\r\n" + mainFormLines, start, Screen);
    }

    // GoogleTest builds a new fixture object for each test, so a change made here by one test does
    // not reach the next.
    Settings start = heldAtStart();
};

TEST_F(SettingsRead, WithoutKeysInMainFormEveryValueIsTheHeldOneInRange)
{
    // Keys before any heading, under another heading or behind a semicolon all count as missing.
    // The 10 and 50 would be accepted in the right place, so the reason they have no effect is
    // where they stand.
    for (const char *text : {"", "[MainForm]\r\n", "Speed=10\r\nColCount=50\r\n", "[Other]\r\nSpeed=10\r\n",
                             "; Speed=10\r\n[MainForm]\r\n;Speed=10\r\n"}) {
        SCOPED_TRACE(text);
        const SettingsReadResult result = readSettings(text, start, Screen);
        EXPECT_EQ(result.settings, whenNothingIsRead());
        EXPECT_TRUE(result.styleApplied);
        EXPECT_EQ(result.coloursRead, 0);
    }
}

TEST_F(SettingsRead, IntegersAreRangeCheckedWithTheirFallbacks)
{
    // A number out of range and a text that is no number end differently. CoWidth=41 gives the
    // fallback 8, but CoWidth=big and a missing key give the held 12. In the same way Width=1921
    // gives 1300 and Width=wide gives 1400. ActionProgramStart takes negative numbers as they are.
    const struct {
        const char *line; // empty: the key is missing
        // A pointer to member lets one table serve every int field; it is applied to the settings
        // just read in the loop below.
        int Settings::*field;
        int expected;
    } cases[] = {
        {"ColCount=500", &Settings::ColCount, 180}, {"ColCount=29", &Settings::ColCount, 180},
        {"ColCount=30", &Settings::ColCount, 30}, {"ColCount=0x50", &Settings::ColCount, 80},
        {"RowCount=24", &Settings::RowCount, 100}, {"RowCount=25", &Settings::RowCount, 25},
        {"RowCount=101", &Settings::RowCount, 100}, {"RowCount=63", &Settings::RowCount, 63},
        {"RowHeight=7", &Settings::RowHeight, 8}, {"RowHeight=40", &Settings::RowHeight, 40},
        {"RowHeight=41", &Settings::RowHeight, 8},
        {"CoWidth=41", &Settings::CoWidth, 8}, {"CoWidth=8", &Settings::CoWidth, 8},
        {"", &Settings::CoWidth, 12}, {"CoWidth=big", &Settings::CoWidth, 12},
        {"Speed=$0A", &Settings::Speed, 10}, {"Speed=0", &Settings::Speed, 2}, {"", &Settings::Speed, 2},
        {"Speed=1", &Settings::Speed, 1}, {"Speed=250", &Settings::Speed, 250}, {"Speed=251", &Settings::Speed, 2},
        {"Top=50", &Settings::Top, 50}, {"Top=1080", &Settings::Top, 1080}, {"Top=1081", &Settings::Top, 0},
        {"Top=-1", &Settings::Top, 0},
        {"Left=-10", &Settings::Left, -10}, {"Left=-11", &Settings::Left, 0},
        {"Left=1920", &Settings::Left, 1920}, {"Left=1921", &Settings::Left, 0},
        {"Width=1300", &Settings::Width, 1300}, {"Width=1301", &Settings::Width, 1301},
        {"Width=1920", &Settings::Width, 1920}, {"Width=1921", &Settings::Width, 1300},
        {"", &Settings::Width, 1400}, {"Width=wide", &Settings::Width, 1400},
        {"Height=760", &Settings::Height, 760}, {"Height=761", &Settings::Height, 761},
        {"Height=1080", &Settings::Height, 1080}, {"Height=1081", &Settings::Height, 760},
        {"Mit=8", &Settings::Mit, 8}, {"Mit=0", &Settings::Mit, 0}, {"Mit=9", &Settings::Mit, 3},
        {"Mit=-1", &Settings::Mit, 3},
        {"ActionProgramStart=3", &Settings::ActionProgramStart, 3},
        {"ActionProgramStart=-7", &Settings::ActionProgramStart, -7},
        {"ActionProgramStart=$FFFFFFFF", &Settings::ActionProgramStart, -1},
        {"ActionProgramStart=two", &Settings::ActionProgramStart, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // An empty `line` turns into a blank line under the heading, which is how the missing key
        // is made.
        EXPECT_EQ(read(std::string(c.line) + "\r\n").settings.*c.field, c.expected);
    }
}

TEST_F(SettingsRead, OutOfRangeStyleMeansNoStyleAndNumberZero)
{
    // Number 0 is the result both for Style=9 and for a missing key, so styleApplied is the one
    // thing that tells them apart. A text that is no number counts as missing and leaves the flag
    // true.
    const struct {
        const char *line;
        bool applied;
        int Style;
    } cases[] = {
        {"Style=9", false, 0}, {"Style=-1", false, 0}, {"", true, 0}, {"Style=x", true, 0},
        {"Style=8", true, 8}, {"Style=$3", true, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const SettingsReadResult result = read(std::string(c.line) + "\r\n");
        EXPECT_EQ(result.styleApplied, c.applied);
        EXPECT_EQ(result.settings.Style, c.Style);
    }
}

TEST_F(SettingsRead, AnyNonZeroIntegerChecksTheBoxAndANonNumberLeavesIt)
{
    // The held state is part of each case because abc must leave the box alone: with the same
    // line, false stays false and true stays true. 0x0 shows that zero is judged by value, not by
    // spelling.
    const struct {
        const char *line;
        bool held;
        bool expected;
    } cases[] = {
        {"InverseCheckBox=2", false, true}, {"InverseCheckBox=-1", false, true}, {"InverseCheckBox=0x0", true, false},
        {"InverseCheckBox=1", false, true}, {"InverseCheckBox=abc", false, false},
        {"InverseCheckBox=abc", true, true}, {"", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // Must be set before read(), which passes `start` on as the held state.
        start.InverseCheckBox = c.held;
        EXPECT_EQ(read(std::string(c.line) + "\r\n").settings.InverseCheckBox, c.expected);
    }
}

TEST_F(SettingsRead, ColoursAreReadUpToTheFirstEmptyOrMissingOne)
{
    // LColor[2] is not a colour the conversion accepts, yet it does not stop the reading. It
    // counts as read and gives 0, and the entries after it are still taken.
    const std::string allSeven = "LColor[0]=ff3ad9ffh\r\nLColor[1]=80FF0000\r\nLColor[2]=#FF0000\r\n"
                                 "LColor[3]=1FF00FF00\r\nLColor[4]=01234\r\nLColor[5]=FFFFFFFF\r\nLColor[6]=FF102030\r\n";
    const SettingsReadResult all = read(allSeven);
    EXPECT_EQ(all.coloursRead, 7);
    // The texts are kept as they stood in the file, with the final h and the ninth digit, and not
    // rewritten in the writer's form.
    EXPECT_EQ(all.settings.ColorString,
              (std::array<std::string, ColourCount>{"ff3ad9ffh", "80FF0000", "#FF0000", "1FF00FF00", "01234",
                                                    "FFFFFFFF", "FF102030"}));
    EXPECT_EQ(all.settings.LColorMainForm,
              (std::array<std::uint32_t, ColourCount>{0xFF3AD9FF, 0x80FF0000, 0, 0xFF00FF00, 0x1234, 0xFFFFFFFF,
                                                      0xFF102030}));

    // The three gaps are an empty value, a value of blanks and no line at all. Each must end the
    // reading at index 2, although entries 3 to 6 follow with good colours.
    for (const char *gap : {"LColor[2]=", "LColor[2]=   ", ""}) {
        SCOPED_TRACE(gap);
        const SettingsReadResult result =
            read(std::string("LColor[0]=FF000001\r\nLColor[1]=FF000002\r\n") + gap +
                 "\r\nLColor[3]=FF000004\r\nLColor[4]=FF000005\r\nLColor[5]=FF000006\r\nLColor[6]=FF000007\r\n");
        EXPECT_EQ(result.coloursRead, 2);
        // Built on `start`, so entries 2 to 6 are expected to keep both the held text and the held
        // number.
        Settings expected = start;
        expected.ColorString[0] = "FF000001";
        expected.ColorString[1] = "FF000002";
        expected.LColorMainForm[0] = 0xFF000001;
        expected.LColorMainForm[1] = 0xFF000002;
        EXPECT_EQ(result.settings.ColorString, expected.ColorString);
        EXPECT_EQ(result.settings.LColorMainForm, expected.LColorMainForm);
    }

    // A good entry 1 is of no use when entry 0 is missing: the count stops at the first gap, here
    // at zero.
    EXPECT_EQ(read("LColor[1]=FF000002\r\n").coloursRead, 0);
}

TEST_F(SettingsRead, KeysAndSectionMatchWhateverTheirCaseAndSurroundingBlanks)
{
    const std::string text = "[mainform]\r\n"
                             "  colcount = 90 \r\n"
                             "ROWCOUNT=\t50\t\r\n"
                             "\tSpeed\t=\t$0A\r\n"
                             "   actionprogramstart   =   2\r\n"
                             " InverseCheckBox = 1\r\n"
                             "lcolor[0] = ff3ad9ffh \r\n";
    // The text has its own lower-case heading, so it must not go through read(), which would put a
    // second one in front.
    const SettingsReadResult result = readSettings(text, start, Screen);
    EXPECT_EQ(result.settings.ColCount, 90);
    EXPECT_EQ(result.settings.RowCount, 50);
    EXPECT_EQ(result.settings.Speed, 10);
    EXPECT_EQ(result.settings.ActionProgramStart, 2);
    EXPECT_TRUE(result.settings.InverseCheckBox);
    EXPECT_EQ(result.coloursRead, 1);
    // The blanks around the value are gone but the final h stays: trimming is applied to the
    // stored text, conversion is not.
    EXPECT_EQ(result.settings.ColorString[0], "ff3ad9ffh");
    EXPECT_EQ(result.settings.LColorMainForm[0], 0xFF3AD9FFu);
}

TEST_F(SettingsRead, UnusualFileShapes)
{
    const struct {
        const char *what;
        // A std::string rather than a character pointer, because one case holds NUL bytes. With
        // the s suffix the literal keeps its full length, where a plain pointer would end at the
        // first NUL.
        std::string text;
        // The number tells which line was used. 7 is the right one, 9 stands in another section, a
        // comment or before the heading, 5 is an earlier copy of the key, and 2 is the fallback
        // when no readable Speed was found.
        int Speed;
    } cases[] = {
        {"line feeds only", "[MainForm]\nSpeed=7\n", 7},
        {"carriage returns only", "[MainForm]\rSpeed=7\r", 7},
        {"no final line end", "[MainForm]\r\nSpeed=7", 7},
        {"byte-order mark", "\xEF\xBB\xBF[MainForm]\r\nSpeed=7\r\n", 7},
        {"second copy of the key", "[MainForm]\r\nSpeed=5\r\nSpeed=7\r\n", 7},
        {"section given twice", "[MainForm]\r\nMit=1\r\n[Other]\r\nSpeed=9\r\n[MainForm]\r\nSpeed=7\r\n", 7},
        {"heading without its bracket", "[MainForm]\r\n[broken\r\nSpeed=7\r\n", 7},
        {"heading without its bracket ends nothing",
         "[MainForm]\r\n[Other\r\nSpeed=7\r\n[Other]\r\nSpeed=9\r\n", 7},
        {"blanks inside the heading", "[ MainForm\t]\r\nSpeed=7\r\n", 7},
        {"comment after the heading", "[MainForm] ; the window\r\nSpeed=7\r\n", 7},
        {"hash comment", "[MainForm]\r\nSpeed=7\r\n#Speed=9\r\n  ;Speed=9\r\n", 7},
        {"mixed line ends", "[MainForm]\rMit=1\nSpeed=7\r\n", 7},
        {"byte-order mark before a key", "\xEF\xBB\xBFSpeed=9\r\n[MainForm]\r\nSpeed=7\r\n", 7},
        {"NUL bytes in other lines", "[MainForm]\r\nA=\0\r\n\0\r\nSpeed=7\r\n"s, 7},
        {"key without equals sign", "[MainForm]\r\nMit=7\r\nSpeed\r\n", 2},
        {"value in quotes", "[MainForm]\r\nSpeed=\"7\"\r\n", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The broken headings rely on the rule that a line without its closing bracket opens no
        // section. The keys after it still belong to MainForm, until a complete heading such as
        // [Other] comes.
        EXPECT_EQ(readSettings(c.text, start, Screen).settings.Speed, c.Speed);
    }
}

TEST(SettingsWrite, FreshFileHoldsTheKeysInTheWritersOrder)
{
    Settings values = sampleValues();
    // The writer must make the colour lines from the numbers in LColorMainForm, so none of these
    // texts may appear in the result.
    values.ColorString.fill("ignored");
    // An empty text has no line end to copy, and CR LF is used instead. The lines are spelled out
    // here without sampleLines, which gives that helper a fixed text to agree with.
    EXPECT_EQ(writeSettings("", values), "[MainForm]\r\n"
                                         "Style=5\r\n"
                                         "Mit=2\r\n"
                                         "Top=40\r\n"
                                         "Left=-10\r\n"
                                         "Width=1500\r\n"
                                         "Height=900\r\n"
                                         "ColCount=113\r\n"
                                         "RowCount=63\r\n"
                                         "RowHeight=10\r\n"
                                         "CoWidth=12\r\n"
                                         "Speed=250\r\n"
                                         "InverseCheckBox=1\r\n"
                                         "ActionProgramStart=3\r\n"
                                         "LColor[0]=FF3AD9FF\r\n"
                                         "LColor[1]=FF000000\r\n"
                                         "LColor[2]=00000\r\n"
                                         "LColor[3]=80FF00FF\r\n"
                                         "LColor[4]=01234\r\n"
                                         "LColor[5]=FFFFFFFF\r\n"
                                         "LColor[6]=FF102030\r\n");
}

TEST(SettingsWrite, WhatIsWrittenReadsBackAsTheSameSettings)
{
    // The second set goes to other edges: Top and Left at the screen's limits, ColCount at 180,
    // RowCount at 25, an unchecked box and a negative number. An edge that was written but not
    // accepted on reading would come back changed.
    Settings other = sampleValues();
    other.Style = 0;
    other.Mit = 0;
    other.Top = 1080;
    other.Left = 1920;
    other.Width = 1920;
    other.Height = 1080;
    other.ColCount = 180;
    other.RowCount = 25;
    other.InverseCheckBox = false;
    other.ActionProgramStart = -4;
    other.LColorMainForm.fill(0);
    // Must be exactly what the writer produces for colour 0, because the reader stores that text
    // and the whole object is compared.
    for (auto &text : other.ColorString)
        text = "00000";

    for (const Settings &values : {sampleValues(), other}) {
        for (const char *existing : {"", "[MainForm]\nSpeed=3\nExtra=1\n", "[Other]\r\nStyle=1\r\n"}) {
            SCOPED_TRACE(existing);
            // Read over default settings instead of `values`, so a key the writer forgot cannot be
            // hidden by a held value that happens to be right.
            const SettingsReadResult result = readSettings(writeSettings(existing, values), Settings{}, Screen);
            EXPECT_EQ(result.settings, values);
            EXPECT_TRUE(result.styleApplied);
            EXPECT_EQ(result.coloursRead, ColourCount);
        }
    }
}

TEST(SettingsWrite, KeepsTheRestOfAnExistingFile)
{
    // Speed stands in two sections and our keys are spelled in other cases. That shows both that a
    // section limits where a key counts and that the spelling found in the file is kept.
    const std::string existing = "; written by hand\r\n"
                                 "\r\n"
                                 "[Other]\r\n"
                                 "Speed=99\r\n"
                                 "; about the window\r\n"
                                 "[mainform]\r\n"
                                 "speed=5\r\n"
                                 "Extra=keep me\r\n"
                                 "; the board\r\n"
                                 "COLCOUNT=90\r\n"
                                 "[Tail]\r\n"
                                 "z=2\r\n";
    const std::vector<std::string> lines = linesOf(writeSettings(existing, sampleValues()));

    const auto other = onlyLine(lines, "[Other]");
    const auto mainForm = onlyLine(lines, "[mainform]");
    const auto tail = onlyLine(lines, "[Tail]");
    EXPECT_LT(onlyLine(lines, "; written by hand"), other);
    // Speed=99 belongs to [Other], so finding this exact line once shows that it was not updated
    // along with the window's own key.
    EXPECT_LT(other, onlyLine(lines, "Speed=99"));
    EXPECT_LT(onlyLine(lines, "Speed=99"), onlyLine(lines, "; about the window"));
    EXPECT_LT(onlyLine(lines, "; about the window"), mainForm);
    EXPECT_LT(mainForm, tail);
    EXPECT_LT(tail, onlyLine(lines, "z=2"));

    // Keys already there keep their place and spelling; the others follow in the writer's order.
    const std::vector<std::string> inMainForm(lines.begin() + mainForm + 1, lines.begin() + tail);
    // Empty lines are left out, so this check does not depend on where blank lines end up between
    // the two headings.
    std::vector<std::string> settingLines;
    for (const std::string &line : inMainForm)
        if (!line.empty())
            settingLines.push_back(line);
    // speed and COLCOUNT stay where they were, with Extra and the comment between them. The rest
    // follow COLCOUNT in the usual order, without the two keys already present.
    EXPECT_EQ(settingLines, (std::vector<std::string>{
                                "speed=250", "Extra=keep me", "; the board", "COLCOUNT=113", "Style=5", "Mit=2",
                                "Top=40", "Left=-10", "Width=1500", "Height=900", "RowCount=63", "RowHeight=10",
                                "CoWidth=12", "InverseCheckBox=1", "ActionProgramStart=3", "LColor[0]=FF3AD9FF",
                                "LColor[1]=FF000000", "LColor[2]=00000", "LColor[3]=80FF00FF", "LColor[4]=01234",
                                "LColor[5]=FFFFFFFF", "LColor[6]=FF102030"}));
}

TEST(SettingsWrite, KeepsTheLineEndsAndByteOrderMarkOfTheFile)
{
    // Added lines use the first line end found in the text, while a line already there keeps its
    // own. In "[MainForm]\nSpeed=3\r\n" Speed therefore still ends in CR LF, though the new lines
    // end in LF. A last line without an end is given one before anything is put after it.
    const struct {
        const char *what;
        std::string existing;
        std::string expected;
    } cases[] = {
        {"line feeds", "[MainForm]\nSpeed=3\n", "[MainForm]\nSpeed=250\n" + sampleLines("\n", {"Speed"})},
        {"Windows line ends", "[MainForm]\r\nSpeed=3\r\n",
         "[MainForm]\r\nSpeed=250\r\n" + sampleLines("\r\n", {"Speed"})},
        {"carriage returns", "[MainForm]\rSpeed=3\r", "[MainForm]\rSpeed=250\r" + sampleLines("\r", {"Speed"})},
        {"the first line end decides", "[MainForm]\nSpeed=3\r\n",
         "[MainForm]\nSpeed=250\r\n" + sampleLines("\n", {"Speed"})},
        {"no line end at all", "[MainForm]", "[MainForm]\r\n" + sampleLines("\r\n")},
        {"open last line outside the section", "[Other]\nx=1", "[Other]\nx=1\n[MainForm]\n" + sampleLines("\n")},
        {"open last key line", "[MainForm]\rSpeed=3", "[MainForm]\rSpeed=250\r" + sampleLines("\r", {"Speed"})},
        {"byte-order mark", "\xEF\xBB\xBF[MainForm]\r\nSpeed=3\r\n",
         "\xEF\xBB\xBF[MainForm]\r\nSpeed=250\r\n" + sampleLines("\r\n", {"Speed"})},
        {"byte-order mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n[MainForm]\r\n" + sampleLines("\r\n")},
        // A lone CR right before the empty line's LF would make one line end of the two.
        {"carriage return before an empty line-feed line", "[MainForm]\rSpeed=3\n\nx\r",
         "[MainForm]\rSpeed=250\n" + sampleLines("\r", {"Speed"}) + "\n\nx\r"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // In the last case the added lines end in CR, and the text then goes on with two LFs. The
        // first LF joins the last CR into one CR LF, and the second is the empty line from the
        // original. With a single LF there, that empty line would be lost.
        EXPECT_EQ(writeSettings(c.existing, sampleValues()), c.expected);
    }
}

TEST(SettingsWrite, ValuesChangeInPlaceAndMissingKeysFollowTheLastKey)
{
    // Lines that merely look like ours are mixed in: an equals sign without a key, comments naming
    // Width and Speed, and a Style in another section. None of them may change or make a key count
    // as present.
    const std::string existing = "; top\r\n"
                                 "[ mainform ]\r\n"
                                 "  Speed  =  7  \r\n"
                                 "Extra = x\r\n"
                                 "Mit=\t\r\n"
                                 "= no key\r\n"
                                 "# Width = 1300 was too narrow\r\n"
                                 "; about Tail, where Speed = 5\r\n"
                                 "\r\n"
                                 "[Tail]\r\n"
                                 "Style=3\r\n"
                                 "no equals sign";
    // The blanks before a value stay and those after it go: "  Speed  =  7  " becomes "  Speed  =
    // 250", and the empty Mit keeps its tab. The missing keys go in after Mit, ahead of the
    // keyless line and the comments, and the open last line stays open.
    EXPECT_EQ(writeSettings(existing, sampleValues()), "; top\r\n"
                                                       "[ mainform ]\r\n"
                                                       "  Speed  =  250\r\n"
                                                       "Extra = x\r\n"
                                                       "Mit=\t2\r\n" +
                                                           sampleLines("\r\n", {"Speed", "Mit"}) +
                                                           "= no key\r\n"
                                                           "# Width = 1300 was too narrow\r\n"
                                                           "; about Tail, where Speed = 5\r\n"
                                                           "\r\n"
                                                           "[Tail]\r\n"
                                                           "Style=3\r\n"
                                                           "no equals sign");
}

TEST(SettingsWrite, EveryCopyOfAKeyInEveryMainFormSectionIsUpdated)
{
    // The reader lets the last copy win, so updating every copy means it does not matter which one
    // is used. Missing keys are added once, in the last MainForm section: after its last key, or
    // right after its heading when it has none.
    const struct {
        const char *what;
        std::string existing;
        std::string expected;
    } cases[] = {
        {"copies in two sections",
         "[MainForm]\nSpeed=1\nspeed = 2\n[Other]\nSpeed=3\n[MAINFORM]\n SPEED\t=\t4  \nLColor[0]=0\n; next\n",
         "[MainForm]\nSpeed=250\nspeed = 250\n[Other]\nSpeed=3\n[MAINFORM]\n SPEED\t=\t250\nLColor[0]=FF3AD9FF\n" +
             sampleLines("\n", {"Speed", "LColor[0]"}) + "; next\n"},
        {"last section without keys", "[MainForm]\nSpeed=1\n[Other]\n[MainForm]\n; empty\n",
         "[MainForm]\nSpeed=250\n[Other]\n[MainForm]\n" + sampleLines("\n", {"Speed"}) + "; empty\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(writeSettings(c.existing, sampleValues()), c.expected);
    }
}

// Such a file used to gain a line at every exit.
TEST(SettingsWrite, BrokenHeadingAfterAByteOrderMarkIsKeptAndStaysPut)
{
    const std::string existing = "\xEF\xBB\xBF[Notes\r\nname=1\r\n";
    // Three bytes of mark, 6 for "[Notes", 2 for the line end, 6 for "name=1" and 2 more make 19.
    // In C++ a \x escape takes in every hexadecimal digit that follows, so a wrong size would show
    // that the mark had swallowed a letter.
    ASSERT_EQ(existing.size(), 19u);
    const std::string written = writeSettings(existing, sampleValues());
    // "[Notes" opens no section and is not ours, so the whole old text stays in front and a new
    // MainForm section follows it.
    EXPECT_EQ(written, existing + "[MainForm]\r\n" + sampleLines("\r\n"));
    // The second write must find the heading added by the first, or the section would be appended
    // again.
    EXPECT_EQ(writeSettings(written, sampleValues()), written);
}

TEST(SettingsWrite, OverAwkwardTextsKeepsEveryLineAndStaysTheSame)
{
    // These texts are checked for general rules, not for an exact result, so a new one can be
    // added without working out its output. A text with a NUL byte needs the s suffix, or it would
    // be cut off there.
    const std::string texts[] = {
        "no structure at all",
        "\x01\x02\xff\xfe binary\0 more"s,
        "=\r\n==\r\n[\r\n]\r\n[]\r\n",
        "[MainForm]\r\n[broken\r\nSpeed=1\r\n[also broken\r\nStyle\r\n",
        "[MainForm]\r\nSpeed=<<<END\r\n7\r\nEND\r\nStyle=\"3\"\r\n",
        "[MainForm\r\nColCount=40\r\n; dangling comment",
        "[MainForm]\r\nLColor[0]=\r\nLColor[0]=\r\nWidth\r\n",
        "[MainForm]\r\nMit\r\njust words\r\nSpeed=3\r\n",
        "[MainForm]\r\nSpeed=1\r\nSpeed=2\r\nspeed=3\r\n",
        "[MainForm]\r\nSpeed=1\r\n[Other]\r\nx=1\r\n[mainform]\r\nMit=4\r\n; next\r\n[Tail]\r\n",
        "[MainForm]\r\nSpeed=1\r\n; about Tail\r\n\r\n[Tail]\r\na=1\r\n; last words",
        "[MainForm]\r\nSpeed=1",
        "[MainForm]",
        "[MainForm]\rSpeed=1\r; c\r\r",
        "[MainForm]\nSpeed=1\n; c\n\n",
        "[MainForm]\r\n  Speed  =  1  \r\n\tMit\t=\t\r\nStyle =\r\n",
        "[MainForm]\rSpeed=3\n\nx\r",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF[MainForm]\n[Notes\nname=1",
        // An empty value on an unended last line, with keys still to add (found by fuzzing).
        "[MainForm]\nStyle=",
        "[MainForm]\r\nSpeed=4\r\nLColor[3]=\t",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        const std::string written = writeSettings(text, sampleValues());
        const SettingsReadResult result = readSettings(written, Settings{}, Screen);
        // Every value must come from the written text, since the reader starts from defaults.
        // Lines such as Speed=<<<END and copies of one key must therefore have been brought up to
        // date.
        EXPECT_EQ(result.settings, sampleValues());
        EXPECT_TRUE(result.styleApplied);
        // An empty LColor line left in place would end the colour reading at that index and lower
        // this count.
        EXPECT_EQ(result.coloursRead, ColourCount);
        EXPECT_EQ(writeSettings(written, sampleValues()), written);
        expectLinesWithoutEqualsKept(text, written);
    }
}

TEST(SettingsWrite, LargeFileIsReadAndWrittenWhole)
{
    // Sections holding our key names must neither be read nor changed.
    const auto filler = [](std::string &text, std::size_t upTo) {
        // Whole blocks are added until the size is reached, so the text may run slightly past
        // `upTo` but ends with a complete block. Each block has a Speed=1 that must not be
        // mistaken for ours.
        for (int i = 0; text.size() < upTo; ++i)
            text += "[Section " + std::to_string(i) + "]\r\nSpeed=1\r\nname=value " + std::to_string(i) +
                    "\r\n; comment " + std::to_string(i) + "\r\nplain words\r\n\r\n";
    };
    std::string head;
    filler(head, std::size_t{1} << 20);
    const std::string mainForm = "[MainForm]\r\nSpeed=7\r\nColCount=50\r\n; about the next section\r\n";
    std::string tail;
    // The sizes so far are taken off, which brings the whole text to at least 5,400,000
    // characters. The head is just over 1,048,576, so the unsigned subtraction stays well above
    // zero.
    filler(tail, 5'400'000 - head.size() - mainForm.size());
    const std::string existing = head + mainForm + tail;

    const SettingsReadResult read = readSettings(existing, Settings{}, Screen);
    const std::string written = writeSettings(existing, sampleValues());

    EXPECT_EQ(read.settings.Speed, 7);
    EXPECT_EQ(read.settings.ColCount, 50);
    // An ASSERT, because the length of the middle part is worked out below by unsigned
    // subtraction. With a shorter result it could wrap round to a huge number.
    ASSERT_GE(written.size(), existing.size());
    // Compared piecewise so that a failure does not print megabytes.
    EXPECT_TRUE(written.starts_with(head));
    EXPECT_TRUE(written.ends_with(tail));
    // Head and tail are cut off by their sizes, leaving the MainForm section alone. The new keys
    // must stand before the comment, not at the end of the section.
    EXPECT_EQ(written.substr(head.size(), written.size() - head.size() - tail.size()),
              "[MainForm]\r\nSpeed=250\r\nColCount=113\r\n" + sampleLines("\r\n", {"Speed", "ColCount"}) +
                  "; about the next section\r\n");
}

TEST(SettingsKeepable, OnlyEightBitTextWithoutNulIsKept)
{
    // The two UTF-16 marks count at the start of the text and are enough for a refusal even
    // without a NUL. The same bytes after an x are ordinary characters, as are others above ASCII.
    const struct {
        const char *what;
        std::string text;
        bool keepable;
    } cases[] = {
        {"empty", "", true},
        {"plain", "[MainForm]\r\nSpeed=7\r\n", true},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[MainForm]\r\n", true},
        {"bytes above ASCII", "caf\xE9 \x80\xFF\xFE", true},
        {"UTF-16 mark later in the text", "x\xFF\xFE", true},
        {"NUL", "[MainForm]\r\nSpeed=\0\r\n"s, false},
        {"UTF-16 little-endian", "\xFF\xFE[\0M\0"s, false},
        {"UTF-16 big-endian", "\xFE\xFF\0[\0M"s, false},
        {"UTF-16 little-endian mark alone", "\xFF\xFE", false},
        {"UTF-16 big-endian mark alone", "\xFE\xFF", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settingsTextIsKeepable(c.text), c.keepable);
    }
}


// Our own keys live in a section of their own: the MainForm section and
// everything else stay byte for byte, and writing twice changes nothing.
TEST(ExtraSettings, OwnSectionLeavesTheWindowsKeysAlone)
{
    const std::string mainForm = "[MainForm]\r\nStyle=3\r\n; a comment\r\nTop=10\r\n";
    // The braces set the first field, the population window, and leave the other fields at their
    // defaults.
    EXPECT_EQ(writeExtraSettings(mainForm, {false}), mainForm) << "the default needs no section";
    const std::string opened = writeExtraSettings(mainForm, {true});
    EXPECT_EQ(opened, mainForm + "[Vetrolia]\r\nNepessegAblak=1\r\n");
    EXPECT_TRUE(readExtraSettings(opened).populationWindowOpen);
    EXPECT_EQ(writeExtraSettings(opened, {true}), opened);

    const std::string closed = writeExtraSettings(opened, {false});
    // Going back to the default does not remove the key. Once it is there it is rewritten in place
    // as 0.
    EXPECT_EQ(closed, mainForm + "[Vetrolia]\r\nNepessegAblak=0\r\n");
    EXPECT_FALSE(readExtraSettings(closed).populationWindowOpen);
    // The window's own writer leaves our section where it is.
    Settings values;
    values.Style = 3;
    // Writing without our section gives the length of everything before it. Cutting that much from
    // the front must leave exactly our section, which holds if the window's part comes out equally
    // long both times.
    EXPECT_EQ(writeSettings(closed, values).substr(writeSettings(mainForm, values).size()),
              "[Vetrolia]\r\nNepessegAblak=0\r\n");
}

TEST(ExtraSettings, ReadsTheKeyInAnyCaseAndIgnoresItElsewhere)
{
    // "yes" is not a number and leaves the default, the key does not count under MainForm, and of
    // two sections the later one decides: 1 followed by 0 reads as closed.
    const struct {
        const char *text;
        bool open;
    } cases[] = {
        {"", false},
        {"[vetrolia]\nnepessegablak = 1\n", true},
        {"[MainForm]\nNepessegAblak=1\n", false},
        {"[Vetrolia]\nNepessegAblak=yes\n", false},
        {"[Vetrolia]\nNepessegAblak=1\n[Vetrolia]\nNepessegAblak=0\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readExtraSettings(c.text).populationWindowOpen, c.open);
    }
}

// The rule and the wrap-around board: written only when not the default,
// read back in either notation; a rule that does not read keeps Conway's.
TEST(ExtraSettings, RuleAndWrapAroundRoundTripAndStayAwayAtTheirDefaults)
{
    const std::string mainForm = "[MainForm]\r\nStyle=3\r\n";
    ExtraSettings values;
    EXPECT_EQ(writeExtraSettings(mainForm, values), mainForm);
    // The result is dereferenced without a check, so the text given here must be one that
    // parseRule accepts.
    values.rule = *parseRule("B36/S23").rule;
    values.wrapAround = true;
    const std::string written = writeExtraSettings(mainForm, values);
    // The window stays at its default in `values`, so no NepessegAblak line is expected between
    // the heading and the rule.
    EXPECT_EQ(written, mainForm + "[Vetrolia]\r\nSzabaly=B36/S23\r\nKorbeero=1\r\n");
    EXPECT_EQ(readExtraSettings(written), values);
    EXPECT_EQ(writeExtraSettings(written, values), written);

    // In the form without letters the digits before the slash are the S part and those after it
    // the B part, so 23/36 equals B36/S23.
    EXPECT_EQ(readExtraSettings("[Vetrolia]\nszabaly = 23/36\n").rule, values.rule);
    // A word, a rule with B0 and an empty value all fall back to Conway's rule instead of giving
    // an error.
    for (const char *junk : {"[Vetrolia]\nSzabaly=Life\n", "[Vetrolia]\nSzabaly=B0/S23\n", "[Vetrolia]\nSzabaly=\n"})
        EXPECT_TRUE(readExtraSettings(junk).rule.isConway()) << junk;
    EXPECT_FALSE(readExtraSettings("[Vetrolia]\nKorbeero=0\n").wrapAround);
    // Runs the shared list of rule texts through the settings as well. An entry whose `canonical`
    // is null is expected to fall back to B3/S23; the others must come out in their canonical
    // spelling.
    for (const RuleTextCase &c : RuleTexts)
        EXPECT_EQ(ruleText(readExtraSettings(std::string("[Vetrolia]\nSzabaly=") + c.text + "\n").rule),
                  c.canonical ? c.canonical : "B3/S23")
            << c.text;
}

// The language: "en" is English, anything else Hungarian; Hungarian, the
// default, adds no key, and a key already there is rewritten in place.
TEST(ExtraSettings, LanguageIsEnglishOnlyForEn)
{
    const std::string mainForm = "[MainForm]\nStyle=3\n";
    ExtraSettings english;
    english.language = Language::English;
    const std::string written = writeExtraSettings(mainForm, english);
    EXPECT_EQ(written, mainForm + "[Vetrolia]\nNyelv=en\n");
    // The whole object is compared, so the settings that were not written must come back at their
    // defaults.
    EXPECT_EQ(readExtraSettings(written), english);
    EXPECT_EQ(writeExtraSettings(mainForm, ExtraSettings{}), mainForm);
    // As with the window key, a return to the default changes the existing line to hu and does not
    // delete it. The added lines end in LF because the text they join does.
    EXPECT_EQ(writeExtraSettings(written, ExtraSettings{}), mainForm + "[Vetrolia]\nNyelv=hu\n");

    // The whole value must be "en": "english" begins with it and still gives Hungarian, as do an
    // empty value, another language code and the key under the wrong heading.
    const struct {
        const char *text;
        Language language;
    } cases[] = {{"[Vetrolia]\nnyelv = en\n", Language::English}, {"[Vetrolia]\nNyelv=hu\n", Language::Hungarian},
                 {"[Vetrolia]\nNyelv=de\n", Language::Hungarian}, {"[Vetrolia]\nNyelv=english\n", Language::Hungarian},
                 {"[Vetrolia]\nNyelv=\n", Language::Hungarian},   {"[MainForm]\nNyelv=en\n", Language::Hungarian}};
    for (const auto &c : cases)
        EXPECT_EQ(readExtraSettings(c.text).language, c.language) << c.text;
}

} // namespace
} // namespace vetrolia
