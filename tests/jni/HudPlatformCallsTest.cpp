// The machine HUD's calls into the Java part: the screen kept on during an auto-spin
// series (on the next tick, after the player's lock-screen setting) and the exit dialog of
// the back key, as the stand-in bridge class records them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Hud/GameUILayer.h"
#include "Model/User.h"
#include "pf/base/Ref.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/scene/Director.h"

using pf::jni::JavaStandIn;

namespace {

class HudPlatformCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Director::getInstance()->resetForTests();
        JavaStandIn::reset();
        hud_ = GameUILayer::create();
        ASSERT_NE(hud_, nullptr);
        hud_->retain();
    }
    void TearDown() override {
        hud_->release();
        User::getInstance()->setIsLockScreenDuringAuto(false);
        JavaStandIn::reset();
        pf::Director::getInstance()->resetForTests();
    }
    static std::vector<std::string> calls() { return JavaStandIn::takeCalls(); }
    static void step() { pf::Director::getInstance()->step(1.0f / 60); }

    GameUILayer* hud_ = nullptr;
};

struct IdleCase {
    bool lockAllowed;  // the player lets the screen lock during auto-spin
    const char* onCall;
};

TEST_F(HudPlatformCallsTest, AutoSpinKeepsTheScreenOnUnlessThePlayerLetsItLock) {
    const IdleCase cases[] = {
        {false, R"({"method":"idleTimerDisabled","args":[true]})"},
        {true, R"({"method":"idleTimerDisabled","args":[false]})"},
    };
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.lockAllowed);
        User::getInstance()->setIsLockScreenDuringAuto(c.lockAllowed);
        hud_->setIsAutoScroll(true);
        EXPECT_TRUE(calls().empty());  // deferred to the next tick
        step();
        EXPECT_EQ(calls(), std::vector<std::string>{c.onCall});
        hud_->setIsAutoScroll(false);
        step();
        EXPECT_EQ(calls(), std::vector<std::string>{R"({"method":"idleTimerDisabled","args":[false]})"});
    }
}

TEST_F(HudPlatformCallsTest, BackKeyShowsTheExitDialogAndOtherKeysNothing) {
    hud_->onKeyReleased(5, nullptr);
    EXPECT_TRUE(calls().empty());
    hud_->onKeyReleased(6, nullptr);
    EXPECT_EQ(calls(), std::vector<std::string>{R"({"method":"showExitGameDialog","args":[]})"});
}

}  // namespace
