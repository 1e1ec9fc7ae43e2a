// The step variants as test names say them.
#pragma once

#include "core/GenerationStep.h"

#include <string>

inline std::string variantName(vetrolia::StepVariant variant)
{
    switch (variant) {
    case vetrolia::StepVariant::Inner: return "InnerCells";
    case vetrolia::StepVariant::All: return "AllCells";
    case vetrolia::StepVariant::Torus: return "Torus";
    }
    return {};
}
