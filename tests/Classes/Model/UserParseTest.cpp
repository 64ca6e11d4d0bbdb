/*
 * Checks how User takes over the members of a login reply. One test hands the whole generated
 * reply to the parse methods in login order and compares the resulting model; the others feed
 * short JSON texts to single methods. They pin down what absent, null and wrongly typed members
 * do, which differs from member to member: some values are kept, others are reset to a default.
 * User is a singleton, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Model/LoginReplyFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/files/UserDefault.h"

namespace {

class UserParseTest : public ::testing::Test {
protected:
    // Reset on both sides: before, so that state from tests outside this fixture has no effect,
    // and after, so that nothing leaks into them.
    void SetUp() override { ResetUserForTest(); }
    void TearDown() override { ResetUserForTest(); }

    // Hands the members of a login reply's "value" to the model in the login order.
    void parseLoginValue(const rapidjson::Value& value) {
        user_->parseUserInfo(value["user"]);
        user_->parseAppInfo(value["app"]);
        // Rooms must come before machines, because a machine takes its fieldId from the rooms
        // known at that moment, and the lobby list depends on that room.
        user_->parseFieldMap(value["fieldList"]);
        user_->parseSceneVec(value["sceneList"]);
        user_->parseFreeCoinInfo(value["freeCoin"]);
        user_->parseUserCoinInfo(value["userCoin"]);
        user_->parseAllBundleID(value["AllBundleID"]);
        user_->parseFortuneWheels(value["fortuneWheel"]);
    }

    // Takes the ids in the order the model lists them, so comparisons check the order too.
    std::vector<int> lobbyIds() const {
        std::vector<int> ids;
        for (const SceneInfo& scene : user_->getValidSceneVec()) ids.push_back(scene.sceneId);
        return ids;
    }

    User* user_ = User::getInstance();
};

// Binary mode prevents line end translation, which could change the size compared below. A file
// that cannot be opened gives an empty string, so a wrong path shows up as a size difference.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(LoginReplyFixture, CommittedFileIsTheGeneratedReplyAndAtLeast50KB) {
    const std::string generated = MakeLoginReplyJson();
    EXPECT_GE(generated.size(), 50u * 1024);
    const std::string committed = readFile(LoginReplyFixturePath());
    EXPECT_EQ(committed.size(), generated.size());
    // A plain boolean comparison keeps a failure from printing two texts of about 58 KB; the size
    // check above gives the first hint.
    EXPECT_TRUE(committed == generated)
        << "tests/fixtures/login_reply.json differs from MakeLoginReplyJson()";
}

TEST_F(UserParseTest, LoginReplyFillsTheWholeModel) {
    const rapidjson::Document doc = ParseJson(readFile(LoginReplyFixturePath()));
    ASSERT_EQ(doc["errorcode"].GetInt(), 0);
    // Created just before parsing, so the counts below cover the events of this reply alone.
    EventRecorder recorder(UserRefreshEvents());
    parseLoginValue(doc["value"]);

    EXPECT_EQ(user_->getGold(), 5000000000ULL);
    EXPECT_EQ(user_->getExp(), 12345u);
    EXPECT_EQ(user_->getUserId(), "u-20270101");
    EXPECT_EQ(user_->getUserIdCopy(), "u-20270101");
    // Parsing the user also stores the id as the last login, outside the model.
    EXPECT_EQ(pf::UserDefault::getInstance()->getStringForKey("UserDefaultKey_LastLoginUserID"),
              "u-20270101");
    EXPECT_EQ(user_->getRechargedGold(), 4294967296ULL);
    EXPECT_EQ(user_->getLoginTime(), 17);
    EXPECT_EQ(user_->getSpinCount(), 4321);
    EXPECT_EQ(user_->getTicket(), 250u);
    EXPECT_EQ(user_->getNickName(), "Player One");
    EXPECT_EQ(user_->getHeadIndex(), 3);
    EXPECT_EQ(user_->getFortuneWheelTimes(), 1);
    EXPECT_EQ(user_->getAgency(), "agency-9");
    EXPECT_EQ(user_->getUnlockedPaidSceneID(), (std::vector<int>{2, 4, 8}));
    // The parse sets many fields, yet each of these five events may be posted only once, so
    // listeners refresh once per reply.
    for (const char* event :
         {NOTIFICATION_REFRESH_USER_GOLD, NOTIFICATION_REFRESH_USER_EXP, NOTIFICATION_REFRESH_USER_TICKET,
          NOTIFICATION_REFRESH_USER_NICKNAME, NOTIFICATION_REFRESH_USER_HEADPIC})
        EXPECT_EQ(recorder.count(event), 1) << event;

    const AppInfo app = user_->getAppInfo();
    EXPECT_FALSE(app.showUpdateDialog);
    EXPECT_TRUE(app.showRateUsDialog);
    EXPECT_TRUE(app.openMatch);
    EXPECT_EQ(app.updateUrl, "https://store.example/app?id=7");
    EXPECT_EQ(app.noticeMessage, "Tournaments start every hour.");

    // Room "3" lists no machine but still counts and can be looked up.
    EXPECT_EQ(user_->getFieldMap().size(), 4u);
    EXPECT_EQ(user_->getFieldMap().at("3").fieldName, "Room 3");
    EXPECT_EQ(lobbyIds(), LoginReplyLobbySceneIds());
    // 4 % 3 is 1 and 4 is not a multiple of 7, so machine 4 is in room "1" alone.
    const SceneInfo fourth = user_->getSceneInfoBySceneID(4);
    EXPECT_EQ(fourth.fieldId, "1");
    EXPECT_FLOAT_EQ(fourth.price, 4.99f);
    EXPECT_EQ(fourth.buyId, "product.machine.4");
    EXPECT_TRUE(fourth.open);

    const std::vector<FreeCoinsInfo> gifts = user_->getFreeCoinsInfos();
    ASSERT_EQ(gifts.size(), 220u);
    // Index 0 is gift k = 1, whose type is 1 + 1 % 3 = 2. Index 4 is k = 5, where GiftType is
    // absent and the default 3 applies; its coin is 5 * 100.
    EXPECT_EQ(gifts[0].giftType, 2);
    EXPECT_EQ(gifts[4].giftType, 3);
    EXPECT_EQ(gifts[4].coin, 500);
    EXPECT_EQ(gifts[4].serverId, "fc-5");
    const std::vector<FreeCoinsInfo> transfers = user_->getUserCoinsInfos();
    ASSERT_EQ(transfers.size(), 220u);
    // The last transfer is k = 220, so its coin is 220 * 1000. The generator gives user coins no
    // GiftType, hence type 3.
    EXPECT_EQ(transfers.back().coin, 220000);
    EXPECT_EQ(transfers.back().serverId, "uc-220");
    EXPECT_EQ(transfers.back().giftType, 3);

    const std::vector<int> prizes = user_->getFortuneWheels();
    ASSERT_EQ(prizes.size(), 16u);
    // The prizes follow the wheel numbers "1" to "16": 1 * 500 first and 16 * 500 = 8000 last.
    EXPECT_EQ(prizes.front(), 500);
    EXPECT_EQ(prizes.back(), 8000);
}

// A new list replaces the old one and is not merged with it: [1, 2] followed by [2, 3] leaves 2
// and 3. Null and an absent key both mean no change, so an empty array is the way to clear the
// list.
TEST_F(UserParseTest, UnlockedMachinesAreReplacedWhenPresentAndKeptWhenNullOrAbsent) {
    user_->parseUserInfo(ParseJson(R"({"UnlockedSceneID": [1, 2]})"));
    user_->parseUserInfo(ParseJson(R"({"UnlockedSceneID": [2, 3]})"));
    EXPECT_EQ(user_->getUnlockedPaidSceneID(), (std::vector<int>{2, 3}));
    user_->parseUserInfo(ParseJson(R"({"UnlockedSceneID": null})"));
    EXPECT_EQ(user_->getUnlockedPaidSceneID(), (std::vector<int>{2, 3}));
    user_->parseUserInfo(ParseJson(R"({})"));
    EXPECT_EQ(user_->getUnlockedPaidSceneID(), (std::vector<int>{2, 3}));
    user_->parseUserInfo(ParseJson(R"({"UnlockedSceneID": []})"));
    EXPECT_TRUE(user_->getUnlockedPaidSceneID().empty());
}

// Here an absent key resets the value, unlike UnlockedSceneID, which keeps its old list. Changing
// both to one rule would break one of the two tests.
TEST_F(UserParseTest, UserWithoutAgencyClearsTheBoundPromoter) {
    user_->parseUserInfo(ParseJson(R"({"Agency": "ag-1"})"));
    EXPECT_EQ(user_->getAgency(), "ag-1");
    user_->parseUserInfo(ParseJson(R"({"Name": "x"})"));
    EXPECT_EQ(user_->getAgency(), "");
}

// The values show where a narrower type would fail. 4294967296 is 2^32 and would become 0 in 32
// bits, 4294967301 would become 5, and 2147483648 is one above the largest signed 32-bit number. A
// negative number reads as 0 instead of wrapping to a huge balance.
TEST_F(UserParseTest, RechargedGoldKeepsTheFull64Bits) {
    const std::vector<std::pair<std::string, unsigned long long>> cases = {
        {"4294967296", 4294967296ULL},
        {"4294967301", 4294967301ULL},
        {"2147483648", 2147483648ULL},
        {"18446744073709551615", 18446744073709551615ULL},
        {"-1", 0}};
    for (const auto& [json, expected] : cases) {
        user_->parseUserInfo(ParseJson("{\"RechargedGold\": " + json + "}"));
        EXPECT_EQ(user_->getRechargedGold(), expected) << json;
    }
}

TEST_F(UserParseTest, WrongTypedUserMembersReadAsDefaultsAndAreLogged) {
    // A non-zero start makes the later check for 0 meaningful: the wrongly typed Gold must
    // overwrite the balance, not leave it.
    user_->setGold(77);
    pf::LogRecorder::clear();
    user_->parseUserInfo(ParseJson(R"({"Gold": "12", "Exp": -5, "UserId": 42, "LoginTimes": 5000000000,
                                       "Lottery": 1.5, "Name": ["x"], "profile": true,
                                       "UnlockedSceneID": [1, "x", 3]})"));
    EXPECT_EQ(user_->getGold(), 0u);
    EXPECT_EQ(user_->getExp(), 0u);
    EXPECT_EQ(user_->getUserId(), "");
    EXPECT_EQ(user_->getLoginTime(), 0);
    EXPECT_EQ(user_->getTicket(), 0u);
    EXPECT_EQ(user_->getNickName(), "");
    EXPECT_EQ(user_->getHeadIndex(), 0);
    // A bad element reads as 0 but keeps its place, so the elements after it do not move.
    EXPECT_EQ(user_->getUnlockedPaidSceneID(), (std::vector<int>{1, 0, 3}));
    // The log names the member and the reason, with the index for a list element. Members that are
    // simply absent, such as SpinCount here, are logged too.
    for (const char* line : {"\"Gold\" is not an integer", "\"Exp\" is out of the uint64 range",
                             "\"UserId\" is not a string", "\"LoginTimes\" is out of the int range",
                             "\"UnlockedSceneID[1]\" is not an integer", "member \"SpinCount\" is missing"})
        EXPECT_TRUE(pf::LogRecorder::contains(line)) << line;
}

// A root that is no object is rejected as a whole. This differs from an object with bad members,
// where the gold would have become 0.
TEST_F(UserParseTest, NonObjectUserIsLoggedAndChangesNothing) {
    user_->setGold(77);
    pf::LogRecorder::clear();
    user_->parseUserInfo(ParseJson(R"([1, 2])"));
    EXPECT_EQ(user_->getGold(), 77u);
    EXPECT_TRUE(pf::LogRecorder::contains("User::parseUserInfo"));
}

// Machine 1 is in rooms "1" and "2" and belongs to "1", although "2" comes first in the JSON, so
// the room id decides and not the array order. Machine 2 is also in "0" and therefore leaves the
// lobby. Machine 3 has no room, 4 is closed and 5 belongs to "2", which leaves 1 and 6.
TEST_F(UserParseTest, MachinesBelongToTheirFirstRoomAndOnlyRoomOneIsListed) {
    user_->parseFieldMap(ParseJson(R"([
        {"FieldID": "2", "FieldName": "b", "MinGold": 0, "MaxGold": 9, "MinBetID": 1, "MaxBetID": 2,
         "SceneIDs": [1, 5]},
        {"FieldID": "1", "FieldName": "a", "MinGold": 0, "MaxGold": 9, "MinBetID": 1, "MaxBetID": 2,
         "SceneIDs": [1, 2, 4, 6]},
        {"FieldID": "0", "FieldName": "z", "MinGold": 0, "MaxGold": 9, "MinBetID": 1, "MaxBetID": 2,
         "SceneIDs": [2]}])"));
    const char* machine = R"({"SceneId": %d, "SceneVersion": "1", "RequireMinAppVersion": "1", "Open": %s,
                              "NeedLevel": 3, "SceneName": "m", "Price": 0, "BuyID": ""})";
    std::string list = "[";
    const std::vector<std::pair<int, const char*>> machines = {{1, "true"},  {2, "true"}, {3, "true"},
                                                               {4, "false"}, {5, "true"}, {6, "true"}};
    for (const auto& [id, open] : machines) {
        char element[256];
        // The filled template must fit into the 256 bytes with its terminator; a longer one would
        // be cut and the JSON would no longer parse.
        std::snprintf(element, sizeof element, machine, id, open);
        // The list starts as "[", so a size above 1 means that an element is already there and a
        // comma is due.
        list += (list.size() > 1 ? "," : "") + std::string(element);
    }
    user_->parseSceneVec(ParseJson(list + "]"));
    EXPECT_EQ(lobbyIds(), (std::vector<int>{1, 6}));
    EXPECT_EQ(user_->getSceneInfoBySceneID(1).fieldId, "1");
    EXPECT_EQ(user_->getSceneInfoBySceneID(1).needLevel, 3);
    EXPECT_TRUE(pf::LogRecorder::contains("---------NeedLevel == 3"));

    // Null keeps the machines already listed, while an empty array removes them.
    user_->parseSceneVec(ParseJson("null"));
    EXPECT_EQ(lobbyIds(), (std::vector<int>{1, 6}));
    user_->parseSceneVec(ParseJson("[]"));
    EXPECT_TRUE(lobbyIds().empty());
}

// Rooms are keyed by their id. The later room replaces the earlier one completely, so machine 1 is
// gone and the lists are not joined.
TEST_F(UserParseTest, RoomsWithTheSameIdKeepTheLaterOne) {
    user_->parseFieldMap(ParseJson(R"([{"FieldID": "1", "FieldName": "first", "SceneIDs": [1]},
                                        {"FieldID": "1", "FieldName": "second", "SceneIDs": [2, 3]}])"));
    ASSERT_EQ(user_->getFieldMap().size(), 1u);
    EXPECT_EQ(user_->getFieldMap().at("1").fieldName, "second");
    EXPECT_EQ(user_->getFieldMap().at("1").sceneIds, (std::vector<int>{2, 3}));
    user_->parseFieldMap(ParseJson("null"));
    EXPECT_EQ(user_->getFieldMap().size(), 1u);
}

// Coin keeps negative amounts and values beyond 32 bits, such as 9000000000. A text in Coin reads
// as 0, but a text in GiftType reads as 3, the same as an absent one.
TEST_F(UserParseTest, GiftListsAreReplacedAndGiftTypeDefaultsToThree) {
    user_->parseFreeCoinInfo(ParseJson(R"([{"Name": "a", "Coin": -20, "ID": "1", "GiftType": 5},
                                            {"Name": "b", "Coin": 9000000000, "ID": "2"},
                                            {"Name": "c", "Coin": "x", "ID": "3", "GiftType": "y"}])"));
    std::vector<FreeCoinsInfo> gifts = user_->getFreeCoinsInfos();
    ASSERT_EQ(gifts.size(), 3u);
    EXPECT_EQ(gifts[0].giftType, 5);
    EXPECT_EQ(gifts[0].coin, -20);
    EXPECT_EQ(gifts[1].giftType, 3);
    EXPECT_EQ(gifts[1].coin, 9000000000LL);
    EXPECT_EQ(gifts[2].coin, 0);
    EXPECT_EQ(gifts[2].giftType, 3);
    user_->parseFreeCoinInfo(ParseJson("[]"));
    EXPECT_TRUE(user_->getFreeCoinsInfos().empty());

    // For user coins the type stays 3 even though the JSON says 1; the key has no effect in this
    // list.
    user_->parseUserCoinInfo(ParseJson(R"([{"Name": "s", "Coin": 10, "ID": "9", "GiftType": 1}])"));
    ASSERT_EQ(user_->getUserCoinsInfos().size(), 1u);
    EXPECT_EQ(user_->getUserCoinsInfos()[0].giftType, 3);
    pf::LogRecorder::clear();
    // A value that is no array empties the list and is logged, so the transfer read just before
    // must disappear.
    user_->parseUserCoinInfo(ParseJson(R"({"not": "an array"})"));
    EXPECT_TRUE(user_->getUserCoinsInfos().empty());
    EXPECT_TRUE(pf::LogRecorder::contains("\"userCoin\" is not an array"));
}

// The result has 16 entries whatever the reply contains, with wheel number n at index n - 1.
// Absent and wrongly typed prizes hold their place with 0, so callers can index by position.
TEST_F(UserParseTest, FortuneWheelMissingPrizesReadZero) {
    user_->parseFortuneWheels(ParseJson(R"({"1": {"Gold": 100}, "2": {"Gold": "x"}, "16": {"Gold": 1600}})"));
    const std::vector<int> prizes = user_->getFortuneWheels();
    ASSERT_EQ(prizes.size(), 16u);
    EXPECT_EQ(prizes[0], 100);
    EXPECT_EQ(prizes[1], 0);
    EXPECT_EQ(prizes[2], 0);
    EXPECT_EQ(prizes[15], 1600);
    // Null does not shrink the list either.
    user_->parseFortuneWheels(ParseJson("null"));
    EXPECT_EQ(user_->getFortuneWheels().size(), 16u);
}

TEST_F(UserParseTest, AppInfoIsLeftAloneForNullAndReadTypedOtherwise) {
    // The text "yes" is not accepted as a boolean, so OpenMatch stays false while the other
    // members of the same object are read.
    user_->parseAppInfo(ParseJson(R"({"ShowUpdateDialog": true, "UpdateUrl": "u", "OpenMatch": "yes"})"));
    EXPECT_TRUE(user_->getAppInfo().showUpdateDialog);
    EXPECT_EQ(user_->getAppInfo().updateUrl, "u");
    EXPECT_FALSE(user_->getAppInfo().openMatch);
    user_->parseAppInfo(ParseJson("null"));
    EXPECT_EQ(user_->getAppInfo().updateUrl, "u");
}
