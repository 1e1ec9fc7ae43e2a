// Choices the fuzz targets derive from their input (split points, screen
// sizes, values to write): they vary from input to input and repeat exactly
// when a saved crash is replayed, which a generator seeded from the clock
// would not.
#pragma once

#include <cstdint>
#include <string_view>

// SplitMix64: small, fast and well mixed, enough for picking test cases.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
};

// FNV-1a over the input: the seed for its choices.
inline std::uint64_t hashOf(std::string_view bytes)
{
    std::uint64_t h = 0xCBF29CE484222325u;
    for (const char b : bytes)
        h = (h ^ static_cast<std::uint8_t>(b)) * 0x100000001B3u;
    return h;
}
