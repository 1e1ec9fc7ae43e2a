// The settings file is the user's: whatever it is, the program starts, runs
// and exits normally, and never leaves less behind than the file held.
#include "app/ApplicationWindows.h"
#include "app/PopulationWindow.h"
#include "view/BoardGrid.h"
#include "MainWindowTest.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

#include <functional>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace vetrolia;

namespace {

// What the program says on standard error while one of these lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() : saved_(std::cerr.rdbuf(captured_.rdbuf())) {}
    ~StandardErrorCapture() { std::cerr.rdbuf(saved_); }
    std::string text() const { return captured_.str(); }

private:
    std::ostringstream captured_;
    std::streambuf *saved_;
};

QByteArray nativeSettingsFile() { return QFile::encodeName(settingsFile()); }

// A file the program can neither use nor keep is reported once, at start-up,
// in one line that says both.
void expectReportedOnce(const std::string &errors, const std::string &reason)
{
    const std::string line = "Vetrolia: A beállítások nem olvashatók, és kilépéskor sem lesznek mentve: " +
                             QFile::encodeName(settingsFile()).toStdString() + ": " + reason + "\n";
    EXPECT_EQ(errors, line);
}

mode_t kindOf(const QByteArray &path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

class SettingsFileKeeping : public MainWindowTest {
protected:
    // A start with the first start's values, through the same handlers.
    void expectFirstStartValues(TMainForm &f)
    {
        EXPECT_EQ(f.ColCount, 113);
        EXPECT_EQ(f.RowCount, 63);
        EXPECT_EQ(f.StringGrid1->columnWidth(0), 10) << "the board must not collapse into a strip";
        EXPECT_EQ(f.StringGrid1->rowHeight(), 10);
        EXPECT_EQ(f.Timer1->interval(), 1);
    }

    // Starts and exits the program once, changing a setting on the way.
    std::string runOnce()
    {
        StandardErrorCapture errors;
        TMainForm &f = start();
        f.ColCountSpinBox->setValue(77);
        closeAndDestroy();
        return errors.text();
    }
};

// Folders, FIFOs (whose ordinary open would block for ever) and files the
// user cannot read all count as absent at start-up, and are left alone at exit.
TEST_F(SettingsFileKeeping, UnreadableSettingsCountAsAbsentAndAreLeftAlone)
{
    const QByteArray path = nativeSettingsFile();
    const struct {
        const char *what;
        std::function<bool()> make;
        bool needsUnprivilegedUser;
        const char *reason;
    } cases[] = {
        {"folder", [&] { return ::mkdir(path.constData(), 0755) == 0; }, false, "Ez egy mappa, nem fájl."},
        {"fifo", [&] { return ::mkfifo(path.constData(), 0644) == 0; }, false, "Nem közönséges fájl."},
        // Sparse: larger than the limit without taking the disk.
        {"larger than the limit",
         [&] {
             writeSettingsFile("[MainForm]\r\nColCount=40\r\n");
             return ::truncate(path.constData(), (64 << 20) + 1) == 0;
         },
         false, "A fájl túl nagy (több mint 64 MiB)."},
        {"unreadable file",
         [&] {
             writeSettingsFile("[MainForm]\r\nColCount=40\r\n");
             return ::chmod(path.constData(), 0200) == 0;
         },
         true, "Nincs hozzá jogosultság."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(settingsFolder()).removeRecursively();
        QDir().mkpath(settingsFolder());
        ASSERT_TRUE(c.make());
        const mode_t kind = kindOf(path);
        // The unprivileged user must reach the folder (all of it inside the test's own temporary folder).
        for (const char *up : {"", "/..", "/../.."})
            ::chmod(QFile::encodeName(settingsFolder() + up).constData(), 0777);

        const AsUnprivilegedUser user;
        if (c.needsUnprivilegedUser && !user.bound())
            continue; // root reads every file
        StandardErrorCapture errors;
        expectFirstStartValues(start());
        closeAndDestroy();
        EXPECT_EQ(kindOf(path), kind);
        expectReportedOnce(errors.text(), c.reason);
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    if (S_ISREG(info.st_mode)) {
        ::chmod(path.constData(), 0600);
        EXPECT_EQ(readSettingsFile(), "[MainForm]\r\nColCount=40\r\n");
    }
}

TEST_F(SettingsFileKeeping, ALinkToADeviceIsNeverReplaced)
{
    const TemporaryFolder elsewhere;
    const std::string device = elsewhere / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    QDir().mkpath(settingsFolder());
    ASSERT_EQ(::symlink(device.c_str(), nativeSettingsFile().constData()), 0);

    const std::string errors = runOnce();
    EXPECT_EQ(kindOf(nativeSettingsFile()), S_IFLNK);
    EXPECT_EQ(kindOf(QByteArray::fromStdString(device)), S_IFCHR);
    expectReportedOnce(errors, "Nem közönséges fájl.");
}

// A file of 5.4 MB whose [MainForm] lies past the first MiB.
TEST_F(SettingsFileKeeping, ALargeFileIsReadWholeAndKeptWhole)
{
    QByteArray head, tail;
    for (int i = 0; head.size() < (1 << 20) + 100; ++i)
        head += "[Notes" + QByteArray::number(i) + "]\r\nline=" + QByteArray(60, 'x') + "\r\n";
    for (int i = 0; tail.size() < 4'300'000; ++i)
        tail += "[More" + QByteArray::number(i) + "]\r\nline=" + QByteArray(60, 'y') + "\r\n";
    writeSettingsFile(head + "[MainForm]\r\nRowCount=44\r\n" + tail);

    {
        TMainForm &f = start();
        EXPECT_EQ(f.RowCount, 44);
        closeAndDestroy();
    }
    const QByteArray written = readSettingsFile();
    EXPECT_TRUE(written.startsWith(head + "[MainForm]\r\nRowCount=44\r\n"));
    EXPECT_TRUE(written.endsWith(tail));
    EXPECT_GT(written.size(), head.size() + tail.size());
}

// A file that exit would leave alone is not applied at start-up either: the
// first start's values, no population window, and one report.
TEST_F(SettingsFileKeeping, FilesThatCannotBeKeptByteForByteCountAsAbsentAndAreLeftAlone)
{
    const std::string reason = "A fájl NUL bájtot vagy UTF-16 szöveget tartalmaz, "
                               "amelyet a program nem tud változatlanul megtartani.";
    for (const QByteArray &text :
         {QByteArray("[MainForm]\nColCount=40\nRowCount=30\nSpeed=200\n") + '\0' + "\n[Vetrolia]\nNepessegAblak=1\n",
          QByteArray("\xFF\xFE[\0M\0]\0", 8)}) {
        writeSettingsFile(text);
        StandardErrorCapture errors;
        TMainForm &f = start();
        processPendingEvents();
        expectFirstStartValues(f);
        EXPECT_FALSE(f.populationWindow().isVisible());
        // A desktop user sees it too, until a board file takes the status bar.
        EXPECT_EQ(f.statusBar()->currentMessage().toStdString(),
                  "A beállítások nem olvashatók, és kilépéskor sem lesznek mentve: " + reason + " (" +
                      settingsFile().toStdString() + ")");
        const TemporaryFolder folder;
        const std::string board = folder / "board.dat";
        ASSERT_TRUE(QFile(QString::fromStdString(board)).open(QIODevice::WriteOnly));
        f.DatFileBetoltes(QString::fromStdString(board));
        EXPECT_EQ(f.statusBar()->currentMessage(), QString());
        EXPECT_EQ(f.FileNameLabel->text(), QString::fromStdString(board));
        f.ColCountSpinBox->setValue(77);
        closeAndDestroy();
        EXPECT_EQ(readSettingsFile(), text);
        expectReportedOnce(errors.text(), reason);
    }
}

// A file that becomes unusable while the program runs is reported at exit.
TEST_F(SettingsFileKeeping, AFileSpoiltWhileRunningIsReportedAtExit)
{
    writeSettingsFile("[MainForm]\r\nColCount=40\r\n");
    StandardErrorCapture errors;
    EXPECT_EQ(start().ColCount, 40);
    EXPECT_EQ(form->statusBar()->currentMessage(), QString()) << "a usable file is no news";
    const QByteArray spoilt = QByteArray("[MainForm]\r\nColCount=40\r\n") + '\0';
    writeSettingsFile(spoilt);
    closeAndDestroy();
    EXPECT_EQ(readSettingsFile(), spoilt);
    EXPECT_EQ(errors.text(), "Vetrolia: A beállítások nem lettek mentve: " +
                                 QFile::encodeName(settingsFile()).toStdString() +
                                 ": A fájl NUL bájtot vagy UTF-16 szöveget tartalmaz, "
                                 "amelyet a program nem tud változatlanul megtartani.\n");
}

// A file the writer once grew at every exit: now the second exit writes
// exactly what the first did, and the user's lines stay.
TEST_F(SettingsFileKeeping, RepeatedExitsWriteTheSameBytes)
{
    const QByteArray original("\xEF\xBB\xBF[Notes\r\nname=1\r\n");
    writeSettingsFile(original);
    EXPECT_EQ(runOnce(), "");
    const QByteArray first = readSettingsFile();
    EXPECT_TRUE(first.startsWith(original)) << first.toStdString();
    EXPECT_EQ(runOnce(), "");
    EXPECT_EQ(runOnce(), "");
    EXPECT_EQ(readSettingsFile(), first);
}

} // namespace
