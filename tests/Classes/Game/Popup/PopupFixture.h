#pragma once
// Fixture for popup tests: a reset director running a fresh scene, an empty UI stack, no
// game scene held, no active touch.

#include "Game/Popup/PopupUILayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Game/Scene/GameUIGlobal.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/Scene.h"
#include "platform/FrameFixture.h"

class PopupFixture : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        resetGlobals();
        scene_ = pf::Scene::create();
        director()->runWithScene(scene_);
        step();
    }
    void TearDown() override {
        resetGlobals();
        FrameFixture::TearDown();
    }
    static void resetGlobals() {
        UIStackManager::getInstance()->changeScene(nullptr);
        GameUIGlobal::getInstance()->setGameScene(nullptr);
        pf::TouchInjector::reset();
    }
    static PopupUILayer* newPopup() { return pf::createAutoreleased<PopupUILayer>(); }
    static UIStackManager* stack() { return UIStackManager::getInstance(); }

    pf::Scene* scene_ = nullptr;
};
