// The population graph: round-number axes, where it draws the line and the
// latest value, the band an oscillation leaves, and repaints folded to one
// per interval however often the series changes.
#include "view/PopulationGraph.h"

#include "core/PopulationSeries.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QSignalSpy>

#include <cmath>

#include <vector>

namespace vetrolia {
namespace {

// ---- axes ----

TEST(GraphAxes, TicksAreRoundNumbersWithinTheRoomGiven)
{
    struct Case {
        long long low, high;
        int maxIntervals;
        long long step;
        std::vector<long long> values;
    };
    const std::vector<Case> cases = {
        {0, 7, 5, 2, {0, 2, 4, 6}},
        {0, 7, 10, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, 100, 5, 20, {0, 20, 40, 60, 80, 100}},
        {0, 100, 4, 50, {0, 50, 100}},
        {0, 12345, 5, 5000, {0, 5000, 10000}},
        {0, 12345, 8, 2000, {0, 2000, 4000, 6000, 8000, 10000, 12000}},
        {37, 37, 5, 1, {37}},                      // a single value
        {1990, 2010, 4, 5, {1990, 1995, 2000, 2005, 2010}},
        {3, 47, 3, 20, {20, 40}},                  // ticks on multiples of the step only
        {8001, 9999, 2, 1000, {9000}},
        {21, 29, 1, 10, {}},                       // between two multiples
        {0, 9'000'000'000'000'000'000LL, 2, 5'000'000'000'000'000'000LL, {0, 5'000'000'000'000'000'000LL}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " in " << c.maxIntervals);
        const AxisTicks ticks = chooseTicks(c.low, c.high, c.maxIntervals);
        EXPECT_EQ(ticks.step, c.step);
        EXPECT_EQ(ticks.values, c.values);
    }
}

TEST(GraphAxes, PopulationAxisRunsFromZeroToTheTickAboveTheLargest)
{
    struct Case {
        int maxPopulation, maxIntervals;
        long long high, step;
    };
    for (const Case c : {Case{7, 5, 8, 2}, {100, 5, 100, 20}, {12345, 5, 15000, 5000}, {101, 5, 150, 50},
                         {42, 5, 50, 10},  // a constant series of 42
                         {0, 5, 1, 1}}) {  // a constant series of empty boards: still a span
        SCOPED_TRACE(testing::Message() << c.maxPopulation << " in " << c.maxIntervals);
        const AxisRange axis = populationAxis(c.maxPopulation, c.maxIntervals);
        EXPECT_EQ(axis.low, 0);
        EXPECT_EQ(axis.high, c.high);
        EXPECT_EQ(axis.ticks.step, c.step);
        ASSERT_FALSE(axis.ticks.values.empty());
        EXPECT_EQ(axis.ticks.values.front(), 0);
        EXPECT_EQ(axis.ticks.values.back(), c.high) << "the top of the axis is labelled";
    }
}

TEST(GraphAxes, GenerationAxisSpansTheGenerationsHeld)
{
    const AxisRange run = generationAxis(1500, 11499, 6);
    EXPECT_EQ(run.low, 1500);
    EXPECT_EQ(run.high, 11499);
    EXPECT_EQ(run.ticks.step, 2000);
    EXPECT_EQ(run.ticks.values, (std::vector<long long>{2000, 4000, 6000, 8000, 10000}));

    // One generation alone still spans an interval.
    const AxisRange single = generationAxis(250, 250, 6);
    EXPECT_EQ(single.low, 250);
    EXPECT_EQ(single.high, 251);
    EXPECT_EQ(single.ticks.values, (std::vector<long long>{250, 251}));
}

// ---- painting ----

class PopulationGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        graph.setSeries(&series);
        graph.resize(420, 300);
        graph.setLineColor(QColor(0xff, 0x00, 0x80));
    }

    // The pixel whose centre pointAt gives.
    QPoint pixelAt(long long generation, int population) const
    {
        const QPointF centre = graph.pointAt(generation, population);
        return {static_cast<int>(std::floor(centre.x())), static_cast<int>(std::floor(centre.y()))};
    }

    // How much of a pixel the line covers, 0 (background) to 1 (line colour
    // alone): the line is antialiased, so where it turns a pixel is a blend.
    double lineShare(const QColor &pixel) const
    {
        const QColor line = graph.lineColor();
        const QColor base = graph.palette().color(QPalette::Base);
        const double channels[3][3] = {{pixel.redF(), line.redF(), base.redF()},
                                       {pixel.greenF(), line.greenF(), base.greenF()},
                                       {pixel.blueF(), line.blueF(), base.blueF()}};
        double along = 0, length = 0;
        for (const auto &c : channels) {
            along += (c[0] - c[2]) * (c[1] - c[2]);
            length += (c[1] - c[2]) * (c[1] - c[2]);
        }
        return along / length;
    }

    // The graph painted into an image, one image pixel per widget pixel.
    QImage picture() { return graph.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    PopulationSeries series{10'000};
    PopulationGraph graph;
};

TEST_F(PopulationGraphTest, LatestValueIsADotInTheLineColourAtItsPlace)
{
    // Rising to 99, then down to 50 at generation 100: the population axis
    // ends at 100, so the latest value lies half-way up the right edge.
    for (int g = 0; g < 100; ++g)
        series.record(g, g);
    series.record(100, 50);
    const QImage image = picture();

    const QRect plot = graph.plotRect();
    ASSERT_TRUE(QRect(QPoint(), graph.size()).contains(plot));
    const QPoint latest(plot.right(), plot.bottom() - (plot.height() - 1) / 2);
    EXPECT_EQ(pixelAt(100, 50), latest);
    EXPECT_EQ(image.pixelColor(latest), graph.lineColor());
    EXPECT_EQ(image.pixelColor(latest + QPoint(-2, 2)), graph.lineColor()) << "a dot, not a point";
    // The line passes the middle of its rise, and nowhere near the top left.
    EXPECT_GE(lineShare(image.pixelColor(pixelAt(50, 50))), 0.5);
    EXPECT_LE(lineShare(image.pixelColor(pixelAt(10, 90))), 0.1);
}

TEST_F(PopulationGraphTest, ShortSpikesShowInEveryPixelColumn)
{
    // 10,000 generations on ~350 pixel columns, ~28 per column: a spike to
    // 90 every 7th generation falls into every column, so each column's line
    // must reach 90 although most generations there have 10.
    for (int g = 0; g < 10'000; ++g)
        series.record(g, g % 7 == 3 ? 90 : 10);
    const QImage image = picture();

    const QRect plot = graph.plotRect();
    const int top = pixelAt(0, 90).y();
    const int bottom = pixelAt(0, 10).y();
    int columnsMissingTheSpike = 0;
    for (int x = plot.left() + 1; x < plot.right() - 1; ++x) {
        if (lineShare(image.pixelColor(x, top)) < 0.5 || lineShare(image.pixelColor(x, (top + bottom) / 2)) < 0.5)
            ++columnsMissingTheSpike;
    }
    EXPECT_EQ(columnsMissingTheSpike, 0);
    EXPECT_LE(lineShare(image.pixelColor(plot.left() + 10, top - 3)), 0.1) << "nothing above the spikes";
}

TEST_F(PopulationGraphTest, NoLineWithoutEntries)
{
    series.record(1, 500);
    series.record(2, 700);
    series.reset();
    const QImage image = picture();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixelColor(x, y), graph.lineColor()) << x << ", " << y;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(PopulationGraphTest, ChangesFoldIntoOneRepaintPerInterval)
{
    graph.show();
    processPendingEvents();
    PaintCounter counter;
    graph.installEventFilter(&counter);
    QSignalSpy refreshed(&graph, &PopulationGraph::refreshed);

    // Within the interval: 800 generations, one repaint waiting and none done.
    graph.setRepaintInterval(3'600'000);
    for (int g = 0; g < 800; ++g) {
        series.record(g, g % 50);
        graph.seriesChanged();
        if (g % 100 == 0)
            processPendingEvents();
    }
    EXPECT_EQ(counter.paints, 0);
    EXPECT_TRUE(graph.repaintPending());

    // The interval passes: exactly one repaint, and nothing after it.
    graph.setRepaintInterval(0);
    processPendingEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_FALSE(graph.repaintPending());
    processPendingEvents();
    EXPECT_EQ(counter.paints, 1);

    // A change after that repaint gets its own.
    series.record(800, 3);
    graph.seriesChanged();
    processPendingEvents();
    EXPECT_EQ(counter.paints, 2);
    EXPECT_EQ(refreshed.count(), 2);
}

TEST_F(PopulationGraphTest, HiddenGraphSchedulesNothing)
{
    series.record(0, 5);
    graph.seriesChanged();
    EXPECT_FALSE(graph.repaintPending());
}

} // namespace
} // namespace vetrolia
