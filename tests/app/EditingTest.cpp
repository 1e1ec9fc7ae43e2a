// Editing the board in the main window: click editing and key stamps, drops
// on the board (palette pictures and files), the palette's hit testing, the
// whole-board presets, the window layout and full screen.
//
// Events are built by hand and sent straight to the widgets, so nothing here
// waits for time to pass. Offscreen, QDrag::exec returns at once and a
// hand-built drop has no source, which is why palette drags are recognised by
// their MIME format. Drags are routed the way the platform routes them: to the
// widget under the point, which is where hit testing makes its difference.
#include "BoardCells.h"
#include "MainWindowTest.h"
#include "app/PaletteFrame.h"
#include "core/Random.h"
#include "patterns/Presets.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace vetrolia;

namespace {

// The Gosper glider gun of the palette's Tag 1, as (column, row) offsets.
const CellSet GosperGun = {
    {24, 0}, {22, 1}, {24, 1}, {12, 2}, {13, 2}, {20, 2}, {21, 2}, {34, 2}, {35, 2}, {11, 3}, {15, 3}, {20, 3},
    {21, 3}, {34, 3}, {35, 3}, {0, 4},  {1, 4},  {10, 4}, {16, 4}, {20, 4}, {21, 4}, {0, 5},  {1, 5},  {10, 5},
    {14, 5}, {16, 5}, {17, 5}, {22, 5}, {24, 5}, {10, 6}, {16, 6}, {24, 6}, {11, 7}, {15, 7}, {12, 8}, {13, 8}};

// The glider of stamp key 1: ..O / O.O / .OO
const CellSet GliderKey1 = {{2, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}};

// Tag 22: four tubs (.O. / O.O / .O.) in a column, an empty row between them.
const CellSet FourTubs = {{1, 0}, {0, 1},  {2, 1},  {1, 2},  {1, 4},  {0, 5},  {2, 5},  {1, 6},
                          {1, 8}, {0, 9},  {2, 9},  {1, 10}, {1, 12}, {0, 13}, {2, 13}, {1, 14}};

// Builds the expected contents of the undo list from cells written as (column, row). The order of
// the cells is kept, because the tests compare whole lists and so check the order of recording as
// well as the cells.
std::vector<std::string> keys(std::initializer_list<Cell> cells)
{
    std::vector<std::string> out;
    for (const auto &[c, r] : cells)
        out.push_back(undoKey(c, r));
    return out;
}

// Lets the window finish what the last events started (resizes it made itself included).
void settle()
{
    // One pass may not be enough: a handler run in the first pass can resize a widget and so post
    // further events, which the next pass delivers.
    for (int i = 0; i < 3; ++i)
        processPendingEvents();
}

// Carries the picture's tag as decimal text under the palette's own format, so tag 11 travels as
// the bytes "11". The caller owns the data and must keep it alive until the last event built on it
// has been sent.
std::unique_ptr<QMimeData> paletteDrag(int tag)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(PalettePicture::MimeType, QByteArray::number(tag));
    return data;
}

// Names the file by a URL, while textDrag below names it by plain text. The board accepts both
// ways, so the drop tests use the two side by side.
std::unique_ptr<QMimeData> fileDrag(const QString &path)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

std::unique_ptr<QMimeData> textDrag(const QString &text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// Base of the fixtures below. Several helpers contain ASSERT checks and so return void; when one
// fails, only the helper is left and the test carries on after the call, so a later failure may
// just be the result of an earlier one.
class WindowTest : public MainWindowTest {
protected:
    // Every test starts from the design values, with the simulation stopped.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startStopped();
    }

    TMainForm &f() { return *form; }

    // Shows the window as the active one, with the keyboard on the board.
    void activate()
    {
        // Key and click edits depend on the grid having the keyboard focus, so a window that
        // failed to become active is reported here and not as a puzzling board difference later.
        // The timer is stopped after settling, so that a simulation started while the window was
        // being shown cannot step the board.
        showActive();
        settle();
        form->Timer1->stop();
        ASSERT_TRUE(form->StringGrid1->hasFocus());
    }

    // An empty visible board; the design board has no cells outside it.
    void clearBoard()
    {
        // The two checks look at the whole matrices, cells outside the visible board included. A
        // test that sets such a cell by hand must kill it again before the next call, or the check
        // fails here.
        form->ClearActionExecute();
        ASSERT_TRUE(liveCells(form->Matrix).empty());
        ASSERT_TRUE(liveCells(form->NewMatrix).empty());
    }

    // Compares both boards in full, so a stray live cell beyond the visible columns and rows fails
    // too. A stamp that reached just one of the two boards would be caught here.
    void expectBoards(const CellSet &expected)
    {
        EXPECT_EQ(liveCells(form->Matrix), expected);
        EXPECT_EQ(liveCells(form->NewMatrix), expected);
    }

    // Counts over the current ColCount and RowCount, so the result follows a resized board. The
    // comparison yields 0 or 1 and is added directly.
    int visibleTexts()
    {
        int count = 0;
        for (int c = 0; c < form->ColCount; ++c)
            for (int r = 0; r < form->RowCount; ++r)
                count += form->Texts.at(c, r) != EmptyText;
        return count;
    }

    // Texts the board does not show; a stamp must never leave one there.
    int textsOffTheBoard()
    {
        // Walks the full capacity of the text table and skips the cells that are within both
        // current limits. On the 113 x 63 board, (113, 0) and (0, 63) are counted here but (112,
        // 62) is not.
        int count = 0;
        for (int c = 0; c < MaxCols; ++c)
            for (int r = 0; r < MaxRows; ++r)
                count += (c >= form->ColCount || r >= form->RowCount) && form->Texts.at(c, r) != EmptyText;
        return count;
    }

    // True when the 21 pictures are there and share the given state. In a mixed state both
    // allHitTesting(true) and allHitTesting(false) are false, so one is not the negation of the
    // other. The size check keeps an empty palette from passing.
    bool allHitTesting(bool on)
    {
        for (const PalettePicture *p : form->palettePictures())
            if (p->hitTest() != on)
                return false;
        return form->palettePictures().size() == 21;
    }

    // The click goes to the viewport because cellRect gives viewport coordinates. The cell has to
    // be scrolled into view for its centre to be a point of the viewport.
    void clickCell(int c, int r)
    {
        QTest::mouseClick(form->StringGrid1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          form->StringGrid1->cellRect(c, r).center());
    }

    // Sends a press without a release, which is enough to choose a shape. The missing release
    // matters: releasing the button over a picture is one of the things that turn hit testing back
    // on.
    void pressPicture(const char *name, Qt::MouseButton button = Qt::LeftButton)
    {
        PalettePicture *p = form->picture(name);
        ASSERT_NE(p, nullptr) << name;
        QTest::mousePress(p, button);
    }

    // A drag passing over the window point, delivered to what lies there.
    // Returns the widget that took it, or nullptr when nothing did.
    QWidget *dragOver(const QPoint &windowPos, const QMimeData &data)
    {
        // childAt passes over pictures whose hit testing is off and returns what lies beneath
        // them, so the same point can lead to a different target later in a drag. A point with no
        // child belongs to the window itself.
        QWidget *target = form->childAt(windowPos);
        if (!target)
            target = form.get();
        const QPoint local = target->mapFrom(form.get(), windowPos);
        QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A widget that refuses the enter event gets no move events, as in a real drag. The caller
        // sees the refusal as nullptr, whichever widget lay at the point.
        if (!enter.isAccepted())
            return nullptr;
        QDragMoveEvent move(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        return target;
    }

    // Gives the centre in window coordinates, which is what dragOver and childAt expect. The
    // picture's own position is relative to its panel and would point elsewhere.
    QPoint centreOf(const char *name)
    {
        const PalettePicture *p = form->picture(name);
        return p->mapTo(form.get(), p->rect().center());
    }

    // Drags data onto the board and drops it at cell (c, r) of the view.
    void dropOnBoard(const QMimeData &data, int c = 60, int r = 40)
    {
        // The three events go straight to the viewport, without the routing of dragOver, so the
        // state of the palette's hit testing cannot divert them. The cell given here sets just the
        // release point; where a shape lands is decided by the selected cell.
        QWidget *port = form->StringGrid1->viewport();
        const QPoint pos = form->StringGrid1->cellRect(c, r).center();
        QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &enter);
        ASSERT_TRUE(enter.isAccepted()) << "the board takes every drag";
        QDragMoveEvent move(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        EXPECT_TRUE(move.isAccepted());
        EXPECT_EQ(move.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &drop);
    }

};

// ============================================================================
// Editing
// ============================================================================

class EditingTest : public WindowTest {};

// A shape key stamps at the selected cell and also becomes the chosen shape, so the following
// click stamps it again without a key. Before a shape is chosen, a click moves the selection and
// leaves both boards and the undo list alone.
TEST_F(EditingTest, ClicksChangeNothingUntilAShapeIsChosenThenStampIt)
{
    activate();
    clearBoard();
    clickCell(10, 10);
    EXPECT_EQ(f().SelectedCellCol, 10);
    EXPECT_EQ(f().SelectedCellRow, 10);
    expectBoards({});
    EXPECT_TRUE(f().UndoList.empty());

    QTest::keyClick(f().StringGrid1, '1');
    const CellSet first = shifted(GliderKey1, 10, 10);
    expectBoards(first);
    EXPECT_EQ(f().utoljarabekattintottelem, 1);

    clickCell(40, 30);
    CellSet both = first;
    both.merge(shifted(GliderKey1, 40, 30));
    expectBoards(both);
    EXPECT_EQ(visibleTexts(), 0) << "colour mode is re-applied after a stamp";

    // The scan reads columns left to right, each top to bottom.
    EXPECT_EQ(f().UndoList.entries(), keys({{10, 11}, {11, 12}, {12, 10}, {12, 11}, {12, 12},
                                             {40, 31}, {41, 32}, {42, 30}, {42, 31}, {42, 32}}));
    // Each undo takes the last entry. Five of the six steps remove the second glider from its last
    // recorded cell backwards, and the sixth starts on the first glider with (12, 12), which
    // leaves four live cells.
    const Cell undoOrder[] = {{42, 32}, {42, 31}, {42, 30}, {41, 32}, {40, 31}, {12, 12}};
    for (const auto &cell : undoOrder) {
        f().UndoActionExecute();
        both.erase(cell);
        expectBoards(both);
    }

    // Key 5 is remembered as the last key, but no shape appears, either at the key press or at the
    // click that follows. The three cells left of the first glider show that neither step touched
    // the board.
    QTest::keyClick(f().StringGrid1, '5');
    EXPECT_EQ(f().utoljarabekattintottelem, 5);
    clickCell(70, 20);
    expectBoards(both);
}

struct ClippedStamp {
    char key;
    int colFromRight; // the anchor's column, counted from ColCount
    int row;
    CellSet expected; // relative to (ColCount - colFromRight, row)
};

TEST_F(EditingTest, StampsNearTheEdgesAreClippedToTheShownBoard)
{
    activate();
    // On the design board of 113 x 63 the anchors become columns 111, 112 and 93. Key 2 at (112,
    // 5) therefore leaves the single cell (112, 6), and key 3 at (93, 62) keeps the two cells of
    // its top row, since rows 63 and 64 do not exist.
    const ClippedStamp cases[] = {
        // Z heptomino 1100 / 0100 / 0100 / 0111: only its two left columns fit.
        {'0', 2, 5, {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        // Glider 001 / 110 / 011: only the column-0 cell.
        {'2', 1, 5, {{0, 1}}},
        // Glider 110 / 011 / 100 anchored on the last row: its top row only.
        {'3', 20, 62, {{0, 0}, {1, 0}}},
    };
    for (const ClippedStamp &c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        clearBoard();
        const int col = f().ColCount - c.colFromRight;
        f().StringGrid1->selectCell(col, c.row);
        QTest::keyClick(f().StringGrid1, c.key);
        // Being clipped means more than being out of sight: expectBoards would find a live cell
        // beyond the edge, and the count after it would find a text left there.
        expectBoards(shifted(c.expected, col, c.row));
        EXPECT_EQ(textsOffTheBoard(), 0);
    }
}

TEST_F(EditingTest, ArrowsDrawAPathWithClickEditingOn)
{
    activate();
    clearBoard();
    f().StringGrid1->selectCell(5, 5);
    f().ActionClickEnableExecute();
    ASSERT_TRUE(f().cur);
    // The path is (6,5), (7,5), back over (6,5), then (5,5) and (5,6). Passing (6,5) a second time
    // neither kills it nor records it again, so five key presses give four live cells and four
    // undo entries.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Down})
        QTest::keyClick(f().StringGrid1, key);
    expectBoards({{5, 5}, {6, 5}, {7, 5}, {5, 6}});
    EXPECT_EQ(f().UndoList.entries(), keys({{6, 5}, {7, 5}, {5, 5}, {5, 6}}));
    EXPECT_EQ(f().ColCount, 113) << "arrows do not resize the board while click editing";
    EXPECT_EQ(f().RowCount, 63);
    EXPECT_EQ(f().StringGrid1->columnCount(), 113);
}

TEST_F(EditingTest, SelectingWithoutTheKeyboardFocusEditsNothing)
{
    activate();
    clearBoard();
    f().ActionClickEnableExecute();
    // The grid can be given a new selection while another widget has the focus. The selected
    // column and row must still follow, because later stamps use them, but the click edit itself
    // has to stay out.
    f().ColCountSpinBox->setFocus();
    ASSERT_FALSE(f().StringGrid1->hasFocus());
    f().StringGrid1->selectCell(8, 9);
    EXPECT_EQ(f().SelectedCellCol, 8);
    EXPECT_EQ(f().SelectedCellRow, 9);
    expectBoards({});
    EXPECT_TRUE(f().UndoList.empty());
}

// The counts are those expected after the key, and the cases build on one another: the board is
// not reset between them.
struct ArrowCase {
    Qt::Key key;
    int cols, rows;
};

TEST_F(EditingTest, ArrowsResizeTheBoardWithClickEditingOff)
{
    activate();
    f().ColCountSpinBox->setValue(31);
    f().RowCountSpinBox->setValue(30);
    f().StringGrid1->selectCell(10, 10);
    // The board starts at 31 x 30. The first Left takes away a column, the second meets the lower
    // limit of 30 and changes nothing, and Right brings the column back. Up and Down do the same
    // with one row.
    const ArrowCase cases[] = {{Qt::Key_Left, 30, 30}, {Qt::Key_Left, 30, 30}, {Qt::Key_Right, 31, 30},
                               {Qt::Key_Up, 31, 29},   {Qt::Key_Down, 31, 30}};
    for (const ArrowCase &c : cases) {
        QTest::keyClick(f().StringGrid1, c.key);
        EXPECT_EQ(f().ColCount, c.cols);
        EXPECT_EQ(f().StringGrid1->columnCount(), c.cols);
        EXPECT_EQ(f().RowCount, c.rows);
        EXPECT_EQ(f().StringGrid1->rowCount(), c.rows);
    }
    // Two steps left and one right turn column 10 into 9, so the Left that could not narrow the
    // board still moved the selection. Up and Down cancel out and leave row 10.
    EXPECT_EQ(f().SelectedCellCol, 9) << "the selection moves too";
    EXPECT_EQ(f().SelectedCellRow, 10);
}

TEST_F(EditingTest, LeftAtTheNarrowestBoardStillReappliesTheMode)
{
    activate();
    f().ColCountSpinBox->setValue(30);
    f().ActionSmileExecute();
    f().Timer1->stop();
    // The text is planted by hand after the mode was set, so it can disappear just if the mode is
    // applied once more. With the timer stopped, a simulation step cannot be what removed it.
    f().Texts.set(2, 2, smileText(4));
    QTest::keyClick(f().StringGrid1, Qt::Key_Left);
    EXPECT_EQ(f().ColCount, 30);
    EXPECT_EQ(f().Texts.at(2, 2), EmptyText);
    EXPECT_TRUE(f().Modes.SmileMode);
}

TEST_F(EditingTest, PlusAndMinusChangeBothCellSizes)
{
    activate();
    // The cells start at 10 pixels, so one plus gives 11 and the two minuses after it give 9.
    // Column 112 is the last one of the board and shows that the new width reaches the whole grid.
    QTest::keyClick(f().StringGrid1, '+');
    EXPECT_EQ(f().ColWidthSpinBox->value(), 11);
    EXPECT_EQ(f().RowHeightSpinBox->value(), 11);
    EXPECT_EQ(f().StringGrid1->columnWidth(0), 11);
    EXPECT_EQ(f().StringGrid1->columnWidth(112), 11);
    EXPECT_EQ(f().StringGrid1->rowHeight(), 11);
    QTest::keyClick(f().StringGrid1, '-');
    QTest::keyClick(f().StringGrid1, '-');
    EXPECT_EQ(f().StringGrid1->columnWidth(112), 9);
    EXPECT_EQ(f().StringGrid1->rowHeight(), 9);

    // At the limit the boxes stay, but the handlers still run (and start the simulation).
    f().ColWidthSpinBox->setValue(40);
    f().RowHeightSpinBox->setValue(40);
    // QSpinBox sends no valueChanged when the value stays the same, so at 40 the key has to run
    // the handlers in another way. Stopping the timer first makes a running timer afterwards proof
    // that they ran, and not a leftover from the two setValue calls.
    f().Timer1->stop();
    QTest::keyClick(f().StringGrid1, '+');
    EXPECT_EQ(f().StringGrid1->columnWidth(0), 40);
    EXPECT_EQ(f().StringGrid1->rowHeight(), 40);
    EXPECT_TRUE(f().Timer1->isActive());
}

TEST_F(EditingTest, TheEKeyTogglesClickEditingOnce)
{
    // Sent straight to the grid the key meets no shortcut: the grid's own "e" toggles.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
    // sendEvent hands the event to the grid without the shortcut lookup that QTest::keyClick
    // makes. The two routes are tested in turn: here the grid toggles, while below, in the active
    // window, the action does.
    QApplication::sendEvent(f().StringGrid1, &e);
    EXPECT_TRUE(f().cur);

    activate();
    QTest::keyClick(f().StringGrid1, Qt::Key_E);
    EXPECT_FALSE(f().cur) << "the action took the key; the grid must not toggle it back";
    QTest::keyClick(f().StringGrid1, Qt::Key_E);
    EXPECT_TRUE(f().cur);

    const FOMATRIX before = f().Matrix;
    // As a keyboard sends it: QTest would leave the text lower case.
    QTest::sendKeyEvent(QTest::Click, f().StringGrid1, Qt::Key_E, 'E', Qt::ShiftModifier);
    EXPECT_TRUE(f().cur) << "Shift+E does nothing";
    EXPECT_EQ(f().Matrix, before);
}

// The command is a pointer to a member function, so one table can switch the window through its
// modes and name the text that a newly clicked cell must show in each.
struct ModeText {
    const char *mode;
    void (TMainForm::*command)();
    CellCode text;
};

TEST_F(EditingTest, AClickEditedCellGetsTheTextOfTheMode)
{
    activate();
    clearBoard();
    f().ActionClickEnableExecute();
    f().utoljarabekattintottelem = 1; // a chosen shape is not stamped while click editing
    // The clicks go to columns 20, 25, 30 and 35 of row 15. The expected set grows from case to
    // case, so the table also checks that changing the mode keeps the live cells, and the four
    // undo entries at the end show that it keeps the list too.
    const ModeText cases[] = {{"colour", &TMainForm::ColorActionExecute, OneText},
                              {"digits", &TMainForm::BinActionExecute, OneText},
                              {"emoji", &TMainForm::ActionSmileExecute, smileText(0)},
                              {"chess", &TMainForm::ActionChessExecute, chessText(0)}};
    CellSet live;
    int col = 20;
    for (const ModeText &c : cases) {
        SCOPED_TRACE(c.mode);
        (f().*c.command)();
        clickCell(col, 15);
        live.insert({col, 15});
        expectBoards(live);
        EXPECT_EQ(f().Texts.at(col, 15), c.text);
        EXPECT_EQ(f().UndoList.last(), undoKey(col, 15));
        col += 5;
    }
    EXPECT_EQ(f().UndoList.size(), 4u);
}

// After a stamp the window scans the texts and records the cells showing OneText. In digit mode
// earlier cells still show it, so the hand-made cell at (60, 40) is recorded along with the five
// new ones. It comes last because its column is scanned last.
TEST_F(EditingTest, ADigitModeStampRecordsEveryCellShowingOne)
{
    activate();
    clearBoard();
    f().BinActionExecute();
    // A live cell as the generation step shows it in digit mode.
    f().Matrix.set(60, 40, true);
    f().NewMatrix.set(60, 40, true);
    f().Texts.set(60, 40, OneText);
    f().StringGrid1->selectCell(5, 5);
    QTest::keyClick(f().StringGrid1, '3'); // 110 / 011 / 100
    EXPECT_EQ(f().UndoList.entries(), keys({{5, 5}, {5, 7}, {6, 5}, {6, 6}, {7, 6}, {60, 40}}));
    EXPECT_EQ(f().Texts.at(6, 6), OneText) << "digit mode keeps its texts";
    expectBoards({{5, 5}, {5, 7}, {6, 5}, {6, 6}, {7, 6}, {60, 40}});
}

// The box is given as a pointer to a member of the tool bar, so the same steps can run for columns
// and for rows.
struct ShrinkCase {
    const char *name;
    QPoint selected;
    QSpinBox *ToolBarStrip::*box;
    int count;
    QPoint moved;    // where the grid shows the selection after the shrink
    CellSet stamped; // key 0's Z heptomino (1100 / 0100 / 0100 / 0111) there, clipped
};

// Fewer columns or rows than the selected cell needs move the selection onto
// the last column or row. A key stamp lands where the selection is shown, and
// the move itself is no click edit, even with click editing on.
TEST_F(EditingTest, AStampLandsWhereAShrinkMovedTheSelection)
{
    activate();
    // With 50 columns the last one is 49, so the selection goes from 100 to 49 and just the top
    // left cell of the heptomino fits. With 40 rows, row 60 becomes 39 and the top row gives (30,
    // 39) and (31, 39). The second case runs on the board already narrowed to 50 columns.
    const ShrinkCase cases[] = {
        {"columns", {100, 20}, &ToolBarStrip::ColCountSpinBox, 50, {49, 20}, {{49, 20}}},
        {"rows", {30, 60}, &ToolBarStrip::RowCountSpinBox, 40, {30, 39}, {{30, 39}, {31, 39}}},
    };
    for (const ShrinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves click editing on. It is switched off before the start cell is
        // selected, because selecting a cell with click editing on and the grid focused would
        // itself edit that cell.
        if (f().cur)
            f().ActionClickEnableExecute();
        clearBoard();
        f().StringGrid1->selectCell(c.selected.x(), c.selected.y());
        f().ActionClickEnableExecute();
        ASSERT_TRUE(f().cur);
        // The count is taken after the selection and just before the shrink, so a difference
        // afterwards can come from nothing but the move of the selection.
        const std::size_t undoEntries = f().UndoList.size();

        (f().toolBar().*c.box)->setValue(c.count);
        EXPECT_EQ(QPoint(f().StringGrid1->selectedColumn(), f().StringGrid1->selectedRow()), c.moved);
        EXPECT_EQ(QPoint(f().SelectedCellCol, f().SelectedCellRow), c.moved);
        expectBoards({});
        EXPECT_EQ(f().UndoList.size(), undoEntries);

        QTest::keyClick(f().StringGrid1, '0');
        expectBoards(c.stamped);
    }
}

// ============================================================================
// Drops
// ============================================================================

class DropTest : public WindowTest {
protected:
    // A glider in a board file: .O. / ..O / OOO
    QString writeGliderFile(const QString &name)
    {
        // Writes the rows with CR LF endings, while other tests here use plain LF, so both kinds
        // reach the loader. The QFile is destroyed on return, which flushes and closes it before
        // the path is used.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("010\r\n001\r\n111\r\n");
        return path;
    }
    // The same shape as (column, row) cells. A loaded file starts at the top left corner, so these
    // are board positions as they stand and need no shift.
    const CellSet glider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    QTemporaryDir dir;
};

// The release point (90, 50) and the selected cell (20, 15) are far apart, so a stamp at the wrong
// one of the two cannot pass. The shape is a vertical line of 21 cells, rows 15 to 35. Hit testing
// is switched off beforehand, as it would be during a drag, and the drop has to restore it.
TEST_F(DropTest, APaletteDropStampsAtTheSelectedCellWhereverReleased)
{
    clearBoard();
    pressPicture("fuggolegesImage");
    EXPECT_EQ(f().imagevalasztas, 11);
    f().StringGrid1->selectCell(20, 15);
    f().AllHitTestFalse(f().picture("fuggolegesImage"));
    dropOnBoard(*paletteDrag(11), 90, 50);
    CellSet line;
    for (int r = 15; r <= 35; ++r)
        line.insert({20, r});
    expectBoards(line);
    EXPECT_EQ(visibleTexts(), 0);
    EXPECT_TRUE(allHitTesting(true));
}

TEST_F(DropTest, TheScanOrderIsTheUndoOrder)
{
    clearBoard();
    pressPicture("koronaImage"); // tub .O. / O.O / .O.
    f().StringGrid1->selectCell(10, 10);
    dropOnBoard(*paletteDrag(3));
    // At (10, 10) the tub covers (11, 10), (10, 11), (12, 11) and (11, 12). The scan goes by
    // column, so (10, 11) is recorded before (11, 10) although it lies lower. Undo then removes
    // the cells in the reverse of that order.
    EXPECT_EQ(f().UndoList.entries(), keys({{10, 11}, {11, 10}, {11, 12}, {12, 11}}));
    CellSet tub = {{10, 11}, {11, 10}, {11, 12}, {12, 11}};
    for (const Cell &last : {Cell{12, 11}, Cell{11, 12}, Cell{11, 10}, Cell{10, 11}}) {
        f().UndoActionExecute();
        tub.erase(last);
        expectBoards(tub);
    }
}

struct DirectCase {
    const char *picture;
    int tag;
    CellSet cells;
};

TEST_F(DropTest, DirectShapesAddNoUndoEntries)
{
    // These two shapes are written straight into the boards and not through the texts, so the scan
    // after the drop finds no OneText to record. The undo at the end runs on an empty list and
    // must leave the shape standing.
    const DirectCase cases[] = {
        {"ujnagyImage", 24, {{1, 0}, {3, 1}, {0, 2}, {1, 2}, {4, 2}, {5, 2}, {6, 2}}},
        {"ujlepegetoImage", 25, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {1, 2}}},
    };
    for (const DirectCase &c : cases) {
        SCOPED_TRACE(c.picture);
        clearBoard();
        pressPicture(c.picture);
        f().StringGrid1->selectCell(10, 10);
        dropOnBoard(*paletteDrag(c.tag));
        expectBoards(shifted(c.cells, 10, 10));
        EXPECT_TRUE(f().UndoList.empty());
        f().UndoActionExecute();
        expectBoards(shifted(c.cells, 10, 10));
    }
}

TEST_F(DropTest, WithoutASelectedCellNothingIsStampedButTextsAreRead)
{
    clearBoard();
    // Before a first selection the grid reports row -1, and the drop then has no place to stamp.
    // Its scan still runs: OneText at (4, 4) makes that cell live and records it, while the chess
    // text at (3, 3) is merely emptied with the other texts.
    ASSERT_EQ(f().StringGrid1->selectedRow(), -1);
    f().Texts.set(3, 3, chessText(2));
    f().Texts.set(4, 4, OneText);
    pressPicture("TombImage");
    f().AllHitTestFalse(f().picture("TombImage"));
    dropOnBoard(*paletteDrag(8));
    expectBoards({{4, 4}});
    EXPECT_EQ(f().UndoList.entries(), keys({{4, 4}}));
    EXPECT_EQ(visibleTexts(), 0);
    EXPECT_TRUE(allHitTesting(true));
}

struct ClippedDrop {
    const char *picture;
    int tag;
    int colFromRight; // the anchor's column, counted from ColCount (0: use col)
    int col;
    int rowFromBottom; // likewise for rows
    int row;
    CellSet expected; // relative to the anchor
};

TEST_F(DropTest, ShapesAreClippedAtTheRightAndBottomEdges)
{
    // At 113 x 63 the gun is anchored at column 103, so its columns 0 to 9 land on 103 to 112. The
    // horizontal line keeps 10 cells there, and the vertical one, anchored at row 58, keeps rows
    // 58 to 62.
    const ClippedDrop cases[] = {
        // The gun's columns 0 to 9 hold only its left block.
        {"ImageGunBalra", 1, 10, 0, 0, 20, {{0, 4}, {1, 4}, {0, 5}, {1, 5}}},
        // The upright gun's rows 0 to 4 hold only a block in columns 5 and 6.
        {"ImageGunFelJobb", 4, 0, 30, 5, 0, {{5, 0}, {6, 0}, {5, 1}, {6, 1}}},
        {"lepegeto_jobbrol_balra_fel_image", 14, 1, 0, 0, 7, {{0, 1}}},
        {"vizszintesImage", 10, 10, 0, 0, 3, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        {"fuggolegesImage", 11, 0, 3, 5, 0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    };
    for (const ClippedDrop &c : cases) {
        SCOPED_TRACE(c.picture);
        clearBoard();
        // The size check below expects the entries of this shape alone, so those of the previous
        // case have to go first.
        f().UndoList = {};
        const int col = c.colFromRight ? f().ColCount - c.colFromRight : c.col;
        const int row = c.rowFromBottom ? f().RowCount - c.rowFromBottom : c.row;
        pressPicture(c.picture);
        f().StringGrid1->selectCell(col, row);
        dropOnBoard(*paletteDrag(c.tag));
        expectBoards(shifted(c.expected, col, row));
        EXPECT_EQ(f().UndoList.size(), c.expected.size());
        EXPECT_EQ(textsOffTheBoard(), 0);
    }
}

// The second drop finds its cells live already. It must not toggle them off, and the undo list
// must not receive the same cells twice, or one undo would no longer take back one cell.
TEST_F(DropTest, DroppingTwiceIsDroppingOnce)
{
    clearBoard();
    pressPicture("ImageGunBalra");
    f().StringGrid1->selectCell(2, 20);
    dropOnBoard(*paletteDrag(1));
    const FOMATRIX once = f().Matrix;
    const std::vector<std::string> entries = f().UndoList.entries();
    dropOnBoard(*paletteDrag(1));
    EXPECT_EQ(f().Matrix, once);
    EXPECT_EQ(f().NewMatrix, once);
    EXPECT_EQ(f().UndoList.entries(), entries);
    EXPECT_EQ(liveCells(once), shifted(GosperGun, 2, 20));
}

TEST_F(DropTest, DigitModeRecordsEveryLiveCellAndZeroTextsKill)
{
    clearBoard();
    f().BinActionExecute();
    f().Matrix.set(60, 40, true);
    f().NewMatrix.set(60, 40, true);
    f().Texts.set(60, 40, OneText);
    pressPicture("TombImage");
    f().StringGrid1->selectCell(5, 5);
    dropOnBoard(*paletteDrag(8));
    // In digit mode the scan also picks up the hand-made cell, as it does after a key stamp.
    // Unlike a key stamp, a drop then empties the texts even in digit mode, which the next check
    // shows.
    EXPECT_EQ(f().UndoList.entries(), keys({{5, 5}, {5, 6}, {6, 5}, {6, 6}, {60, 40}}));
    EXPECT_EQ(visibleTexts(), 0);

    // A dead cell showing "0" under a shape stamped straight into the boards.
    clearBoard();
    // The shape covers (10, 10), but the scan afterwards reads ZeroText there and kills the cell
    // again. Four of the five stamped cells remain.
    f().Texts.set(10, 10, ZeroText);
    pressPicture("ujlepegetoImage");
    f().StringGrid1->selectCell(10, 10);
    dropOnBoard(*paletteDrag(25));
    expectBoards({{11, 10}, {11, 11}, {12, 11}, {11, 12}});
}

struct ModeEnding {
    const char *mode;
    void (TMainForm::*command)();
    std::int16_t mireKlikkelt; // -1: left as it was
};

TEST_F(DropTest, TextModesTakeTheBoardAsItStandsAfterADrop)
{
    const ModeEnding cases[] = {{"colour", &TMainForm::ColorActionExecute, -1},
                                {"digits", &TMainForm::BinActionExecute, 0},
                                {"chess", &TMainForm::ActionChessExecute, 3},
                                {"emoji", &TMainForm::ActionSmileExecute, 2}};
    for (const ModeEnding &c : cases) {
        SCOPED_TRACE(c.mode);
        (f().*c.command)();
        clearBoard();
        // None of the expected results is 9, so finding 9 afterwards means that the value was not
        // touched. The dropped text is neither a file nor a palette shape, which leaves just the
        // closing part of the drop to observe.
        f().MireKlikkelt = 9;
        // A cell alive in Matrix alone shows whether the mode copied Matrix into NewMatrix: after
        // a copy it is alive in both. It lies outside the visible board so that editing of visible
        // cells cannot disturb it.
        f().Matrix.set(170, 95, true); // off the board, in one board only
        dropOnBoard(*textDrag("nothing"));
        EXPECT_EQ(f().MireKlikkelt, c.mireKlikkelt < 0 ? 9 : c.mireKlikkelt);
        EXPECT_EQ(f().NewMatrix.alive(170, 95), c.mireKlikkelt >= 0) << "text modes copy the board";
        // clearBoard checks the whole matrices at the start of the next case, and Clear does not
        // reach cells outside the visible board, so both copies are removed by hand.
        f().Matrix.set(170, 95, false);
        f().NewMatrix.set(170, 95, false);
    }
}

TEST_F(DropTest, ADroppedFileIsLoadedAndNothingElseChanges)
{
    const QString path = writeGliderFile("glider.dat");
    clearBoard();
    f().Matrix.set(150, 80, true); // off the board: kept
    f().NewMatrix.set(150, 80, true);
    // The counter and the running timer are set to values that a reset would change. Loading by a
    // drop must leave both as they are, so a running simulation simply goes on with the new board.
    f().allapotszamlalo = 7;
    f().Timer1->start();
    dropOnBoard(*fileDrag(path));
    EXPECT_TRUE(f().Timer1->isActive());
    f().Timer1->stop();
    EXPECT_EQ(f().allapotszamlalo, 7);
    EXPECT_EQ(f().FileNameLabel->text(), path);
    CellSet expected = glider;
    expected.insert({150, 80});
    expectBoards(expected);
    // LoadedMatrix holds what came from the file and nothing more, so the cell kept at (150, 80)
    // must not show up in it.
    EXPECT_EQ(liveCells(f().LoadedMatrix), glider);
    EXPECT_TRUE(f().UndoList.empty()) << "colour mode empties the texts before the scan";
    EXPECT_EQ(visibleTexts(), 0);
    EXPECT_TRUE(allHitTesting(true));
}

TEST_F(DropTest, AFileDroppedInDigitModeRecordsItsLiveCells)
{
    const QString path = writeGliderFile("glider.dat");
    f().BinActionExecute();
    clearBoard();
    dropOnBoard(*fileDrag(path));
    expectBoards(glider);
    // In digit mode the loaded cells show OneText when the scan runs, so they are recorded like a
    // stamp: column 0 first with (0, 2), then columns 1 and 2 from top to bottom. The texts are
    // emptied after that.
    EXPECT_EQ(f().UndoList.entries(), keys({{0, 2}, {1, 0}, {1, 2}, {2, 1}, {2, 2}}));
    EXPECT_EQ(visibleTexts(), 0);
}

TEST_F(DropTest, AFileDropWithoutThePaletteFormatStampsNothing)
{
    const QString path = writeGliderFile("glider.dat");
    clearBoard();
    // A shape is chosen and a cell is selected, so everything needed for a stamp is in place
    // except the palette format in the drag. That alone must be enough to keep the block off the
    // board.
    pressPicture("TombImage");
    f().StringGrid1->selectCell(30, 30);
    dropOnBoard(*fileDrag(path));
    expectBoards(glider);

    // The drop goes on after loading: with the palette format too, the shape lands on the loaded board.
    auto both = fileDrag(path);
    both->setData(PalettePicture::MimeType, "8");
    dropOnBoard(*both);
    CellSet expected = glider;
    expected.merge(CellSet{{30, 30}, {31, 30}, {30, 31}, {31, 31}});
    expectBoards(expected);
}

// The function receives the path without a suffix and adds the one its case needs, so the data can
// be built after the files exist.
struct NamedDrop {
    const char *what;
    std::function<std::unique_ptr<QMimeData>(const QString &path)> data;
};

TEST_F(DropTest, AnyExistingFileLoadsWhateverItsName)
{
    const NamedDrop cases[] = {
        {"url, .txt", [](const QString &p) { return fileDrag(p + ".txt"); }},
        {"url, no extension", [](const QString &p) { return fileDrag(p); }},
        {"text, .DAT", [](const QString &p) { return textDrag(p + ".DAT"); }},
        {"text, link to a file", [](const QString &p) { return textDrag(p + ".link"); }},
    };
    const QString base = dir.filePath("board");
    // Creates board.txt, board and board.DAT; each QFile closes at the end of its turn, so the
    // contents are on disk before the drops. The link made afterwards points to board.txt and has
    // a suffix of its own.
    for (const char *suffix : {".txt", "", ".DAT"}) {
        QFile file(base + suffix);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("010\n001\n111\n");
    }
    ASSERT_TRUE(QFile::link(base + ".txt", base + ".link"));
    for (const NamedDrop &c : cases) {
        SCOPED_TRACE(c.what);
        clearBoard();
        // The previous case left its path in the label. Clearing it first makes a non-empty label
        // proof that this drop set it.
        f().FileNameLabel->clear();
        auto data = c.data(base);
        dropOnBoard(*data);
        expectBoards(glider);
        EXPECT_FALSE(f().FileNameLabel->text().isEmpty());
    }
}

// A drop that names nothing loads nothing and says nothing; a drop of
// something that is there but cannot be loaded says what and why.
TEST_F(DropTest, UnloadableDropsChangeNothingAndSayWhy)
{
    // A reference to the messages that the test desktop collects instead of showing them. It is
    // emptied before each drop, so the comparison below also catches a second message for the same
    // drop.
    QStringList &failures = desktop->failures;
    const QString missing = dir.filePath("missing.dat");
    const QString folder = dir.filePath("folder.dat");
    const QString fifo = dir.filePath("fifo.dat");
    // The link is made to a path that is not created in this test, so the link exists but its
    // target does not. Such a drop counts as naming nothing and stays silent, unlike the folder
    // and the FIFO.
    ASSERT_TRUE(QFile::link(missing, dir.filePath("dangling.dat")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A failure text consists of the path, a line break and the reason. The table holds it without
    // the fixed opening sentence, which is added at the comparison, and an empty entry stands for
    // a drop that must not report anything.
    const struct {
        const char *what;
        std::unique_ptr<QMimeData> data;
        QString failure; // empty: no message
    } cases[] = {
        {"folder as url", fileDrag(folder), folder + "\nEz egy mappa, nem fájl."},
        {"folder as text", textDrag(folder), folder + "\nEz egy mappa, nem fájl."},
        // Reading a FIFO nobody writes to would freeze the window.
        {"fifo", fileDrag(fifo), fifo + "\nNem közönséges fájl."},
        {"missing file", textDrag(missing), {}},
        {"dangling link", fileDrag(dir.filePath("dangling.dat")), {}},
        {"plain text", textDrag("not a file at all"), {}},
    };
    const FOMATRIX board = f().Matrix; // the design board
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        failures.clear();
        dropOnBoard(*c.data);
        EXPECT_EQ(f().Matrix, board);
        EXPECT_EQ(f().NewMatrix, board);
        EXPECT_TRUE(liveCells(f().LoadedMatrix).empty());
        EXPECT_TRUE(f().FileNameLabel->text().isEmpty());
        if (c.failure.isEmpty())
            EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
        else
            EXPECT_EQ(failures, QStringList{"A tábla betöltése nem sikerült: " + c.failure});
    }
}

// Names whose bytes are not UTF-8 reach Qt with U+FFFD in them; the file is
// still the one loaded.
TEST_F(DropTest, AFileWhoseNameIsNotUtf8Loads)
{
    // The octal escape \351 is the single byte E9, which is not valid UTF-8 when an n follows. The
    // name is kept as bytes, since a QString could not hold that byte unchanged.
    const QByteArray name = QFile::encodeName(dir.path()) + "/lat\351n.dat";
    {
        // The file is made with the system call because it takes the name as raw bytes. The 12
        // bytes written are three rows of three digits with a line feed each.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "010\n001\n111\n", 12), 12);
        ::close(fd);
    }
    QUrl url = QUrl::fromLocalFile(dir.path() + "/");
    // The name is appended in percent-encoded form. The path before it is taken fully encoded, so
    // that joining the two does not mix encoded and decoded parts, and the tolerant mode parses
    // %E9 as an escape and not as literal characters.
    url.setPath(url.path(QUrl::FullyEncoded) + "lat%E9n.dat", QUrl::TolerantMode);
    auto data = std::make_unique<QMimeData>();
    data->setUrls({url});
    clearBoard();
    dropOnBoard(*data);
    expectBoards(glider);
    EXPECT_FALSE(f().FileNameLabel->text().isEmpty());
}

// ============================================================================
// Palette
// ============================================================================

class PaletteTest : public WindowTest {};

// The geometry is relative to the panel named in the row, not to the window. A picture that moves
// along one axis still has its size and its position on the other axis checked.
struct PictureRow {
    const char *name;
    int tag;
    const char *panel;
    QRect geometry;
    // The window's resize moves some pictures along one axis; only the other is fixed.
    enum { Fixed, MovesX, MovesY } moves = Fixed;
};

TEST_F(PaletteTest, PicturesStandInTheirPanelsAndPressesChooseTheirShape)
{
    const PictureRow rows[] = {
        {"JobbraLeImage", 18, "BalPanel", {2, 4, 62, 197}},
        {"Image4Fcsillag", 22, "BalPanel", {0, 212, 34, 106}},
        {"fuggolegesImage", 11, "BalPanel", {37, 204, 23, 133}},
        {"ZedImage", 7, "BalPanel", {18, 340, 42, 41}},
        {"JobbraFelmage", 5, "BalPanel", {2, 394, 62, 197}, PictureRow::MovesY},
        {"ImageGunFelJobb_tukor", 19, "JobbPanel", {2, 4, 62, 197}},
        {"ImageGunFelJobb", 4, "JobbPanel", {2, 386, 62, 197}, PictureRow::MovesY},
        {"lepegeto_b_j_le_Image", 13, "FelsoPanel", {18, 18, 42, 42}},
        {"ImageGunBalra", 1, "FelsoPanel", {64, 0, 197, 62}},
        {"TombImage", 8, "FelsoPanel", {266, 38, 23, 22}},
        {"koronaImage", 3, "FelsoPanel", {296, 34, 26, 26}},
        {"Image4VCsillag", 23, "FelsoPanel", {328, 30, 102, 29}},
        {"vizszintesImage", 10, "FelsoPanel", {434, 38, 174, 20}},
        {"ImageGunJobbra", 2, "FelsoPanel", {620, 0, 197, 62}, PictureRow::MovesX},
        {"lepegeto_jobbrol_balra_fel_image", 14, "FelsoPanel", {823, 18, 42, 42}, PictureRow::MovesX},
        {"lepegeto_balrol_jobbra_fel_image", 15, "AlsoPanel", {18, 2, 42, 42}},
        {"ImageGunBalra_tukor", 17, "AlsoPanel", {62, 2, 197, 62}},
        {"ujlepegetoImage", 25, "AlsoPanel", {263, 2, 37, 37}},
        {"ujnagyImage", 24, "AlsoPanel", {303, 2, 81, 36}},
        {"GunImageJobbra_tukor", 16, "AlsoPanel", {620, 2, 197, 62}, PictureRow::MovesX},
        {"lepegeto_balra_fel", 12, "AlsoPanel", {823, 2, 42, 42}, PictureRow::MovesX},
    };
    // Equal counts mean that a picture added to the palette without a row in this table fails
    // here. The 21 rows match the count that allHitTesting expects.
    ASSERT_EQ(f().palettePictures().size(), std::size(rows));
    // The window must be shown first: isVisible is false for children of a hidden window, and the
    // layout has to be final before childAt is asked about the centres.
    activate();
    for (const PictureRow &row : rows) {
        SCOPED_TRACE(row.name);
        PalettePicture *p = f().picture(row.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->parentWidget()->objectName(), row.panel);
        EXPECT_EQ(p->size(), row.geometry.size());
        if (row.moves != PictureRow::MovesX) {
            EXPECT_EQ(p->x(), row.geometry.x());
        }
        if (row.moves != PictureRow::MovesY) {
            EXPECT_EQ(p->y(), row.geometry.y());
        }
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(f().childAt(centreOf(row.name)), p) << "nothing covers the picture";

        // The value left by the previous row is kept to show that the right and middle buttons did
        // not change it. The rows have different tags, so the left press that follows has to set a
        // new one.
        const int before = f().imagevalasztas;
        pressPicture(row.name, Qt::RightButton);
        pressPicture(row.name, Qt::MiddleButton);
        EXPECT_EQ(f().imagevalasztas, before) << "only the left button chooses";
        pressPicture(row.name);
        EXPECT_EQ(f().imagevalasztas, row.tag);
    }
}

// Follows a whole drag by hand: a press, the source picture, two pictures on the way, and the
// board. The first picture passed takes the drag and switches hit testing off for the palette,
// itself included, so the pictures crossed later can no longer be found by childAt.
TEST_F(PaletteTest, TheFirstPictureADragPassesFixesTheShape)
{
    activate();
    clearBoard();
    f().StringGrid1->selectCell(2, 20);
    const auto data = paletteDrag(1);
    pressPicture("ImageGunBalra");
    EXPECT_EQ(dragOver(centreOf("ImageGunBalra"), *data), f().picture("ImageGunBalra"));
    EXPECT_TRUE(allHitTesting(false));
    EXPECT_EQ(f().imagevalasztas, 1);

    // On the way to the board the drag crosses two other pictures, which now ignore it.
    const QPoint block = centreOf("TombImage");
    const QPoint tub = centreOf("koronaImage");
    // With hit testing off the drag goes to whatever lies under the picture, and that widget does
    // not accept it, hence nullptr. The chosen shape stays 1 and does not become that of a crossed
    // picture.
    EXPECT_EQ(dragOver(block, *data), nullptr);
    EXPECT_EQ(dragOver(tub, *data), nullptr);
    EXPECT_NE(f().childAt(block), f().picture("TombImage")) << "a press there would miss the picture";
    EXPECT_EQ(f().imagevalasztas, 1);

    // Released at (100, 5), but the gun appears at the selected cell (2, 20). The drop also makes
    // the pictures reachable again, which the last check tests at the point where the drag missed
    // one.
    dropOnBoard(*data, 100, 5);
    expectBoards(shifted(GosperGun, 2, 20));
    EXPECT_TRUE(allHitTesting(true));
    EXPECT_EQ(f().childAt(block), f().picture("TombImage"));
}

// A quick hand: the drag begins only once the pointer is over the next
// picture, which is the first the drag passes. The pressed shape stays.
TEST_F(PaletteTest, AFastDragFirstSeenOverTheNextPictureStampsThePressedShape)
{
    activate();
    clearBoard();
    f().StringGrid1->selectCell(4, 6);
    pressPicture("Image4Fcsillag");
    const auto tubs = paletteDrag(22);
    EXPECT_EQ(dragOver(centreOf("fuggolegesImage"), *tubs), f().picture("fuggolegesImage"));
    EXPECT_TRUE(allHitTesting(false));
    // The picture under the drag has tag 11, yet the choice stays 22, since the drag carries the
    // palette format with a tag of its own. A drag without that format does change the choice, as
    // the file drag further down shows.
    EXPECT_EQ(f().imagevalasztas, 22);
    dropOnBoard(*tubs);
    expectBoards(shifted(FourTubs, 4, 6));
    EXPECT_TRUE(allHitTesting(true));

    // The drop stamps the shape the drag carries, whatever was chosen last.
    clearBoard();
    pressPicture("fuggolegesImage");
    dropOnBoard(*tubs);
    expectBoards(shifted(FourTubs, 4, 6));
}

TEST_F(PaletteTest, ADragOverAnyPictureSwitchesAllOff)
{
    activate();
    pressPicture("ImageGunBalra");
    dragOver(centreOf("ujnagyImage"), *paletteDrag(1));
    EXPECT_EQ(f().imagevalasztas, 1);
    EXPECT_TRUE(allHitTesting(false));
    // The release is sent to the picture directly, so it arrives although childAt would not find
    // the picture at this moment. It covers the case of a button let go over the palette with no
    // drop on the board.
    QTest::mouseRelease(f().picture("ujnagyImage"), Qt::LeftButton);
    EXPECT_TRUE(allHitTesting(true));
}

TEST_F(PaletteTest, TheEndOfADragTurnsHitTestingBackOn)
{
    activate();
    PalettePicture *zed = f().picture("ZedImage");
    // Stays false if the signal is not sent, so the test cannot pass merely because no drag began
    // and hit testing was on the whole time.
    bool offDuringDrag = false;
    // The drag's first stop is the picture it starts from.
    QObject::connect(zed, &PalettePicture::dragStarting, [&](QDrag *drag) {
        dragOver(centreOf("ZedImage"), *drag->mimeData());
        offDuringDrag = allHitTesting(false);
    });
    // From (5, 5) to (35, 35) the pointer moves 60 pixels counted along both axes, well over Qt's
    // default start distance of 10, and still ends inside the 42 x 41 picture. A move event names
    // no button as its cause; the held left button goes into the set of pressed buttons.
    QTest::mousePress(zed, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 35), zed->mapToGlobal(QPointF(35, 35)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zed, &move);
    EXPECT_TRUE(offDuringDrag) << "the drag must have started";
    EXPECT_EQ(f().imagevalasztas, 7);
    EXPECT_TRUE(allHitTesting(true)) << "a drag ending off the board must not leave the palette deaf";
}

TEST_F(PaletteTest, OtherCommandsTurnHitTestingOn)
{
    activate();
    // Commands that a user can reach while the palette is still switched off, for instance after a
    // drag that ended without a drop. Each has to make the pictures usable again by itself.
    const std::pair<const char *, std::function<void()>> callers[] = {
        {"start/stop", [&] { f().StartStopActionExecute(); }},
        {"clear", [&] { f().ClearActionExecute(); }},
        {"colour", [&] { f().ColorActionExecute(); }},
        {"digits", [&] { f().BinActionExecute(); }},
        {"chess", [&] { f().ActionChessExecute(); }},
        {"emoji", [&] { f().ActionSmileExecute(); }},
        {"grid click", [&] { clickCell(3, 3); }},
    };
    for (const auto &[what, call] : callers) {
        SCOPED_TRACE(what);
        f().AllHitTestFalse(f().picture("koronaImage"));
        ASSERT_TRUE(allHitTesting(false));
        call();
        // Some of these commands can leave the simulation running. It is stopped so that no step
        // runs in the cases that follow.
        f().Timer1->stop();
        EXPECT_TRUE(allHitTesting(true));
    }
}

TEST_F(PaletteTest, AFileDraggedAcrossAPictureLoadsAndStampsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("glider.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("010\r\n001\r\n111\r\n");
    // The file object lives until the end of the test, so it is closed here by hand; otherwise the
    // written bytes could still be in its buffer when the drop reads the file.
    file.close();

    activate();
    // Gives a wrongly stamped shape a place to appear. Without a selected cell nothing would be
    // stamped anyway, and the check of the board would prove less.
    f().StringGrid1->selectCell(40, 30);
    const auto data = fileDrag(path);
    dragOver(centreOf("koronaImage"), *data);
    // A drag without the palette format makes the picture it passes the chosen one, here tag 3.
    // The drop must still not stamp it, because the data that arrives on the board has no palette
    // format.
    EXPECT_EQ(f().imagevalasztas, 3);
    EXPECT_TRUE(allHitTesting(false));
    dropOnBoard(*data);
    expectBoards({{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});
    EXPECT_EQ(f().FileNameLabel->text(), path);
    EXPECT_TRUE(allHitTesting(true));
}

// ============================================================================
// Presets
// ============================================================================

class PresetTest : public WindowTest {};

// The two guns along the top at 113 x 63, and the block where their streams meet.
const CellSet TwoGuns = {
    {25, 1},  {86, 1},  {23, 2},  {25, 2},  {86, 2},  {88, 2},  {13, 3},  {14, 3},  {21, 3},  {22, 3},  {35, 3},
    {36, 3},  {75, 3},  {76, 3},  {89, 3},  {90, 3},  {97, 3},  {98, 3},  {12, 4},  {16, 4},  {21, 4},  {22, 4},
    {35, 4},  {36, 4},  {75, 4},  {76, 4},  {89, 4},  {90, 4},  {95, 4},  {99, 4},  {1, 5},   {2, 5},   {11, 5},
    {17, 5},  {21, 5},  {22, 5},  {89, 5},  {90, 5},  {94, 5},  {100, 5}, {109, 5}, {110, 5}, {1, 6},   {2, 6},
    {11, 6},  {15, 6},  {17, 6},  {18, 6},  {23, 6},  {25, 6},  {86, 6},  {88, 6},  {93, 6},  {94, 6},  {96, 6},
    {100, 6}, {109, 6}, {110, 6}, {11, 7},  {17, 7},  {25, 7},  {86, 7},  {94, 7},  {100, 7}, {12, 8},  {16, 8},
    {95, 8},  {99, 8},  {13, 9},  {14, 9},  {97, 9},  {98, 9},  {56, 37}, {57, 37}, {56, 38}, {57, 38}};

// Describes one function key: whether the cell texts survive it and how the boards must look. The
// check receives copies of both boards from just before the key, for presets whose result depends
// on them.
struct PresetCase {
    const char *name;
    Qt::Key key;
    bool keepsTexts;
    // Checks the boards; before holds the boards as they were.
    std::function<void(TMainForm &f, const FOMATRIX &matrixBefore, const FOMATRIX &newBefore)> check;
};

TEST_F(PresetTest, EachKeyRunsItsPresetAndNothingElse)
{
    const PresetCase cases[] = {
        {"F8 two guns", Qt::Key_F8, true,
         [](TMainForm &f, const FOMATRIX &, const FOMATRIX &) {
             // The cell set by hand at (40, 40) is missing here because the preset empties the
             // visible board first, while (150, 80) lies outside and stays. The cell that was
             // alive in NewMatrix alone is gone as well, so NewMatrix must have become a copy of
             // Matrix.
             CellSet expected = TwoGuns;
             expected.insert({150, 80});
             EXPECT_EQ(liveCells(f.Matrix), expected);
             EXPECT_EQ(liveCells(f.NewMatrix), expected);
             EXPECT_EQ(f.PresetMarker, 0);
         }},
        {"F9 random", Qt::Key_F9, false,
         [](TMainForm &f, const FOMATRIX &matrixBefore, const FOMATRIX &) {
             // One draw per visible cell, columns outer; 0 makes the cell live.
             RandomGenerator same(4242);
             // Starting from the old Matrix keeps its cells outside the visible board. The
             // generator has the seed given to the program's own, so the 113 x 63 = 7119 draws
             // agree only if they are made in the same order, a column at a time.
             FOMATRIX expected = matrixBefore;
             for (int c = 0; c < 113; ++c)
                 for (int r = 0; r < 63; ++r)
                     expected.set(c, r, same.Random(2) == 0);
             EXPECT_EQ(f.Matrix, expected);
             EXPECT_EQ(f.NewMatrix, expected);
             EXPECT_EQ(f.PresetMarker, 0);
         }},
        {"F10 full", Qt::Key_F10, false,
         [](TMainForm &f, const FOMATRIX &matrixBefore, const FOMATRIX &newBefore) {
             EXPECT_EQ(population(f.Matrix, {113, 63}), 113 * 63);
             EXPECT_EQ(population(f.NewMatrix, {113, 63}), 113 * 63);
             // Cells off the board keep their own state in each board: no copy.
             EXPECT_TRUE(f.Matrix.alive(150, 80));
             // The cell at (170, 95) was set in NewMatrix alone. The full preset has to leave this
             // difference in place, whereas the other three presets remove it by making the boards
             // equal.
             EXPECT_EQ(f.Matrix.alive(170, 95), matrixBefore.alive(170, 95));
             EXPECT_EQ(f.NewMatrix.alive(170, 95), newBefore.alive(170, 95));
             EXPECT_EQ(f.PresetMarker, 2);
         }},
        {"F11 upright guns", Qt::Key_F11, true,
         [](TMainForm &f, const FOMATRIX &matrixBefore, const FOMATRIX &newBefore) {
             // The expected board comes from the pattern function itself, run on copies, so this
             // mainly checks that the key calls it with the right board and size. The population
             // is an independent check: two guns of 36 cells make 72.
             FOMATRIX expected = matrixBefore, next = newBefore;
             std::uint8_t marker = 0;
             Fomatrix_Glosper_Fuggoleges(expected, next, {113, 63}, marker);
             EXPECT_EQ(f.Matrix, expected);
             EXPECT_EQ(f.NewMatrix, expected);
             EXPECT_EQ(population(f.Matrix, {113, 63}), 72) << "both guns whole on the board";
             EXPECT_EQ(f.PresetMarker, 3);
         }},
    };
    activate();
    for (const PresetCase &c : cases) {
        SCOPED_TRACE(c.name);
        f().ClearActionExecute();
        f().PresetMarker = 0;
        // Three kinds of cells are prepared: one on the visible board, one outside it in both
        // boards, and one outside it in NewMatrix alone. Together they show what a preset
        // overwrites, what it keeps and whether it copies one board to the other.
        f().Matrix.set(40, 40, true);
        f().NewMatrix.set(40, 40, true);
        f().Matrix.set(150, 80, true);
        f().NewMatrix.set(150, 80, true);
        f().NewMatrix.set(170, 95, true); // off the board, in one board only
        f().Texts.set(3, 3, smileText(5));
        f().Texts.set(100, 60, chessText(1));
        f().UndoList = {};
        // The single entry must be the whole list afterwards as well: presets neither record their
        // cells nor empty the list.
        f().UndoList.appendIfAbsent(40, 40);
        f().allapotszamlalo = 5;
        const FOMATRIX matrixBefore = f().Matrix, newBefore = f().NewMatrix;

        // Seeded directly before the key, since a draw in between would shift the sequence that
        // the F9 check repeats.
        programRandom().seed(4242);
        QTest::keyClick(&f(), c.key);
        c.check(f(), matrixBefore, newBefore);
        EXPECT_EQ(f().Texts.at(3, 3), c.keepsTexts ? smileText(5) : EmptyText);
        EXPECT_EQ(f().Texts.at(100, 60), c.keepsTexts ? chessText(1) : EmptyText);
        EXPECT_EQ(f().allapotszamlalo, 5);
        EXPECT_EQ(f().UndoList.entries(), keys({{40, 40}}));
        EXPECT_FALSE(f().Timer1->isActive());

        // The first press showed that a preset does not start a stopped simulation. This second
        // one shows that it does not stop a running one, and that the counter keeps its value of
        // 5.
        f().Timer1->start();
        QTest::keyClick(&f(), c.key);
        EXPECT_TRUE(f().Timer1->isActive());
        f().Timer1->stop();
        EXPECT_EQ(f().allapotszamlalo, 5);
    }
}

TEST_F(PresetTest, TheGunPresetFollowsTheBoardSize)
{
    activate();
    clearBoard(); // cells off a narrowed board would stay
    f().ColCountSpinBox->setValue(30);
    f().RowCountSpinBox->setValue(25);
    f().Timer1->stop();
    f().action("GosperAction")->trigger();
    // Of the left gun only its columns up to 29 fit; the right gun is not on this board.
    CellSet expected;
    // The left gun is anchored at (1, 1), so offsets up to 28 fit on 30 columns. The four cells at
    // offsets 34 and 35 are lost, which leaves 32 of 36. Its lowest row is 9, so the 25 rows cut
    // nothing off.
    for (const auto &[dc, dr] : GosperGun)
        if (1 + dc < 30)
            expected.insert({1 + dc, 1 + dr});
    EXPECT_EQ(expected.size(), 32u);
    // The block has a fixed position that does not follow the board size. It is written even
    // though column 56 and row 37 lie outside this 30 x 25 board, and expectBoards sees it there.
    expected.merge(CellSet{{56, 37}, {57, 37}, {56, 38}, {57, 38}});
    expectBoards(expected);
}

// ============================================================================
// Layout
// ============================================================================

class LayoutTest : public WindowTest {
protected:
    void showNormal()
    {
        // The window starts maximised, and in that state a requested size would not take effect,
        // so the state is reset before the window is shown.
        f().setWindowState(Qt::WindowNoState);
        f().show();
        settle();
        f().Timer1->stop();
    }
    // Sizes are outer sizes, frame included.
    void resizeTo(QSize outer)
    {
        // resize sets the size without the frame. The frame's share, the difference between the
        // two current sizes, is taken off first so that the outer size becomes the one asked for.
        f().resize(outer - (f().frameGeometry().size() - f().size()));
        settle();
    }
    // The bottom palette spans the board between the side panels and sits on the status bar.
    void expectPaletteFollows()
    {
        const QRect bottom = f().AlsoPanel->geometry();
        EXPECT_EQ(bottom.x(), 64);
        // The side panels take 64 pixels each, so a window 1400 wide leaves 1272 for the bottom
        // palette.
        EXPECT_EQ(bottom.width(), f().width() - 128);
        EXPECT_EQ(bottom.height(), 64);
        EXPECT_EQ(bottom.y() + bottom.height(), f().statusBar()->y());
        EXPECT_EQ(f().statusBar()->y() + f().statusBar()->height(), f().height());

        const auto rightEnd = [&](const char *name) {
            const PalettePicture *p = f().picture(name);
            return p->mapTo(&f(), QPoint(p->width(), 0)).x();
        };
        // The pictures at the right end keep their distance from the right edge. In this sum 197
        // is the width of the gun and 42 that of the glider beside it. In a window 1400 wide both
        // gliders end at 1330.
        EXPECT_EQ(f().picture("ImageGunJobbra")->x(), f().FelsoPanel->width() - 197 - 42 - 10 - 64);
        EXPECT_EQ(rightEnd("lepegeto_jobbrol_balra_fel_image"), f().width() - 70);
        EXPECT_EQ(rightEnd("lepegeto_balra_fel"), f().width() - 70);
        EXPECT_EQ(f().picture("lepegeto_balra_fel")->x() - f().picture("GunImageJobbra_tukor")->x(), 197 + 4);
        // The lower pair of upright guns hangs from the bottom palette: the numbers add up to 303,
        // so the top edge of both has to be 303 less than the palette's y, whatever the window
        // height.
        const int upright = bottom.y() - 197 - 20 - 64 - 22;
        EXPECT_EQ(f().picture("JobbraFelmage")->y(), upright);
        EXPECT_EQ(f().picture("ImageGunFelJobb")->y(), upright);
    }
};

struct SizeCase {
    QSize requested;
    QSize result;
};

TEST_F(LayoutTest, TheWindowKeepsItsMinimumSizeAndThePaletteFollows)
{
    showNormal();
    // A width under 889 does not stop at 889 but jumps to 889 + 80 = 969, so 888 becomes 969 while
    // 889 is kept. The height has a plain lower limit of 828. Width and height are corrected
    // separately, as 888 x 900 shows.
    const SizeCase cases[] = {
        {{600, 600}, {969, 828}},   {{889, 900}, {889, 900}},   {{888, 900}, {969, 900}},
        {{1000, 827}, {1000, 828}}, {{1400, 1000}, {1400, 1000}},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.requested.width() << "x" << c.requested.height());
        resizeTo(c.requested);
        EXPECT_EQ(f().frameGeometry().size(), c.result);
        expectPaletteFollows();
    }
}

// The palette keeps its size on every screen that holds the smallest window
// (889 + 80 by 828, outer); on a smaller one it is drawn at the largest
// factor, in 64ths, that makes the smallest window fit, never below half.
TEST_F(LayoutTest, ThePaletteIsDrawnSmallerOnlyOnScreensTooSmallForTheWindow)
{
    showNormal();
    const PaletteFrame &palette = f().paletteFrame();
    EXPECT_EQ(palette.scale(), 1.0) << "on the test's 1920 x 1080 screen";
    EXPECT_EQ(palette.smallestWindow(1), QSize(889, 828));
    // The 80 is the extra width that a window gets when it is made narrower than its minimum. It
    // is not scaled, while the smallest window itself shrinks with the factor.
    const auto fits = [&](double scale, QSize room) {
        const QSize least = palette.smallestWindow(scale);
        return least.width() + 80 <= room.width() && least.height() <= room.height();
    };
    // The second and third sizes lie on either side of the limit: 969 x 828 just holds the window
    // at full size, and one pixel less in width already calls for a smaller palette.
    for (const QSize room : {QSize(1920, 1080), QSize(969, 828), QSize(968, 828), QSize(1366, 768),
                             QSize(1280, 720), QSize(1024, 600), QSize(640, 480)}) {
        SCOPED_TRACE(testing::Message() << room.width() << "x" << room.height());
        const double scale = palette.fittingScale(room);
        const bool roomy = fits(1, room);
        EXPECT_EQ(scale == 1, roomy);
        if (roomy)
            continue;
        EXPECT_GE(scale, 0.5);
        // At one half the lower limit may have decided, and the window need not fit then. Above it
        // the factor must fit, and the next 64th up must not.
        if (scale > 0.5) {
            EXPECT_TRUE(fits(scale, room));
            EXPECT_FALSE(fits(scale + 1.0 / 64, room)) << "the largest factor that fits";
        }
    }
}

// The bottom palette lies over the board's bottom strip; the cells and the
// scroll bars end above it, so the last row and column can be scrolled into
// view. Full screen hides the palette and the board takes the strip back.
TEST_F(LayoutTest, TheBottomPaletteCoversNeitherCellsNorScrollBars)
{
    showNormal();
    resizeTo({1400, 1000});
    // A board of 180 x 100 cells is larger than the view in both directions, so both scroll bars
    // have to appear.
    f().ColCountSpinBox->setValue(180);
    f().RowCountSpinBox->setValue(100);
    settle();
    BoardGrid *grid = f().StringGrid1;
    QScrollBar *horizontal = grid->horizontalScrollBar();
    QScrollBar *vertical = grid->verticalScrollBar();
    // Brings the viewport, the bars and the panel into the grid's coordinates. They have different
    // parents, so their own geometries could not be compared.
    const auto onGrid = [&](const QWidget *widget) {
        return QRect(widget->mapTo(grid, QPoint(0, 0)), widget->size());
    };
    const QRect panel(grid->mapFrom(&f(), f().AlsoPanel->pos()), f().AlsoPanel->size());
    ASSERT_TRUE(panel.intersects(grid->rect())) << "the palette lies over the board";

    EXPECT_FALSE(panel.intersects(onGrid(grid->viewport())));
    for (const QScrollBar *bar : {horizontal, vertical}) {
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(panel.intersects(onGrid(bar))) << "bar " << onGrid(bar).top() << ".." << onGrid(bar).bottom();
    }
    horizontal->setValue(horizontal->maximum());
    vertical->setValue(vertical->maximum());
    // cellRect counts from the viewport's corner, so the viewport's place within the grid is
    // added. Columns and rows count from 0, which makes (179, 99) the last cell of the board.
    const QRect lastCell = grid->cellRect(179, 99).translated(grid->viewport()->pos());
    EXPECT_TRUE(onGrid(grid->viewport()).contains(lastCell));
    EXPECT_FALSE(panel.intersects(lastCell));

    QTest::keyClick(&f(), Qt::Key_F1);
    settle();
    ASSERT_TRUE(f().AlsoPanel->isHidden());
    EXPECT_EQ(grid->coveredBottom(), 0);
    const int barHeight = horizontal->isVisible() ? horizontal->height() : 0;
    // QRect::bottom() is the last pixel inside the rectangle, so 1 is added to get the edge.
    // Viewport and bar together must reach the grid's lower frame, with no strip left free for the
    // hidden palette.
    EXPECT_EQ(onGrid(grid->viewport()).bottom() + 1 + barHeight, grid->height() - grid->frameWidth());

    QTest::keyClick(&f(), Qt::Key_F1);
    settle();
    EXPECT_EQ(grid->coveredBottom(), f().AlsoPanel->height());
    EXPECT_FALSE(QRect(grid->mapFrom(&f(), f().AlsoPanel->pos()), f().AlsoPanel->size())
                     .intersects(onGrid(grid->viewport())));
}

// Remembers the states a window passes through.
class WindowStateSpy : public QObject {
public:
    bool passedThrough(Qt::WindowState state) const
    {
        return std::any_of(states.begin(), states.end(), [&](Qt::WindowStates s) { return s.testFlag(state); });
    }
    std::vector<Qt::WindowStates> states;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends this event after the change, so windowState() already gives the new state. The
        // cast requires that the spy is installed on widgets alone.
        if (event->type() == QEvent::WindowStateChange)
            states.push_back(static_cast<QWidget *>(watched)->windowState());
        // Lets the event go on to the window, which must react to it as if nobody were watching.
        return false;
    }
};

// F1 twice brings back the state the window had: maximised (as it starts)
// or normal.
TEST_F(LayoutTest, F1TogglesFullScreenAndBack)
{
    // The maximised round runs first and uses the state the window starts in; the other one leaves
    // that state through showNormal before it begins.
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        activate();
        if (!maximised)
            showNormal();
        ASSERT_EQ(f().isMaximized(), maximised);
        WindowStateSpy spy;
        f().installEventFilter(&spy);
        QWidget *strips[] = {f().MenuBar1, f().ToolBar1, f().BalPanel, f().JobbPanel, f().AlsoPanel,
                             f().FelsoPanel, f().statusBar()};
        QTest::keyClick(&f(), Qt::Key_F1);
        settle();
        for (QWidget *strip : strips)
            EXPECT_TRUE(strip->isHidden()) << strip->objectName().toStdString();
        // Full screen is the window manager's own state; the flags stay as they
        // were, so the window is never re-created on the way.
        EXPECT_FALSE(f().windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(spy.passedThrough(Qt::WindowFullScreen));
        EXPECT_TRUE(f().isVisible());
        EXPECT_TRUE(f().StringGrid1->isVisible());

        // Only the shortcuts reach the commands now.
        f().activateWindow();
        QApplication::setActiveWindow(&f());
        settle();
        // Forgets the way into full screen, so the checks below see just the way back. That way
        // must not touch full screen again, and a normal window must not be maximised for a moment
        // in between.
        spy.states.clear();
        QTest::keyClick(&f(), Qt::Key_F1);
        settle();
        EXPECT_FALSE(spy.passedThrough(Qt::WindowFullScreen));
        EXPECT_EQ(spy.passedThrough(Qt::WindowMaximized), maximised);
        for (QWidget *strip : strips)
            EXPECT_TRUE(strip->isVisible()) << strip->objectName().toStdString();
        EXPECT_FALSE(f().windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(f().windowState(), maximised ? Qt::WindowMaximized : Qt::WindowNoState);
        EXPECT_TRUE(f().isVisible());
        // The spy lives for one round of the loop and is taken off the window before it goes, so
        // the next round starts with a new, empty one.
        f().removeEventFilter(&spy);
    }
}

} // namespace
