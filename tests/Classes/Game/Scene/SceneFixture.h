#pragma once
// The second rung of the test fixtures, above the frame fixture: the game's layout readers
// registered, a fresh busy indicator, no game scene held, no machine tables or texture loads
// kept from an earlier test, the search paths put back afterwards, and a fresh scene running
// (since one step) with the UI stack bound to it. Popup and HTTP fixtures climb on from here.
#include <string>
#include <vector>

#include "Classes/GameCaches.h"
#include "Game/Popup/ActivityIndicator.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Reader/LayoutReaderRegistry.h"
#include "pf/event/TouchInjector.h"
#include "pf/files/FileUtils.h"
#include "pf/scene/Scene.h"
#include "platform/FrameFixture.h"

class SceneFixture : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        resetGameCaches();
        resetScreens();
        registAllLayoutReaders();
        runScene(pf::Scene::create());
    }
    void TearDown() override {
        resetScreens();
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        FrameFixture::TearDown();
    }
    // Makes `scene` the running scene and the UI stack's scene, then steps once (the swap).
    void runScene(pf::Scene* scene) {
        scene_ = scene;
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        UIStackManager::getInstance()->changeScene(scene);
        step();
    }
    // The busy indicator taken down, the UI stack emptied, no game scene held.
    static void resetScreens() {
        ActivityIndicator::getInstance()->resetForTests();
        UIStackManager::getInstance()->changeScene(nullptr);
        GameUIGlobal::getInstance()->setGameScene(nullptr);
    }

    // The message dialogs on the running scene, in child order.
    std::vector<CommonDialogLayer*> openDialogs() const {
        std::vector<CommonDialogLayer*> dialogs;
        for (pf::Node* child : scene_->getChildren())
            if (auto* dialog = dynamic_cast<CommonDialogLayer*>(child)) dialogs.push_back(dialog);
        return dialogs;
    }
    // Taps the centre of `widget` in world space.
    static void tapOn(pf::Node* widget) {
        const pf::Size size = widget->getContentSize();
        pf::TouchInjector::tap(widget->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2)));
    }

    pf::Scene* scene_ = nullptr;  // the running scene

private:
    std::vector<std::string> savedPaths_;
};
