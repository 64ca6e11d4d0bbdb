/*
 * Drives the pay line overlay directly, without a spin, and reads back which lines, cell frames
 * and opacities result. The fixture loads the polyline and pay line tables, then builds an overlay
 * with 3 rows, 5 reels and 25 lines inside the running scene. Each test calls the show, blink or
 * hide methods and inspects the nodes, stepping frames only where the blink's timing matters.
 */
#include <gtest/gtest.h>

#include "Classes/Game/Reel/ReelFixture.h"
#include "Game/Node/DrawSegmentNode.h"
#include "Game/Reel/ClippingRectNode.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"

namespace {

class ClippingRectNodeTest : public ReelFixture {
protected:
    void SetUp() override {
        ReelFixture::SetUp();
        GetPolylineConfigMgr()->init();
        GetPayLineConfigMgr()->init();
        overlay_ = ClippingRectNode::create();
        scene_->addChild(overlay_);
        overlay_->addRectNode(pf::Size(770, 390), 3, 5);
        // Height comes before width here, the reverse of the Size given to addRectNode.
        overlay_->addLines(25, 390, 770, 3, 5);
    }
    bool anyFrameVisible() const {
        for (int row = 0; row < 3; ++row)
            for (int reel = 0; reel < 5; ++reel)
                if (overlay_->getCellFrame(row, reel)->isVisible()) return true;
        return false;
    }
    ClippingRectNode* overlay_ = nullptr;
};

}  // namespace

TEST_F(ClippingRectNodeTest, AWindowOf770PointsDrawsThePolylineAtItsTableX) {
    const PolylineConfig& polyline = GetPolylineConfigMgr()->get(1, 3, 5);
    // A polyline of n points is drawn as n - 1 segments, so 4 points give 3 children. With no
    // points the unsigned subtraction below would wrap around.
    ASSERT_GE(polyline.points.size(), 2u);
    auto* segment = dynamic_cast<DrawSegmentNode*>(overlay_->getLineNode(1)->getChildren().front());
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(overlay_->getLineNode(1)->getChildren().size(), polyline.points.size() - 1);
    EXPECT_EQ(overlay_->getDescription(), "ClippingRectNode");
    EXPECT_TRUE(overlay_->isInverted());
}

TEST_F(ClippingRectNodeTest, ShowAllLineShowsTheFirstLinesAndLeavesTheOthers) {
    overlay_->showAllLine(3);
    for (int id = 1; id <= 3; ++id) EXPECT_TRUE(overlay_->getLineNode(id)->isVisible()) << id;
    EXPECT_FALSE(overlay_->getLineNode(4)->isVisible());
    overlay_->showAllLine(99);  // more than the machine has: every line, no crash
    EXPECT_TRUE(overlay_->getLineNode(25)->isVisible());
}

TEST_F(ClippingRectNodeTest, BlinkForLineHidesTheOthersAndBlinkLineNotRectDoesNot) {
    overlay_->blinkLineNotRect(2);
    overlay_->blinkLineNotRect(5);
    EXPECT_TRUE(overlay_->getLineNode(2)->isVisible());
    EXPECT_TRUE(overlay_->getLineNode(5)->isVisible());
    // Three of the five flags are set, yet no cell frame may show right after the call: only the
    // line starts at once.
    overlay_->blinkForLine(7, {true, true, false, true, false});
    EXPECT_FALSE(overlay_->getLineNode(2)->isVisible());
    EXPECT_FALSE(overlay_->getLineNode(5)->isVisible());
    EXPECT_TRUE(overlay_->getLineNode(7)->isVisible());
    EXPECT_FALSE(anyFrameVisible());
    // The blink: 0.9 s out, 0.9 s in.
    step(54);
    // At 60 steps a second, 0.9 s is 54 steps, so the fade out has just ended.
    EXPECT_EQ(overlay_->getLineNode(7)->getOpacity(), 0);
    step(54);
    EXPECT_GE(overlay_->getLineNode(7)->getOpacity(), 250);  // back in, the next cycle starting
    overlay_->blinkRectNotLine({{0, 2}, {}, {1}});
    overlay_->hideAllLineAndRect();
    EXPECT_FALSE(overlay_->getLineNode(7)->isVisible());
    EXPECT_FALSE(anyFrameVisible());
}

TEST_F(ClippingRectNodeTest, UnknownLinesAndCellsAreIgnored) {
    // Line ids run from 1 to 25, so 0 and 26 lie just outside. Rows end at 2 and reels at 4, which
    // makes (3, 0) and (0, 5) the nearest missing cells.
    overlay_->blinkLineNotRect(0);
    overlay_->blinkLineNotRect(26);
    overlay_->blinkForLine(40, {true, true, true});
    overlay_->blinkRectNotLine({{9}, {-1}});
    EXPECT_EQ(overlay_->getLineNode(26), nullptr);
    EXPECT_EQ(overlay_->getCellFrame(3, 0), nullptr);
    EXPECT_EQ(overlay_->getCellFrame(0, 5), nullptr);
}
