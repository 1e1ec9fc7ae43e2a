// The generation step at the largest board, the program's step against the
// plain reference transcription, in one run so that their ratio is fair.
//
// Every iteration restores the same random board of about 35 % live cells
// before it steps: left to itself a random board thins out within a few dozen
// generations and the figures would drift. "restore-board" measures that
// restore alone, to show how little of each figure it takes.
//
// After the usual table a summary gives, per variant and display mode, the
// median CPU time per generation of both steps and reference / program.
//   bench_step --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "core/GenerationStep.h"
#include "ReferenceStep.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

void stepBenchmark(benchmark::State &state, StepFunction step, StepVariant variant, DisplayModes modes)
{
    auto world = std::make_unique<World>();
    StepContext ctx{world->Matrix, world->NewMatrix, world->texts, FullBoard, modes, false, world->random};
    for (auto _ : state) {
        world->restore();
        step(variant, ctx);
        benchmark::DoNotOptimize(world->Matrix.cells.data());
        benchmark::DoNotOptimize(world->texts.codes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BoardCellCount);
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
            {"inner-cells", StepVariant::Inner, "emoji", emoji}};
}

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
            const double reference = median(caseName(c) + "/reference");
            if (program <= 0 || reference <= 0)
                continue;
            std::fprintf(out, "  %-11s %-6s  program %9.2f us  reference %9.2f us  reference/program %6.1f\n",
                         c.variantName, c.modeName, program * 1e6, reference * 1e6, reference / program);
        }
        const double restore = median("restore-board");
        if (restore > 0)
            std::fprintf(out, "  restore of the start board (included above): %.3f us\n", restore * 1e6);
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
};

void registerBenchmarks()
{
    for (const Case &c : cases()) {
        benchmark::RegisterBenchmark((caseName(c) + "/program").c_str(), stepBenchmark, &runStep, c.variant,
                                     c.modes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((caseName(c) + "/reference").c_str(), stepBenchmark, &referenceStep,
                                     c.variant, c.modes)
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
