#include "cli/Cli.h"

#include "storage/BoardFile.h"
#include "storage/FileIO.h"
#include "core/GenerationStep.h"
#include "core/PackedStepper.h"
#include "patterns/PaletteShapes.h"
#include "patterns/Presets.h"
#include "Version.h"

#include <charconv>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include <unistd.h>

namespace vetrolia {
namespace {

constexpr std::string_view Usage =
    R"(Usage: vetrolia-cli [OPTION]...
Runs the Vetrolia Game of Life engine on a board, headless. Options are
applied in the order given.

  --cols N             visible columns from here on (30..180, default 113)
  --rows N             visible rows from here on (25..100, default 63)
  --load FILE          load a board file at the current size ("-" = standard input)
  --preset NAME        guns | vertical | random | full
  --seed N             seed the random generator (default: from the clock)
  --stamp TAG@COL,ROW  stamp palette shape TAG with its top-left at COL,ROW
  --variant NAME       inner (edges frozen, the default) | all (every cell)
  --steps N            run N generations
  --save FILE          write the board to FILE ("-" = standard output);
                       without any --save the board goes to standard output
  --population         print "GENERATION POPULATION" per generation to stderr
  --help               show this help and exit
  --version            show the version and exit

Exit status: 0 on success, 1 when a file cannot be read or written,
2 on a bad command line.
)";

// The engine's state as the tool runs it: the window's boards without a grid.
struct Session {
    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    CellTexts texts;
    BoardSize size;
    RandomGenerator random;
    StepVariant variant = StepVariant::Inner;
    bool population = false;
    long long generation = 0;
    std::uint8_t PresetMarker = 0;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Operation = std::function<void(Session &, std::ostream &out, std::ostream &err)>;

long long parseNumber(std::string_view option, std::string_view text, long long min, long long max)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
        throw UsageError(std::string(option) + ": '" + std::string(text) + "' is not a number");
    if (ec == std::errc::result_out_of_range || value < min || value > max)
        throw UsageError(std::string(option) + ": " + std::string(text) + " is out of range (" +
                         std::to_string(min) + ".." + std::to_string(max) + ")");
    return value;
}

void writeBoard(Session &s, const std::string &target, std::ostream &out)
{
    const std::string text = formatBoardFile(s.NewMatrix, s.size);
    if (target == "-") {
        out << text;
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

// Like the window's loader: the visible cells come from the file, the rest stay.
void loadBoard(Session &s, const std::string &source)
{
    const BoardRead read = source == "-" ? readBoardFrom(STDIN_FILENO, s.size)
                                         : readBoardFile(source, s.size, SpecialFiles::Allowed);
    if (!read.result.ok())
        throw FileError("cannot read " + (source == "-" ? std::string("standard input") : source) + ": " +
                        read.result.reason());
    for (int c = 0; c < s.size.cols; ++c)
        for (int r = 0; r < s.size.rows; ++r) {
            s.Matrix.set(c, r, read.board.alive(c, r));
            s.NewMatrix.set(c, r, read.board.alive(c, r));
        }
}

Operation presetOperation(std::string_view name)
{
    if (name == "guns")
        return [](Session &s, std::ostream &, std::ostream &) { Fomatrix_Glosper1_INI(s.Matrix, s.NewMatrix, s.size); };
    if (name == "vertical")
        return [](Session &s, std::ostream &, std::ostream &) {
            Fomatrix_Glosper_Fuggoleges(s.Matrix, s.NewMatrix, s.size, s.PresetMarker);
        };
    if (name == "random")
        return [](Session &s, std::ostream &, std::ostream &) {
            Fomatrix_Random(s.Matrix, s.NewMatrix, s.size, s.texts, s.random);
        };
    if (name == "full")
        return [](Session &s, std::ostream &, std::ostream &) {
            Fomatrix_FULL(s.Matrix, s.NewMatrix, s.size, s.texts, s.PresetMarker);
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
    const int col = static_cast<int>(parseNumber("--stamp COL", spec.substr(at + 1, comma - at - 1), 0, MaxCols - 1));
    const int row = static_cast<int>(parseNumber("--stamp ROW", spec.substr(comma + 1), 0, MaxRows - 1));
    const PaletteShape *shape = findPaletteShape(tag);
    if (!shape)
        throw UsageError("--stamp: no palette shape has the tag " + std::to_string(tag));
    return [shape, col, row](Session &s, std::ostream &, std::ostream &) {
        stampDirect(*shape, col, row, s.size, s.Matrix, s.NewMatrix);
    };
}

// The generations run on one packed stepper; population lines are gathered
// and written in large pieces rather than a few bytes at a time.
Operation stepsOperation(long long steps)
{
    return [steps](Session &s, std::ostream &, std::ostream &err) {
        std::string lines;
        const auto writeLines = [&] {
            err.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            lines.clear();
        };
        StepContext ctx{s.Matrix, s.NewMatrix, s.texts, s.size, DisplayModes{}, false, s.random};
        runGenerations(s.variant, ctx, steps, [&](int count) {
            ++s.generation;
            if (!s.population)
                return;
            lines += std::to_string(s.generation);
            lines += ' ';
            lines += std::to_string(count);
            lines += '\n';
            if (lines.size() >= 1 << 16)
                writeLines();
        });
        writeLines();
    };
}

struct Plan {
    std::vector<Operation> operations;
    bool saved = false;
    bool seeded = false;
    bool help = false;
    bool version = false;
};

Plan parse(const std::vector<std::string> &args)
{
    Plan plan;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = option.find('='); option.starts_with("--") && eq != std::string::npos) {
            inlineValue = option.substr(eq + 1);
            option.resize(eq);
        }
        const auto value = [&]() -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                throw UsageError(option + ": missing value");
            return args[++i];
        };
        const auto noValue = [&] {
            if (inlineValue)
                throw UsageError(option + ": takes no value");
        };

        if (option == "--help" || option == "-h") {
            noValue();
            plan.help = true;
        } else if (option == "--version") {
            noValue();
            plan.version = true;
        } else if (option == "--cols") {
            const int cols = static_cast<int>(parseNumber(option, value(), MinCols, MaxCols));
            plan.operations.push_back([cols](Session &s, std::ostream &, std::ostream &) { s.size.cols = cols; });
        } else if (option == "--rows") {
            const int rows = static_cast<int>(parseNumber(option, value(), MinRows, MaxRows));
            plan.operations.push_back([rows](Session &s, std::ostream &, std::ostream &) { s.size.rows = rows; });
        } else if (option == "--load") {
            const std::string path = value();
            if (path.empty())
                throw UsageError("--load: missing value");
            plan.operations.push_back(
                [path](Session &s, std::ostream &, std::ostream &) { loadBoard(s, path); });
        } else if (option == "--preset") {
            plan.operations.push_back(presetOperation(value()));
        } else if (option == "--seed") {
            const auto seed = static_cast<std::uint32_t>(parseNumber(option, value(), 0, 4294967295LL));
            plan.seeded = true;
            plan.operations.push_back([seed](Session &s, std::ostream &, std::ostream &) { s.random.seed(seed); });
        } else if (option == "--stamp") {
            plan.operations.push_back(stampOperation(value()));
        } else if (option == "--variant") {
            const std::string name = value();
            if (name != "inner" && name != "all")
                throw UsageError("--variant: unknown variant '" + name + "' (inner or all)");
            const StepVariant variant = name == "all" ? StepVariant::All : StepVariant::Inner;
            plan.operations.push_back([variant](Session &s, std::ostream &, std::ostream &) { s.variant = variant; });
        } else if (option == "--steps") {
            plan.operations.push_back(stepsOperation(parseNumber(option, value(), 0, 1'000'000'000)));
        } else if (option == "--save") {
            const std::string target = value();
            if (target.empty())
                throw UsageError("--save: missing value");
            plan.saved = true;
            plan.operations.push_back(
                [target](Session &s, std::ostream &out, std::ostream &) { writeBoard(s, target, out); });
        } else if (option == "--population") {
            noValue();
            plan.operations.push_back([](Session &s, std::ostream &, std::ostream &) { s.population = true; });
        } else {
            throw UsageError("unknown option '" + args[i] + "' (see --help)");
        }
    }
    if (!plan.saved)
        plan.operations.push_back([](Session &s, std::ostream &out, std::ostream &) { writeBoard(s, "-", out); });
    return plan;
}

} // namespace

int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    Plan plan;
    try {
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
    if (!plan.seeded)
        session.random.seedFromClock();
    try {
        for (const Operation &operation : plan.operations)
            operation(session, out, err);
    } catch (const FileError &e) {
        err << "vetrolia-cli: " << e.what() << '\n';
        return CliFileError;
    }
    err.flush();
    if (session.population && !err) {
        err << "vetrolia-cli: cannot write the population to standard error\n";
        return CliFileError;
    }
    return CliOk;
}

} // namespace vetrolia
