// Life-like rules: which counts of live neighbours bring a dead cell to life
// (birth) and which keep a live cell alive (survival), for counts 0 to 8 of
// the Moore neighbourhood. Conway's Life is B3/S23, the rule every part of
// the program follows unless the user picks another.
//
// Rules are read in the two notations the Life community writes them in:
// "B36/S23" (a letter before each list of digits, any case, either list
// first, the slash optional, a missing list empty: "S23/B36", "B3S23" and
// "B3" are rules too) and "23/36" (survival digits, a slash, birth digits),
// and written as "B36/S23". Files, the tool, the settings dialog and the
// settings file all read rules with parseRule, so each takes the same texts
// and refuses the others for the same reason.
//
// A rule that gives birth on 0 neighbours is refused:
// every dead cell far from any live one would be born, so the empty world
// around the board, which the edge rules count as dead, would have to turn
// live and dead in turns; programs with an unbounded plane simulate that
// with a second rule, which a bounded board with its edge rules cannot.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vetrolia {

struct LifeRule {
    std::uint16_t birth = 1u << 3;                  // bit n: born with n live neighbours
    std::uint16_t survival = (1u << 2) | (1u << 3); // bit n: stays alive with n

    bool bornWith(int n) const { return (birth >> n) & 1u; }
    bool survivesWith(int n) const { return (survival >> n) & 1u; }
    bool isConway() const;

    friend bool operator==(const LifeRule &, const LifeRule &) = default;
};

inline constexpr LifeRule ConwaysLife{};

enum class RuleRefusal {
    Malformed,         // not B.../S..., S.../B... or .../... with digits 0 to 8
    BirthOnNoNeighbour // B0
};

struct RuleRead {
    std::optional<LifeRule> rule;
    RuleRefusal refusal = RuleRefusal::Malformed; // why, when rule is empty
};

// Reads a rule in either notation; blanks around it are ignored.
RuleRead parseRule(std::string_view text);

// "B36/S23": birth and survival digits in ascending order.
std::string ruleText(const LifeRule &rule);

struct NamedRule {
    const char *name;
    LifeRule rule;
};

// The rules the settings dialog offers by name, Conway's first.
std::span<const NamedRule> namedRules();

} // namespace vetrolia
