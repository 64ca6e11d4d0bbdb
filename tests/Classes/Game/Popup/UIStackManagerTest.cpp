/*
 * Checks how the popup stack tracks open popups and hands the dimming between them. Showing a
 * popup puts it on the stack, and only the topmost one keeps a visible backdrop; removing it gives
 * the dimming back to the one below. Changing the scene empties the stack without removing the
 * popups from their old scene.
 */
#include <gtest/gtest.h>

#include "Classes/Game/Popup/PopupFixture.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Popup/SwallowTouchEventLayer.h"
#include "Game/Popup/UIStackManager.h"
#include "pf/base/Log.h"

namespace {

using UIStack = PopupFixture;

TEST_F(UIStack, StartsEmptyAfterChangeSceneAndRecordsTheScene) {
    pf::Scene* next = pf::Scene::create();
    PopupUILayer* popup = newPopup();
    popup->showUI(false);
    stack()->changeScene(next);
    EXPECT_TRUE(stack()->getStack().empty());
    EXPECT_EQ(stack()->getScene(), next);
    EXPECT_FALSE(stack()->hasUILayer(popup));
    EXPECT_EQ(popup->getParent(), scene_);  // left to its scene
}

TEST_F(UIStack, ThreeDimmedPopupsOnlyTheTopDimsAndClosingPassesItDown) {
    PopupUILayer* popups[] = {newPopup(), newPopup(), newPopup()};
    for (PopupUILayer* popup : popups) popup->showUI(false);
    // Read after all three are shown, since each later popup takes the dimming away from the one
    // before it.
    const int alphas[] = {popups[0]->getBackTouchLayer()->getBackgroundAlpha(),
                          popups[1]->getBackTouchLayer()->getBackgroundAlpha(),
                          popups[2]->getBackTouchLayer()->getBackgroundAlpha()};
    EXPECT_EQ(alphas[0], 0);
    EXPECT_EQ(alphas[1], 0);
    EXPECT_EQ(alphas[2], 210);
    popups[2]->removeUI();
    EXPECT_EQ(popups[1]->getBackTouchLayer()->getBackgroundAlpha(), 210);
    EXPECT_EQ(popups[0]->getBackTouchLayer()->getBackgroundAlpha(), 0);
    popups[1]->removeUI();
    EXPECT_EQ(popups[0]->getBackTouchLayer()->getBackgroundAlpha(), 210);
}

TEST_F(UIStack, PoppingAPopupThatIsNotStackedChangesNoAlpha) {
    PopupUILayer* shown = newPopup();
    shown->showUI(false);
    // Made transparent on purpose: if popping the stranger wrongly restored the top popup's
    // dimming, this flag would turn false.
    shown->setBackTouchLayerAlpha(true);
    PopupUILayer* stranger = newPopup();
    // This popup was never shown, so the pop finds no match: it logs the message and the stack
    // keeps its one entry.
    stack()->popUILayer(stranger);
    EXPECT_TRUE(pf::LogRecorder::contains("当前弹出的页面并不在stack的最后面，请确认"));
    EXPECT_TRUE(shown->getBackTouchLayerIsTransparent());
    EXPECT_EQ(stack()->getStack().size(), 1u);
}

}  // namespace
