/*
 * Drives the main window of a cellular automaton through its controls, menus, keys and public
 * members, and checks the settings it loads and saves. Tests get the window as f, while the
 * fixture keeps the owner in form, so f is dead once form is reset or destroyed. Timer1Timer
 * counts a generation at once but leaves the step itself pending, so tests drain the steps with
 * runPendingSteps before they judge Matrix, NewMatrix or Texts. Tests that count ticks or edit
 * cells stop Timer1 first, because an active timer could add steps of its own. Settings files are
 * written before start() and read back after the window is gone.
 */
#include "app/ApplicationWindows.h"
#include "view/BoardGrid.h"
#include "core/GenerationStep.h"
#include "patterns/Presets.h"
#include "dialogs/TSetForm.h"
#include "MainWindowTest.h"
#include "SettingsFolder.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSet>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <set>

using namespace vetrolia;

namespace {

// The ASSERT inside runPendingSteps ends only that helper when it fails. The calling test is
// marked as failed but carries on with its next line.
class MainFormTest : public MainWindowTest {
protected:
    // Lets every pending step thread run its step.
    void runPendingSteps() { ASSERT_TRUE(form->drainStepThreads()); }
};

// No settings file is written before start() here, so these are the values of a first run. They
// differ from a file that exists but lacks the keys: this start gives 113 x 63 cells of size 10
// and interval 1, while the NoKeys case further down gives 180 x 100 cells of size 8 and interval
// 2.
TEST_F(MainFormTest, FirstStartUsesTheDesignValuesAndWritesAllKeysAtExit)
{
    TMainForm &f = start();
    EXPECT_TRUE(QDir(settingsFolder()).exists());
    EXPECT_EQ(f.ColCount, 113);
    EXPECT_EQ(f.RowCount, 63);
    EXPECT_EQ(f.StringGrid1->columnCount(), 113);
    EXPECT_EQ(f.StringGrid1->rowCount(), 63);
    EXPECT_EQ(f.StringGrid1->rowHeight(), 10);
    EXPECT_EQ(f.StringGrid1->columnWidth(0), 10);
    EXPECT_EQ(f.StringGrid1->columnWidth(112), 10);
    EXPECT_EQ(f.StringGrid1->textFontSize(), 6);
    EXPECT_EQ(f.Timer1->interval(), 1);
    EXPECT_TRUE(f.Timer1->isActive()) << "the simulation runs once start-up is over";
    EXPECT_TRUE(f.Modes.ColorMode);
    EXPECT_FALSE(f.Modes.BinMode || f.Modes.ChessMode || f.Modes.SmileMode);
    EXPECT_FALSE(f.InverseCheckBox->isChecked());
    EXPECT_EQ(f.windowTitle(), "Vetrolia");
    EXPECT_TRUE(f.FileNameLabel->text().isEmpty());
    EXPECT_EQ(f.LColorMainForm, TSetForm::DefaultColours);
    EXPECT_EQ(f.StringGrid1->textColor(), QColor(0, 255, 255));

    FOMATRIX guns, next;
    // The expected board is built by the same pattern function with the same size, and both
    // matrices must match it. Timer1 is already active at this point, so the comparison relies on
    // no tick having been handled yet.
    Fomatrix_Glosper1_INI(guns, next, {113, 63});
    EXPECT_EQ(f.Matrix, guns);
    EXPECT_EQ(f.NewMatrix, guns);
    EXPECT_EQ(population(f.Matrix, {113, 63}), 76);

    // The file is read only after the window has been closed and destroyed. The reference f must
    // not be used below this line.
    closeAndDestroy();
    const QByteArray ini = readSettingsFile();
    // Colours are saved as eight upper-case hex digits with alpha first. LColor[6]=FF00FFFF is
    // therefore the opaque QColor(0, 255, 255) that the board used as its text colour above.
    for (const char *key : {"Style=0", "Mit=0", "Top=0", "Left=0", "Width=", "Height=", "ColCount=113",
                            "RowCount=63", "RowHeight=10", "CoWidth=10", "Speed=1", "InverseCheckBox=0",
                            "ActionProgramStart=0", "LColor[0]=FF3AD9FF", "LColor[1]=FFFFFFFF",
                            "LColor[2]=FFFF0000", "LColor[3]=FF00FF00", "LColor[4]=FF0000FF",
                            "LColor[5]=FFFF6347", "LColor[6]=FF00FFFF"})
        EXPECT_TRUE(ini.contains(key)) << key << " in\n" << ini.toStdString();
    // The section header has to be the very first bytes, so nothing such as a blank line may come
    // before it.
    EXPECT_TRUE(ini.startsWith("[MainForm]"));
}

// One settings file and the state the window must reach from it. Everything after ini is an
// expected result, not an input, so a value the program rejects appears here as its replacement.
struct StartCase {
    const char *name;
    // Holds only the key lines. The test puts the [MainForm] header in front, so an empty value
    // still produces a file with a section.
    QByteArray ini;
    // Width comes before height here, while the key text in the cases has RowHeight before
    // CoWidth. The Saved case has RowHeight=12 and CoWidth=14 and so expects 14, 12.
    int cols, rows, cellWidth, cellHeight, speed;
    bool inverse;
    int mode; // ActionProgramStart
};

// Adds the parameter to the normal fixture, so TEST_P bodies have both GetParam() and the window
// helpers.
class MainFormStartUp : public MainFormTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MainFormStartUp, AppliesTheSettingsFile)
{
    const StartCase &c = GetParam();
    writeSettingsFile("[MainForm]\r\n" + c.ini);
    TMainForm &f = start();
    EXPECT_EQ(f.ColCount, c.cols);
    EXPECT_EQ(f.ColCountSpinBox->value(), c.cols);
    EXPECT_EQ(f.StringGrid1->columnCount(), c.cols);
    EXPECT_EQ(f.RowCount, c.rows);
    EXPECT_EQ(f.StringGrid1->rowCount(), c.rows);
    // Looks at the last column, which shows that the width reached the whole board and not just
    // its first columns.
    EXPECT_EQ(f.StringGrid1->columnWidth(c.cols - 1), c.cellWidth);
    EXPECT_EQ(f.StringGrid1->rowHeight(), c.cellHeight);
    EXPECT_EQ(f.Timer1->interval(), c.speed);
    EXPECT_EQ(f.Timer1Speed, c.speed);
    EXPECT_EQ(f.InverseCheckBox->isChecked(), c.inverse);
    EXPECT_EQ(f.ActionProgramStart, c.mode);
    // Each flag is compared with its own number, so a mode outside 0 to 3 requires all four to be
    // false while ActionProgramStart still holds the stored number.
    EXPECT_EQ(f.Modes.ColorMode, c.mode == 0);
    EXPECT_EQ(f.Modes.BinMode, c.mode == 1);
    EXPECT_EQ(f.Modes.ChessMode, c.mode == 2);
    EXPECT_EQ(f.Modes.SmileMode, c.mode == 3);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_FALSE(f.windowState() & Qt::WindowMaximized);
}

// A value out of range is replaced by the start-up value, not moved to the nearest limit:
// ColCount=29 gives 180 and RowCount=24 gives 100. Numbers may be hexadecimal with 0x or $, so
// 0x50 is 80 and $0A is 10. Key names ignore case and surrounding spaces. For InverseCheckBox, 2
// counts as ticked and abc as not ticked. The name of each case becomes part of the test name, so
// it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, MainFormStartUp,
    ::testing::Values(
        // Missing keys behave like the values held at start-up, then the ranges apply.
        StartCase{"NoKeys", "", 180, 100, 8, 8, 2, false, 0},
        StartCase{"Saved", "ColCount=90\r\nRowCount=40\r\nRowHeight=12\r\nCoWidth=14\r\nSpeed=7\r\n"
                           "InverseCheckBox=1\r\nActionProgramStart=1\r\n",
                  90, 40, 14, 12, 7, true, 1},
        StartCase{"OutOfRange", "ColCount=500\r\nRowCount=24\r\nRowHeight=41\r\nCoWidth=7\r\nSpeed=0\r\n",
                  180, 100, 8, 8, 2, false, 0},
        StartCase{"TooFewColumns", "ColCount=29\r\nRowCount=101\r\n", 180, 100, 8, 8, 2, false, 0},
        StartCase{"Hexadecimal", "ColCount=0x50\r\nSpeed=$0A\r\nRowCount=$20\r\nCoWidth=0x10\r\n", 80, 32, 16, 8,
                  10, false, 0},
        StartCase{"Chess", "ActionProgramStart=2\r\nInverseCheckBox=2\r\n", 180, 100, 8, 8, 2, true, 2},
        StartCase{"Emoji", "  actionprogramstart = 3\r\ninversecheckbox=abc\r\n", 180, 100, 8, 8, 2, false, 3},
        StartCase{"NoMode", "ActionProgramStart=7\r\n", 180, 100, 8, 8, 2, false, 7}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainFormTest, NoModeAtAllWhenTheStoredModeIsUnknown)
{
    writeSettingsFile("[MainForm]\r\nActionProgramStart=7\r\n");
    TMainForm &f = start();
    EXPECT_FALSE(f.Modes.ColorMode || f.Modes.BinMode || f.Modes.ChessMode || f.Modes.SmileMode);
}

// Reading stops at the first empty entry, here LColor[2]. The valid entries 3 and 6 behind it are
// ignored, and everything from index 2 on keeps its default.
TEST_F(MainFormTest, ColoursAreReadUpToTheFirstGap)
{
    // The second colour is in lower case with a trailing h, and it must still read as 0xFF405060.
    writeSettingsFile("[MainForm]\r\nLColor[0]=FF102030\r\nLColor[1]=ff405060h\r\nLColor[2]=\r\n"
                      "LColor[3]=FF111111\r\nLColor[6]=FF222222\r\n");
    TMainForm &f = start();
    EXPECT_EQ(f.LColorMainForm[0], 0xFF102030u);
    EXPECT_EQ(f.LColorMainForm[1], 0xFF405060u);
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(f.LColorMainForm[i], TSetForm::DefaultColours[i]) << i;
    // Entry 6 supplies the text colour. It lies behind the gap, so the default stays and FF222222
    // has no effect.
    EXPECT_EQ(f.StringGrid1->textColor(), QColor(0, 255, 255));
}

// With no empty entry among the seven, reading gets as far as index 6 and its colour is passed on
// to the board.
TEST_F(MainFormTest, AllSevenColoursSetTheTextColour)
{
    writeSettingsFile("[MainForm]\r\nLColor[0]=FF000001\r\nLColor[1]=FF000002\r\nLColor[2]=FF000003\r\n"
                      "LColor[3]=FF000004\r\nLColor[4]=FF000005\r\nLColor[5]=#nonsense\r\nLColor[6]=FF804020\r\n");
    TMainForm &f = start();
    EXPECT_EQ(f.LColorMainForm[4], 0xFF000005u);
    // Text that is not a number is not a gap. It is stored as 0 and reading goes on, otherwise the
    // text colour below would not change.
    EXPECT_EQ(f.LColorMainForm[5], 0u);
    EXPECT_EQ(f.StringGrid1->textColor(), QColor::fromRgba(0xFF804020));
}

TEST_F(MainFormTest, SettingsSurviveARestart)
{
    {
        // The inner block ends the life of this reference along with its window, so the second
        // start can use the same name for the new one.
        TMainForm &f = start();
        f.ColCountSpinBox->setValue(150);
        f.RowCountSpinBox->setValue(70);
        f.ColWidthSpinBox->setValue(12);
        f.RowHeightSpinBox->setValue(14);
        f.Timer1SpinBox->setValue(33);
        f.InverseCheckBox->setChecked(true);
        f.ActionChessExecute();
        // These two members are set directly, without a control, so the values found after the
        // restart can only have come through the settings file.
        f.LColorMainForm[3] = 0xFF123456;
        f.Stylebookszama = 5;
        closeAndDestroy();
    }
    TMainForm &f = start();
    EXPECT_EQ(f.ColCount, 150);
    EXPECT_EQ(f.RowCount, 70);
    // Column 149 is the last of the 150 restored columns, so this checks the count and the width
    // together.
    EXPECT_EQ(f.StringGrid1->columnWidth(149), 12);
    EXPECT_EQ(f.StringGrid1->rowHeight(), 14);
    EXPECT_EQ(f.Timer1->interval(), 33);
    EXPECT_TRUE(f.InverseCheckBox->isChecked());
    EXPECT_TRUE(f.Modes.ChessMode);
    EXPECT_EQ(f.LColorMainForm[3], 0xFF123456u);
    EXPECT_EQ(f.Stylebookszama, 5);
}

// Points the configuration path below an ordinary file. No folder can be created there, so
// start-up has to end with an exception.
TEST_F(MainFormTest, StartUpStopsWhenTheSettingsFolderCannotBeMade)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // The process id keeps test processes that run side by side from using the same blocker file.
    const QString blocker = QDir::tempPath() + "/vetrolia-blocker-" + QString::number(QCoreApplication::applicationPid());
    QFile file(blocker);
    // A failure here leaves the test before the environment is changed, so there is nothing to put
    // back on that path.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)); // a file where a folder would have to be
    file.close();
    qputenv("XDG_CONFIG_HOME", (blocker + "/config").toLocal8Bit());
    // EXPECT rather than ASSERT, because the lines below must run even if nothing is thrown.
    // Otherwise later tests in this process would inherit the broken configuration path.
    EXPECT_THROW(createApplicationWindows(), std::runtime_error);
    qputenv("XDG_CONFIG_HOME", saved);
    QFile::remove(blocker);
}

// --- Command table ---------------------------------------------------------------

struct ActionRow {
    // The key for action(), which is separate from the visible text: CovidaAction, for example, is
    // shown as Random.
    const char *name;
    const char *text;
    QKeySequence shortcut;
};

// Works in both directions. Each row must be found as an enabled action, and the total must match,
// so a new command fails this test until it gets a row with a shortcut of its own.
TEST_F(MainFormTest, CommandTableHasEveryActionWithItsShortcut)
{
    TMainForm &f = start();
    const ActionRow rows[] = {
        {"indexAction", "Help", Qt::Key_F6},
        {"AboutAction", "About", Qt::Key_F7},
        {"SetAction", "Config", Qt::CTRL | Qt::Key_G},
        {"SaveAction", "Save", Qt::CTRL | Qt::Key_S},
        {"ClearAction", "Clear", Qt::Key_F12},
        {"ColorAction", "Colors", Qt::CTRL | Qt::Key_A},
        {"BinAction", "Bin", Qt::CTRL | Qt::Key_B},
        {"GosperAction", "Gosper Glider Gun", Qt::Key_F8},
        {"CovidaAction", "Random", Qt::Key_F9},
        {"FullAction", "Full Shapes", Qt::Key_F10},
        {"VerticlaGuns", "Vertical Gun", Qt::Key_F11},
        {"StartStopAction", "Start/Stop", Qt::Key_F3},
        {"Zoom_Action_minus", "Zoom-", Qt::Key_F5},
        {"ZoomActionPlus", "Zoom+", Qt::Key_F4},
        {"UndoAction", "Undo", Qt::CTRL | Qt::Key_Z},
        {"ActionOpen", "Open", Qt::CTRL | Qt::Key_O},
        {"ActionClickEnable", "Click Enabled", Qt::Key_E},
        {"ActionChess", "Chess", Qt::CTRL | Qt::Key_E},
        {"ActionSmile", "Smile", Qt::CTRL | Qt::Key_F},
        {"ActionBordersStilusValto", "FULL Screen", Qt::Key_F1},
        {"ExitAction", "Exit", Qt::ALT | Qt::Key_F4},
        {"ActionReload", "Reload", Qt::CTRL | Qt::Key_R},
        // Ours, on keys the commands above leave free.
        {"StepAction", "Step", Qt::Key_Space},
        {"PopulationAction", "Population", Qt::Key_F2},
        {"ExportAction", "Export", Qt::CTRL | Qt::SHIFT | Qt::Key_S},
        {"CopyAction", "Copy", Qt::CTRL | Qt::Key_C},
        {"PasteAction", "Paste", Qt::CTRL | Qt::Key_V},
        {"BackAction", "Back", Qt::Key_Backspace},
        {"ForwardAction", "Forward", Qt::CTRL | Qt::Key_Y},
        {"StopOnRepeatAction", "Stop on repeat", Qt::CTRL | Qt::Key_M},
        {"WrapAction", "Wrap around", Qt::CTRL | Qt::Key_T},
        {"NeighboursAction", "Neighbour counts", Qt::Key_N},
        {"NextGenerationAction", "Next generation", Qt::Key_K},
        {"TurnAction", "Turn", Qt::Key_R},
        {"MirrorAction", "Mirror", Qt::Key_T},
        {"PictureAction", "Picture", Qt::CTRL | Qt::Key_I},
        {"AnimationAction", "Animation", Qt::CTRL | Qt::SHIFT | Qt::Key_I},
    };
    for (const ActionRow &row : rows) {
        QAction *a = f.action(row.name);
        // Has to be an ASSERT, since the lines below use the pointer.
        ASSERT_NE(a, nullptr) << row.name;
        EXPECT_EQ(a->text(), row.text) << row.name;
        EXPECT_EQ(a->shortcut(), row.shortcut) << row.name;
        EXPECT_TRUE(a->isEnabled()) << row.name;
    }
    EXPECT_EQ(f.actions().size(), static_cast<qsizetype>(std::size(rows)));
    // A set drops duplicates, so two rows with the same shortcut would leave it smaller than the
    // table.
    QSet<QKeySequence> keys;
    for (const ActionRow &row : rows)
        keys.insert(row.shortcut);
    EXPECT_EQ(keys.size(), static_cast<qsizetype>(std::size(rows))) << "no two commands share a key";
}

TEST_F(MainFormTest, MenusListTheirEntriesInOrder)
{
    TMainForm &f = start();
    // Titles keep their & mark, which picks the Alt letter. An empty string stands for a
    // separator, so the separators are checked for position too.
    const std::vector<std::pair<QString, QStringList>> menus = {
        {"&Fájl", {"Megnyitás", "Újrabetölt", "Mentés", "Exportálás…", "Kép mentése…", "Animáció mentése…", "", "Másolás", "Beillesztés", "", "Kiépés"}},
        {"&Nézet",
         {"Start/Stop", "Léptetés", "Népesség", "Nagyítás", "Kicsinyítés", "", "Cellák törlése", "Teljes képernyő",
          "Egérkattintás cellába enged", "Visszavonás", "", "Vissza egy lépést", "Előre egy lépést",
          "Megállás ismétlődéskor", "Körbeérő szélek", "", "Szomszédszámok", "Következő generáció"}},
        {"&Beállítások", {"Beállít"}},
        {"&Alakzatok",
         {"Vízszintes fegyver", "Véletlen", "Összes cella", "Függőleges fegyver", "Emoji", "Számok",
          "Színes négyzetek", "Sakk", "", "Forgatás", "Tükrözés"}},
        {"&Segítség", {"Index", "Névjegy"}},
    };
    const QList<QAction *> top = f.MenuBar1->actions();
    // The loop indexes top by the position in menus, so a different number of menus has to stop
    // the test here.
    ASSERT_EQ(top.size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(top[m]->text(), menus[m].first);
        QStringList entries;
        // Only the part before a tab is compared, because menu texts can carry a shortcut hint
        // after it.
        for (QAction *entry : top[m]->menu()->actions())
            entries << entry->text().section('\t', 0, 0);
        EXPECT_EQ(entries, menus[m].second) << menus[m].first.toStdString();
    }
}

// Alt and the underlined letter open a menu (its title keeps its letters);
// Alt+F4 is still the exit command's.
TEST_F(MainFormTest, AltKeysOpenTheMenusAndAltF4StillCloses)
{
    TMainForm &f = startStopped();
    f.show();
    f.activateWindow();
    // Shortcuts and menu keys are handled for the active window only, so the window is made active
    // explicitly instead of waiting for a window manager.
    QApplication::setActiveWindow(&f);
    processPendingEvents();
    const std::pair<Qt::Key, QString> menus[] = {{Qt::Key_F, "Fájl"},
                                                 {Qt::Key_N, "Nézet"},
                                                 {Qt::Key_B, "Beállítások"},
                                                 {Qt::Key_A, "Alakzatok"},
                                                 {Qt::Key_S, "Segítség"}};
    for (const auto &[key, title] : menus) {
        SCOPED_TRACE(title.toStdString());
        // No menu may still be active from the previous round, or the key would go to that menu
        // instead of opening the next one.
        ASSERT_EQ(f.MenuBar1->activeAction(), nullptr);
        // The modifier matters: N by itself is the shortcut of NeighboursAction, and only Alt+N
        // opens this menu.
        QTest::keyClick(&f, key, Qt::AltModifier);
        QAction *opened = f.MenuBar1->activeAction();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(QString(opened->text()).remove('&'), title);
        ASSERT_TRUE(opened->menu()->isVisible());
        QTest::keyClick(opened->menu(), Qt::Key_Escape);
        processPendingEvents();
        EXPECT_FALSE(opened->menu()->isVisible());
        // The offscreen platform leaves the closed menu the active window.
        QApplication::setActiveWindow(&f);
    }

    QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier);
    processPendingEvents();
    // The close must take the normal exit path, which hides the window and also sets
    // kilepes_a_programbol.
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.kilepes_a_programbol);
}

// Entries are picked by position, counting separators, so the numbers must follow the order
// checked in MenusListTheirEntriesInOrder. Moving an entry there means changing the indexes here.
TEST_F(MainFormTest, MenuEntriesRunTheirActions)
{
    TMainForm &f = start();
    QMenu *shapes = f.MenuBar1->actions()[3]->menu();
    shapes->actions()[7]->trigger(); // "Sakk"
    EXPECT_TRUE(f.Modes.ChessMode);
    QMenu *view = f.MenuBar1->actions()[1]->menu();
    // The state is noted first and then compared as changed, so the check holds whether the timer
    // was running or not.
    const bool running = f.Timer1->isActive();
    view->actions()[0]->trigger(); // Start/Stop
    EXPECT_NE(f.Timer1->isActive(), running);
    f.MenuBar1->actions()[2]->menu()->actions()[0]->trigger(); // "Beállít"
    EXPECT_TRUE(f.SetForm->isVisible());
}

TEST_F(MainFormTest, ToolbarShowsTheDesignedControls)
{
    TMainForm &f = start();
    EXPECT_EQ(f.GroupBox1->title(), "Eszköztár");
    EXPECT_EQ(f.ToolBar1->height(), 40);
    const std::vector<std::tuple<const char *, QString, QString>> buttons = {
        {"StartSpeedButton", "🕛", "Start/Stop"},       {"ColorsSpeedButton", "🌈", "Színes cellák"},
        {"BinSpeedButton", "10101", "Számok"},         {"ChessSpeedButton", "♔ ♕", "Sakk figurák"},
        {"SmileSpeedButton", "☺ ☹", "Emoji"},          {"SpeedButton1", "📥", "Mentés"},
        {"LoadSpeedButton", "📤", "Beolvasás"},         {"ReloadSpeedButton", "🔄", "Újrabeolvas"},
        {"ClearSpeedButton", "❎", "Cellák törlése"},   {"EnabledSpeedButton", "👆", "Kattintási engedély"}};
    // The buttons stand in one row with no gaps, each 40 wide: the first at 750, the second at
    // 790, and the tenth at 1110. The order of the table is therefore the order on screen.
    int x = 750;
    for (const auto &[name, text, hint] : buttons) {
        QToolButton *button = f.speedButton(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), text) << name;
        EXPECT_EQ(button->toolTip(), hint) << name;
        EXPECT_EQ(button->geometry(), QRect(x, 12, 40, 22)) << name;
        x += 40;
    }
    EXPECT_EQ(f.InverseCheckBox->text(), "Visszacsatolás");
    EXPECT_EQ(f.IteraciosLabel->text(), "0");
    const std::vector<std::pair<const char *, QString>> labels = {
        {"Label1", "Oszlopszám"}, {"Label2", "SorokSzáma"}, {"Label3", " Szélesség"},
        {"Label4", "Magasság"},   {"Label5", "Sebesség"},   {"Label6", "Generáció"}};
    for (const auto &[name, text] : labels)
        EXPECT_EQ(f.GroupBox1->findChild<QLabel *>(name)->text(), text) << name;
    EXPECT_TRUE(f.statusBar()->isSizeGripEnabled());
}

TEST_F(MainFormTest, ShortcutsReachTheirCommands)
{
    TMainForm &f = start();
    f.show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    processPendingEvents();
    // The window starts in colour mode, so colour is tested last. Each key then has to cause a
    // real change before its check can pass.
    QTest::keyClick(&f, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(f.Modes.ChessMode);
    QTest::keyClick(&f, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(f.Modes.BinMode);
    QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(f.Modes.SmileMode);
    QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(f.Modes.ColorMode);
    const bool running = f.Timer1->isActive();
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_NE(f.Timer1->isActive(), running);
    QTest::keyClick(&f, Qt::Key_F4);
    // One zoom step changes height and width together by 1, from 10 to 11, and F5 takes it back.
    EXPECT_EQ(f.StringGrid1->rowHeight(), 11);
    EXPECT_EQ(f.StringGrid1->columnWidth(0), 11);
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(f.StringGrid1->columnWidth(0), 10);
}

TEST_F(MainFormTest, CommandsWinOverTheSpinBoxesEditingKeys)
{
    TMainForm &f = start();
    f.show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.StringGrid1) << "the board has the keyboard at start";
    // The spin box has editing keys of its own, such as Ctrl+A to select its text. With the focus
    // in the box, the window's commands must still come first.
    f.ColCountSpinBox->setFocus();
    processPendingEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(f.Modes.ChessMode);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(f.Modes.ColorMode);
    // Up is no command, so it reaches the box and steps it from 113 to 114. That shows only the
    // command keys are taken away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(f.ColCount, 114) << "other keys still edit the box";
}

TEST_F(MainFormTest, ToolbarButtonsCallTheirHandlers)
{
    TMainForm &f = start();
    // Colour mode is active at the start and so comes last, which makes each click prove a change.
    f.speedButton("BinSpeedButton")->click();
    EXPECT_TRUE(f.Modes.BinMode);
    f.speedButton("SmileSpeedButton")->click();
    EXPECT_TRUE(f.Modes.SmileMode);
    f.speedButton("ChessSpeedButton")->click();
    EXPECT_TRUE(f.Modes.ChessMode);
    f.speedButton("ColorsSpeedButton")->click();
    EXPECT_TRUE(f.Modes.ColorMode);
    const bool running = f.Timer1->isActive();
    f.speedButton("StartSpeedButton")->click();
    EXPECT_NE(f.Timer1->isActive(), running);
    f.speedButton("ClearSpeedButton")->click();
    EXPECT_EQ(population(f.Matrix, {MaxCols, MaxRows}), 0);
    f.speedButton("EnabledSpeedButton")->click();
    EXPECT_TRUE(f.cur);
    EXPECT_TRUE(f.speedButton("SpeedButton1")->isEnabled());
}

// --- Simulation --------------------------------------------------------------------

TEST_F(MainFormTest, EachTickCountsAndRunsOneStepOnThisThread)
{
    TMainForm &f = start();
    // From here on only the direct Timer1Timer calls below may advance the board, or the counts of
    // 3 would not be exact.
    f.Timer1->stop();
    // The reference result is worked out on copies of the two boards. The step changes them in
    // place through ctx, and three runs match the three ticks given to the window.
    FOMATRIX expected = f.Matrix, next = f.NewMatrix;
    CellTexts texts;
    RandomGenerator unused;
    StepContext ctx{expected, next, texts, {113, 63}, {}, false, unused};
    for (int i = 0; i < 3; ++i)
        Fomatrix_INVERSE_AllapotVizsgalata(ctx);

    for (int i = 0; i < 3; ++i)
        f.Timer1Timer();
    // Checked before the steps are drained on purpose: the counter and its label move with the
    // tick itself, not with the finished step.
    EXPECT_EQ(f.allapotszamlalo, 3);
    EXPECT_EQ(f.IteraciosLabel->text(), "3");
    runPendingSteps();
    EXPECT_EQ(f.stepsComputed(), 3u);
    EXPECT_EQ(f.Matrix, expected);
    // After a completed step both boards hold the same generation, which is the state the next
    // step and the edits start from.
    EXPECT_EQ(f.NewMatrix, expected);
}

TEST_F(MainFormTest, TickedBoxRunsTheAllCellsStep)
{
    TMainForm &f = start();
    f.Timer1->stop();
    f.ClearActionExecute();
    f.Matrix.set(0, 10, true); // a lone cell on the left edge dies only under the all-cells step
    // Both boards get the cell, as an edit must leave them equal before the next step.
    f.NewMatrix = f.Matrix;
    f.InverseCheckBox->setChecked(false);
    f.Timer1Timer();
    runPendingSteps();
    // The default step leaves the border cells alone, so the cell survives although it has no
    // neighbours.
    EXPECT_TRUE(f.Matrix.alive(0, 10));
    // The same cell is now judged with the border included and dies for lack of neighbours. Only
    // the box differs between the two ticks.
    f.InverseCheckBox->setChecked(true);
    f.Timer1Timer();
    runPendingSteps();
    EXPECT_FALSE(f.Matrix.alive(0, 10));
}

TEST_F(MainFormTest, ClearEmptiesTheBoardAndTheCounterButNotTheLabel)
{
    TMainForm &f = start();
    f.Timer1->stop();
    f.Matrix.set(150, 80, true); // outside the visible board: kept
    f.NewMatrix.set(150, 80, true);
    f.Timer1Timer();
    f.Timer1Timer();
    runPendingSteps();
    f.Texts.set(5, 5, OneText);
    f.UndoList.appendIfAbsent(5, 5);
    f.ClearActionExecute();
    // The counter goes back to 0 but the label still shows the 2 from before. It is written only
    // by the next tick, which turns it into 1 at the end of this test.
    EXPECT_EQ(f.allapotszamlalo, 0);
    EXPECT_EQ(f.IteraciosLabel->text(), "2");
    EXPECT_EQ(population(f.Matrix, {113, 63}), 0);
    EXPECT_EQ(population(f.NewMatrix, {113, 63}), 0);
    // The visible board ends at column 112 and row 62. Clearing covers just that area, so a cell
    // hidden beyond it comes back when the board is widened.
    EXPECT_TRUE(f.Matrix.alive(150, 80));
    EXPECT_EQ(f.Texts.at(5, 5), EmptyText);
    // Clearing leaves the undo list as it is, so an entry can name a cell that is already off.
    EXPECT_EQ(f.UndoList.size(), 1u);
    EXPECT_FALSE(f.Timer1->isActive());
    f.Timer1Timer();
    EXPECT_EQ(f.IteraciosLabel->text(), "1");
}

TEST_F(MainFormTest, StartStopTogglesAndSpeedSetsTheInterval)
{
    TMainForm &f = start();
    const bool running = f.Timer1->isActive();
    // Two toggles must end in the state noted before, whatever it was.
    f.StartStopActionExecute();
    f.StartStopActionExecute();
    EXPECT_EQ(f.Timer1->isActive(), running);
    f.Timer1SpinBox->setValue(250);
    EXPECT_EQ(f.Timer1Speed, 250);
    EXPECT_EQ(f.Timer1->interval(), 250);
    f.Timer1SpinBox->setValue(1);
    EXPECT_EQ(f.Timer1->interval(), 1);
}

TEST_F(MainFormTest, UndoSwitchesCellsOffNewestFirst)
{
    TMainForm &f = start();
    f.Timer1->stop();
    f.ClearActionExecute();
    // The order matters: (5, 6) is entered last, so the first undo must take it and leave (3, 4)
    // alive.
    for (const auto &[c, r] : {std::pair{3, 4}, std::pair{5, 6}}) {
        f.Matrix.set(c, r, true);
        f.NewMatrix.set(c, r, true);
        f.UndoList.appendIfAbsent(c, r);
    }
    f.BinActionExecute();
    // Undo applies the current display mode again. Digit mode is used here because it keeps
    // existing texts, whereas the other modes would empty this one.
    f.Texts.set(3, 4, OneText);
    f.UndoActionExecute();
    EXPECT_FALSE(f.Matrix.alive(5, 6));
    EXPECT_FALSE(f.NewMatrix.alive(5, 6));
    EXPECT_TRUE(f.Matrix.alive(3, 4));
    EXPECT_TRUE(f.Modes.BinMode);
    EXPECT_EQ(f.Texts.at(3, 4), OneText) << "digit mode keeps its texts when re-applied";
    f.UndoActionExecute();
    EXPECT_FALSE(f.Matrix.alive(3, 4));
    EXPECT_TRUE(f.UndoList.empty());
    // With an empty list, undo must leave the board as it is, without a failure.
    const FOMATRIX before = f.Matrix;
    f.UndoActionExecute();
    EXPECT_EQ(f.Matrix, before);
}

// --- Grid shape and painting ------------------------------------------------------------

TEST_F(MainFormTest, FontSizeFollowsTheCellSize)
{
    // The rows fit one rule: the width minus 4 when the cell is no wider than it is high,
    // otherwise the height minus 6. So 8 x 40 gives 8 - 4 = 4, and 40 x 20 gives 20 - 6 = 14.
    const std::vector<std::tuple<int, int, int>> cases = {
        {10, 10, 6}, {8, 8, 4}, {40, 40, 36}, {40, 8, 2}, {8, 40, 4}, {40, 20, 14}};
    for (const auto &[w, h, size] : cases)
        EXPECT_EQ(TMainForm::StringGridFontResize(w, h), size) << w << "x" << h;
}

TEST_F(MainFormTest, NarrowingAndWideningTheBoardKeepsItsCells)
{
    TMainForm &f = start();
    f.Matrix.set(100, 5, true);
    f.NewMatrix.set(100, 5, true);
    // Column 100 is now outside the board. Only the display shrinks; the matrices keep their
    // cells, which is why the cell is still alive after widening.
    f.ColCountSpinBox->setValue(30);
    EXPECT_EQ(f.StringGrid1->columnCount(), 30);
    // Changed while only 30 columns exist, so columns 30 to 112 can get the 12 only when they are
    // added again.
    f.ColWidthSpinBox->setValue(12);
    f.ColCountSpinBox->setValue(113);
    EXPECT_EQ(f.StringGrid1->columnCount(), 113);
    EXPECT_EQ(f.StringGrid1->columnWidth(29), 12);
    EXPECT_EQ(f.StringGrid1->columnWidth(30), 12) << "new columns take the current cell width";
    EXPECT_TRUE(f.Matrix.alive(100, 5));
    EXPECT_TRUE(f.NewMatrix.alive(100, 5));
}

TEST_F(MainFormTest, ColumnCountReappliesTheModeAndRowCountChangesNothingElse)
{
    TMainForm &f = start();
    f.ActionSmileExecute();
    // Stopped after the mode command, so the checks below can tell whether a spin box starts the
    // timer again. Neither of the two count boxes may do so.
    f.Timer1->stop();
    f.Texts.set(2, 2, smileText(4));
    const int font = f.StringGrid1->textFontSize();
    f.RowCountSpinBox->setValue(40);
    EXPECT_EQ(f.StringGrid1->rowCount(), 40);
    EXPECT_EQ(f.Texts.at(2, 2), smileText(4));
    EXPECT_EQ(f.StringGrid1->textFontSize(), font);
    EXPECT_FALSE(f.Timer1->isActive());
    // A new column count applies the display mode again, and in smile mode that empties the texts.
    // The row count above left the same text in place.
    f.ColCountSpinBox->setValue(60);
    EXPECT_EQ(f.Texts.at(2, 2), EmptyText);
    EXPECT_FALSE(f.Timer1->isActive());
}

TEST_F(MainFormTest, CellSizeChangesStartTheSimulation)
{
    TMainForm &f = start();
    f.BinActionExecute();
    f.Texts.set(1, 1, OneText);
    f.Timer1->stop();
    f.ColWidthSpinBox->setValue(20);
    EXPECT_TRUE(f.Timer1->isActive());
    // The cell is now 20 wide and 10 high, wider than high, so the font is 10 - 6 = 4.
    EXPECT_EQ(f.StringGrid1->textFontSize(), 4);
    EXPECT_EQ(f.Texts.at(1, 1), OneText);
    // Stopped once more, so that the height box has to start the timer by itself.
    f.Timer1->stop();
    f.RowHeightSpinBox->setValue(30);
    EXPECT_TRUE(f.Timer1->isActive());
    // At 20 wide and 30 high the width decides: 20 - 4 = 16.
    EXPECT_EQ(f.StringGrid1->textFontSize(), 16);
}

TEST_F(MainFormTest, ZoomStopsAtTheLimits)
{
    TMainForm &f = start();
    f.RowHeightSpinBox->setValue(40);
    f.ColWidthSpinBox->setValue(30);
    // The height is at its upper limit of 40 while the width still has room. Each side stops on
    // its own, so a zoom at the limit can change the proportions of the cells.
    f.ZoomActionPlusExecute();
    EXPECT_EQ(f.RowHeightSpinBox->value(), 40);
    EXPECT_EQ(f.ColWidthSpinBox->value(), 31);

    f.ColWidthSpinBox->setValue(40);
    f.Timer1->stop();
    f.ZoomActionPlusExecute();
    // A spin box reports a change only when its value really changes. With both at 40 nothing is
    // reported, so the timer, which a cell size change would start, stays off.
    EXPECT_FALSE(f.Timer1->isActive()) << "no handler ran";

    f.ColWidthSpinBox->setValue(8);
    f.RowHeightSpinBox->setValue(8);
    f.Timer1->stop();
    f.Zoom_Action_minusExecute();
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.StringGrid1->rowHeight(), 8);
}

TEST_F(MainFormTest, ColourModePaintsLiveCellsInTheSixCellColours)
{
    TMainForm &f = start();
    // Seven different values, so that a drawn pixel shows which entry was used. The last is the
    // text colour and must not turn up among the fills.
    f.LColorMainForm = {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040, 0xFF000050, 0xFF000060, 0xFFFFFFFF};
    f.Matrix.set(3, 3, true);
    f.NewMatrix.set(3, 3, true);
    // Covers the pixels 40 to 49. Grown by 4 on each side, the fill runs from 36 to 53, which is
    // why the corners are read at 36 and 53 and the background at 35.
    const QRect bounds(40, 40, 10, 10);
    std::set<QRgb> seen;
    // The colour is picked anew on each draw. With six equally likely colours, the chance that 200
    // draws miss one of them is far below one in a billion.
    for (int i = 0; i < 200; ++i) {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        f.StringGrid1DrawColumnCell(painter, 3, bounds, 3);
        // Painting has to be finished before the pixels are read.
        painter.end();
        EXPECT_EQ(image.pixel(36, 36), image.pixel(53, 53)) << "the fill grows by 4 on every side";
        EXPECT_EQ(image.pixel(35, 35), qRgb(0, 0, 0));
        seen.insert(image.pixel(45, 45));
    }
    EXPECT_EQ(seen, (std::set<QRgb>{0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040, 0xFF000050, 0xFF000060}));

    // The same live cell gets no coloured fill in the other three modes, so the middle of the cell
    // keeps its black background.
    for (const auto mode : {&TMainForm::BinActionExecute, &TMainForm::ActionChessExecute, &TMainForm::ActionSmileExecute}) {
        (f.*mode)();
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        f.StringGrid1DrawColumnCell(painter, 3, bounds, 3);
        painter.end();
        EXPECT_EQ(image.pixel(45, 45), qRgb(0, 0, 0));
    }
}

// --- Display modes ----------------------------------------------------------------

struct ModeCase {
    // A pointer to the handler, so commands and toolbar buttons can run through the same checks.
    void (TMainForm::*command)();
    // Serves both as the expected ActionProgramStart and as the position of the one flag that must
    // be set.
    int number;
    // Not the same numbering as number: chess is mode 2 with 3 here, and smile is mode 3 with 2.
    int mireKlikkelt;
    // True for digit mode only; the other modes empty the cell texts when they are applied.
    bool keepsTexts;
};

TEST_F(MainFormTest, ModeCommandsSetOneFlagAndTheirNumbers)
{
    TMainForm &f = start();
    f.Timer1->stop();
    const ModeCase cases[] = {{&TMainForm::ColorActionExecute, 0, 0, false},
                              {&TMainForm::BinActionExecute, 1, 0, true},
                              {&TMainForm::ActionChessExecute, 2, 3, false},
                              {&TMainForm::ActionSmileExecute, 3, 2, false},
                              {&TMainForm::ColorsSpeedButtonClick, 0, 0, false},
                              {&TMainForm::BinSpeedButtonClick, 1, 0, true}};
    for (const ModeCase &c : cases) {
        // Set again in each round, because the command before may have emptied it.
        f.Texts.set(4, 4, chessText(1));
        f.Matrix.set(9, 9, true); // NewMatrix differs until the command copies
        (f.*c.command)();
        // The order must follow the mode numbers 0 to 3, since the loop compares the index with
        // number.
        const bool flags[] = {f.Modes.ColorMode, f.Modes.BinMode, f.Modes.ChessMode, f.Modes.SmileMode};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(flags[i], i == c.number) << c.number;
        EXPECT_EQ(f.ActionProgramStart, c.number);
        EXPECT_EQ(f.MireKlikkelt, c.mireKlikkelt);
        EXPECT_EQ(f.Texts.at(4, 4), c.keepsTexts ? chessText(1) : EmptyText) << c.number;
        EXPECT_EQ(f.NewMatrix, f.Matrix);
        // The arrow is expected because cur is still false; the next test covers the hand.
        EXPECT_EQ(f.StringGrid1->viewport()->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(MainFormTest, ClickEditingGivesTheHandCursorInEveryMode)
{
    TMainForm &f = start();
    // Set before the mode commands, as each of them chooses the cursor again from this flag.
    f.cur = true;
    for (const auto mode : {&TMainForm::ColorActionExecute, &TMainForm::BinActionExecute,
                            &TMainForm::ActionChessExecute, &TMainForm::ActionSmileExecute}) {
        (f.*mode)();
        EXPECT_EQ(f.StringGrid1->viewport()->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(MainFormTest, StepsWriteTheTextsOfTheActiveMode)
{
    TMainForm &f = start();
    f.Timer1->stop();
    // Choosing the mode also empties the texts, so any symbol found later was written by the step.
    f.ActionChessExecute();
    f.Timer1Timer();
    runPendingSteps();
    // Births under the default inner-cells step get chess symbols, nothing else.
    int symbols = 0;
    for (int c = 0; c < 113; ++c)
        for (int r = 0; r < 63; ++r) {
            const CellCode code = f.Texts.at(c, r);
            EXPECT_TRUE(code == EmptyText || isChessText(code));
            symbols += isChessText(code);
        }
    // Without this check a step that wrote no texts at all would pass the loop above.
    EXPECT_GT(symbols, 0);
}

// --- Shutdown -------------------------------------------------------------------------

TEST_F(MainFormTest, ClosingWithPendingStepsDrainsThemAndWritesTheSettings)
{
    TMainForm &f = start();
    f.Timer1->stop();
    // The ticks come straight from this loop, without returning to the event loop, so steps are
    // still waiting when the window is told to close.
    for (int i = 0; i < 50; ++i)
        f.Timer1Timer();
    EXPECT_GT(f.pendingSteps(), 0u);
    f.ExitActionExecute();
    EXPECT_TRUE(f.kilepes_a_programbol);
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.isVisible());
    // Destroying the window completes the shutdown, so the settings file is looked for only
    // afterwards.
    form.reset();
    processPendingEvents();
    EXPECT_TRUE(QFile::exists(settingsFile()));
}

// A second request to end (another signal while the program closes, even
// while it drains its steps) finds the window closed already and changes
// nothing: what is kept for the settings stays as the first close found it.
TEST_F(MainFormTest, ASecondCloseWhileClosingKeepsWhatTheFirstFound)
{
    TMainForm &f = start();
    f.show();
    // Gives the first close something to remember: the open population window must be saved as
    // NepessegAblak=1, even though it may be gone by the time a later request arrives.
    f.PopulationActionExecute();
    ASSERT_TRUE(f.populationWindowOpen());
    for (int i = 0; i < 5; ++i)
        f.Timer1Timer();
    ASSERT_GT(f.pendingSteps(), 0u); // so the final drain delivers the request queued below
    f.ExitActionExecute();
    f.ExitActionExecute();
    // Bound to f as its receiver, so Qt delivers it only while the window still exists. That
    // leaves the drain during destruction as the moment when it runs.
    QMetaObject::invokeMethod(&f, [&f] { f.ExitActionExecute(); }, Qt::QueuedConnection);
    form.reset();
    EXPECT_TRUE(readSettingsFile().contains("NepessegAblak=1")) << readSettingsFile().toStdString();
}

TEST_F(MainFormTest, AnEscapedExceptionClosesTheProgramThroughTheNormalPath)
{
    TMainForm &f = start();
    f.show();
    processPendingEvents();
    ASSERT_TRUE(f.Timer1->isActive());
    // Capturing has to begin before the event loop runs the throwing handler, or the message would
    // be missed.
    testing::internal::CaptureStderr();
    // The zero timer makes the exception come out of an event handler instead of this test body,
    // where it would simply fail the test.
    QTimer::singleShot(0, &f, [] { throw std::runtime_error("boom in a handler"); });
    processPendingEvents();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("boom in a handler"), std::string::npos) << err;
    // The error must lead to the same end state as the exit command, including the saved settings,
    // and must not end the process.
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.kilepes_a_programbol);
    form.reset();
    EXPECT_TRUE(QFile::exists(settingsFile()));
}

} // namespace
