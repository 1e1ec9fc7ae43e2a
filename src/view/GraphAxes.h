// The axes of the population graph: round-number ticks and the range each
// axis spans.
//
// Ticks fall on multiples of a step of 1, 2 or 5 x 10^k (k >= 0; both
// quantities are whole numbers), the smallest such step that keeps the
// number of intervals within what the axis has room to label. The
// population axis starts at 0 and ends on the first tick at or above the
// largest population, so the line never touches the top; the generation
// axis spans exactly the generations held. Kept free of Qt so the choice can
// be checked on its own.
#pragma once

#include <vector>

namespace vetrolia {

struct AxisTicks {
    long long step = 1;
    // The multiples of step within the range, ascending; none when a short
    // range lies between two of them.
    std::vector<long long> values;
};

// Ticks for [low, high] with at most maxIntervals steps between low and high.
// Preconditions: low <= high; maxIntervals >= 1.
AxisTicks chooseTicks(long long low, long long high, int maxIntervals);

struct AxisRange {
    long long low = 0;
    long long high = 1; // always above low
    AxisTicks ticks;
};

// 0 up to the first tick at or above maxPopulation (at least one step).
AxisRange populationAxis(int maxPopulation, int maxIntervals);
// first..last; a single generation spans first..first + 1.
AxisRange generationAxis(long long first, long long last, int maxIntervals);

} // namespace vetrolia
