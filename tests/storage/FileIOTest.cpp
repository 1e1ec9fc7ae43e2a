#include "storage/FileIO.h"
#include "FileSizeLimit.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vetrolia {
namespace {

using Folder = TemporaryFolder;

mode_t kindOf(const std::string &path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

mode_t permissionsOf(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// The folder's mode for tests that drop to an unprivileged user, who must
// still reach the files the test made.
void openToAll(const Folder &folder) { ::chmod(folder.path().c_str(), 0777); }

// A signal ignored for the rest of the scope.
class IgnoredSignal {
public:
    explicit IgnoredSignal(int signal) : signal_(signal), old_(std::signal(signal, SIG_IGN)) {}
    ~IgnoredSignal() { std::signal(signal_, old_); }
    IgnoredSignal(const IgnoredSignal &) = delete;
    IgnoredSignal &operator=(const IgnoredSignal &) = delete;

private:
    int signal_;
    void (*old_)(int);
};

// A character device like /dev/null, made in the test's own folder.
bool makeNullDevice(const std::string &path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }

class FileIO : public ::testing::Test {
protected:
    Folder dir_;
};

// --- Reading --------------------------------------------------------------------------

TEST_F(FileIO, ReadsBoardFilesAndLinksToThem)
{
    Folder::writeAll(dir_ / "board.dat", "01\r\n1");
    ::symlink((dir_ / "board.dat").c_str(), (dir_ / "link").c_str());
    for (const char *name : {"board.dat", "link"}) {
        const BoardRead read = readBoardFile(dir_ / name, {30, 25});
        ASSERT_TRUE(read.result.ok()) << name << ": " << read.result.reason();
        EXPECT_TRUE(read.board.alive(1, 0));
        EXPECT_TRUE(read.board.alive(0, 1));
        EXPECT_EQ(population(read.board, {MaxCols, MaxRows}), 2);
    }
}

TEST_F(FileIO, UnreadableFilesSayWhyAndNeverBlock)
{
    std::filesystem::create_directory(dir_ / "folder");
    ::symlink((dir_ / "gone").c_str(), (dir_ / "dangling").c_str());
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    const struct {
        const char *name;
        FileProblem problem;
        int code;
    } cases[] = {
        {"missing.dat", FileProblem::System, ENOENT},
        {"dangling", FileProblem::System, ENOENT},
        {"folder", FileProblem::System, EISDIR},
        // Nobody writes to it: opening it the ordinary way would wait for ever.
        {"fifo", FileProblem::NotRegularFile, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BoardRead board = readBoardFile(dir_ / c.name, {30, 25});
        const TextRead text = readWholeFile(dir_ / c.name, 1000);
        for (const IoResult &result : {board.result, text.result}) {
            EXPECT_EQ(result.problem, c.problem);
            EXPECT_EQ(result.code, c.code);
            EXPECT_FALSE(result.reason().empty());
            EXPECT_EQ(result.missing(), c.code == ENOENT);
        }
    }
    EXPECT_EQ(readWholeFile(dir_ / "missing.dat", 10).result.reason(), std::strerror(ENOENT));
}

TEST_F(FileIO, UnreadableForTheUserIsAPermissionError)
{
    openToAll(dir_);
    Folder::writeAll(dir_ / "secret.dat", "1");
    ::chmod((dir_ / "secret.dat").c_str(), 0200);
    const AsUnprivilegedUser user;
    if (!user.bound())
        GTEST_SKIP() << "cannot drop root's privileges here";
    const BoardRead read = readBoardFile(dir_ / "secret.dat", {30, 25});
    EXPECT_EQ(read.result.problem, FileProblem::System);
    EXPECT_EQ(read.result.code, EACCES);
}

TEST_F(FileIO, StreamsAreReadWhenAllowedAndOnlyUntilTheBoardIsFull)
{
    // Thirty rows for a board of 25, and the writing end stays open: reading
    // must end once the 25th row is complete, not wait for the end of the stream.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string rows = "1\n";
    for (int r = 1; r < 30; ++r)
        rows += "01\n";
    ASSERT_EQ(::write(ends[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
    const BoardRead read = readBoardFrom(ends[0], {30, 25});
    ::close(ends[0]);
    ::close(ends[1]);
    ASSERT_TRUE(read.result.ok());
    EXPECT_TRUE(read.board.alive(0, 0));
    EXPECT_TRUE(read.board.alive(1, 24));
    EXPECT_EQ(population(read.board, {MaxCols, MaxRows}), 25);

    // A named FIFO, with its writer on another thread.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    std::thread writer([&] {
        const int fd = ::open((dir_ / "fifo").c_str(), O_WRONLY);
        [[maybe_unused]] const ssize_t written = ::write(fd, "011\n", 4);
        ::close(fd);
    });
    const BoardRead fromFifo = readBoardFile(dir_ / "fifo", {30, 25}, SpecialFiles::Allowed);
    writer.join();
    ASSERT_TRUE(fromFifo.result.ok()) << fromFifo.result.reason();
    EXPECT_EQ(population(fromFifo.board, {MaxCols, MaxRows}), 2);
}

// Gigabytes without a line end, sparse so that they cost no disk: refused as
// too large once the limit is read, not read to their end.
TEST_F(FileIO, BoardFilesWhoseRowsDoNotEndWithinTheLimitAreTooLarge)
{
    const std::string sparse = dir_ / "sparse.dat";
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{6} << 30), 0) << std::strerror(errno);
    ::close(fd);
    for (const IoResult &result : {readBoardFile(sparse, {30, 25}).result, readAnyBoardFile(sparse, {30, 25}).result}) {
        EXPECT_EQ(result.problem, FileProblem::TooLarge);
        EXPECT_EQ(result.limit, BoardFileLimit);
        EXPECT_EQ(result.reason(), "too large (more than 16 MiB)");
    }

    // A board of real size with far more than the limit after its last row loads.
    std::string rows;
    for (int r = 0; r < 25; ++r)
        rows += std::string(30, '1') + "\r\n";
    Folder::writeAll(dir_ / "long tail.dat", rows + std::string(BoardFileLimit + (1 << 20), '\n'));
    for (const BoardRead &read : {readBoardFile(dir_ / "long tail.dat", {30, 25}),
                                  readAnyBoardFile(dir_ / "long tail.dat", {30, 25})}) {
        ASSERT_TRUE(read.result.ok()) << read.result.reason();
        EXPECT_EQ(population(read.board, {MaxCols, MaxRows}), 30 * 25);
    }
}

// An endless stream of zeros, written until the reader goes away, ends too.
TEST_F(FileIO, EndlessStreamsEndAsTooLarge)
{
    for (const bool detecting : {false, true}) {
        SCOPED_TRACE(detecting ? "readAnyBoardFrom" : "readBoardFrom");
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        std::thread writer([&] {
            // The write that finds the reader gone fails with EPIPE instead of killing the process.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            const std::string zeros(1 << 16, '0');
            while (::write(ends[1], zeros.data(), zeros.size()) > 0) {
            }
            const timespec none{};
            ::sigtimedwait(&pipeSignal, nullptr, &none); // the SIGPIPE that write raised, taken, not left pending
            ::close(ends[1]);
        });
        const BoardRead read = detecting ? readAnyBoardFrom(ends[0], {30, 25}) : readBoardFrom(ends[0], {30, 25});
        ::close(ends[0]);
        writer.join();
        EXPECT_EQ(read.result.problem, FileProblem::TooLarge);
        EXPECT_EQ(read.result.limit, BoardFileLimit);
    }
}

TEST_F(FileIO, DevicesAreReadOnlyWhenAllowed)
{
    if (!makeNullDevice(dir_ / "null"))
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    EXPECT_EQ(readBoardFile(dir_ / "null", {30, 25}).result.problem, FileProblem::NotRegularFile);
    const BoardRead allowed = readBoardFile(dir_ / "null", {30, 25}, SpecialFiles::Allowed);
    ASSERT_TRUE(allowed.result.ok());
    EXPECT_EQ(population(allowed.board, {MaxCols, MaxRows}), 0);
}

TEST_F(FileIO, ReadsWholeFilesUpToTheLimit)
{
    Folder::writeAll(dir_ / "a.ini", "[MainForm]\r\nStyle=3\r\n");
    EXPECT_EQ(readWholeFile(dir_ / "a.ini", 1000).text, "[MainForm]\r\nStyle=3\r\n");
    EXPECT_TRUE(readWholeFile(dir_ / "a.ini", 21).result.ok());

    const TextRead cut = readWholeFile(dir_ / "a.ini", 20);
    EXPECT_EQ(cut.result.problem, FileProblem::TooLarge);
    EXPECT_EQ(cut.result.reason(), "too large (more than 20 bytes)");
    Folder::writeAll(dir_ / "b.ini", std::string((2 << 10) + 1, 'x'));
    EXPECT_EQ(readWholeFile(dir_ / "b.ini", 2 << 10).result.reason(), "too large (more than 2 KiB)");
    EXPECT_EQ(cut.text, "") << "a file too large is not read at all";

    const std::string large(5'400'000, 'x');
    Folder::writeAll(dir_ / "large.ini", large);
    EXPECT_EQ(readWholeFile(dir_ / "large.ini", 64 << 20).text, large);

    Folder::writeAll(dir_ / "empty", "");
    const TextRead empty = readWholeFile(dir_ / "empty", 10);
    EXPECT_TRUE(empty.result.ok());
    EXPECT_EQ(empty.text, "");
}

// --- Writing regular files -------------------------------------------------------------

TEST_F(FileIO, WritesCreateAndReplaceWholeFilesKeepingTheirPermissions)
{
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(writeFileAtomically(dir_ / "out.dat", "first, and longer").ok());
    EXPECT_EQ(Folder::readAll(dir_ / "out.dat"), "first, and longer");
    EXPECT_EQ(permissionsOf(dir_ / "out.dat"), 0644u) << "a new file gets the usual mode, not a private one";

    ::chmod((dir_ / "out.dat").c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(dir_ / "out.dat", "second").ok());
    ::umask(mask);
    EXPECT_EQ(Folder::readAll(dir_ / "out.dat"), "second");
    EXPECT_EQ(permissionsOf(dir_ / "out.dat"), 0640u);
    EXPECT_EQ(dir_.entries(), 1u);
}

TEST_F(FileIO, NamesAreBytes)
{
    const std::string name = dir_ / "lat\351n.dat";
    ASSERT_TRUE(writeFileAtomically(name, "1\r\n").ok());
    EXPECT_EQ(kindOf(name), S_IFREG) << "written under exactly the name given";
    EXPECT_EQ(dir_.entries(), 1u);
    const BoardRead read = readBoardFile(name, {30, 25});
    ASSERT_TRUE(read.result.ok());
    EXPECT_TRUE(read.board.alive(0, 0));
}

TEST_F(FileIO, FailedWritesLeaveExistingFilesAndNoLeftovers)
{
    std::filesystem::create_directory(dir_ / "folder");
    const IoResult onFolder = writeFileAtomically(dir_ / "folder", "data");
    EXPECT_EQ(onFolder.problem, FileProblem::System);
    EXPECT_EQ(onFolder.code, EISDIR);
    EXPECT_EQ(kindOf(dir_ / "folder"), S_IFDIR);

    const IoResult noFolder = writeFileAtomically(dir_ / "no/such/folder.dat", "data");
    EXPECT_EQ(noFolder.code, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "no"));
    EXPECT_EQ(dir_.entries(), 1u);
}

TEST_F(FileIO, PermissionsOfTheFileAndTheFolderBind)
{
    openToAll(dir_);
    std::filesystem::create_directory(dir_ / "locked");
    Folder::writeAll(dir_ / "locked/board.dat", "old");
    ::chmod((dir_ / "locked").c_str(), 0555);
    Folder::writeAll(dir_ / "readonly.dat", "old");
    ::chmod((dir_ / "readonly.dat").c_str(), 0444);
    {
        const AsUnprivilegedUser user;
        if (!user.bound())
            GTEST_SKIP() << "cannot drop root's privileges here";
        for (const char *name : {"locked/board.dat", "readonly.dat"}) {
            const IoResult result = writeFileAtomically(dir_ / name, "new");
            EXPECT_EQ(result.code, EACCES) << name;
        }
    }
    ::chmod((dir_ / "locked").c_str(), 0755);
    EXPECT_EQ(Folder::readAll(dir_ / "locked/board.dat"), "old");
    EXPECT_EQ(Folder::readAll(dir_ / "readonly.dat"), "old");
    EXPECT_EQ(dir_.entries(), 2u);
}

// A full disk as the process sees it: writes past a file-size limit fail
// with EFBIG, which must be reported by name, not as an unknown error.
TEST_F(FileIO, FileSizeLimitKeepsTheOldFileAndSaysWhy)
{
    Folder::writeAll(dir_ / "board.dat", "old board");
    IoResult result;
    {
        const FileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.active());
        result = writeFileAtomically(dir_ / "board.dat", std::string(100'000, '1'));
    }
    EXPECT_EQ(result.code, EFBIG);
    EXPECT_EQ(result.reason(), std::strerror(EFBIG));
    EXPECT_EQ(Folder::readAll(dir_ / "board.dat"), "old board");
    EXPECT_EQ(dir_.entries(), 1u);
}

// A real full disk: a tiny file system of its own, where the system allows mounting one.
TEST_F(FileIO, FullDiskKeepsTheOldFileAndSaysWhy)
{
    const std::string disk = dir_ / "disk";
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    Folder::writeAll(disk + "/board.dat", "old board");
    const IoResult result = writeFileAtomically(disk + "/board.dat", std::string(100'000, '1'));
    const std::string kept = Folder::readAll(disk + "/board.dat");
    const auto entries = std::distance(std::filesystem::directory_iterator(disk), {});
    ::umount(disk.c_str());
    EXPECT_EQ(result.code, ENOSPC);
    EXPECT_EQ(result.reason(), std::strerror(ENOSPC));
    EXPECT_EQ(kept, "old board");
    EXPECT_EQ(entries, 1);
}

// --- Devices, FIFOs and links ---------------------------------------------------------------

TEST_F(FileIO, DevicesAreWrittenThroughOnlyWhenAllowedAndNeverReplaced)
{
    if (!makeNullDevice(dir_ / "null"))
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    ::symlink("null", (dir_ / "settings.ini").c_str());
    EXPECT_EQ(writeFileAtomically(dir_ / "null", "data").problem, FileProblem::NotRegularFile);
    EXPECT_EQ(writeFileAtomically(dir_ / "settings.ini", "data").problem, FileProblem::NotRegularFile);
    EXPECT_TRUE(writeFileAtomically(dir_ / "null", std::string(7245, '1'), SpecialFiles::Allowed).ok());
    const WriteStart start = startFileWrite(dir_ / "settings.ini", "data");
    ASSERT_TRUE(start.result.ok()) << start.result.reason();
    ASSERT_TRUE(start.stream);
    EXPECT_TRUE(start.stream->proceed().ok());
    EXPECT_TRUE(start.stream->done());
    EXPECT_EQ(kindOf(dir_ / "null"), S_IFCHR);
    EXPECT_EQ(kindOf(dir_ / "settings.ini"), S_IFLNK);
    EXPECT_EQ(dir_.entries(), 2u);
}

TEST_F(FileIO, FifosAreWrittenThroughOnlyWhenAllowed)
{
    const std::string fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(writeFileAtomically(fifo, "data").problem, FileProblem::NotRegularFile);
    // Nobody reads: the window's save fails at once, saying so, rather than freezing.
    const WriteStart unread = startFileWrite(fifo, "data");
    EXPECT_EQ(unread.result.problem, FileProblem::NoReader);
    EXPECT_FALSE(unread.stream);

    std::string received;
    std::thread reader([&] { received = Folder::readAll(fifo); });
    const IoResult written = writeFileAtomically(fifo, "0110\r\n", SpecialFiles::Allowed);
    reader.join();
    EXPECT_TRUE(written.ok()) << written.reason();
    EXPECT_EQ(received, "0110\r\n");
    EXPECT_EQ(kindOf(fifo), S_IFIFO);
    EXPECT_EQ(dir_.entries(), 1u);
}

// The window's writes to a stream never block: each step writes what the
// reader takes at that moment, and the rest waits for the reader.
TEST_F(FileIO, StreamWritesGoOnAsTheReaderReads)
{
    const IgnoredSignal brokenPipes(SIGPIPE);
    const std::string fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string content;
    for (int i = 0; content.size() < 300'000; ++i)
        content += std::to_string(i) + "\n";

    const WriteStart start = startFileWrite(fifo, content);
    ASSERT_TRUE(start.result.ok()) << start.result.reason();
    ASSERT_TRUE(start.stream);
    StreamWrite &stream = *start.stream;
    ASSERT_TRUE(stream.proceed().ok());
    const std::size_t first = stream.written();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, content.size()) << "a pipe takes less than this at once";
    ASSERT_TRUE(stream.proceed().ok()) << "the reader has not read: nothing more, and no waiting";
    EXPECT_EQ(stream.written(), first);

    std::string received;
    for (int step = 0; step < 10'000 && !stream.done(); ++step) {
        char chunk[65536];
        for (ssize_t got; (got = ::read(reader, chunk, sizeof chunk)) > 0;)
            received.append(chunk, static_cast<std::size_t>(got));
        ASSERT_TRUE(stream.proceed().ok());
    }
    ASSERT_TRUE(stream.done());
    char chunk[65536];
    for (ssize_t got; (got = ::read(reader, chunk, sizeof chunk)) > 0;)
        received.append(chunk, static_cast<std::size_t>(got));
    ::close(reader);
    EXPECT_EQ(received, content);
    EXPECT_EQ(kindOf(fifo), S_IFIFO);

    // A pipe behind a descriptor: written without touching the descriptor's
    // own flags, which its other users share; a reader that goes away ends it.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const WriteStart piped = startFileWrite("/proc/self/fd/" + std::to_string(ends[1]), content);
    ASSERT_TRUE(piped.result.ok()) << piped.result.reason();
    ASSERT_TRUE(piped.stream);
    ASSERT_TRUE(piped.stream->proceed().ok());
    EXPECT_FALSE(piped.stream->done());
    EXPECT_EQ(::fcntl(ends[1], F_GETFL) & O_NONBLOCK, 0);
    ::close(ends[0]);
    EXPECT_EQ(piped.stream->proceed().code, EPIPE);
    ::close(ends[1]);
}

// --- Descriptors of this process --------------------------------------------------------

// "--save /dev/stdout >> log": the name leads to a descriptor the shell
// opened. The file behind it gets the content at the descriptor's offset and
// stays the same file, so what is written through the descriptor afterwards
// follows it instead of going to a replaced, deleted file.
TEST_F(FileIO, NamesOfOwnDescriptorsAreWrittenThroughThem)
{
    const std::string log = dir_ / "log.txt";
    Folder::writeAll(log, "earlier lines\n");
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    const std::string number = std::to_string(fd);
    struct stat before {};
    ::stat(log.c_str(), &before);
    // The way /dev/stdout leads to /proc/self/fd/1, in the test's own folder.
    ::symlink(("/proc/self/fd/" + number).c_str(), (dir_ / "stdout").c_str());

    ASSERT_TRUE(writeFileAtomically(dir_ / "stdout", "through a link\n", SpecialFiles::Allowed).ok());
    ASSERT_TRUE(writeFileAtomically("/proc/self/fd/" + number, "by number\n").ok());
    ASSERT_TRUE(writeFileAtomically("/proc/" + std::to_string(::getpid()) + "/fd/" + number, "by pid\n").ok());
    const WriteStart window = startFileWrite(dir_ / "stdout", "from the window\n");
    ASSERT_TRUE(window.result.ok()) << window.result.reason();
    EXPECT_FALSE(window.stream) << "a regular file is written at once";
    ASSERT_EQ(::write(fd, "later\n", 6), 6);
    ::close(fd);

    EXPECT_EQ(Folder::readAll(log), "earlier lines\nthrough a link\nby number\nby pid\nfrom the window\nlater\n");
    struct stat after {};
    ::stat(log.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a replacement";
    EXPECT_EQ(kindOf(dir_ / "stdout"), S_IFLNK);
    EXPECT_EQ(dir_.entries(), 2u);
}

TEST_F(FileIO, DescriptorsThatCannotTakeTheWriteSayWhy)
{
    Folder::writeAll(dir_ / "board.dat", "old");
    const int readOnly = ::open((dir_ / "board.dat").c_str(), O_RDONLY);
    ASSERT_GE(readOnly, 0);
    const IoResult notForWriting = writeFileAtomically("/proc/self/fd/" + std::to_string(readOnly), "new");
    EXPECT_EQ(notForWriting.code, EBADF);
    ::close(readOnly);
    EXPECT_EQ(Folder::readAll(dir_ / "board.dat"), "old");

    // A number no descriptor has: nothing is created in its place.
    const IoResult closed = writeFileAtomically("/proc/self/fd/" + std::to_string(readOnly), "new");
    EXPECT_EQ(closed.code, EBADF);
    EXPECT_EQ(startFileWrite("/proc/self/fd/" + std::to_string(readOnly), "new").result.code, EBADF);

    // A pipe where only regular files will do.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_EQ(writeFileAtomically("/proc/self/fd/" + std::to_string(ends[1]), "x").problem,
              FileProblem::NotRegularFile);
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_EQ(dir_.entries(), 1u);
}

// --- Killed writers ---------------------------------------------------------------------

// A writer killed when its content is complete but not yet in place (the
// longest stretch of a large write) leaves the old file whole and nothing
// beside it: the new content has no name until the moment it is renamed.
TEST_F(FileIO, KilledWriterLeavesTheOldFileAndNoDebris)
{
    const int probe = ::open(dir_.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no unnamed files: " << std::strerror(errno);
    ::close(probe);
    Folder::writeAll(dir_ / "beallit.ini", "old settings");
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        testHooks::atomicWriteComplete = [] { ::raise(SIGSTOP); };
        writeFileAtomically(dir_ / "beallit.ini", std::string(4 << 20, 's'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, WUNTRACED), writer);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the writer stops where the test chose";
    const std::size_t whileStopped = dir_.entries();
    ::kill(writer, SIGKILL);
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(whileStopped, 1u);
    EXPECT_EQ(dir_.entries(), 1u);
    EXPECT_EQ(Folder::readAll(dir_ / "beallit.ini"), "old settings");
}

TEST_F(FileIO, LinksAreFollowedAndStayLinks)
{
    std::filesystem::create_directory(dir_ / "boards");
    Folder::writeAll(dir_ / "boards/real.dat", "old");
    ::symlink("boards/real.dat", (dir_ / "relative").c_str());
    ::symlink((dir_ / "relative").c_str(), (dir_ / "chain").c_str());
    ::symlink("boards/new.dat", (dir_ / "dangling").c_str());

    ASSERT_TRUE(writeFileAtomically(dir_ / "chain", "through two links").ok());
    EXPECT_EQ(Folder::readAll(dir_ / "boards/real.dat"), "through two links");
    ASSERT_TRUE(writeFileAtomically(dir_ / "dangling", "created").ok());
    EXPECT_EQ(Folder::readAll(dir_ / "boards/new.dat"), "created");
    for (const char *link : {"relative", "chain", "dangling"})
        EXPECT_EQ(kindOf(dir_ / link), S_IFLNK) << link;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "boards"), {}), 2);

    ::symlink("loop", (dir_ / "loop").c_str());
    EXPECT_EQ(writeFileAtomically(dir_ / "loop", "x").code, ELOOP);
}

// The kernel's protected-symlinks rule: in a sticky folder anyone can write
// to, a link is followed only for its owner or when the folder's owner made it.
TEST_F(FileIO, LinksPlantedByOthersInSharedStickyFoldersAreRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making links owned by another user needs root";
    constexpr uid_t Other = AsUnprivilegedUser::Nobody;
    const std::string shared = dir_ / "shared";
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    Folder::writeAll(dir_ / "victim", "precious");
    const auto plant = [&](const char *name, uid_t owner) {
        ::symlink((dir_ / "victim").c_str(), (shared + "/" + name).c_str());
        ::lchown((shared + "/" + name).c_str(), owner, owner);
    };
    plant("by-other", Other);
    plant("by-me", 0);

    const IoResult planted = writeFileAtomically(shared + "/by-other", "overwritten");
    EXPECT_EQ(planted.problem, FileProblem::UnsafeLink);
    EXPECT_FALSE(planted.reason().empty());
    EXPECT_EQ(Folder::readAll(dir_ / "victim"), "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 2) << "nothing created there";

    ASSERT_TRUE(writeFileAtomically(shared + "/by-me", "mine").ok());
    EXPECT_EQ(Folder::readAll(dir_ / "victim"), "mine");

    // The folder's owner may plant links there; so may the folder's owner be the other user.
    ::chown(shared.c_str(), Other, Other);
    ASSERT_TRUE(writeFileAtomically(shared + "/by-other", "folder owner's link").ok());
    EXPECT_EQ(Folder::readAll(dir_ / "victim"), "folder owner's link");

    // Outside a sticky world-writable folder, anyone's links are followed.
    ::chmod(shared.c_str(), 0777);
    ::chown(shared.c_str(), 0, 0);
    EXPECT_TRUE(writeFileAtomically(shared + "/by-other", "plain folder").ok());
}

} // namespace
} // namespace vetrolia
