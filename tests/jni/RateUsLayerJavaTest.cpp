// The rate-us prompt against the Java stand-in: its rate button opens the server's store
// page through "openUrlString" whatever the rate-us switch says, and marks the version
// the Java part names; after an app update the new version counts as not rated.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Popup/PopupOpener.h"
#include "Game/Popup/RateUsLayer.h"
#include "JavaSceneFixture.h"
#include "Model/RateUsRecord.h"
#include "Model/User.h"
#include "pf/files/UserDefault.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/ui/Button.h"

using pf::jni::JavaStandIn;

namespace {

constexpr int kPopInSteps = 21;
constexpr char kRateUrl[] = "market://details?id=app.example&ref=rate";

class RateUsLayerJavaTest : public JavaSceneFixture {
protected:
    void SetUp() override {
        JavaSceneFixture::SetUp();
        // A mark left by an earlier run would make a version count as rated before the button was
        // pressed.
        forget({"RATEUS_1.4.0", "RATEUS_1.5.0", "RATEUS_SHOW_DATE"});
    }
    void TearDown() override {
        forget({"RATEUS_1.4.0", "RATEUS_1.5.0", "RATEUS_SHOW_DATE"});
        User::getInstance()->setAppInfo(AppInfo());
        JavaSceneFixture::TearDown();
    }
    static void forget(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) pf::UserDefault::getInstance()->deleteValueForKey(key);
        pf::UserDefault::getInstance()->flush();
    }
    static void setRateUs(bool rateUsSwitch) {
        AppInfo info;
        info.showRateUsDialog = rateUsSwitch;
        info.rateUsUrl = kRateUrl;
        User::getInstance()->setAppInfo(info);
    }
    // Opens the prompt and presses rate; the Java calls the press made.
    std::vector<std::string> rate() {
        RateUsLayer* prompt = openPopup<RateUsLayer>("RateUsLayer.csb", "test", "RateUsLayer");
        EXPECT_NE(prompt, nullptr);
        if (!prompt || !prompt->getRateButton()) return {};
        step(kPopInSteps);
        // Opening the prompt may call Java too; those calls are thrown away here.
        JavaStandIn::takeCalls();
        tapOn(prompt->getRateButton());
        return JavaStandIn::takeCalls();
    }
};

TEST_F(RateUsLayerJavaTest, RateOpensTheStorePageAndMarksTheJavaPartsVersionWhateverTheSwitch) {
    // The order matters: the page is opened first, and the version is asked for once, afterwards.
    const std::vector<std::string> expected = {
        R"({"method":"openUrlString","args":["market://details?id=app.example&ref=rate"]})",
        R"({"method":"getAppVersionName","args":[]})"};
    for (bool rateUsSwitch : {false, true}) {
        SCOPED_TRACE(rateUsSwitch ? "switch on" : "switch off");
        // Without this the mark from the first round would satisfy the check of the second.
        forget({"RATEUS_1.4.0"});
        JavaStandIn::setAnswer("getAppVersionName", "1.4.0");
        setRateUs(rateUsSwitch);
        EXPECT_EQ(rate(), expected);
        // The mark is read back after the restart reset, so it has to have been stored and not
        // merely set.
        pf::UserDefault::getInstance()->resetForRestart();
        EXPECT_TRUE(pf::UserDefault::getInstance()->getBoolForKey("RATEUS_1.4.0", false));
    }
}

TEST_F(RateUsLayerJavaTest, AfterAnAppUpdateTheNewVersionIsNotRatedUntilRatedAgain) {
    JavaStandIn::setAnswer("getAppVersionName", "1.4.0");
    setRateUs(true);
    rate();
    EXPECT_EQ(rate_us::versionKey(), "RATEUS_1.4.0");
    EXPECT_TRUE(rate_us::versionRated());

    // Changing the answer alone changes the key, so the version is asked for afresh and not
    // remembered.
    JavaStandIn::setAnswer("getAppVersionName", "1.5.0");
    EXPECT_EQ(rate_us::versionKey(), "RATEUS_1.5.0");
    EXPECT_FALSE(rate_us::versionRated());
    rate();
    EXPECT_TRUE(rate_us::versionRated());
    // Rating 1.5.0 adds a second mark and leaves the one for 1.4.0 in place.
    EXPECT_TRUE(pf::UserDefault::getInstance()->getBoolForKey("RATEUS_1.4.0", false));
}

}  // namespace
