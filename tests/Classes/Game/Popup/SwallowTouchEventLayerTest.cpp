/*
 * Checks that a touch-blocking layer keeps touches from whatever lies beneath it, with or without
 * a delegate or a backdrop colour. The fixture puts a counting listener into a running scene; each
 * touch test then adds the layer above it, injects touches and reads the counters. The backdrop
 * tests need no touches: they check the colour child's geometry and how the current alpha and the
 * default alpha part ways.
 */
#include <gtest/gtest.h>

#include "Game/Popup/SwallowTouchEventDelegate.h"
#include "Game/Popup/SwallowTouchEventLayer.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerTouchOneByOne.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/LayerColor.h"
#include "pf/scene/Scene.h"
#include "platform/FrameFixture.h"

namespace {

// Two separate counters let a test read the state between the start and the end of a touch, which
// is how the order of the calls is checked.
class RecordingDelegate : public SwallowTouchEventDelegate {
public:
    int began = 0;
    int swallowed = 0;
    void touchEventBegan(pf::Touch*, pf::Event*) override { ++began; }
    void touchEventSwallow(pf::Touch*, pf::Event*) override { ++swallowed; }
};

class SwallowLayer : public pf::test::FrameFixture {
protected:
    // The listener beneath is in the scene before any blocker, so a layer added later by a test
    // lies in front of it and is offered touches first.
    void SetUp() override {
        FrameFixture::SetUp();
        // Reset here and in TearDown so that a touch left unfinished by one test does not carry
        // over into another.
        pf::TouchInjector::reset();
        scene_ = pf::Scene::create();
        auto* beneath = pf::Node::create();
        auto* listener = pf::EventListenerTouchOneByOne::create();
        // The comma expression counts the touch and then returns true, so this listener claims
        // every touch that gets through to it.
        listener->onTouchBegan = [this](pf::Touch*, pf::Event*) { return ++beneathBegan_, true; };
        beneath->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, beneath);
        scene_->addChild(beneath);
        director()->runWithScene(scene_);
        // One frame passes so that the scene is running before touches are sent.
        step();
    }
    void TearDown() override {
        pf::TouchInjector::reset();
        FrameFixture::TearDown();
    }

    pf::Scene* scene_ = nullptr;
    int beneathBegan_ = 0;
};

TEST_F(SwallowLayer, BareLayerClaimsEveryTouchWithoutDelegateOrBackdrop) {
    SwallowTouchEventLayer* blocker = SwallowTouchEventLayer::create();
    scene_->addChild(blocker);
    pf::TouchInjector::tap(pf::Vec2(5, 5));
    pf::TouchInjector::tap(pf::Vec2(1130, 635));
    EXPECT_EQ(beneathBegan_, 0);
    blocker->removeFromParent();
    // The same point as the first tap now reaches the listener, which proves that the zero above
    // came from the blocker and not from a deaf listener.
    pf::TouchInjector::tap(pf::Vec2(5, 5));
    EXPECT_EQ(beneathBegan_, 1);
}

TEST_F(SwallowLayer, DelegateHearsBeganThenSwallowAtTheEnd) {
    RecordingDelegate delegate;
    SwallowTouchEventLayer* layer = SwallowTouchEventLayer::create();
    layer->setSwallowTouchEventDelegate(&delegate);
    EXPECT_EQ(layer->getSwallowTouchEventDelegate(), &delegate);
    scene_->addChild(layer);
    pf::TouchInjector::began(pf::Vec2(100, 100));
    EXPECT_EQ(delegate.began, 1);
    EXPECT_EQ(delegate.swallowed, 0);
    pf::TouchInjector::ended(pf::Vec2(100, 100));
    EXPECT_EQ(delegate.swallowed, 1);
    // The delegate lives on this function's stack while the layer stays in the scene, so the
    // pointer is cleared before the delegate goes away.
    layer->setSwallowTouchEventDelegate(nullptr);
}

TEST_F(SwallowLayer, BackdropIsThreeWindowsWideCentredAndSetsDefaultAlpha) {
    SwallowTouchEventLayer* layer = SwallowTouchEventLayer::create();
    // 255 holds until a backdrop is added; from then on the default is the alpha of its colour,
    // here 120.
    EXPECT_EQ(layer->getDefaultAlpha(), 255);
    layer->addBGLayerColor(pf::Color4B{10, 20, 30, 120});
    EXPECT_EQ(layer->getDefaultAlpha(), 120);
    EXPECT_EQ(layer->getBackgroundAlpha(), 120);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* colour = dynamic_cast<pf::LayerColor*>(layer->getChildren().front());
    ASSERT_NE(colour, nullptr);
    const pf::Size win = director()->getWinSize();
    // Three windows wide and centred leaves one spare window on each side: at a width of 1000, the
    // centre is 500 and the backdrop runs from -1000 to 2000.
    EXPECT_EQ(colour->getContentSize().width, win.width * 3);
    EXPECT_EQ(colour->getContentSize().height, win.height * 3);
    // The anchor has to count for the position, otherwise the window's centre would become the
    // backdrop's lower left corner.
    EXPECT_FALSE(colour->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(colour->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(colour->getPosition().x, win.width / 2);
    EXPECT_EQ(colour->getPosition().y, win.height / 2);
    EXPECT_EQ(colour->getColor().r, 10);
    // Only the current alpha changes; the default stays at 120, so the original dimming can still
    // be restored later.
    layer->setBackgroundAlpha(0);
    EXPECT_EQ(colour->getOpacity(), 0);
    EXPECT_EQ(layer->getBackgroundAlpha(), 0);
    EXPECT_EQ(layer->getDefaultAlpha(), 120);
}

TEST_F(SwallowLayer, AlphaWithoutBackdropIsLoggedAndReadsZero) {
    SwallowTouchEventLayer* layer = SwallowTouchEventLayer::create();
    // With no backdrop to change, the call logs a message, creates no child and leaves the alpha
    // reading 0.
    layer->setBackgroundAlpha(80);
    EXPECT_TRUE(pf::LogRecorder::contains("no backdrop colour"));
    EXPECT_EQ(layer->getBackgroundAlpha(), 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// Swallowing does not depend on the alpha, which matters because a popup covered by another one
// has its backdrop set to 0.
TEST_F(SwallowLayer, TransparentBackdropStillSwallows) {
    SwallowTouchEventLayer* layer = SwallowTouchEventLayer::create();
    layer->addBGLayerColor(pf::Color4B{0, 0, 0, 0});
    scene_->addChild(layer);
    pf::TouchInjector::tap(pf::Vec2(300, 300));
    EXPECT_EQ(beneathBegan_, 0);
}

}  // namespace
