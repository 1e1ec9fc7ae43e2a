// The program's single pseudo-random generator.
//
// Everything random in Vetrolia (symbols drawn by the generation step, colours
// painted by the grid, the random preset) draws from one generator so that a
// seeded run is reproducible end to end.
#pragma once

#include <cstdint>
#include <random>

namespace vetrolia {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 5489u) : engine_(seed) {}

    void seed(std::uint32_t value) { engine_.seed(value); }
    void seedFromClock();

    // A uniform whole number from 0 to k - 1; k >= 1.
    int Random(int k) { return std::uniform_int_distribution<int>(0, k - 1)(engine_); }

private:
    std::mt19937 engine_;
};

// The generator the program shares; seeded once at start-up.
RandomGenerator &programRandom();

} // namespace vetrolia
