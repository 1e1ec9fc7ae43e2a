// Real drags on a real X server: the palette and file drops as a user makes
// them, with the pointer moved by xdotool, so Qt's own drag loop runs.
//
// Runs only on the X server the test command started (TestXServer.h), with
// xdotool installed; skips otherwise. Each step of a drag waits for the
// program to show the step before it took effect, never for a time.
#include "app/ApplicationWindows.h"
#include "core/Drawing.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"
#include "patterns/PaletteShapes.h"
#include "TestXServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vetrolia;

namespace {

// Bound of one step's wait, and of a whole drag; generous, as several builds
// may share the machine. Both end as soon as their condition holds.
constexpr int StepTimeout = 20000;
constexpr int DragTimeout = 90000;

QStringList at(QPoint global) { return {"mousemove", QString::number(global.x()), QString::number(global.y())}; }

// Moves the real pointer as a hand does, one step after another. A step is
// one xdotool run, finished before anything else happens; the next step
// begins only once the program shows what the step waits for (the press
// seen, the drag begun, the drag over the board). The steps are taken from
// a timer because a drag runs its own event loop inside the press or move
// that begins it, where a test's own wait never gets back control. A step
// that waits in vain fails the script and lets the button go, so no drag
// loop is left waiting for a release.
class PointerScript : public QObject {
public:
    using Condition = std::function<bool()>;

    // Runs xdotool with these arguments, then waits for `until` (what the program shows of it).
    PointerScript &then(QStringList xdotool, std::string what, Condition until)
    {
        steps_.push_back({std::move(xdotool), std::move(what), std::move(until)});
        return *this;
    }

    // Takes every step; false when one failed (see failure()).
    bool run()
    {
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [this, &ticks] {
            if (!takeSteps())
                ticks.stop();
        });
        if (!steps_.empty() && runXdotool(steps_.front().xdotool)) {
            waiting_.start();
            ticks.start();
        }
        const bool ended = QTest::qWaitFor([&] { return !ticks.isActive(); }, DragTimeout);
        if (!ended && failure_.empty())
            failure_ = "the script did not end";
        return failure_.empty();
    }

    const std::string &failure() const { return failure_; }

private:
    struct Step {
        QStringList xdotool;
        std::string what;
        Condition until;
    };

    // On each tick: the next step once the current one took effect; false when the script has ended.
    bool takeSteps()
    {
        if (!steps_[current_].until()) {
            if (waiting_.elapsed() <= StepTimeout)
                return true;
            failure_ = "step " + std::to_string(current_ + 1) + ": " + steps_[current_].what + " never happened";
            runXdotool({"mouseup", "1"});
            return false;
        }
        if (++current_ == steps_.size())
            return false;
        waiting_.start();
        return runXdotool(steps_[current_].xdotool);
    }

    bool runXdotool(const QStringList &arguments)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        if (!xdotool.waitForFinished(StepTimeout) || xdotool.exitStatus() != QProcess::NormalExit ||
            xdotool.exitCode() != 0) {
            failure_ = "xdotool " + arguments.join(' ').toStdString() + " failed: " +
                       xdotool.readAllStandardError().toStdString();
            xdotool.kill();
            xdotool.waitForFinished();
            return false;
        }
        return true;
    }

    std::vector<Step> steps_;
    std::size_t current_ = 0;
    QElapsedTimer waiting_;
    std::string failure_;
};

// The last place (global) a drag moved over the widget, as the widget saw it.
class DragWatch : public QObject {
public:
    explicit DragWatch(QWidget *widget) : widget_(widget) { widget->installEventFilter(this); }

    bool sawDragAt(QPoint global) const { return seen_ && last_ == global; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_ && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
            seen_ = true;
            last_ = widget_->mapToGlobal(static_cast<QDragMoveEvent *>(event)->position().toPoint());
        }
        return false;
    }

private:
    QWidget *widget_;
    bool seen_ = false;
    QPoint last_;
};

// True once the X server has the framed window where Qt has it. Qt takes a
// move at once; the window manager carries it out in its own time, and the
// pointer goes where Qt says. Qt asks the server which window lies under a
// point, so both inner corners of the window must be found in it.
bool placedOnTheServer(QWidget *window)
{
    const QRect inside = window->geometry().adjusted(1, 1, -1, -1);
    return window->frameGeometry() != window->geometry() && QApplication::topLevelAt(inside.topLeft()) == window &&
           QApplication::topLevelAt(inside.bottomRight()) == window;
}

// The points a hand passes through between two others, the last one included.
QStringList movesBetween(QPoint from, QPoint to, int first, int count)
{
    QStringList steps;
    for (int i = first; i <= count; ++i)
        steps << at(from + (to - from) * i / count);
    return steps;
}

class RealDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string why = whyNoTestXServer(); !why.empty())
            GTEST_SKIP() << why;
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xdotool";
        form = createApplicationWindows();
        form->Timer1->stop(); // a quiet board: only the drag changes it
        form->ClearActionExecute();
        form->showNormal();
        form->resize(1400, 900);
        form->move(0, 0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Where the pointer goes is worked out from the window's place: once
        // the window manager has framed and placed the window, it is moved
        // into the corner (the file drags come from a window beside it).
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }, StepTimeout));
        form->move(0, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return placedOnTheServer(form.get()); }, StepTimeout))
            << "frame at " << form->frameGeometry().x() << "," << form->frameGeometry().y();
        form->activateWindow();
        QCoreApplication::processEvents();
    }
    void TearDown() override { form.reset(); }

    QPoint centreOf(QWidget *w) const { return w->mapToGlobal(w->rect().center()); }
    QPoint cellCentre(int c, int r) const
    {
        return form->StringGrid1->viewport()->mapToGlobal(form->StringGrid1->cellRect(c, r).center());
    }
    bool onBoard(QPoint global) const { return QApplication::widgetAt(global) == form->StringGrid1->viewport(); }

    // A drag from the picture to `to`, released there once the board has
    // seen it arrive (when `to` is on the board), and over when the picture
    // reports the end of its drag.
    void dragPicture(PalettePicture *picture, QPoint to)
    {
        bool pressed = false;
        bool begun = false;
        bool ended = false;
        QObject context;
        QObject::connect(picture, &PalettePicture::pressed, &context, [&] { pressed = true; });
        QObject::connect(picture, &PalettePicture::dragStarting, &context, [&] { begun = true; });
        QObject::connect(picture, &PalettePicture::released, &context, [&] { ended = begun; });
        const DragWatch board(form->StringGrid1->viewport());
        const QPoint from = centreOf(picture);
        const bool toBoard = onBoard(to);
        PointerScript script;
        script.then(at(from) << "mousedown" << "1", "the press", [&] { return pressed; })
            .then(at(from + (to - from) / 6), "the drag's start", [&] { return begun; })
            .then(movesBetween(from, to, 2, 6), "the drag over the board",
                  [&] { return !toBoard || board.sawDragAt(to); })
            .then({"mouseup", "1"}, "the drag's end", [&] { return ended; });
        ASSERT_TRUE(script.run()) << script.failure();
    }

    std::unique_ptr<TMainForm> form;
};

TEST_F(RealDrag, PaletteDragStampsAtTheSelectedCell)
{
    form->StringGrid1->selectCell(10, 12);
    PalettePicture *gun = form->picture("ImageGunBalra");
    ASSERT_NE(gun, nullptr);
    // Released far from the selected cell: the stamp still lands on it.
    dragPicture(gun, cellCentre(60, 40));
    ASSERT_EQ(population(form->Matrix, {MaxCols, MaxRows}), 36);
    for (const CellOffset cell : findPaletteShape(1)->cells)
        EXPECT_TRUE(form->Matrix.alive(10 + cell.dc, 12 + cell.dr)) << cell.dc << "," << cell.dr;
    for (PalettePicture *picture : form->palettePictures())
        EXPECT_TRUE(picture->hitTest()) << picture->objectName().toStdString();
}

TEST_F(RealDrag, PaletteStillWorksAfterADragEndsOffTheBoard)
{
    form->StringGrid1->selectCell(3, 3);
    PalettePicture *block = form->picture("TombImage");
    PalettePicture *line = form->picture("fuggolegesImage");
    // Dropped on the toolbar, where nothing takes it.
    ASSERT_FALSE(onBoard(centreOf(form->ToolBar1)));
    dragPicture(block, centreOf(form->ToolBar1));
    EXPECT_EQ(form->imagevalasztas, 8);
    EXPECT_EQ(population(form->Matrix, {MaxCols, MaxRows}), 0);
    for (PalettePicture *picture : form->palettePictures())
        EXPECT_TRUE(picture->hitTest()) << picture->objectName().toStdString();

    // The next drag, from another picture, works as the first would have.
    dragPicture(line, cellCentre(20, 20));
    EXPECT_EQ(population(form->Matrix, {MaxCols, MaxRows}), 21);
    EXPECT_EQ(form->imagevalasztas, 11);
    EXPECT_TRUE(form->Matrix.alive(3, 3 + 20));
}

// A quick hand: pressed on the four tubs, and its first move, in the same
// breath as the press, already lands on the vertical line beside them, so
// Qt begins the drag over that picture; the drag must still stamp the tubs.
TEST_F(RealDrag, AFastDragStampsThePressedShapeNotTheOneItStartsOver)
{
    form->StringGrid1->selectCell(8, 5);
    PalettePicture *tubs = form->picture("Image4Fcsillag");
    PalettePicture *line = form->picture("fuggolegesImage");
    ASSERT_NE(tubs, nullptr);
    ASSERT_NE(line, nullptr);
    const QPoint from = centreOf(tubs);
    const QPoint step(25, 0);
    const QPoint to = from + 8 * step;
    ASSERT_EQ(QApplication::widgetAt(from + step), line) << "one step leads onto the line";
    ASSERT_TRUE(onBoard(to)) << "eight lead onto the board";

    QStringList passed;
    for (PalettePicture *picture : form->palettePictures())
        QObject::connect(picture, &PalettePicture::draggedOver, form.get(),
                         [&](PalettePicture *sender) { passed << sender->objectName(); });
    bool ended = false;
    QObject::connect(tubs, &PalettePicture::released, form.get(), [&] { ended = !passed.isEmpty(); });
    const DragWatch board(form->StringGrid1->viewport());
    PointerScript script;
    script.then(at(from) << "mousedown" << "1" << at(from + step), "the drag over the line",
                [&] { return !passed.isEmpty(); })
        .then(movesBetween(from, to, 2, 8), "the drag over the board", [&] { return board.sawDragAt(to); })
        .then({"mouseup", "1"}, "the drag's end", [&] { return ended; });
    ASSERT_TRUE(script.run()) << script.failure();
    EXPECT_EQ(passed, QStringList{"fuggolegesImage"}) << "the drag begins over the line, then the palette is deaf";
    EXPECT_EQ(static_cast<int>(form->imagevalasztas), 22);
    EXPECT_EQ(population(form->Matrix, {MaxCols, MaxRows}), 16);
    for (const CellOffset cell : findPaletteShape(22)->cells)
        EXPECT_TRUE(form->Matrix.alive(8 + cell.dc, 5 + cell.dr)) << cell.dc << "," << cell.dr;
    for (PalettePicture *picture : form->palettePictures())
        EXPECT_TRUE(picture->hitTest()) << picture->objectName().toStdString();
}

// A window of its own that drags a file's URL, as a file manager does.
class FileDragSource : public QLabel {
public:
    explicit FileDragSource(QString file) : QLabel(QStringLiteral("drag me")), file_(std::move(file))
    {
        setWindowTitle(QStringLiteral("drag source"));
        resize(120, 80);
    }

    bool dragging = false;
    bool dropped = false;

protected:
    // The drag begins on the press, and its loop runs until the drop.
    void mousePressEvent(QMouseEvent *) override
    {
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file_)});
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        dragging = true;
        drag->exec(Qt::CopyAction);
        dropped = true;
    }

private:
    QString file_;
};

// A hand painting with click editing on: pressed on a cell, carried far in
// two jumps and let go, it paints the unbroken line through the three places.
TEST_F(RealDrag, ADragWithClickEditingPaintsAnUnbrokenLine)
{
    form->ActionClickEnableExecute();
    BoardGrid *grid = form->StringGrid1;
    bool started = false;
    bool ended = false;
    QPoint reached(-1, -1);
    QObject context;
    QObject::connect(grid, &BoardGrid::strokeStarted, &context, [&](Qt::MouseButton, int c, int r) {
        started = true;
        reached = {c, r};
    });
    QObject::connect(grid, &BoardGrid::strokeMoved, &context, [&](int c, int r) { reached = {c, r}; });
    QObject::connect(grid, &BoardGrid::strokeEnded, &context, [&] { ended = true; });
    const CellPosition points[] = {{5, 5}, {25, 9}, {40, 9}};
    for (const CellPosition p : points)
        ASSERT_TRUE(onBoard(cellCentre(p.col, p.row))) << p.col << "," << p.row;
    const auto reachedCell = [&](CellPosition p) { return [&reached, p] { return reached == QPoint(p.col, p.row); }; };
    PointerScript script;
    script.then(at(cellCentre(5, 5)) << "mousedown" << "1", "the stroke's start", [&] { return started; })
        .then(at(cellCentre(25, 9)), "the pointer at 25,9", reachedCell(points[1]))
        .then(at(cellCentre(40, 9)), "the pointer at 40,9", reachedCell(points[2]))
        .then({"mouseup", "1"}, "the stroke's end", [&] { return ended; });
    ASSERT_TRUE(script.run()) << script.failure();

    FOMATRIX expected;
    for (const auto &[from, to] : {std::pair(points[0], points[1]), std::pair(points[1], points[2])})
        for (const CellPosition cell : cellLine(from, to))
            expected.set(cell.col, cell.row, true);
    EXPECT_EQ(form->Matrix, expected);
    EXPECT_EQ(form->NewMatrix, expected);
    EXPECT_EQ(form->UndoList.last(), undoKey(40, 9));
}

TEST_F(RealDrag, FileDraggedFromAnotherWindowLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glider.board"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("010\r\n001\r\n111\r\n");
    file.close();

    FileDragSource source(path);
    source.move(1500, 950);
    source.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
    ASSERT_TRUE(QTest::qWaitFor([&] { return placedOnTheServer(&source); }, StepTimeout))
        << "framed where the pointer will look for it";
    form->StringGrid1->selectCell(50, 20); // no palette drag: nothing is stamped there
    const QPoint from = centreOf(&source);
    const QPoint to = cellCentre(30, 30);
    const DragWatch board(form->StringGrid1->viewport());
    PointerScript script;
    script.then(at(from) << "mousedown" << "1", "the drag's start", [&] { return source.dragging; })
        .then(movesBetween(from, to, 1, 6), "the drag over the board", [&] { return board.sawDragAt(to); })
        .then({"mouseup", "1"}, "the drop", [&] { return source.dropped; });
    ASSERT_TRUE(script.run()) << script.failure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->FileNameLabel->text() == path; }, StepTimeout));
    EXPECT_EQ(population(form->Matrix, {MaxCols, MaxRows}), 5);
    EXPECT_TRUE(form->Matrix.alive(1, 0));
    EXPECT_TRUE(form->LoadedMatrix.alive(2, 1));
}

} // namespace
