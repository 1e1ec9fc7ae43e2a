// Rule texts as users and files write them, with what each entry point must
// make of them: the rule, or the reason it is refused. Every place that
// reads a rule (the core's parser, pattern files, the settings file, the
// tool and the settings dialog) is checked against this one table.
#pragma once

#include "core/Rule.h"

#include <optional>

namespace vetrolia {

struct RuleTextCase {
    const char *text;
    const char *canonical; // nullptr: refused
    RuleRefusal refusal = RuleRefusal::Malformed;
};

inline constexpr RuleTextCase RuleTexts[] = {
    {"B3/S23", "B3/S23"},
    {"b36/s23", "B36/S23"},
    {"B3S23", "B3/S23"},
    {"S23/B3", "B3/S23"},
    {"s23b36", "B36/S23"},
    {"23/36", "B36/S23"},
    {"B3", "B3/S"},
    {"S23", "B/S23"},
    {"B3678/S34678", "B3678/S34678"},
    {"B0/S23", nullptr, RuleRefusal::BirthOnNoNeighbour},
    {"b0", nullptr, RuleRefusal::BirthOnNoNeighbour},
    {"S23/B03", nullptr, RuleRefusal::BirthOnNoNeighbour},
    {"23/03", nullptr, RuleRefusal::BirthOnNoNeighbour},
    {"B9/S23", nullptr},
    {"B3/23", nullptr},
    {"B3/S23/", nullptr},
    {"S23/S3", nullptr},
    {"Life", nullptr},
};

} // namespace vetrolia
