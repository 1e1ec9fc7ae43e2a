// The board grid: its shape and scrolling, selection by mouse and keys with
// the order of its signals and of the key hook, a covered bottom strip, what a
// paint draws and in which order it calls the draw hook, repaint coalescing,
// and the glyph cache.
#include "view/BoardGrid.h"
#include "view/GlyphCache.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QDragLeaveEvent>
#include <QDragEnterEvent>
#include <QDropEvent>

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace vetrolia;

// Gives each test a fresh top-level grid, a way to shape and show it, and a text log of its
// signals. Tests compare the whole log, so a signal that is extra, missing or out of order fails
// them.
class BoardGridTest : public ::testing::Test {
protected:
    BoardGrid grid;

    // A grid of equal cells in a window large enough to show all of them.
    void shape(int columns, int rows, int cellSize = 10, QSize window = {400, 300})
    {
        // The width goes only to columns this call adds. A second shape() in one test therefore
        // changes the row height but keeps the width of columns that are already there.
        grid.setColumnCount(columns, cellSize);
        grid.setRowCount(rows);
        grid.setRowHeight(cellSize);
        grid.resize(window);
        grid.show();
        // Lets the show, the layout and the first paint happen now, so a test reads settled scroll
        // bars and starts counting paints after them.
        processPendingEvents();
    }

    std::vector<int> widths() const
    {
        std::vector<int> result;
        for (int c = 0; c < grid.columnCount(); ++c)
            result.push_back(grid.columnWidth(c));
        return result;
    }

    // "select c,r (was c,r)", "click c,r" and "clamped c,r (now c,r)" in the
    // order the grid raises them, with the selection as the slot sees it.
    std::vector<std::string> events;
    // Call it once in a test, after the steps whose signals should stay out of the log; a second
    // call would log each signal twice. The slots run inside the emit, so "was" shows the
    // selection before the move and "now" shows it after the clamp.
    void recordSignals()
    {
        QObject::connect(&grid, &BoardGrid::cellSelecting, [this](int c, int r) {
            events.push_back("select " + std::to_string(c) + "," + std::to_string(r) + " (was " +
                             std::to_string(grid.selectedColumn()) + "," +
                             std::to_string(grid.selectedRow()) + ")");
        });
        QObject::connect(&grid, &BoardGrid::cellClicked, [this](int c, int r) {
            events.push_back("click " + std::to_string(c) + "," + std::to_string(r));
        });
        QObject::connect(&grid, &BoardGrid::selectionClamped, [this](int c, int r) {
            events.push_back("clamped " + std::to_string(c) + "," + std::to_string(r) + " (now " +
                             std::to_string(grid.selectedColumn()) + "," +
                             std::to_string(grid.selectedRow()) + ")");
        });
    }

    void click(int column, int row)
    {
        // cellRect is in viewport coordinates, so the click goes to the viewport and not to the
        // grid. The cell has to be in view.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(column, row).center());
    }

    // (-1, -1) stands for no selection.
    QPoint selection() const { return {grid.selectedColumn(), grid.selectedRow()}; }
};

// ---- shape and scrolling ----

TEST_F(BoardGridTest, ColumnCountChangesAtTheEndAndKeepsTheOtherWidths)
{
    grid.setColumnCount(5, 10);
    // Two odd widths with different fates: column 1 survives the shrink to three columns, while
    // the 7 of column 4 goes with its column and must not come back when the grid grows.
    grid.setColumnWidth(1, 30);
    grid.setColumnWidth(4, 7);

    // No column is added here, so the width of 20 is used for none of them.
    grid.setColumnCount(3, 20);
    EXPECT_EQ(widths(), (std::vector<int>{10, 30, 10}));

    grid.setColumnCount(6, 25);
    EXPECT_EQ(widths(), (std::vector<int>{10, 30, 10, 25, 25, 25}));

    grid.setRowHeight(12);
    grid.setRowCount(4);
    // The left edge is the sum of the widths of columns 0 to 3, which is 75, and the top is two
    // rows of 12.
    EXPECT_EQ(grid.cellRect(4, 2), QRect(10 + 30 + 10 + 25, 24, 25, 12));
    EXPECT_EQ(grid.cellRect(6, 0), QRect()) << "no column 6";
    EXPECT_EQ(grid.cellRect(0, 4), QRect()) << "no row 4";
}

TEST_F(BoardGridTest, CellAtFindsCellsOfUnequalWidth)
{
    shape(3, 2, 10);
    grid.setColumnWidth(1, 25);

    // The columns now cover x 0 to 9, 10 to 34 and 35 to 44, and the two rows y 0 to 19. The
    // points sit on both sides of these edges, so an error of one pixel shows.
    EXPECT_EQ(grid.cellAt({0, 0}), QPoint(0, 0));
    EXPECT_EQ(grid.cellAt({9, 19}), QPoint(0, 1));
    EXPECT_EQ(grid.cellAt({10, 0}), QPoint(1, 0));
    EXPECT_EQ(grid.cellAt({34, 5}), QPoint(1, 0));
    EXPECT_EQ(grid.cellAt({35, 5}), QPoint(2, 0));
    EXPECT_EQ(grid.cellAt({45, 5}), QPoint(-1, -1)) << "right of the last column";
    EXPECT_EQ(grid.cellAt({5, 20}), QPoint(-1, -1)) << "below the last row";
}

TEST_F(BoardGridTest, ScrollRangeIsWhatTheViewportCannotShow)
{
    shape(30, 40, 10, {150, 120});
    // The range is measured against the viewport as it is with both bars shown: 30 columns make
    // 300 pixels and 40 rows make 400.
    const QSize port = grid.viewport()->size();
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 300 - port.width());
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 400 - port.height());

    grid.horizontalScrollBar()->setValue(25);
    grid.verticalScrollBar()->setValue(10);
    // Column 3 starts at content pixel 30 and row 1 at 10; less the offsets of 25 and 10 that puts
    // the cell at (5, 0).
    EXPECT_EQ(grid.cellRect(3, 1), QRect(5, 0, 10, 10));
    EXPECT_EQ(grid.cellAt({5, 0}), QPoint(3, 1));

    // Content that fits the frame without bars must lose them, even though
    // the viewport is too small for it while they are still shown.
    const QSize unbarred = grid.size() - 2 * QSize(grid.frameWidth(), grid.frameWidth());
    // Makes sure the case is a real one: the content, rounded down to whole cells of 10 pixels,
    // must be larger than the present viewport. Otherwise the bars would go without any care from
    // the grid.
    ASSERT_GT(unbarred.width() / 10 * 10, port.width());
    ASSERT_GT(unbarred.height() / 10 * 10, port.height());
    grid.setColumnCount(unbarred.width() / 10, 10);
    grid.setRowCount(unbarred.height() / 10);
    processPendingEvents();
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    // The offsets of 25 and 10 set above must have fallen back to 0 along with the bars.
    EXPECT_EQ(grid.cellRect(0, 0).topLeft(), QPoint(0, 0));
}

// The clamp is no user's selection (no cellSelecting), but whoever keeps an
// anchor at the selection is told where it went.
TEST_F(BoardGridTest, ShrinkingBelowTheSelectionClampsItSilently)
{
    shape(10, 8);
    // Selected before the recording starts, so that the log holds nothing but what the shrinking
    // raises.
    grid.selectCell(9, 7);
    recordSignals();

    grid.setColumnCount(6, 10);
    EXPECT_EQ(selection(), QPoint(5, 7));
    grid.setRowCount(3);
    EXPECT_EQ(selection(), QPoint(5, 2));
    // Growing to 8 columns raises nothing. The cut to 2 rows then moves row 2 to 1, and the cut to
    // 4 columns moves column 5 to 3, which gives the last two entries of the log.
    grid.setColumnCount(8, 10);
    grid.setRowCount(2);
    grid.setColumnCount(4, 10);
    EXPECT_EQ(selection(), QPoint(3, 1));
    grid.setRowCount(5);
    grid.setColumnCount(6, 10);
    EXPECT_EQ(selection(), QPoint(3, 1)) << "growing leaves it where it is";
    EXPECT_EQ(events, (std::vector<std::string>{"clamped 5,7 (now 5,7)", "clamped 5,2 (now 5,2)",
                                                "clamped 5,1 (now 5,1)", "clamped 3,1 (now 3,1)"}));

    events.clear();
    grid.setRowCount(0);
    EXPECT_EQ(selection(), QPoint(-1, -1));
    EXPECT_TRUE(events.empty()) << "no cell to anchor to";
}

// ---- selection ----

TEST_F(BoardGridTest, ClickRaisesSelectingBeforeTheMoveThenClicked)
{
    shape(6, 5);
    recordSignals();
    EXPECT_EQ(selection(), QPoint(-1, -1));

    click(2, 3);
    // A second click on the selected cell raises no "select", since the selection does not move,
    // but still a "click".
    click(2, 3);
    click(4, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"select 2,3 (was -1,-1)", "click 2,3", "click 2,3",
                                                "select 4,1 (was 2,3)", "click 4,1"}));
    EXPECT_EQ(selection(), QPoint(4, 1));
}

TEST_F(BoardGridTest, ClicksOutsideTheCellsOrWithOtherButtonsDoNothing)
{
    shape(6, 5);
    recordSignals();
    // Six columns of 10 pixels end at x 59 and five rows at y 49, so the first point is right of
    // the cells and the second below them.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, {65, 10});
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, {10, 55});
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.cellRect(1, 1).center());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(selection(), QPoint(-1, -1));
}

// ---- strokes and hovering ----

class BoardGridStrokes : public BoardGridTest {
protected:
    // Adds the stroke and hover signals to the same log as the selection signals, so a test can
    // check the order between the two kinds.
    void SetUp() override
    {
        shape(6, 5);
        recordSignals();
        QObject::connect(&grid, &BoardGrid::strokeStarted, [this](Qt::MouseButton button, int c, int r) {
            // Anything but the left button is logged as "right".
            events.push_back(std::string(button == Qt::LeftButton ? "left " : "right ") + std::to_string(c) + "," +
                             std::to_string(r));
        });
        QObject::connect(&grid, &BoardGrid::strokeMoved, [this](int c, int r) {
            events.push_back("to " + std::to_string(c) + "," + std::to_string(r));
        });
        QObject::connect(&grid, &BoardGrid::strokeEnded, [this] { events.push_back("end"); });
        QObject::connect(&grid, &BoardGrid::hoveredCellChanged, [this](int c, int r) {
            events.push_back("hover " + std::to_string(c) + "," + std::to_string(r));
        });
    }

    // A mouse event as the platform sends it, with the buttons held after it.
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
    {
        // sendEvent delivers straight to the viewport without the event queue, so the log is
        // complete when send() returns.
        QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
    }
    // For a cell of 10 pixels the centre is 4 pixels in from its left and top edge, as QRect
    // rounds down.
    QPoint centre(int c, int r) const { return grid.cellRect(c, r).center(); }
};

// The stroke begins before the press selects and clicks; each new cell is
// reported once, however many moves it takes to leave it.
TEST_F(BoardGridStrokes, ALeftStrokeReportsEachNewCellUntilTheRelease)
{
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, centre(1, 1));
    // Two pixels further is still cell (1, 1), so this move adds nothing to the log.
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, centre(1, 1) + QPoint(2, 2));
    // The jump skips the cells between (1, 1) and (4, 3), and only the one it lands on is
    // reported.
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, centre(4, 3));
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {200, 200}); // beside the cells
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, centre(4, 4));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, centre(4, 4));
    // No "hover" appears while the button is down; the cell under the pointer is reported only
    // after "end".
    EXPECT_EQ(events, (std::vector<std::string>{"left 1,1", "select 1,1 (was -1,-1)", "click 1,1", "to 4,3",
                                                "to 4,4", "end", "hover 4,4"}));
    EXPECT_FALSE(grid.strokeActive());
    EXPECT_EQ(selection(), QPoint(1, 1)) << "the grid moves the selection only for the press";
}

TEST_F(BoardGridStrokes, TheRightButtonStrokesOnlyWhenAskedAndNeverSelects)
{
    // Stroking with the right button is off until it is asked for, so this press and release leave
    // the log empty.
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, centre(2, 2));
    EXPECT_FALSE(grid.strokeActive());
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, centre(2, 2));
    EXPECT_TRUE(events.empty());

    grid.setRightButtonStrokes(true);
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, centre(2, 2));
    send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, centre(3, 2));
    // The left button joins the stroke under way without a stroke of its own.
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::RightButton | Qt::LeftButton, centre(3, 2));
    // The stroke belongs to the right button that began it, so letting go of the left one must not
    // end it. A wrong end here would put "end" before its place or log it twice.
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::RightButton, centre(3, 2));
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, centre(3, 2));
    EXPECT_EQ(events, (std::vector<std::string>{"right 2,2", "to 3,2", "end", "hover 3,2"}));
    EXPECT_EQ(selection(), QPoint(-1, -1));
}

// A release another window took, or the focus going elsewhere, must not
// leave a stroke open for the next move to go on with.
TEST_F(BoardGridStrokes, AStrokeEndsWhenItsButtonIsFoundUpOrTheFocusLeaves)
{
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, centre(0, 0));
    // A move with no button held shows that the release was missed. The stroke ends there, and the
    // move must not count as a part of it.
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, centre(2, 0));
    EXPECT_FALSE(grid.strokeActive());

    grid.setFocus();
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, centre(0, 1));
    ASSERT_TRUE(grid.strokeActive());
    // Sent to the grid itself, which holds the keyboard focus, and not to the viewport as the
    // mouse events are.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&grid, &out);
    EXPECT_FALSE(grid.strokeActive());
    // One end for each of the two strokes. Only "end" and "to" entries are counted, so hover
    // entries may stand between them.
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 2);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string &e) { return e.starts_with("to"); }),
              0);
}

TEST_F(BoardGridStrokes, HoveringReportsTheCellUnderThePointerUntilItLeaves)
{
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, centre(1, 2));
    // One pixel further is the same cell, so nothing is logged.
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, centre(1, 2) + QPoint(1, 1));
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, centre(3, 0));
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {200, 200});
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, centre(3, 0));
    // Leaving the viewport from a cell reports (-1, -1), just as moving beside the cells does.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid.viewport(), &leave);
    EXPECT_EQ(events, (std::vector<std::string>{"hover 1,2", "hover 3,0", "hover -1,-1", "hover 3,0",
                                                "hover -1,-1"}));
}

TEST_F(BoardGridTest, SelectCellRaisesSelectingFirstAndIgnoresCellsOutside)
{
    shape(6, 5);
    recordSignals();
    grid.selectCell(1, 2);
    // Selecting the selected cell again raises nothing, and neither do column 6 and row -1, which
    // lie just outside the grid. No "click" follows either, because no mouse was involved.
    grid.selectCell(1, 2);
    grid.selectCell(6, 0);
    grid.selectCell(0, -1);
    EXPECT_EQ(events, (std::vector<std::string>{"select 1,2 (was -1,-1)"}));
    EXPECT_EQ(selection(), QPoint(1, 2));
}

// One run of keys with where it starts, where it must end and how many moves it may announce.
struct KeyCase {
    const char *name;
    QPoint start;  // (-1, -1): nothing selected yet
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    QPoint end;
    // Counts real moves only: a key stopped at the edge of the grid raises no signal.
    int selectingSignals;
};

// GoogleTest finds this by the type's namespace and prints the name in place of the raw bytes of
// the parameter.
void PrintTo(const KeyCase &test, std::ostream *out)
{
    *out << test.name;
}

class BoardGridKeys : public BoardGridTest, public ::testing::WithParamInterface<KeyCase> {};

// The grid is 4 x 3 cells.
TEST_P(BoardGridKeys, MoveTheSelectionOneCellClampedToTheGrid)
{
    const KeyCase &test = GetParam();
    shape(4, 3);
    // Done before the counter is connected, so that the starting selection is not counted as a
    // move.
    if (test.start.x() >= 0)
        grid.selectCell(test.start.x(), test.start.y());
    int selecting = 0;
    QObject::connect(&grid, &BoardGrid::cellSelecting, [&] { ++selecting; });

    for (const auto &[key, modifiers] : test.keys)
        QTest::keyClick(&grid, key, modifiers);
    EXPECT_EQ(selection(), test.end);
    EXPECT_EQ(selecting, test.selectingSignals);
}

const Qt::KeyboardModifiers None = Qt::NoModifier;
// The "Arrows" case goes from (1, 1) through (2, 1), (2, 2), (1, 2) and (0, 2) to (0, 1), which
// makes five moves and five signals. Tab moves right like the arrow and stops in the last column;
// it does not go on to the next row.
INSTANTIATE_TEST_SUITE_P(
    Keys, BoardGridKeys,
    ::testing::Values(
        KeyCase{"FirstArrowSelectsTheOrigin", {-1, -1}, {{Qt::Key_Left, None}}, {0, 0}, 1},
        KeyCase{"FirstTabSelectsTheOrigin", {-1, -1}, {{Qt::Key_Tab, None}}, {0, 0}, 1},
        KeyCase{"Arrows", {1, 1},
                {{Qt::Key_Right, None}, {Qt::Key_Down, None}, {Qt::Key_Left, None},
                 {Qt::Key_Left, None}, {Qt::Key_Up, None}},
                {0, 1}, 5},
        KeyCase{"StopAtTheTopLeft", {0, 0}, {{Qt::Key_Left, None}, {Qt::Key_Up, None}}, {0, 0}, 0},
        KeyCase{"StopAtTheBottomRight", {3, 2},
                {{Qt::Key_Right, None}, {Qt::Key_Down, None}, {Qt::Key_Tab, None}}, {3, 2}, 0},
        KeyCase{"TabMovesRight", {1, 2}, {{Qt::Key_Tab, None}, {Qt::Key_Tab, None}}, {3, 2}, 2},
        KeyCase{"BacktabMovesLeft", {2, 0}, {{Qt::Key_Backtab, Qt::ShiftModifier}}, {1, 0}, 1},
        KeyCase{"ShiftTabMovesLeft", {2, 0}, {{Qt::Key_Tab, Qt::ShiftModifier}}, {1, 0}, 1},
        KeyCase{"ModifiersDoNotChangeArrows", {2, 1}, {{Qt::Key_Right, Qt::ShiftModifier}}, {3, 1}, 1},
        KeyCase{"TypingChangesNothing", {1, 1},
                {{Qt::Key_A, None}, {Qt::Key_1, None}, {Qt::Key_Return, None}, {Qt::Key_Space, None},
                 {Qt::Key_PageDown, None}, {Qt::Key_Home, None}},
                {1, 1}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BoardGridTest, TabKeepsTheFocusInTheGrid)
{
    QWidget window;
    QWidget before(&window);
    // Widgets that accept the focus stand before and after the grid, so a Tab or Backtab that the
    // grid let through would have somewhere to go.
    before.setFocusPolicy(Qt::StrongFocus);
    BoardGrid inWindow(&window);
    QWidget after(&window);
    after.setFocusPolicy(Qt::StrongFocus);
    inWindow.setColumnCount(4, 10);
    inWindow.setRowCount(3);
    window.show();
    window.activateWindow();
    inWindow.setFocus();
    processPendingEvents();
    // Without the focus at the start the checks below would say nothing about the keys.
    ASSERT_TRUE(inWindow.hasFocus());

    QTest::keyClick(&inWindow, Qt::Key_Tab);
    QTest::keyClick(&inWindow, Qt::Key_Tab);
    QTest::keyClick(&inWindow, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(inWindow.hasFocus());
    // The first Tab selects column 0, the second moves to 1 and the Backtab returns to 0, so the
    // keys reached the grid and were not just lost.
    EXPECT_EQ(inWindow.selectedColumn(), 0);
}

TEST_F(BoardGridTest, MovingTheSelectionScrollsItIntoView)
{
    // The board is 400 pixels each way in a window of 120 x 100, so cell (25, 25) starts out of
    // view and the keys have to scroll to it.
    shape(40, 40, 10, {120, 100});
    grid.selectCell(0, 0);
    for (int i = 0; i < 25; ++i) {
        QTest::keyClick(&grid, Qt::Key_Right);
        QTest::keyClick(&grid, Qt::Key_Down);
    }
    EXPECT_EQ(selection(), QPoint(25, 25));
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.cellRect(25, 25)));

    // The same in the other direction, up and to the left, and by a call instead of a key.
    grid.selectCell(2, 3);
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.cellRect(2, 3)));
}

// The main window's key handler resizes the board on arrow keys while click
// editing is off, and the move must see the new shape.
TEST_F(BoardGridTest, KeyHookRunsBeforeTheGridsOwnHandling)
{
    shape(31, 5);
    grid.selectCell(30, 0);
    std::vector<std::tuple<int, QPoint>> hookCalls;
    grid.setKeyDownHook([&](QKeyEvent *event) {
        // Notes the selection as the hook finds it, before the grid acts on the key.
        hookCalls.emplace_back(event->key(), selection());
        if (event->key() == Qt::Key_Left)
            grid.setColumnCount(grid.columnCount() - 1, 10);
    });

    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.columnCount(), 30);
    EXPECT_EQ(selection(), QPoint(28, 0)) << "clamped to 29 by the hook, then moved left";

    QTest::keyClick(&grid, Qt::Key_Tab);
    QTest::keyClick(&grid, Qt::Key_X);
    // Each entry holds the selection the previous key left: 30 at the start, 28 after Left and 29
    // after Tab. The entry for X shows that the hook also gets keys which do not move the
    // selection.
    EXPECT_EQ(hookCalls, (std::vector<std::tuple<int, QPoint>>{
                             {Qt::Key_Left, {30, 0}}, {Qt::Key_Tab, {28, 0}}, {Qt::Key_X, {29, 0}}}));
}

// ---- a covered bottom strip ----

// The main window's bottom palette lies over the grid's bottom 64 pixels. The
// grid has the size it gets in a maximised 1920 x 1080 window: 1792 pixels
// between the side palettes and about 920 between the menu bar and the
// status bar.
class BoardGridCovered : public BoardGridTest {
protected:
    static constexpr int Covered = 64;
    const QSize maximised{1792, 920};

    void cover(int columns, int rows)
    {
        // Set before the grid is shown, so the first layout already leaves the strip free.
        grid.setCoveredBottom(Covered);
        shape(columns, rows, 10, maximised);
    }
    // The part of the grid nothing lies over, in grid coordinates.
    QRect uncovered() const { return QRect(0, 0, grid.width(), grid.height() - Covered); }
    // The viewport's place within the grid; onGrid adds its corner to a cell's rectangle, which
    // cellRect gives relative to the viewport.
    QRect port() const { return grid.viewport()->geometry(); }
    // A cell, or a scroll bar as it is drawn, in grid coordinates.
    QRect onGrid(int column, int row) const { return grid.cellRect(column, row).translated(port().topLeft()); }
    // Uses mapTo because a scroll area keeps its bars inside container widgets, so a bar's own
    // position is not in grid coordinates.
    QRect onGrid(const QWidget *bar) const { return QRect(bar->mapTo(&grid, QPoint(0, 0)), bar->size()); }
    void scrollToTheEnd()
    {
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    }
};

// A board size together with the bars it must bring up in the maximised window.
struct CoverCase {
    const char *name;
    int columns, rows;
    bool horizontalBar, verticalBar;
};

void PrintTo(const CoverCase &test, std::ostream *out)
{
    *out << test.name;
}

class BoardGridCoverShapes : public BoardGridCovered, public ::testing::WithParamInterface<CoverCase> {};

// Whatever bars the board needs, they and the cells stay out of the strip,
// the bars right below and beside the cells, and scrolling to the end shows
// the last cell whole in the uncovered part.
TEST_P(BoardGridCoverShapes, CellsAndBarsEndAboveTheStrip)
{
    const CoverCase &test = GetParam();
    cover(test.columns, test.rows);
    QScrollBar *horizontal = grid.horizontalScrollBar();
    QScrollBar *vertical = grid.verticalScrollBar();
    // Stops here if the wrong bars are shown, as the checks below would then pass or fail for
    // another shape than the case names.
    ASSERT_EQ(horizontal->isVisible(), test.horizontalBar);
    ASSERT_EQ(vertical->isVisible(), test.verticalBar);

    EXPECT_TRUE(uncovered().contains(port())) << "viewport bottom " << port().bottom();
    if (test.horizontalBar) {
        EXPECT_TRUE(uncovered().contains(onGrid(horizontal))) << "bar bottom " << onGrid(horizontal).bottom();
        // QRect's bottom() is the last row inside the rectangle, so a bar with no gap and no
        // overlap starts one further down.
        EXPECT_EQ(onGrid(horizontal).top(), port().bottom() + 1);
        EXPECT_EQ(onGrid(horizontal).width(), port().width());
    }
    if (test.verticalBar) {
        EXPECT_TRUE(uncovered().contains(onGrid(vertical))) << "bar bottom " << onGrid(vertical).bottom();
        // The vertical bar ends level with the cells and leaves the corner beside the horizontal
        // bar free.
        EXPECT_EQ(onGrid(vertical).bottom(), port().bottom());
    }

    scrollToTheEnd();
    EXPECT_TRUE(port().contains(onGrid(test.columns - 1, test.rows - 1)));
    // The range is the content less what the viewport shows, and 0 when everything fits, where the
    // difference would be negative.
    EXPECT_EQ(horizontal->maximum(), std::max(0, test.columns * 10 - port().width()));
    EXPECT_EQ(vertical->maximum(), std::max(0, test.rows * 10 - port().height()));
}

// The strip leaves 856 of the 920 pixels. A board of 100 rows (1000 pixels) exceeds both, 90 rows
// (900) exceed only the 856, and 80 rows (800) fit. Across, 180 columns (1800 pixels) exceed the
// 1792, while 170 (1700) leave room for a vertical bar as well.
INSTANTIATE_TEST_SUITE_P(
    Cover, BoardGridCoverShapes,
    ::testing::Values(CoverCase{"WiderAndTaller", 180, 100, true, true},
                      CoverCase{"WiderOnly", 180, 60, true, false},
                      CoverCase{"TallerOnly", 170, 100, false, true},
                      // Fits the whole grid, but not what the strip leaves of it.
                      CoverCase{"TallerThanTheUncoveredPartOnly", 170, 90, false, true},
                      CoverCase{"Fits", 170, 80, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BoardGridCovered, UncoveringGivesTheUsualLayoutBack)
{
    // A grid that never had a strip serves as the measure, so the test needs no numbers for the
    // style's bar and frame sizes.
    BoardGrid plain;
    plain.setColumnCount(180, 10);
    plain.setRowCount(100);
    plain.resize(maximised);
    plain.show();
    // The event processing in here also settles the layout of the plain grid, which was shown just
    // before.
    cover(180, 100);
    grid.setCoveredBottom(0);
    processPendingEvents();

    EXPECT_EQ(port(), plain.viewport()->geometry());
    EXPECT_EQ(onGrid(grid.horizontalScrollBar()), QRect(plain.horizontalScrollBar()->mapTo(&plain, QPoint(0, 0)),
                                                        plain.horizontalScrollBar()->size()));
    EXPECT_EQ(onGrid(grid.verticalScrollBar()), QRect(plain.verticalScrollBar()->mapTo(&plain, QPoint(0, 0)),
                                                      plain.verticalScrollBar()->size()));
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum());
}

// The bars keep to the uncovered part through everything that lays them out
// again: a board that needs a bar less or more, a new size and a new style,
// each also where no scroll range changes with it.
TEST_F(BoardGridCovered, BarsStayAboveTheStripThroughRelayouts)
{
    cover(180, 100);
    // The changes build on one another, so their order matters. With 100 columns the horizontal
    // bar goes, and 180 columns bring it back in the narrower grid. With 40 rows (400 pixels) the
    // vertical bar goes, and 100 rows bring it back.
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"fewer columns", [&] { grid.setColumnCount(100, 10); }},
        {"narrower grid", [&] { grid.resize(1500, maximised.height()); }},
        {"new colours", [&] { grid.setStyleSheet("vetrolia--BoardGrid { background-color: #204060; }"); }},
        {"style sheet", [&] { grid.setStyleSheet("QScrollBar:horizontal { height: 20px; }"); }},
        {"more columns", [&] { grid.setColumnCount(180, 10); }},
        {"smaller grid", [&] { grid.resize(1200, 700); }},
        {"fewer rows", [&] { grid.setRowCount(40); }},
        {"more rows", [&] { grid.setRowCount(100); }},
        {"larger strip", [&] { grid.setCoveredBottom(Covered + 20); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        processPendingEvents();
        // Asks the grid for the strip's height instead of using Covered, because the last change
        // raises it from 64 to 84.
        const QRect free(0, 0, grid.width(), grid.height() - grid.coveredBottom());
        EXPECT_TRUE(free.contains(port()));
        for (QScrollBar *bar : {grid.horizontalScrollBar(), grid.verticalScrollBar()}) {
            if (bar->isVisible()) {
                EXPECT_TRUE(free.contains(onGrid(bar))) << "bar " << onGrid(bar).top() << ".." << onGrid(bar).bottom();
            }
        }
    }
    // The height set by the style sheet step still holds after the later changes, which shows that
    // the bars were placed with the style's size and not with an older one.
    EXPECT_EQ(onGrid(grid.horizontalScrollBar()).height(), 20);
}

// Down from row 80 to the last row of a maximised board: each step keeps the
// selected cell whole above the strip, and so do steps right to the last column.
TEST_F(BoardGridCovered, TheKeyboardScrollsTheSelectionIntoTheUncoveredPart)
{
    cover(180, 100);
    grid.selectCell(170, 80);
    for (int row = 81; row < 100; ++row) {
        QTest::keyClick(&grid, Qt::Key_Down);
        // An assertion, so that one lost key ends the test at once instead of failing each later
        // row.
        ASSERT_EQ(selection(), QPoint(170, row));
        EXPECT_TRUE(port().contains(onGrid(170, row))) << row;
    }
    for (int column = 171; column < 180; ++column) {
        QTest::keyClick(&grid, Qt::Key_Right);
        ASSERT_EQ(selection(), QPoint(column, 99));
        EXPECT_TRUE(port().contains(onGrid(column, 99))) << column;
    }
    // The last row is in view as a whole only when the grid is scrolled all the way down.
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
}

TEST_F(BoardGridCovered, ClicksAfterScrollingFindTheirCells)
{
    cover(180, 100);
    scrollToTheEnd();
    const int scrollX = grid.horizontalScrollBar()->value();
    const int scrollY = grid.verticalScrollBar()->value();
    // Both offsets have to be above 0, or a grid that ignored scrolling would pass as well.
    ASSERT_GT(scrollX, 0);
    ASSERT_GT(scrollY, 0);
    recordSignals();

    // Scrolled to the end, the last pixel of the viewport belongs to the last cell, (179, 99).
    const QPoint bottomRight(port().width() - 1, port().height() - 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, bottomRight);
    EXPECT_EQ(selection(), QPoint(179, 99));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, {3, 4});
    // The offset is added before dividing by the cell size: with an offset of 25, for example, x 3
    // is content pixel 28 and so column 2.
    EXPECT_EQ(selection(), QPoint((scrollX + 3) / 10, (scrollY + 4) / 10));
    EXPECT_EQ(events, (std::vector<std::string>{
                          "select 179,99 (was -1,-1)", "click 179,99",
                          "select " + std::to_string((scrollX + 3) / 10) + "," + std::to_string((scrollY + 4) / 10) +
                              " (was 179,99)",
                          "click " + std::to_string((scrollX + 3) / 10) + "," + std::to_string((scrollY + 4) / 10)}));
}

// The square between the moved bars is the style's corner, not the grid's
// own background showing through.
TEST_F(BoardGridCovered, TheCornerBetweenTheBarsIsPainted)
{
    // Two colours far apart, so the pixel checked below tells the style's corner from the grid's
    // background.
    grid.setStyleSheet("vetrolia--BoardGrid { background-color: #0000ff; } "
                       "QAbstractScrollArea::corner { background-color: #ff0000; }");
    cover(180, 100);
    // The corner takes its left edge and width from the vertical bar and its top and height from
    // the horizontal one.
    const QRect corner(onGrid(grid.verticalScrollBar()).left(), onGrid(grid.horizontalScrollBar()).top(),
                       grid.verticalScrollBar()->width(), grid.horizontalScrollBar()->height());
    // Grabs the whole grid, because the corner lies outside the viewport.
    const QImage image = grid.grab().toImage();
    EXPECT_EQ(image.pixelColor(corner.center()), QColor(Qt::red));
    EXPECT_TRUE(uncovered().contains(corner));
}

// ---- painting ----

TEST_F(BoardGridTest, DrawHookVisitsEachCellOnceColumnByColumn)
{
    shape(3, 2, 10);
    grid.setColumnWidth(1, 20);
    grid.setColumnWidth(2, 15);
    grid.setRowHeight(12);
    std::vector<std::tuple<int, QRect, int>> calls;
    grid.setDrawCellHook([&](QPainter &, int c, const QRect &bounds, int r) { calls.emplace_back(c, bounds, r); });

    // grab() paints before it returns, so the hook has made all its calls by the next line.
    grid.viewport()->grab();
    // The columns start at 0, 10 and 30, the sums of the widths before them, and the rows at 0 and
    // 12. Both rows of a column come before the next column.
    EXPECT_EQ(calls, (std::vector<std::tuple<int, QRect, int>>{
                         {0, QRect(0, 0, 10, 12), 0}, {0, QRect(0, 12, 10, 12), 1},
                         {1, QRect(10, 0, 20, 12), 0}, {1, QRect(10, 12, 20, 12), 1},
                         {2, QRect(30, 0, 15, 12), 0}, {2, QRect(30, 12, 15, 12), 1}}));
}

TEST_F(BoardGridTest, DrawHookSeesOnlyTheCellsInViewAtViewportPositions)
{
    shape(50, 50, 10, {120, 100});
    // An offset of 25 cuts through column 2, which covers 20 to 29 and is still drawn in part,
    // while 40 starts exactly at row 4.
    grid.horizontalScrollBar()->setValue(25);
    grid.verticalScrollBar()->setValue(40);
    const QRect port = grid.viewport()->rect();
    std::vector<QPoint> cells;
    grid.setDrawCellHook([&](QPainter &, int c, const QRect &bounds, int r) {
        // The hook gets its bounds with the scrolling already taken off, in the same coordinates
        // as cellRect.
        EXPECT_EQ(bounds, grid.cellRect(c, r));
        EXPECT_TRUE(bounds.intersects(port));
        cells.emplace_back(c, r);
    });

    grid.viewport()->grab();
    // The cell that holds the last visible pixel: a viewport 100 wide, for example, ends at
    // content pixel 124, in column 12.
    const int lastColumn = (25 + port.width() - 1) / 10;
    const int lastRow = (40 + port.height() - 1) / 10;
    // Both ends count, hence the + 1. The size must be right before front() and back() are read
    // below.
    ASSERT_EQ(cells.size(), std::size_t((lastColumn - 2 + 1) * (lastRow - 4 + 1)));
    EXPECT_EQ(cells.front(), QPoint(2, 4));
    EXPECT_EQ(cells.back(), QPoint(lastColumn, lastRow));
}

// Large cells so that glyphs cover many pixels.
class BoardGridPaint : public BoardGridTest {
protected:
    CellTexts texts;
    const QColor background{255, 255, 200};
    const QColor lines{0, 0, 120};

    void SetUp() override
    {
        QPalette palette = grid.palette();
        // The grid takes its background from Base and its lines from Mid. Fixed colours let the
        // pixel checks compare exactly.
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Mid, lines);
        grid.setPalette(palette);
        shape(4, 3, 40);
        grid.setTextFontSize(36);
        // The grid keeps reading this object through the pointer, so a text set later in a test
        // shows at the next paint.
        grid.setTexts(&texts);
    }

    QImage paint() { return grid.viewport()->grab().toImage(); }

    // The pixels inside a cell (its lines excluded) that differ from the
    // background, as a bounding box and a count of those matching `want`.
    struct Ink {
        QRect box;
        int matching = 0;
    };
    Ink inkIn(const QImage &image, int column, int row, std::function<bool(QColor)> want = {})
    {
        Ink ink;
        // A cell's lines are its last pixel column and its last pixel row, so a cell of 40 pixels
        // leaves 39 x 39 to look at.
        const QRect cell = grid.cellRect(column, row).adjusted(0, 0, -1, -1);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel == background)
                    continue;
                // Joining a null rectangle with another gives the other, so the first differing
                // pixel starts the box and a blank cell leaves it null.
                ink.box |= QRect(x, y, 1, 1);
                if (want && want(pixel))
                    ++ink.matching;
            }
        return ink;
    }
};

TEST_F(BoardGridPaint, BackgroundAndLinesComeFromThePalette)
{
    const QImage image = paint();
    const QRect cell = grid.cellRect(1, 1);
    EXPECT_EQ(image.pixelColor(cell.center()), background);
    EXPECT_EQ(image.pixelColor(cell.right(), cell.center().y()), lines);
    EXPECT_EQ(image.pixelColor(cell.center().x(), cell.bottom()), lines);
    // Each cell draws only its right and bottom line; the line along its left edge belongs to the
    // cell before it.
    EXPECT_EQ(image.pixelColor(cell.left(), cell.center().y()), background);
    EXPECT_TRUE(inkIn(image, 1, 1).box.isNull());
}

TEST_F(BoardGridPaint, TextsAppearInTheirCellsInTheTextColour)
{
    grid.setTextColor(Qt::red);
    texts.set(1, 0, OneText);
    texts.set(2, 2, chessText(0));
    const QImage image = paint();

    // The limits keep out pixels at a glyph's edge, which are blended with the pale background and
    // therefore have too much green and blue.
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    EXPECT_GT(inkIn(image, 1, 0, red).matching, 20);
    EXPECT_GT(inkIn(image, 2, 2, red).matching, 20);
    for (QPoint empty : {QPoint(0, 0), QPoint(2, 0), QPoint(1, 1), QPoint(3, 2)})
        EXPECT_TRUE(inkIn(image, empty.x(), empty.y()).box.isNull()) << empty.x() << "," << empty.y();
}

// Texts already on the board take a new colour, size or line colour at
// once, not only when their cell changes.
TEST_F(BoardGridPaint, TextsAlreadyDrawnFollowNewColourSizeAndLines)
{
    grid.setTextColor(Qt::red);
    texts.set(1, 0, OneText);
    const QRect large = inkIn(paint(), 1, 0).box;

    // No text is set again from here on, so a glyph kept from the old style would show up as red.
    grid.setTextColor(Qt::green);
    auto green = [](QColor c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; };
    EXPECT_GT(inkIn(paint(), 1, 0, green).matching, 20);

    grid.setLineColor(QColor(200, 0, 200));
    const QRect cell = grid.cellRect(2, 1);
    EXPECT_EQ(paint().pixelColor(cell.right(), cell.center().y()), QColor(200, 0, 200));

    grid.setTextFontSize(12);
    // Going from 36 to 12 cuts the height to about a third; asking for less than half leaves room
    // for rounding.
    EXPECT_LT(inkIn(paint(), 1, 0).box.height(), large.height() / 2);
}

TEST_F(BoardGridPaint, TextsAreCentredInTheirCells)
{
    for (CellCode code : {OneText, ZeroText, chessText(3), smileText(0), smileText(7)}) {
        texts.set(1, 1, code);
        const QImage image = paint();
        // Taken as QRectF because a QRect's centre is rounded down to a whole pixel. The tolerance
        // of 4 allows for glyphs whose ink does not sit evenly around their middle.
        const QPointF centre = QRectF(inkIn(image, 1, 1).box).center();
        const QPointF want = QRectF(grid.cellRect(1, 1).adjusted(0, 0, -1, -1)).center();
        EXPECT_NEAR(centre.x(), want.x(), 4) << int(code);
        EXPECT_NEAR(centre.y(), want.y(), 4) << int(code);
    }
}

TEST_F(BoardGridPaint, TextsTooLargeForTheirCellAreClippedToIt)
{
    grid.setTextFontSize(70);
    texts.set(1, 1, smileText(1));
    const QImage image = paint();
    // Ink right up to each edge shows that the text really is too large for the cell, and the
    // blank neighbours show that the rest was cut off.
    EXPECT_EQ(inkIn(image, 1, 1).box, grid.cellRect(1, 1).adjusted(0, 0, -1, -1));
    for (QPoint around : {QPoint(0, 1), QPoint(2, 1), QPoint(1, 0), QPoint(1, 2)})
        EXPECT_TRUE(inkIn(image, around.x(), around.y()).box.isNull()) << around.x() << "," << around.y();
}

TEST_F(BoardGridPaint, EmojiKeepTheirOwnColours)
{
    grid.setTextColor(Qt::blue);
    texts.set(0, 0, smileText(1));
    // Blue text cannot give such pixels, so they have to come from the emoji's own colours. The
    // background is kept out too, as its blue is 200.
    auto yellowish = [](QColor c) { return c.red() > 180 && c.green() > 140 && c.blue() < 100; };
    EXPECT_GT(inkIn(paint(), 0, 0, yellowish).matching, 100);
}

TEST_F(BoardGridPaint, TheSelectedCellIsFramedAboveTheHooksFills)
{
    grid.selectCell(1, 1);
    grid.setDrawCellHook([](QPainter &painter, int, const QRect &bounds, int) {
        // Each fill reaches 4 pixels into the cells around it, so fills of later neighbours also
        // cover the edge of the selected cell. Its frame shows only if it is drawn after all the
        // hook calls.
        painter.fillRect(bounds.adjusted(-4, -4, 4, 4), Qt::green);
    });
    const QImage image = paint();
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    const QRect cell = grid.cellRect(1, 1);
    EXPECT_EQ(image.pixelColor(cell.left(), cell.center().y()), highlight);
    EXPECT_EQ(image.pixelColor(cell.center().x(), cell.top() + 1), highlight);
    // The frame leaves the middle as the hook painted it, and the unselected cell below has no
    // highlight at its edge.
    EXPECT_EQ(image.pixelColor(cell.center()), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(grid.cellRect(2, 2).left(), grid.cellRect(2, 2).center().y()),
              QColor(Qt::green));
}

// The preview tints its cells, leaving the lines, and goes with a drag that
// leaves the board or drops on it.
TEST_F(BoardGridPaint, ThePreviewTintsItsCellsUntilADragLeavesOrDrops)
{
    grid.setPreview({{1, 1}, {2, 1}, {9, 9}}); // the last is off the grid
    QImage image = paint();
    for (const QPoint tinted : {QPoint(1, 1), QPoint(2, 1)}) {
        const QRect cell = grid.cellRect(tinted.x(), tinted.y());
        // Only a difference is asked for, so the preview's colour may change without touching this
        // test.
        EXPECT_NE(image.pixelColor(cell.center()), background);
        EXPECT_EQ(image.pixelColor(cell.right(), cell.center().y()), lines);
    }
    // Kept to check later that a second preview takes the same tint.
    const QColor tint = image.pixelColor(grid.cellRect(1, 1).center());
    EXPECT_EQ(image.pixelColor(grid.cellRect(0, 1).center()), background);
    EXPECT_EQ(image.pixelColor(grid.cellRect(3, 1).center()), background);

    // Qt hands a drag's leave and drop to the widget that took its entry.
    QMimeData data;
    // The events hold only a pointer to the data, so it is declared outside the lambda and
    // outlives them.
    data.setText(QStringLiteral("x"));
    const QPoint at = grid.cellRect(1, 1).center();
    const auto enter = [&] {
        QDragEnterEvent entered(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &entered);
        ASSERT_TRUE(entered.isAccepted());
    };
    enter();
    QDragLeaveEvent leave;
    QApplication::sendEvent(grid.viewport(), &leave);
    EXPECT_TRUE(grid.preview().empty());
    EXPECT_EQ(paint().pixelColor(grid.cellRect(1, 1).center()), background);

    grid.setPreview({{1, 1}});
    EXPECT_EQ(paint().pixelColor(grid.cellRect(1, 1).center()), tint);
    // The leave above ended the first drag, so the drop needs an entry of its own.
    enter();
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &drop);
    EXPECT_TRUE(grid.preview().empty());
}

// The font-size rule gives 2 px for 40 x 8 cells; sizes below 1 are drawn
// at 1 px rather than at the font's default size.
TEST_F(BoardGridPaint, TinyFontSizesStillPaint)
{
    texts.set(0, 0, OneText);
    texts.set(1, 0, smileText(3));
    grid.setTextFontSize(2);
    const QImage tiny = paint();
    EXPECT_FALSE(inkIn(tiny, 0, 0).box.isNull());
    EXPECT_FALSE(inkIn(tiny, 1, 0).box.isNull());

    for (int size : {1, 0, -3}) {
        grid.setTextFontSize(size);
        const QRect ink = inkIn(paint(), 0, 0).box;
        EXPECT_FALSE(ink.isNull()) << size;
        // A font that fell back to its default size would be taller than this; 3 pixels leave room
        // for blurred edges.
        EXPECT_LE(ink.height(), 3) << size;
    }
}

// ---- repaint coalescing ----

TEST_F(BoardGridTest, RequestsBeforeThePaintFoldIntoOne)
{
    shape(5, 5);
    // With no interval to wait for, only the folding of requests can keep the number of paints
    // down.
    grid.setFrameInterval(0);
    // Read after shape(), so the paints from showing the grid are not counted.
    const quint64 before = grid.paintCount();

    for (int i = 0; i < 50; ++i)
        grid.requestRepaint();
    processPendingEvents();
    EXPECT_EQ(grid.paintCount(), before + 1);

    grid.requestRepaint();
    processPendingEvents();
    EXPECT_EQ(grid.paintCount(), before + 2) << "a request after a paint gets its own";
}

TEST_F(BoardGridTest, RequestsWithinTheFrameIntervalWaitForOneFinalPaint)
{
    // So long that it cannot run out during the test. It is set before shape(), whose paint then
    // counts as the last one.
    grid.setFrameInterval(3'600'000);
    shape(5, 5);
    const quint64 before = grid.paintCount();

    for (int i = 0; i < 50; ++i) {
        grid.requestRepaint();
        grid.setTextColor(QColor(i, 0, 0));
        // Switches between 5 and 6 columns, so changes of shape have to wait for the interval like
        // plain requests.
        grid.setColumnCount(5 + i % 2, 10);
        processPendingEvents();
    }
    EXPECT_EQ(grid.paintCount(), before) << "the last paint was less than an interval ago";
    EXPECT_TRUE(grid.repaintScheduled());

    // The shorter interval has to release the waiting paint by itself, as nothing asks for one
    // again.
    grid.setFrameInterval(0);
    processPendingEvents();
    EXPECT_EQ(grid.paintCount(), before + 1);
    EXPECT_FALSE(grid.repaintScheduled());
    // A further round shows that the 50 requests left nothing behind.
    processPendingEvents();
    EXPECT_EQ(grid.paintCount(), before + 1);
}

TEST_F(BoardGridTest, SettersAskForARepaint)
{
    shape(5, 5);
    grid.setFrameInterval(0);
    // Each change must lead to exactly one paint: none would leave the old picture standing, and
    // two would mean that it went round the folding of requests.
    const std::vector<std::function<void()>> setters = {
        [&] { grid.setColumnCount(6, 10); }, [&] { grid.setColumnWidth(0, 14); },
        [&] { grid.setRowCount(7); },        [&] { grid.setRowHeight(11); },
        [&] { grid.setTextFontSize(9); },    [&] { grid.setTextColor(Qt::red); },
        [&] { grid.setTexts(nullptr); },     [&] { grid.selectCell(1, 1); }};
    for (std::size_t i = 0; i < setters.size(); ++i) {
        const quint64 before = grid.paintCount();
        setters[i]();
        processPendingEvents();
        EXPECT_EQ(grid.paintCount(), before + 1) << "setter " << i;
    }
}

// ---- glyph cache ----

TEST(GlyphCache, DrawsEachTextOnceForAStyle)
{
    GlyphCache cache;
    // EmptyText and CellCodeCount lie on either side of the codes that have a glyph; both give a
    // null pixmap and take no place in the cache.
    EXPECT_TRUE(cache.glyph(EmptyText, 12, Qt::cyan, 1).isNull());
    EXPECT_TRUE(cache.glyph(CellCodeCount, 12, Qt::cyan, 1).isNull());
    for (int code = ZeroText; code < CellCodeCount; ++code)
        EXPECT_FALSE(cache.glyph(CellCode(code), 12, Qt::cyan, 1).isNull()) << code;
    EXPECT_EQ(cache.size(), CellCodeCount - 1);

    // The cache key names a pixmap's contents, so the same key means the stored glyph came back
    // and was not drawn again.
    const qint64 first = cache.glyph(OneText, 12, Qt::cyan, 1).cacheKey();
    EXPECT_EQ(cache.glyph(OneText, 12, Qt::cyan, 1).cacheKey(), first);
    EXPECT_EQ(cache.size(), CellCodeCount - 1);
}

// The colour of a glyph's most opaque pixel.
QColor inkColour(const QPixmap &glyph)
{
    // This format does not multiply the colour by the alpha, so a pixel keeps its pure colour even
    // where it is partly transparent.
    const QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    // Starts at alpha 0, so a glyph without any ink gives transparent back.
    QColor best(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > best.alpha())
                best = image.pixelColor(x, y);
    return best;
}

TEST(GlyphCache, AnotherStyleDropsTheOldGlyphsAndDrawsInTheNewOne)
{
    GlyphCache cache;
    for (CellCode code : {OneText, chessText(0), smileText(0)})
        cache.glyph(code, 12, Qt::cyan, 1);
    // Kept as a value, since the next style drops the glyph it was measured on.
    const QSize small = cache.glyph(OneText, 12, Qt::cyan, 1).size();
    EXPECT_EQ(inkColour(cache.glyph(OneText, 12, Qt::cyan, 1)), QColor(Qt::cyan));

    const QPixmap &larger = cache.glyph(OneText, 24, Qt::cyan, 1);
    // All three glyphs of the old size are gone and only the new one is held.
    EXPECT_EQ(cache.size(), 1);
    EXPECT_GT(larger.height(), small.height());

    // Leaves a single cyan glyph in the cache, which the request for red below must drop, so the
    // size stays at 1.
    cache.glyph(chessText(0), 12, Qt::cyan, 1);
    EXPECT_EQ(inkColour(cache.glyph(OneText, 12, Qt::red, 1)), QColor(Qt::red));
    EXPECT_EQ(cache.size(), 1);

    // The pixel ratio is part of the style, so a change of it alone also empties the cache.
    const QPixmap &sharp = cache.glyph(OneText, 12, Qt::red, 2);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(sharp.devicePixelRatio(), 2);
    // A pixmap's size is in device pixels, so at ratio 2 the same text takes twice as many each
    // way.
    EXPECT_EQ(sharp.size(), small * 2);
}

// ---- notes over the cells ----

class BoardGridNotes : public BoardGridPaint {
protected:
    // The notes hand the grid pointers to these, so they have to live as long as it may paint with
    // them.
    NeighbourCounts counts{};
    FOMATRIX now, next;

    void SetUp() override
    {
        // Runs first, because it shapes the grid to 4 x 3 cells of 40 pixels and sets the colours
        // the ink checks rely on.
        BoardGridPaint::SetUp();
        counts.fill(0);
        counts[cellIndex(0, 0)] = 3;
        counts[cellIndex(1, 0)] = 5;
        counts[cellIndex(2, 0)] = 3;
        now.set(1, 1, true);  // dies
        next.set(2, 1, true); // is born
        now.set(3, 1, true);  // stays
        next.set(3, 1, true);
    }
    void showNotes(bool withCounts, bool withMarks)
    {
        // The grid calls this function later, when it paints, so the two flags are captured by
        // value; the boards are reached through the fixture. A null pointer leaves that kind of
        // note out.
        grid.setCellNotes([=, this] {
            return CellNotes{withCounts ? &counts : nullptr, nullptr, withMarks ? &now : nullptr,
                             withMarks ? &next : nullptr};
        });
    }
    // The cell's pixels as they are painted, the lines left out.
    QImage cellImage(const QImage &image, int column, int row)
    {
        // Cut out as an image of its own, so two cells can be compared wherever they lie on the
        // board.
        return image.copy(grid.cellRect(column, row).adjusted(0, 0, -1, -1));
    }
    static int pixelsLike(const QImage &image, const QColor &colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                // The comparison applies to the whole sum and adds 0 or 1. Being 10 off in each
                // channel makes 30 and counts; 20 off in each makes 60 and does not.
                n += std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                         std::abs(p.blue() - colour.blue()) < 60;
            }
        return n;
    }
};

// Each cell shows its own count, in its top-left corner; equal counts look
// alike, different ones do not, and nothing shows without the notes.
TEST_F(BoardGridNotes, CountsShowInTheCornerOfEachCell)
{
    const QImage plain = paint();
    showNotes(true, false);
    const QImage noted = paint();
    const QImage three = cellImage(noted, 0, 0), five = cellImage(noted, 1, 0), alsoThree = cellImage(noted, 2, 0);
    EXPECT_NE(three, cellImage(plain, 0, 0));
    // Cells 0 and 2 both hold a count of 3, so their pictures have to match pixel for pixel.
    EXPECT_EQ(three, alsoThree);
    EXPECT_NE(three, five);
    const Ink ink = inkIn(noted, 0, 0);
    const QRect cell = grid.cellRect(0, 0);
    EXPECT_LT(ink.box.right(), cell.center().x()) << "in the left half";
    EXPECT_LE(ink.box.bottom(), cell.center().y()) << "in the top half";
    EXPECT_LE(ink.box.right(), cell.center().x());

    // An empty function takes the notes away again, and the picture must return to exactly what it
    // was before.
    grid.setCellNotes({});
    EXPECT_EQ(paint(), plain);
}

// No live neighbours: only a live cell says so, a dead one stays blank.
TEST_F(BoardGridNotes, AZeroShowsOnLiveCellsOnly)
{
    counts[cellIndex(0, 2)] = 0;
    counts[cellIndex(1, 2)] = 0;
    FOMATRIX counted;
    counted.set(0, 2, true);
    const QImage plain = paint();
    // The two pointers left out are null, so no marks are drawn; the second one given is the board
    // that tells which cells are alive.
    grid.setCellNotes([&] { return CellNotes{&counts, &counted}; });
    const QImage noted = paint();
    EXPECT_NE(cellImage(noted, 0, 2), cellImage(plain, 0, 2));
    EXPECT_EQ(cellImage(noted, 1, 2), cellImage(plain, 1, 2));
}

TEST_F(BoardGridNotes, CountsNeedCellsLargeEnoughToReadThem)
{
    showNotes(true, false);
    // The last size that is too small and the first that is large enough, so the limit itself is
    // tested.
    for (const int size : {MinCountCellSize - 1, MinCountCellSize}) {
        SCOPED_TRACE(size);
        // The columns keep the 40 pixels they got in SetUp, because only added columns take a new
        // width; it is the row height that takes the two sizes.
        shape(4, 3, size);
        const QImage noted = paint();
        // The plain picture has to be taken at the same cell size, so the notes are removed for it
        // and put back for the next round.
        grid.setCellNotes({});
        const QImage plain = paint();
        EXPECT_EQ(cellImage(noted, 0, 0) != cellImage(plain, 0, 0), size >= MinCountCellSize);
        showNotes(true, false);
    }
}

// A cell about to be born is framed, one about to die crossed, in colours of
// their own; a cell that stays has no mark.
TEST_F(BoardGridNotes, TheNextGenerationsChangesAreMarked)
{
    showNotes(false, true);
    const QImage image = paint();
    EXPECT_GT(pixelsLike(cellImage(image, 2, 1), BornMarkColor), 20);
    EXPECT_EQ(pixelsLike(cellImage(image, 2, 1), DyingMarkColor), 0);
    EXPECT_GT(pixelsLike(cellImage(image, 1, 1), DyingMarkColor), 20);
    EXPECT_EQ(pixelsLike(cellImage(image, 1, 1), BornMarkColor), 0);
    // Column 0 is dead in both generations and column 3 alive in both, so neither changes and
    // neither may show a mark.
    for (const int column : {0, 3}) {
        EXPECT_EQ(pixelsLike(cellImage(image, column, 1), BornMarkColor), 0) << column;
        EXPECT_EQ(pixelsLike(cellImage(image, column, 1), DyingMarkColor), 0) << column;
    }
}

} // namespace
