/*
 * Checks the rule that turns collected experience into levels. ApplyLevelRule() changes level and
 * experience through pointers, asks one callback for the need of a level and reports each level
 * reached to another. The tests run it over small tables and compare the reported levels with the
 * values left behind.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Model/LevelRule.h"

namespace {

// Applies the rule over `table` (level -> need; absent levels need 0) and returns the
// levels reported, in order.
std::vector<int> apply(const std::map<int, unsigned long long>& table, int maxLevel, int* level,
                       unsigned long long* exp) {
    std::vector<int> reported;
    ApplyLevelRule(
        level, exp, maxLevel,
        [&](int at) {
            // find() leaves the table unchanged and lets an absent level answer 0.
            const auto it = table.find(at);
            return it == table.end() ? 0ULL : it->second;
        },
        [&](int newLevel) { reported.push_back(newLevel); });
    return reported;
}

}  // namespace

TEST(LevelRule, CrossesLevelsAndKeepsTheRemainder) {
    int level = 1;
    unsigned long long exp = 100 + 300 + 42;
    // 442 - 100 = 342 reaches level 2, and 342 - 300 = 42 reaches level 3, the top.
    EXPECT_EQ(apply({{1, 100}, {2, 300}, {3, 600}}, 3, &level, &exp), (std::vector<int>{2, 3}));
    EXPECT_EQ(level, 3);
    EXPECT_EQ(exp, 42u);
}

TEST(LevelRule, StopsWithoutAnyTable) {
    int level = 1;
    unsigned long long exp = 1000;
    EXPECT_TRUE(apply({}, 0, &level, &exp).empty());
    EXPECT_EQ(level, 1);
    EXPECT_EQ(exp, 1000u);
}

TEST(LevelRule, StopsAtALevelWhoseNeedIsZero) {
    int level = 1;
    unsigned long long exp = 5000;
    // Level 1 costs 100 and leaves 4900. Level 2 needs 0, which ends the climb instead of giving a
    // free level.
    EXPECT_EQ(apply({{1, 100}, {2, 0}, {3, 100}}, 3, &level, &exp), (std::vector<int>{2}));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(exp, 4900u);
}

TEST(LevelRule, AtOrAboveTheTopLevelOnlyTheExperienceGrows) {
    struct Case {
        int start;
        int maxLevel;
    };
    // Level 7 has a need of 1 in the table, so it is the maximum of 3 that stops it.
    for (const Case& c : {Case{3, 3}, Case{7, 3}}) {
        int level = c.start;
        unsigned long long exp = 1u << 20;
        EXPECT_TRUE(apply({{1, 1}, {2, 1}, {3, 1}, {7, 1}}, c.maxLevel, &level, &exp).empty());
        EXPECT_EQ(level, c.start);
        EXPECT_EQ(exp, 1u << 20);
    }
}

TEST(LevelRule, ExactNeedMovesUpWithZeroLeft) {
    int level = 1;
    unsigned long long exp = 100;
    EXPECT_EQ(apply({{1, 100}, {2, 300}}, 2, &level, &exp), (std::vector<int>{2}));
    EXPECT_EQ(exp, 0u);
}
