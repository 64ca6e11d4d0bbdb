/*
 * Checks the bet table of a machine: a test writes a BetConfig.json into the fixture's temporary
 * folder, loads it with init for that game number and then looks bets up by id and by amount.
 * Misses are judged through the log, which the fixture empties before each test.
 */
#include <vector>

#include "ConfigFixture.h"
#include "Model/Config/BetConfigMgr.h"

namespace {

using BetConfigMgrTest = ConfigFixture;

// The gap at id 3 ends the table, so id 4 with its 900 is not loaded. Ids 1 and 2 hold 500 and
// 100, so file order differs from sorted order.
constexpr char kBets[] = R"({"1": {"Bet": 500}, "2": {"Bet": 100}, "4": {"Bet": 900}})";

}  // namespace

TEST_F(BetConfigMgrTest, SortsBetsAndAnswersById) {
    write("GameRes/Game201/Config/BetConfig.json", kBets);
    BetConfigMgr bets;
    ASSERT_TRUE(bets.init(201));
    EXPECT_EQ(bets.getSortedBets(), (std::vector<int>{100, 500}));
    EXPECT_EQ(bets.get(1), 500);
    EXPECT_EQ(bets.get(3), 0);
    EXPECT_EQ(bets.get(4), 0);
    EXPECT_EQ(bets.getMin(), 100);
    EXPECT_EQ(bets.getMax(), 500);
    EXPECT_EQ(bets.getBetIdByBet(100), 2);
    // This has to stand before the lookup of 300, which logs an assertion that stays in the log.
    EXPECT_FALSE(anyAssertion());
    EXPECT_EQ(bets.getBetIdByBet(300), -1);
    EXPECT_TRUE(asserted("getBetIdByBet", ""));
}

TEST_F(BetConfigMgrTest, EqualBetsAnswerTheLowestId) {
    write("GameRes/Game202/Config/BetConfig.json", R"({"1": {"Bet": 7}, "2": {"Bet": 3}, "3": {"Bet": 3}})");
    BetConfigMgr bets;
    ASSERT_TRUE(bets.init(202));
    EXPECT_EQ(bets.getBetIdByBet(3), 2);
}

TEST_F(BetConfigMgrTest, EmptyTableAnswersZero) {
    BetConfigMgr bets;
    EXPECT_EQ(bets.getMin(), 0);
    EXPECT_EQ(bets.getMax(), 0);
    EXPECT_EQ(bets.get(1), 0);
}

TEST_F(BetConfigMgrTest, EveryInitReplacesTheTableAndParseErrorKeepsIt) {
    write("GameRes/Game203/Config/BetConfig.json", kBets);
    write("GameRes/Game204/Config/BetConfig.json", R"({"1": {"Bet": 20}})");
    write("GameRes/Game205/Config/BetConfig.json", R"({"1": {"Bet": )");
    BetConfigMgr bets;
    ASSERT_TRUE(bets.init(203));
    ASSERT_TRUE(bets.init(204));
    EXPECT_EQ(bets.getSortedBets(), std::vector<int>{20});
    // The text stops in the middle of row 1, so the parse fails and the single bet of 20 from game
    // 204 must survive.
    EXPECT_FALSE(bets.init(205));
    EXPECT_TRUE(asserted("init", ""));
    EXPECT_EQ(bets.getSortedBets(), std::vector<int>{20});
}

TEST_F(BetConfigMgrTest, WrongTypedBetReadsZero) {
    write("GameRes/Game206/Config/BetConfig.json", R"({"1": {"Bet": "100"}, "2": {"Bet": 300}})");
    BetConfigMgr bets;
    ASSERT_TRUE(bets.init(206));
    // The string "100" is not converted: its row stays in the table as 0 and sorts before 300.
    EXPECT_EQ(bets.getSortedBets(), (std::vector<int>{0, 300}));
    EXPECT_TRUE(logged("JsonRead: \"Bet\" is not an integer, default used"));
}
