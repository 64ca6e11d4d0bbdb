/*
 * Checks the list of primitives that a draw node builds from its draw calls. Each accepted call
 * appends an entry with its kind, points, width and colours, which getPrimitives returns in call
 * order and getPrimitiveBounds joins into one box.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "pf/scene/DrawNode.h"

namespace {

using pf::DrawNode;
using pf::Vec2;

class DrawNodeTest : public pf::test::FrameFixture {};

TEST_F(DrawNodeTest, RecordsPrimitivesInOrder) {
    DrawNode* node = DrawNode::create();
    const pf::Color4F red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    node->drawSegment(Vec2(0, 0), Vec2(10, 0), 2, red);
    node->drawLine(Vec2(0, 5), Vec2(5, 5), blue);
    // The width applies to lines drawn from now on. The line before keeps its width of 1 and the
    // next one gets 3.
    node->setLineWidth(3);
    node->drawLine(Vec2(1, 1), Vec2(2, 2), blue);
    node->drawPolygon({Vec2(0, 0), Vec2(4, 0), Vec2(4, 4)}, red, 1.5f, blue);
    // Polygons without points, whether given as a null pointer or an empty vector, add nothing.
    // Six draw calls therefore leave four primitives.
    node->drawPolygon(nullptr, 0, red, 0, red);
    node->drawPolygon(std::vector<Vec2>{}, red, 0, red);

    const auto& p = node->getPrimitives();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].kind, DrawNode::Kind::SEGMENT);
    EXPECT_EQ(p[0].points, (std::vector<Vec2>{Vec2(0, 0), Vec2(10, 0)}));
    EXPECT_EQ(p[0].width, 2);
    EXPECT_EQ(p[1].kind, DrawNode::Kind::LINE);
    EXPECT_EQ(p[1].width, 1);
    EXPECT_EQ(p[1].fill.b, 1);
    EXPECT_EQ(p[2].width, 3);
    EXPECT_EQ(p[3].kind, DrawNode::Kind::POLYGON);
    EXPECT_EQ(p[3].points.size(), 3u);
    EXPECT_EQ(p[3].width, 1.5f);
    EXPECT_EQ(p[3].border.b, 1);
    // Drawing does not change the node's content size; the extent of the shapes comes from
    // getPrimitiveBounds.
    EXPECT_EQ(node->getContentSize(), pf::Size::ZERO);

    node->clear();
    EXPECT_TRUE(node->getPrimitives().empty());
    EXPECT_EQ(node->getPrimitiveBounds(), pf::Rect());
}

TEST_F(DrawNodeTest, BoundsCoverEveryPrimitive) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(10, 10), Vec2(30, 20), pf::Color4F{});
    node->drawDot(Vec2(0, 0), 2, pf::Color4F{});
    // The dot of radius 2 reaches back to -2 on both axes and the rectangle reaches (30, 20),
    // which makes a box 32 wide and 22 high.
    EXPECT_EQ(node->getPrimitiveBounds(), pf::Rect(-2, -2, 32, 22));
}

}  // namespace
