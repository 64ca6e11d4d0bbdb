/*
 * Checks the line that a DrawSegmentNode records in its primitive list: first its end points,
 * width and colour straight after creation, then its alpha as opacity changes. The opacity tests
 * put the node under a parent, change the opacity of one or both, and read the recorded alpha back
 * through drawnAlpha. No frame is stepped in between, so the recorded segment has to be up to date
 * as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include "Game/Node/DrawSegmentNode.h"
#include "platform/FrameFixture.h"

namespace {

using DrawSegmentNodeTest = pf::test::FrameFixture;

const pf::Color4F kColour{0.2f, 0.4f, 0.6f, 0.8f};

// The alpha of the one recorded segment.
float drawnAlpha(const DrawSegmentNode* node) {
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a float. An empty list gives -1, which no case expects.
    EXPECT_EQ(node->getPrimitives().size(), 1u);
    return node->getPrimitives().empty() ? -1 : node->getPrimitives().front().fill.a;
}

TEST_F(DrawSegmentNodeTest, CreatedNodeAlreadyShowsTheSegment) {
    DrawSegmentNode* node = DrawSegmentNode::create(pf::Vec2(10, 20), pf::Vec2(300, 40), 3, kColour);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getPrimitives().size(), 1u);
    const auto& segment = node->getPrimitives().front();
    EXPECT_EQ(segment.kind, pf::DrawNode::Kind::SEGMENT);
    ASSERT_EQ(segment.points.size(), 2u);
    EXPECT_EQ(segment.points[0], pf::Vec2(10, 20));
    EXPECT_EQ(segment.points[1], pf::Vec2(300, 40));
    EXPECT_FLOAT_EQ(segment.width, 3);
    EXPECT_FLOAT_EQ(segment.fill.r, 0.2f);
    EXPECT_FLOAT_EQ(segment.fill.g, 0.4f);
    EXPECT_FLOAT_EQ(segment.fill.b, 0.6f);
    EXPECT_FLOAT_EQ(segment.fill.a, 0.8f);
}

TEST_F(DrawSegmentNodeTest, AlphaFollowsOwnAndCascadedOpacity) {
    struct Case {
        const char* what;
        bool cascade;
        unsigned char parentOpacity;
        unsigned char ownOpacity;
        bool addAfterFading;
        float expected;
    };
    const Case cases[] = {
        {"parent faded to 128", true, 128, 255, false, 0.8f * 128 / 255},
        {"added under a faded parent", true, 128, 255, true, 0.8f * 128 / 255},
        {"own opacity 51", true, 255, 51, false, 0.8f * 51 / 255},
        {"both", true, 128, 51, false, 0.8f * 25 / 255},  // 51 x 128 / 255 = 25.6, kept as 25
        {"parent does not cascade", false, 128, 255, false, 0.8f},
    };
    for (const Case& c : cases) {
        pf::Node* parent = pf::Node::create();
        parent->setCascadeOpacityEnabled(c.cascade);
        DrawSegmentNode* node = DrawSegmentNode::create(pf::Vec2(0, 0), pf::Vec2(100, 0), 2, kColour);
        // Attaching before the fade tests that a change reaches an existing child; attaching after
        // it tests that a new child picks up the opacity its parent already has.
        if (!c.addAfterFading) parent->addChild(node);
        parent->setOpacity(c.parentOpacity);
        if (c.addAfterFading) parent->addChild(node);
        node->setOpacity(c.ownOpacity);
        // The tolerance is tight enough to tell cutting from rounding: opacity 25 gives an alpha
        // of 0.0784, while 26 would give 0.0816.
        EXPECT_NEAR(drawnAlpha(node), c.expected, 1e-6) << c.what;
    }
}

TEST_F(DrawSegmentNodeTest, RestoringOpacityRestoresTheColourAlpha) {
    pf::Node* parent = pf::Node::create();
    parent->setCascadeOpacityEnabled(true);
    DrawSegmentNode* node = DrawSegmentNode::create(pf::Vec2(0, 0), pf::Vec2(100, 0), 2, kColour);
    parent->addChild(node);
    // At opacity 0 the recorded alpha is 0, so the 0.8 expected afterwards cannot be scaled back
    // from it. The node has to keep its original colour apart from the drawn one.
    parent->setOpacity(0);
    EXPECT_FLOAT_EQ(drawnAlpha(node), 0);
    parent->setOpacity(255);
    EXPECT_FLOAT_EQ(drawnAlpha(node), 0.8f);
}

}  // namespace
