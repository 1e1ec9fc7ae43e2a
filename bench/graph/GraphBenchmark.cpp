// What the population graph costs the main window: recording a generation
// and telling the graph (done up to ~900 times a second), and one paint of a
// full series of 10,000 generations (done at most ten times a second).
//   record       PopulationSeries::record into a full ring
//   changed      seriesChanged on a shown graph whose repaint is waiting
//   paint/W      one paint of 10,000 noisy entries into a graph W pixels wide
//   bench_graph --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "core/PopulationSeries.h"
#include "view/PopulationGraph.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <random>

namespace {

using namespace vetrolia;

void fill(PopulationSeries &series)
{
    std::mt19937 rng(20221214u);
    int population = 600;
    for (long long g = 0; g < static_cast<long long>(series.capacity()); ++g) {
        population = std::max(0, population + static_cast<int>(rng() % 41) - 20);
        series.record(g, population);
    }
}

void record(benchmark::State &state)
{
    PopulationSeries series;
    fill(series);
    long long generation = static_cast<long long>(series.capacity());
    for (auto _ : state) {
        series.record(generation, static_cast<int>(generation & 1023));
        ++generation;
    }
    benchmark::DoNotOptimize(series.latest());
}

void changed(benchmark::State &state)
{
    PopulationSeries series;
    fill(series);
    PopulationGraph graph;
    graph.setSeries(&series);
    graph.setRepaintInterval(3'600'000);
    graph.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        graph.seriesChanged();
    if (!graph.repaintPending())
        state.SkipWithError("no repaint was scheduled");
}

void paint(benchmark::State &state)
{
    PopulationSeries series;
    fill(series);
    PopulationGraph graph;
    graph.setSeries(&series);
    graph.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        graph.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(record);
BENCHMARK(changed);
BENCHMARK(paint)->Arg(640)->Arg(1600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
