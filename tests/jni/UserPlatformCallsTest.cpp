// The player model's reports to the Java part: level-ups, the two reminder notifications
// and the store's product ids, as the stand-in bridge class records them.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "JavaCalls.h"
#include "Model/Config/UpgradeConfigMgr.h"
#include "Model/User.h"
#include "Utils/Language.h"
#include "pf/base/Clock.h"
#include "pf/files/UserDefault.h"
#include "pf/jni/JavaStandIn.h"

using pf::jni::JavaStandIn;

namespace {

constexpr long long kStart = 1798761600;  // the virtual clock's start: 2027-01-01 00:00:00, local = UTC

// Runs the shared User instance against the virtual clock and reads back what reached Java. An
// empty user id stands for a player not yet logged in, so SetUp and TearDown both clear it.
class UserPlatformCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaStandIn::reset();
        pf::VirtualClock::reset();
        // Read afresh: a lookup of a missing level by an earlier test of this process
        // leaves a row of zeros, and init keeps a table that holds rows.
        GetUpgradeConfigMgr()->resetForTests();
        ASSERT_TRUE(GetUpgradeConfigMgr()->init());
        user_->setUserId("");
        user_->setFortuneWheelTimes(0);
        setGlobals("{}");
        // The stored login time outlives a test, and the check before login expects its "none"
        // fallback, which needs the key to be absent.
        pf::UserDefault::getInstance()->deleteValueForKey("UserDefaultKey_LastLoginTime");
    }
    void TearDown() override {
        user_->setUserId("");
        setGlobals("{}");
        pf::VirtualClock::reset();
        JavaStandIn::reset();
    }

    void setGlobals(const std::string& json) {
        rapidjson::Document doc;
        doc.Parse(json.c_str());
        user_->setGlobalValues(doc);
    }
    static void setTimeOfDay(int hour, int minute, int second) {
        // Going back to the start first makes the time absolute: a loop that sets 12:00 after
        // 10:30 would otherwise add the two.
        pf::VirtualClock::reset();
        pf::VirtualClock::advance(hour * 3600.0 + minute * 60.0 + second);
    }
    // The recorded arguments of reminder `id` (101: login, 102: lucky wheel) with its localised texts.
    static std::string notification(long long now, long long delay, int id) {
        const Language* language = Language::sharedLanguage();
        const bool login = id == 101;
        const std::string title =
            language->getStringByKey(login ? "USER_LOGIN_LNFCT_TITLE" : "LOTTRY_LNFCT_TITLE");
        const std::string message =
            language->getStringByKey(login ? "USER_LOGIN_LNFCT_MSG" : "LOTTRY_LNFCT_MSG");
        // Time and delay are quoted strings in the record while the id is a bare number; for a
        // login reminder at noon the end reads "1798804800","86400",101].
        return "[\"" + title + "\",\"" + message + "\",\"" + std::to_string(now) + "\",\"" +
               std::to_string(delay) + "\"," + std::to_string(id) + "]";
    }

    User* user_ = User::getInstance();
};

}  // namespace

TEST_F(UserPlatformCallsTest, EachLevelGainedIsReportedWithTheUserIdAndNewLevel) {
    user_->setExp(0);
    user_->setUserId("u-1");
    // Whatever the two setters reported is dropped, so the check sees just the calls made by
    // addExp.
    JavaStandIn::takeCalls();
    // One gain that covers the needs of levels 1 and 2 lifts a player with 0 experience from level
    // 1 to 3. Two reports must follow, one per level in rising order, not a single one for level
    // 3. The needs come from the table that SetUp loaded.
    user_->addExp(user_->getUpgradeNeedExp(1) + user_->getUpgradeNeedExp(2));
    EXPECT_EQ(takeArgsOf("levelUp"), (std::vector<std::string>{R"(["u-1","2"])", R"(["u-1","3"])"}));
    // TearDown leaves the experience alone, so the test puts it back itself.
    user_->setExp(0);
}

TEST_F(UserPlatformCallsTest, BeforeLoginOnlyTheLotteryReminderIsScheduled) {
    setGlobals(R"({"NotificationLotteryHour": "12"})");
    setTimeOfDay(10, 30, 15);
    user_->addLocalNotification();
    const long long now = kStart + 10 * 3600 + 30 * 60 + 15;
    // From 10:30:15 to 12:00:00 is 1 h 29 min 45 s, which is 5385 s.
    EXPECT_EQ(takeArgsOf("addLocalNotification"), std::vector<std::string>{notification(now, 5385, 102)});
    EXPECT_EQ(pf::UserDefault::getInstance()->getStringForKey("UserDefaultKey_LastLoginTime", "none"),
              "none");
}

TEST_F(UserPlatformCallsTest, LotteryReminderAimsAtTheNextConfiguredHour) {
    struct Case {
        int hour, minute, second, wheelTimes;
        long long delay;
    };
    // Noon itself counts as passed, so 12:00:00 waits a whole day (86400) and 13:00:00 waits 23 h
    // (82800). With the wheel used 3 of 3 times before noon the delay is 0, while 2 of 3 keeps
    // 5385; after noon the used-up wheel changes nothing.
    const std::vector<Case> cases = {{10, 30, 15, 0, 5385}, {12, 0, 0, 0, 86400},  {13, 0, 0, 0, 82800},
                                     {10, 30, 15, 3, 0},    {10, 30, 15, 2, 5385}, {13, 0, 0, 3, 82800}};
    setGlobals(R"({"NotificationLotteryHour": "12", "FortuneWheelDailyTimes": "3"})");
    for (const Case& c : cases) {
        setTimeOfDay(c.hour, c.minute, c.second);
        user_->setFortuneWheelTimes(c.wheelTimes);
        user_->addLocalNotification();
        const long long now = kStart + c.hour * 3600 + c.minute * 60 + c.second;
        EXPECT_EQ(takeArgsOf("addLocalNotification"),
                  std::vector<std::string>{notification(now, c.delay, 102)})
            << c.hour << ":" << c.minute << ":" << c.second << " wheel " << c.wheelTimes;
    }
}

TEST_F(UserPlatformCallsTest, AfterLoginTheComeBackReminderUsesTheRewardDaysAndStoresTheTime) {
    struct Case {
        const char* globals;
        long long delay;
    };
    // The come-back delay is the reward days times 86400: 3 gives 259200, and without
    // NotOnlineRewardDate one day applies. The login reminder is recorded ahead of the lottery
    // one, whose 86400 comes from standing exactly at noon.
    for (const Case& c : {Case{R"({"NotificationLotteryHour": "12"})", 86400},
                          Case{R"({"NotificationLotteryHour": "12", "NotOnlineRewardDate": "3"})", 259200}}) {
        setGlobals(c.globals);
        user_->setUserId("u-7");
        setTimeOfDay(12, 0, 0);
        user_->addLocalNotification();
        const long long now = kStart + 12 * 3600;
        EXPECT_EQ(takeArgsOf("addLocalNotification"),
                  (std::vector<std::string>{notification(now, c.delay, 101), notification(now, 86400, 102)}))
            << c.globals;
        EXPECT_EQ(pf::UserDefault::getInstance()->getStringForKey("UserDefaultKey_LastLoginTime"),
                  std::to_string(now));
    }
}

TEST_F(UserPlatformCallsTest, NonEmptyProductIdsGoToTheStoreJoinedByAmpersand) {
    struct Case {
        const char* json;
        std::vector<std::string> calls;
    };
    // Empty strings and non-strings such as 5 are left out of the joined text. An empty array
    // still makes the call, with "", but a null document makes none.
    const std::vector<Case> cases = {
        {R"(["a", "", "b"])", {R"(["a&b"])"}},
        {R"([])", {R"([""])"}},
        {R"(["only", 5])", {R"(["only"])"}},
        {R"(null)", {}},
    };
    for (const Case& c : cases) {
        rapidjson::Document doc;
        doc.Parse(c.json);
        user_->parseAllBundleID(doc);
        EXPECT_EQ(takeArgsOf("initIAPBundleID"), c.calls) << c.json;
    }
}
