// The rate-us prompt from its packaged layout: building it stores the day it was shown;
// its rate button marks the running app version as rated whatever the server's rate-us
// switch says, without a sound, and closes it. Both settings reach the store's file.

#include <gtest/gtest.h>

#include <string>

#include "Classes/Game/Popup/DialogFixture.h"
#include "Game/Popup/RateUsLayer.h"
#include "Model/RateUsRecord.h"
#include "Model/User.h"
#include "Utils/TimeUtil.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Clock.h"
#include "pf/files/UserDefault.h"
#include "pf/ui/Button.h"

namespace {

// The date key is spelled out here, while the rated key is asked from rate_us::versionKey(),
// because it depends on the running app version.
constexpr char kShowDateKey[] = "RATEUS_SHOW_DATE";

class RateUsLayerTest : public DialogFixture {
protected:
    // Both settings are cleared after the base set-up and again before the base tear-down, so a
    // date or rating stored by one test cannot decide the next.
    void SetUp() override {
        DialogFixture::SetUp();
        forgetSettings();
    }
    void TearDown() override {
        forgetSettings();
        DialogFixture::TearDown();
    }
    // The flush writes the deletions out, so a later storeAfterRestart() cannot bring an old value
    // back from the file.
    static void forgetSettings() {
        auto* store = pf::UserDefault::getInstance();
        store->deleteValueForKey(kShowDateKey);
        store->deleteValueForKey(rate_us::versionKey());
        store->flush();
    }
    RateUsLayer* openPrompt() { return open<RateUsLayer>("RateUsLayer.csb"); }
    // The store as the next launch reads it.
    static pf::UserDefault* storeAfterRestart() {
        pf::UserDefault::getInstance()->resetForRestart();
        return pf::UserDefault::getInstance();
    }
    static std::string today() { return TimeUtil::getInstance()->getTodayTimeStr_Year_Mon_Day(); }
};

TEST_F(RateUsLayerTest, BuildingThePromptOnANewDayReplacesTheStoredShowDate) {
    // An older date is already stored, so the test sees a replacement and not just a first write.
    pf::UserDefault::getInstance()->setStringForKey(kShowDateKey, "1999-11-31");
    // Taken before the clock moves, since today() follows the current time and would give another
    // string later.
    const std::string firstDay = today();
    ASSERT_NE(openPrompt(), nullptr);
    EXPECT_EQ(storeAfterRestart()->getStringForKey(kShowDateKey), firstDay);
    EXPECT_TRUE(rate_us::shownToday());

    // 86,400 seconds is one full day, so the date changes whatever hour the test starts at.
    pf::VirtualClock::advance(24 * 60 * 60);
    // The stored date is untouched at this point; the answer turns false only because the current
    // day no longer matches it.
    EXPECT_FALSE(rate_us::shownToday());
    ASSERT_NE(openPrompt(), nullptr);
    const std::string nextDay = storeAfterRestart()->getStringForKey(kShowDateKey);
    EXPECT_EQ(nextDay, today());
    EXPECT_NE(nextDay, firstDay);
}

TEST_F(RateUsLayerTest, RateMarksTheVersionRatedSilentlyAndClosesWhateverTheSwitchSays) {
    for (bool rateUsSwitch : {false, true}) {
        SCOPED_TRACE(rateUsSwitch ? "switch on" : "switch off");
        // The pass with the switch off leaves the version rated, so without this the
        // versionRated() check of the second pass would fail.
        forgetSettings();
        AppInfo info;
        info.showRateUsDialog = rateUsSwitch;
        info.rateUsUrl = "https://store.example/rate";
        User::getInstance()->setAppInfo(info);
        RateUsLayer* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        ASSERT_NE(prompt->getRateButton(), nullptr);
        EXPECT_FALSE(rate_us::versionRated());
        step(kPopInSteps);
        // Sounds made while opening are dropped, so silent() judges the tap alone.
        pf::audio::SimpleAudio::clearRecordedCalls();
        tapOn(prompt->getRateButton());
        EXPECT_EQ(prompt->getParent(), nullptr);
        EXPECT_TRUE(stack()->getStack().empty());
        EXPECT_TRUE(storeAfterRestart()->getBoolForKey(rate_us::versionKey(), false));
        EXPECT_TRUE(silent());
    }
}

TEST_F(RateUsLayerTest, ClosingWithoutRatingLeavesTheVersionUnrated) {
    RateUsLayer* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getDescription(), "RateUsLayer");
    prompt->closeButtonPressed(nullptr);
    EXPECT_TRUE(stack()->getStack().empty());
    EXPECT_FALSE(storeAfterRestart()->getBoolForKey(rate_us::versionKey(), false));
    // The day was stored when the prompt was built, so closing it without rating does not take it
    // back.
    EXPECT_TRUE(rate_us::shownToday());
}

}  // namespace
