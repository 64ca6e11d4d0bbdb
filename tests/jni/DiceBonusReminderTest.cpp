// The free dice-bonus reminder the game schedules when it goes to the background.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "JavaCalls.h"
#include "Manager/SpecialBonusManager.h"
#include "Utils/Language.h"
#include "pf/base/Clock.h"
#include "pf/jni/JavaStandIn.h"

using pf::jni::JavaStandIn;

namespace {

constexpr long long kStart = 1798761600;  // the virtual clock's start: 2027-01-01 00:00:00

class DiceBonusReminderTest : public ::testing::Test {
protected:
    // The virtual clock is put back to its start, since the expected schedule time is computed
    // from kStart.
    void SetUp() override {
        JavaStandIn::reset();
        pf::VirtualClock::reset();
    }
    // The manager is shared by the whole process, so an empty bonus is received to leave no
    // countdown behind.
    void TearDown() override {
        receive(R"({"Gold": 0, "RemainCollectSecond": 0, "GreenCount": 0})");
        pf::VirtualClock::reset();
        JavaStandIn::reset();
    }

    static void receive(const char* json) {
        rapidjson::Document doc;
        doc.Parse(json);
        SpecialBonusManager::getInstance()->parseSpecialBonus(doc);
    }
};

// Of 3600 seconds received, 600 pass before the call, so 3000 remain and the reminder is stamped
// kStart + 600. The green count of 9 is held at the manager's maximum.
TEST_F(DiceBonusReminderTest, ACountingDownBonusSchedulesReminder100WithTheSecondsLeft) {
    receive(R"({"Gold": 5000, "RemainCollectSecond": 3600, "GreenCount": 9})");
    EXPECT_EQ(SpecialBonusManager::getInstance()->getGreenCount(), SpecialBonusManager::kMaxGreenCount);
    pf::VirtualClock::advance(600);
    SpecialBonusManager::getInstance()->addLocalNotification();
    const Language* language = Language::sharedLanguage();
    // Both times travel as quoted text and only the id is a number. The language strings are
    // inserted without escaping, so the comparison needs them free of quotes and backslashes.
    const std::string expected = "[\"" + language->getStringByKey("SB_LNFCT_TITLE") + "\",\"" +
                                 language->getStringByKey("SB_LNFCT_MSG") + "\",\"" +
                                 std::to_string(kStart + 600) + "\",\"3000\",100]";
    EXPECT_EQ(takeArgsOf("addLocalNotification"), std::vector<std::string>{expected});
}

// The boundary case: 60 seconds received and 60 passed leave exactly 0, which already counts as
// collectable.
TEST_F(DiceBonusReminderTest, NothingIsScheduledOnceTheBonusCanBeCollected) {
    receive(R"({"Gold": 5000, "RemainCollectSecond": 60, "GreenCount": 1})");
    pf::VirtualClock::advance(60);
    SpecialBonusManager::getInstance()->addLocalNotification();
    EXPECT_TRUE(takeArgsOf("addLocalNotification").empty());
}

}  // namespace
