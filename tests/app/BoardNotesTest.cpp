// The views for learning the rules in the window: off at start-up, the
// counts the step of the current variant decides by, the marks exactly what
// Space then does under the current rule and wrap, both left out of the
// boards, texts and random draws, and the status bar's legend and reason.
#include "app/BoardNotes.h"
#include "MainWindowTest.h"
#include "ReferenceStep.h"
#include "cli/Cli.h"
#include "core/Random.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

#include <random>
#include <sstream>

using namespace vetrolia;

namespace {

class BoardNotesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startCleared();
    }
    void fillRandom(std::mt19937 &rng)
    {
        const unsigned percent = 10 + rng() % 50;
        for (int c = 0; c < MaxCols; ++c)
            for (int r = 0; r < MaxRows; ++r) {
                const bool live = rng() % 100 < percent;
                form->Matrix.set(c, r, live);
                form->NewMatrix.set(c, r, live);
            }
    }

    TemporaryFolder folder;
};

TEST_F(BoardNotesTest, BothViewsAreOffAtStartUp)
{
    for (const char *name : {"NeighboursAction", "NextGenerationAction"})
        EXPECT_FALSE(form->action(QLatin1String(name))->isChecked()) << name;
    EXPECT_FALSE(form->StringGrid1->showsCellNotes());
    EXPECT_FALSE(form->notesLabel->isVisibleTo(form.get()));
}

// On random boards, hidden cells live too, under each variant and rule the
// window can run: the counts decide the reference step's next board, and
// the marks are what Space makes of the board.
TEST_F(BoardNotesTest, CountsAndMarksAreWhatTheNextStepDoes)
{
    form->action(QStringLiteral("NeighboursAction"))->trigger();
    form->action(QStringLiteral("NextGenerationAction"))->trigger();
    EXPECT_TRUE(form->StringGrid1->showsCellNotes());
    const LifeRule highLife = *parseRule("B36/S23").rule;
    std::mt19937 rng(27);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        const bool all = round % 3 == 1, torus = round % 3 == 2;
        form->InverseCheckBox->setChecked(all);
        if (form->wrapAround != torus)
            form->action(QStringLiteral("WrapAction"))->trigger();
        form->setRule(round % 2 ? highLife : ConwaysLife);
        fillRandom(rng);

        const CellNotes notes = form->boardNotes().notes();
        ASSERT_NE(notes.counts, nullptr);
        ASSERT_NE(notes.next, nullptr);
        FOMATRIX matrix = form->NewMatrix, expected = form->NewMatrix;
        CellTexts texts;
        RandomGenerator random;
        StepContext ctx{matrix, expected, texts, form->boardSize(), DisplayModes{}, false, random, form->lifeRule};
        referenceStep(form->stepVariant(), ctx);
        const BoardSize size = form->boardSize();
        for (int c = 0; c < size.cols; ++c)
            for (int r = 0; r < size.rows; ++r)
                ASSERT_EQ(nextAlive(form->NewMatrix.alive(c, r), (*notes.counts)[cellIndex(c, r)], form->lifeRule),
                          expected.alive(c, r))
                    << c << ", " << r;
        const FOMATRIX marked = *notes.next;
        form->StepActionExecute();
        ASSERT_TRUE(form->drainStepThreads());
        ASSERT_TRUE(form->NewMatrix == marked);
    }
}

// Working the notes out touches nothing of the program's: with chess
// symbols, which draw from the random generator at every step, a step
// after painting the notes writes the texts a step without them would.
TEST_F(BoardNotesTest, TheViewsLeaveBoardsTextsAndRandomDrawsAlone)
{
    form->ActionChessExecute();
    std::mt19937 rng(5);
    fillRandom(rng);
    const FOMATRIX board = form->NewMatrix;
    const long long counter = form->allapotszamlalo;

    programRandom().seed(99);
    form->StepActionExecute();
    ASSERT_TRUE(form->drainStepThreads());
    const CellTexts without = form->board.Texts;

    form->Matrix = board;
    form->NewMatrix = board;
    form->action(QStringLiteral("NeighboursAction"))->trigger();
    form->action(QStringLiteral("NextGenerationAction"))->trigger();
    form->StringGrid1->viewport()->grab();
    form->boardNotes().notes();
    EXPECT_TRUE(form->NewMatrix == board);
    EXPECT_EQ(form->allapotszamlalo, counter + 1);
    programRandom().seed(99);
    form->StepActionExecute();
    ASSERT_TRUE(form->drainStepThreads());
    EXPECT_TRUE(form->board.Texts.codes == without.codes);
}

TEST_F(BoardNotesTest, TheStatusBarGivesTheLegendAndWhyCountsDoNotShow)
{
    form->action(QStringLiteral("NextGenerationAction"))->trigger();
    EXPECT_TRUE(form->notesLabel->isVisibleTo(form.get()));
    EXPECT_EQ(form->notesLabel->text(), QStringLiteral("○ születik, × elhal"));

    form->action(QStringLiteral("NeighboursAction"))->trigger();
    EXPECT_EQ(form->notesLabel->text(), QStringLiteral("○ születik, × elhal")) << "10 px cells show the counts";
    form->ColWidthSpinBox->setValue(9);
    form->Timer1->stop(); // a new cell size starts the simulation
    ASSERT_TRUE(form->drainStepThreads());
    form->StringGrid1->viewport()->grab();
    processPendingEvents();
    EXPECT_EQ(form->notesLabel->text(),
              QStringLiteral("○ születik, × elhal; A szomszédszámok 10 képpontos cellától látszanak"));

    form->action(QStringLiteral("NextGenerationAction"))->trigger();
    form->action(QStringLiteral("NeighboursAction"))->trigger();
    EXPECT_FALSE(form->notesLabel->isVisibleTo(form.get()));
    EXPECT_FALSE(form->StringGrid1->showsCellNotes());
}

// While the timer runs faster than the screen shows generations the views
// hide, saying so, and they are back once it stops.
TEST_F(BoardNotesTest, TheViewsHideWhileTheTimerRunsFast)
{
    form->action(QStringLiteral("NeighboursAction"))->trigger();
    form->Timer1->setInterval(1);
    form->Timer1->start();
    EXPECT_EQ(form->boardNotes().notes().counts, nullptr);
    processPendingEvents();
    EXPECT_EQ(form->notesLabel->text(), QStringLiteral("gyors futás közben rejtve"));

    form->Timer1->stop();
    ASSERT_TRUE(form->drainStepThreads());
    EXPECT_NE(form->boardNotes().notes().counts, nullptr);
    processPendingEvents();
    EXPECT_FALSE(form->notesLabel->isVisibleTo(form.get()));

    form->Timer1->setInterval(NotesMinimumIntervalMs);
    form->Timer1->start();
    EXPECT_NE(form->boardNotes().notes().counts, nullptr) << "at 60 generations a second they stay";
    form->Timer1->stop();
    ASSERT_TRUE(form->drainStepThreads());
}

// The tool prints the counts the window shows, under each variant.
TEST_F(BoardNotesTest, TheToolPrintsTheCountsTheWindowShows)
{
    form->action(QStringLiteral("NeighboursAction"))->trigger();
    std::mt19937 rng(3);
    fillRandom(rng);
    // A board file holds the visible cells alone.
    const BoardSize visible = form->boardSize();
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            if (!visible.contains(c, r)) {
                form->Matrix.set(c, r, false);
                form->NewMatrix.set(c, r, false);
            }
    const QString saved = QString::fromStdString(folder / "board.dat");
    desktop->answer = saved;
    form->SaveActionExecute();
    ASSERT_TRUE(desktop->failures.isEmpty());
    const BoardSize size = form->boardSize();
    const struct {
        const char *name;
        std::vector<std::string> options;
        bool all, torus;
    } cases[] = {{"inner", {"--variant", "inner"}, false, false},
                 {"all", {"--variant", "all"}, true, false},
                 {"torus", {"--torus"}, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form->InverseCheckBox->setChecked(c.all);
        if (form->wrapAround != c.torus)
            form->action(QStringLiteral("WrapAction"))->trigger();
        std::vector<std::string> args = {"--cols", std::to_string(size.cols), "--rows", std::to_string(size.rows),
                                         "--load", saved.toStdString()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("--print-neighbours");
        std::ostringstream out, err;
        ASSERT_EQ(runCli(args, out, err), CliOk) << err.str();
        EXPECT_EQ(out.str(), neighbourCountsText(*form->boardNotes().notes().counts, size));
    }
}

} // namespace
