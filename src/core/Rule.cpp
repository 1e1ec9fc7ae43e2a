/*
 * Turns rule texts into two bit masks and back. parseRule trims blanks, picks the notation from
 * the first character and moves one cursor through the text, with digits filling the masks; a text
 * counts as a rule only if the cursor ends exactly at its end. ruleText walks the masks from bit 0
 * to bit 8, which sorts the digits and drops duplicates.
 */
#include "core/Rule.h"

#include <cctype>

namespace vetrolia {
namespace {

constexpr LifeRule rule(std::string_view birth, std::string_view survival)
{
    LifeRule r{0, 0};
    // Digit d sets bit d: "36" gives 8 + 64 = 72.
    for (const char d : birth)
        r.birth = static_cast<std::uint16_t>(r.birth | (1u << (d - '0')));
    for (const char d : survival)
        r.survival = static_cast<std::uint16_t>(r.survival | (1u << (d - '0')));
    return r;
}

constexpr NamedRule Named[] = {
    {"Conway", rule("3", "23")},
    {"HighLife", rule("36", "23")},
    {"Day & Night", rule("3678", "34678")},
    {"Seeds", rule("2", "")},
    {"Life without Death", rule("3", "012345678")},
    {"Morley", rule("368", "245")},
    {"2x2", rule("36", "125")},
    {"Replicator", rule("1357", "1357")},
    {"Maze", rule("3", "12345")},
    {"Diamoeba", rule("35678", "5678")},
};

// Reads the digits at text[at...] into bits; false on a digit above 8.
bool digits(std::string_view text, std::size_t &at, std::uint16_t &bits)
{
    // An empty run of digits succeeds and leaves bits unchanged, which is how a missing list
    // becomes an empty one.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const int n = text[at] - '0';
        if (n > 8)
            return false;
        bits = static_cast<std::uint16_t>(bits | (1u << n));
    }
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

bool LifeRule::isConway() const { return *this == ConwaysLife; }

RuleRead parseRule(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // Past the end this yields '\0', which matches neither letter, so callers may look ahead
    // without a bounds check.
    const auto letterAt = [&](std::size_t at) {
        return at < text.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[at]))) : '\0';
    };
    LifeRule read{0, 0};
    std::size_t at = 0;
    bool ok = true;
    if (const char first = letterAt(0); first == 'b' || first == 's') {
        // One or two parts, each a letter and its digits, in either order,
        // a slash between them or none.
        const auto part = [&](char letter) {
            ++at;
            return digits(text, at, letter == 'b' ? read.birth : read.survival);
        };
        ok = part(first);
        const char second = first == 'b' ? 's' : 'b';
        const std::size_t afterFirst = at;
        if (ok && at < text.size() && text[at] == '/')
            ++at;
        // In "B3/S23" the slash moves the cursor from 2 to 3, where the second letter is found. In
        // "B3/" none follows, so the cursor returns to 2, short of the length 3, and the text is
        // refused.
        if (ok && letterAt(at) == second)
            ok = part(second);
        else
            at = afterFirst; // a lone part: a slash after it is left over, and refused
    } else {
        // The slash is required here, since it alone tells survival from birth: "23" is refused,
        // while "23/" has no births.
        ok = digits(text, at, read.survival) && at < text.size() && text[at] == '/';
        if (ok) {
            ++at;
            ok = digits(text, at, read.birth);
        }
    }
    if (!ok || at != text.size())
        return {std::nullopt, RuleRefusal::Malformed};
    // Tested only after the whole text has been read, so "B0x" is reported as Malformed.
    if (read.bornWith(0))
        return {std::nullopt, RuleRefusal::BirthOnNoNeighbour};
    return {read, RuleRefusal::Malformed};
}

std::string ruleText(const LifeRule &rule)
{
    std::string text = "B";
    for (int n = 0; n <= 8; ++n)
        if (rule.bornWith(n))
            text += static_cast<char>('0' + n);
    text += "/S";
    for (int n = 0; n <= 8; ++n)
        if (rule.survivesWith(n))
            text += static_cast<char>('0' + n);
    return text;
}

std::span<const NamedRule> namedRules() { return Named; }

} // namespace vetrolia
