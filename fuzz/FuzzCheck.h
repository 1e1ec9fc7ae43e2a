// The fuzz targets' assertion. A broken property must stop the run the way a
// sanitizer error does, so libFuzzer saves the input as a crash file; the
// message names the property, since a trap alone only gives a line number.
// Unlike assert(), it stays on whatever the build type.
#pragma once

#include <cstdio>

#define FUZZ_CHECK(condition)                                                                               \
    do {                                                                                                    \
        if (!(condition)) {                                                                                 \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);          \
            __builtin_trap();                                                                               \
        }                                                                                                   \
    } while (false)
