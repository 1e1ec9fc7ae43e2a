/*
 * Seeds the shared generator from the clock, folding the tick count's high bits into the 32 that
 * are kept.
 */
#include "core/Random.h"

#include <chrono>

namespace vetrolia {

void RandomGenerator::seedFromClock()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

RandomGenerator &programRandom()
{
    static RandomGenerator generator;
    return generator;
}

} // namespace vetrolia
