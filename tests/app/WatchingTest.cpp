// Watching a pattern: the single step on Space and the live-cell count in
// the status bar.
#include "MainWindowTest.h"
#include "app/PopulationWindow.h"
#include "cli/Cli.h"
#include "core/GenerationStep.h"
#include "core/Random.h"
#include "view/BoardGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <sstream>
#include <tuple>

using namespace vetrolia;

namespace {

// Drives the main window by actions and keys and holds its board, texts, live-cell count and graph
// window to numbers computed separately by the engine or the command-line tool. The fixture's
// expectedNext predicts a generation from copies of the window's state, so it has to run before
// the key press it is compared with. Steps finish on threads, which the stepping helpers drain
// before a test reads a result. The graph tests extend the same fixture and read the recorded
// series through the window.
class WatchingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startStopped();
        showActive();
        form->StringGrid1->setFrameInterval(0);
    }

    // What one generation of the engine makes of the window's board and
    // texts, drawing from a copy of the program's random numbers.
    struct Next {
        FOMATRIX matrix;
        CellTexts texts;
    };
    // Everything the step changes is a copy, the random generator included, so the window later
    // draws the same numbers from the same starting point.
    Next expectedNext(bool inverse)
    {
        Next next{form->Matrix, form->Texts};
        FOMATRIX newMatrix = form->NewMatrix;
        RandomGenerator random = programRandom();
        StepContext ctx{next.matrix, newMatrix, next.texts, form->boardSize(), form->Modes, false, random};
        // The result reaches next through ctx, which was built on its board and texts, so nothing
        // is copied back.
        runStep(inverse ? StepVariant::Inner : StepVariant::All, ctx);
        return next;
    }

    void pressSpace(QWidget *target)
    {
        QTest::keyClick(target, Qt::Key_Space);
        // The board may be read only once the step threads are done. A failed ASSERT leaves just
        // this helper; the calling test goes on.
        ASSERT_TRUE(form->drainStepThreads());
    }

    QString populationText() { return form->populationLabel->text(); }
    QString expectedPopulation()
    {
        return QStringLiteral("Élő sejtek: %1").arg(population(form->NewMatrix, form->boardSize()));
    }
};

TEST_F(WatchingTest, SpaceStepsOneGenerationInEveryVariantAndMode)
{
    const std::pair<const char *, void (TMainForm::*)()> modes[] = {{"colours", &TMainForm::ColorActionExecute},
                                                                     {"digits", &TMainForm::BinActionExecute},
                                                                     {"chess", &TMainForm::ActionChessExecute},
                                                                     {"emoji", &TMainForm::ActionSmileExecute}};
    // Two variants times four modes make eight runs in one window, so the counters are checked as
    // differences from the values read just before the key.
    for (const bool inverse : {true, false}) {
        for (const auto &[name, mode] : modes) {
            SCOPED_TRACE(std::string(name) + (inverse ? " inner" : " all"));
            // The box is the opposite of the flag: inverse true clears it and expects the Inner
            // variant, inverse false ticks it and expects All.
            form->InverseCheckBox->setChecked(!inverse);
            form->CovidaActionExecute();
            (form.get()->*mode)();
            form->Timer1->stop(); // a cell-size change starts it; not here, but the mode must not either
            const Next expected = expectedNext(inverse);
            const int counter = form->allapotszamlalo;
            const quint64 steps = form->stepsComputed();
            pressSpace(form->StringGrid1);
            EXPECT_EQ(form->Matrix, expected.matrix);
            EXPECT_TRUE(form->Texts.codes == expected.texts.codes) << "the texts and draws of a tick";
            EXPECT_EQ(form->allapotszamlalo, counter + 1);
            EXPECT_EQ(form->stepsComputed(), steps + 1);
            EXPECT_EQ(form->IteraciosLabel->text(), QString::number(counter + 1));
            EXPECT_FALSE(form->Timer1->isActive());
        }
    }
}

TEST_F(WatchingTest, SpaceStopsARunningSimulation)
{
    form->Timer1->start();
    pressSpace(form->StringGrid1);
    EXPECT_FALSE(form->Timer1->isActive());
    // Exactly 1: Space stops the timer and still takes its own step, and no tick may add another.
    EXPECT_EQ(form->allapotszamlalo, 1);
    EXPECT_EQ(form->stepsComputed(), 1u);
}

// Space keeps pressing a focused button or check box, as it always has.
TEST_F(WatchingTest, AFocusedButtonKeepsSpace)
{
    QCheckBox *box = form->InverseCheckBox;
    box->setFocus();
    const bool before = box->isChecked();
    pressSpace(box);
    EXPECT_NE(box->isChecked(), before);
    EXPECT_EQ(form->allapotszamlalo, 0);
    // The shortcut is still bound, so the counter stays at 0 because of the focus, not because the
    // key was unassigned.
    EXPECT_EQ(form->action("StepAction")->shortcut(), QKeySequence(Qt::Key_Space));
}

TEST_F(WatchingTest, ThePopulationFollowsEveryKindOfChange)
{
    // The entries run in order on one window, each starting from what the one before left. Undo
    // therefore follows the edits, where there is something to take back.
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"start", [] {}},
        {"preset", [&] { form->CovidaActionExecute(); }},
        {"clear", [&] { form->ClearActionExecute(); }},
        {"click edit",
         [&] {
             form->ActionClickEnableExecute();
             form->StringGrid1->selectCell(5, 5);
             form->StringGrid1->selectCell(6, 5);
             form->ActionClickEnableExecute();
         }},
        {"undo", [&] { form->UndoActionExecute(); }},
        {"stamp", [&] { QTest::keyClick(form->StringGrid1, Qt::Key_1); }},
        {"guns", [&] { form->GosperActionExecute(); }},
        {"step", [&] { pressSpace(form->StringGrid1); }},
        {"full", [&] { form->FullActionExecute(); }},
    };
    // No board has -1 live cells, so the first entry passes the difference check even on an empty
    // board.
    int lastPopulation = -1;
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        processPendingEvents();
        EXPECT_EQ(populationText(), expectedPopulation());
        const int now = population(form->NewMatrix, form->boardSize());
        EXPECT_NE(now, lastPopulation) << "each change here changes the count, so a stale label shows";
        lastPopulation = now;
    }
}

// ---- the population graph window ----

class PopulationGraphTest : public WatchingTest {
protected:
    PopulationWindow &graph() { return form->populationWindow(); }
    std::vector<int> recorded()
    {
        std::vector<int> populations;
        for (std::size_t i = 0; i < graph().series().size(); ++i)
            populations.push_back(graph().series()[i].population);
        return populations;
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            form->StepActionExecute();
        ASSERT_TRUE(form->drainStepThreads());
    }
};

// The same seeded preset and run give the same numbers in the window's CSV
// and in the tool's --population lines; Clear puts the window's counter
// where the tool's starts.
TEST_F(PopulationGraphTest, TheCsvMatchesTheToolsPopulationLinesForASeededRun)
{
    for (const bool inner : {true, false}) {
        SCOPED_TRACE(inner ? "inner" : "all");
        form->InverseCheckBox->setChecked(!inner);
        form->ClearActionExecute();
        // Seeding comes directly before the preset, as --seed stands before --preset in the tool's
        // line below. Seeding after the preset would leave a board drawn from other numbers, and
        // the two runs would differ from the first generation.
        programRandom().seed(4242);
        form->CovidaActionExecute();
        steps(60);

        std::ostringstream out, err;
        ASSERT_EQ(runCli({"--seed", "4242", "--preset", "random", "--variant", inner ? "inner" : "all",
                          "--population", "--steps", "60"},
                         out, err),
                  CliOk);
        std::string expected = "generation,population\n";
        std::istringstream lines(err.str());
        // The tool's lines hold a generation and a count with a space between, so "2 9" becomes
        // the CSV row "2,9". Reading ends when no further pair is found.
        for (std::string generation, population; lines >> generation >> population;)
            expected += generation + "," + population + "\n";
        EXPECT_EQ(graph().csvText().toStdString(), expected);
    }
}

TEST_F(PopulationGraphTest, TheSeriesFollowsTheEngineAndRestartsOnClearLoadAndPresets)
{
    form->GosperActionExecute();
    steps(5);
    // The engine's own count of the same run.
    FOMATRIX matrix = form->Matrix;
    EXPECT_EQ(recorded().back(), population(matrix, form->boardSize()));
    // Five steps give five entries, generations 1 to 5; the starting board has no entry of its
    // own.
    EXPECT_EQ(graph().series().size(), 5u);
    EXPECT_EQ(graph().series().latest().generation, 5);

    // The series starts anew, numbered by the toolbar's counter, which only
    // Clear (and Reload, which clears) sets back to 0.
    const std::tuple<const char *, std::function<void()>, bool> restarts[] = {
        {"clear", [&] { form->ClearActionExecute(); }, true},
        {"preset", [&] { form->FullActionExecute(); }, false},
        {"reload", [&] { form->ActionReloadExecute(); }, true},
        {"vertical guns", [&] { form->VerticlaGunsExecute(); }, false},
    };
    // The rounds share one counter. It stands at 7 when "clear" runs, and the step after gives
    // generation 1. Two more steps make 3, which "preset" keeps, so its next entry is generation
    // 4.
    for (const auto &[name, restart, countsFromZero] : restarts) {
        SCOPED_TRACE(name);
        steps(2);
        ASSERT_FALSE(graph().series().empty());
        const long long before = form->allapotszamlalo;
        restart();
        EXPECT_TRUE(graph().series().empty());
        steps(1);
        EXPECT_EQ(graph().series().latest().generation, countsFromZero ? 1 : before + 1);
        EXPECT_EQ(graph().series().latest().generation, form->allapotszamlalo);
    }
    // A load that fails leaves the series as it is.
    desktop->answer = "/nonexistent/board.dat";
    form->ActionOpenExecute();
    // The one entry is the single step taken after the last restart above.
    EXPECT_EQ(graph().series().size(), 1u);
}

TEST_F(PopulationGraphTest, F2OpensAndClosesItAndTheSettingsRememberIt)
{
    ASSERT_FALSE(graph().isVisible());
    QTest::keyClick(form->StringGrid1, Qt::Key_F2);
    EXPECT_TRUE(graph().isVisible());
    EXPECT_EQ(graph().windowTitle(), "Népesség");
    EXPECT_FALSE(graph().isModal());

    closeAndDestroy();
    EXPECT_TRUE(readSettingsFile().contains("[Vetrolia]\r\nNepessegAblak=1\r\n")) << readSettingsFile().toStdString();
    // The first run saved 1, so this one must open the graph by itself; it is then closed and
    // saved as 0, and the third start must leave it hidden.
    start();
    processPendingEvents();
    EXPECT_TRUE(form->populationWindow().isVisible()) << "open again at the next start";

    form->PopulationActionExecute();
    EXPECT_FALSE(form->populationWindow().isVisible());
    closeAndDestroy();
    EXPECT_TRUE(readSettingsFile().contains("NepessegAblak=0")) << readSettingsFile().toStdString();
    start();
    processPendingEvents();
    EXPECT_FALSE(form->populationWindow().isVisible());
}

} // namespace
