/*
 * Checks SpinReply::read, which validates a spin reply against the machine it was played on. The
 * helpers assemble reply text from stop lists and win entries, and readReply() parses it and reads
 * it for a machine of five reels, three rows and 25 lines. Two levels of strictness are pinned
 * down: bad stop lists refuse the whole reply, while a bad win entry is dropped and the rest is
 * kept.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Model/Config/SceneConfig.h"
#include "Model/Spin/SpinReply.h"
#include "support/PlainMachine.h"

namespace {

// A 3 x 5 machine with 25 lines and the symbols 0 ... 5.
SceneConfig machine() { return pf::test::plainMachine(5); }

// Both arguments are pasted in as raw JSON, so a test can pass a malformed value such as "null".
// The extras after them are fixed and valid, which leaves the pasted parts as the only possible
// reason for a refusal.
std::string withStops(const std::string& stops, const std::string& results = "[]") {
    return R"({"stopSlotId": )" + stops + R"(, "result": )" + results +
           R"(, "addExp": 40, "isUpgrade": true, "upgradeGold": 500,
               "Sales": {"Gold": 1000, "Price": 4.99, "BundleID": "p1", "Gift": 1.5, "ShopType": 6}})";
}

// One inner list per reel, five in total, with symbols from the machine's range 0 to 5.
const char kStops[] = "[[1,2,3],[0,0,0],[5,4,3],[1,1,1],[2,3,4]]";

std::string lineResult(int lineId, const char* cells, const char* active) {
    return R"({"WinType": 1, "WinMultiple": 2, "SameCount": 3, "IsSingleLineResult": true,
               "SingleLineResult": {"LineId": )" +
           std::to_string(lineId) + R"(, "PayLineConfig": )" + cells + R"(, "IsSlotActive": )" + active +
           "}}";
}

std::string screenResult(const char* rows) {
    return R"({"WinType": 3, "WinMultiple": 5, "SameCount": 3, "IsSingleLineResult": false,
               "AllScreenResult": {"ActiveIndex": )" +
           std::string(rows) + "}}";
}

// The document ends with this function, so the checks made afterwards depend on the reply holding
// its own data.
bool readReply(const std::string& json, SpinReply& reply) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    return reply.read(document, machine());
}

}  // namespace

// The single line covers three of the five reels, which is allowed: a line may have fewer cells
// than the machine has reels.
TEST(SpinReply, ReadsStopsResultsAndExtras) {
    SpinReply reply;
    ASSERT_TRUE(
        readReply(withStops(kStops, "[" + lineResult(3, "[1,1,1]", "[true,true,true]") + "]"), reply));
    EXPECT_EQ(reply.stopSlotIds,
              (std::vector<std::vector<int>>{{1, 2, 3}, {0, 0, 0}, {5, 4, 3}, {1, 1, 1}, {2, 3, 4}}));
    ASSERT_EQ(reply.results.size(), 1u);
    EXPECT_EQ(reply.results[0].singleLineResult.lineId, 3);
    EXPECT_EQ(reply.addExp, 40u);
    EXPECT_TRUE(reply.isUpgrade);
    EXPECT_EQ(reply.upgradeGold, 500);
    EXPECT_TRUE(reply.hasSales);
    EXPECT_EQ(reply.sales.ShopType, 6);
    EXPECT_EQ(reply.sales.BundleID, "p1");
    EXPECT_FLOAT_EQ(reply.sales.Price, 4.99f);
}

TEST(SpinReply, RefusesStopListsThatDoNotFitTheMachine) {
    const char* const cases[] = {
        "[[1,2,3],[0,0,0],[5,4,3],[1,1,1]]",              // four lists for five reels
        "[[1,2,3],[0,0,0],[5,4,3],[1,1,1],[2,3,4],[1]]",  // six lists
        "[[1,2,3],[0,0,0],[5,4,9],[1,1,1],[2,3,4]]",      // 9 is no symbol of the machine
        "[[1,2,3],[0,0,0],[5,4,-1],[1,1,1],[2,3,4]]",     // nor is -1
        "[[1,2,3],[0,0,0],[5,4,\"3\"],[1,1,1],[2,3,4]]",  // a text
        "[[1,2,3],[0,0,0],7,[1,1,1],[2,3,4]]",            // a number for a list
        "{}",
        "null",
    };
    for (const char* stops : cases) {
        SpinReply reply;
        EXPECT_FALSE(readReply(withStops(stops), reply)) << stops;
        // A refused reply must leave no partly filled stop lists, even when the fault sits in a
        // later list, as with the 9 in the third.
        EXPECT_TRUE(reply.stopSlotIds.empty()) << stops;
    }
    // The other two refusals concern the root: it is an array, or the stopSlotId key is absent.
    SpinReply reply;
    EXPECT_FALSE(readReply("[1]", reply));
    EXPECT_FALSE(readReply(R"({"result": []})", reply));
}

// The number of lists must equal the number of reels, but the length of a list need not equal the
// three rows. Lists of two and four symbols are stored unchanged.
TEST(SpinReply, KeepsStopListsOfAnotherLength) {
    SpinReply reply;
    ASSERT_TRUE(readReply(withStops("[[1,2],[0,0,0,0],[5,4,3],[1,1,1],[2,3,4]]"), reply));
    EXPECT_EQ(reply.stopSlotIds[0], (std::vector<int>{1, 2}));
    EXPECT_EQ(reply.stopSlotIds[1].size(), 4u);
}

TEST(SpinReply, DropsResultsThatBreakTheMachinesLimitsAndKeepsTheOthersInOrder) {
    const std::string good1 = lineResult(25, "[0,1,2,1,0]", "[true,true,true,false,false]");
    const std::string good2 = screenResult("[[0,2],[],[1]]");
    const std::string bad[] = {
        lineResult(0, "[1,1,1]", "[true,true,true]"),                       // line 0
        lineResult(26, "[1,1,1]", "[true,true,true]"),                      // above MaxLine
        lineResult(3, "[1,1,1,1,1,1]", "[true,true,true,true,true,true]"),  // six reels
        lineResult(3, "[1,1,1]", "[true,true]"),                            // fewer flags than cells
        lineResult(3, "[1,3,1]", "[true,true,true]"),                       // row 3 of 3
        lineResult(3, "[1,-1,1]", "[true,true,true]"),                      // row -1
        screenResult("[[0],[1],[2],[0],[1],[2]]"),                          // six reels
        screenResult("[[0],[3]]"),                                          // row 3
        R"({"WinType": 1})",                                                // malformed
        "42",
    };
    // The bad entries stand between the two good ones, so reading must go on after each drop. The
    // second good entry has WinType 3, and finding it at index 1 proves that the order is kept.
    std::string results = "[" + good1;
    for (const std::string& entry : bad) results += "," + entry;
    results += "," + good2 + "]";
    SpinReply reply;
    ASSERT_TRUE(readReply(withStops(kStops, results), reply));
    ASSERT_EQ(reply.results.size(), 2u);
    EXPECT_EQ(reply.results[0].singleLineResult.lineId, 25);
    EXPECT_EQ(reply.results[1].winType, LineCheckResult::FREE);
}

// Only stopSlotId is required. hasSales tells an absent offer from one that was sent.
TEST(SpinReply, MissingOptionalMembersReadAsDefaults) {
    SpinReply reply;
    ASSERT_TRUE(readReply(std::string(R"({"stopSlotId": )") + kStops + "}", reply));
    EXPECT_TRUE(reply.results.empty());
    EXPECT_EQ(reply.addExp, 0u);
    EXPECT_FALSE(reply.isUpgrade);
    EXPECT_FALSE(reply.hasSales);
}
