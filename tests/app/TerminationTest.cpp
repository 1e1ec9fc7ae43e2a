// The real program ended from outside, as a desktop ends it: SIGTERM (logout,
// shutdown), SIGHUP and SIGINT (its terminal) close it through the Exit
// command's path, so it ends with status 0 and its settings written, also
// while the message of a file it was started with is shown; and when its X
// server goes away, Qt ends it with status 1 and the settings are still
// written. A session manager's logout (save, then die) is played by the
// test's own (TestSessionManager).
//
// Each run gets fresh HOME and XDG_CONFIG_HOME folders. The signal cases run
// on the X server the test command started; the server that goes away is a
// private Xvfb the test starts for that one run. Every wait is bounded and
// ends on its condition: the window shown (xdotool waits for it), the program
// finished. Runs only on the X server the test command started (TestXServer.h);
// skips without xdotool or Xvfb.
#include "TemporaryFolder.h"
#include "TestSessionManager.h"
#include "TestXServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <memory>
#include <set>
#include <string>

namespace {

// Bounds of waits that end as soon as their condition holds; generous, as
// several builds may share the machine.
constexpr int StartTimeout = 60000;
constexpr int EndTimeout = 60000;

// The keys of the window's settings section, as a first run writes them.
const std::set<std::string> MainFormKeys{
    "Style",     "Mit",       "Top",       "Left",      "Width",     "Height",          "ColCount",
    "RowCount",  "RowHeight", "CoWidth",   "Speed",     "InverseCheckBox", "ActionProgramStart",
    "LColor[0]", "LColor[1]", "LColor[2]", "LColor[3]", "LColor[4]", "LColor[5]",       "LColor[6]"};

// The keys of the [MainForm] section of a settings file.
std::set<std::string> mainFormKeys(const QByteArray &text)
{
    std::set<std::string> keys;
    bool inMainForm = false;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('['))
            inMainForm = line == "[MainForm]";
        else if (inMainForm && line.contains('='))
            keys.insert(line.left(line.indexOf('=')).trimmed().toStdString());
    }
    return keys;
}

class Termination : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string why = whyNoTestXServer(); !why.empty())
            GTEST_SKIP() << why;
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xdotool";
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(EndTimeout);
        }
    }

    QProcessEnvironment environment(const QString &display) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), QString::fromStdString(home.path()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home / "config"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The test's own session manager or none; never that of a desktop the tests run in.
        if (sessionManager.isEmpty())
            env.remove(QStringLiteral("SESSION_MANAGER"));
        else
            env.insert(QStringLiteral("SESSION_MANAGER"), sessionManager);
        return env;
    }

    void start(const QString &display, const QStringList &arguments = {})
    {
        program.setProcessEnvironment(environment(display));
        program.start(QStringLiteral(VETROLIA_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted(StartTimeout)) << program.errorString().toStdString();
    }

    // Starts the program on the display and waits until its window is shown.
    void startShown(const QString &display)
    {
        start(display);
        if (!HasFatalFailure())
            waitUntilShown(display);
    }

    void waitUntilShown(const QString &display)
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(environment(display));
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                                  QString::number(program.processId())});
        const bool found = xdotool.waitForFinished(StartTimeout);
        if (!found) {
            xdotool.kill();
            xdotool.waitForFinished();
        }
        ASSERT_TRUE(found && xdotool.exitCode() == 0) << "the window never showed; the program said: "
                                                      << program.readAllStandardError().toStdString();
    }

    // How many windows of the program are shown now.
    int shownWindows(const QString &display)
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(environment(display));
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--pid"), QString::number(program.processId())});
        if (!xdotool.waitForFinished(StartTimeout)) {
            xdotool.kill();
            xdotool.waitForFinished();
            return 0;
        }
        const QByteArray ids = xdotool.readAllStandardOutput().trimmed();
        return ids.isEmpty() ? 0 : int(ids.count('\n')) + 1;
    }

    // Waits for the program to end; false when it is still running at the bound.
    bool ended() { return program.waitForFinished(EndTimeout); }

    QByteArray settingsText() const
    {
        QFile file(QString::fromStdString(home / "config/Morvaki/beallit.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TemporaryFolder home;
    QProcess program;
    QString sessionManager; // the address of the test's own, when it has one
};

struct Ending {
    const char *name;
    int signal;
};

TEST_F(Termination, EachSignalClosesTheProgramThroughTheExitPath)
{
    for (const Ending ending : {Ending{"TERM", SIGTERM}, Ending{"HUP", SIGHUP}, Ending{"INT", SIGINT}}) {
        SCOPED_TRACE(ending.name);
        QDir(QString::fromStdString(home / "config")).removeRecursively();
        startShown(qEnvironmentVariable("DISPLAY"));
        if (HasFatalFailure())
            return;
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), ending.signal), 0);
        ASSERT_TRUE(ended());
        const std::string said = program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(program.exitCode(), 0) << said;
        EXPECT_EQ(mainFormKeys(settingsText()), MainFormKeys) << settingsText().toStdString();
    }
}

// A request that comes while the windows are still being made waits for the
// event loop, and the program closes the same way.
TEST_F(Termination, ASignalDuringStartUpClosesTheProgramOnceItRuns)
{
    start(qEnvironmentVariable("DISPLAY"));
    if (HasFatalFailure())
        return;
    // The settings folder is made with the main window, after the signals are watched.
    const QString folder = QString::fromStdString(home / "config/Morvaki");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder); }, StartTimeout));
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(ended());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(mainFormKeys(settingsText()), MainFormKeys) << settingsText().toStdString();
}

// A logout under a session manager: asked to save, the program writes its
// settings at once (the manager may not wait for it to end); told to die, it
// closes through the Exit command's path.
TEST_F(Termination, ASessionManagerHasTheSettingsSavedThenEndsTheProgram)
{
    TestSessionManager manager;
    ASSERT_FALSE(manager.address().isEmpty()) << manager.error().toStdString();
    sessionManager = manager.address();
    start(qEnvironmentVariable("DISPLAY"));
    if (HasFatalFailure())
        return;
    // The program waits for the manager's answer as it starts: the manager runs meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.clientRegistered(); }, StartTimeout));
    waitUntilShown(qEnvironmentVariable("DISPLAY"));
    if (HasFatalFailure())
        return;

    manager.saveYourself(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.saveDone().has_value(); }, EndTimeout));
    EXPECT_TRUE(*manager.saveDone());
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_EQ(mainFormKeys(settingsText()), MainFormKeys) << "written before the program ends";

    QFile::remove(QString::fromStdString(home / "config/Morvaki/beallit.ini"));
    manager.die();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, EndTimeout));
    const std::string said = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(program.exitCode(), 0) << said;
    EXPECT_EQ(mainFormKeys(settingsText()), MainFormKeys) << "written again at the end";
}

// A file named on the command line, after Qt's own options, opens as Open
// opens it: the rule its RLE names is the rule the settings keep at exit.
TEST_F(Termination, AFileOnTheCommandLineOpensAfterQtsOwnOptions)
{
    const std::string pattern = home / "highlife.rle";
    TemporaryFolder::writeAll(pattern, "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n");
    start(qEnvironmentVariable("DISPLAY"),
          {QStringLiteral("-style"), QStringLiteral("fusion"), QString::fromStdString(pattern)});
    if (HasFatalFailure())
        return;
    waitUntilShown(qEnvironmentVariable("DISPLAY"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(ended());
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(settingsText().contains("\nSzabaly=B36/S23")) << settingsText().toStdString();
}

// The message box of a file that cannot be opened at start-up comes up from
// the running program, so a request to end it then still ends it.
TEST_F(Termination, ASignalWhileTheStartUpFilesMessageIsShownClosesTheProgram)
{
    start(qEnvironmentVariable("DISPLAY"), {QString::fromStdString(home / "missing.rle")});
    if (HasFatalFailure())
        return;
    const QString display = qEnvironmentVariable("DISPLAY");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWindows(display) >= 2; }, StartTimeout))
        << "the window and the message box never showed";
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(ended());
    const std::string said = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(program.exitCode(), 0) << said;
    EXPECT_EQ(mainFormKeys(settingsText()), MainFormKeys) << settingsText().toStdString();
}

// Qt's X11 platform ends the program with exit(1) when its server goes away;
// the settings are written on the way out all the same.
TEST_F(Termination, TheXServerGoingAwayStillLeavesTheSettingsWritten)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "needs Xvfb";
    QProcess server;
    // Xvfb picks a free display and prints its number once it accepts clients.
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(StartTimeout));
    QByteArray number;
    while (!number.endsWith('\n') && server.waitForReadyRead(StartTimeout))
        number += server.readAllStandardOutput();
    ASSERT_TRUE(number.endsWith('\n')) << server.readAllStandardError().toStdString();

    startShown(QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    if (!HasFatalFailure()) {
        server.terminate();
        ASSERT_TRUE(ended());
        const std::string said = program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(program.exitCode(), 1) << said;
        EXPECT_NE(said.find("X11 connection broke"), std::string::npos) << said;
        EXPECT_EQ(mainFormKeys(settingsText()), MainFormKeys) << settingsText().toStdString();
    }
    server.terminate();
    if (!server.waitForFinished(EndTimeout))
        server.kill();
}

} // namespace
