// Pictures and animations from the window: the picture looks like the board
// the grid paints, the frames are the next generations under the window's
// variant, rule and wrap, and writing them leaves the window's board, counter
// and history alone, runs beside it, can be abandoned, and leaves no file
// when it fails.
#include "app/BoardPictures.h"
#include "MainWindowTest.h"
#include "ReferenceStep.h"
#include "TemporaryFolder.h"
#include "core/Rule.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>

#include <map>
#include <string>

using namespace vetrolia;

namespace {

// Animations of a few frames finish at once; this only bounds a broken run.
constexpr int FinishMs = 120'000;

class BoardPicturesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startCleared();
    }

    void place(std::initializer_list<CellPosition> cells)
    {
        for (const CellPosition cell : cells)
            form->board.markCellLive(cell, 0);
    }

    // Answers the next save dialog with name, after setting its spin boxes;
    // the values the boxes showed first are kept in shown.
    void answer(const std::string &name, std::map<QString, int> values)
    {
        desktop->dialog = [this, name, values](QFileDialog &dialog) {
            for (const auto &[box, value] : values) {
                auto *spin = dialog.findChild<QSpinBox *>(box);
                EXPECT_NE(spin, nullptr) << box.toStdString();
                if (!spin)
                    continue;
                shown[box] = spin->value();
                spin->setValue(value);
            }
            dialog.selectFile(QString::fromStdString(name));
            return Desktop::DialogRun{true, {}};
        };
    }

    bool runAnimation()
    {
        QSignalSpy finished(&form->boardAnimation(), &BoardAnimation::finished);
        form->AnimationActionExecute();
        return finished.wait(FinishMs);
    }

    // The colour in the middle of cell (c, r) of a picture of cellSize pixels per cell.
    static QColor cellColour(const QImage &image, int c, int r, int cellSize)
    {
        return image.pixelColor(c * cellSize + cellSize / 2, r * cellSize + cellSize / 2);
    }

    // Every visible cell of the image is live exactly where board is.
    void expectBoard(const QImage &image, const FOMATRIX &board, int cellSize, const QColor &live)
    {
        const BoardSize size = form->boardSize();
        int wrong = 0;
        for (int c = 0; c < size.cols; ++c)
            for (int r = 0; r < size.rows; ++r)
                if ((cellColour(image, c, r, cellSize) == live) != board.alive(c, r) && ++wrong <= 3)
                    ADD_FAILURE() << "cell " << c << ", " << r;
        EXPECT_EQ(wrong, 0);
    }

    TemporaryFolder folder;
    std::map<QString, int> shown;
};

// The picture is drawn in the colours the grid paints the board with, one
// square per cell, with lines only from 4 px up.
TEST_F(BoardPicturesTest, ThePictureShowsTheBoardInTheGridsColours)
{
    place({{0, 0}, {5, 3}, {6, 3}, {112, 62}});
    form->LColorMainForm[1] = 0xFF1E90FF;
    const QColor live = QColor::fromRgba(form->LColorMainForm[1]);

    // What the grid shows of a dead cell and of the line beside it.
    form->show();
    processPendingEvents();
    const QImage screen = form->StringGrid1->viewport()->grab().toImage();
    const int cell = form->StringGrid1->columnWidth(0);
    const QColor deadOnScreen = screen.pixelColor(20 * cell + cell / 2, 20 * form->StringGrid1->rowHeight() + 2);
    const QColor lineOnScreen = screen.pixelColor(21 * cell - 1, 20 * form->StringGrid1->rowHeight() + 2);
    ASSERT_NE(deadOnScreen, lineOnScreen);

    const struct {
        int cellSize;
        int width, height;
    } cases[] = {{5, 113 * 5 + 1, 63 * 5 + 1}, {1, 113, 63}, {4, 113 * 4 + 1, 63 * 4 + 1}, {3, 113 * 3, 63 * 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cellSize);
        const std::string path = folder / ("board" + std::to_string(c.cellSize) + ".png");
        answer(path, {{QStringLiteral("PictureCellSizeSpinBox"), c.cellSize}});
        form->PictureActionExecute();
        EXPECT_EQ(shown[QStringLiteral("PictureCellSizeSpinBox")], 10) << "the board's cell width comes first";
        const QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        expectBoard(image, form->NewMatrix, c.cellSize, live);
        EXPECT_EQ(cellColour(image, 20, 20, c.cellSize), deadOnScreen);
        EXPECT_EQ(image.pixelColor(0, 0), c.cellSize >= 4 ? lineOnScreen : live);
        EXPECT_TRUE(form->statusBar()->currentMessage().startsWith(QStringLiteral("A kép elkészült")));
    }
    EXPECT_TRUE(desktop->failures.isEmpty());
}

// On the widest board the closing grid line stands right of the last column,
// where the board has no cells: it is drawn without reading one.
TEST_F(BoardPicturesTest, TheWidestBoardsPictureAndAnimationCloseWithALine)
{
    form->ColCountSpinBox->setValue(MaxCols);
    form->RowCountSpinBox->setValue(MaxRows);
    ASSERT_EQ(form->boardSize(), (BoardSize{MaxCols, MaxRows}));
    place({{MaxCols - 1, 0}, {MaxCols - 1, 1}, {MaxCols - 1, 2}, {0, MaxRows - 1}});
    const QColor live = QColor::fromRgba(form->LColorMainForm[1]);

    const std::string picture = folder / "widest.png";
    answer(picture, {{QStringLiteral("PictureCellSizeSpinBox"), GridLineCellSize}});
    form->PictureActionExecute();
    const QImage image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(MaxCols * GridLineCellSize + 1, MaxRows * GridLineCellSize + 1));
    expectBoard(image, form->NewMatrix, GridLineCellSize, live);
    EXPECT_EQ(image.pixelColor(image.width() - 1, 6), image.pixelColor(0, 6)) << "the closing line";

    const std::string animation = folder / "widest.gif";
    answer(animation, {{QStringLiteral("AnimationFramesSpinBox"), 2},
                       {QStringLiteral("AnimationCellSizeSpinBox"), MaxPictureCellSize}});
    ASSERT_TRUE(runAnimation());
    QImageReader reader(QString::fromStdString(animation));
    EXPECT_EQ(reader.imageCount(), 2);
    EXPECT_EQ(reader.size(), QSize(MaxCols * MaxPictureCellSize + 1, MaxRows * MaxPictureCellSize + 1));
    EXPECT_TRUE(desktop->failures.isEmpty());
}

// Frame k is the board k generations on, under the window's variant, rule and
// wrap; the window's own board, counter and history stay as they were.
TEST_F(BoardPicturesTest, TheAnimationsFramesAreTheNextGenerationsOfAnUntouchedWindow)
{
    const LifeRule highLife = *parseRule("B36/S23").rule;
    form->setRule(highLife);
    form->action(QStringLiteral("WrapAction"))->trigger();
    // A glider about to cross the right edge, and a HighLife replicator seed.
    const int right = form->ColCount - 1;
    place({{right - 1, 10}, {right, 11}, {right - 2, 12}, {right - 1, 12}, {right, 12}});
    place({{40, 30}, {41, 30}, {42, 30}, {39, 31}, {39, 32}, {40, 33}});
    const FOMATRIX before = form->NewMatrix;
    const long long counter = form->allapotszamlalo;
    const std::size_t history = form->history().size();

    const std::string path = folder / "next.gif";
    answer(path, {{QStringLiteral("AnimationFramesSpinBox"), 7},
                  {QStringLiteral("AnimationDelaySpinBox"), 30},
                  {QStringLiteral("AnimationCellSizeSpinBox"), 2}});
    ASSERT_TRUE(runAnimation());
    EXPECT_EQ(shown[QStringLiteral("AnimationFramesSpinBox")], 100);
    EXPECT_EQ(shown[QStringLiteral("AnimationDelaySpinBox")], 50);
    EXPECT_EQ(shown[QStringLiteral("AnimationCellSizeSpinBox")], 10);
    EXPECT_TRUE(desktop->failures.isEmpty());
    EXPECT_TRUE(form->statusBar()->currentMessage().startsWith(QStringLiteral("Az animáció elkészült")));

    EXPECT_TRUE(form->NewMatrix == before);
    EXPECT_EQ(form->allapotszamlalo, counter);
    EXPECT_EQ(form->history().size(), history);

    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.imageCount(), 7);
    EXPECT_NE(reader.loopCount(), 0) << "the animation loops";
    FOMATRIX matrix = before, newMatrix = before;
    CellTexts texts;
    RandomGenerator random;
    const QColor live = QColor::fromRgba(form->LColorMainForm[1]);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const QImage frame = reader.read();
        ASSERT_FALSE(frame.isNull());
        EXPECT_EQ(reader.nextImageDelay(), 30) << "the delay of the frame just read";
        expectBoard(frame, newMatrix, 2, live);
        StepContext ctx{matrix, newMatrix, texts, form->boardSize(), DisplayModes{}, false, random, highLife};
        referenceStep(StepVariant::Torus, ctx);
        matrix = newMatrix;
    }
}

// A long animation runs beside the window, which goes on stepping; "Mégse"
// ends it without a file, and so does closing the window.
TEST_F(BoardPicturesTest, ALongAnimationRunsBesideTheWindowAndCancellingLeavesNoFile)
{
    form->CovidaActionExecute();
    const std::string path = folder / "long.gif";
    answer(path, {{QStringLiteral("AnimationFramesSpinBox"), MaxAnimationFrames},
                  {QStringLiteral("AnimationCellSizeSpinBox"), MaxPictureCellSize}});
    QSignalSpy finished(&form->boardAnimation(), &BoardAnimation::finished);
    form->AnimationActionExecute();
    ASSERT_TRUE(form->boardAnimation().running());

    const long long counter = form->allapotszamlalo;
    form->StepActionExecute();
    ASSERT_TRUE(form->drainStepThreads());
    EXPECT_EQ(form->allapotszamlalo, counter + 1);
    EXPECT_TRUE(form->boardAnimation().running());

    auto *progress = form->findChild<QProgressDialog *>(QStringLiteral("AnimationProgress"));
    ASSERT_NE(progress, nullptr);
    auto *cancel = progress->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Mégse"));
    cancel->click();
    ASSERT_TRUE(finished.wait(FinishMs));
    EXPECT_FALSE(form->boardAnimation().running());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    EXPECT_EQ(form->findChild<QProgressDialog *>(QStringLiteral("AnimationProgress")), nullptr);
    EXPECT_TRUE(desktop->failures.isEmpty());

    form->AnimationActionExecute();
    ASSERT_TRUE(form->boardAnimation().running());
    closeAndDestroy();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
}

// A write that fails says so with the system's reason and leaves nothing.
TEST_F(BoardPicturesTest, AFailedWriteSaysWhyAndLeavesNoFile)
{
    place({{3, 3}, {4, 3}, {5, 3}});
    const QString typed = QString::fromStdString(folder / "missing/board");
    const struct {
        const char *action;
        const char *failure;
        const char *ending; // the dialog's, added to a name typed without one
    } cases[] = {{"PictureAction", "A kép mentése nem sikerült: ", ".png"},
                 {"AnimationAction", "Az animáció mentése nem sikerült: ", ".gif"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        desktop->failures.clear();
        desktop->answer = typed;
        QSignalSpy finished(&form->boardAnimation(), &BoardAnimation::finished);
        form->action(QLatin1String(c.action))->trigger();
        if (form->boardAnimation().running()) {
            ASSERT_TRUE(finished.wait(FinishMs));
        }
        EXPECT_EQ(desktop->failures, QStringList{QString::fromUtf8(c.failure) + typed + QLatin1String(c.ending) +
                                                 QStringLiteral("\nNincs ilyen fájl vagy mappa.")});
    }
    EXPECT_EQ(folder.entries(), 0u);
}

} // namespace
