// The eight ways to turn and mirror a shape, for tests that go through all.
#pragma once

#include "core/Drawing.h"

#include <vector>

inline std::vector<vetrolia::Orientation> allOrientations()
{
    std::vector<vetrolia::Orientation> out;
    for (int turns = 0; turns < 4; ++turns)
        for (bool mirrored : {false, true})
            out.push_back({turns, mirrored});
    return out;
}
