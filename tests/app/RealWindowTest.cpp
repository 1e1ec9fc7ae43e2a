// The main window on a real X server with a window manager (the test command
// starts Xvfb and openbox): full screen and start-up geometry, which the
// offscreen platform cannot show because it has no window manager to frame,
// place or re-create windows.
//
// Runs only on the X server the test command started (TestXServer.h), which
// scripts/with-window-manager gives a window manager. The waits are for the
// window manager's answers (it runs in another process), each bounded and
// ended by the condition.
#include "app/ApplicationWindows.h"
#include "app/BoardPictures.h"
#include "app/PaletteFrame.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"
#include "MainWindowTest.h"
#include "SettingsFolder.h"
#include "TestXServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vetrolia;

namespace {

constexpr int AnswerTimeout = 15000; // ms; the window manager answers in a few, on a busy machine later

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string why = whyNoTestXServer(); !why.empty())
            GTEST_SKIP() << why;
        QDir(settingsFolder()).removeRecursively();
    }
    void TearDown() override { form.reset(); }

    TMainForm &startShown()
    {
        form = createApplicationWindows();
        form->Timer1->stop();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Framed: the manager has put its frame around the window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }, AnswerTimeout));
        return *form;
    }

    QRect screenArea() const { return form->screen()->geometry(); }

    // Whether the window manager has the window maximised, as it tells the
    // X server (_NET_WM_STATE): Qt's own windowState() changes at the
    // request, before the manager has acted on it.
    bool maximisedByTheWindowManager() const
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {"-id", QString::number(form->winId()), "_NET_WM_STATE"});
        if (!xprop.waitForFinished(AnswerTimeout))
            return false;
        const QByteArray state = xprop.readAllStandardOutput();
        return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") && state.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, AnswerTimeout); }

    void expectFramedWithAllStrips()
    {
        for (QWidget *strip : {static_cast<QWidget *>(form->MenuBar1), form->ToolBar1, form->BalPanel, form->JobbPanel,
                               form->AlsoPanel, form->FelsoPanel, static_cast<QWidget *>(form->statusBar())})
            EXPECT_TRUE(strip->isVisible()) << strip->objectName().toStdString();
        EXPECT_NE(form->frameGeometry(), form->geometry()) << "framed again";
    }

    // The bottom palette sits on the status bar, which closes the window.
    void expectPaletteOnTheStatusBar()
    {
        const QRect bottom = form->AlsoPanel->geometry();
        EXPECT_EQ(bottom.bottom() + 1, form->statusBar()->y());
        EXPECT_EQ(form->statusBar()->geometry().bottom() + 1, form->height());
    }

    std::unique_ptr<TMainForm> form;
};

struct StartState {
    const char *name;
    bool maximised;
    std::function<void(TMainForm &)> enter;
};

TEST_F(RealWindow, FullScreenCoversTheScreenFromEveryStateAndReturns)
{
    const StartState states[] = {
        {"normal", false,
         [](TMainForm &f) {
             f.showNormal();
             f.setGeometry(100, 80, 1400, 900);
         }},
        {"maximised", true, [](TMainForm &f) { f.showMaximized(); }},
        {"smallest", false, [](TMainForm &f) { f.resize(100, 100); }},
    };
    for (const StartState &state : states) {
        SCOPED_TRACE(state.name);
        // Each from a first start, which is maximised; each state begins
        // once the window manager has put the window in it.
        QDir(settingsFolder()).removeRecursively();
        TMainForm &f = startShown();
        ASSERT_TRUE(waitFor([&] { return maximisedByTheWindowManager(); }));
        state.enter(f);
        ASSERT_TRUE(waitFor([&] { return maximisedByTheWindowManager() == state.maximised; }));
        if (std::string(state.name) == "normal")
            waitFor([&] { return f.geometry() == QRect(100, 80, 1400, 900); });
        const QRect normalBefore = f.normalGeometry();

        f.ActionBordersStilusValtoExecute();
        // The whole screen, and no frame around it.
        EXPECT_TRUE(waitFor([&] { return f.geometry() == screenArea() && f.frameGeometry() == screenArea(); }))
            << "full screen: " << f.geometry().x() << "," << f.geometry().y() << " " << f.geometry().width() << "x"
            << f.geometry().height();
        EXPECT_TRUE(f.MenuBar1->isHidden());
        EXPECT_TRUE(f.ToolBar1->isHidden());
        EXPECT_TRUE(f.StringGrid1->isVisible());

        // Back to the state it had: maximised, or normal.
        const Qt::WindowState before = state.maximised ? Qt::WindowMaximized : Qt::WindowNoState;
        f.ActionBordersStilusValtoExecute();
        EXPECT_TRUE(waitFor([&] {
            return f.windowState() == before && f.frameGeometry() != f.geometry() &&
                   maximisedByTheWindowManager() == state.maximised;
        }));
        expectFramedWithAllStrips();
        if (std::string(state.name) == "normal") {
            EXPECT_TRUE(waitFor([&] { return f.geometry() == normalBefore; }))
                << "back at its bounds: " << f.geometry().x() << "," << f.geometry().y() << " "
                << f.geometry().width() << "x" << f.geometry().height();
        }
        waitFor([&] { return f.AlsoPanel->geometry().bottom() + 1 == f.statusBar()->y(); });
        expectPaletteOnTheStatusBar();
        form.reset();
    }
}

// Sizes stored on another screen, or between the reader's lower limit and the
// smallest window: the window fits the available area and the palette follows.
TEST_F(RealWindow, StoredSizesFitTheScreenAndThePaletteFollows)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const QSize stored : {QSize(1400, 800), QSize(1400, 827), QSize(screen.width(), screen.height()),
                               QSize(1700, 1200)}) {
        SCOPED_TRACE(testing::Message() << stored.width() << "x" << stored.height());
        QDir(settingsFolder()).removeRecursively();
        writeSettingsFile(QStringLiteral("[MainForm]\r\nWidth=%1\r\nHeight=%2\r\n")
                              .arg(stored.width())
                              .arg(stored.height())
                              .toLatin1());
        TMainForm &f = startShown();
        EXPECT_TRUE(waitFor([&] { return available.contains(f.frameGeometry()); }))
            << f.frameGeometry().width() << "x" << f.frameGeometry().height() << " at " << f.frameGeometry().x()
            << "," << f.frameGeometry().y();
        EXPECT_GE(f.frameGeometry().height(), std::min(828, available.height()));
        waitFor([&] { return f.AlsoPanel->geometry().bottom() + 1 == f.statusBar()->y(); });
        expectPaletteOnTheStatusBar();
        // The upright guns stand clear of the Z picture above them.
        EXPECT_GE(f.picture("JobbraFelmage")->y(), f.picture("ZedImage")->geometry().bottom())
            << "upright gun at " << f.picture("JobbraFelmage")->y();
        form.reset();
    }
}

// Only a window manager gives a new modal box the focus: the user can answer
// it from the keyboard at once.
TEST_F(RealWindow, AMessageBoxGetsTheFocus)
{
    TMainForm &f = startShown();
    f.activateWindow();
    bool focused = false;
    QTimer::singleShot(0, [&] {
        focused = waitFor([] {
            QWidget *box = QApplication::activeModalWidget();
            return box && QApplication::activeWindow() == box;
        });
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Ok);
    });
    const QTemporaryDir empty;
    f.DatFileBetoltes(empty.filePath("no-such-board.dat")); // says it cannot be read
    EXPECT_TRUE(focused);
}

// --- The screen the test command gives -------------------------------------------
//
// The tests below are run again on smaller and scaled screens (1280 x 720,
// 1366 x 768, 1920 x 1080 at 1.5), each on an X server of that size:
// "OnThisScreen" says they hold on whatever screen they get.

// The window, every picture, the status bar and the whole board within the
// screen's available area; the palette at its full size where the screen
// holds the smallest window, drawn smaller where it does not.
TEST_F(RealWindow, OnThisScreenTheFirstStartFitsAndEverythingCanBeReached)
{
    TMainForm &f = startShown();
    const QRect available = f.screen()->availableGeometry();
    SCOPED_TRACE(testing::Message() << "available " << available.width() << "x" << available.height());
    ASSERT_TRUE(waitFor(
        [&] { return maximisedByTheWindowManager() && f.isMaximized() && available.contains(f.frameGeometry()); }))
        << f.frameGeometry().width() << "x" << f.frameGeometry().height();
    waitFor([&] { return f.AlsoPanel->geometry().bottom() + 1 == f.statusBar()->y(); });
    expectPaletteOnTheStatusBar();

    const QSize smallest = f.paletteFrame().smallestWindow(1);
    EXPECT_EQ(smallest, QSize(889, 828));
    const bool roomy = available.width() >= smallest.width() + 80 && available.height() >= smallest.height();
    EXPECT_EQ(f.paletteFrame().scale() == 1, roomy);
    if (roomy) {
        EXPECT_EQ(f.picture("ImageGunBalra")->size(), QSize(197, 62));
    }

    const auto inWindow = [&](const QWidget *w) { return QRect(w->mapTo(&f, QPoint()), w->size()); };
    EXPECT_TRUE(f.statusBar()->isVisible());
    EXPECT_TRUE(available.contains(QRect(f.statusBar()->mapToGlobal(QPoint()), f.statusBar()->size())));
    const std::vector<PalettePicture *> &pictures = f.palettePictures();
    for (const PalettePicture *p : pictures) {
        const std::string name = p->objectName().toStdString();
        EXPECT_TRUE(p->isVisible()) << name;
        EXPECT_TRUE(inWindow(p->parentWidget()).contains(inWindow(p))) << name << " whole on its panel";
        EXPECT_TRUE(f.rect().contains(inWindow(p))) << name << " within the window";
        for (const PalettePicture *other : pictures) {
            if (other != p) {
                EXPECT_FALSE(inWindow(p).intersects(inWindow(other)))
                    << name << " clear of " << other->objectName().toStdString();
            }
        }
    }

    // The last cell of the largest board scrolls into view, clear of the bottom palette.
    f.ColCountSpinBox->setValue(180);
    f.RowCountSpinBox->setValue(100);
    QCoreApplication::processEvents();
    BoardGrid *grid = f.StringGrid1;
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    const QRect lastCell(grid->viewport()->mapTo(&f, grid->cellRect(179, 99).topLeft()),
                         grid->cellRect(179, 99).size());
    EXPECT_TRUE(inWindow(grid->viewport()).contains(lastCell));
    EXPECT_FALSE(inWindow(f.AlsoPanel).intersects(lastCell));
}

// A window the window manager maximises (a double click on its title, or
// wmctrl) stays maximised.
TEST_F(RealWindow, OnThisScreenAWindowMaximisedByTheWindowManagerStaysMaximised)
{
    TMainForm &f = startShown();
    const QRect available = f.screen()->availableGeometry();
    ASSERT_TRUE(waitFor([&] { return maximisedByTheWindowManager(); }));
    // As the buttons on its title bar do.
    const auto where = [&] {
        const QRect r = f.frameGeometry();
        return testing::Message() << "state " << f.windowState().toInt() << ", frame " << r.x() << "," << r.y() << " "
                                  << r.width() << "x" << r.height();
    };
    const auto windowManager = [&](const char *change) {
        QProcess wmctrl;
        wmctrl.start(QStringLiteral("wmctrl"), {"-i", "-r", QString::number(f.winId()), "-b",
                                                QString::fromLatin1(change) + ",maximized_vert,maximized_horz"});
        return wmctrl.waitForFinished(AnswerTimeout) && wmctrl.exitCode() == 0;
    };
    ASSERT_TRUE(windowManager("remove")) << "wmctrl is needed";
    ASSERT_TRUE(waitFor([&] { return !f.isMaximized(); }));

    // Qt learns a maximised window's frame and place late from some window
    // managers: the size within the frame tells.
    const auto fillsTheScreen = [&] {
        const QSize inner = f.size();
        return inner.boundedTo(available.size()) == inner && inner.height() > available.height() * 9 / 10;
    };
    ASSERT_TRUE(windowManager("add"));
    EXPECT_TRUE(waitFor([&] { return f.isMaximized() && fillsTheScreen(); })) << where();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isMaximized());
    EXPECT_TRUE(fillsTheScreen()) << where();
    expectPaletteOnTheStatusBar();
}

// F1 twice on the maximised window (as the program starts) brings the
// maximised window back, status bar on the screen.
TEST_F(RealWindow, OnThisScreenFullScreenTwiceGivesBackTheMaximisedWindow)
{
    TMainForm &f = startShown();
    const QRect available = f.screen()->availableGeometry();
    ASSERT_TRUE(waitFor([&] { return maximisedByTheWindowManager(); }));
    f.ActionBordersStilusValtoExecute();
    ASSERT_TRUE(waitFor([&] { return f.isFullScreen() && f.frameGeometry() == screenArea(); }));
    f.ActionBordersStilusValtoExecute();
    EXPECT_TRUE(waitFor([&] {
        return f.isMaximized() && f.frameGeometry() != f.geometry() && available.contains(f.frameGeometry());
    })) << f.frameGeometry().width() << "x" << f.frameGeometry().height();
    expectFramedWithAllStrips();
    waitFor([&] { return f.AlsoPanel->geometry().bottom() + 1 == f.statusBar()->y(); });
    expectPaletteOnTheStatusBar();
    EXPECT_TRUE(available.contains(QRect(f.statusBar()->mapToGlobal(QPoint()), f.statusBar()->size())));
}

// The title bar's close button during a long animation: the window manager's
// request is not lost behind the progress dialog. The window closes as Exit
// closes it: the animation is given up, the file it was to replace stays as
// it was, nothing else is left in the folder, and the settings are written.
TEST_F(RealWindow, ClosingFromTheTitleBarDuringAnAnimationGivesItUpAndWritesTheSettings)
{
    TMainForm &f = startShown();
    auto recording = std::make_unique<RecordingDesktop>();
    RecordingDesktop &desktop = *recording;
    f.setDesktop(std::move(recording));
    QTemporaryDir folder;
    const QString target = folder.path() + "/long.gif";
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the animation written before");
    }
    desktop.dialog = [&](QFileDialog &dialog) {
        dialog.findChild<QSpinBox *>(QStringLiteral("AnimationFramesSpinBox"))->setValue(MaxAnimationFrames);
        dialog.findChild<QSpinBox *>(QStringLiteral("AnimationCellSizeSpinBox"))->setValue(MaxPictureCellSize);
        dialog.selectFile(target);
        return Desktop::DialogRun{true, {}};
    };
    f.CovidaActionExecute();
    f.AnimationActionExecute();
    ASSERT_TRUE(f.boardAnimation().running());
    QProgressDialog *progress = nullptr;
    ASSERT_TRUE(waitFor([&] {
        progress = f.findChild<QProgressDialog *>(QStringLiteral("AnimationProgress"));
        return progress && progress->isVisible() && QApplication::activeModalWidget() == progress;
    })) << "the progress dialog holds the window";

    QProcess wmctrl;
    wmctrl.start(QStringLiteral("wmctrl"), {"-i", "-c", QString::number(f.winId())});
    ASSERT_TRUE(wmctrl.waitForFinished(AnswerTimeout) && wmctrl.exitCode() == 0) << "wmctrl is needed";
    EXPECT_TRUE(waitFor([&] { return !f.isVisible(); })) << "the window closed";
    EXPECT_TRUE(desktop.failures.isEmpty()) << desktop.failures.join('\n').toStdString();
    form.reset(); // the desktop goes with the window
    EXPECT_TRUE(readSettingsFile().contains("[MainForm]")) << "the settings were written";
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the animation written before"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"long.gif"});
}

} // namespace
