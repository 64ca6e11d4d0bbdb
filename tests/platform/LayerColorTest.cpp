/*
 * Checks that LayerColor splits its colour into RGB and opacity, keeps the given size, and falls
 * back to the window size when none is given.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "pf/scene/LayerColor.h"

namespace {

using pf::Size;

class LayerColorTest : public pf::test::FrameFixture {};

TEST_F(LayerColorTest, RecordsColourOpacityAndSize) {
    pf::LayerColor* layer = pf::LayerColor::create(pf::Color4B{10, 20, 30, 40}, 300, 200);
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(dynamic_cast<pf::Layer*>(layer), nullptr);
    EXPECT_EQ(layer->getColor(), (pf::Color3B{10, 20, 30}));
    // The fourth colour component becomes the node's opacity.
    EXPECT_EQ(layer->getOpacity(), 40);
    EXPECT_EQ(layer->getContentSize(), Size(300, 200));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getAnchorPoint(), pf::Vec2(0.5f, 0.5f));
    layer->changeWidthAndHeight(50, 60);
    EXPECT_EQ(layer->getContentSize(), Size(50, 60));
    // Changes the width alone; the height of 60 from the call above stays.
    layer->changeWidth(70);
    EXPECT_EQ(layer->getContentSize(), Size(70, 60));
}

TEST_F(LayerColorTest, DefaultsToTheWindow) {
    pf::LayerColor* layer = pf::LayerColor::create(pf::Color4B{0, 0, 0, 128});
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
    // Without arguments the layer starts fully transparent.
    EXPECT_EQ(pf::LayerColor::create()->getOpacity(), 0);
}

}  // namespace
