// Reading and writing Life-like rules, and the rules offered by name.
#include "core/Rule.h"
#include "RuleTexts.h"

#include <gtest/gtest.h>

#include <string>

using namespace vetrolia;

namespace {

// Each text is parsed and written back with ruleText, so one comparison covers both directions.
// The canonical form puts births first, sorts the digits and drops repeats: "B33/S32" becomes
// B3/S23. Without letters the survival digits come first, so "23/36" is B36/S23 and "/2" is B2/S.
TEST(Rule, ReadsBothNotationsInAnyCase)
{
    const struct {
        const char *text;
        const char *canonical;
    } cases[] = {
        {"B3/S23", "B3/S23"},   {"b3/s23", "B3/S23"},       {"B3S23", "B3/S23"},   {"  B36/S23\r\n", "B36/S23"},
        {"23/3", "B3/S23"},     {"23/36", "B36/S23"},       {"/2", "B2/S"},        {"B2/S", "B2/S"},
        {"B/S", "B/S"},         {"B3678/S34678", "B3678/S34678"}, {"B33/S32", "B3/S23"}, {"012345678/3", "B3/S012345678"},
        {"S23/B3", "B3/S23"},   {"S23B3", "B3/S23"},        {"B3", "B3/S"},        {"s", "B/S"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const RuleRead read = parseRule(c.text);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(read.rule.has_value());
        EXPECT_EQ(ruleText(*read.rule), c.canonical);
    }
    EXPECT_TRUE(parseRule("B3/S23").rule->isConway());
    EXPECT_FALSE(parseRule("B36/S23").rule->isConway());
}

TEST(Rule, RefusesJunkAndBirthOnNoNeighbour)
{
    // The list holds near misses of accepted texts: "B3" alone reads, but "B3/" does not; "23/3"
    // reads, but "23" has no slash to tell births from survivals. A 9 is refused since a cell has
    // only eight neighbours.
    for (const char *junk : {"", "   ", "B9/S23", "B3/S29", "X3/S23", "B3/S23/", "B3//S23", "3/23/4", "B3/S2 3",
                             "Life", "B3/23", "S23/B3/", "B3/", "B-3/S23", "23", "BB3"}) {
        SCOPED_TRACE(junk);
        const RuleRead read = parseRule(junk);
        EXPECT_FALSE(read.rule.has_value());
        EXPECT_EQ(read.refusal, RuleRefusal::Malformed);
    }
    // These are well formed apart from the 0 among the births, which gets a refusal of its own. In
    // "23/03" it stands after the slash, where the letterless notation keeps births.
    for (const char *b0 : {"B0/S23", "b03/s23", "23/03", "B012345678/S", "b0", "S23/B0"}) {
        SCOPED_TRACE(b0);
        const RuleRead read = parseRule(b0);
        EXPECT_FALSE(read.rule.has_value());
        EXPECT_EQ(read.refusal, RuleRefusal::BirthOnNoNeighbour);
    }
}

// The table every entry point is checked against.
TEST(Rule, ReadsTheSharedTable)
{
    for (const RuleTextCase &c : RuleTexts) {
        SCOPED_TRACE(c.text);
        const RuleRead read = parseRule(c.text);
        // A row without a canonical text is one that must be refused, and only then is its refusal
        // compared.
        if (c.canonical) {
            ASSERT_TRUE(read.rule.has_value());
            EXPECT_EQ(ruleText(*read.rule), c.canonical);
        } else {
            EXPECT_FALSE(read.rule.has_value());
            EXPECT_EQ(read.refusal, c.refusal);
        }
    }
}

TEST(Rule, NamedRulesAreTheCommunitysRulesAndReadBack)
{
    const struct {
        const char *name;
        const char *rule;
    } expected[] = {
        {"Conway", "B3/S23"},         {"HighLife", "B36/S23"},           {"Day & Night", "B3678/S34678"},
        {"Seeds", "B2/S"},            {"Life without Death", "B3/S012345678"}, {"Morley", "B368/S245"},
        {"2x2", "B36/S125"},          {"Replicator", "B1357/S1357"},     {"Maze", "B3/S12345"},
        {"Diamoeba", "B35678/S5678"},
    };
    // The loop indexes both lists with the same i, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(namedRules().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const NamedRule &named = namedRules()[i];
        EXPECT_EQ(std::string(named.name), expected[i].name);
        EXPECT_EQ(ruleText(named.rule), expected[i].rule);
        EXPECT_EQ(parseRule(ruleText(named.rule)).rule, named.rule);
    }
    EXPECT_TRUE(namedRules().front().rule.isConway());
}

} // namespace
