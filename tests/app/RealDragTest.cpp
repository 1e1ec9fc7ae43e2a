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
    // Dropped on the toolbar, where nothing takes it.
    pointer(dragSteps(centreOf(block), centreOf(form->ToolBar1)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->imagevalasztas == 8 && block->hitTest(); }, 15000));
    EXPECT_EQ(population(form->Matrix, {MaxCols, MaxRows}), 0);
    for (PalettePicture *picture : form->palettePictures())
        EXPECT_TRUE(picture->hitTest()) << picture->objectName().toStdString();

    // The next drag, from another picture, works as the first would have.
    pointer(dragSteps(centreOf(line), cellCentre(20, 20)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return population(form->Matrix, {MaxCols, MaxRows}) == 21; }, 15000));
    EXPECT_EQ(form->imagevalasztas, 11);
    EXPECT_TRUE(form->Matrix.alive(3, 3 + 20));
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
