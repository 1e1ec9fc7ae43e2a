#include "ImageReading.h"
#include "PublishedPatterns.h"
#include "RuleTexts.h"
#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vetrolia {
namespace {

struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

CliRun run(std::vector<std::string> args)
{
    std::ostringstream out, err;
    CliRun result;
    result.status = runCli(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// The board text as rows without line ends; checks the CR LF layout on the way.
std::vector<std::string> rowsOf(const std::string &text)
{
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        rows.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return rows;
}

std::set<std::pair<int, int>> liveCells(const std::vector<std::string> &rows)
{
    std::set<std::pair<int, int>> live;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == '1')
                live.insert({c, r});
    return live;
}

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(CliBoard, GunsPresetPrintsTheDefaultBoardWithTheSeventySixCells)
{
    const std::set<std::pair<int, int>> expected = {
        {25, 1},  {86, 1},  {23, 2},  {25, 2},  {86, 2},  {88, 2},  {13, 3},  {14, 3},  {21, 3},  {22, 3},
        {35, 3},  {36, 3},  {75, 3},  {76, 3},  {89, 3},  {90, 3},  {97, 3},  {98, 3},  {12, 4},  {16, 4},
        {21, 4},  {22, 4},  {35, 4},  {36, 4},  {75, 4},  {76, 4},  {89, 4},  {90, 4},  {95, 4},  {99, 4},
        {1, 5},   {2, 5},   {11, 5},  {17, 5},  {21, 5},  {22, 5},  {89, 5},  {90, 5},  {94, 5},  {100, 5},
        {109, 5}, {110, 5}, {1, 6},   {2, 6},   {11, 6},  {15, 6},  {17, 6},  {18, 6},  {23, 6},  {25, 6},
        {86, 6},  {88, 6},  {93, 6},  {94, 6},  {96, 6},  {100, 6}, {109, 6}, {110, 6}, {11, 7},  {17, 7},
        {25, 7},  {86, 7},  {94, 7},  {100, 7}, {12, 8},  {16, 8},  {95, 8},  {99, 8},  {13, 9},  {14, 9},
        {97, 9},  {98, 9},  {56, 37}, {57, 37}, {56, 38}, {57, 38}};
    const CliRun r = run({"--preset", "guns"});
    ASSERT_EQ(r.status, CliOk) << r.err;
    EXPECT_EQ(r.err, "");
    const auto rows = rowsOf(r.out);
    ASSERT_EQ(rows.size(), 63u);
    for (const auto &row : rows)
        ASSERT_EQ(row.size(), 113u);
    EXPECT_EQ(r.out.size(), 63u * 115u);
    EXPECT_EQ(liveCells(rows), expected);
}

TEST(CliBoard, SizeOptionsApplyFromWhereTheyStand)
{
    // Growing the board after the full preset shows the new columns dead.
    const CliRun r = run({"--cols", "30", "--rows", "25", "--preset", "full", "--cols", "40", "--rows", "26"});
    ASSERT_EQ(r.status, CliOk) << r.err;
    const auto rows = rowsOf(r.out);
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[0], std::string(30, '1') + std::string(10, '0'));
    EXPECT_EQ(rows[25], std::string(40, '0'));

    // Shrinking keeps the hidden cells: they come back when the board grows again.
    const CliRun back = run({"--preset", "full", "--cols", "30", "--cols", "113"});
    EXPECT_EQ(rowsOf(back.out)[0], std::string(113, '1'));
}

TEST(CliBoard, StampIsClippedAtTheBoardEdge)
{
    const CliRun block = run({"--cols", "30", "--rows", "25", "--stamp", "8@29,24"});
    ASSERT_EQ(block.status, CliOk) << block.err;
    EXPECT_EQ(liveCells(rowsOf(block.out)), (std::set<std::pair<int, int>>{{29, 24}}));

    const CliRun glider = run({"--stamp=13@3,4"});
    EXPECT_EQ(liveCells(rowsOf(glider.out)),
              (std::set<std::pair<int, int>>{{5, 4}, {3, 5}, {5, 5}, {4, 6}, {5, 6}}));
}

TEST(CliBoard, VariantsDifferOnTheLeftEdge)
{
    // A lone cell on the left edge is frozen under the inner variant and dies under the other.
    const CliRun inner = run({"--stamp", "11@0,10", "--cols", "30", "--rows", "25", "--steps", "3"});
    const CliRun all = run({"--variant", "all", "--stamp", "11@0,10", "--cols", "30", "--rows", "25", "--steps", "1"});
    ASSERT_EQ(inner.status, CliOk);
    ASSERT_EQ(all.status, CliOk);
    // The vertical line on column 0 stays in full under the inner variant.
    const auto innerCells = liveCells(rowsOf(inner.out));
    for (int r = 10; r < 25; ++r)
        EXPECT_TRUE(innerCells.count({0, r})) << r;
    EXPECT_FALSE(liveCells(rowsOf(all.out)).count({0, 10}));
}

// The rule and the wrap apply from where they stand, to the generations after them.
TEST(CliBoard, RuleAndTorusApplyFromWhereTheyStand)
{
    // Two lines of 21 cells two rows apart: the cells between them have six
    // live neighbours, born under HighLife (B36) and not under Conway (B3).
    const std::vector<std::string> lines = {"--cols", "30", "--rows", "25", "--stamp", "10@5,9", "--stamp", "10@5,11"};
    const auto stepped = [&](std::vector<std::string> options) {
        std::vector<std::string> args = lines;
        args.insert(args.end(), options.begin(), options.end());
        return liveCells(rowsOf(run(args).out));
    };
    const auto highLife = stepped({"--rule", "B36/S23", "--steps", "1"});
    EXPECT_TRUE(highLife.count({10, 10}));
    EXPECT_FALSE(stepped({"--steps", "1"}).count({10, 10}));
    EXPECT_EQ(stepped({"--steps", "1", "--rule", "B36/S23"}), stepped({"--steps", "1"})) << "a rule after the steps";
    EXPECT_EQ(stepped({"--rule", "23/36", "--steps", "1"}), highLife);

    // A glider on the torus comes back where it started after crossing the
    // 30 x 25 board both ways a whole number of times: 4 x lcm(30, 25) generations.
    const std::vector<std::string> glider = {"--cols", "30", "--rows", "25", "--stamp", "13@20,15", "--torus"};
    std::vector<std::string> around = glider;
    around.push_back("--until-stable");
    const CliRun r = run(around);
    ASSERT_EQ(r.status, CliOk) << r.err;
    EXPECT_EQ(r.err, "stable at generation 0, period 600\n");
    std::vector<std::string> part = glider;
    part.insert(part.end(), {"--steps", "60"});
    std::set<std::pair<int, int>> expected;
    for (const auto &[c, row] : liveCells(rowsOf(run({"--cols", "30", "--rows", "25", "--stamp", "13@20,15"}).out)))
        expected.insert({(c + 15) % 30, (row + 15) % 25});
    EXPECT_EQ(liveCells(rowsOf(run(part).out)), expected) << "sixty generations: fifteen cells on, across both edges";
}

TEST(CliBoard, PopulationIsReportedPerGeneration)
{
    // A glider keeps five cells, a block four; the counter runs on across --steps options.
    const CliRun r = run({"--stamp", "13@10,10", "--stamp", "8@1,1", "--cols", "30", "--rows", "25", "--steps",
                          "1", "--population", "--steps", "2", "--steps", "1", "--save", "-"});
    ASSERT_EQ(r.status, CliOk) << r.err;
    EXPECT_EQ(r.err, "2 9\n3 9\n4 9\n");
    EXPECT_EQ(rowsOf(r.out).size(), 25u);
}

TEST(CliBoard, SeedMakesRandomBoardsRepeatable)
{
    const CliRun a = run({"--seed", "7", "--preset", "random"});
    const CliRun b = run({"--seed", "7", "--preset", "random"});
    const CliRun c = run({"--seed", "8", "--preset", "random"});
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    const auto live = liveCells(rowsOf(a.out)).size();
    EXPECT_GT(live, 113u * 63u * 4 / 10);
    EXPECT_LT(live, 113u * 63u * 6 / 10);
}

class CliFiles : public ::testing::Test {
protected:
    std::string path(const std::string &name) const { return (dir_.path() + "/").toStdString() + name; }
    QTemporaryDir dir_;
};

TEST_F(CliFiles, SavedBoardLoadsBackAndRunsOn)
{
    const std::string file = path("guns.dat");
    const CliRun saved = run({"--preset", "guns", "--save", file});
    ASSERT_EQ(saved.status, CliOk) << saved.err;
    EXPECT_EQ(saved.out, "");
    const CliRun plain = run({"--preset", "guns"});
    EXPECT_EQ(readAll(file), plain.out);

    const CliRun loaded = run({"--load", file, "--steps", "30"});
    const CliRun direct = run({"--preset", "guns", "--steps", "30"});
    EXPECT_EQ(loaded.out, direct.out);
}

TEST_F(CliFiles, LoadReadsOtherLayoutsAndKeepsCellsOutsideTheBoard)
{
    const std::string file = path("small.txt");
    writeAll(file, "\xEF\xBB\xBF.O.O\n\nO\r11");
    const CliRun r = run({"--preset", "full", "--cols", "30", "--rows", "25", "--load", file, "--cols", "31"});
    ASSERT_EQ(r.status, CliOk) << r.err;
    // Column 30 was outside the board during the load and keeps the full preset's cells.
    const auto rows = rowsOf(r.out);
    const auto padded = [](std::string start) { return start.append(30 - start.size(), '0').append("1"); };
    EXPECT_EQ(rows[0], padded("0101"));
    EXPECT_EQ(rows[1], padded(""));
    EXPECT_EQ(rows[2], padded("1"));
    EXPECT_EQ(rows[3], padded("11"));
    EXPECT_EQ(rows[4], padded(""));
}

TEST_F(CliFiles, UnreadableOrUnwritableFilesExitWithOne)
{
    const CliRun missing = run({"--load", path("none.dat")});
    EXPECT_EQ(missing.status, CliFileError);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("none.dat"), std::string::npos);

    EXPECT_EQ(run({"--load", path("")}).status, CliFileError); // a folder is no board file

    const std::string existing = path("keep.dat");
    writeAll(existing, "keep me");
    std::filesystem::create_directory(path("folder"));
    EXPECT_EQ(run({"--save", path("folder")}).status, CliFileError);
    EXPECT_EQ(run({"--save", path("no/such/dir.dat")}).status, CliFileError);
    EXPECT_FALSE(std::filesystem::exists(path("no")));
    EXPECT_EQ(readAll(existing), "keep me");
    // Only the folder and the untouched file are there: no temporary leftovers.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path().toStdString()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST_F(CliFiles, NamesAreUsedAsTheirBytes)
{
    const std::string name = path("lat\351n.dat");
    ASSERT_EQ(run({"--preset", "guns", "--save", name}).status, CliOk);
    EXPECT_TRUE(std::filesystem::is_regular_file(name)) << "saved under exactly the name given";
    const CliRun loaded = run({"--load", name});
    EXPECT_EQ(loaded.status, CliOk) << loaded.err;
    EXPECT_EQ(loaded.out, run({"--preset", "guns"}).out);
}

TEST_F(CliFiles, FailuresNameTheSystemsReason)
{
    const CliRun missing = run({"--load", path("none.dat")});
    EXPECT_EQ(missing.err, "vetrolia-cli: cannot read " + path("none.dat") + ": " + std::strerror(ENOENT) + "\n");
    const CliRun folder = run({"--save", dir_.path().toStdString()});
    EXPECT_EQ(folder.err, "vetrolia-cli: cannot write " + dir_.path().toStdString() + ": " + std::strerror(EISDIR) + "\n");
}

// Gigabytes without a line end (a sparse file: no disk used) are refused
// once the limit is read, and the message gives the limit.
TEST_F(CliFiles, BoardFilesPastTheLimitExitWithOneNamingIt)
{
    const std::string sparse = path("sparse.dat");
    writeAll(sparse, "");
    ASSERT_EQ(::truncate(sparse.c_str(), off_t{6} << 30), 0) << std::strerror(errno);
    const CliRun r = run({"--load", sparse});
    EXPECT_EQ(r.status, CliFileError);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vetrolia-cli: cannot read " + sparse + ": too large (more than 16 MiB)\n");
}

// Output that cannot be written is a failure, whatever the stream carries.
TEST(CliOutput, UnwritableOutputExitsWithOne)
{
    std::ostream broken(nullptr); // every write fails, as on a full disk
    std::ostringstream fine;
    EXPECT_EQ(runCli({"--help"}, broken, fine), CliFileError);
    EXPECT_EQ(runCli({"--version"}, broken, fine), CliFileError);
    EXPECT_EQ(runCli({"--preset", "guns"}, broken, fine), CliFileError);
    EXPECT_EQ(runCli({"--preset", "guns", "--steps", "2", "--population", "--save", "-"}, fine, broken), CliFileError);
    EXPECT_EQ(runCli({"--stamp", "8@5,5", "--until-stable", "--save", "-"}, fine, broken), CliFileError);
    std::ostringstream out, err;
    EXPECT_EQ(runCli({"--preset", "guns", "--steps", "2", "--population"}, out, err), CliOk);
}

struct BadLine {
    std::vector<std::string> args;
    std::string mentions;
};

class CliUsage : public ::testing::TestWithParam<BadLine> {};

TEST_P(CliUsage, BadInputIsOneLineAndExitTwo)
{
    QTemporaryDir dir;
    const std::string target = (dir.path() + "/out.dat").toStdString();
    std::vector<std::string> args = {"--save", target};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, CliUsageError);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing is written before the line is checked";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CliUsage,
    ::testing::Values(BadLine{{"--frobnicate"}, "--frobnicate"}, BadLine{{"--cols"}, "missing value"},
                      BadLine{{"--cols", "abc"}, "not a number"}, BadLine{{"--cols", "29"}, "out of range"},
                      BadLine{{"--cols", "181"}, "out of range"}, BadLine{{"--rows", "24"}, "out of range"},
                      BadLine{{"--rows", "101"}, "out of range"}, BadLine{{"--rows", "50x"}, "not a number"},
                      BadLine{{"--steps", "-1"}, "out of range"},
                      BadLine{{"--steps", "99999999999999999999"}, "out of range"},
                      BadLine{{"--seed", ""}, "not a number"}, BadLine{{"--preset", "gliders"}, "gliders"},
                      BadLine{{"--variant", "outer"}, "outer"}, BadLine{{"--stamp", "6@0,0"}, "tag 6"},
                      BadLine{{"--stamp", "1@0"}, "TAG@COL,ROW"}, BadLine{{"--stamp", "1@180,0"}, "out of range"},
                      BadLine{{"--stamp", "x@1,1"}, "not a number"}, BadLine{{"--population=1"}, "no value"},
                      BadLine{{"--load"}, "missing value"}, BadLine{{"--steps", "1", "--bogus"}, "--bogus"},
                      BadLine{{"--format", "lif"}, "lif"}, BadLine{{"--format"}, "missing value"},
                      BadLine{{"--place", "glider.rle"}, "FILE@COL,ROW"}, BadLine{{"--place", "@1,1"}, "FILE@COL,ROW"},
                      BadLine{{"--place", "g.rle@180,0"}, "out of range"},
                      BadLine{{"--place", "g.rle@1,x"}, "not a number"},
                      BadLine{{"--max-steps", "0"}, "out of range"},
                      BadLine{{"--until-stable", "--max-steps", "1000000001"}, "out of range"},
                      BadLine{{"--max-steps", "ten"}, "not a number"}, BadLine{{"--until-stable=1"}, "no value"},
                      BadLine{{"--rule", "B9/S23"}, "B9/S23"}, BadLine{{"--rule", "Life"}, "B/S notation"},
                      BadLine{{"--rule", "B03/S23"}, "B0"}, BadLine{{"--torus=1"}, "no value"},
                      BadLine{{"--gif", "x.gif"}, "--frames"}, BadLine{{"--gif", "x.gif", "--delay", "20"}, "--frames"},
                      BadLine{{"--frames", "0"}, "out of range"}, BadLine{{"--frames", "10001"}, "out of range"},
                      BadLine{{"--delay", "9"}, "out of range"}, BadLine{{"--delay", "10001"}, "out of range"},
                      BadLine{{"--cell-size", "0"}, "out of range"}, BadLine{{"--cell-size", "41"}, "out of range"},
                      BadLine{{"--png"}, "missing value"}, BadLine{{"--gif=", "--frames", "2"}, "missing value"}));

// Runs a shell line in `folder` with the tool as "$CLI"; the status and both streams.
struct ShellRun {
    int status;
    QByteArray out;
    QByteArray err;
};

ShellRun shell(const QString &folder, const QString &line)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CLI", qEnvironmentVariable("VETROLIA_CLI"));
    process.setProcessEnvironment(environment);
    process.start("/bin/sh", {"-c", line});
    EXPECT_TRUE(process.waitForFinished(60000)) << line.toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Streams as a shell user expects them: FIFOs and standard input are read,
// devices and FIFOs written through, never replaced by regular files.
TEST(CliProcess, StreamsAreReadAndWrittenThrough)
{
    ASSERT_FALSE(qEnvironmentVariable("VETROLIA_CLI").isEmpty()) << "VETROLIA_CLI names the built tool";
    QTemporaryDir dir;
    const std::string board = run({"--preset", "full", "--cols", "30", "--rows", "25"}).out;

    const ShellRun throughFifo = shell(dir.path(), R"(mkfifo pipe && { cat pipe > got & } &&
        "$CLI" --preset full --cols 30 --rows 25 --save pipe && wait && test -p pipe)");
    EXPECT_EQ(throughFifo.status, 0) << throughFifo.err.toStdString();
    EXPECT_EQ(readAll((dir.path() + "/got").toStdString()), board);

    // An endless stream: reading stops once the board is complete.
    const ShellRun endless = shell(dir.path(), R"(yes 1 | "$CLI" --cols 30 --rows 25 --load -)");
    EXPECT_EQ(endless.status, 0) << endless.err.toStdString();
    const auto rows = rowsOf(endless.out.toStdString());
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[24], "1" + std::string(29, '0'));

    // An endless stream without line ends: reading stops at the limit.
    const ShellRun noLineEnds = shell(dir.path(), R"(yes 0 | tr -d '\n' | "$CLI" --load -)");
    EXPECT_EQ(noLineEnds.status, CliFileError);
    EXPECT_EQ(noLineEnds.out.toStdString(), "");
    EXPECT_EQ(noLineEnds.err.toStdString(), "vetrolia-cli: cannot read standard input: too large (more than 16 MiB)\n");

    const ShellRun fromFifo = shell(dir.path(), R"(mkfifo in && { printf '11
1
' > in & } &&
        "$CLI" --cols 30 --rows 25 --load in)");
    EXPECT_EQ(fromFifo.status, 0) << fromFifo.err.toStdString();
    EXPECT_EQ(liveCells(rowsOf(fromFifo.out.toStdString())), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}}));

    if (::geteuid() == 0) {
        // A device node of the test's own, like /dev/null: written through, still a device.
        const ShellRun device = shell(dir.path(), R"(mknod null c 1 3 && "$CLI" --preset full --save null &&
            test -c null && "$CLI" --load null --save -)");
        EXPECT_EQ(device.status, 0) << device.err.toStdString();
        EXPECT_EQ(device.out.count('1'), 0);
    }
}

// "--save /dev/stdout" among a shell's redirections: the board lands where
// the shell's stream stands, between what the shell wrote before and after,
// and the file the stream goes to is never replaced.
TEST(CliProcess, SavesToStandardStreamsKeepTheShellsRedirections)
{
    ASSERT_FALSE(qEnvironmentVariable("VETROLIA_CLI").isEmpty()) << "VETROLIA_CLI names the built tool";
    QTemporaryDir dir;
    const std::string board = run({"--preset", "full", "--cols", "30", "--rows", "25", "--format", "rle"}).out;
    const QString tool = R"("$CLI" --preset full --cols 30 --rows 25 --format rle)";
    const struct {
        QString line;
        std::string expected;
    } cases[] = {
        {"printf 'earlier\\n' > log.txt && " + tool + " --save /dev/stdout >> log.txt && echo later >> log.txt && cat log.txt",
         "earlier\n" + board + "later\n"},
        {"{ echo header; " + tool + " --save /dev/stdout; echo footer; } > out.txt && cat out.txt",
         "header\n" + board + "footer\n"},
        {"{ echo first >&2; " + tool + " --save /dev/stderr; echo last >&2; } 2> err.txt && cat err.txt",
         "first\n" + board + "last\n"},
        {"exec 3> three.txt && echo before >&3 && " + tool + " --save /dev/fd/3 && echo after >&3 && cat three.txt",
         "before\n" + board + "after\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const ShellRun result = shell(dir.path(), c.line);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(result.out.toStdString(), c.expected);
    }
}

// A file-size limit (ulimit -f) makes writes fail; the tool reports it like
// a full disk instead of being killed, and leaves no temporary file behind.
TEST(CliProcess, FileSizeLimitIsAWriteErrorWithAMessage)
{
    ASSERT_FALSE(qEnvironmentVariable("VETROLIA_CLI").isEmpty()) << "VETROLIA_CLI names the built tool";
    QTemporaryDir dir;
    const ShellRun limited =
        shell(dir.path(), R"(ulimit -f 1 && exec "$CLI" --preset full --cols 180 --rows 100 --save board.dat)");
    EXPECT_EQ(limited.status, CliFileError);
    EXPECT_EQ(limited.err.toStdString(), "vetrolia-cli: cannot write board.dat: " + std::string(std::strerror(EFBIG)) + "\n");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A FIFO whose reader leaves before the end: the tool says so and exits with
// 1 instead of being killed by SIGPIPE. The test is the reader: it holds the
// FIFO open with a pipe of one page, takes the first bytes the tool writes
// and closes, so a save of more than a page can never finish.
TEST(CliProcess, AReaderThatLeavesIsAWriteErrorWithAMessage)
{
    const QString tool = qEnvironmentVariable("VETROLIA_CLI");
    ASSERT_FALSE(tool.isEmpty()) << "VETROLIA_CLI names the built tool";
    QTemporaryDir dir;
    const std::string fifo = (dir.path() + "/f").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    const QStringList board = {"--cols", "180", "--rows", "100", "--preset", "random", "--cell-size", "40"};
    for (const QStringList &save : {QStringList{"--png", "f"}, QStringList{"--gif", "f", "--frames", "2"},
                                    QStringList{"--save", "f"}}) {
        SCOPED_TRACE(save.join(' ').toStdString());
        // Open for reading and writing, a FIFO opens at once and keeps a reader.
        const int reader = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(reader, 0) << std::strerror(errno);
        ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 4096), 0) << std::strerror(errno);
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(tool, board + save);
        pollfd ready{reader, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 60'000), 1) << "the tool writes";
        char first[10];
        EXPECT_EQ(::read(reader, first, sizeof first), static_cast<ssize_t>(sizeof first));
        ::close(reader);
        ASSERT_TRUE(process.waitForFinished(60'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "not killed by a signal";
        EXPECT_EQ(process.exitCode(), CliFileError);
        EXPECT_EQ(process.readAllStandardError().toStdString(),
                  "vetrolia-cli: cannot write f: " + std::string(std::strerror(EPIPE)) + "\n");
        EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "still a FIFO";
    }
}

// The installed tool itself: exit statuses and streams as a script sees them.
TEST(CliProcess, ExitStatusesReachTheShell)
{
    const QString tool = qEnvironmentVariable("VETROLIA_CLI");
    ASSERT_FALSE(tool.isEmpty()) << "VETROLIA_CLI names the built tool";
    const auto exec = [&](const QStringList &args) {
        QProcess process;
        process.start(tool, args);
        EXPECT_TRUE(process.waitForFinished(30000));
        return std::make_tuple(process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError());
    };
    const auto [helpStatus, helpOut, helpErr] = exec({"--help"});
    EXPECT_EQ(helpStatus, 0);
    EXPECT_TRUE(helpOut.contains("--preset"));
    const auto [badStatus, badOut, badErr] = exec({"--cols", "7"});
    EXPECT_EQ(badStatus, 2);
    EXPECT_TRUE(badOut.isEmpty());
    EXPECT_TRUE(badErr.contains("--cols"));
    const auto [boardStatus, boardOut, boardErr] = exec({"--cols", "30", "--rows", "25"});
    EXPECT_EQ(boardStatus, 0);
    EXPECT_EQ(boardOut.size(), 25 * 32);
    const auto [noRepeatStatus, noRepeatOut, noRepeatErr] =
        exec({"--stamp", "10@4,12", "--until-stable", "--max-steps", "3"});
    EXPECT_EQ(noRepeatStatus, 3);
    EXPECT_TRUE(noRepeatOut.isEmpty());
    EXPECT_EQ(noRepeatErr.toStdString(), "no repeat within 3 generations\n");
}

// --- Pattern files ----------------------------------------------------------------------

const std::string GliderRle = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
// The glider centred on a 30 x 25 board: its top-left at (13, 11).
const std::set<std::pair<int, int>> CentredGlider = {{14, 11}, {15, 12}, {13, 13}, {14, 13}, {15, 13}};

TEST_F(CliFiles, LoadsEveryPatternFormatCentred)
{
    writeAll(path("glider.rle"), GliderRle);
    writeAll(path("glider.cells"), "!Name: Glider\n.O\n..O\nOOO\n");
    writeAll(path("glider.lif"), "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n");
    for (const char *name : {"glider.rle", "glider.cells", "glider.lif"}) {
        // A pattern replaces the visible board; hidden cells keep their state.
        const CliRun r = run({"--preset", "full", "--cols", "30", "--rows", "25", "--load", path(name), "--cols", "31"});
        ASSERT_EQ(r.status, CliOk) << name << ": " << r.err;
        EXPECT_EQ(r.err, "");
        auto expected = CentredGlider;
        for (int row = 0; row < 25; ++row)
            expected.insert({30, row});
        EXPECT_EQ(liveCells(rowsOf(r.out)), expected) << name;
    }
    const ShellRun piped = shell(dir_.path(), R"("$CLI" --cols 30 --rows 25 --load - < glider.rle)");
    EXPECT_EQ(piped.status, 0) << piped.err.toStdString();
    EXPECT_EQ(liveCells(rowsOf(piped.out.toStdString())), CentredGlider);
}

// Rows of "." and "O" without a "!" line are a board file, read from the
// top-left with "*" dead, on standard input too; a .cells name makes them a
// pattern, centred. An RLE count may end a line and its tag start the next.
TEST_F(CliFiles, LoadTellsPlaintextByItsFirstLineOrItsName)
{
    const std::string rows = ".O.O\r\n*O*O\r\n";
    writeAll(path("rows.txt"), rows);
    writeAll(path("rows.cells"), rows);
    const std::set<std::pair<int, int>> topLeft = {{1, 0}, {3, 0}, {1, 1}, {3, 1}};
    const CliRun board = run({"--cols", "30", "--rows", "25", "--load", path("rows.txt")});
    ASSERT_EQ(board.status, CliOk) << board.err;
    EXPECT_EQ(liveCells(rowsOf(board.out)), topLeft);
    const ShellRun piped = shell(dir_.path(), R"("$CLI" --cols 30 --rows 25 --load - < rows.txt)");
    EXPECT_EQ(liveCells(rowsOf(piped.out.toStdString())), topLeft) << piped.err.toStdString();

    const CliRun cells = run({"--cols", "30", "--rows", "25", "--load", path("rows.cells")});
    ASSERT_EQ(cells.status, CliOk) << cells.err;
    EXPECT_EQ(liveCells(rowsOf(cells.out)),
              (std::set<std::pair<int, int>>{{14, 11}, {16, 11}, {13, 12}, {14, 12}, {15, 12}, {16, 12}}));

    writeAll(path("split.rle"), "x = 14, y = 1\r\n12\r\nb2o!\r\n");
    const CliRun split = run({"--cols", "30", "--rows", "25", "--place", path("split.rle") + "@0,0"});
    ASSERT_EQ(split.status, CliOk) << split.err;
    EXPECT_EQ(liveCells(rowsOf(split.out)), (std::set<std::pair<int, int>>{{12, 0}, {13, 0}}));
}

TEST_F(CliFiles, PlaceOnlyAddsCellsAndWarnsOfWhatDidNotFit)
{
    writeAll(path("glider.rle"), GliderRle);
    const CliRun r = run({"--cols", "30", "--rows", "25", "--stamp", "8@0,0", "--place", path("glider.rle") + "@1,1",
                          "--place", path("glider.rle") + "@28,23"});
    ASSERT_EQ(r.status, CliOk) << r.err;
    // The block at (0..1, 0..1) stays whole under the glider's dead cells.
    EXPECT_EQ(liveCells(rowsOf(r.out)), (std::set<std::pair<int, int>>{
                                            {0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}, {29, 23}}));
    EXPECT_EQ(r.err, "vetrolia-cli: warning: " + path("glider.rle") + ": 4 live cells outside the 30 x 25 board left out\n");

    // A pattern larger than the board loads clipped, with the same warning.
    writeAll(path("wide.rle"), "x = 40, y = 1\n40o!");
    const CliRun wide = run({"--cols", "30", "--rows", "25", "--load", path("wide.rle")});
    EXPECT_EQ(wide.status, CliOk);
    EXPECT_EQ(rowsOf(wide.out)[12], std::string(30, '1'));
    EXPECT_EQ(wide.err, "vetrolia-cli: warning: " + path("wide.rle") + ": 10 live cells outside the 30 x 25 board left out\n");
}

TEST_F(CliFiles, SaveFollowsTheNameOrTheFormatOption)
{
    // Palette glider 13 at (3, 4): "..O", "O.O", ".OO".
    const std::vector<std::string> glider = {"--stamp", "13@3,4"};
    const auto with = [&glider](std::vector<std::string> more) {
        more.insert(more.begin(), glider.begin(), glider.end());
        return run(more);
    };
    ASSERT_EQ(with({"--save", path("g.rle"), "--save", path("g.cells"), "--save", path("g.dat")}).status, CliOk);
    EXPECT_EQ(readAll(path("g.rle")), "#C Vetrolia, 0. generáció\nx = 3, y = 3, rule = B3/S23\n2bo$obo$b2o!\n");
    EXPECT_EQ(readAll(path("g.cells")), "!Name: g\n..O\nO.O\n.OO\n");
    EXPECT_EQ(readAll(path("g.dat")), with({}).out);

    // --format holds for the saves after it, whatever their names, standard output included.
    const CliRun formatted = with({"--steps", "4", "--format", "rle", "--save", path("g.dat"), "--format", "cells", "--save", "-"});
    ASSERT_EQ(formatted.status, CliOk) << formatted.err;
    EXPECT_EQ(readAll(path("g.dat")), "#C Vetrolia, 4. generáció\nx = 3, y = 3, rule = B3/S23\n2bo$obo$b2o!\n");
    EXPECT_EQ(formatted.out, "!Name: Vetrolia\n..O\nO.O\n.OO\n");
    EXPECT_EQ(with({"--format", "dat", "--save", "-"}).out, with({}).out);

    // What is saved loads back: the glider, centred.
    const CliRun back = run({"--cols", "30", "--rows", "25", "--load", path("g.cells")});
    EXPECT_EQ(liveCells(rowsOf(back.out)), (std::set<std::pair<int, int>>{{15, 11}, {13, 12}, {15, 12}, {14, 13}, {15, 13}}));
}

// An RLE carries the rule and the torus it was saved with; loading it brings
// both back, and a --rule or --torus after the load still decides.
TEST_F(CliFiles, RleKeepsTheRuleAndTheTorusForTheNextRun)
{
    const std::vector<std::string> board = {"--cols", "30", "--rows", "25", "--stamp", "10@5,9", "--stamp", "10@5,11"};
    std::vector<std::string> save = board;
    save.insert(save.end(), {"--rule", "B36/S23", "--torus", "--save", path("h.rle")});
    ASSERT_EQ(run(save).status, CliOk);
    const std::string text = readAll(path("h.rle"));
    EXPECT_NE(text.find("rule = B36/S23:T30,25\n"), std::string::npos) << text;

    const auto stepped = [](std::vector<std::string> args) { return liveCells(rowsOf(run(args).out)); };
    std::vector<std::string> explicitly = board;
    explicitly.insert(explicitly.end(), {"--rule", "B36/S23", "--torus", "--steps", "5"});
    EXPECT_EQ(stepped({"--cols", "30", "--rows", "25", "--load", path("h.rle"), "--steps", "5"}), stepped(explicitly));
    std::vector<std::string> conway = board;
    conway.insert(conway.end(), {"--torus", "--steps", "5"});
    EXPECT_EQ(stepped({"--cols", "30", "--rows", "25", "--load", path("h.rle"), "--rule", "B3/S23", "--steps", "5"}),
              stepped(conway));
}

// --rule takes what a pattern file's header takes, and says the same reason
// for what it refuses.
TEST_F(CliFiles, RuleOptionFollowsTheSharedTable)
{
    for (const RuleTextCase &c : RuleTexts) {
        SCOPED_TRACE(c.text);
        const CliRun r = run({"--rule", c.text, "--save", path("r.rle")});
        if (c.canonical) {
            ASSERT_EQ(r.status, CliOk) << r.err;
            const std::string text = readAll(path("r.rle"));
            EXPECT_NE(text.find(std::string("rule = ") + c.canonical + "\n"), std::string::npos) << text;
        } else {
            EXPECT_EQ(r.status, CliUsageError);
            EXPECT_NE(r.err.find(c.refusal == RuleRefusal::BirthOnNoNeighbour ? "(B0)" : "not a rule in B/S notation"),
                      std::string::npos)
                << r.err;
        }
    }
}

TEST_F(CliFiles, RefusedPatternsExitWithOneNamingFileAndLine)
{
    writeAll(path("flood.rle"), "#N Flood\nx = 5, y = 5, rule = B036/S23\n2b3o$bo2bo$o3bo$o2bo$3o!\n");
    writeAll(path("colours.rle"), "x = 3, y = 1, rule = B3/S23\nAoB!\n");
    const std::string out = path("out.dat");
    const CliRun rule = run({"--load", path("flood.rle"), "--save", out});
    EXPECT_EQ(rule.status, CliFileError);
    EXPECT_EQ(rule.out, "");
    EXPECT_EQ(rule.err, "vetrolia-cli: " + path("flood.rle") +
                            ": line 2: unsupported rule B036/S23 (cells born with no live neighbour would fill the "
                            "empty surroundings of the board)\n");
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing after the refusal runs";

    const CliRun states = run({"--place", path("colours.rle") + "@0,0"});
    EXPECT_EQ(states.status, CliFileError);
    EXPECT_EQ(states.err, "vetrolia-cli: " + path("colours.rle") +
                              ": line 2: multi-state cell 'A' (Vetrolia runs two-state rules only)\n");

    writeAll(path("dangling.rle"), "x = 3, y = 1\n3o\n12\n");
    const CliRun count = run({"--load", path("dangling.rle")});
    EXPECT_EQ(count.err, "vetrolia-cli: " + path("dangling.rle") + ": line 3: run count 12 not followed by b, o or $\n");

    const CliRun missing = run({"--place", path("none.rle") + "@0,0"});
    EXPECT_EQ(missing.err, "vetrolia-cli: cannot read " + path("none.rle") + ": " + std::strerror(ENOENT) + "\n");
}

// The README's example: the Gosper glider gun as LifeWiki publishes it runs
// exactly like the palette's own gun.
TEST_F(CliFiles, PublishedGunRunsLikeThePalettesGun)
{
    writeAll(path("gosperglidergun.rle"), GosperGlidergun);
    const CliRun placed = run({"--place", path("gosperglidergun.rle") + "@2,2", "--steps", "120"});
    const CliRun stamped = run({"--stamp", "1@2,2", "--steps", "120"});
    ASSERT_EQ(placed.status, CliOk) << placed.err;
    EXPECT_EQ(placed.out, stamped.out);
    EXPECT_GT(liveCells(rowsOf(placed.out)).size(), 36u + 3 * 5) << "the gun has fired";
}

// --- Until stable ------------------------------------------------------------------------

// A line of 21 cells across (palette shape 10) on the smallest board: it
// settles into blinkers, repeating generation 19 at generation 21.
std::vector<std::string> line21(std::vector<std::string> more)
{
    std::vector<std::string> args = {"--cols", "30", "--rows", "25", "--stamp", "10@4,12"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The --population lines of generations first..last, as --steps prints them.
std::string populationLines(long long first, long long last)
{
    const CliRun r = run(line21({"--population", "--steps", std::to_string(last)}));
    std::istringstream lines(r.err);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (std::stoll(line) >= first)
            kept += line + "\n";
    return kept;
}

TEST(CliRepeat, ReportsTheFirstCycleAndLeavesTheBoardWhereItWasFound)
{
    const auto stepped = [](int generations) { return run(line21({"--steps", std::to_string(generations)})).out; };
    for (const char *variant : {"inner", "all"}) {
        const CliRun r = run(line21({"--variant", variant, "--until-stable"}));
        ASSERT_EQ(r.status, CliOk) << r.err;
        EXPECT_EQ(r.err, "stable at generation 19, period 2\n") << variant;
        EXPECT_EQ(r.out, run(line21({"--variant", variant, "--steps", "21"})).out) << variant;
    }
    // What the line claims: 19 and 21 agree, 18 and 20 do not.
    EXPECT_EQ(stepped(19), stepped(21));
    EXPECT_NE(stepped(18), stepped(20));

    // The R-pentomino settles at generation 1103, as on the unbounded plane:
    // the six gliders it sends off end as blocks at the board's edges.
    const CliRun r = run({"--cols", "180", "--rows", "100", "--stamp", "25@80,45", "--until-stable"});
    EXPECT_EQ(r.err, "stable at generation 1103, period 2\n");
    EXPECT_EQ(liveCells(rowsOf(r.out)).size(), 116u - 6 * 5 + 6 * 4);
}

TEST_F(CliFiles, UntilStableCountsOnFromTheCounterAndTheOptionsAfterItRun)
{
    const std::string file = path("settled.rle");
    const CliRun r = run(line21({"--steps", "5", "--population", "--until-stable", "--until-stable", "--save", file}));
    ASSERT_EQ(r.status, CliOk) << r.err;
    EXPECT_EQ(r.out, "");
    // From generation 5 the first cycle still starts at 19; from 21, where the
    // first search ends, the second finds it again at once.
    EXPECT_EQ(r.err, populationLines(6, 21) + "stable at generation 19, period 2\n" + populationLines(22, 23) +
                         "stable at generation 21, period 2\n");
    EXPECT_EQ(readAll(file), run(line21({"--steps", "23", "--format", "rle"})).out);
    EXPECT_NE(readAll(file).find("23. gener"), std::string::npos);
}

TEST_F(CliFiles, NoRepeatWithinMaxStepsExitsWithThreeAndStops)
{
    const std::string file = path("never.dat");
    // --max-steps holds for every --until-stable, wherever it stands; the last one counts.
    const CliRun r = run(line21({"--max-steps", "30", "--population", "--until-stable", "--save", file, "--max-steps", "20"}));
    EXPECT_EQ(r.status, CliNoRepeat);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, populationLines(1, 20) + "no repeat within 20 generations\n");
    EXPECT_FALSE(std::filesystem::exists(file));

    // The bound counts the repeating generation itself.
    const CliRun atBound = run(line21({"--until-stable", "--max-steps", "21"}));
    EXPECT_EQ(atBound.status, CliOk);
    EXPECT_EQ(atBound.err, "stable at generation 19, period 2\n");
}

// --- Pictures -------------------------------------------------------------------------------

// The board a run printed, as the pictures draw it.
FOMATRIX boardOf(const CliRun &r)
{
    FOMATRIX board;
    for (const auto &[c, r] : liveCells(rowsOf(r.out)))
        board.set(c, r, true);
    return board;
}

TEST_F(CliFiles, PngShowsTheBoardWhereItStands)
{
    const CliRun r = run({"--preset", "guns", "--png", path("start.png"), "--steps", "40", "--cell-size", "3",
                          "--png", path("later.png")});
    ASSERT_EQ(r.status, CliOk) << r.err;
    EXPECT_EQ(r.out, "") << "a picture is the run's output, as a save is";
    const BoardSize size; // the tool's first size
    const struct {
        std::string file;
        std::vector<std::string> board;
    } cases[] = {{"start.png", {"--preset", "guns"}}, {"later.png", {"--preset", "guns", "--steps", "40"}}};
    for (const auto &c : cases) {
        const DecodedPng png = readPng(readAll(path(c.file)));
        ASSERT_EQ(png.error, "") << c.file;
        EXPECT_EQ(firstDifference(png.picture, expectedPicture(boardOf(run(c.board)), size, 3, plainPictureColours())),
                  "")
            << c.file;
    }
    const CliRun toOutput = run({"--preset", "guns", "--cell-size", "3", "--png", "-"});
    EXPECT_EQ(toOutput.out, readAll(path("start.png"))) << "\"-\" is standard output, the picture alone";
    // Without --cell-size a cell is as wide as the window's first cells, with lines.
    ASSERT_EQ(run({"--cols", "30", "--rows", "25", "--png", path("default.png")}).status, CliOk);
    const DecodedPng png = readPng(readAll(path("default.png")));
    EXPECT_EQ(png.picture.width, 301);
    EXPECT_EQ(png.picture.height, 251);
}

// Frame k is the board --steps k gives, on the torus and under another rule
// too, and the board, the counter and --population go on as --steps would
// to the last frame.
TEST_F(CliFiles, GifFramesAreTheGenerationsStepsGives)
{
    const std::vector<std::string> start = {"--cols", "40", "--rows", "30", "--seed", "5", "--preset", "random"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = start;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    for (const std::vector<std::string> &game : {std::vector<std::string>{"--variant", "all"},
                                                 std::vector<std::string>{"--torus", "--rule", "B36/S23"}}) {
        const auto played = [&](std::vector<std::string> more) {
            std::vector<std::string> args = game;
            args.insert(args.end(), more.begin(), more.end());
            return with(args);
        };
        const CliRun r = run(played({"--steps", "3", "--population", "--gif", path("run.gif"), "--frames", "8",
                                     "--delay", "120", "--cell-size", "4", "--format", "rle", "--save", "-"}));
        ASSERT_EQ(r.status, CliOk) << r.err;
        const DecodedGif gif = readGif(readAll(path("run.gif")));
        ASSERT_EQ(gif.error, "");
        EXPECT_TRUE(gif.loopsForever);
        ASSERT_EQ(gif.frames.size(), 8u);
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE("frame " + std::to_string(k));
            EXPECT_EQ(gif.frames[k].delay, 12);
            const FOMATRIX board = boardOf(run(played({"--steps", std::to_string(3 + k)})));
            EXPECT_EQ(firstDifference(gif.frames[k].canvas, expectedPicture(board, {40, 30}, 4, plainPictureColours())),
                      "");
        }
        const CliRun stepped = run(played({"--steps", "3", "--population", "--steps", "7", "--format", "rle"}));
        EXPECT_EQ(r.out, stepped.out) << "the board and its counter after the last frame";
        EXPECT_EQ(r.err, stepped.err);
    }
}

TEST_F(CliFiles, UnwritablePicturesExitWithOneAndLeaveNothing)
{
    std::filesystem::create_directory(path("folder"));
    const struct {
        std::vector<std::string> args;
        std::string target;
        int error;
    } cases[] = {
        {{"--png", path("no/such.png")}, path("no/such.png"), ENOENT},
        {{"--gif", path("no/such.gif"), "--frames", "3"}, path("no/such.gif"), ENOENT},
        {{"--png", path("folder")}, path("folder"), EISDIR},
        {{"--gif", path("folder"), "--frames", "3", "--save", path("after.dat")}, path("folder"), EISDIR},
    };
    for (const auto &c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, CliFileError);
        EXPECT_EQ(r.err, "vetrolia-cli: cannot write " + c.target + ": " + std::strerror(c.error) + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(path("after.dat"))) << "nothing after the failure runs";
    EXPECT_FALSE(std::filesystem::exists(path("no")));
    EXPECT_TRUE(std::filesystem::is_empty(path("folder")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1)
        << "only the folder: no temporary leftovers";
}

// Pictures go through FIFOs and the shell's descriptors as saves do.
TEST(CliProcess, PicturesAreWrittenThroughStreams)
{
    ASSERT_FALSE(qEnvironmentVariable("VETROLIA_CLI").isEmpty()) << "VETROLIA_CLI names the built tool";
    QTemporaryDir dir;
    const ShellRun r = shell(dir.path(), R"(mkfifo pipe && { cat pipe > got.png & } &&
        "$CLI" --preset guns --png pipe && wait && test -p pipe && "$CLI" --preset guns --png file.png &&
        "$CLI" --preset guns --gif /dev/stdout --frames 4 > out.gif && "$CLI" --preset guns --gif file.gif --frames 4)");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const std::string folder = dir.path().toStdString() + "/";
    EXPECT_EQ(readAll(folder + "got.png"), readAll(folder + "file.png"));
    EXPECT_EQ(readAll(folder + "out.gif"), readAll(folder + "file.gif"));
    EXPECT_EQ(readGif(readAll(folder + "out.gif")).frames.size(), 4u);
}

// The counts as the step of each variant takes them, at a blinker on the
// left edge: the inner variant never changes the top row and left column,
// the all-cells variant counts only the block to the lower right there, and
// the wrap-around board finds the blinker beside the right edge too.
TEST_F(CliFiles, NeighbourCountsFollowTheVariant)
{
    writeAll(path("blinker.rle"), "x = 1, y = 3\no$o$o!\n");
    const std::string zeros(27, '0');
    const struct {
        std::vector<std::string> variant;
        std::string row0, row4, row6;
    } cases[] = {
        {{"--variant", "inner"}, std::string(30, '-'), "-1" + zeros + "0", "-3" + zeros + "0"},
        {{"--variant", "all"}, std::string(30, '0'), "11" + zeros + "0", "13" + zeros + "0"},
        {{"--torus"}, std::string(30, '0'), "11" + zeros + "1", "23" + zeros + "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variant.front());
        std::vector<std::string> args = {"--cols", "30", "--rows", "25", "--place", path("blinker.rle") + "@0,5"};
        args.insert(args.end(), c.variant.begin(), c.variant.end());
        args.push_back("--print-neighbours");
        const CliRun r = run(args);
        ASSERT_EQ(r.status, CliOk) << r.err;
        std::vector<std::string> lines;
        std::istringstream text(r.out);
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        ASSERT_EQ(lines.size(), 25u) << "a line per row, and nothing else";
        EXPECT_EQ(lines[0], c.row0);
        EXPECT_EQ(lines[4], c.row4);
        EXPECT_EQ(lines[6], c.row6);
    }
}

} // namespace
} // namespace vetrolia
