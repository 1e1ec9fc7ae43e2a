// Drawing on the board with the mouse (painting with the left button,
// erasing with the right), turning and mirroring placed shapes, and the
// preview of where a placement lands.
//
// Mouse events are built by hand and sent to the board, with the buttons a
// hand holds, so nothing waits for time to pass; the real pointer's stroke
// is in RealDragTest.
#include "BoardCells.h"
#include "MainWindowTest.h"
#include "core/Drawing.h"
#include "patterns/PaletteShapes.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>

#include <string>
#include <vector>

using namespace vetrolia;

namespace {

CellSet cellsOf(const std::vector<CellPosition> &cells)
{
    CellSet set;
    for (const CellPosition cell : cells)
        set.insert({cell.col, cell.row});
    return set;
}

CellSet lineThrough(const std::vector<CellPosition> &points)
{
    CellSet cells;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        for (const CellPosition cell : cellLine(points[k], points[k + 1]))
            cells.insert({cell.col, cell.row});
    if (points.size() == 1)
        cells.insert({points[0].col, points[0].row});
    return cells;
}

// Where a shape lands: its cells turned as asked, moved to the anchor, clipped at the board's edge.
CellSet landing(const PaletteShape &shape, Orientation o, CellPosition at, BoardSize size)
{
    const OrientedShape turned(shape, o);
    return cellsOf(stampTargets(turned.shape(), at.col, at.row, size));
}

class DrawingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startStopped();
        // Small cells, so that the whole board is in view and every cell under the pointer.
        form->ColWidthSpinBox->setValue(form->ColWidthSpinBox->minimum());
        form->RowHeightSpinBox->setValue(form->RowHeightSpinBox->minimum());
        showActive();
        processPendingEvents();
        form->Timer1->stop();
        // Steps the start-up's ticks asked for would land in the middle of a test.
        ASSERT_TRUE(form->drainStepThreads());
        form->ClearActionExecute();
        ASSERT_TRUE(form->StringGrid1->hasFocus());
        const QRect last = grid().cellRect(form->ColCount - 1, form->RowCount - 1);
        ASSERT_TRUE(grid().viewport()->rect().contains(last)) << "the whole board is in view";
    }

    BoardGrid &grid() { return *form->StringGrid1; }
    BoardSize size() const { return form->boardSize(); }

    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, CellPosition cell)
    {
        const QPoint at = grid().cellRect(cell.col, cell.row).center();
        QMouseEvent event(type, at, grid().viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(grid().viewport(), &event);
    }

    // A press on the first point, one move to each of the others, the release on the last.
    void stroke(Qt::MouseButton button, const std::vector<CellPosition> &points)
    {
        mouse(QEvent::MouseButtonPress, button, button, points.front());
        for (std::size_t k = 1; k < points.size(); ++k)
            mouse(QEvent::MouseMove, Qt::NoButton, button, points[k]);
        mouse(QEvent::MouseButtonRelease, button, Qt::NoButton, points.back());
    }

    void hover(CellPosition cell) { mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, cell); }

    void clickEditing(bool on)
    {
        if (form->cur != on)
            form->ActionClickEnableExecute();
    }

    void expectBoards(const CellSet &expected)
    {
        EXPECT_EQ(liveCells(form->Matrix), expected);
        EXPECT_EQ(liveCells(form->NewMatrix), expected);
    }

    // The live cells an action adds to the board.
    template <typename Action>
    CellSet added(Action action)
    {
        const CellSet before = liveCells(form->NewMatrix);
        action();
        CellSet after = liveCells(form->NewMatrix);
        for (const Cell &cell : before)
            after.erase(cell);
        return after;
    }

    void key(Qt::Key k) { QTest::keyClick(form->StringGrid1, k); }
    void key(char c) { QTest::keyClick(form->StringGrid1, c); }

    std::unique_ptr<QMimeData> paletteDrag(int tag)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(PalettePicture::MimeType, QByteArray::number(tag));
        return data;
    }
    void dragOverBoard(const QMimeData &data, CellPosition cell)
    {
        const QPoint at = grid().cellRect(cell.col, cell.row).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid().viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid().viewport(), &move);
    }
    void dropOnBoard(const QMimeData &data, CellPosition cell)
    {
        QDropEvent drop(grid().cellRect(cell.col, cell.row).center(), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(grid().viewport(), &drop);
    }
};

// --- Painting ------------------------------------------------------------------------------

// A fast hand reports far cells; the stroke between them is the line a slow
// hand, reporting every cell, paints.
TEST_F(DrawingTest, FastAndSlowStrokesPaintTheSameUnbrokenLine)
{
    clickEditing(true);
    const std::vector<CellPosition> corners = {{5, 5}, {40, 20}, {12, 30}, {12, 31}};
    stroke(Qt::LeftButton, corners);
    const CellSet fast = liveCells(form->NewMatrix);
    EXPECT_EQ(fast, lineThrough(corners));
    EXPECT_EQ(grid().selectedColumn(), 12) << "the selection follows the pointer";
    EXPECT_EQ(grid().selectedRow(), 31);

    form->ClearActionExecute();
    std::vector<CellPosition> slow{corners.front()};
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
        const std::vector<CellPosition> line = cellLine(corners[k], corners[k + 1]);
        slow.insert(slow.end(), line.begin() + 1, line.end());
    }
    stroke(Qt::LeftButton, slow);
    expectBoards(fast);

    // A hundred cells in one move, at full speed.
    form->ClearActionExecute();
    stroke(Qt::LeftButton, {{5, 50}, {104, 50}});
    EXPECT_EQ(liveCells(form->Matrix).size(), 100u);
}

// The painted cells are click edits: recorded for undo in the order
// painted, so Ctrl+Z takes the newest; the stroke is one step back in time.
TEST_F(DrawingTest, UndoTakesTheNewestCellAndBackspaceTheWholeStroke)
{
    clickEditing(true);
    stroke(Qt::LeftButton, {{3, 3}, {3, 3}}); // one cell first
    const std::size_t before = form->history().size();
    stroke(Qt::LeftButton, {{10, 4}, {16, 4}});
    EXPECT_EQ(form->history().size(), before + 1);
    EXPECT_EQ(form->UndoList.last(), undoKey(16, 4));

    form->BackActionExecute();
    expectBoards({{3, 3}});
    form->ForwardActionExecute();
    form->UndoActionExecute();
    CellSet left = lineThrough({{10, 4}, {15, 4}});
    left.insert({3, 3});
    expectBoards(left);
}

// A generation that comes in the middle of a stroke finds what was drawn so
// far recorded as an edit before it, so stepping back never shows a
// generation of cells that were not there.
TEST_F(DrawingTest, AGenerationDuringAStrokeComesBetweenItsTwoParts)
{
    clickEditing(true);
    const std::size_t before = form->history().size();
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 10});
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {12, 10});
    form->StepActionExecute();
    ASSERT_TRUE(form->drainStepThreads());
    const FOMATRIX stepped = form->NewMatrix; // the row of three turned upright
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {20, 20});
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {20, 20});
    EXPECT_EQ(form->history().size(), before + 3);
    form->BackActionExecute();
    EXPECT_EQ(form->NewMatrix, stepped);
    form->BackActionExecute();
    expectBoards({{10, 10}, {11, 10}, {12, 10}});
}

TEST_F(DrawingTest, WithoutClickEditingADragPaintsNothing)
{
    stroke(Qt::LeftButton, {{10, 4}, {30, 9}});
    expectBoards({});
    EXPECT_EQ(grid().selectedColumn(), 10) << "only the press selects";
    stroke(Qt::RightButton, {{10, 4}, {30, 9}});
    expectBoards({});
}

// --- Erasing -------------------------------------------------------------------------------

struct ModeCase {
    DisplayMode mode;
    const char *name;
};

class ErasingTest : public DrawingTest, public ::testing::WithParamInterface<ModeCase> {};

INSTANTIATE_TEST_SUITE_P(EveryMode, ErasingTest,
                         ::testing::Values(ModeCase{DisplayMode::Colors, "Colors"},
                                           ModeCase{DisplayMode::Digits, "Digits"},
                                           ModeCase{DisplayMode::Chess, "Chess"},
                                           ModeCase{DisplayMode::Emoji, "Emoji"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Erased cells stay dead: no "1" is left for the next stamp's read-back,
// and Ctrl+Z goes on with the cells still standing.
TEST_P(ErasingTest, ARightDragErasesAndUndoSkipsTheErasedCells)
{
    form->switchDisplayMode(GetParam().mode);
    clickEditing(true);
    stroke(Qt::LeftButton, {{5, 5}, {15, 5}});
    const std::size_t before = form->history().size();
    stroke(Qt::RightButton, {{9, 5}, {12, 5}, {15, 5}});
    const CellSet standing = {{5, 5}, {6, 5}, {7, 5}, {8, 5}};
    expectBoards(standing);
    EXPECT_EQ(form->history().size(), before + 1) << "one stroke, one step";
    for (int c = 9; c <= 15; ++c)
        EXPECT_NE(form->Texts.at(c, 5), OneText) << c;
    EXPECT_EQ(form->UndoList.entries(),
              (std::vector<std::string>{undoKey(5, 5), undoKey(6, 5), undoKey(7, 5), undoKey(8, 5)}));

    form->Kozos_Dolgok();
    expectBoards(standing);
    form->UndoActionExecute();
    expectBoards({{5, 5}, {6, 5}, {7, 5}});
    form->BackActionExecute();
    form->BackActionExecute();
    expectBoards(lineThrough({{5, 5}, {15, 5}}));
}

// --- Turning and mirroring ------------------------------------------------------------------

TEST_F(DrawingTest, TheStatusBarSaysHowShapesAreTurnedWhileTheyAre)
{
    EXPECT_FALSE(form->orientationLabel->isVisible());
    const struct {
        Qt::Key key;
        const char *shown; // nullptr: hidden
    } steps[] = {
        {Qt::Key_R, "Forgatás: 90°"},  {Qt::Key_T, "Forgatás: 90°, tükrözve"}, {Qt::Key_R, "Forgatás: 0°, tükrözve"},
        {Qt::Key_T, nullptr},          {Qt::Key_R, "Forgatás: 90°"},           {Qt::Key_R, "Forgatás: 180°"},
        {Qt::Key_R, "Forgatás: 270°"}, {Qt::Key_R, nullptr},
    };
    for (const auto &step : steps) {
        key(step.key);
        SCOPED_TRACE(step.shown ? step.shown : "hidden");
        EXPECT_EQ(form->orientationLabel->isVisible(), step.shown != nullptr);
        if (step.shown) {
            EXPECT_EQ(form->orientationLabel->text(), QString::fromUtf8(step.shown));
        }
    }
    EXPECT_TRUE(form->editing.placementOrientation.isIdentity());
}

// Every way of placing a shape takes the turn: a key stamp, the clicks that
// repeat it, a palette drop and a paste, each with its top-left on the
// selected cell and clipped at the edge.
TEST_F(DrawingTest, KeyStampsClicksDropsAndPastesPlaceTheTurnedShape)
{
    key(Qt::Key_R);
    const Orientation turned = form->editing.placementOrientation;
    grid().selectCell(10, 10);
    EXPECT_EQ(added([&] { key('1'); }), landing(StampShape(1), turned, {10, 10}, size()));
    EXPECT_EQ(added([&] { stroke(Qt::LeftButton, {{30, 12}}); }), landing(StampShape(1), turned, {30, 12}, size()));

    form->ClearActionExecute();
    key(Qt::Key_T);
    const Orientation mirrored = form->editing.placementOrientation;
    grid().selectCell(50, 5);
    const auto gun = paletteDrag(1);
    dragOverBoard(*gun, {0, 0});
    dropOnBoard(*gun, {0, 0});
    expectBoards(landing(*findPaletteShape(1), mirrored, {50, 5}, size()));
    // The gun turned and mirrored this way is the palette's gun of Tag 18.
    EXPECT_EQ(liveCells(form->NewMatrix), landing(*findPaletteShape(18), {}, {50, 5}, size()));

    // A pasted L, turned a quarter and mirrored: its long side now runs down
    // the left, its foot to the right at the top.
    form->ClearActionExecute();
    desktop->clipboard = Desktop::ClipboardRead{Desktop::ClipboardRead::Status::Text, "x = 3, y = 2\n3o$o!\n", {}, 0};
    const int bottom = form->RowCount - 1;
    grid().selectCell(20, bottom - 1);
    form->PasteActionExecute();
    expectBoards({{20, bottom - 1}, {21, bottom - 1}, {20, bottom}});
}

// --- The preview ----------------------------------------------------------------------------

// While a palette picture is over the board, the preview holds exactly the
// cells its drop then switches on, clipped as they will be; the acorn in
// digit mode leaves out the cell showing "0", which the drop does not switch on.
TEST_F(DrawingTest, ADragsPreviewIsWhatItsDropSwitchesOn)
{
    const struct {
        int tag;
        DisplayMode mode;
        int turns;
    } cases[] = {{1, DisplayMode::Colors, 1}, {22, DisplayMode::Chess, 2}, {24, DisplayMode::Digits, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        form->switchDisplayMode(c.mode);
        form->ClearActionExecute();
        while (form->editing.placementOrientation.quarterTurns != c.turns)
            form->TurnActionExecute();
        const CellPosition anchor{form->ColCount - 6, form->RowCount - 5};
        grid().selectCell(anchor.col, anchor.row);
        if (c.mode == DisplayMode::Digits)
            form->Texts.set(anchor.col + 2, anchor.row + 1, ZeroText); // under the turned acorn's (5, 2)
        const auto data = paletteDrag(c.tag);
        dragOverBoard(*data, {3, 3});
        const CellSet preview = cellsOf(grid().preview());
        ASSERT_FALSE(preview.empty());
        EXPECT_LT(preview.size(), findPaletteShape(c.tag)->cells.size()) << "clipped at the edge";
        EXPECT_EQ(added([&] { dropOnBoard(*data, {3, 3}); }), preview);
        EXPECT_TRUE(grid().preview().empty());
    }
}

TEST_F(DrawingTest, ACancelledDragLeavesNoTrace)
{
    form->switchDisplayMode(DisplayMode::Digits);
    grid().selectCell(4, 4);
    const auto texts = form->Texts.codes;
    const std::size_t steps = form->history().size();
    const auto data = paletteDrag(1);
    dragOverBoard(*data, {10, 10});
    ASSERT_FALSE(grid().preview().empty());
    QDragLeaveEvent leave;
    QApplication::sendEvent(grid().viewport(), &leave);
    EXPECT_TRUE(grid().preview().empty());
    expectBoards({});
    EXPECT_EQ(form->Texts.codes, texts);
    EXPECT_EQ(form->history().size(), steps);
}

// With a small shape chosen and click editing off, the preview follows the
// pointer: it shows what a click there stamps.
TEST_F(DrawingTest, TheHoverPreviewShowsWhatAClickStampsThere)
{
    grid().selectCell(0, 0);
    key('2');
    key(Qt::Key_R);
    const CellPosition edge{form->ColCount - 2, 20};
    hover(edge);
    const CellSet preview = cellsOf(grid().preview());
    EXPECT_EQ(preview, landing(StampShape(2), form->editing.placementOrientation, edge, size()));
    EXPECT_LT(preview.size(), 5u);
    EXPECT_EQ(added([&] { stroke(Qt::LeftButton, {edge}); }), preview);

    // No shape chosen, or clicks editing cells: nothing to preview.
    key('5');
    hover({30, 30});
    EXPECT_TRUE(grid().preview().empty());
    key('3');
    hover({31, 30});
    EXPECT_FALSE(grid().preview().empty());
    clickEditing(true);
    EXPECT_TRUE(grid().preview().empty());
    clickEditing(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid().viewport(), &leave);
    EXPECT_TRUE(grid().preview().empty());
}

} // namespace
