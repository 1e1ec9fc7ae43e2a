// The generation step written out the plain way, as the rules read.
//
// One byte per cell, every neighbour read one at a time through a bounds-checked
// helper, the rule tested case by case, texts written and symbols drawn cell by
// cell, columns outer and rows inner. Nothing here is tuned: it is the yardstick
// the real step (GenerationStep.cpp) is compared with in the tests and measured
// against in the step benchmark, so it must stay easy to check by eye. The
// context's rule decides birth and survival, one count at a time.
#pragma once

#include "core/GenerationStep.h"

namespace vetrolia {

// Runs one generation of the chosen variant on ctx, with the same effects on
// the boards, the texts and the random generator as runStep.
void referenceStep(StepVariant variant, StepContext &ctx);

} // namespace vetrolia
