#include "FileIO.h"
#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vetrolia {
namespace {

class FileIO : public ::testing::Test {
protected:
    std::string path(const std::string &name) const { return (dir_.path() + "/").toStdString() + name; }

    static void writeAll(const std::string &path, const std::string &text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string readAll(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_.path().toStdString()),
                                                      std::filesystem::directory_iterator()));
    }

    QTemporaryDir dir_;
};

TEST_F(FileIO, ReadsBoardFilesAndLinksToThem)
{
    writeAll(path("board.dat"), "01\r\n1");
    std::filesystem::create_symlink(path("board.dat"), path("link"));
    for (const char *name : {"board.dat", "link"}) {
        const auto board = readBoardFile(path(name), {30, 25});
        ASSERT_TRUE(board.has_value()) << name;
        EXPECT_TRUE(board->alive(1, 0));
        EXPECT_TRUE(board->alive(0, 1));
        EXPECT_EQ(population(*board, {MaxCols, MaxRows}), 2);
    }
}

TEST_F(FileIO, MissingFilesFoldersAndDanglingLinksAreUnreadable)
{
    std::filesystem::create_directory(path("folder"));
    std::filesystem::create_symlink(path("gone"), path("dangling"));
    for (const char *name : {"missing.dat", "folder", "dangling"}) {
        EXPECT_FALSE(readBoardFile(path(name), {30, 25}).has_value()) << name;
        EXPECT_FALSE(readTextFile(path(name)).has_value()) << name;
    }
}

TEST_F(FileIO, ReadsTextUpToTheLimit)
{
    writeAll(path("a.ini"), "[MainForm]\r\nStyle=3\r\n");
    EXPECT_EQ(readTextFile(path("a.ini")), "[MainForm]\r\nStyle=3\r\n");
    EXPECT_EQ(readTextFile(path("a.ini"), 5), "[Main");
    writeAll(path("empty"), "");
    EXPECT_EQ(readTextFile(path("empty")), "");
}

TEST_F(FileIO, WritesCreateAndReplaceWholeFiles)
{
    ASSERT_TRUE(writeFileAtomically(path("out.dat"), "first, and longer").ok);
    EXPECT_EQ(readAll(path("out.dat")), "first, and longer");
    ASSERT_TRUE(writeFileAtomically(path("out.dat"), "second").ok);
    EXPECT_EQ(readAll(path("out.dat")), "second");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileIO, FailedWritesLeaveExistingFilesAndNoLeftovers)
{
    std::filesystem::create_directory(path("folder"));
    writeAll(path("folder/inside"), "x");
    const IoResult onFolder = writeFileAtomically(path("folder"), "data");
    EXPECT_FALSE(onFolder.ok);
    EXPECT_FALSE(onFolder.error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(path("folder")));

    EXPECT_FALSE(writeFileAtomically(path("no/such/folder.dat"), "data").ok);
    EXPECT_FALSE(std::filesystem::exists(path("no")));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileIO, ReadOnlyFolderRefusesTheWrite)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    std::filesystem::create_directory(path("locked"));
    writeAll(path("locked/board.dat"), "old");
    std::filesystem::permissions(path("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(writeFileAtomically(path("locked/board.dat"), "new").ok);
    std::filesystem::permissions(path("locked"), std::filesystem::perms::owner_all);
    EXPECT_EQ(readAll(path("locked/board.dat")), "old");
}

// A full disk, as the process sees it: writes past a file-size limit fail.
TEST_F(FileIO, FullDiskKeepsTheOldFile)
{
    writeAll(path("board.dat"), "old board");
    IoResult result, buffered;
    {
        const FileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.active());
        // Both a write larger than Qt's buffer and one that only the final flush sends.
        result = writeFileAtomically(path("board.dat"), std::string(100'000, '1'));
        buffered = writeFileAtomically(path("board.dat"), std::string(7'245, '1'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(buffered.ok);
    EXPECT_EQ(readAll(path("board.dat")), "old board");
    EXPECT_EQ(entries(), 1u);
}

} // namespace
} // namespace vetrolia
