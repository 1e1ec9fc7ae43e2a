/*
 * Turns a command line into a list of operations and runs them in order on one board in memory.
 * Parsing checks the option values and gathers closures and run-wide values in a plan, so a usage
 * error ends the program before the first operation. The run then copies the plan's values into a
 * session and hands that session to each closure in turn. The closures share its two cell
 * matrices, generation counter and rule, and later ones build on what earlier ones left. Failures
 * travel as exceptions, whose type decides the exit status.
 */
#include "cli/Cli.h"

#include "core/BoardState.h"

#include "storage/BoardFile.h"
#include "storage/FileIO.h"
#include "storage/PatternFile.h"
#include "core/GenerationStep.h"
#include "core/NeighbourCounts.h"
#include "core/PackedStepper.h"
#include "core/RepeatSearch.h"
#include "images/BoardImages.h"
#include "patterns/PaletteShapes.h"
#include "patterns/Presets.h"
#include "Version.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include <unistd.h>

namespace vetrolia {
namespace {

// The ranges and defaults quoted here are plain text. A change to the constants given to
// parseNumber, or to the defaults in Plan and Session, has to be repeated here by hand.
constexpr std::string_view Usage =
    R"(Usage: vetrolia-cli [OPTION]...
Runs the Vetrolia Game of Life engine on a board, headless. Options are
applied in the order given.

  --cols N             visible columns from here on (30..180, default 113)
  --rows N             visible rows from here on (25..100, default 63)
  --load FILE          load a board or pattern file at the current size
                       ("-" = standard input); the format is told by content
                       and a .cells name: board file (rows of 0/1 or ./O),
                       RLE, plaintext .cells or Life 1.06; a pattern replaces
                       the visible board, centred; an RLE's rule and its
                       :T (torus) or :P (plane) grid apply from here on
  --place FILE@COL,ROW place the pattern in FILE ("-" = standard input) with
                       its top-left at COL,ROW; cells only turn live, the
                       rest is clipped at the board's edge
  --preset NAME        guns | vertical | random | full
  --seed N             seed the random generator (default: from the clock)
  --stamp TAG@COL,ROW  stamp palette shape TAG with its top-left at COL,ROW
  --variant NAME       inner (edges frozen, the default) | all (every cell)
  --rule RULE          the Life-like rule from here on, in B/S notation
                       (B36/S23, S23/B36, or 23/36 as survival/birth);
                       default B3/S23, Conway's Life; rules with B0 are refused
  --torus              from here on the board wraps: its right edge meets its
                       left and its bottom its top (--variant no longer
                       matters)
  --steps N            run N generations
  --until-stable       run until the board repeats an earlier one and print
                       "stable at generation G, period P" to stderr (G
                       counted like --population's generations)
  --max-steps N        the most generations every --until-stable runs,
                       wherever it stands (1..1000000000, default 1000000)
  --save FILE          write the board to FILE ("-" = standard output);
                       without any --save, --png or --gif the board goes to
                       standard output;
                       FILE ending in .rle is written as RLE (with the rule,
                       and :TCOLS,ROWS on the torus), .cells as plaintext,
                       anything else as a board file
  --format NAME        dat | rle | cells: the format of the saves after it,
                       whatever their names
  --png FILE           write a picture of the board to FILE as a PNG ("-" =
                       standard output)
  --gif FILE           write an animated GIF to FILE ("-" = standard
                       output): the board as it stands and the generations
                       after it, --frames in all; the board is left at the
                       last frame's generation
  --frames N           the frames of every --gif, the board as it stands
                       counted (1..10000); --gif needs it
  --delay MS           the time each frame shows (10..10000, default 50),
                       rounded to hundredths of a second
  --cell-size PX       the pixels of a cell's side in every picture (1..40,
                       default 10); from 4 up a grid line is drawn between
                       cells
  --population         print "GENERATION POPULATION" per generation to stderr
  --print-neighbours   print the live neighbours each visible cell's next
                       generation is decided by, as the variant counts them:
                       a line per row, a digit per cell, "-" for a cell the
                       variant never changes
  --help               show this help and exit
  --version            show the version and exit

Exit status: 0 on success, 1 when a file cannot be read or written or a
pattern is refused ("FILE: line N: reason"), 2 on a bad command line, 3 when
--until-stable finds no repeat within --max-steps generations ("no repeat
within N generations"; nothing after it runs). Live cells of a pattern that
do not fit on the board are reported as a warning.

Example: the Gosper glider gun as LifeWiki publishes it (gosperglidergun.rle),
run for 300 generations and saved as RLE:
  vetrolia-cli --load gosperglidergun.rle --steps 300 --save gun-300.rle
)";

// A picture's cells are as wide as the window's on a first start.
constexpr int DefaultPictureCellSize = 10;

// The engine's state as the tool runs it: the window's board state without a
// grid, at the size a window first shows, and the tool's own options.
struct Session {
    Session()
    {
        const BoardSize first;
        board.ColCount = first.cols;
        board.RowCount = first.rows;
    }

    BoardState board;
    // Not seeded by the constructor: runCli seeds it from the clock unless the command line holds
    // a --seed, which then seeds it at its own place in the order.
    RandomGenerator random;
    StepVariant variant = StepVariant::Inner;
    LifeRule rule = ConwaysLife;
    bool torus = false;
    bool population = false;
    bool repeatReported = false; // --until-stable has printed its line
    // Zero until runCli copies the plan's value in, which it does before the first operation runs.
    // The same holds for frames below.
    long long maxSteps = 0;      // --max-steps: the command line's, for every --until-stable
    // --frames, --delay, --cell-size: the command line's, for every --png and --gif.
    int frames = 0;
    int delayMs = DefaultFrameDelayMs;
    int cellSize = DefaultPictureCellSize;
    std::optional<FileFormat> saveFormat; // --format; otherwise by the name
};

// The variant the generations run with: the torus, while it is on, else the chosen one.
StepVariant steppedVariant(const Session &s) { return s.torus ? StepVariant::Torus : s.variant; }

// Belongs to parsing: runCli catches it around parse alone, so one thrown by a running operation
// would leave runCli uncaught.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Thrown by running operations. It ends the run at that point, and what earlier operations wrote,
// such as a file already saved, stays.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// --until-stable ran its generations without a repeat: the rest of the command line is moot.
struct NoRepeat : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Operation = std::function<void(Session &, std::ostream &out, std::ostream &err)>;

// Accepts a text that is a decimal integer from its first character to its last. from_chars skips
// no blanks and takes no plus sign, so " 5", "+5" and "5x" are all refused as not being numbers.
long long parseNumber(std::string_view option, std::string_view text, long long min, long long max)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // An overflow passes this test on purpose: for "99999999999999999999" from_chars still moves
    // ptr past the last digit and reports result_out_of_range, which the next test turns into the
    // range message.
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
        throw UsageError(std::string(option) + ": '" + std::string(text) + "' is not a number");
    // The error code needs its own check, since from_chars leaves value at 0 on overflow and 0
    // lies within some of the ranges.
    if (ec == std::errc::result_out_of_range || value < min || value > max)
        throw UsageError(std::string(option) + ": " + std::string(text) + " is out of range (" +
                         std::to_string(min) + ".." + std::to_string(max) + ")");
    return value;
}

std::string shownName(const std::string &source)
{
    return source == "-" ? std::string("standard input") : source;
}

// The name a .cells file gives its pattern: the file's own, without folder and extension.
std::string patternName(const std::string &target)
{
    if (target == "-")
        return "Vetrolia";
    // Without a slash find_last_of gives npos, and npos + 1 wraps round to 0, so the whole target
    // is taken.
    std::string name = target.substr(target.find_last_of('/') + 1);
    // A dot in front does not start an extension: "a/glider.cells" gives "glider" and "x.y.cells"
    // gives "x.y", but ".cells" stays whole rather than becoming empty.
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

std::string formatFor(const Session &s, const std::string &target)
{
    // A --format given earlier wins over the file name. Standard output has no name to go by, so
    // "-" is replaced before the lookup.
    switch (s.saveFormat.value_or(formatForFileName(target == "-" ? std::string() : target))) {
    case FileFormat::Rle:
        // Of the three writers this one alone is given the generation counter, the rule and the
        // torus flag. A board saved in the other formats comes back without them.
        return formatRle(s.board.NewMatrix, s.board.size(), s.board.allapotszamlalo, s.rule, s.torus);
    case FileFormat::Cells:
        return formatCells(s.board.NewMatrix, s.board.size(), patternName(target));
    // Nothing here writes Life 1.06, so a name that maps to it leaves the switch together with the
    // board files and is saved as one.
    case FileFormat::Board:
    case FileFormat::Life106:
        break;
    }
    return formatBoardFile(s.board.NewMatrix, s.board.size());
}

// A refused pattern names the file and the line; every other failure the system's reason.
[[noreturn]] void readFailed(const std::string &source, const IoResult &result)
{
    if (result.problem == FileProblem::Malformed)
        throw FileError(shownName(source) + ": " + result.reason());
    throw FileError("cannot read " + shownName(source) + ": " + result.reason());
}

// Writes a warning and does not throw, so clipped cells leave the exit status as it is. A count of
// zero prints nothing.
void warnClipped(const std::string &source, long long clipped, BoardSize size, std::ostream &err)
{
    if (clipped > 0)
        err << "vetrolia-cli: warning: " << shownName(source) << ": " << clipped
            << (clipped == 1 ? " live cell" : " live cells") << " outside the " << size.cols << " x " << size.rows
            << " board left out\n";
}

void writeBoard(Session &s, const std::string &target, std::ostream &out)
{
    const std::string text = formatFor(s, target);
    if (target == "-") {
        out << text;
        // The stream may hold the text in its buffer, so a full disk or closed pipe can show up as
        // late as this flush. Testing the stream before it would miss that.
        out.flush();
        if (!out)
            throw FileError("cannot write the board to standard output");
        return;
    }
    // Devices and FIFOs are written through, as a shell user expects of
    // "--save /dev/stdout"; only regular files are replaced.
    const IoResult result = writeFileAtomically(target, text, SpecialFiles::Allowed);
    if (!result.ok())
        throw FileError("cannot write " + target + ": " + result.reason());
}

void writeImage(const std::string &target, const EncodedImage &image, std::ostream &out)
{
    // Comes before the target is opened, so a picture that could not be encoded leaves an existing
    // file of that name untouched.
    if (!image.ok())
        throw FileError("cannot write " + target + ": " + image.error);
    if (target == "-") {
        out.write(image.bytes.data(), static_cast<std::streamsize>(image.bytes.size()));
        out.flush();
        if (!out)
            throw FileError("cannot write the picture to standard output");
        return;
    }
    const IoResult result = writeFileAtomically(target, image.bytes, SpecialFiles::Allowed);
    if (!result.ok())
        throw FileError("cannot write " + target + ": " + result.reason());
}

// The window's loader: the visible cells come from the file (a pattern
// centred on an otherwise empty board), the rest stay.
void loadBoard(Session &s, const std::string &source, std::ostream &err)
{
    // The size is the one in force now, so a --cols or --rows counts for this file when it stands
    // before the --load.
    const BoardRead read = source == "-" ? readAnyBoardFrom(STDIN_FILENO, s.board.size())
                                         : readAnyBoardFile(source, s.board.size(), SpecialFiles::Allowed);
    if (!read.result.ok())
        readFailed(source, read.result);
    s.board.loadVisible(read.board);
    warnClipped(source, read.clipped, s.board.size(), err);
    // A pattern that names its rule or its grid brings them along; a later
    // --rule or --torus still has the last word.
    if (read.rule)
        s.rule = *read.rule;
    // A plane grid switches an earlier --torus off again, while a pattern that names no grid
    // leaves the setting alone.
    if (read.grid)
        s.torus = read.grid->kind == BoundedGrid::Kind::Torus;
}

void placePatternFile(Session &s, const std::string &source, CellPosition origin, std::ostream &err)
{
    const PatternRead read =
        source == "-" ? readPatternFrom(STDIN_FILENO) : readPatternFile(source, SpecialFiles::Allowed);
    if (!read.result.ok())
        readFailed(source, read.result);
    BoardState &b = s.board;
    // Both matrices get the pattern, because later operations read one or the other and expect
    // them to agree. The count of clipped cells is taken from the second call alone, so there is
    // one warning and no cell is counted twice.
    placePattern(read.pattern, origin, b.size(), b.Matrix);
    warnClipped(source, placePattern(read.pattern, origin, b.size(), b.NewMatrix), b.size(), err);
}

// The name is looked up while parsing, which makes an unknown one a usage error before anything
// runs. The board size is read inside the closures, so it is the one left by the options before
// this.
Operation presetOperation(std::string_view name)
{
    if (name == "guns")
        return [](Session &s, std::ostream &, std::ostream &) { Fomatrix_Glosper1_INI(s.board.Matrix, s.board.NewMatrix, s.board.size()); };
    if (name == "vertical")
        return [](Session &s, std::ostream &, std::ostream &) {
            BoardState &b = s.board;
            Fomatrix_Glosper_Fuggoleges(b.Matrix, b.NewMatrix, b.size(), b.PresetMarker);
        };
    if (name == "random")
        return [](Session &s, std::ostream &, std::ostream &) {
            BoardState &b = s.board;
            // Draws from the generator as it stands at this moment, so a --seed decides these
            // cells when it comes before the preset.
            Fomatrix_Random(b.Matrix, b.NewMatrix, b.size(), b.Texts, s.random);
        };
    if (name == "full")
        return [](Session &s, std::ostream &, std::ostream &) {
            BoardState &b = s.board;
            Fomatrix_FULL(b.Matrix, b.NewMatrix, b.size(), b.Texts, b.PresetMarker);
        };
    throw UsageError("--preset: unknown preset '" + std::string(name) + "' (guns, vertical, random or full)");
}

Operation stampOperation(std::string_view spec)
{
    const auto at = spec.find('@');
    const auto comma = spec.find(',', at == std::string_view::npos ? 0 : at);
    if (at == std::string_view::npos || comma == std::string_view::npos)
        throw UsageError("--stamp: expected TAG@COL,ROW, got '" + std::string(spec) + "'");
    const int tag = static_cast<int>(parseNumber("--stamp TAG", spec.substr(0, at), 0, 255));
    // For "12@5,7" the '@' is at 2 and the comma at 4, so the tag is "12", the column is the 4 - 2
    // - 1 = 1 character from index 3, "5", and the row is "7". The limits are those of the largest
    // board, since the size in force is not known until the operation runs.
    const int col = static_cast<int>(parseNumber("--stamp COL", spec.substr(at + 1, comma - at - 1), 0, MaxCols - 1));
    const int row = static_cast<int>(parseNumber("--stamp ROW", spec.substr(comma + 1), 0, MaxRows - 1));
    // The closure keeps this pointer until the run, so the shapes found here have to outlive the
    // parsing.
    const PaletteShape *shape = findPaletteShape(tag);
    if (!shape)
        throw UsageError("--stamp: no palette shape has the tag " + std::to_string(tag));
    return [shape, col, row](Session &s, std::ostream &, std::ostream &) {
        stampDirect(*shape, col, row, s.board.size(), s.board.Matrix, s.board.NewMatrix);
    };
}

Operation placeOperation(std::string_view argument)
{
    // The last "@": a file name may hold one of its own.
    const auto at = argument.rfind('@');
    const auto comma = argument.find(',', at == std::string_view::npos ? 0 : at);
    // An '@' at the very start would mean an empty file name. --stamp needs no such test, because
    // parseNumber refuses an empty tag.
    if (at == std::string_view::npos || at == 0 || comma == std::string_view::npos)
        throw UsageError("--place: expected FILE@COL,ROW, got '" + std::string(argument) + "'");
    // Copied into a string of its own: the argument is a view of a value that is gone by the time
    // the operation runs.
    const std::string source(argument.substr(0, at));
    const int col = static_cast<int>(parseNumber("--place COL", argument.substr(at + 1, comma - at - 1), 0, MaxCols - 1));
    const int row = static_cast<int>(parseNumber("--place ROW", argument.substr(comma + 1), 0, MaxRows - 1));
    return [source, col, row](Session &s, std::ostream &, std::ostream &err) {
        placePatternFile(s, source, {col, row}, err);
    };
}

// Counts the generations run on the generation counter and, with
// --population, prints a line for each; the lines are gathered and written in
// large pieces rather than a few bytes at a time.
class GenerationLog {
public:
    GenerationLog(Session &s, std::ostream &err) : s_(s), err_(err) {}

    void add(int population)
    {
        // Moves without --population too, since RLE saves and the line of --until-stable take
        // their generation from this counter.
        ++s_.board.allapotszamlalo;
        if (!s_.population)
            return;
        lines_ += std::to_string(s_.board.allapotszamlalo);
        lines_ += ' ';
        lines_ += std::to_string(population);
        lines_ += '\n';
        // The limit is 65536 bytes. A line such as "1000 250" takes 9 with its line break, so
        // about 7282 of them go out in one write.
        if (lines_.size() >= 1 << 16)
            flush();
    }

    // Callers must end with this, as no destructor does it and the lines gathered since the last
    // large piece would be lost. It also puts those lines ahead of whatever the caller prints
    // next.
    void flush()
    {
        err_.write(lines_.data(), static_cast<std::streamsize>(lines_.size()));
        lines_.clear();
    }

private:
    Session &s_;
    std::ostream &err_;
    std::string lines_;
};

// The generations run on one packed stepper.
Operation stepsOperation(long long steps)
{
    return [steps](Session &s, std::ostream &, std::ostream &err) {
        GenerationLog log(s, err);
        BoardState &b = s.board;
        // Built when the operation runs, so the size, modes and rule are those the options before
        // it left. The number of steps is the one value fixed at parsing.
        StepContext ctx{b.Matrix, b.NewMatrix, b.Texts, b.size(), b.Modes, false, s.random, s.rule};
        runGenerations(steppedVariant(s), ctx, steps, [&log](int count) { log.add(count); });
        log.flush();
    };
}

// The animation starts from the board as it stands; the board then goes on
// as --steps would take it to the last frame, counter and --population lines
// included.
void writeAnimation(Session &s, const std::string &target, std::ostream &out, std::ostream &err)
{
    const BoardState &b = s.board;
    AnimationRequest request;
    request.size = b.size();
    request.cellSize = s.cellSize;
    request.frames = s.frames;
    request.delayMs = s.delayMs;
    request.colours = plainPictureColours();
    // The variant and rule have to match those stepsOperation uses below. If they differed, the
    // board would end up in a state other than the one the last frame shows.
    request.variant = steppedVariant(s);
    request.rule = s.rule;
    // The encoder gets the matrix as const, so the session's board still stands at the first frame
    // afterwards and has to be stepped separately.
    writeImage(target, *encodeBoardAnimation(b.NewMatrix, request), out);
    // The board as it stands is frame one, so 10 frames need 9 steps and a single frame needs
    // none. When the picture cannot be written, the exception skips this and the board does not
    // move.
    stepsOperation(s.frames - 1)(s, out, err);
}

void printNeighbours(const Session &s, std::ostream &out)
{
    const BoardSize size = s.board.size();
    // Asks for the stepped variant rather than s.variant, so the counts wrap round the edges while
    // the torus is on.
    out << neighbourCountsText(neighbourCounts(s.board.NewMatrix, size, steppedVariant(s)), size) << std::flush;
    if (!out)
        throw FileError("cannot write the neighbour counts to standard output");
}

void runUntilStable(Session &s, std::ostream &err)
{
    GenerationLog log(s, err);
    BoardState &b = s.board;
    // Taken before the search, because log.add moves the counter during it. The repeat is counted
    // from the search's own start: with the counter at 20 and a firstGeneration of 5, the line
    // printed says generation 25.
    const long long start = b.allapotszamlalo;
    // Between operations the tool keeps both boards alike, so one of them
    // holds the whole state; the search leaves it as --steps would.
    const std::optional<Repeat> repeat = runUntilRepeat(
        steppedVariant(s), b.Matrix, b.size(), s.maxSteps, [&log](int count) { log.add(count); }, s.rule);
    // The search steps Matrix alone. Without this copy, operations that read NewMatrix, such as
    // --save, would still see the board from before the search.
    b.NewMatrix = b.Matrix;
    log.flush();
    // Tested after the flush, so the population lines of a search that found nothing are written
    // too.
    if (!repeat)
        throw NoRepeat("no repeat within " + std::to_string(s.maxSteps) + " generations");
    err << "stable at generation " << start + repeat->firstGeneration << ", period " << repeat->period << '\n';
    // Tells runCli that standard error carried a result, so a failed write there must fail the
    // run.
    s.repeatReported = true;
}

// What parse makes of the whole command line. The operations take effect in their order, while the
// plain values hold for the entire run wherever their option stands; if one is given twice, the
// last counts.
struct Plan {
    std::vector<Operation> operations;
    long long maxSteps = 1'000'000;
    // Left empty rather than given a default, so that parse can tell a --gif without --frames.
    std::optional<int> frames;
    int delayMs = DefaultFrameDelayMs;
    int cellSize = DefaultPictureCellSize;
    bool animated = false;
    // Set by the options that produce output of their own. It keeps parse from adding the final
    // write of the board to standard output.
    bool saved = false;
    bool seeded = false;
    bool help = false;
    bool version = false;
};

// Reads a value that must not be empty.
std::string nonEmpty(const std::string &option, const std::string &value)
{
    // An empty value gets this far from "--save=" as well as from an empty argument after the
    // option.
    if (value.empty())
        throw UsageError(option + ": missing value");
    return value;
}

// Makes an operation that stores one value in one Session field when its turn comes. Both
// parameters must agree on Value exactly, which is why formatOperation wraps its format in an
// optional first.
template <typename Value>
Operation setting(Value value, Value Session::*field)
{
    return [value, field](Session &s, std::ostream &, std::ostream &) { s.*field = value; };
}

Operation formatOperation(const std::string &name)
{
    if (name != "dat" && name != "rle" && name != "cells")
        throw UsageError("--format: unknown format '" + name + "' (dat, rle or cells)");
    const FileFormat format = name == "rle" ? FileFormat::Rle : name == "cells" ? FileFormat::Cells : FileFormat::Board;
    return setting(std::optional<FileFormat>(format), &Session::saveFormat);
}

Operation variantOperation(const std::string &name)
{
    if (name != "inner" && name != "all")
        throw UsageError("--variant: unknown variant '" + name + "' (inner or all)");
    return setting(name == "all" ? StepVariant::All : StepVariant::Inner, &Session::variant);
}

Operation ruleOperation(const std::string &text)
{
    const RuleRead read = parseRule(text);
    // Tested ahead of the general refusal, since read.rule is empty in both cases and the less
    // exact message would otherwise hide this reason.
    if (read.refusal == RuleRefusal::BirthOnNoNeighbour && !read.rule)
        throw UsageError("--rule: '" + text +
                         "' gives birth with no live neighbour (B0), which a bounded board cannot follow");
    if (!read.rule)
        throw UsageError("--rule: '" + text + "' is not a rule in B/S notation (such as B36/S23 or 23/36)");
    return setting(*read.rule, &Session::rule);
}

// What an option adds to the plan, given its value (empty for options without one).
struct OptionRule {
    const char *name;
    // When true, parse takes the next argument whatever it looks like: "--save --png" writes to a
    // file named "--png".
    bool takesValue;
    // A plain function pointer, so the table's lambdas cannot capture anything; what an option has
    // to remember goes into the plan or into the operation it adds.
    void (*add)(Plan &plan, const std::string &option, const std::string &value);
};

// Names are matched whole, so shortened options are unknown. A new option needs a row here and its
// lines in Usage.
const OptionRule Options[] = {
    {"--help", false, [](Plan &p, const std::string &, const std::string &) { p.help = true; }},
    {"-h", false, [](Plan &p, const std::string &, const std::string &) { p.help = true; }},
    {"--version", false, [](Plan &p, const std::string &, const std::string &) { p.version = true; }},
    {"--cols", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         // The number is checked in the capture, while parsing, but the assignment waits for its
         // turn: "--cols 50 --load a --cols 80" loads the file at 50 columns and widens the board
         // after it.
         p.operations.push_back([cols = static_cast<int>(parseNumber(o, v, MinCols, MaxCols))](
                                    Session &s, std::ostream &, std::ostream &) { s.board.ColCount = cols; });
     }},
    {"--rows", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         p.operations.push_back([rows = static_cast<int>(parseNumber(o, v, MinRows, MaxRows))](
                                    Session &s, std::ostream &, std::ostream &) { s.board.RowCount = rows; });
     }},
    {"--load", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         p.operations.push_back([path = nonEmpty(o, v)](Session &s, std::ostream &, std::ostream &err) {
             loadBoard(s, path, err);
         });
     }},
    {"--place", true,
     [](Plan &p, const std::string &, const std::string &v) { p.operations.push_back(placeOperation(v)); }},
    {"--format", true,
     [](Plan &p, const std::string &, const std::string &v) { p.operations.push_back(formatOperation(v)); }},
    {"--preset", true,
     [](Plan &p, const std::string &, const std::string &v) { p.operations.push_back(presetOperation(v)); }},
    {"--seed", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         // The upper limit is 2^32 - 1, the largest value the cast keeps, so two different
         // accepted seeds stay different.
         const auto seed = static_cast<std::uint32_t>(parseNumber(o, v, 0, 4294967295LL));
         // Noted while parsing, because runCli decides about seeding from the clock before the
         // first operation runs.
         p.seeded = true;
         p.operations.push_back([seed](Session &s, std::ostream &, std::ostream &) { s.random.seed(seed); });
     }},
    {"--stamp", true,
     [](Plan &p, const std::string &, const std::string &v) { p.operations.push_back(stampOperation(v)); }},
    {"--variant", true,
     [](Plan &p, const std::string &, const std::string &v) { p.operations.push_back(variantOperation(v)); }},
    {"--rule", true,
     [](Plan &p, const std::string &, const std::string &v) { p.operations.push_back(ruleOperation(v)); }},
    {"--torus", false,
     [](Plan &p, const std::string &, const std::string &) { p.operations.push_back(setting(true, &Session::torus)); }},
    {"--steps", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         p.operations.push_back(stepsOperation(parseNumber(o, v, 0, 1'000'000'000)));
     }},
    {"--until-stable", false,
     [](Plan &p, const std::string &, const std::string &) {
         p.operations.push_back([](Session &s, std::ostream &, std::ostream &err) { runUntilStable(s, err); });
     }},
    {"--max-steps", true,
     [](Plan &p, const std::string &o, const std::string &v) { p.maxSteps = parseNumber(o, v, 1, 1'000'000'000); }},
    {"--save", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         p.saved = true;
         p.operations.push_back([target = nonEmpty(o, v)](Session &s, std::ostream &out, std::ostream &) {
             writeBoard(s, target, out);
         });
     }},
    {"--png", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         p.saved = true;
         p.operations.push_back([target = nonEmpty(o, v)](Session &s, std::ostream &out, std::ostream &) {
             const BoardState &b = s.board;
             writeImage(target, encodeBoardPng(b.NewMatrix, b.size(), s.cellSize, plainPictureColours()), out);
         });
     }},
    {"--gif", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         p.saved = true;
         p.animated = true;
         p.operations.push_back([target = nonEmpty(o, v)](Session &s, std::ostream &out, std::ostream &err) {
             writeAnimation(s, target, out, err);
         });
     }},
    {"--frames", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         p.frames = static_cast<int>(parseNumber(o, v, 1, MaxAnimationFrames));
     }},
    {"--delay", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         p.delayMs = static_cast<int>(parseNumber(o, v, MinFrameDelayMs, MaxFrameDelayMs));
     }},
    {"--cell-size", true,
     [](Plan &p, const std::string &o, const std::string &v) {
         p.cellSize = static_cast<int>(parseNumber(o, v, MinPictureCellSize, MaxPictureCellSize));
     }},
    {"--print-neighbours", false,
     [](Plan &p, const std::string &, const std::string &) {
         // The digits go to standard output themselves, so the board is not written after them
         // unless a --save asks for it.
         p.saved = true;
         p.operations.push_back([](Session &s, std::ostream &out, std::ostream &) { printNeighbours(s, out); });
     }},
    {"--population", false,
     [](Plan &p, const std::string &, const std::string &) {
         p.operations.push_back(setting(true, &Session::population));
     }},
};

Plan parse(const std::vector<std::string> &args)
{
    Plan plan;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--save=a=b.rle" has the value "a=b.rle". An argument with a
        // single dash is not split: "-h=1" is looked up whole and refused as unknown.
        if (const auto eq = option.find('='); option.starts_with("--") && eq != std::string::npos) {
            inlineValue = option.substr(eq + 1);
            option.resize(eq);
        }
        const auto rule = std::find_if(std::begin(Options), std::end(Options),
                                       [&](const OptionRule &r) { return option == r.name; });
        if (rule == std::end(Options))
            throw UsageError("unknown option '" + args[i] + "' (see --help)");
        std::string value;
        // The optional tells an empty inline value from none, so "--torus=" is refused although
        // nothing follows the sign.
        if (!rule->takesValue && inlineValue)
            throw UsageError(option + ": takes no value");
        if (rule->takesValue && inlineValue)
            value = *inlineValue;
        else if (rule->takesValue && i + 1 >= args.size())
            throw UsageError(option + ": missing value");
        else if (rule->takesValue)
            value = args[++i];
        rule->add(plan, option, value);
    }
    // Checked after the last argument, so --frames may stand before or after the --gif it serves.
    if (plan.animated && !plan.frames)
        throw UsageError("--gif: say how many frames with --frames N (1.." + std::to_string(MaxAnimationFrames) + ")");
    // Added last, so it writes the board as the other operations leave it. It goes through
    // writeBoard, so a --format decides its form too.
    if (!plan.saved)
        plan.operations.push_back([](Session &s, std::ostream &out, std::ostream &) { writeBoard(s, "-", out); });
    return plan;
}

} // namespace

int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    Plan plan;
    try {
        // The whole line is parsed before --help or --version is answered, so a wrong option
        // beside them still ends in a usage error.
        plan = parse(args);
    } catch (const UsageError &e) {
        err << "vetrolia-cli: " << e.what() << '\n';
        return CliUsageError;
    }
    // Output that cannot be written (a full disk, a closed pipe) is a failure, not a success.
    if (plan.help || plan.version) {
        if (plan.help)
            out << Usage;
        else
            out << "vetrolia-cli " << VETROLIA_VERSION << '\n';
        out.flush();
        if (!out) {
            err << "vetrolia-cli: cannot write to standard output\n";
            return CliFileError;
        }
        return CliOk;
    }

    Session session;
    session.maxSteps = plan.maxSteps;
    // The 0 is met in runs without --gif alone, as parse has refused a --gif that lacks --frames.
    session.frames = plan.frames.value_or(0);
    session.delayMs = plan.delayMs;
    session.cellSize = plan.cellSize;
    if (!plan.seeded)
        session.random.seedFromClock();
    try {
        // The first exception ends the loop, and the operations after it do not run.
        for (const Operation &operation : plan.operations)
            operation(session, out, err);
    } catch (const FileError &e) {
        err << "vetrolia-cli: " << e.what() << '\n';
        return CliFileError;
    } catch (const NoRepeat &e) {
        err << e.what() << '\n';
        err.flush();
        return CliNoRepeat;
    }
    err.flush();
    // Standard error is checked when it carried results, the population lines or the repeat found.
    // A clipping warning that could not be written does not fail the run by itself.
    if ((session.population || session.repeatReported) && !err) {
        err << "vetrolia-cli: cannot write the " << (session.population ? "population" : "repeat found")
            << " to standard error\n";
        return CliFileError;
    }
    return CliOk;
}

} // namespace vetrolia
