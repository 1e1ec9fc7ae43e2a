// The population series as CSV text.
#include "storage/PopulationCsv.h"

#include <gtest/gtest.h>

#include <climits>

namespace vetrolia {
namespace {

TEST(PopulationCsv, HeaderThenOneLinePerEntryOldestFirst)
{
    PopulationSeries series(3);
    EXPECT_EQ(formatPopulationCsv(series), "generation,population\n");

    series.record(0, 0);
    series.record(1, 12);
    EXPECT_EQ(formatPopulationCsv(series), "generation,population\n0,0\n1,12\n");

    // After wrap-around the oldest entry held comes first.
    series.record(2, 345);
    // The fourth entry in a series with room for three pushes out generation 0, so the rows start
    // at 1. This generation number needs more than 32 bits.
    series.record(10'000'000'000LL, 18000);
    EXPECT_EQ(formatPopulationCsv(series), "generation,population\n1,12\n2,345\n10000000000,18000\n");
}

TEST(PopulationCsv, ExtremeNumbersAreWrittenWhole)
{
    PopulationSeries series(2);
    // LLONG_MIN and INT_MIN have no positive counterpart in their types, so code that printed a
    // sign and then the negated number would overflow on this entry.
    series.record(LLONG_MIN, INT_MIN);
    series.record(LLONG_MAX, INT_MAX);
    EXPECT_EQ(formatPopulationCsv(series), "generation,population\n"
                                           "-9223372036854775808,-2147483648\n"
                                           "9223372036854775807,2147483647\n");
}

} // namespace
} // namespace vetrolia
