// Pattern files through the file layer: the loader shared by the tool and the
// window keeps the board file's properties (refusals, streams that end once
// the board is full) and bounds what a pattern file may cost.
#include "storage/FileIO.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vetrolia {
namespace {

using Folder = TemporaryFolder;

constexpr BoardSize Small{30, 25};

class PatternFiles : public ::testing::Test {
protected:
    Folder dir_;
};

TEST_F(PatternFiles, RefusedLikeBoardFiles)
{
    std::filesystem::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    for (const char *name : {"missing.rle", "folder", "fifo"}) {
        SCOPED_TRACE(name);
        const IoResult board = readBoardFile(dir_ / name, Small).result;
        const IoResult any = readAnyBoardFile(dir_ / name, Small).result;
        const IoResult pattern = readPatternFile(dir_ / name).result;
        EXPECT_FALSE(board.ok());
        EXPECT_EQ(any.problem, board.problem);
        EXPECT_EQ(any.code, board.code);
        EXPECT_EQ(pattern.problem, board.problem);
        EXPECT_EQ(pattern.code, board.code);
    }
}

TEST_F(PatternFiles, EachFormatLoadsCentredAndRefusalsNameTheLine)
{
    Folder::writeAll(dir_ / "board.dat", "01\r\n1");
    Folder::writeAll(dir_ / "glider.rle", "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
    Folder::writeAll(dir_ / "glider.cells", "!Name: Glider\n.O\n..O\nOOO\n");
    Folder::writeAll(dir_ / "glider.lif", "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n");
    Folder::writeAll(dir_ / "flood.rle", "#N Flood\nx = 5, y = 5, rule = B036/S23\n2b3o$bo2bo$o3bo$o2bo$3o!\n");

    const BoardRead board = readAnyBoardFile(dir_ / "board.dat", Small);
    ASSERT_TRUE(board.result.ok());
    EXPECT_EQ(board.format, FileFormat::Board);
    EXPECT_EQ(board.board, readBoardFile(dir_ / "board.dat", Small).board);

    FOMATRIX centred;
    for (const CellPosition cell : {CellPosition{14, 11}, {15, 12}, {13, 13}, {14, 13}, {15, 13}})
        centred.set(cell.col, cell.row, true);
    for (const auto &[name, format] : {std::pair{"glider.rle", FileFormat::Rle},
                                       {"glider.cells", FileFormat::Cells}, {"glider.lif", FileFormat::Life106}}) {
        SCOPED_TRACE(name);
        const BoardRead read = readAnyBoardFile(dir_ / name, Small);
        ASSERT_TRUE(read.result.ok()) << read.result.reason();
        EXPECT_EQ(read.format, format);
        EXPECT_EQ(read.board, centred);
        EXPECT_EQ(read.clipped, 0);

        const PatternRead pattern = readPatternFile(dir_ / name);
        ASSERT_TRUE(pattern.result.ok());
        EXPECT_EQ(pattern.pattern.width, 3);
        EXPECT_EQ(population(pattern.pattern.cells, {MaxCols, MaxRows}), 5);
    }

    const BoardRead refused = readAnyBoardFile(dir_ / "flood.rle", Small);
    EXPECT_EQ(refused.result.problem, FileProblem::Malformed);
    EXPECT_EQ(refused.result.reason(), "line 2: unsupported rule B036/S23 (cells born with no live neighbour would "
                                       "fill the empty surroundings of the board)");
    EXPECT_EQ(readPatternFile(dir_ / "flood.rle").result.reason(), refused.result.reason());

    // A board file placed as a pattern keeps its own rows and columns.
    const PatternRead rows = readPatternFile(dir_ / "board.dat");
    ASSERT_TRUE(rows.result.ok());
    EXPECT_EQ(rows.format, FileFormat::Board);
    EXPECT_EQ(rows.pattern.width, 2);
    EXPECT_EQ(rows.pattern.height, 2);
}

// Rows of "." and "O" are a board file, from the top-left, unless the name
// ends in .cells; --place (readPatternFile) tells them apart the same way.
TEST_F(PatternFiles, ACellsNameMakesRowsOfDotsAndOsAPattern)
{
    Folder::writeAll(dir_ / "rows.txt", ".O.O\n");
    Folder::writeAll(dir_ / "rows.cells", ".O.O\n");

    const BoardRead board = readAnyBoardFile(dir_ / "rows.txt", Small);
    ASSERT_TRUE(board.result.ok());
    EXPECT_EQ(board.format, FileFormat::Board);
    EXPECT_TRUE(board.board.alive(1, 0) && board.board.alive(3, 0));
    EXPECT_EQ(population(board.board, Small), 2);

    const BoardRead cells = readAnyBoardFile(dir_ / "rows.cells", Small);
    ASSERT_TRUE(cells.result.ok());
    EXPECT_EQ(cells.format, FileFormat::Cells);
    EXPECT_TRUE(cells.board.alive(14, 12) && cells.board.alive(16, 12)) << "centred";
    EXPECT_EQ(population(cells.board, Small), 2);

    EXPECT_EQ(readPatternFile(dir_ / "rows.txt").format, FileFormat::Board);
    EXPECT_EQ(readPatternFile(dir_ / "rows.cells").format, FileFormat::Cells);
}

// A pattern file is read whole, so its size is bounded; a board file is read
// only as far as the board needs, and refused when that is past its limit.
TEST_F(PatternFiles, PatternsLargerThanTheLimitAreRefused)
{
    Folder::writeAll(dir_ / "huge.cells", std::string(PatternFileLimit + 1, '.'));
    Folder::writeAll(dir_ / "limit.cells", std::string(PatternFileLimit - 2, '.') + "O\n");
    Folder::writeAll(dir_ / "huge.dat", std::string(BoardFileLimit + 1, '1'));

    for (const IoResult &result :
         {readAnyBoardFile(dir_ / "huge.cells", Small).result, readPatternFile(dir_ / "huge.cells").result}) {
        EXPECT_EQ(result.problem, FileProblem::TooLarge);
        EXPECT_EQ(result.limit, PatternFileLimit);
    }

    const BoardRead limit = readAnyBoardFile(dir_ / "limit.cells", Small);
    ASSERT_TRUE(limit.result.ok()) << limit.result.reason();
    EXPECT_EQ(limit.format, FileFormat::Cells);
    EXPECT_EQ(limit.clipped, 1) << "its one live cell lies far right of any board";

    const BoardRead board = readAnyBoardFile(dir_ / "huge.dat", Small);
    EXPECT_EQ(board.result.problem, FileProblem::TooLarge) << "one first row longer than the limit";
    EXPECT_EQ(board.result.limit, BoardFileLimit);
}

// Read through a FIFO whose writer keeps it open: the board file ends once
// the board is full (waiting for the end would never return), a pattern at
// the writer's end.
TEST_F(PatternFiles, StreamsAreReadAsFarAsTheBoardNeeds)
{
    const std::string fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::promise<void> readerDone;
    std::thread writer([&fifo, done = readerDone.get_future()] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        std::string rows;
        for (int r = 0; r < Small.rows; ++r)
            rows += "10\n";
        [[maybe_unused]] const ssize_t written = ::write(fd, rows.data(), rows.size());
        done.wait();
        ::close(fd);
    });
    const BoardRead board = readAnyBoardFile(fifo, Small, SpecialFiles::Allowed);
    readerDone.set_value();
    writer.join();
    ASSERT_TRUE(board.result.ok()) << board.result.reason();
    EXPECT_EQ(population(board.board, Small), Small.rows);

    std::thread patternWriter([&fifo] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const std::string rle = "x = 2, y = 1\n2o!";
        [[maybe_unused]] const ssize_t written = ::write(fd, rle.data(), rle.size());
        ::close(fd);
    });
    const BoardRead pattern = readAnyBoardFile(fifo, Small, SpecialFiles::Allowed);
    patternWriter.join();
    ASSERT_TRUE(pattern.result.ok()) << pattern.result.reason();
    EXPECT_EQ(pattern.format, FileFormat::Rle);
    EXPECT_TRUE(pattern.board.alive(14, 12));
    EXPECT_TRUE(pattern.board.alive(15, 12));
}

} // namespace
} // namespace vetrolia
