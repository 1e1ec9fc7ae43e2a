// Real drags on a real X server: the palette and file drops as a user makes
// them, with the pointer moved by xdotool, so Qt's own drag loop runs.
//
// Runs when DISPLAY names an X server (the test command starts Xvfb) and
// xdotool is installed; skips otherwise.
#include "app/ApplicationWindows.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"
#include "patterns/PaletteShapes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QDrag>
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

#include <memory>

using namespace vetrolia;

namespace {

// Moves the real pointer and presses or releases buttons, one xdotool call.
void pointer(const QStringList &steps)
{
    QProcess::startDetached(QStringLiteral("xdotool"), steps);
}

QStringList at(QPoint global) { return {"mousemove", QString::number(global.x()), QString::number(global.y())}; }

// A drag from `from` to `to` through a few intermediate points, as a hand moves.
QStringList dragSteps(QPoint from, QPoint to, bool release = true)
{
    QStringList steps = at(from);
    steps << "mousedown" << "1";
    for (int i = 1; i <= 6; ++i) {
        const QPoint p = from + (to - from) * i / 6;
        steps << "sleep" << "0.1" << at(p);
    }
    steps << "sleep" << "0.2";
    if (release)
        steps << "mouseup" << "1";
    return steps;
}

class RealDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xdotool";
        form = createApplicationWindows();
        form->Timer1->stop(); // a quiet board: only the drag changes it
        form->ClearActionExecute();
        form->showNormal();
        form->resize(1400, 900);
        form->move(0, 0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QCoreApplication::processEvents();
    }
    void TearDown() override { form.reset(); }

    QPoint centreOf(QWidget *w) const { return w->mapToGlobal(w->rect().center()); }
    QPoint cellCentre(int c, int r) const
    {
        return form->StringGrid1->viewport()->mapToGlobal(form->StringGrid1->cellRect(c, r).center());
    }

    std::unique_ptr<TMainForm> form;
};

TEST_F(RealDrag, PaletteDragStampsAtTheSelectedCell)
{
    form->StringGrid1->selectCell(10, 12);
    PalettePicture *gun = form->picture("ImageGunBalra");
    ASSERT_NE(gun, nullptr);
    // Released far from the selected cell: the stamp still lands on it.
    pointer(dragSteps(centreOf(gun), cellCentre(60, 40)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return population(form->Matrix, {MaxCols, MaxRows}) == 36; }, 15000))
        << "population " << population(form->Matrix, {MaxCols, MaxRows});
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
    // Dropped on the toolbar, where nothing takes it. The drag's end is the
    // release the block reports after its drag began; only then is the
    // pointer free for the next drag.
    bool dragBegun = false;
    bool dragEnded = false;
    QObject::connect(block, &PalettePicture::dragStarting, form.get(), [&] { dragBegun = true; });
    QObject::connect(block, &PalettePicture::released, form.get(), [&] { dragEnded = dragBegun; });
    pointer(dragSteps(centreOf(block), centreOf(form->ToolBar1)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dragEnded; }, 15000));
    EXPECT_EQ(form->imagevalasztas, 8);
    EXPECT_EQ(population(form->Matrix, {MaxCols, MaxRows}), 0);
    for (PalettePicture *picture : form->palettePictures())
        EXPECT_TRUE(picture->hitTest()) << picture->objectName().toStdString();

    // The next drag, from another picture, works as the first would have.
    pointer(dragSteps(centreOf(line), cellCentre(20, 20)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return population(form->Matrix, {MaxCols, MaxRows}) == 21; }, 15000));
    EXPECT_EQ(form->imagevalasztas, 11);
    EXPECT_TRUE(form->Matrix.alive(3, 3 + 20));
}

// A quick hand: pressed on the four tubs and moved right 25 pixels every
// 30 ms. The first move already lands on the vertical line beside them, so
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
    const QPoint onBoard = from + 8 * step;
    ASSERT_EQ(QApplication::widgetAt(from + step), line) << "one step leads onto the line";
    ASSERT_EQ(QApplication::widgetAt(onBoard), form->StringGrid1->viewport()) << "eight lead onto the board";

    QStringList passed;
    for (PalettePicture *picture : form->palettePictures())
        QObject::connect(picture, &PalettePicture::draggedOver, form.get(), [&](PalettePicture *sender) {
            passed << sender->objectName();
            if (passed.size() > 1)
                return;
            // The rest of the way at the same pace, once the drag is under way.
            QStringList rest;
            for (int i = 2; i <= 8; ++i)
                rest << "sleep" << "0.03" << at(from + i * step);
            pointer(rest << "sleep" << "0.2" << "mouseup" << "1");
        });
    pointer(at(from) << "mousedown" << "1" << at(from + step));
    ASSERT_TRUE(QTest::qWaitFor([&] { return population(form->Matrix, {MaxCols, MaxRows}) > 0; }, 15000));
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

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file_)});
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QString file_;
};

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
    form->StringGrid1->selectCell(50, 20); // no palette drag: nothing is stamped there
    pointer(dragSteps(centreOf(&source), cellCentre(30, 30)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->FileNameLabel->text() == path; }, 15000));
    EXPECT_EQ(population(form->Matrix, {MaxCols, MaxRows}), 5);
    EXPECT_TRUE(form->Matrix.alive(1, 0));
    EXPECT_TRUE(form->LoadedMatrix.alive(2, 1));
}

} // namespace
