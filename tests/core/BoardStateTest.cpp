// The board state's editing rules, without a window: click edits, clearing,
// loading and reloading, undo, reading texts back, and the display-mode table.
#include "BoardCells.h"
#include "core/BoardState.h"
#include "core/DisplayModes.h"

#include <gtest/gtest.h>

using namespace vetrolia;

namespace {

// Drives a board state through its editing calls and compares what is left in its two cell boards,
// its texts and its undo list. The board tests begin with a fresh 40 x 30 visible area, smaller
// than the storage, so cells can also sit in the hidden part. Matrix and NewMatrix must agree
// after an edit, which is why tests seed one from the other and check both. Texts are a separate
// layer: edits and loads write them, and a scan turns them back into cells. The last test needs no
// board and checks the mode table alone.
constexpr BoardSize Visible{40, 30};

// A board state showing the Visible part of the boards.
BoardState visibleBoard()
{
    BoardState b;
    b.ColCount = Visible.cols;
    b.RowCount = Visible.rows;
    return b;
}

// A board with one live cell inside the visible part and one outside it.
FOMATRIX withInsideAndOutside()
{
    FOMATRIX board;
    board.set(3, 4, true);
    // Visible columns run from 0 to 39, so column 45 is hidden but still inside the 180 stored
    // columns.
    board.set(Visible.cols + 5, 2, true);
    return board;
}

TEST(BoardState, AClickEditMakesTheCellLiveWithTheModesTextAndRecordsItOnce)
{
    const struct {
        int clickText;
        CellCode expected;
    } cases[] = {{0, OneText}, {2, smileText(0)}, {3, chessText(0)}, {1, ZeroText}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clickText);
        BoardState b = visibleBoard();
        b.Texts.set(5, 6, ZeroText); // a number without a text of its own keeps the cell's
        b.markCellLive({5, 6}, c.clickText);
        // The repeated click must change nothing; a second "5;6" entry would cost the user an
        // extra undo for one cell.
        b.markCellLive({5, 6}, c.clickText);
        EXPECT_EQ(liveCells(b.Matrix), (CellSet{{5, 6}}));
        EXPECT_EQ(liveCells(b.NewMatrix), (CellSet{{5, 6}}));
        EXPECT_EQ(b.Texts.at(5, 6), c.expected);
        EXPECT_EQ(b.UndoList.entries(), std::vector<std::string>{"5;6"});
    }
}

// An erased cell must not come back: no "1" is left for a text scan, and no
// undo entry that a later Ctrl+Z would spend on it.
TEST(BoardState, AnErasedCellDiesWithTheModesDeadTextAndLeavesTheUndoList)
{
    const struct {
        DisplayMode mode;
        CellCode expected;
    } cases[] = {{DisplayMode::Colors, EmptyText},
                 {DisplayMode::Digits, ZeroText},
                 {DisplayMode::Chess, EmptyText},
                 {DisplayMode::Emoji, EmptyText}};
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        BoardState b = visibleBoard();
        // Colors and Digits share click text 0 but expect different dead texts, so the erase has
        // to go by the flags set here.
        setDisplayMode(b.Modes, c.mode);
        b.markCellLive({1, 1}, 0);
        b.markCellLive({5, 6}, displayModeInfo(c.mode).clickText);
        b.markCellLive({2, 2}, 0);
        // The erased cell is the middle one of three, so its entry must be found by position;
        // dropping the newest would remove "2;2" instead.
        b.markCellDead({5, 6});
        EXPECT_EQ(liveCells(b.Matrix), (CellSet{{1, 1}, {2, 2}}));
        EXPECT_EQ(liveCells(b.NewMatrix), (CellSet{{1, 1}, {2, 2}}));
        EXPECT_EQ(b.Texts.at(5, 6), c.expected);
        EXPECT_EQ(b.UndoList.entries(), (std::vector<std::string>{"1;1", "2;2"}));
        b.scanTexts();
        EXPECT_FALSE(b.Matrix.alive(5, 6));
    }
}

TEST(BoardState, ClearingEmptiesOnlyTheVisibleBoard)
{
    BoardState b = visibleBoard();
    b.Matrix = b.NewMatrix = withInsideAndOutside();
    b.Texts.set(3, 4, OneText);
    // Texts are filled by hand because assigning the matrices above leaves them untouched.
    b.Texts.set(Visible.cols + 5, 2, OneText);
    b.clearVisible();
    EXPECT_EQ(liveCells(b.Matrix), (CellSet{{Visible.cols + 5, 2}}));
    EXPECT_EQ(liveCells(b.NewMatrix), (CellSet{{Visible.cols + 5, 2}}));
    EXPECT_EQ(b.Texts.at(3, 4), EmptyText);
    EXPECT_EQ(b.Texts.at(Visible.cols + 5, 2), OneText);
}

TEST(BoardState, ALoadReplacesTheVisibleCellsOfAllThreeBoardsAndShowsDigits)
{
    BoardState b = visibleBoard();
    b.Matrix.set(7, 7, true);                // visible: replaced by the file's dead cell
    b.Matrix.set(Visible.cols + 1, 1, true); // hidden: kept
    b.NewMatrix = b.Matrix;
    b.loadVisible(withInsideAndOutside());
    // Cell 3;4 comes from the file and 41;1 from the old board. The file's own hidden cell, 45;2,
    // must not get in.
    const CellSet expected{{3, 4}, {Visible.cols + 1, 1}};
    EXPECT_EQ(liveCells(b.Matrix), expected);
    EXPECT_EQ(liveCells(b.NewMatrix), expected);
    EXPECT_EQ(liveCells(b.LoadedMatrix), (CellSet{{3, 4}})) << "only the visible part of the file is kept";
    EXPECT_EQ(b.Texts.at(3, 4), OneText);
    EXPECT_EQ(b.Texts.at(7, 7), ZeroText);
    // This cell is live yet has no text, because a load writes texts only for visible cells.
    EXPECT_EQ(b.Texts.at(Visible.cols + 1, 1), EmptyText);
}

TEST(BoardState, AReloadBringsBackTheWholeLoadedBoardWithOnesOnly)
{
    BoardState b = visibleBoard();
    b.Matrix.set(9, 9, true);
    b.NewMatrix = b.Matrix;
    b.Texts.set(9, 9, OneText);
    b.Texts.set(10, 10, ZeroText);
    const FOMATRIX loaded = withInsideAndOutside();
    // Assigned directly, since loadVisible would drop the hidden cell 45;2 that the reload is
    // expected to bring back.
    b.LoadedMatrix = loaded;
    b.reloadVisible();
    EXPECT_EQ(b.Matrix, loaded);
    EXPECT_EQ(b.NewMatrix, loaded);
    EXPECT_EQ(b.Texts.at(3, 4), OneText);
    EXPECT_EQ(b.Texts.at(9, 9), EmptyText);
    // A reload blanks dead cells, whereas a load writes ZeroText into them.
    EXPECT_EQ(b.Texts.at(10, 10), EmptyText);
}

TEST(BoardState, UndoKillsTheNewestCellAndSkipsEntriesItCannotRead)
{
    BoardState b = visibleBoard();
    b.markCellLive({1, 1}, 0);
    b.markCellLive({2, 2}, 0);
    b.UndoList.appendIfAbsent("not a cell");
    // Undo works from the end of the list, so this entry goes first, then the unreadable one, then
    // "2;2" and "1;1". Column 500 lies beyond the stored board.
    b.UndoList.appendIfAbsent("500;3");

    // The result tells whether an entry was taken off the list, not whether a cell died.
    EXPECT_TRUE(b.undoLastCell()) << "out of range: only leaves the list";
    EXPECT_TRUE(b.undoLastCell()) << "unreadable: only leaves the list";
    EXPECT_EQ(liveCells(b.Matrix), (CellSet{{1, 1}, {2, 2}}));
    EXPECT_TRUE(b.undoLastCell());
    EXPECT_EQ(liveCells(b.Matrix), (CellSet{{1, 1}}));
    EXPECT_EQ(liveCells(b.NewMatrix), (CellSet{{1, 1}}));
    EXPECT_EQ(b.Texts.at(2, 2), OneText) << "undo leaves the texts to the display mode";
    EXPECT_TRUE(b.undoLastCell());
    EXPECT_FALSE(b.undoLastCell()) << "an empty list";
    EXPECT_TRUE(liveCells(b.Matrix).empty());
}

TEST(BoardState, TextsReadBackMakeOnesLiveAndZerosDeadInTheVisibleBoardOnly)
{
    BoardState b = visibleBoard();
    b.Matrix.set(2, 2, true);
    b.Matrix.set(4, 4, true);
    b.NewMatrix = b.Matrix;
    // Only the undo entry exists here; the cell itself is still dead, so the scan must revive it
    // without recording it again.
    b.UndoList.appendIfAbsent(1, 1);
    b.Texts.set(1, 1, OneText);                 // already recorded: not twice
    b.Texts.set(3, 3, OneText);                 // turns live, recorded
    b.Texts.set(2, 2, ZeroText);                // turns dead
    b.Texts.set(4, 4, chessText(0));            // another text: left as it is
    b.Texts.set(Visible.cols + 2, 1, OneText);  // outside the visible board: ignored
    b.scanTexts();
    EXPECT_EQ(liveCells(b.Matrix), (CellSet{{1, 1}, {3, 3}, {4, 4}}));
    EXPECT_EQ(b.NewMatrix, b.Matrix);
    EXPECT_EQ(b.UndoList.entries(), (std::vector<std::string>{"1;1", "3;3"}));
}

TEST(DisplayModeTable, SettingsNumbersClickTextsAndFlagsAgree)
{
    const struct {
        DisplayMode mode;
        int settingsNumber;
        int clickText;
        bool DisplayModes::*flag;
    } expected[] = {{DisplayMode::Colors, 0, 0, &DisplayModes::ColorMode},
                    {DisplayMode::Digits, 1, 0, &DisplayModes::BinMode},
                    {DisplayMode::Chess, 2, 3, &DisplayModes::ChessMode},
                    {DisplayMode::Emoji, 3, 2, &DisplayModes::SmileMode}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.settingsNumber);
        EXPECT_EQ(displayModeInfo(e.mode).clickText, e.clickText);
        EXPECT_EQ(displayModeFromSettings(e.settingsNumber), e.mode);
        DisplayModes modes;
        // All four flags start on, so setDisplayMode passes only if it also clears the other
        // three.
        modes.ColorMode = modes.BinMode = modes.ChessMode = modes.SmileMode = true;
        setDisplayMode(modes, e.mode);
        EXPECT_TRUE(modes.*e.flag);
        // The flags add up as 0 or 1 each; with the check above, a sum of 1 means the mode's own
        // flag is the only one set.
        EXPECT_EQ(int(modes.ColorMode) + modes.BinMode + modes.ChessMode + modes.SmileMode, 1);
        EXPECT_EQ(activeDisplayMode(modes), e.mode);
    }
    // Settings numbers run from 0 to 3, so 4 and -1 probe just past both ends and must give no
    // mode rather than a default.
    EXPECT_EQ(displayModeFromSettings(4), std::nullopt);
    EXPECT_EQ(displayModeFromSettings(-1), std::nullopt);
    EXPECT_EQ(activeDisplayMode(DisplayModes{}), std::nullopt);
}

} // namespace
