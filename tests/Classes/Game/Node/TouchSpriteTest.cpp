/*
 * Checks which touches a TouchSprite claims and when it calls its click callback, by injecting
 * touches into a running scene. The fixture hangs a 60 x 40 sprite under an offset parent and puts
 * a counting listener behind it, so a test can read both sides of a touch: a click on the sprite,
 * or a begin that got past it. The counter has to be set back where one test sends several taps.
 */
#include <gtest/gtest.h>

#include "Game/Node/TouchSprite.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerTouchOneByOne.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/Scene.h"
#include "platform/ResourceFixture.h"

namespace {

class TouchSpriteTest : public pf::test::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        pf::TouchInjector::reset();
        write("card.png", pf::test::pngBytes(60, 40));
        scene_ = pf::Scene::create();
        director()->runWithScene(scene_);
        step();
        holder_ = pf::Node::create();
        holder_->setPosition(100, 100);
        scene_->addChild(holder_);
        sprite_ = TouchSprite::create("card.png");
        ASSERT_NE(sprite_, nullptr);
        sprite_->setPosition(50, 50);  // covers (120..180, 130..170) in the scene
        holder_->addChild(sprite_);
        // A listener behind every scene-graph listener, to see what the sprite lets through.
        behind_ = pf::EventListenerTouchOneByOne::create();
        // The comma expression counts the begin and then returns true, so this listener claims
        // what reaches it.
        behind_->onTouchBegan = [this](pf::Touch*, pf::Event*) { return ++behindBegins_, true; };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(behind_, 1);
    }
    void TearDown() override {
        // Registered by fixed priority and not through a node, so it is taken out by hand; its
        // lambda holds this fixture, which ends with the test.
        director()->getEventDispatcher()->removeEventListener(behind_);
        ResourceFixture::TearDown();
    }

    pf::Scene* scene_ = nullptr;
    pf::Node* holder_ = nullptr;
    TouchSprite* sprite_ = nullptr;
    pf::EventListenerTouchOneByOne* behind_ = nullptr;
    int behindBegins_ = 0;
};

TEST_F(TouchSpriteTest, TapInsideCallsBackWithTheSpriteAndSwallows) {
    TouchSprite* sender = nullptr;
    int clicks = 0;
    sprite_->addClickEventListener([&](TouchSprite* s) { sender = s, ++clicks; });
    pf::TouchInjector::tap(pf::Vec2(150, 150));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, sprite_);
    EXPECT_EQ(behindBegins_, 0);
}

TEST_F(TouchSpriteTest, OnlyTouchesThatBeginOnAShownSpriteAreClaimed) {
    struct Case {
        const char* what;
        pf::Vec2 point;
        bool spriteVisible;
        bool holderVisible;
        int clicks;
    };
    // Read against 120..180 by 130..170: (121, 131) is one unit inside a corner, x 200 is 20 past
    // the right edge.
    const Case cases[] = {
        {"inside", {121, 131}, true, true, 1},
        {"outside", {200, 150}, true, true, 0},
        {"sprite hidden", {150, 150}, false, true, 0},
        {"parent hidden", {150, 150}, true, false, 0},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        behindBegins_ = 0;
        TouchSprite* sprite = TouchSprite::create("card.png");
        sprite->setPosition(50, 50);
        // Drops the sprite of SetUp or of the case before, which covers the same place and could
        // claim the tap instead.
        holder_->removeAllChildren();
        holder_->addChild(sprite);
        sprite->addClickEventListener([&](TouchSprite*) { ++clicks; });
        sprite->setVisible(c.spriteVisible);
        holder_->setVisible(c.holderVisible);
        pf::TouchInjector::tap(c.point);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // A tap ends on one side or the other: a click means 0 begins behind, no click means 1.
        EXPECT_EQ(behindBegins_, 1 - c.clicks) << c.what;
    }
}

TEST_F(TouchSpriteTest, EndOutsideStillClicksOnceClaimed) {
    int clicks = 0;
    sprite_->addClickEventListener([&](TouchSprite*) { ++clicks; });
    pf::TouchInjector::began(pf::Vec2(150, 150));
    pf::TouchInjector::moved(pf::Vec2(400, 400));
    pf::TouchInjector::ended(pf::Vec2(400, 400));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchSpriteTest, SpriteOutsideTheRunningSceneIgnoresTouches) {
    int clicks = 0;
    TouchSprite* loose = TouchSprite::create("card.png");
    // The tap lands on this very point, so only the missing parent keeps the click away.
    loose->setPosition(150, 150);
    loose->addClickEventListener([&](TouchSprite*) { ++clicks; });
    pf::TouchInjector::tap(pf::Vec2(150, 150));
    EXPECT_EQ(clicks, 0);
}

}  // namespace
