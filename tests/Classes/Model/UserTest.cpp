/*
 * Exercises the User singleton through its setters and getters: balances, experience and levels,
 * stored settings, global values, shop prices and lookups. Many tests put the model into a known
 * state, attach an EventRecorder, make one change and compare both the new value and the refresh
 * events posted. The recorder must come after the preparation, or the events of the preparation
 * would be counted. The model is reset around each test, but settings, sound volumes and the
 * virtual clock live in other shared objects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Model/UserTestSupport.h"
#include "Manager/SoundManager.h"
#include "Model/Config/UpgradeConfigMgr.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/base/Clock.h"
#include "pf/base/Log.h"
#include "pf/files/UserDefault.h"

namespace {

// The balance ceiling: additions beyond it stop here.
constexpr unsigned long long kMax = std::numeric_limits<unsigned long long>::max();

class UserTest : public ::testing::Test {
protected:
    void SetUp() override { ResetUserForTest(); }
    void TearDown() override { ResetUserForTest(); }

    User* user_ = User::getInstance();
};

// Global values are set through the instance but read through static functions of User.
void setGlobals(const std::string& json) { User::getInstance()->setGlobalValues(ParseJson(json)); }

}  // namespace

// Balances are unsigned, so plain arithmetic would wrap: 100 - 101 would give a huge number, and
// kMax - 5 plus 6 would give 0. The expected results are 0 and kMax. Gold and tickets follow the
// same rule.
TEST_F(UserTest, GoldAndTicketsSaturateAtZeroAndAtTheMaximum) {
    using Change = std::function<unsigned long long(User*, unsigned long long, unsigned long long)>;
    // Each change sets its own start value first, so the cases do not depend on one another or on
    // their order.
    const Change reduceGold = [](User* u, unsigned long long start, unsigned long long n) {
        u->setGold(start);
        u->reduceGold(n);
        return u->getGold();
    };
    const Change addGold = [](User* u, unsigned long long start, unsigned long long n) {
        u->setGold(start);
        u->addGold(n);
        return u->getGold();
    };
    const Change reduceTicket = [](User* u, unsigned long long start, unsigned long long n) {
        u->setTicket(start);
        u->reduceTicket(n);
        return u->getTicket();
    };
    const Change addTicket = [](User* u, unsigned long long start, unsigned long long n) {
        u->setTicket(start);
        u->addTicket(n);
        return u->getTicket();
    };
    struct Case {
        const char* what;
        // A reference to one of the functions above, which are declared before the table and
        // therefore outlive it.
        const Change& change;
        unsigned long long start, amount, expected;
    };
    const std::vector<Case> cases = {
        {"reduceGold below", reduceGold, 100, 101, 0},         {"reduceGold exact", reduceGold, 100, 100, 0},
        {"reduceGold part", reduceGold, 100, 40, 60},          {"addGold over", addGold, kMax - 5, 6, kMax},
        {"addGold", addGold, 5000000000ULL, 1, 5000000001ULL}, {"reduceTicket below", reduceTicket, 3, 4, 0},
        {"reduceTicket part", reduceTicket, 3, 2, 1},          {"addTicket over", addTicket, kMax, 1, kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(c.change(user_, c.start, c.amount), c.expected) << c.what;
}

// A negative amount is refused and logged, not subtracted. Zero changes nothing and is silent: no
// event and no log line.
TEST_F(UserTest, SignedGoldIsAddedOnlyWhenPositive) {
    struct Case {
        long long amount;
        unsigned long long gold;
        int events;
        bool logged;
    };
    // The last amount is the smallest long long, written as a subtraction because
    // 9223372036854775808 does not fit the type as a literal. Negating it would overflow, so it is
    // a case of its own.
    const std::vector<Case> cases = {{250, 350, 1, false},
                                     {-250, 100, 0, true},
                                     {0, 100, 0, false},
                                     {-9223372036854775807LL - 1, 100, 0, true}};
    for (const Case& c : cases) {
        user_->setGold(100);
        EventRecorder recorder(UserRefreshEvents());
        pf::LogRecorder::clear();
        user_->addSignedGold(c.amount);
        EXPECT_EQ(user_->getGold(), c.gold) << c.amount;
        EXPECT_EQ(recorder.count(NOTIFICATION_REFRESH_USER_GOLD), c.events) << c.amount;
        EXPECT_EQ(pf::LogRecorder::contains("negative amount"), c.logged) << c.amount;
    }
}

// Reducing 10 by 11 ends at 0. The clamping is logged, yet the refresh event is still posted once,
// since the balance did change.
TEST_F(UserTest, ClampedBalanceChangesAreLoggedAndStillRefresh) {
    user_->setGold(10);
    EventRecorder recorder(UserRefreshEvents());
    pf::LogRecorder::clear();
    user_->reduceGold(11);
    EXPECT_TRUE(pf::LogRecorder::contains("User::reduceGold"));
    EXPECT_EQ(recorder.events(), std::vector<std::string>{NOTIFICATION_REFRESH_USER_GOLD});
}

// The complete event list is compared, so an extra event fails as well as a missing one. Setters
// with an empty list must stay silent.
TEST_F(UserTest, EachSetterWithEffectPostsExactlyItsRefreshEvent) {
    struct Case {
        std::function<void(User*)> change;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {[](User* u) { u->setGold(5); }, {NOTIFICATION_REFRESH_USER_GOLD}},
        {[](User* u) { u->addGold(5); }, {NOTIFICATION_REFRESH_USER_GOLD}},
        {[](User* u) { u->reduceGold(5); }, {NOTIFICATION_REFRESH_USER_GOLD}},
        {[](User* u) { u->setTicket(5); }, {NOTIFICATION_REFRESH_USER_TICKET}},
        {[](User* u) { u->addTicket(5); }, {NOTIFICATION_REFRESH_USER_TICKET}},
        {[](User* u) { u->reduceTicket(5); }, {NOTIFICATION_REFRESH_USER_TICKET}},
        {[](User* u) { u->setNickName("Ann"); }, {NOTIFICATION_REFRESH_USER_NICKNAME}},
        {[](User* u) { u->setHeadIndex(4); }, {NOTIFICATION_REFRESH_USER_HEADPIC}},
        {[](User* u) { u->setIsOtherPlayer(false); }, {NOTIFICATION_OTHER_PLAYER}},
        {[](User* u) { u->setIsLockScreenDuringAuto(true); },
         {NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE}},
        {[](User* u) { u->setExp(0); }, {NOTIFICATION_REFRESH_USER_EXP}},
        {[](User* u) { u->setCurrentLevel(9); }, {}},
        {[](User* u) { u->setSpinCount(9); }, {}},
        {[](User* u) { u->setUserId("x"); }, {}},
    };
    // The model is not reset between cases; each one starts from the values left by those before
    // it, with a new recorder.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EventRecorder recorder(UserRefreshEvents());
        cases[i].change(user_);
        EXPECT_EQ(recorder.events(), cases[i].expected) << "case " << i;
    }
}

TEST_F(UserTest, StoredSettingsAreWrittenAndRead) {
    user_->setIsOtherPlayer(false);
    user_->setIsLockScreenDuringAuto(true);
    user_->setIsPlaySound(false);
    user_->setThirdLoginType(User::THIRD_LOGIN_GOOGLE_PLAY);
    pf::UserDefault* store = pf::UserDefault::getInstance();
    store->resetForRestart();
    // The fallback passed for each key is the opposite of the value expected, so a key that was
    // never written makes the check fail.
    EXPECT_FALSE(store->getBoolForKey("USERDEFAULT_OTHER_PLAYER", true));
    EXPECT_TRUE(store->getBoolForKey("USERDEFAULT_LOCK_DURING_AUTO", false));
    EXPECT_FALSE(store->getBoolForKey("USERDEFAULT_PLAY_SOUND", true));
    // The last login type is returned as a plain number; 2 stands for THIRD_LOGIN_GOOGLE_PLAY.
    EXPECT_EQ(user_->getLastThirdLoginType(), 2);
    EXPECT_EQ(user_->getThirdLoginType(), User::THIRD_LOGIN_GOOGLE_PLAY);
    EXPECT_FALSE(user_->getIsOtherPlayer());
    EXPECT_TRUE(user_->getIsLockScreenDuringAuto());
    // The store is a single shared instance, so these three settings are switched back for the
    // tests that follow.
    user_->setIsOtherPlayer(true);
    user_->setIsLockScreenDuringAuto(false);
    user_->setIsPlaySound(true);
}

// Music and effects get different volumes, so a restore that mixed up the two would be noticed.
// Switching off must not lose the values: 0.25 and 0.75 come back when sound is switched on.
TEST_F(UserTest, SoundOffSilencesAndSoundOnRestoresTheSavedVolumes) {
    SoundManager* sound = SoundManager::getInstance();
    sound->setMusic(0.25f);
    sound->setSoundeffect(0.75f);
    user_->setIsPlaySound(false);
    EXPECT_FLOAT_EQ(sound->getMusic(), 0.0f);
    EXPECT_FLOAT_EQ(sound->getSoundeffect(), 0.0f);
    EXPECT_FALSE(user_->getIsPlaySound());
    user_->setIsPlaySound(true);
    EXPECT_FLOAT_EQ(sound->getMusic(), 0.25f);
    EXPECT_FLOAT_EQ(sound->getSoundeffect(), 0.75f);
    EXPECT_TRUE(user_->getIsPlaySound());
}

TEST_F(UserTest, SetExpZeroIsLevelOneWithOneExpEventAndNoLevelEvent) {
    // Starts with some experience, so that the reset to level 1 has something to undo.
    user_->setExp(5000);
    EventRecorder recorder(UserRefreshEvents());
    user_->setExp(0);
    EXPECT_EQ(user_->getCurrentLevel(), 1);
    EXPECT_EQ(user_->getExpInCurrentLevel(), 0u);
    EXPECT_EQ(recorder.events(), std::vector<std::string>{NOTIFICATION_REFRESH_USER_EXP});
}

// addExp carries the surplus from level to level. With needs of 100 and 200, for example, 10 are
// present and 297 are added; level 1 takes 100, level 2 takes 200, and 7 remain in level 3. Each
// level passed posts its own event, and the experience event comes once, at the end.
TEST_F(UserTest, AddExpAcrossTwoLevelsPostsTwoLevelEventsThenOneExpEvent) {
    const unsigned long long need1 = user_->getUpgradeNeedExp(1);
    const unsigned long long need2 = user_->getUpgradeNeedExp(2);
    // Keeps the unsigned need1 - 10 below from wrapping. The next check makes sure that the
    // remaining 7 do not complete level 3.
    ASSERT_GT(need1, 10u);
    ASSERT_GT(user_->getUpgradeNeedExp(3), 7u);
    user_->addExp(10);
    EventRecorder recorder(UserRefreshEvents());
    user_->addExp(need1 - 10 + need2 + 7);
    EXPECT_EQ(user_->getCurrentLevel(), 3);
    EXPECT_EQ(user_->getExpInCurrentLevel(), 7u);
    EXPECT_EQ(user_->getExp(), need1 + need2 + 7);
    EXPECT_EQ(recorder.events(),
              (std::vector<std::string>{NOTIFICATION_REFRESH_USER_LEVEL, NOTIFICATION_REFRESH_USER_LEVEL,
                                        NOTIFICATION_REFRESH_USER_EXP}));
}

// The total is exactly the need of three levels, so the player stands at level 4 with nothing in
// it: reaching the need is enough to rise.
TEST_F(UserTest, SetExpReplaysEveryLevelFromLevelTwo) {
    const unsigned long long total =
        user_->getUpgradeNeedExp(1) + user_->getUpgradeNeedExp(2) + user_->getUpgradeNeedExp(3);
    user_->setExp(total);
    EventRecorder recorder(UserRefreshEvents());
    // The same total is set again while the level is already 4. Three level events still arrive,
    // because setExp counts up from level 1 each time and does not compare with the old level.
    user_->setExp(total);
    EXPECT_EQ(user_->getCurrentLevel(), 4);
    EXPECT_EQ(user_->getExpInCurrentLevel(), 0u);
    EXPECT_EQ(recorder.count(NOTIFICATION_REFRESH_USER_LEVEL), 3);
    EXPECT_EQ(recorder.events().back(), NOTIFICATION_REFRESH_USER_EXP);
}

TEST_F(UserTest, AtTheTopLevelExperienceOnlyGrows) {
    const int top = GetUpgradeConfigMgr()->getMaxLevel();
    ASSERT_GT(top, 1);
    // Enough for the top level, while the upper half of the range stays free so that adding 10
    // does not reach the maximum.
    user_->setExp(kMax / 2);
    ASSERT_EQ(user_->getCurrentLevel(), top);
    const unsigned long long inLevel = user_->getExpInCurrentLevel();
    EventRecorder recorder(UserRefreshEvents());
    user_->addExp(10);
    EXPECT_EQ(user_->getCurrentLevel(), top);
    EXPECT_EQ(user_->getExpInCurrentLevel(), inLevel + 10);
    EXPECT_EQ(recorder.events(), std::vector<std::string>{NOTIFICATION_REFRESH_USER_EXP});
    // Passing the top must not add levels to the configuration as a side effect.
    EXPECT_EQ(GetUpgradeConfigMgr()->getMaxLevel(), top);
}

// Text is converted by its leading number: "12abc" gives 12 and "abc" gives 0. An integer read of
// "0.5" drops the fraction, and 12345678901 is clamped to the largest int. Booleans are kept as
// "1" and "0".
TEST_F(UserTest, GlobalValuesReadTypedWithDefaultsForMissingKeys) {
    setGlobals(R"({"ShopControl": "0", "Empty": "", "Abc": "abc", "Mixed": "12abc", "Neg": "-3",
                   "AgencyDelCastGold": "0.5", "DownloadUrl": "https://dl.example/",
                   "Number": 7, "Big": 12345678901, "Ratio": 0.25, "On": true, "Off": false})");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // The last case matters most to callers: an absent key reads as 1 for an integer, but as 0 for
    // a float and as empty text for a string. A key that is present with empty text gives 0, so
    // the two must not be confused.
    const std::vector<Case> cases = {
        {"ShopControl", 0, 0.0f, "0"},
        {"Empty", 0, 0.0f, ""},
        {"Abc", 0, 0.0f, "abc"},
        {"Mixed", 12, 12.0f, "12abc"},
        {"Neg", -3, -3.0f, "-3"},
        {"AgencyDelCastGold", 0, 0.5f, "0.5"},
        {"DownloadUrl", 0, 0.0f, "https://dl.example/"},
        {"Number", 7, 7.0f, "7"},
        {"Big", std::numeric_limits<int>::max(), 12345678901.0f, "12345678901"},
        {"Ratio", 0, 0.25f, "0.25"},
        {"On", 1, 1.0f, "1"},
        {"Off", 0, 0.0f, "0"},
        {"Missing", 1, 0.0f, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(User::getIntByGlobalValues(c.key), c.asInt) << c.key;
        EXPECT_FLOAT_EQ(User::getFloatByGlobalValues(c.key), c.asFloat) << c.key;
        EXPECT_EQ(User::getStringByGlobalValues(c.key), c.asString) << c.key;
    }
}

// A skipped member behaves like an absent key, hence 1 for "Null" read as an integer. It does not
// stop the others: "Kept" follows the bad members and is still stored.
TEST_F(UserTest, GlobalValuesOfOtherTypesAreSkippedAndLogged) {
    pf::LogRecorder::clear();
    setGlobals(R"({"Null": null, "List": [1], "Object": {"a": 1}, "Kept": "yes"})");
    EXPECT_TRUE(pf::LogRecorder::contains("\"Null\" is neither a string, a number nor a boolean"));
    EXPECT_TRUE(pf::LogRecorder::contains("\"List\""));
    EXPECT_TRUE(pf::LogRecorder::contains("\"Object\""));
    EXPECT_EQ(User::getIntByGlobalValues("Null"), 1);
    EXPECT_EQ(User::getStringByGlobalValues("List"), "");
    EXPECT_EQ(User::getStringByGlobalValues("Kept"), "yes");
}

// Replies are not merged. After the second one ShopControl is absent again and falls back to 1,
// although the first had set it to 0.
TEST_F(UserTest, EachGlobalReplyReplacesTheWholeTable) {
    EXPECT_EQ(User::getIntByGlobalValues("ShopControl"), 1);
    EXPECT_FLOAT_EQ(User::getFloatByGlobalValues("MathGetGoldProportion"), 0.0f);
    EXPECT_EQ(User::getStringByGlobalValues("DownloadUrl"), "");
    setGlobals(R"({"ShopControl": "0"})");
    EXPECT_EQ(User::getIntByGlobalValues("ShopControl"), 0);
    setGlobals(R"({"Other": "2"})");
    EXPECT_EQ(User::getIntByGlobalValues("ShopControl"), 1);
    pf::LogRecorder::clear();
    // A reply that is no object also empties the table: "Other" held 2 and now reads as the
    // default 1.
    setGlobals(R"(["not an object"])");
    EXPECT_TRUE(pf::LogRecorder::contains("is not an object"));
    EXPECT_EQ(User::getIntByGlobalValues("Other"), 1);
}

// The text is a list of channel=machine pairs separated by semicolons. The first pair for channel
// 28 wins, so "28=9;28=4" gives 9. Machine 5 is the answer when the pair is absent, has no
// machine, or the key itself is missing.
TEST_F(UserTest, DefaultMachineIsTheOneOfChannelTwentyEight) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"27=3;28=9", 9}, {"28=9;28=4", 9}, {"28", 5}, {"", 5}, {"27=3", 5}, {"28=12;", 12}};
    for (const auto& [text, expected] : cases) {
        setGlobals("{\"DefuleGameID\": \"" + text + "\"}");
        EXPECT_EQ(user_->getDefuleSceneID(), expected) << text;
    }
    setGlobals("{}");
    EXPECT_EQ(user_->getDefuleSceneID(), 5);
}

// Pieces are separated by "&" and split at "=". The piece b has no price and is dropped, "c=2=3"
// keeps the part between the first two signs, and the later price of a replaces the earlier. The
// caller's second argument is returned for an unknown name.
TEST_F(UserTest, ShopPricesKeepPairsAndDropPiecesWithoutPrice) {
    user_->setAPIShopPrices("a=1&b&c=2=3&a=4");
    EXPECT_EQ(user_->getAPIShopPrice("a", "d"), "4");
    EXPECT_EQ(user_->getAPIShopPrice("b", "d"), "d");
    EXPECT_EQ(user_->getAPIShopPrice("c", "d"), "2");
    EXPECT_EQ(user_->getAPIShopPrice("absent", "$0.99"), "$0.99");
    // An empty text clears the earlier prices.
    user_->setAPIShopPrices("");
    EXPECT_EQ(user_->getAPIShopPrice("a", "d"), "d");
}

TEST_F(UserTest, PublishPermissionMayBeAskedAgainThreeDaysAfterARefusal) {
    pf::UserDefault::getInstance()->deleteValueForKey("UserDefaultKey_FB_Permission_Date");
    // Result 0 blocks further requests, and it does so even after the stored date is deleted.
    // Result 1 starts the waiting time instead.
    user_->setRequestPublishActionResult(0);
    EXPECT_FALSE(user_->canRequestFacebookPublishActionPermission());
    pf::UserDefault::getInstance()->deleteValueForKey("UserDefaultKey_FB_Permission_Date");
    EXPECT_FALSE(user_->canRequestFacebookPublishActionPermission());
    user_->setRequestPublishActionResult(1);
    EXPECT_FALSE(user_->canRequestFacebookPublishActionPermission());
    // 259200 seconds are 3 * 86400, exactly three days. The wait must be longer than that, so the
    // answer changes one second later.
    pf::VirtualClock::advance(259200);
    EXPECT_FALSE(user_->canRequestFacebookPublishActionPermission());
    pf::VirtualClock::advance(1);
    EXPECT_TRUE(user_->canRequestFacebookPublishActionPermission());
    // Without a stored date there is nothing to wait for, and asking is allowed at once.
    pf::UserDefault::getInstance()->deleteValueForKey("UserDefaultKey_FB_Permission_Date");
    EXPECT_TRUE(user_->canRequestFacebookPublishActionPermission());
}

// One thread keeps replacing the id while another copies it. A copy must equal one of the three
// ids in full; a mixture of two counts as foreign. The ids differ in length, and the longest needs
// heap memory, so an unguarded copy could meet a buffer being replaced.
TEST_F(UserTest, UserIdCopyIsReadSafelyFromAnotherThread) {
    const std::vector<std::string> ids = {"", "user-1", "a-much-longer-user-id-that-needs-the-heap-0002"};
    std::atomic<bool> stop{false};
    std::atomic<int> foreign{0};
    // The thread uses local variables by reference, so it has to be joined before they go out of
    // scope.
    std::thread reader([&] {
        while (!stop.load()) {
            const std::string id = user_->getUserIdCopy();
            if (id != ids[0] && id != ids[1] && id != ids[2]) ++foreign;
        }
    });
    for (int round = 0; round < 2000; ++round) user_->setUserId(ids[round % ids.size()]);
    stop = true;
    reader.join();
    user_->setUserId("final-id");
    EXPECT_EQ(foreign.load(), 0);
    std::string seen;
    // A new thread must see the last id written. The join comes before the comparison, so the text
    // is complete when it is read here.
    std::thread([&] { seen = user_->getUserIdCopy(); }).join();
    EXPECT_EQ(seen, "final-id");
    EXPECT_EQ(user_->getUserId(), "final-id");
}

// Lookups by an unknown id return a default record, not an error, so callers have to recognise it
// by sceneId 0 or an empty list.
TEST_F(UserTest, LookupsAnswerDefaultsForUnknownIds) {
    SceneInfo scene;
    scene.sceneId = 7;
    scene.sceneName = "Seven";
    user_->setValidSceneVec({scene});
    EXPECT_EQ(user_->getSceneInfoBySceneID(7).sceneName, "Seven");
    const SceneInfo none = user_->getSceneInfoBySceneID(8);
    EXPECT_EQ(none.sceneId, 0);
    EXPECT_EQ(none.price, 0.0f);
    EXPECT_FALSE(none.open);
    EXPECT_EQ(none.needLevel, 0);
    EXPECT_TRUE(none.sceneName.empty());
    EXPECT_TRUE(user_->getFieldConfigByFieldID("nope").sceneIds.empty());
    user_->setUnlockedPaidSceneID({3, 9});
    EXPECT_TRUE(user_->isScenePaid(9));
    EXPECT_FALSE(user_->isScenePaid(4));
}

// Two user coins share the id "2". Removing it once takes the earlier one, and the entry named
// "second" moves up to index 1. Removing an unknown id from the other list changes nothing.
TEST_F(UserTest, RemovingACoinEntryErasesOnlyTheFirstMatch) {
    FreeCoinsInfo a, b, c;
    a.serverId = "1";
    b.serverId = "2";
    c.serverId = "2";
    c.name = "second";
    user_->setUserCoinsInfos({a, b, c});
    user_->setFreeCoinsInfos({a, b});
    user_->removeUserCoinByID("2");
    user_->removeServerSendFreeCoinByID("1");
    user_->removeServerSendFreeCoinByID("none");
    ASSERT_EQ(user_->getUserCoinsInfos().size(), 2u);
    EXPECT_EQ(user_->getUserCoinsInfos()[1].name, "second");
    ASSERT_EQ(user_->getFreeCoinsInfos().size(), 1u);
    EXPECT_EQ(user_->getFreeCoinsInfos()[0].serverId, "2");
}
