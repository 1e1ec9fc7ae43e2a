// The population series: the last N entries in order, through wrap-around and
// reset, and the range of what is held.
#include "core/PopulationSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace vetrolia {
namespace {

using Entry = PopulationSeries::Entry;

std::vector<Entry> held(const PopulationSeries &series)
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < series.size(); ++i)
        entries.push_back(series[i]);
    return entries;
}

// Records generations first..last with population 10 * generation.
void recordRun(PopulationSeries &series, long long first, long long last)
{
    for (long long g = first; g <= last; ++g)
        series.record(g, static_cast<int>(10 * g));
}

std::vector<Entry> expectedRun(long long first, long long last)
{
    std::vector<Entry> entries;
    for (long long g = first; g <= last; ++g)
        entries.push_back({g, static_cast<int>(10 * g)});
    return entries;
}

TEST(PopulationSeries, KeepsTheLastEntriesOldestFirst)
{
    // Recorded counts around the capacity of 4: below, exactly, one past,
    // several whole turns of the ring and one more.
    struct Case {
        long long recorded;
        long long firstKept;
    };
    for (const Case c : {Case{1, 1}, {3, 1}, {4, 1}, {5, 2}, {8, 5}, {13, 10}}) {
        SCOPED_TRACE(c.recorded);
        PopulationSeries series(4);
        recordRun(series, 1, c.recorded);
        EXPECT_EQ(held(series), expectedRun(c.firstKept, c.recorded));
        EXPECT_EQ(series.latest(), (Entry{c.recorded, static_cast<int>(10 * c.recorded)}));
        EXPECT_EQ(series.capacity(), 4u);
    }
}

TEST(PopulationSeries, ResetEmptiesItAndRecordingStartsAfresh)
{
    PopulationSeries series(4);
    recordRun(series, 1, 6); // wrapped: the oldest entry is in the middle of the ring
    series.reset();
    EXPECT_TRUE(series.empty());
    EXPECT_EQ(series.size(), 0u);

    recordRun(series, 100, 102);
    EXPECT_EQ(held(series), expectedRun(100, 102));
    recordRun(series, 103, 105);
    EXPECT_EQ(held(series), expectedRun(102, 105));
}

TEST(PopulationSeries, RangeCoversWhatIsHeldOnly)
{
    PopulationSeries series(3);
    series.record(1, 50);
    EXPECT_EQ(series.minPopulation(), 50);
    EXPECT_EQ(series.maxPopulation(), 50);

    series.record(2, 7);
    series.record(3, 900);
    EXPECT_EQ(series.minPopulation(), 7);
    EXPECT_EQ(series.maxPopulation(), 900);

    // The 7 and then the 900 leave the ring.
    series.record(4, 20);
    series.record(5, 30);
    EXPECT_EQ(series.minPopulation(), 20);
    EXPECT_EQ(series.maxPopulation(), 900);
    series.record(6, 25);
    EXPECT_EQ(series.minPopulation(), 20);
    EXPECT_EQ(series.maxPopulation(), 30);

    series.reset();
    series.record(7, 3);
    EXPECT_EQ(series.minPopulation(), 3);
    EXPECT_EQ(series.maxPopulation(), 3) << "entries dropped by reset no longer count";
}

TEST(PopulationSeries, UnrecordTakesBackEveryRecordingInTurn)
{
    // Ten recordings into a ring of 4, each taken back with the entry it
    // pushed out: the series passes back through every state, empty last.
    PopulationSeries series(4);
    std::vector<std::vector<Entry>> before;
    std::vector<std::optional<Entry>> dropped;
    for (long long g = 1; g <= 10; ++g) {
        before.push_back(series.entries());
        dropped.push_back(series.entryToDrop());
        EXPECT_EQ(dropped.back().has_value(), g > 4);
        if (dropped.back()) {
            EXPECT_EQ(*dropped.back(), series[0]) << "the oldest is the one to go";
        }
        series.record(g, static_cast<int>(10 * g));
        EXPECT_EQ(series.entries(), held(series));
    }
    for (std::size_t i = before.size(); i-- > 0;) {
        series.unrecord(dropped[i]);
        EXPECT_EQ(series.entries(), before[i]) << "after taking back generation " << i + 1;
    }
    EXPECT_TRUE(series.empty());

    // Recording goes on as in a series that never had them.
    recordRun(series, 1, 6);
    series.unrecord(Entry{2, 20});
    recordRun(series, 6, 7);
    EXPECT_EQ(series.entries(), expectedRun(4, 7));
}

TEST(PopulationSeries, AssignKeepsTheNewestWithinTheCapacity)
{
    for (const long long count : {0, 2, 4, 7}) {
        SCOPED_TRACE(count);
        PopulationSeries series(4);
        recordRun(series, 100, 105); // wrapped
        series.assign(expectedRun(1, count));
        const long long firstKept = std::max(1LL, count - 3);
        EXPECT_EQ(series.entries(), expectedRun(firstKept, count));
        recordRun(series, count + 1, count + 4);
        EXPECT_EQ(series.entries(), expectedRun(count + 1, count + 4));
    }
}

TEST(PopulationSeries, HoldsTenThousandByDefault)
{
    PopulationSeries series;
    recordRun(series, 0, 10'049);
    EXPECT_EQ(series.size(), 10'000u);
    EXPECT_EQ(series[0].generation, 50);
    EXPECT_EQ(series.latest().generation, 10'049);
}

} // namespace
} // namespace vetrolia
