/*
 * Chooses a round step for a range and lists its multiples there; the two axis functions settle
 * their range first and then take its ticks from chooseTicks. Differences are taken in unsigned
 * arithmetic, so a range wider than a signed number can hold still works.
 */
#include "view/GraphAxes.h"

#include <algorithm>

namespace vetrolia {

namespace {

// The largest multiple of step at or below value (step > 0).
long long floorToStep(long long value, long long step)
{
    // Division truncates towards zero, so a negative value between multiples needs one step less:
    // -7 with step 5 gives -1, then -2, hence -10.
    long long q = value / step;
    if (value % step != 0 && value < 0)
        --q;
    return q * step;
}

} // namespace

AxisTicks chooseTicks(long long low, long long high, int maxIntervals)
{
    // The span in unsigned arithmetic: it may exceed the signed range.
    const unsigned long long span = static_cast<unsigned long long>(high) - static_cast<unsigned long long>(low);
    const unsigned long long most = static_cast<unsigned long long>(std::max(maxIntervals, 1));
    long long step = 1;
    for (unsigned long long power = 1;; power *= 10) {
        bool found = false;
        for (const unsigned long long factor : {1ULL, 2ULL, 5ULL}) {
            const unsigned long long candidate = factor * power;
            // A partial interval counts as a whole one. For a span of 130 and at most 4 intervals,
            // 20 needs 7 and 50 needs 3, so 50 is chosen.
            const unsigned long long intervals = span / candidate + (span % candidate != 0 ? 1 : 0);
            if (intervals <= most) {
                step = static_cast<long long>(candidate);
                found = true;
                break;
            }
        }
        // 5 x 10^18 is the last round step a long long holds.
        if (found || power == 1'000'000'000'000'000'000ULL) {
            // Reached when even this step gives too many intervals, as the full signed range does
            // with a limit of 1: it needs 4.
            if (!found)
                step = 5'000'000'000'000'000'000LL;
            break;
        }
    }

    AxisTicks ticks;
    ticks.step = step;
    long long first = floorToStep(low, step);
    if (first < low)
        first += step;
    // From 11 to 14 with step 5, the first multiple is 15, so there are no ticks.
    if (first > high)
        return ticks;
    const unsigned long long count = (static_cast<unsigned long long>(high) - static_cast<unsigned long long>(first)) /
                                     static_cast<unsigned long long>(step);
    for (unsigned long long i = 0; i <= count; ++i)
        ticks.values.push_back(static_cast<long long>(static_cast<unsigned long long>(first) +
                                                      i * static_cast<unsigned long long>(step)));
    return ticks;
}

AxisRange populationAxis(int maxPopulation, int maxIntervals)
{
    AxisRange axis;
    const long long most = std::max(maxPopulation, 0);
    const long long step = chooseTicks(0, most, maxIntervals).step;
    axis.low = 0;
    // Negating before and after turns rounding down into rounding up: 130 with step 50 gives 150.
    // An empty population gives 1.
    axis.high = std::max(step, -floorToStep(-most, step)); // up to the next tick, never 0
    axis.ticks = chooseTicks(axis.low, axis.high, maxIntervals);
    return axis;
}

AxisRange generationAxis(long long first, long long last, int maxIntervals)
{
    AxisRange axis;
    axis.low = first;
    // Keeps the range from being zero wide, since positions on the graph are found by dividing by
    // it.
    axis.high = last > first ? last : first + 1;
    axis.ticks = chooseTicks(axis.low, axis.high, maxIntervals);
    return axis;
}

} // namespace vetrolia
