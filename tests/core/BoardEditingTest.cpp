// The editing rules of the visible board, without a window: click edits,
// clearing, loading and reloading, undo, and the display-mode table.
#include "BoardCells.h"
#include "core/BoardEditing.h"
#include "core/DisplayModes.h"

#include <gtest/gtest.h>

using namespace vetrolia;

namespace {

// Smaller than the cell array, so the tests can put cells in columns 40 and up, which exist in the
// array but are hidden.
constexpr BoardSize Visible{40, 30};

// What the editing functions take by reference. A new one starts with dead cells, empty texts and
// an empty undo list, so each test sets only the cells it is about.
struct Boards {
    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    FOMATRIX LoadedMatrix;
    CellTexts texts;
    UndoList undo;
};

// A board with one live cell inside the visible part and one outside it.
FOMATRIX withInsideAndOutside()
{
    FOMATRIX board;
    board.set(3, 4, true);
    // Column 45: inside the array, but five columns past the last hidden boundary at 40.
    board.set(Visible.cols + 5, 2, true);
    return board;
}

TEST(BoardEditing, AClickEditMakesTheCellLiveWithTheModesTextAndRecordsItOnce)
{
    // Click text 0 writes "1", 2 and 3 write the first symbol of their sets, and 1 has no text, so
    // the ZeroText put there beforehand must survive.
    const struct {
        int clickText;
        CellCode expected;
    } cases[] = {{0, OneText}, {2, smileText(0)}, {3, chessText(0)}, {1, ZeroText}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clickText);
        Boards b;
        b.texts.set(5, 6, ZeroText); // a number without a text of its own keeps the cell's
        markCellLive({5, 6}, c.clickText, b.Matrix, b.NewMatrix, b.texts, b.undo);
        // The same click again must change nothing: the undo list still holds the single entry
        // "5;6", column before row.
        markCellLive({5, 6}, c.clickText, b.Matrix, b.NewMatrix, b.texts, b.undo);
        EXPECT_EQ(liveCells(b.Matrix), (CellSet{{5, 6}}));
        EXPECT_EQ(liveCells(b.NewMatrix), (CellSet{{5, 6}}));
        EXPECT_EQ(b.texts.at(5, 6), c.expected);
        EXPECT_EQ(b.undo.entries(), std::vector<std::string>{"5;6"});
    }
}

TEST(BoardEditing, ClearingEmptiesOnlyTheVisibleBoard)
{
    Boards b;
    b.Matrix = b.NewMatrix = withInsideAndOutside();
    b.texts.set(3, 4, OneText);
    b.texts.set(Visible.cols + 5, 2, OneText);
    clearVisibleBoard(Visible, b.Matrix, b.NewMatrix, b.texts);
    EXPECT_EQ(liveCells(b.Matrix), (CellSet{{Visible.cols + 5, 2}}));
    EXPECT_EQ(liveCells(b.NewMatrix), (CellSet{{Visible.cols + 5, 2}}));
    EXPECT_EQ(b.texts.at(3, 4), EmptyText);
    EXPECT_EQ(b.texts.at(Visible.cols + 5, 2), OneText);
}

TEST(BoardEditing, ALoadReplacesTheVisibleCellsOfAllThreeBoardsAndShowsDigits)
{
    Boards b;
    b.Matrix.set(7, 7, true);                // visible: replaced by the file's dead cell
    b.Matrix.set(Visible.cols + 1, 1, true); // hidden: kept
    b.NewMatrix = b.Matrix;
    // The file's live cells are (3, 4) and the hidden (45, 2). Only the first is copied, while the
    // board's own hidden cell at (41, 1) stays live.
    loadVisibleBoard(withInsideAndOutside(), Visible, b.Matrix, b.NewMatrix, b.LoadedMatrix, b.texts);
    const CellSet expected{{3, 4}, {Visible.cols + 1, 1}};
    EXPECT_EQ(liveCells(b.Matrix), expected);
    EXPECT_EQ(liveCells(b.NewMatrix), expected);
    EXPECT_EQ(liveCells(b.LoadedMatrix), (CellSet{{3, 4}})) << "only the visible part of the file is kept";
    EXPECT_EQ(b.texts.at(3, 4), OneText);
    // A load writes a digit for dead visible cells too, unlike a reload, which leaves them empty.
    EXPECT_EQ(b.texts.at(7, 7), ZeroText);
    EXPECT_EQ(b.texts.at(Visible.cols + 1, 1), EmptyText);
}

TEST(BoardEditing, AReloadBringsBackTheWholeLoadedBoardWithOnesOnly)
{
    Boards b;
    b.Matrix.set(9, 9, true);
    b.NewMatrix = b.Matrix;
    b.texts.set(9, 9, OneText);
    b.texts.set(10, 10, ZeroText);
    const FOMATRIX loaded = withInsideAndOutside();
    // Unlike a load, this copies the hidden cells as well: (45, 2) comes live, so both boards must
    // equal the loaded one in full.
    reloadVisibleBoard(loaded, Visible, b.Matrix, b.NewMatrix, b.texts);
    EXPECT_EQ(b.Matrix, loaded);
    EXPECT_EQ(b.NewMatrix, loaded);
    EXPECT_EQ(b.texts.at(3, 4), OneText);
    EXPECT_EQ(b.texts.at(9, 9), EmptyText);
    // The old "0" has to go although its cell is dead before and after: a reload writes texts for
    // live cells only.
    EXPECT_EQ(b.texts.at(10, 10), EmptyText);
}

TEST(BoardEditing, UndoKillsTheNewestCellAndSkipsEntriesItCannotRead)
{
    Boards b;
    markCellLive({1, 1}, 0, b.Matrix, b.NewMatrix, b.texts, b.undo);
    markCellLive({2, 2}, 0, b.Matrix, b.NewMatrix, b.texts, b.undo);
    // These two go on top of the real cells, so undo meets "500;3" first, then the unreadable
    // text, then (2, 2) and (1, 1).
    b.undo.appendIfAbsent("not a cell");
    b.undo.appendIfAbsent("500;3");

    // True means that an entry was taken off the list, not that a cell died; only an empty list
    // gives false.
    EXPECT_TRUE(undoLastCell(b.undo, b.Matrix, b.NewMatrix)) << "out of range: only leaves the list";
    EXPECT_TRUE(undoLastCell(b.undo, b.Matrix, b.NewMatrix)) << "unreadable: only leaves the list";
    EXPECT_EQ(liveCells(b.Matrix), (CellSet{{1, 1}, {2, 2}}));
    EXPECT_TRUE(undoLastCell(b.undo, b.Matrix, b.NewMatrix));
    EXPECT_EQ(liveCells(b.Matrix), (CellSet{{1, 1}}));
    EXPECT_EQ(liveCells(b.NewMatrix), (CellSet{{1, 1}}));
    EXPECT_EQ(b.texts.at(2, 2), OneText) << "undo leaves the texts to the display mode";
    EXPECT_TRUE(undoLastCell(b.undo, b.Matrix, b.NewMatrix));
    EXPECT_FALSE(undoLastCell(b.undo, b.Matrix, b.NewMatrix)) << "an empty list";
    EXPECT_TRUE(liveCells(b.Matrix).empty());
}

TEST(DisplayModeTable, SettingsNumbersClickTextsAndFlagsAgree)
{
    // The two numberings differ: Chess is 2 in the settings but click text 3, and Emoji is 3 but
    // click text 2. Mixing them up would swap the symbols.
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
        // With every flag on beforehand, setDisplayMode passes only if it also turns the other
        // three off.
        modes.ColorMode = modes.BinMode = modes.ChessMode = modes.SmileMode = true;
        setDisplayMode(modes, e.mode);
        EXPECT_TRUE(modes.*e.flag);
        // The flags add up as 0 or 1 each, so a sum of 1 leaves the flag checked above as the only
        // one on.
        EXPECT_EQ(int(modes.ColorMode) + modes.BinMode + modes.ChessMode + modes.SmileMode, 1);
        EXPECT_EQ(activeDisplayMode(modes), e.mode);
    }
    // The numbers just past either end of 0 to 3 give no mode instead of falling back to one.
    EXPECT_EQ(displayModeFromSettings(4), std::nullopt);
    EXPECT_EQ(displayModeFromSettings(-1), std::nullopt);
    EXPECT_EQ(activeDisplayMode(DisplayModes{}), std::nullopt);
}

} // namespace
