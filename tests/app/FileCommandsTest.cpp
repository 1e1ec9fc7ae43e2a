/*
 * Drives the main window's save, open and reload commands against real files and checks the board,
 * the file name label and the reported failures afterwards. A test puts a path in desktop->answer,
 * which stands in for the user's choice in the file dialog, then calls the command on the form and
 * compares Matrix, NewMatrix and LoadedMatrix with what they should hold. Messages collect in
 * desktop->failures and are not cleared between commands, so within a test their count and order
 * matter. Files live in a temporary directory owned by the fixture.
 */
#include "MainWindowTest.h"
#include "storage/BoardFile.h"
#include "FileSizeLimit.h"
#include "TemporaryFolder.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/sysmacros.h>


using namespace vetrolia;

namespace {

class FileCommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startStopped();
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    // Returns an empty array when the file cannot be opened, so a missing file and an empty one
    // look the same to the caller.
    static QByteArray readAll(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Replaces whatever the file held. The bytes go out untranslated, so "\r\n" stays two bytes.
    // The ASSERT leaves only this helper: the calling test goes on after a failed open, though it
    // is marked as failed.
    static void writeAll(const QString &name, const QByteArray &text)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Made anew for every test and deleted with its contents afterwards, so checks on the
    // directory's entries start from an empty one.
    QTemporaryDir dir;
};

TEST_F(FileCommandsTest, SavedBoardComesBackCellForCell)
{
    TMainForm &f = *form;
    // Started on purpose, so that the check after the save shows the command stopped it.
    f.Timer1->start();
    desktop->answer = path("guns"); // no suffix is added
    f.SaveActionExecute();
    EXPECT_FALSE(f.Timer1->isActive());
    const QByteArray saved = readAll(desktop->answer);
    // 63 rows of 113 cells, with two bytes of line end per row: 63 * 115 = 7245.
    EXPECT_EQ(saved.size(), 63 * 115);
    EXPECT_EQ(saved.toStdString(), formatBoardFile(f.NewMatrix, {113, 63}));
    EXPECT_TRUE(desktop->failures.isEmpty());

    const FOMATRIX before = f.Matrix;
    // The board is wiped first, so the equality below can only come from what the file restored.
    f.ClearActionExecute();
    f.BinActionExecute();
    f.ActionOpenExecute();
    EXPECT_EQ(f.Matrix, before);
    EXPECT_EQ(f.LoadedMatrix, before);
    EXPECT_EQ(f.FileNameLabel->text(), desktop->answer);
    EXPECT_EQ(f.Texts.at(25, 1), OneText) << "digit mode keeps the loaded texts";
    EXPECT_EQ(f.Texts.at(0, 0), ZeroText);
}

// A name that leads to a descriptor the program holds (/dev/stdout is one;
// here one the test opened) is written through it, where it stands, and the
// file behind it stays the same file.
TEST_F(FileCommandsTest, SaveToAnOpenDescriptorWritesThroughIt)
{
    const QString log = path("log.txt");
    writeAll(log, "earlier\n");
    // O_APPEND puts writes through this descriptor at the end of the file. A save that truncated
    // the log would lose "earlier", and one that renamed a new file over it would leave fd on the
    // old file, so "later" would be missing from the log.
    const int fd = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    desktop->answer = QStringLiteral("/proc/self/fd/%1").arg(fd);
    form->SaveActionExecute();
    EXPECT_EQ(::write(fd, "later\n", 6), 6);
    ::close(fd);
    EXPECT_TRUE(desktop->failures.isEmpty()) << desktop->failures.join('\n').toStdString();
    EXPECT_EQ(readAll(log).toStdString(), "earlier\n" + formatBoardFile(form->NewMatrix, {113, 63}) + "later\n");
}

TEST_F(FileCommandsTest, CancelledSaveWritesNothingAndLeavesTheTimerStopped)
{
    // No answer is set in this test, which stands for a cancelled dialog.
    form->Timer1->start();
    form->SaveActionExecute();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FileCommandsTest, FailedSavesAreReportedAndKeepTheBoardAndTheOldFile)
{
    TMainForm &f = *form;
    const FOMATRIX board = f.Matrix;
    // Two targets that cannot be written: a directory, and a file in a directory that does not
    // exist.
    QDir(dir.path()).mkdir("folder");
    desktop->answer = path("folder");
    f.SaveActionExecute();
    desktop->answer = path("missing/board.dat");
    f.SaveActionExecute();
    ASSERT_EQ(desktop->failures.size(), 2);
    EXPECT_TRUE(desktop->failures[1].contains("board.dat")) << desktop->failures[1].toStdString();
    EXPECT_EQ(f.Matrix, board);
    EXPECT_FALSE(f.kilepes_a_programbol) << "the program keeps running";

    // A full disk, as the process sees it: the old file stays whole.
    desktop->answer = path("old.dat");
    writeAll(desktop->answer, "01\r\n");
    {
        // The board takes 7245 bytes, so a limit of 1000 makes the write fail partway. The inner
        // block ends the limit before the checks and the later save.
        const FileSizeLimit fullDisk(1000);
        ASSERT_TRUE(fullDisk.active());
        f.SaveActionExecute();
    }
    ASSERT_EQ(desktop->failures.size(), 3);
    EXPECT_EQ(desktop->failures[2], "A tábla mentése nem sikerült: " + desktop->answer +
                                        "\nA fájl túllépné a megengedett legnagyobb méretet.");
    EXPECT_EQ(readAll(desktop->answer), "01\r\n");
    // QDir::Files leaves out "folder", so the one entry is old.dat. Hidden is included because a
    // leftover temporary file could have a dotted name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";

    // A FIFO nobody reads: the save fails at once instead of freezing the window.
    desktop->answer = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(desktop->answer).constData(), 0600), 0);
    f.SaveActionExecute();
    ASSERT_EQ(desktop->failures.size(), 4);
    EXPECT_EQ(desktop->failures[3], "A tábla mentése nem sikerült: " + desktop->answer +
                                        "\nA csővezetéket (FIFO) most senki sem olvassa.");
    EXPECT_TRUE(QFileInfo(desktop->answer).exists() && !QFileInfo(desktop->answer).isFile()) << "the FIFO is still a FIFO";
}

// The user asked for a file: when it cannot be loaded they are told which and
// why, and the board, the loaded board and the file name stay as they were.
TEST_F(FileCommandsTest, FilesThatCannotBeOpenedAreReportedAndChangeNothing)
{
    TMainForm &f = *form;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    const QString fifo = path("fifo.dat");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const QString secret = path("secret.dat");
    writeAll(secret, "111\r\n");
    // Without the read bit the owner cannot open the file, but root still can, hence the switch of
    // user below.
    QFile::setPermissions(secret, QFileDevice::WriteOwner);
    const FOMATRIX before = f.Matrix;

    desktop->answer = fifo;
    f.ActionOpenExecute();
    // A device like /dev/zero, typed into the dialog, would never end.
    const QString zero = path("zero");
    // Making a device node normally needs privilege, so this comes before the switch of user.
    // Where it is refused, the case is left out of both the opens and the expected messages.
    const bool device = ::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    if (device) {
        desktop->answer = zero;
        f.ActionOpenExecute();
    }
    // Stays in force to the end of the test. The directory was opened to everyone above, so that
    // the refusal comes from the file's own permissions and not from the path to it.
    const AsUnprivilegedUser user;
    if (user.bound()) {
        desktop->answer = secret;
        f.ActionOpenExecute();
    }
    // Built in the order of the opens above, since the lists are compared entry by entry.
    QStringList expected{"A tábla betöltése nem sikerült: " + fifo + "\nNem közönséges fájl."};
    if (device)
        expected << "A tábla betöltése nem sikerült: " + zero + "\nNem közönséges fájl.";
    if (user.bound())
        expected << "A tábla betöltése nem sikerült: " + secret + "\nNincs hozzá jogosultság.";
    EXPECT_EQ(desktop->failures, expected);
    EXPECT_EQ(f.Matrix, before);
    EXPECT_EQ(f.NewMatrix, before);
    EXPECT_EQ(population(f.LoadedMatrix, {MaxCols, MaxRows}), 0);
    EXPECT_TRUE(f.FileNameLabel->text().isEmpty());
}

// Gigabytes without a line end (sparse: no disk used) are refused at the
// limit, without reading them to the end, and the message says how large is too large.
TEST_F(FileCommandsTest, BoardFilesPastTheLimitAreRefusedNamingIt)
{
    TMainForm &f = *form;
    const QString sparse = path("sparse.dat");
    writeAll(sparse, "");
    // The cast comes before the shift because 6 << 30, about 6.4 billion, does not fit in a 32-bit
    // int.
    ASSERT_EQ(::truncate(QFile::encodeName(sparse).constData(), off_t{6} << 30), 0) << std::strerror(errno);
    const FOMATRIX before = f.Matrix;

    desktop->answer = sparse;
    f.ActionOpenExecute();
    EXPECT_EQ(desktop->failures,
              QStringList{"A tábla betöltése nem sikerült: " + sparse + "\nA fájl túl nagy (több mint 16 MiB)."});
    EXPECT_EQ(f.Matrix, before);
    EXPECT_EQ(f.NewMatrix, before);
    EXPECT_EQ(population(f.LoadedMatrix, {MaxCols, MaxRows}), 0);
    EXPECT_TRUE(f.FileNameLabel->text().isEmpty());
}

TEST_F(FileCommandsTest, LoadingAtAnotherSizeAndReloading)
{
    TMainForm &f = *form;
    desktop->answer = path("small.dat");
    f.SaveActionExecute(); // 113 x 63 with the two guns
    f.ColCountSpinBox->setValue(150);
    f.RowCountSpinBox->setValue(80);
    f.FullActionExecute();
    f.Matrix.set(170, 90, true); // outside the board: kept by the load
    f.NewMatrix.set(170, 90, true);
    f.ActionOpenExecute();
    EXPECT_EQ(population(f.Matrix, {150, 80}), 76);
    EXPECT_TRUE(f.Matrix.alive(170, 90));
    // Column 140, row 70 is inside the 150 x 80 board but beyond the 113 x 63 cells of the file: a
    // load also clears the part of the board that the file does not cover.
    EXPECT_FALSE(f.Matrix.alive(140, 70));

    f.Matrix.set(100, 70, true);
    f.NewMatrix.set(100, 70, true);
    for (int i = 0; i < 5; ++i)
        f.Timer1Timer();
    // Steps still running could write to the matrices after the reload, so they must be finished
    // first.
    ASSERT_TRUE(f.drainStepThreads());
    f.ActionReloadExecute();
    EXPECT_EQ(f.allapotszamlalo, 0);
    EXPECT_EQ(f.Matrix, f.LoadedMatrix);
    EXPECT_EQ(f.NewMatrix, f.LoadedMatrix);
    EXPECT_EQ(population(f.Matrix, {150, 80}), 76);
}

TEST_F(FileCommandsTest, ReloadBeforeAnyLoadEmptiesTheBoard)
{
    form->ReloadSpeedButtonClick();
    EXPECT_EQ(population(form->Matrix, {113, 63}), 0);
    EXPECT_EQ(population(form->NewMatrix, {113, 63}), 0);
}

TEST_F(FileCommandsTest, EmptyMissingAndOddlyWrittenFiles)
{
    TMainForm &f = *form;
    desktop->answer = path("empty.dat");
    writeAll(desktop->answer, "");
    f.ActionOpenExecute();
    // An empty file is a valid, empty board: it loads without a message and its name is shown.
    EXPECT_EQ(population(f.Matrix, {113, 63}), 0);
    EXPECT_EQ(f.FileNameLabel->text(), desktop->answer);

    const FOMATRIX before = f.Matrix;
    desktop->answer = path("missing.dat");
    f.ActionOpenExecute();
    EXPECT_EQ(f.Matrix, before);
    EXPECT_EQ(f.FileNameLabel->text(), path("empty.dat"));
    EXPECT_EQ(desktop->failures,
              QStringList{"A tábla betöltése nem sikerült: " + desktop->answer + "\nNincs ilyen fájl vagy mappa."});

    // Rows of "." and "O" without a "!" line are a board file: read from the
    // top-left, "O" live and "*" dead, whatever the name but .cells.
    desktop->answer = path("odd.txt");
    // The byte order mark is skipped, otherwise the columns would shift. ".O.O" is row 0 with
    // columns 1 and 3 live. "\n" ends it and the lone "\r" ends an empty row 1, so "*O" is row 2
    // with column 1 live: three cells in all.
    writeAll(desktop->answer, "\xEF\xBB\xBF.O.O\n\r*O");
    f.ActionOpenExecute();
    EXPECT_TRUE(f.Matrix.alive(1, 0));
    EXPECT_TRUE(f.Matrix.alive(3, 0));
    EXPECT_TRUE(f.Matrix.alive(1, 2));
    EXPECT_EQ(population(f.Matrix, {113, 63}), 3);
    EXPECT_EQ(f.LoadedMatrix, f.Matrix);
}


TEST_F(FileCommandsTest, FailingOpenDialogIsReportedAndChangesNothing)
{
    TMainForm &f = *form;
    const FOMATRIX before = f.Matrix;
    const QString reason = QStringLiteral("the dialog could not start\n") + QString::fromLocal8Bit(std::strerror(EACCES));
    // Takes the place of the dialog run and reports failure with a two-line reason, which must
    // arrive unchanged as a single message. The lambda holds reason by reference, so it may only
    // be called while this test body runs.
    desktop->dialog = [&](QFileDialog &) { return Desktop::DialogRun{false, reason}; };
    f.ActionOpenExecute();
    EXPECT_EQ(desktop->failures, QStringList{reason});
    EXPECT_EQ(f.Matrix, before);
    EXPECT_TRUE(f.FileNameLabel->text().isEmpty());
}

} // namespace
