/*
 * Loads the logo from its layout, starts its animation and follows it for one and a half rounds.
 * The test advances a given number of steps, then compares the timeline's frame and the logo's
 * scale, so each row builds on the position the previous one reached.
 */
#include <gtest/gtest.h>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Node/LogoNode.h"
#include "Reader/LogoNodeReader.h"
#include "pf/action/ActionTimeline.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/loader/ObjectFactory.h"
#include "pf/scene/Scene.h"
#include "platform/FrameFixture.h"

namespace {

class LogoNodeTest : public SceneFixture {
protected:
};

TEST_F(LogoNodeTest, LogoAnimationLoopsFromFrameZero) {
    auto* logo = dynamic_cast<LogoNode*>(pf::LayoutLoader::createNode("LogoNode.csb", csbNodeLoadCallback));
    ASSERT_NE(logo, nullptr);
    scene_->addChild(logo);
    logo->initAfterCreateNode();
    // The timeline runs as an action on the logo, filed under the logo's own tag, which is how it
    // is found here.
    auto* timeline = dynamic_cast<pf::ActionTimeline*>(logo->getActionByTag(logo->getTag()));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    pf::Node* sprite = logo->getChildByName("logo");
    ASSERT_NE(sprite, nullptr);

    struct Expectation {
        int steps;
        int frame;
        float scale;
    };
    // The layout scales the logo 1.0 -> 1.05 (frame 60) -> 1.0 (frame 119), then loops.
    const Expectation timelineSteps[] = {
        {30, 30, 1.025f}, {30, 60, 1.05f}, {59, 119, 1.0f}, {1, 0, 1.0f}, {60, 60, 1.05f}};
    // Steps add up: 30, 60 and 119, then one more step wraps to frame 0. Frame 30 is halfway up,
    // hence 1.025. The last row repeats frame 60 in the second round, which shows that the scale
    // loops along with the frame counter.
    for (const Expectation& e : timelineSteps) {
        step(e.steps);
        EXPECT_EQ(timeline->getCurrentFrame(), e.frame);
        EXPECT_NEAR(sprite->getScale(), e.scale, 1e-4) << "frame " << e.frame;
    }
    EXPECT_TRUE(timeline->isPlaying());
}

}  // namespace
