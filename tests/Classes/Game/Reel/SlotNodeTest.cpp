/*
 * Moves a single symbol node through its spin-up and its stop, then checks which picture it shows.
 * startMove accelerates downwards to a top speed; stopMove brakes over a given distance, reports
 * the arrival, climbs back a little and reports the settling on the final y set beforehand. The
 * two callbacks record frame numbers in arrivals_ and settles_, so the tests can check both the
 * moment of each report and that it came once.
 */
#include <gtest/gtest.h>

#include "Classes/Game/Reel/ReelFixture.h"
#include "Game/Reel/SlotNode.h"

namespace {

class SlotNodeTest : public ReelFixture {
protected:
    SlotNode* makeNode() {
        SlotNode* node = SlotNode::createWithSlot(
            symbols_[0], [this](SlotNode*) { arrivals_.push_back(frame()); },
            [this](SlotNode*) { settles_.push_back(frame()); });
        scene_->addChild(node);
        return node;
    }
    std::vector<std::uint64_t> arrivals_;
    std::vector<std::uint64_t> settles_;
};

}  // namespace

// The speed grows by 1000 / 0.6 = 1666.7 a second, so it is about 1972 after 35 frames and is held
// at exactly 2000 from the 36th. The spin-up covers 900 points, its mean speed of 1500 over 0.6 s,
// and the ten frames after it bring the total to about 1235.6.
TEST_F(SlotNodeTest, SpinUpReachesItsTopSpeedExactlyAfterItsTime) {
    SlotNode* node = makeNode();
    node->startMove(1000, 2000, 0.6f);
    EXPECT_FLOAT_EQ(node->getAcceleration(), 1000 / 0.6f);
    step(35);
    EXPECT_LT(node->getCurrentSpeed(), 2000);
    step();  // 36 frames of 1/60 s are 0.6 s
    EXPECT_EQ(node->getCurrentSpeed(), 2000);
    step(10);
    EXPECT_EQ(node->getCurrentSpeed(), 2000);
    // 600 points from the average speed of the spin-up, then 10 frames of 2000 / 60 plus
    // the acceleration term a dt^2 / 2 that the step keeps after the cap.
    EXPECT_NEAR(node->getPositionY(), -(900 + 10 * (2000.0 / 60 + (1000 / 0.6) / 7200)), 0.05);
}

TEST_F(SlotNodeTest, StopArrivesOnceClimbsBackAndSettlesOnItsFinalY) {
    SlotNode* node = makeNode();
    node->setPositionY(700);
    // Deliberately far from where the movement ends: the node arrives near 17 and climbs to about
    // 37, so reading 123 afterwards proves that settling assigns the final y.
    node->setFinalPositionY(123);
    // Equal start and top speeds give no acceleration, so the node moves at 2000 from its first
    // frame.
    node->startMove(2000, 2000, 0.6f);
    step();
    const float y0 = node->getPositionY();
    const std::uint64_t start = frame();
    node->stopMove(2000, 0, 0.6f, 650, 20);
    EXPECT_LT(node->getAcceleration(), 0);
    // a = (2 x 650 - 2 x 2000 x 0.6) / 0.36 = -3055.6: 650 points in exactly 36 frames
    // (still moving down at 2000 + a x 0.6 = 166.7), then 20 points up from rest take
    // sqrt(2 x 20 / 3055.6) = 0.1144 s, that is the 7th frame.
    step(35);
    EXPECT_TRUE(arrivals_.empty());
    step();
    ASSERT_EQ(arrivals_, (std::vector<std::uint64_t>{start + 36}));
    EXPECT_NEAR(node->getPositionY(), y0 - 650, 0.01);
    step(6);
    EXPECT_TRUE(settles_.empty());
    step();
    EXPECT_EQ(settles_, (std::vector<std::uint64_t>{start + 43}));
    EXPECT_EQ(node->getPositionY(), 123);
    // Further frames must neither repeat a callback nor move the settled node.
    step(5);
    EXPECT_EQ(arrivals_.size(), 1u);
    EXPECT_EQ(settles_.size(), 1u);
    EXPECT_EQ(node->getPositionY(), 123);
}

// A frame of 1 s is longer than the whole 0.6 s braking, so the movement has to be cut off at the
// stop distance instead of running past it.
TEST_F(SlotNodeTest, LongFramesLandExactlyOnTheStopDistance) {
    for (float dt : {0.1f, 0.25f, 0.5f, 1.0f}) {
        arrivals_.clear();
        settles_.clear();
        SlotNode* node = makeNode();
        node->setPositionY(1000);
        node->setFinalPositionY(77);
        node->startMove(2000, 2000, 0.6f);
        node->stopMove(2000, 0, 0.6f, 650, 21);
        float arrivedAt = 0;
        const int frames = stepUntil(
            [&] {
                // Read after the frame that reported the arrival. To find 350 there, the rest of
                // that frame must not go into the climb, which starts in the next one. Zero marks
                // a value not read yet.
                if (arrivals_.size() == 1 && arrivedAt == 0) arrivedAt = node->getPositionY();
                return !settles_.empty();
            },
            dt, 50);
        EXPECT_LT(frames, 50) << dt;
        EXPECT_EQ(arrivals_.size(), 1u) << dt;
        EXPECT_NEAR(arrivedAt, 1000 - 650, 0.01) << dt;
        EXPECT_EQ(node->getPositionY(), 77) << dt;
        node->removeFromParent();
    }
}

TEST_F(SlotNodeTest, OrdinaryPictureIgnoresThePositionAndABigSpriteHangsBelowIt) {
    SlotNode* node = makeNode();
    node->reload(symbols_[1], pf::Vec2(40, 65), false);
    ASSERT_NE(node->getSymbolView(), nullptr);
    EXPECT_EQ(node->getBigSymbolView(), nullptr);
    EXPECT_EQ(node->getSymbolView()->getPosition(), pf::Vec2(0, 0));
    EXPECT_EQ(node->getLocalZOrder(), 0);

    node->reload(symbols_[kBigSymbol], pf::Vec2(40, 65), true);
    ASSERT_NE(node->getBigSymbolView(), nullptr);
    EXPECT_EQ(node->getSymbolView(), nullptr);
    // The big picture sits 3 points below the given y, 65 - 3 = 62. Its anchor is the top edge, so
    // it extends down over the rows below, and z-order 1 draws it above their nodes.
    EXPECT_EQ(node->getBigSymbolView()->getPosition(), pf::Vec2(40, 62));
    EXPECT_EQ(node->getBigSymbolView()->getAnchorPoint(), pf::Vec2(0.5f, 1.0f));
    EXPECT_EQ(node->getLocalZOrder(), 1);
    EXPECT_EQ(node->getChildren().size(), 1u);

    node->refreshTexture();  // rebuilt where it stood
    ASSERT_NE(node->getBigSymbolView(), nullptr);
    // The node must remember the position, as refreshTexture is given none. The offset may not be
    // applied again either, which would give 59.
    EXPECT_EQ(node->getBigSymbolView()->getPosition(), pf::Vec2(40, 62));
}

TEST_F(SlotNodeTest, EmptiedNodeShowsNothingAndRefreshKeepsItEmpty) {
    SlotNode* node = makeNode();
    node->removeSlot();
    // A refresh rebuilds the picture from the node's state, so the removal has to be part of that
    // state or the old symbol would come back.
    node->refreshTexture();
    EXPECT_EQ(node->getSymbolView(), nullptr);
    EXPECT_EQ(node->getBigSymbolView(), nullptr);
    EXPECT_TRUE(node->getChildren().empty());
}
