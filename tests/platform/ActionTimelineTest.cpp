/*
 * Checks how a timeline loaded from a layout file drives the nodes beneath the node it runs on.
 * SetUp writes one JSON layout, builds its node tree and its timeline with separate loader calls,
 * and runs the timeline as an action on the root. The tests then play a named animation or jump to
 * a frame, advance the director with step(), and read the result back from the nodes. At speed 1 a
 * playing timeline moves one frame per step, so the expected values follow from step counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/action/ActionTimeline.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Scene.h"
#include "support/TestEnvironment.h"

namespace {

using pf::ActionTimeline;
using pf::LayoutLoader;
using pf::LogRecorder;
using pf::Node;

// Root tag 1002; "mover" and "twin" carry action tag 12, "other" 13.
const char* const kAnimated = R"({"layout": 1,
  "root": {"kind": "Node", "name": "R", "tag": 1002, "children": [
    {"kind": "Node", "name": "mover", "actionTag": 12},
    {"kind": "Node", "name": "other", "actionTag": 13, "position": [5, 5]},
    {"kind": "Node", "name": "holder", "children": [{"kind": "Node", "name": "twin", "actionTag": 12}]}]},
  "timeline": {"duration": 60, "speed": 1.0,
    "animations": [{"name": "animation0", "start": 0, "end": 59}, {"name": "short", "start": 10, "end": 12}],
    "tracks": [
      {"actionTag": 12, "property": "position", "frames": [{"frame": 0, "value": [568, 160]},
                                                           {"frame": 30, "value": [568, 200]}]},
      {"actionTag": 12, "property": "visible", "frames": [{"frame": 0, "value": true},
                                                          {"frame": 20, "value": false},
                                                          {"frame": 40, "value": true}]},
      {"actionTag": 12, "property": "opacity",
       "frames": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]},
      {"actionTag": 13, "property": "rotation",
       "frames": [{"frame": 0, "value": 0}, {"frame": 10, "value": 90}]},
      {"actionTag": 13, "property": "scale",
       "frames": [{"frame": 0, "value": 1}, {"frame": 10, "value": [2, 3]}]},
      {"actionTag": 13, "property": "color", "frames": [{"frame": 0, "value": [0, 0, 0]},
                                                        {"frame": 10, "value": [100, 200, 255]}]}]}})";

class ActionTimelineTest : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        // Replaces the search paths instead of adding to them, so a layout name can resolve only
        // inside dir_ and a name not written there stays missing.
        pf::FileUtils::getInstance()->setSearchPaths({dir_.path()});
        // Purged here and again in TearDown, so a layout cached under the same name by another
        // test is not served in place of this one.
        LayoutLoader::purgeCache();
        dir_.write("Animated.csb", kAnimated);
        scene_ = pf::Scene::create();
        director()->runWithScene(scene_);
        step();
        root_ = LayoutLoader::createNode("Animated.csb");
        scene_->addChild(root_);
        // The node tree and the timeline come from the same file but are separate objects.
        // runAction joins them, and the tracks then reach their nodes below root_ by action tag.
        timeline_ = LayoutLoader::createTimeline("Animated.csb");
        root_->runAction(timeline_);
    }
    void TearDown() override {
        LayoutLoader::purgeCache();
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        FrameFixture::TearDown();
    }
    // Searches the whole subtree, which is how "twin" is found below "holder". Callers use the
    // result unchecked, so the name must exist in kAnimated.
    Node* node(const char* name) const { return pf::findDescendantByName(root_, name); }
    float moverY() const { return node("mover")->getPositionY(); }

    pf::test::TempDir dir_;
    // These three are plain pointers that the fixture never retains, so a test that removes the
    // root or stops the action must not use them afterwards.
    pf::Scene* scene_ = nullptr;
    Node* root_ = nullptr;
    ActionTimeline* timeline_ = nullptr;

private:
    std::vector<std::string> savedPaths_;
};

// The action tag 1002 is the root's own tag, taken over when the timeline starts. Reaching the end
// frame stops playback but not the action, which stays on the node until it is stopped by tag.
TEST_F(ActionTimelineTest, StartTakesTargetTagAndIsNeverDone) {
    EXPECT_EQ(timeline_->getTag(), 1002);
    EXPECT_EQ(root_->getActionByTag(1002), timeline_);
    timeline_->play("short", false);
    step(30);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_FALSE(timeline_->isDone());
    EXPECT_EQ(root_->getNumberOfRunningActions(), 1u);
    root_->stopActionByTag(1002);
    EXPECT_EQ(root_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, PositionIsInterpolatedFrameByFrame) {
    timeline_->play("animation0", false);
    // The start frame is shown at once; the first advance comes with the next step.
    EXPECT_EQ(timeline_->getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(moverY(), 160);
    for (int k = 1; k <= 40; ++k) {
        step();
        ASSERT_EQ(timeline_->getCurrentFrame(), k);
        // Linear between the keys at 0 and 30, then held: frame 15 gives 160 + 40 * 15 / 30 = 180,
        // and frames 30 to 40 give 200.
        const float expected = k <= 30 ? 160 + 40.f * static_cast<float>(k) / 30 : 200;
        ASSERT_FLOAT_EQ(moverY(), expected) << "frame " << k;
        // "twin" sits one level deeper but has the same action tag as "mover", so one track must
        // move both.
        ASSERT_FLOAT_EQ(node("twin")->getPositionY(), expected) << "frame " << k;
        ASSERT_FLOAT_EQ(node("mover")->getPositionX(), 568);
    }
    EXPECT_EQ(node("other")->getPosition(), pf::Vec2(5, 5));  // another action tag
}

// Visibility switches only on a key frame, while opacity is interpolated and cut down to a whole
// number.
TEST_F(ActionTimelineTest, VisibleHoldsAndOpacityTruncates) {
    struct Case {
        int frame;
        bool visible;
        unsigned char opacity;
    };
    // Opacity is 255 * frame / 30 without rounding: frame 1 gives 8.5, stored as 8, and frame 19
    // gives 161.5, stored as 161. Frames 19 and 20 sit on either side of the visibility key at 20,
    // frames 39 and 40 on either side of the key at 40.
    const Case cases[] = {{1, true, 8},     {15, true, 127},  {19, true, 161},
                          {20, false, 170}, {39, false, 255}, {40, true, 255}};
    timeline_->play("animation0", false);
    int at = 0;
    for (const Case& c : cases) {
        // Case frames are absolute, so only the difference is stepped; the cases must stay in
        // ascending order.
        step(c.frame - at);
        at = c.frame;
        EXPECT_EQ(node("mover")->isVisible(), c.visible) << "frame " << c.frame;
        EXPECT_EQ(node("mover")->getOpacity(), c.opacity) << "frame " << c.frame;
    }
}

TEST_F(ActionTimelineTest, RotationScaleAndColorFollowTheirTracks) {
    timeline_->gotoFrameAndPause(5);
    Node* other = node("other");
    EXPECT_FLOAT_EQ(other->getRotation(), 45);
    // The first scale key is the single number 1, which counts for both axes. Halfway to [2, 3]
    // that gives 1.5 and 2.
    EXPECT_FLOAT_EQ(other->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(other->getScaleY(), 2);
    // Colour channels truncate as opacity does: half of 255 is 127.5, stored as 127.
    EXPECT_EQ(other->getColor(), (pf::Color3B{50, 100, 127}));
    timeline_->gotoFrameAndPause(25);  // after the last key: held
    EXPECT_FLOAT_EQ(other->getRotation(), 90);
    EXPECT_EQ(other->getColor(), (pf::Color3B{100, 200, 255}));
}

// On the end frame the animation's own callback runs before the general last-frame callback, and
// both run within the step that reaches it.
TEST_F(ActionTimelineTest, EndIndexAppliesEndValuesRunsCallbacksAndStops) {
    std::vector<std::string> calls;
    std::vector<std::uint64_t> callFrames;
    timeline_->setAnimationEndCallFunc("short", [&] {
        calls.push_back("short");
        callFrames.push_back(frame());
    });
    timeline_->setLastFrameCallFunc([&] { calls.push_back("last"); });
    const std::uint64_t playedAt = frame();
    timeline_->play("short", false);
    EXPECT_EQ(timeline_->getCurrentFrame(), 10);
    step(2);
    EXPECT_EQ(timeline_->getCurrentFrame(), 12);
    EXPECT_EQ(calls, (std::vector<std::string>{"short", "last"}));
    // "short" spans frames 10 to 12, so the end is reached two steps after play.
    EXPECT_EQ(callFrames, std::vector<std::uint64_t>{playedAt + 2});
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_FLOAT_EQ(moverY(), 160 + 40.f * 12 / 30);
    // Further steps must neither move the frame nor repeat a callback.
    step(5);
    EXPECT_EQ(timeline_->getCurrentFrame(), 12);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ActionTimelineTest, LoopWrapsToStartAfterTheEndFrame) {
    int ends = 0;
    timeline_->setAnimationEndCallFunc("short", [&] { ++ends; });
    timeline_->play("short", true);
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        step();
        frames.push_back(timeline_->getCurrentFrame());
    }
    // The end frame is shown for a full step before the wrap, so a loop over frames 10 to 12 takes
    // three steps. Seven steps reach frame 12 twice, hence two end callbacks.
    EXPECT_EQ(frames, (std::vector<int>{11, 12, 10, 11, 12, 10, 11}));
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(timeline_->isPlaying());
    EXPECT_FLOAT_EQ(moverY(), 160 + 40.f * 11 / 30);
}

// Starting playback from inside a step must not use up that same step, or the start frame would be
// skipped.
TEST_F(ActionTimelineTest, PlayDuringStepIsFirstAdvancedInTheNextStep) {
    std::uint64_t playedIn = 0;
    root_->scheduleOnce(
        [&](float) {
            timeline_->play("animation0", false);
            playedIn = frame();
        },
        0, "play");
    step();
    // Confirms that the scheduled callback ran in the step just taken; otherwise frame 0 below
    // would prove nothing.
    ASSERT_EQ(playedIn, frame());
    EXPECT_EQ(timeline_->getCurrentFrame(), 0);
    step();
    EXPECT_EQ(timeline_->getCurrentFrame(), 1);
}

TEST_F(ActionTimelineTest, SpeedPauseResumeAndGotoFrame) {
    timeline_->setTimeSpeed(2);
    timeline_->gotoFrameAndPlay(0, false);
    step(3);
    EXPECT_EQ(timeline_->getCurrentFrame(), 6);
    timeline_->pause();
    step();
    EXPECT_EQ(timeline_->getCurrentFrame(), 6);
    EXPECT_FALSE(timeline_->isPlaying());
    timeline_->resume();
    // The speed of 2 outlives the pause, so one step goes from 6 to 8.
    step();
    EXPECT_EQ(timeline_->getCurrentFrame(), 8);
    timeline_->gotoFrameAndPause(15);
    EXPECT_EQ(timeline_->getCurrentFrame(), 15);
    EXPECT_FLOAT_EQ(moverY(), 180);
    EXPECT_FALSE(timeline_->isPlaying());
    timeline_->gotoFrameAndPlay(58, false);
    // At speed 2 the first step would go from 58 to 60, past the end, so the frame is clamped to
    // 59 and playback stops.
    step(3);
    EXPECT_EQ(timeline_->getCurrentFrame(), 59);  // the last frame, duration - 1
    EXPECT_FALSE(timeline_->isPlaying());
}

TEST_F(ActionTimelineTest, UnknownAnimationAssertsAndChangesNothing) {
    // Parks the timeline on a frame other than 0, so that a failed play which reset the position
    // would show.
    timeline_->gotoFrameAndPause(7);
    timeline_->play("nope", true);
    EXPECT_TRUE(LogRecorder::contains("Assert failed: timeline: no animation nope"));
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(timeline_->getCurrentFrame(), 7);
}

TEST_F(ActionTimelineTest, EndCallbackMayRemoveTheAnimatedNode) {
    timeline_->setLastFrameCallFunc([&] { root_->removeFromParent(); });
    // Looping is on, so after the callback the timeline would normally carry on; it has to cope
    // with its target being gone. The third step runs without the root, and only scene_ is read
    // afterwards.
    timeline_->play("short", true);
    step(3);  // the root is destroyed inside the callback of the second step
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

// Callers get a usable, empty timeline instead of null in both cases; only the unreadable file is
// checked for a log entry.
TEST_F(ActionTimelineTest, FileWithoutTimelineOrUnreadableGivesEmptyTimeline) {
    dir_.write("Still.csb", R"({"root": {"kind": "Node"}})");
    ActionTimeline* still = LayoutLoader::createTimeline("Still.csb");
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->getDuration(), 0);
    EXPECT_FALSE(still->isAnimationInfoExists("animation0"));
    ActionTimeline* missing = LayoutLoader::createTimeline("Missing.csb");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(LogRecorder::contains("layout: cannot read Missing.csb"));
    // Loading the other two files must leave the timeline already running untouched.
    EXPECT_TRUE(timeline_->isAnimationInfoExists("short"));
    EXPECT_EQ(timeline_->getDuration(), 60);
}

}  // namespace
