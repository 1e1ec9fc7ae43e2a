// `vetrolia FILE`: the file named on the command line opens at start-up as
// Open opens it, over the shown window, through the function the program's
// entry calls.
#include "BoardCells.h"
#include "MainWindowTest.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QStatusBar>

#include <sstream>
#include <string>

using namespace vetrolia;

namespace {

const LifeRule HighLife = *parseRule("B36/S23").rule;

// What a load leaves to see: the board, the messages and the labels, the
// rule and the wrap.
struct Outcome {
    FOMATRIX board;
    QStringList failures;
    QString label;
    QString status;
    LifeRule rule;
    bool wrap = false;
};

class CommandLineFileTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        QDir::setCurrent(startFolder);
    }

    // Starts the program's windows with these command-line arguments after
    // the program's name; the simulation stays stopped so that the board
    // shows the load alone.
    Outcome startWith(const QStringList &arguments)
    {
        startStopped();
        startBoard = form->Matrix;
        std::ostringstream said;
        showApplicationWindows(*form, QStringList{QStringLiteral("vetrolia")} + arguments, said);
        errorOutput = said.str();
        EXPECT_TRUE(form->isVisible()) << "the window is shown before the file is opened";
        processPendingEvents();
        return outcomeAndClose();
    }
    // Starts the windows afresh and opens the file with Open.
    Outcome openWithOpen(const QString &name)
    {
        startStopped();
        form->show();
        desktop->answer = name;
        form->ActionOpenExecute();
        return outcomeAndClose();
    }
    Outcome outcomeAndClose()
    {
        Outcome seen{form->Matrix, desktop->failures, form->FileNameLabel->text(),
                     form->statusBar()->currentMessage(), form->lifeRule, form->wrapAround};
        closeAndDestroy();
        // The next start must not take over the rule or the wrap kept at exit.
        QDir(settingsFolder()).removeRecursively();
        return seen;
    }
    QString file(const std::string &name, const std::string &text) const
    {
        TemporaryFolder::writeAll(folder / name, text);
        return QString::fromStdString(folder / name);
    }

    TemporaryFolder folder;
    std::string errorOutput; // what the last start said on standard error
    QString startFolder = QDir::currentPath();
    FOMATRIX startBoard;
};

// Each file, named as a user types it, gives what Open gives for it: the
// same board, messages, label, status, rule and wrap. A loaded file shows
// its whole path; a failed one leaves the start-up board.
TEST_F(CommandLineFileTest, TheFileOpensAsOpenOpensIt)
{
    QDir::setCurrent(QString::fromStdString(folder.path()));
    const struct {
        const char *what;
        QString typed; // as given on the command line, from the test's working folder
        QString path;  // the whole path, as the open dialog gives it
        bool loads;
    } cases[] = {
        {"a board file", "board.dat", file("board.dat", "0110\r\n0001\r\n1000\r\n"), true},
        {"an RLE that names its rule and grid", "highlife.rle",
         file("highlife.rle", "#N Glider\nx = 3, y = 3, rule = B36/S23:T60,40\nbo$2bo$3o!\n"), true},
        {"a missing file", "missing.rle", QString::fromStdString(folder / "missing.rle"), false},
        {"a pattern whose rule is refused", "flood.rle", file("flood.rle", "x = 3, y = 1, rule = B036/S23\n3o!\n"),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome started = startWith({c.typed});
        const Outcome opened = openWithOpen(c.path);
        EXPECT_EQ(started.failures, opened.failures);
        EXPECT_TRUE(started.board == opened.board);
        EXPECT_EQ(started.label, opened.label);
        EXPECT_EQ(started.status, opened.status);
        EXPECT_EQ(started.rule, opened.rule);
        EXPECT_EQ(started.wrap, opened.wrap);
        if (c.loads) {
            EXPECT_TRUE(started.failures.isEmpty()) << started.failures.join('|').toStdString();
            EXPECT_EQ(started.label, c.path);
            EXPECT_FALSE(started.board == startBoard);
        } else {
            ASSERT_EQ(started.failures.size(), 1);
            EXPECT_TRUE(started.failures.front().contains(c.path)) << started.failures.front().toStdString();
            EXPECT_TRUE(started.label.isEmpty());
            EXPECT_TRUE(started.board == startBoard);
        }
    }
}

// The cells, rule and wrap of an RLE given on the command line, seen
// directly rather than against Open.
TEST_F(CommandLineFileTest, AnRleBringsItsCellsRuleAndWrap)
{
    const Outcome started =
        startWith({file("highlife.rle", "x = 3, y = 3, rule = B36/S23:T60,40\nbo$2bo$3o!\n")});
    EXPECT_TRUE(started.failures.isEmpty());
    EXPECT_EQ(started.rule, HighLife);
    EXPECT_TRUE(started.wrap);
    EXPECT_TRUE(started.status.contains(QStringLiteral("B36/S23"))) << started.status.toStdString();
    // Centred on the 113 x 63 board, alone: the guns are gone.
    const CellSet glider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(liveCells(started.board), shifted(glider, (113 - 3) / 2, (63 - 3) / 2));
}

// Without a name the window starts as it always has; with several, the first
// opens and the others are left alone, even when missing, and standard
// error names them.
TEST_F(CommandLineFileTest, NoNameOrSeveralNames)
{
    const Outcome plain = startWith({});
    EXPECT_TRUE(plain.failures.isEmpty());
    EXPECT_TRUE(plain.label.isEmpty());
    EXPECT_TRUE(plain.board == startBoard);
    EXPECT_EQ(errorOutput, "");

    const QString first = file("first.dat", "111\r\n");
    const QString second = file("second.dat", "1\r\n");
    const Outcome several = startWith({first, second, QStringLiteral("/no/such/file.rle")});
    EXPECT_TRUE(several.failures.isEmpty()) << several.failures.join('|').toStdString();
    EXPECT_EQ(several.label, first);
    EXPECT_TRUE(several.board.alive(2, 0));
    EXPECT_EQ(errorOutput, "vetrolia: opens one file at a time; not opened: " + second.toStdString() +
                               ", /no/such/file.rle\n");
}

} // namespace
