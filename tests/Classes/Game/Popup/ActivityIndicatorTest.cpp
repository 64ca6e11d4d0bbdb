/*
 * Exercises the shared busy indicator: who keeps it up, where it hangs, how it looks and which
 * touches it stops. Each show adds a share and each hide gives one back, and it leaves its parent
 * at zero; a forced hide drops the shares at once and begins a new generation, so late releases of
 * old shares count for nothing. The timing tests step whole frames and compare fade and rotation
 * with exact values.
 */
#include <gtest/gtest.h>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Popup/ActivityIndicator.h"
#include "Game/Popup/SwallowTouchEventLayer.h"
#include "pf/event/TouchInjector.h"
#include "pf/graphics/ParticleBatchNode.h"
#include "pf/graphics/ParticleSystemQuad.h"
#include "pf/graphics/Sprite.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"

namespace {

// A running scene with a button under where the indicator will stand, a fresh
// indicator, and frames of exactly 1/60 s.
class ActivityIndicatorTest : public SceneFixture {
protected:
    static ActivityIndicator* indicator() { return ActivityIndicator::getInstance(); }
    // A 200 x 100 button in the scene centre at `z`, counting its clicks.
    pf::ui::Button* addButton(int z, int* clicks) {
        auto* button = pf::ui::Button::create();
        // The button has no picture to take a size from, so it is sized by hand.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(pf::Size(200, 100));
        // The centre of the 1136 x 640 design area, where the indicator's frame and spinner stand
        // too.
        button->setPosition(pf::Vec2(568, 320));
        button->setTouchEnabled(true);
        // The counter belongs to the calling test and is reached through the pointer, so it must
        // outlive the taps.
        button->addClickEventListener([clicks](pf::Ref*) { ++*clicks; });
        scene_->addChild(button, z);
        return button;
    }
};

}  // namespace

TEST_F(ActivityIndicatorTest, ShowPutsItOnTheRunningSceneAtZ9999) {
    EXPECT_FALSE(indicator()->isShowing());
    indicator()->showHud(true);
    EXPECT_TRUE(indicator()->isShowing());
    EXPECT_EQ(indicator()->getParent(), scene_);
    EXPECT_EQ(indicator()->getLocalZOrder(), ActivityIndicator::kZOrder);
    EXPECT_EQ(ActivityIndicator::kZOrder, 9999);
    EXPECT_EQ(indicator()->getRequestCount(), 1);
}

TEST_F(ActivityIndicatorTest, ShowOnAGivenParentUsesThatParent) {
    auto* host = pf::Node::create();
    scene_->addChild(host);
    indicator()->showHud(false, host);
    EXPECT_EQ(indicator()->getParent(), host);
    EXPECT_EQ(indicator()->getLocalZOrder(), 9999);
}

TEST_F(ActivityIndicatorTest, TwoShowsNeedTwoHides) {
    indicator()->showHud(true);
    indicator()->showHud(true);
    // Two shares less one leave the count at 1, so the indicator stays on the scene.
    indicator()->hiddenHud();
    EXPECT_TRUE(indicator()->isShowing());
    EXPECT_EQ(indicator()->getRequestCount(), 1);
    indicator()->hiddenHud();
    EXPECT_FALSE(indicator()->isShowing());
    EXPECT_EQ(indicator()->getParent(), nullptr);
    EXPECT_EQ(indicator()->getRequestCount(), 0);
}

TEST_F(ActivityIndicatorTest, UnbalancedHidesNeverGoBelowZero) {
    indicator()->hiddenHud();
    indicator()->hiddenHud();
    EXPECT_EQ(indicator()->getRequestCount(), 0);
    indicator()->showHud(true);
    indicator()->hiddenHud();
    // The surplus hide is dropped. Were the count to reach -1, the next show would only bring it
    // to 0 and the indicator would not be up for a caller who asked for it.
    indicator()->hiddenHud();
    EXPECT_EQ(indicator()->getRequestCount(), 0);
    EXPECT_FALSE(indicator()->isShowing());
    indicator()->showHud(true);
    EXPECT_TRUE(indicator()->isShowing());
    EXPECT_EQ(indicator()->getRequestCount(), 1);
}

TEST_F(ActivityIndicatorTest, ForceHideDropsEverySharesAndStartsANewGeneration) {
    // showHud returns the generation its share belongs to, which a holder later passes to
    // releaseShare.
    const std::uint64_t before = indicator()->showHud(true);
    indicator()->showHud(true);
    indicator()->forceHiddenHud();
    EXPECT_FALSE(indicator()->isShowing());
    EXPECT_EQ(indicator()->getRequestCount(), 0);
    EXPECT_EQ(indicator()->getShareGeneration(), before + 1);

    // A share of the new generation is not given back by a holder of an old one.
    const std::uint64_t now = indicator()->showHud(true);
    EXPECT_EQ(now, before + 1);
    // The old generation no longer matches, so the count stays at 1 and the newer caller keeps its
    // indicator.
    indicator()->releaseShare(before);
    EXPECT_TRUE(indicator()->isShowing());
    EXPECT_EQ(indicator()->getRequestCount(), 1);
    indicator()->releaseShare(now);
    EXPECT_FALSE(indicator()->isShowing());
}

TEST_F(ActivityIndicatorTest, ForceHideBeforeEverShowingIsHarmless) {
    indicator()->forceHiddenHud();
    // A null backdrop shows that the parts are built on the first show, so a forced hide has to
    // cope without them.
    EXPECT_EQ(indicator()->getBackdrop(), nullptr);
    EXPECT_EQ(indicator()->getRequestCount(), 0);
}

TEST_F(ActivityIndicatorTest, WithoutARunningSceneTheShareCountsAndTheNextShowTriesAgain) {
    pf::Director::getInstance()->resetForTests();
    // With no scene to hang on, the share is still counted so that its later hide balances; the
    // second show makes the count 2 and attaches the indicator.
    indicator()->showHud(true);
    EXPECT_EQ(indicator()->getRequestCount(), 1);
    EXPECT_FALSE(indicator()->isShowing());
    EXPECT_EQ(indicator()->getParent(), nullptr);

    auto* scene = pf::Scene::create();
    pf::Director::getInstance()->runWithScene(scene);
    step();
    indicator()->showHud(true);
    EXPECT_EQ(indicator()->getRequestCount(), 2);
    EXPECT_EQ(indicator()->getParent(), scene);
}

TEST_F(ActivityIndicatorTest, PartsAreBuiltOnceAndPlacedAsDesigned) {
    indicator()->showHud(false);
    pf::Sprite* frame = indicator()->getFrame();
    pf::Sprite* spinner = indicator()->getSpinner();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(spinner, nullptr);
    // Local z 0, 1 and 2 stack the dimming, the frame and the spinner from back to front.
    EXPECT_EQ(indicator()->getBackdrop()->getLocalZOrder(), 0);
    EXPECT_EQ(indicator()->getBackdrop()->getDefaultAlpha(), 210);
    EXPECT_EQ(frame->getLocalZOrder(), 1);
    EXPECT_EQ(spinner->getLocalZOrder(), 2);
    for (pf::Sprite* part : {frame, spinner}) {
        EXPECT_EQ(part->getPosition(), pf::Vec2(568, 320));
        EXPECT_FLOAT_EQ(part->getScaleX(), 0.8f);
        EXPECT_FLOAT_EQ(part->getScaleY(), 0.8f);
        EXPECT_EQ(part->getContentSize().width > 0, true);
    }
    EXPECT_TRUE(spinner->isFlippedX());
    EXPECT_FALSE(frame->isFlippedX());

    pf::ParticleSystemQuad* sparkle = indicator()->getSparkle();
    ASSERT_NE(sparkle, nullptr);
    // The sparkle hangs in a batch node under the spinner, so it turns with it. A batch draws its
    // particles with one texture, hence the check that both use the same.
    auto* batch = dynamic_cast<pf::ParticleBatchNode*>(sparkle->getParent());
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getParent(), spinner);
    EXPECT_EQ(batch->getCapacity(), 500);
    EXPECT_EQ(batch->getTexture(), sparkle->getTexture());
    // In the spinner's coordinates, not the scene's.
    EXPECT_EQ(sparkle->getPosition(), pf::Vec2(88, 35));

    // Being taken down must not destroy the parts: the same pointers are expected after the second
    // show.
    indicator()->hiddenHud();
    indicator()->showHud(false);
    EXPECT_EQ(indicator()->getFrame(), frame);
    EXPECT_EQ(indicator()->getSpinner(), spinner);
    EXPECT_EQ(indicator()->getSparkle(), sparkle);
    EXPECT_FALSE(pf::LogRecorder::contains("cannot load"));
}

TEST_F(ActivityIndicatorTest, FadeBringsTheWholeIndicatorFromTransparentToOpaqueIn21Frames) {
    indicator()->showHud(true);
    SwallowTouchEventLayer* backdrop = indicator()->getBackdrop();
    EXPECT_EQ(indicator()->getOpacity(), 0);
    // The parts have no fade of their own; their displayed opacity follows the indicator's.
    EXPECT_EQ(backdrop->getDisplayedOpacity(), 0);
    EXPECT_EQ(indicator()->getSpinner()->getDisplayedOpacity(), 0);
    // One frame before the end an even fade stands near 255 * 20 / 21, about 243, which fits
    // between 200 and 255.
    step(20);
    EXPECT_LT(indicator()->getOpacity(), 255);
    EXPECT_GT(indicator()->getOpacity(), 200);
    step();
    EXPECT_EQ(indicator()->getOpacity(), 255);
    EXPECT_EQ(backdrop->getDisplayedOpacity(), 255);
    // The dimming's own alpha of 210 is separate from the fade, which ends at 255.
    EXPECT_EQ(backdrop->getBackgroundAlpha(), 210);
}

TEST_F(ActivityIndicatorTest, WithoutFadeItIsOpaqueAtOnce) {
    indicator()->showHud(false);
    EXPECT_EQ(indicator()->getOpacity(), 255);
    EXPECT_EQ(indicator()->getBackdrop()->getDisplayedOpacity(), 255);
}

TEST_F(ActivityIndicatorTest, HidingMidFadeAndShowingWithoutFadeIsOpaque) {
    indicator()->showHud(true);
    step(5);
    indicator()->hiddenHud();
    indicator()->showHud(false);
    EXPECT_EQ(indicator()->getOpacity(), 255);
    // Longer than the whole 21-frame fade, so one left running from the first show would change
    // the opacity in this time.
    step(30);
    EXPECT_EQ(indicator()->getOpacity(), 255);
}

TEST_F(ActivityIndicatorTest, SpinnerTurnsPlus360EveryTwoSecondsWithoutEnd) {
    indicator()->showHud(true);
    pf::Sprite* spinner = indicator()->getSpinner();
    EXPECT_FLOAT_EQ(spinner->getRotation(), 0);
    // A turn in 120 frames is 3 degrees a frame, so 30 frames give 90. The angle goes on past 360
    // instead of wrapping, which is why 240 frames read 720.
    step(30);
    EXPECT_FLOAT_EQ(spinner->getRotation(), 90);
    step(90);
    EXPECT_FLOAT_EQ(spinner->getRotation(), 360);
    step(120);
    EXPECT_FLOAT_EQ(spinner->getRotation(), 720);
}

TEST_F(ActivityIndicatorTest, ShowWhileUpRestartsNeitherSpinnerNorFade) {
    indicator()->showHud(true);
    step(30);
    const unsigned char opacity = indicator()->getOpacity();
    EXPECT_EQ(opacity, 255);
    // A second share while up adds to the count only: the angle stays at 90 and 30 more frames
    // bring it to 180.
    indicator()->showHud(true);
    EXPECT_EQ(indicator()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(indicator()->getSpinner()->getRotation(), 90);
    step(30);
    EXPECT_FLOAT_EQ(indicator()->getSpinner()->getRotation(), 180);
}

TEST_F(ActivityIndicatorTest, TakenDownTheSpinnerStopsAndAShowStartsItFromZero) {
    indicator()->showHud(true);
    step(30);
    indicator()->hiddenHud();
    // Off the scene the angle holds at 90. The next show sets it to 0 and starts a new turn, which
    // 15 frames take to 45.
    step(30);
    EXPECT_FLOAT_EQ(indicator()->getSpinner()->getRotation(), 90);
    indicator()->showHud(true);
    EXPECT_FLOAT_EQ(indicator()->getSpinner()->getRotation(), 0);
    step(15);
    EXPECT_FLOAT_EQ(indicator()->getSpinner()->getRotation(), 45);
}

TEST_F(ActivityIndicatorTest, EachShowingRestartsTheSparkle) {
    indicator()->showHud(true);
    step(10);
    EXPECT_GT(indicator()->getSparkle()->getElapsed(), 0);
    indicator()->hiddenHud();
    indicator()->showHud(true);
    EXPECT_EQ(indicator()->getSparkle()->getElapsed(), 0);
    EXPECT_TRUE(indicator()->getSparkle()->isActive());
}

TEST_F(ActivityIndicatorTest, TouchesAnywhereAreSwallowedWhileUp) {
    int lowClicks = 0, popupClicks = 0;
    addButton(0, &lowClicks);
    // Both buttons lie below z 9999, one in the scene and one at popup height.
    addButton(5000, &popupClicks);
    indicator()->showHud(true);
    pf::TouchInjector::tap(pf::Vec2(568, 320));
    // Far from the frame and spinner, yet swallowed too, as the backdrop covers the whole area.
    pf::TouchInjector::tap(pf::Vec2(10, 10));
    EXPECT_EQ(lowClicks, 0);
    EXPECT_EQ(popupClicks, 0);

    indicator()->hiddenHud();
    pf::TouchInjector::tap(pf::Vec2(568, 320));
    EXPECT_EQ(popupClicks, 1);
}

TEST_F(ActivityIndicatorTest, StillSwallowsAfterBeingTakenDownAndShownAgain) {
    int clicks = 0;
    addButton(100, &clicks);
    indicator()->showHud(true);
    // The touch blocking has to come back with the second show, though the backdrop is reused and
    // not built anew.
    indicator()->forceHiddenHud();
    indicator()->showHud(false);
    pf::TouchInjector::tap(pf::Vec2(568, 320));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ActivityIndicatorTest, ANodeAboveTheIndicatorStillGetsTouches) {
    int clicks = 0;
    addButton(ActivityIndicator::kZOrder + 1, &clicks);
    indicator()->showHud(true);
    pf::TouchInjector::tap(pf::Vec2(568, 320));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ActivityIndicatorTest, SceneChangeLeavesItOffStageUntilShownAgain) {
    indicator()->showHud(true);
    auto* next = pf::Scene::create();
    pf::Director::getInstance()->replaceScene(next);
    // Taken down before the next frame runs. The indicator does not move to the new scene by
    // itself; it takes a new show, which picks the scene running by then.
    indicator()->forceHiddenHud();
    step();
    EXPECT_FALSE(indicator()->isShowing());
    indicator()->showHud(true);
    EXPECT_EQ(indicator()->getParent(), next);
    EXPECT_TRUE(indicator()->isShowing());
}
