/*
 * Checks an action that moves a loading bar's percent in a straight line to a target over a set
 * time. The fixture puts a bar in the scene, and the tests run the action on it and step frames of
 * 1/60 s. The starting percent comes from the bar itself when the action starts, while the
 * callback reports the bar after updates. Copying, reversing and running on a node of another type
 * are checked as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Action/LoadingBarProgressTo.h"
#include "pf/scene/Scene.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"
#include "platform/FrameFixture.h"

namespace {

class LoadingBarProgressToTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        bar_ = pf::ui::LoadingBar::create();
        scene_->addChild(bar_);
    }

    pf::ui::LoadingBar* bar_ = nullptr;
};

// Going from 20 to 80 takes 120 steps. Step 30 is a quarter of the way, 20 + 60 × 0.25 = 35, step
// 60 gives 50, and step 119 is still just below 80. The callback runs once per step with the bar
// as its argument, and no longer after the end.
TEST_F(LoadingBarProgressToTest, MovesFromTheStartPercentFrameExact) {
    bar_->setPercent(20);
    LoadingBarProgressTo* action = LoadingBarProgressTo::create(2.0f, 80);
    std::vector<pf::ui::LoadingBar*> calls;
    action->setUpdateCallback([&calls](pf::ui::LoadingBar* bar) { calls.push_back(bar); });
    bar_->runAction(action);
    EXPECT_FLOAT_EQ(bar_->getPercent(), 20);
    step(30);
    EXPECT_NEAR(bar_->getPercent(), 35, 1e-3);
    step(30);
    EXPECT_NEAR(bar_->getPercent(), 50, 1e-3);
    step(59);
    EXPECT_LT(bar_->getPercent(), 80);
    step();
    EXPECT_FLOAT_EQ(bar_->getPercent(), 80);
    ASSERT_EQ(calls.size(), 120u);
    for (pf::ui::LoadingBar* bar : calls) EXPECT_EQ(bar, bar_);
    step(5);
    EXPECT_EQ(calls.size(), 120u);
}

// The percent is set after create and before runAction, so 60 must be the starting point: half way
// to 100 is 60 + 40 × 0.5 = 80.
TEST_F(LoadingBarProgressToTest, StartPercentIsReadWhenTheActionStarts) {
    LoadingBarProgressTo* action = LoadingBarProgressTo::create(1.0f, 100);
    action->retain();
    bar_->setPercent(60);
    bar_->runAction(action);
    step(30);
    EXPECT_NEAR(bar_->getPercent(), 80, 1e-3);
    action->release();
}

// Only the copy is run, for its full 30 steps. The counter stays at 0 because a clone starts
// without the callback set on its source.
TEST_F(LoadingBarProgressToTest, CloneKeepsDurationAndTargetButNotTheCallback) {
    LoadingBarProgressTo* action = LoadingBarProgressTo::create(0.5f, 40);
    int calls = 0;
    action->setUpdateCallback([&calls](pf::ui::LoadingBar*) { ++calls; });
    LoadingBarProgressTo* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    bar_->setPercent(0);
    bar_->runAction(copy);
    step(30);
    EXPECT_FLOAT_EQ(bar_->getPercent(), 40);
    EXPECT_EQ(calls, 0);
}

TEST_F(LoadingBarProgressToTest, ReverseIsNotSupported) {
    LoadingBarProgressTo* action = LoadingBarProgressTo::create(0.5f, 40);
    pf::LogRecorder::clear();
    EXPECT_EQ(action->reverse(), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: reverse() not supported in ProgressTo"));
}

// The assertion is logged as soon as runAction is called, before any step. The action then ends
// without calling the callback, so that code is never handed a node that is not a loading bar.
TEST_F(LoadingBarProgressToTest, OtherTargetsAreLoggedAndLeftAlone) {
    pf::ui::Text* text = pf::ui::Text::create("a", "Arial", 20);
    scene_->addChild(text);
    LoadingBarProgressTo* action = LoadingBarProgressTo::create(0.1f, 40);
    int calls = 0;
    action->setUpdateCallback([&calls](pf::ui::LoadingBar*) { ++calls; });
    pf::LogRecorder::clear();
    text->runAction(action);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: "));
    step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(text->getNumberOfRunningActions(), 0u);
}

}  // namespace
