/*
 * Checks how a clipping node decides whether a world point is hidden from the nodes below it.
 * clipsPoint takes a node and a point and answers for the clipping node above that node, whose box
 * comes from the stencil's drawn shapes or from its content size and transform. Each test builds
 * the same small tree with makeClipped. Inversion, a missing stencil and the stencil's own enter
 * and exit are covered as well.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "pf/scene/ClippingNode.h"
#include "pf/scene/DrawNode.h"
#include "pf/scene/Scene.h"

namespace {

using pf::ClippingNode;
using pf::Node;
using pf::Vec2;

class ClippingNodeTest : public pf::test::FrameFixture {};

// A clipping node at (100, 100) with a 50 × 50 square stencil and a two-level subtree.
struct Clipped {
    ClippingNode* clip;
    Node* child;
    Node* grandchild;
};

// Passing null gives a clipping node without a stencil. The tree is not attached to a scene, so a
// test that needs it running has to add clip to one.
Clipped makeClipped(Node* stencil) {
    Clipped c{ClippingNode::create(stencil), Node::create(), Node::create()};
    c.clip->setPosition(100, 100);
    c.clip->addChild(c.child);
    c.child->addChild(c.grandchild);
    return c;
}

TEST_F(ClippingNodeTest, PointOutsideTheStencilMissesEveryDescendant) {
    pf::DrawNode* square = pf::DrawNode::create();
    square->drawSolidRect(Vec2(0, 0), Vec2(50, 50), pf::Color4F{});
    Clipped c = makeClipped(square);
    struct Case {
        Vec2 world;
        bool clipped;
    };
    // In world space the square covers 100 to 150 on both axes. Its edge counts as inside, so
    // (100, 150) is not clipped, while x at 160 or 99 is.
    const Case cases[] = {
        {Vec2(120, 120), false}, {Vec2(100, 150), false}, {Vec2(160, 120), true}, {Vec2(99, 120), true}};
    for (const Case& k : cases) {
        EXPECT_EQ(ClippingNode::clipsPoint(c.child, k.world), k.clipped) << k.world.x << "," << k.world.y;
        EXPECT_EQ(ClippingNode::clipsPoint(c.grandchild, k.world), k.clipped);
        EXPECT_FALSE(ClippingNode::clipsPoint(c.clip, k.world));  // the clipping node itself is not inside
    }
    // Inversion swaps the answers: the point within the square is now clipped and the one at x 160
    // is not.
    c.clip->setInverted(true);
    EXPECT_TRUE(ClippingNode::clipsPoint(c.grandchild, Vec2(120, 120)));
    EXPECT_FALSE(ClippingNode::clipsPoint(c.grandchild, Vec2(160, 120)));
}

TEST_F(ClippingNodeTest, StencilTransformAndSizeGiveTheBox) {
    Node* stencil = Node::create();
    stencil->setContentSize(pf::Size(20, 10));
    stencil->setAnchorPoint(Vec2(0.5f, 0.5f));
    stencil->setScale(2);
    Clipped c = makeClipped(stencil);  // box in clip space: (-20, -10) to (20, 10)
    // Moved by the clip position, the box covers (80, 90) to (120, 110) in world space. The first
    // point lies just inside its corner, the second one unit to the left of it.
    EXPECT_FALSE(ClippingNode::clipsPoint(c.child, Vec2(81, 91)));
    EXPECT_TRUE(ClippingNode::clipsPoint(c.child, Vec2(79, 100)));
    // containsPoint tests the same box on the clipping node itself: y 109 is below the upper edge
    // at 110, and 111 is above it.
    EXPECT_TRUE(c.clip->containsPoint(Vec2(119, 109)));
    EXPECT_FALSE(c.clip->containsPoint(Vec2(119, 111)));
}

TEST_F(ClippingNodeTest, WithoutStencilNothingIsClipped) {
    Clipped c = makeClipped(nullptr);
    EXPECT_FALSE(ClippingNode::clipsPoint(c.grandchild, Vec2(-500, -500)));
    c.clip->setAlphaThreshold(0.05f);
    EXPECT_EQ(c.clip->getAlphaThreshold(), 0.05f);
    // A null node has nothing above it that could clip, so the answer is false.
    EXPECT_FALSE(ClippingNode::clipsPoint(nullptr, Vec2()));
}

TEST_F(ClippingNodeTest, StencilEntersAndExitsWithTheClippingNode) {
    Node* stencil = Node::create();
    stencil->retain();  // observed after the clipping node lets go of it
    Clipped c = makeClipped(stencil);
    pf::Scene* scene = pf::Scene::create();
    scene->addChild(c.clip);
    director()->runWithScene(scene);
    step();
    EXPECT_TRUE(stencil->isRunning());
    Node* replacement = Node::create();
    // Under a running clipping node the exchange is immediate: the old stencil exits and the new
    // one enters without waiting for a step.
    c.clip->setStencil(replacement);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(replacement->isRunning());
    c.clip->removeFromParent();
    EXPECT_FALSE(replacement->isRunning());
    stencil->release();
}

}  // namespace
