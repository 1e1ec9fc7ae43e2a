// Going back and forth through the board's history from the window, the
// jump from the population graph, and the report of a settled pattern.
#include "MainWindowTest.h"
#include "SettingsFolder.h"
#include "TemporaryFolder.h"
#include "app/PopulationWindow.h"
#include "cli/Cli.h"
#include "core/Random.h"
#include "storage/BoardFile.h"
#include "view/BoardGrid.h"
#include "view/PopulationGraph.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QClipboard>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <array>
#include <fstream>
#include <functional>
#include <sstream>

using namespace vetrolia;

namespace {

// What the screen shows of the board, to compare before and after a move.
struct Screen {
    FOMATRIX matrix, newMatrix;
    std::array<CellCode, BoardCellCount> texts;
    long long counter = 0;
    BoardSize size;
    QString counterLabel;
    std::vector<PopulationSeries::Entry> series;
    friend bool operator==(const Screen &, const Screen &) = default;
};

// The parts in which two screens differ, for a readable failure.
std::string differences(const Screen &a, const Screen &b)
{
    std::string parts;
    const auto note = [&](bool same, const char *name) {
        if (!same)
            parts += std::string(parts.empty() ? "" : ", ") + name;
    };
    note(a.matrix == b.matrix, "Matrix");
    note(a.newMatrix == b.newMatrix, "NewMatrix");
    note(a.texts == b.texts, "texts");
    note(a.counter == b.counter, "counter");
    note(a.size == b.size, "size");
    note(a.counterLabel == b.counterLabel, "counter label");
    note(a.series == b.series, "population series");
    return parts;
}

class HistoryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startStopped();
        showActive();
    }

    Screen screen() const
    {
        return {form->Matrix,         form->NewMatrix,      form->Texts.codes,
                form->allapotszamlalo, form->boardSize(),    form->IteraciosLabel->text(),
                form->populationWindow().series().entries()};
    }
    void step()
    {
        QTest::keyClick(form->StringGrid1, Qt::Key_Space);
        ASSERT_TRUE(form->drainStepThreads());
    }
    void back() { QTest::keyClick(form->StringGrid1, Qt::Key_Backspace); }
    void forward() { QTest::keyClick(form->StringGrid1, Qt::Key_Y, Qt::ControlModifier); }
    QString status() const { return form->statusBar()->currentMessage(); }

    // A board file of the window's size with the given live cells, loaded
    // after a Clear, so that the counter starts at 0 as the tool's does.
    std::string writeBoard(const std::vector<CellPosition> &cells)
    {
        FOMATRIX board;
        for (const CellPosition cell : cells)
            board.set(cell.col, cell.row, true);
        const std::string path = folder / "board.dat";
        std::ofstream(path) << formatBoardFile(board, form->boardSize());
        return path;
    }
    void loadAfterClear(const std::string &path)
    {
        form->ClearActionExecute();
        form->DatFileBetoltes(QString::fromStdString(path));
    }

    TemporaryFolder folder;
};

// Forward k and back k gives the screen of each generation again, the random
// symbols of the text modes included; forward again gives the same as the
// first time, restored rather than drawn anew.
TEST_F(HistoryTest, BackAndForwardRestoreEveryGenerationInEveryModeAndVariant)
{
    const std::pair<const char *, void (TMainForm::*)()> modes[] = {
        {"colours", &TMainForm::ColorActionExecute},
        {"digits", &TMainForm::BinActionExecute},
        {"chess", &TMainForm::ActionChessExecute},
        {"emoji", &TMainForm::ActionSmileExecute},
    };
    for (const auto &[name, mode] : modes)
        for (const bool all : {false, true}) {
            SCOPED_TRACE(std::string(name) + (all ? ", all cells" : ", inner cells"));
            form->InverseCheckBox->setChecked(all);
            (form.get()->*mode)();
            form->CovidaActionExecute();
            std::vector<Screen> shots{screen()};
            for (int i = 0; i < 6; ++i) {
                step();
                shots.push_back(screen());
            }
            for (int i = 5; i >= 0; --i) {
                back();
                ASSERT_EQ(differences(screen(), shots[i]), "") << "back to generation " << i;
            }
            for (int i = 1; i <= 6; ++i) {
                forward();
                ASSERT_EQ(differences(screen(), shots[i]), "") << "forward to generation " << i;
            }
            EXPECT_EQ(form->IteraciosLabel->text(), QString::number(form->allapotszamlalo));
        }
}

// Each edit is one step back: a click, a key stamp, Undo, Clear and a change
// of the board's size, which comes back with the spin box and the grid.
TEST_F(HistoryTest, EachEditIsOneStepAndTheSizeComesBack)
{
    form->ClearActionExecute();
    std::vector<Screen> shots{screen()};
    const std::pair<const char *, std::function<void()>> edits[] = {
        {"click edit",
         [&] {
             form->ActionClickEnableExecute();
             form->StringGrid1SelectCell(20, 20);
             form->ActionClickEnableExecute();
         }},
        {"key stamp",
         [&] {
             form->StringGrid1SelectCell(40, 30);
             QTest::keyClick(form->StringGrid1, Qt::Key_1);
         }},
        {"undo", [&] { form->UndoActionExecute(); }},
        {"fewer rows", [&] { form->RowCountSpinBox->setValue(40); }},
        {"more columns, by key", [&] { QTest::keyClick(form->StringGrid1, Qt::Key_Right); }},
        {"preset", [&] { form->GosperActionExecute(); }},
        {"clear", [&] { form->ClearActionExecute(); }},
    };
    for (const auto &[name, edit] : edits) {
        edit();
        ASSERT_NE(differences(screen(), shots.back()), "") << name << " changed the board";
        shots.push_back(screen());
    }
    for (std::size_t i = shots.size() - 1; i-- > 0;) {
        SCOPED_TRACE(edits[i].first);
        back();
        ASSERT_EQ(differences(screen(), shots[i]), "");
        EXPECT_EQ(form->RowCountSpinBox->value(), shots[i].size.rows);
        EXPECT_EQ(form->ColCountSpinBox->value(), shots[i].size.cols);
        EXPECT_EQ(form->StringGrid1->rowCount(), shots[i].size.rows);
        EXPECT_EQ(form->StringGrid1->columnCount(), shots[i].size.cols);
    }
}

// A drop that loads a file is one edit, as is Reload with the Clear it runs.
TEST_F(HistoryTest, ANestedEditIsOneStep)
{
    const std::string path = writeBoard({{5, 5}, {6, 5}, {7, 5}});
    form->DatFileBetoltes(QString::fromStdString(path));
    step();
    const Screen beforeReload = screen();
    form->ActionReloadExecute();
    back();
    EXPECT_EQ(differences(screen(), beforeReload), "");
}

TEST_F(HistoryTest, AtEitherEndNothingMovesAndTheStatusBarSaysSo)
{
    const std::size_t held = form->history().size();
    const Screen now = screen();
    forward();
    EXPECT_EQ(status(), "Nincs következő állapot");
    for (std::size_t i = 0; i < held; ++i)
        back();
    const Screen oldest = screen();
    back();
    EXPECT_EQ(status(), "Ennél korábbi állapot nincs megőrizve");
    EXPECT_EQ(differences(screen(), oldest), "");
    for (std::size_t i = 0; i < held; ++i)
        forward();
    EXPECT_EQ(differences(screen(), now), "");
}

// Going back stops the simulation, and steps the timer already asked for
// do not move the board on from the state put back.
TEST_F(HistoryTest, GoingBackStopsTheSimulationAndDropsPendingSteps)
{
    step();
    const Screen first = screen();
    step();
    form->Timer1->start();
    form->Timer1Timer();
    form->Timer1Timer();
    back();
    EXPECT_FALSE(form->Timer1->isActive());
    ASSERT_TRUE(form->drainStepThreads());
    EXPECT_EQ(differences(screen(), first), "");
}

// Every reset of the board drops the steps the timer has asked for, as going
// back does: the board stays as the reset left it, and the counter, the
// history and the graph agree on its generation (0 after Clear and Reload;
// a load or a preset leaves the counter as the ticks left it).
TEST_F(HistoryTest, EveryResetDropsPendingSteps)
{
    const std::string glider = writeBoard({{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}});
    const struct {
        const char *name;
        std::function<void()> reset;
        bool counterToZero;
    } resets[] = {
        {"Clear", [&] { form->ClearActionExecute(); }, true},
        {"Reload", [&] { form->ActionReloadExecute(); }, true},
        {"Load", [&] { form->DatFileBetoltes(QString::fromStdString(glider)); }, false},
        {"Preset", [&] { form->FullActionExecute(); }, false},
    };
    for (const auto &c : resets) {
        SCOPED_TRACE(c.name);
        loadAfterClear(glider);
        form->Timer1->start();
        for (int tick = 0; tick < 3; ++tick)
            form->Timer1Timer();
        form->Timer1->stop();
        c.reset();
        const FOMATRIX afterReset = form->NewMatrix;
        const long long counter = form->allapotszamlalo;
        EXPECT_EQ(counter, c.counterToZero ? 0 : 3);
        ASSERT_TRUE(form->drainStepThreads());
        EXPECT_EQ(form->NewMatrix, afterReset) << "no pending step ran on the new board";
        EXPECT_EQ(form->allapotszamlalo, counter);
        EXPECT_EQ(form->history().counterAt(form->history().position()), counter);
        EXPECT_TRUE(form->populationWindow().series().empty()) << "the graph starts again, with no stray points";
        step();
        EXPECT_EQ(form->allapotszamlalo, counter + 1) << "the next step is the next generation";
        ASSERT_FALSE(form->populationWindow().series().empty());
        EXPECT_EQ(form->populationWindow().series().latest().generation, counter + 1);
    }
}

TEST_F(HistoryTest, AStepAfterGoingBackDropsTheStepsAhead)
{
    step();
    step();
    back();
    form->ClearActionExecute();
    forward();
    EXPECT_EQ(status(), "Nincs következő állapot");
    back();
    back();
    EXPECT_EQ(form->allapotszamlalo, 0) << "the generation before the one dropped";
}

// A spin box that is being typed in keeps Backspace for its number.
TEST_F(HistoryTest, AFocusedSpinBoxKeepsBackspace)
{
    step();
    const Screen now = screen();
    QSpinBox *box = form->Timer1SpinBox;
    box->setValue(25);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "2");
    EXPECT_EQ(differences(screen(), now), "");
}

// A click on the graph goes to that generation: the board the tool makes
// of the same start in as many steps.
TEST_F(HistoryTest, AClickOnTheGraphGoesToThatGenerationAsTheToolComputesIt)
{
    form->ClearActionExecute();
    programRandom().seed(77);
    form->CovidaActionExecute();
    for (int i = 0; i < 40; ++i)
        step();
    form->PopulationActionExecute();
    processPendingEvents();
    PopulationGraph &graph = *form->populationWindow().graph();
    const long long wanted = 12;
    const QPoint at(static_cast<int>(graph.pointAt(wanted, 0).x()), graph.plotRect().center().y());
    ASSERT_EQ(graph.generationAt(at.x()), wanted) << "the test needs a graph wide enough to tell generations apart";
    QTest::mouseClick(&graph, Qt::LeftButton, Qt::NoModifier, at);

    std::ostringstream out, err;
    ASSERT_EQ(runCli({"--seed", "77", "--preset", "random", "--steps", std::to_string(wanted)}, out, err), CliOk);
    EXPECT_EQ(form->NewMatrix, parseBoardFile(out.str(), form->boardSize()));
    EXPECT_EQ(form->allapotszamlalo, wanted);
    EXPECT_EQ(form->populationWindow().series().latest().generation, wanted);

    // Generations before the series' restart are not on the graph any more.
    form->ClearActionExecute();
    form->jumpToGeneration(5);
    EXPECT_EQ(status(), "A(z) 5. generáció már nincs megőrizve");
}

// The status bar says it once, at the generation that finds the repeat, in
// the counter's numbers; the option stops the running simulation there.
TEST_F(HistoryTest, ASettledPatternIsReportedOnceAndTheOptionStopsTheTimer)
{
    const std::string blinker = writeBoard({{10, 10}, {10, 11}, {10, 12}});
    loadAfterClear(blinker);
    step();
    EXPECT_TRUE(status().isEmpty()) << status().toStdString();
    step();
    EXPECT_EQ(status(), "Ismétlődik a(z) 0. generációtól, periódus: 2");
    form->statusBar()->clearMessage();
    step();
    EXPECT_TRUE(status().isEmpty()) << "said once";
    back();
    EXPECT_EQ(status(), "Ismétlődik a(z) 0. generációtól, periódus: 2") << "said again at the generation that found it";
    form->ActionClickEnableExecute();
    form->StringGrid1SelectCell(40, 40);
    EXPECT_TRUE(status().isEmpty()) << "an edit ends what was said of the board before it";
    form->ActionClickEnableExecute();

    loadAfterClear(writeBoard({{10, 10}}));
    step();
    step();
    EXPECT_EQ(status(), "Kihalt a(z) 1. generációban");

    form->action("StopOnRepeatAction")->trigger();
    ASSERT_TRUE(form->stopOnRepeat);
    loadAfterClear(blinker);
    form->Timer1->start();
    for (int tick = 0; tick < 2; ++tick) {
        form->Timer1Timer();
        ASSERT_TRUE(form->drainStepThreads());
    }
    EXPECT_FALSE(form->Timer1->isActive());
}

// Copying the board is not an edit: what the status bar says of the board stays.
TEST_F(HistoryTest, CopyingKeepsTheRepeatReport)
{
    loadAfterClear(writeBoard({{10, 10}, {10, 11}, {10, 12}}));
    step();
    step();
    ASSERT_EQ(status(), "Ismétlődik a(z) 0. generációtól, periódus: 2");
    showActive();
    QTest::keyClick(form->StringGrid1, Qt::Key_C, Qt::ControlModifier);
    processPendingEvents();
    EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty()) << "the board was copied";
    EXPECT_EQ(status(), "Ismétlődik a(z) 0. generációtól, periódus: 2");
}

// An R-pentomino settles after a thousand generations; the window and the
// tool name the same generation and period, in both variants.
TEST_F(HistoryTest, TheWindowAndTheToolAgreeOnWhenABoardSettles)
{
    const std::string rPentomino = writeBoard({{56, 30}, {57, 30}, {55, 31}, {56, 31}, {56, 32}});
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "all cells" : "inner cells");
        form->InverseCheckBox->setChecked(all);
        loadAfterClear(rPentomino);
        while (!form->history().cycle() && form->allapotszamlalo < 5000) {
            ++form->allapotszamlalo; // as the tick counts it
            form->runGenerationStep(all ? StepVariant::All : StepVariant::Inner, false);
        }
        ASSERT_TRUE(form->history().cycle());

        std::ostringstream out, err;
        ASSERT_EQ(runCli({"--load", rPentomino, "--variant", all ? "all" : "inner", "--until-stable"}, out, err),
                  CliOk);
        const Cycle &cycle = *form->history().cycle();
        EXPECT_EQ(err.str(), "stable at generation " + std::to_string(cycle.firstGeneration) + ", period " +
                                 std::to_string(cycle.period) + "\n");
        EXPECT_EQ(status(), QStringLiteral("Ismétlődik a(z) %1. generációtól, periódus: %2")
                                .arg(cycle.firstGeneration)
                                .arg(cycle.period));
        EXPECT_EQ(form->NewMatrix, parseBoardFile(out.str(), form->boardSize())) << "the same board at the end";
    }
}

// The option is ours: kept in the [Vetrolia] section, written only when
// set, and the window's own section is the same with it on or off.
TEST_F(HistoryTest, TheOptionIsKeptInItsOwnSectionAndComesBack)
{
    closeAndDestroy();
    const QByteArray without = readSettingsFile();
    EXPECT_FALSE(without.contains("MegallasIsmetlodeskor"));

    startStopped();
    EXPECT_FALSE(form->action("StopOnRepeatAction")->isChecked());
    form->action("StopOnRepeatAction")->trigger();
    closeAndDestroy();
    const QByteArray with = readSettingsFile();
    EXPECT_EQ(with, without + "[Vetrolia]\r\nMegallasIsmetlodeskor=1\r\n");

    startStopped();
    EXPECT_TRUE(form->stopOnRepeat);
    EXPECT_TRUE(form->action("StopOnRepeatAction")->isChecked());
    EXPECT_TRUE(form->findChild<QAction *>("StopOnRepeatActionItem")->isChecked()) << "the menu shows the mark";
}

} // namespace
