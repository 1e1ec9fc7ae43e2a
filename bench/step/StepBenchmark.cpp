// The generation step at the largest board, in one run so that the ratios are
// fair:
//  - program: runStep, as the window calls it (the packed step when no texts
//    are written, the byte step otherwise);
//  - bytes: the byte-per-cell step (Fomatrix_AllapotVizsgalata and its inner
//    twin), which the text modes use and every mode used before;
//  - reference: the plain transcription of the rules.
// Every iteration restores the same random board of about 35 % live cells
// before it steps: left to itself a random board thins out within a few dozen
// generations and the figures would drift. "restore-board" measures that
// restore alone, to show how little of each figure it takes.
//
// The skipping stepper, as the headless tool runs it, is measured twice:
//  - stepper/.../first-1000: load the random board and step 1000 generations,
//    the part of a run where most of the board still moves;
//  - stepper/.../settled: one generation of that board after 20000, when what
//    is left are still lifes and small oscillators.
//
// Every named rule is measured too, in the all-cells variant: the packed
// step (colour mode), the byte step (emoji) and the stepper's first 1000
// generations; and the torus, Conway's rule, like the two bounded variants.
//
// After the usual table a summary gives, per variant and display mode, the
// median CPU time per generation and the ratios to the reference, then each
// rule's times and their ratios to Conway's.
//   bench_step --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "core/GenerationStep.h"
#include "core/PackedStepper.h"
#include "ReferenceStep.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vetrolia {
namespace {

constexpr int LivePercent = 35;
constexpr BoardSize FullBoard{MaxCols, MaxRows};

const FOMATRIX &startBoard()
{
    static const FOMATRIX board = [] {
        FOMATRIX b;
        std::mt19937 rng(20240611u);
        for (auto &cell : b.cells)
            cell = rng() % 100 < LivePercent ? 1 : 0;
        return b;
    }();
    return board;
}

struct World {
    FOMATRIX Matrix;
    FOMATRIX NewMatrix;
    CellTexts texts;
    RandomGenerator random{1u};

    void restore()
    {
        Matrix = startBoard();
        NewMatrix = startBoard();
    }
};

using StepFunction = void (*)(StepVariant, StepContext &);

void stepBenchmark(benchmark::State &state, StepFunction step, StepVariant variant, DisplayModes modes,
                   LifeRule rule)
{
    auto world = std::make_unique<World>();
    StepContext ctx{world->Matrix, world->NewMatrix, world->texts, FullBoard, modes, false, world->random, rule};
    for (auto _ : state) {
        world->restore();
        step(variant, ctx);
        benchmark::DoNotOptimize(world->Matrix.cells.data());
        benchmark::DoNotOptimize(world->texts.codes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BoardCellCount);
}

void byteStep(StepVariant variant, StepContext &ctx)
{
    if (variant == StepVariant::All)
        Fomatrix_AllapotVizsgalata(ctx);
    else if (variant == StepVariant::Torus)
        torusStep(ctx);
    else
        Fomatrix_INVERSE_AllapotVizsgalata(ctx);
}

constexpr int EarlyGenerations = 1000;
constexpr int SettleGenerations = 20000;

void earlyStepperBenchmark(benchmark::State &state, StepVariant variant, LifeRule rule)
{
    PackedStepper stepper(variant, FullBoard, PackedStepper::Hashing::Off, rule);
    for (auto _ : state) {
        stepper.load(startBoard());
        for (int g = 0; g < EarlyGenerations; ++g)
            stepper.step();
        benchmark::DoNotOptimize(stepper.population());
    }
    // Reported per generation.
    state.counters["per_generation"] =
        benchmark::Counter(EarlyGenerations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void settledStepperBenchmark(benchmark::State &state, StepVariant variant)
{
    PackedStepper stepper(variant, FullBoard);
    stepper.load(startBoard());
    for (int g = 0; g < SettleGenerations; ++g)
        stepper.step();
    long long computed = 0;
    for (auto _ : state) {
        stepper.step();
        computed += stepper.computedColumns();
        benchmark::DoNotOptimize(stepper.population());
    }
    state.counters["columns"] =
        benchmark::Counter(static_cast<double>(computed), benchmark::Counter::kAvgIterations);
}

void restoreBenchmark(benchmark::State &state)
{
    auto world = std::make_unique<World>();
    for (auto _ : state) {
        world->restore();
        benchmark::DoNotOptimize(world->Matrix.cells.data());
        benchmark::ClobberMemory();
    }
}

struct Case {
    const char *variantName;
    StepVariant variant;
    const char *modeName;
    DisplayModes modes;
};

std::vector<Case> cases()
{
    DisplayModes colour;
    colour.ColorMode = true;
    DisplayModes emoji;
    emoji.SmileMode = true;
    return {{"all-cells", StepVariant::All, "colour", colour},
            {"all-cells", StepVariant::All, "emoji", emoji},
            {"inner-cells", StepVariant::Inner, "colour", colour},
            {"inner-cells", StepVariant::Inner, "emoji", emoji},
            {"torus", StepVariant::Torus, "colour", colour},
            {"torus", StepVariant::Torus, "emoji", emoji}};
}

std::vector<std::pair<const char *, StepVariant>> variants()
{
    return {{"all-cells", StepVariant::All}, {"inner-cells", StepVariant::Inner}, {"torus", StepVariant::Torus}};
}

// A rule's name as a benchmark's: letters and digits only.
std::string ruleName(const NamedRule &rule)
{
    std::string name;
    for (const char c : std::string(rule.name))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

const char *const RuleParts[] = {"program", "bytes", "stepper"};

std::string caseName(const Case &c) { return std::string("step/") + c.variantName + '/' + c.modeName; }

// The console table, followed by the ratio of each pair of steps.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string &name = run.run_name.function_name;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    medians_[name] = seconds;
            } else {
                samples_[name].push_back(seconds);
                if (const auto columns = run.counters.find("columns"); columns != run.counters.end())
                    settledColumns_[name] = columns->second.value;
            }
        }
    }

    void Finalize() override
    {
        std::FILE *out = stdout;
        std::fflush(out);
        std::fprintf(out, "\nMedian CPU time per generation, %d x %d, about %d %% live:\n", MaxCols, MaxRows,
                     LivePercent);
        for (const Case &c : cases()) {
            const double program = median(caseName(c) + "/program");
            const double bytes = median(caseName(c) + "/bytes");
            const double reference = median(caseName(c) + "/reference");
            if (program <= 0 || bytes <= 0 || reference <= 0)
                continue;
            std::fprintf(out,
                         "  %-11s %-6s  program %8.2f us  bytes %8.2f us  reference %8.2f us"
                         "  reference/program %6.1f  reference/bytes %5.1f\n",
                         c.variantName, c.modeName, program * 1e6, bytes * 1e6, reference * 1e6,
                         reference / program, reference / bytes);
        }
        for (const auto &[variantName, variant] : variants()) {
            const std::string name = std::string("stepper/") + variantName;
            const double early = median(name + "/first-1000") / EarlyGenerations;
            const double settled = median(name + "/settled");
            const double reference = median(std::string("step/") + variantName + "/colour/reference");
            if (early <= 0 || settled <= 0 || reference <= 0)
                continue;
            std::fprintf(out,
                         "  %-11s stepper: first %d generations %6.2f us each (reference/stepper %6.1f),"
                         " after %d %7.3f us (reference/stepper %7.0f, %.1f columns computed)\n",
                         variantName, EarlyGenerations, early * 1e6, reference / early, SettleGenerations,
                         settled * 1e6, reference / settled, settledColumns_[name + "/settled"]);
        }
        std::fprintf(out, "\nRules, all-cells variant: program (colour), bytes (emoji), stepper (first %d, each);"
                          " ratios to Conway's:\n",
                     EarlyGenerations);
        const auto ruleMedian = [&](const NamedRule &rule, const char *part) {
            const double m = median("rule/" + ruleName(rule) + '/' + part);
            return std::string(part) == "stepper" ? m / EarlyGenerations : m;
        };
        const NamedRule &conway = namedRules().front();
        for (const NamedRule &rule : namedRules()) {
            std::fprintf(out, "  %-20s", rule.name);
            for (const char *part : RuleParts) {
                const double time = ruleMedian(rule, part), base = ruleMedian(conway, part);
                if (time > 0 && base > 0)
                    std::fprintf(out, "  %s %7.2f us (%4.2f)", part, time * 1e6, time / base);
            }
            std::fprintf(out, "\n");
        }
        const double restore = median("restore-board");
        if (restore > 0)
            std::fprintf(out, "  restore of the start board (included in the single steps): %.3f us\n",
                         restore * 1e6);
        std::fflush(out);
    }

private:
    // Taken from the aggregates when repetitions are run, else from the single runs.
    double median(const std::string &name)
    {
        if (const auto found = medians_.find(name); found != medians_.end())
            return found->second;
        const auto found = samples_.find(name);
        if (found == samples_.end())
            return 0;
        std::vector<double> values = found->second;
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> settledColumns_;
};

void registerBenchmarks()
{
    for (const Case &c : cases()) {
        benchmark::RegisterBenchmark((caseName(c) + "/program").c_str(), stepBenchmark, &runStep, c.variant,
                                     c.modes, ConwaysLife)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((caseName(c) + "/bytes").c_str(), stepBenchmark, &byteStep, c.variant,
                                     c.modes, ConwaysLife)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((caseName(c) + "/reference").c_str(), stepBenchmark, &referenceStep,
                                     c.variant, c.modes, ConwaysLife)
            ->Unit(benchmark::kMicrosecond);
    }
    DisplayModes colour;
    colour.ColorMode = true;
    DisplayModes emoji;
    emoji.SmileMode = true;
    for (const NamedRule &rule : namedRules()) {
        const std::string name = "rule/" + ruleName(rule);
        benchmark::RegisterBenchmark((name + "/program").c_str(), stepBenchmark, &runStep, StepVariant::All, colour,
                                     rule.rule)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/bytes").c_str(), stepBenchmark, &byteStep, StepVariant::All, emoji,
                                     rule.rule)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/stepper").c_str(), earlyStepperBenchmark, StepVariant::All, rule.rule)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const auto &[variantName, variant] : variants()) {
        const std::string name = std::string("stepper/") + variantName;
        benchmark::RegisterBenchmark((name + "/first-1000").c_str(), earlyStepperBenchmark, variant, ConwaysLife)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/settled").c_str(), settledStepperBenchmark, variant)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("restore-board", restoreBenchmark)->Unit(benchmark::kMicrosecond);
}

} // namespace
} // namespace vetrolia

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    vetrolia::registerBenchmarks();
    vetrolia::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
