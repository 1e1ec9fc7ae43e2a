// The main window on a real X server with a window manager (the test command
// starts Xvfb and openbox): full screen and start-up geometry, which the
// offscreen platform cannot show because it has no window manager to frame,
// place or re-create windows.
//
// Skips without an X server. The waits are for the window manager's answers
// (it runs in another process), each bounded and ended by the condition.
#include "app/ApplicationWindows.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"
#include "SettingsFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

using namespace vetrolia;

namespace {

constexpr int AnswerTimeout = 5000; // ms; the window manager answers in a few

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        QDir(settingsFolder()).removeRecursively();
    }
    void TearDown() override { form.reset(); }

    TMainForm &startShown()
    {
        form = createApplicationWindows();
        form->Timer1->stop();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Framed: the manager has put its frame around the window (without
        // a manager there is no frame to wait for, and the wait just ends).
        static_cast<void>(QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }, AnswerTimeout));
        return *form;
    }

    QRect screenArea() const { return form->screen()->geometry(); }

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
    std::function<void(TMainForm &)> enter;
};

TEST_F(RealWindow, FullScreenCoversTheScreenFromEveryStateAndReturns)
{
    const StartState states[] = {
        {"normal", [](TMainForm &f) { f.setGeometry(100, 80, 1400, 900); }},
        {"maximised", [](TMainForm &f) { f.showMaximized(); }},
        {"smallest", [](TMainForm &f) { f.resize(100, 100); }},
    };
    for (const StartState &state : states) {
        SCOPED_TRACE(state.name);
        TMainForm &f = startShown();
        state.enter(f);
        QCoreApplication::processEvents();
        waitFor([&] { return f.isMaximized() == (std::string(state.name) == "maximised"); });
        const QRect normalBefore = f.normalGeometry();

        f.ActionBordersStilusValtoExecute();
        // The whole screen, and no frame around it.
        EXPECT_TRUE(waitFor([&] { return f.geometry() == screenArea() && f.frameGeometry() == screenArea(); }))
            << "full screen: " << f.geometry().x() << "," << f.geometry().y() << " " << f.geometry().width() << "x"
            << f.geometry().height();
        EXPECT_TRUE(f.MenuBar1->isHidden());
        EXPECT_TRUE(f.ToolBar1->isHidden());
        EXPECT_TRUE(f.StringGrid1->isVisible());

        f.ActionBordersStilusValtoExecute();
        EXPECT_TRUE(waitFor([&] { return f.windowState() == Qt::WindowNoState && f.frameGeometry() != f.geometry(); }));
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
    f.DatFileBetoltes(QDir::tempPath() + "/vetrolia-no-such-board.dat"); // says it cannot be read
    EXPECT_TRUE(focused);
}

} // namespace
