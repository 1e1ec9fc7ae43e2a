// One full paint of the largest board (180 x 100 cells of 10 x 10 pixels)
// through the grid's real paint path: the viewport rendered into an image,
// palette background included.
//
// Four boards, one per display mode, each with about half of the cells live:
//   colour-hook  no texts; the draw hook fills live cells, grown by 4 px, in
//                one of six colours drawn at random on every paint
//   digits       "1" on live cells
//   chess        a random chess piece on live cells
//   emoji        a random emoji on live cells
// In the three text modes the hook is installed but returns at once, as the
// main window's does outside colour mode.
//   bench_grid --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "view/BoardGrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <random>

namespace {

using namespace vetrolia;

constexpr int CellSize = 10;
constexpr int LivePercent = 50;

enum class Mode { ColourHook, Digits, Chess, Emoji };

struct PaintSetup {
    std::mt19937 rng{20240611u};
    FOMATRIX live;
    CellTexts texts;
    BoardGrid grid;
    QImage image;

    explicit PaintSetup(Mode mode)
    {
        for (int c = 0; c < MaxCols; ++c)
            for (int r = 0; r < MaxRows; ++r) {
                if (static_cast<int>(rng() % 100) >= LivePercent)
                    continue;
                live.set(c, r, true);
                if (mode == Mode::Digits)
                    texts.set(c, r, OneText);
                else if (mode == Mode::Chess)
                    texts.set(c, r, chessText(static_cast<int>(rng() % ChessSymbolCount)));
                else if (mode == Mode::Emoji)
                    texts.set(c, r, smileText(static_cast<int>(rng() % SmileSymbolCount)));
            }

        static const std::array<QColor, 6> colours = {
            QColor(Qt::red),  QColor(Qt::green),   QColor(Qt::blue),
            QColor(Qt::cyan), QColor(Qt::magenta), QColor(Qt::yellow)};
        const bool colourMode = mode == Mode::ColourHook;
        grid.setDrawCellHook([this, colourMode](QPainter &painter, int column, const QRect &bounds, int row) {
            if (!colourMode || !live.alive(column, row))
                return;
            painter.fillRect(bounds.adjusted(-4, -4, 4, 4), colours[rng() % colours.size()]);
        });
        grid.setColumnCount(MaxCols, CellSize);
        grid.setRowCount(MaxRows);
        grid.setRowHeight(CellSize);
        grid.setTextFontSize(CellSize - 4);
        grid.setTexts(&texts);
        const int frame = 2 * grid.frameWidth();
        grid.resize(MaxCols * CellSize + frame, MaxRows * CellSize + frame);
        grid.show();
        QCoreApplication::processEvents();
        image = QImage(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
};

void paintBoard(benchmark::State &state, Mode mode)
{
    PaintSetup setup(mode);
    if (setup.image.size() != QSize(MaxCols * CellSize, MaxRows * CellSize)) {
        state.SkipWithError("the viewport does not show the whole board");
        return;
    }
    // The first paint draws the glyphs into the cache; the program pays that
    // once per font size and colour, not per frame.
    setup.grid.viewport()->render(&setup.image);
    for (auto _ : state) {
        setup.grid.viewport()->render(&setup.image);
        benchmark::DoNotOptimize(setup.image.constBits());
    }
}

BENCHMARK_CAPTURE(paintBoard, colour-hook, Mode::ColourHook)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintBoard, digits, Mode::Digits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintBoard, chess, Mode::Chess)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintBoard, emoji, Mode::Emoji)->Unit(benchmark::kMillisecond);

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
