// What a picture and an animation of the largest board cost, on the random
// preset (about half the cells live, so nearly every cell changes in the
// first generations and the frames are large):
//   png/10, png/4     one PNG at 10 and 4 pixels a cell
//   gif100/4          a 100-frame GIF at 4 pixels a cell
// The counter "bytes" is the size of the file written.
//   bench_images --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "core/BoardState.h"
#include "images/BoardImages.h"
#include "patterns/Presets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vetrolia;

constexpr BoardSize Largest{MaxCols, MaxRows};

FOMATRIX randomBoard()
{
    BoardState state;
    RandomGenerator random;
    random.seed(20221214u);
    Fomatrix_Random(state.Matrix, state.NewMatrix, Largest, state.Texts, random);
    return state.Matrix;
}

void png(benchmark::State &state)
{
    const FOMATRIX board = randomBoard();
    const int cellSize = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const EncodedImage image = encodeBoardPng(board, Largest, cellSize, plainPictureColours());
        if (!image.ok())
            state.SkipWithError(image.error.c_str());
        bytes = image.bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void gif100(benchmark::State &state)
{
    const FOMATRIX board = randomBoard();
    AnimationRequest request;
    request.size = Largest;
    request.cellSize = static_cast<int>(state.range(0));
    request.frames = 100;
    request.colours = plainPictureColours();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<EncodedImage> image = encodeBoardAnimation(board, request);
        if (!image || !image->ok())
            state.SkipWithError("the animation failed");
        else
            bytes = image->bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(png)->Arg(10)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(gif100)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
