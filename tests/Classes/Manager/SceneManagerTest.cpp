#include <gtest/gtest.h>

#include <string>

#include "Game/Popup/ActivityIndicator.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Game/Scene/CommonScene.h"
#include "Manager/SceneManager.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/scene/Layer.h"
#include "pf/scene/Scene.h"
#include "pf/scene/Scheduler.h"
#include "pf/ui/Widget.h"
#include "platform/FrameFixture.h"
#include "support/TestEnvironment.h"

namespace {

constexpr char kRemoveAssertion[] = "请调用removeUI()来移除";

class SceneChange : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ActivityIndicator::getInstance()->resetForTests();
        UIStackManager::getInstance()->changeScene(nullptr);
    }
    void TearDown() override {
        UIStackManager::getInstance()->changeScene(nullptr);
        ActivityIndicator::getInstance()->resetForTests();
        FrameFixture::TearDown();
    }
    // A scene running since the last step.
    pf::Scene* runFirstScene() {
        pf::Scene* scene = CommonScene::create();
        SceneManager::getInstance()->runScene(scene);
        step();
        return scene;
    }
    static SceneManager* manager() { return SceneManager::getInstance(); }
};

TEST_F(SceneChange, FirstRunSceneStartsTheEngineAtTheNextStep) {
    pf::Scene* scene = CommonScene::create();
    manager()->runScene(scene);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getNextScene(), scene);
    EXPECT_EQ(UIStackManager::getInstance()->getScene(), scene);
    step();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_FALSE(pf::LogRecorder::contains("Assert failed"));
}

TEST_F(SceneChange, RunSceneReplacesTheRunningSceneAtTheNextStep) {
    pf::Scene* first = runFirstScene();
    pf::Scene* second = CommonScene::create();
    manager()->runScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);
    step();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_FALSE(pf::LogRecorder::contains("Assert failed"));
}

TEST_F(SceneChange, OpenPopupsLeaveTheStackFirstSoTheirExitLogsNothing) {
    runFirstScene();
    PopupUILayer* popups[] = {pf::createAutoreleased<PopupUILayer>(), pf::createAutoreleased<PopupUILayer>()};
    for (PopupUILayer* popup : popups) popup->showUI(false);
    pf::Scene* next = CommonScene::create();
    manager()->runScene(next);
    EXPECT_TRUE(UIStackManager::getInstance()->getStack().empty());
    EXPECT_EQ(UIStackManager::getInstance()->getScene(), next);
    step();
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_FALSE(pf::LogRecorder::contains(kRemoveAssertion));
}

TEST_F(SceneChange, BusyIndicatorIsTakenDownAndItsCountReset) {
    pf::Scene* first = runFirstScene();
    auto* hud = ActivityIndicator::getInstance();
    hud->showHud(false);
    hud->showHud(false);
    ASSERT_TRUE(hud->isShowing());
    ASSERT_EQ(hud->getRequestCount(), 2);
    manager()->runScene(CommonScene::create());
    EXPECT_FALSE(hud->isShowing());
    EXPECT_EQ(hud->getRequestCount(), 0);
    EXPECT_EQ(hud->getParent(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), first);
}

TEST_F(SceneChange, RunLayerWrapsTheLayerInANewSceneShownAtTheNextStep) {
    runFirstScene();
    ActivityIndicator::getInstance()->showHud(false);
    pf::Layer* layer = pf::Layer::create();
    manager()->runLayer(layer);
    pf::Scene* wrapper = director()->getNextScene();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(layer->getParent(), wrapper);
    EXPECT_EQ(wrapper->getChildrenCount(), 1u);
    EXPECT_EQ(UIStackManager::getInstance()->getScene(), wrapper);
    EXPECT_EQ(ActivityIndicator::getInstance()->getRequestCount(), 0);
    step();
    EXPECT_EQ(director()->getRunningScene(), wrapper);
    EXPECT_TRUE(layer->isRunning());
}

TEST_F(SceneChange, TransitionSceneIsRecordedAsTheStacksScene) {
    runFirstScene();
    pf::Scene* transition = pf::Scene::create();
    manager()->runSceneByTransition(transition);
    EXPECT_EQ(UIStackManager::getInstance()->getScene(), transition);
    step();
    EXPECT_EQ(director()->getRunningScene(), transition);
}

TEST_F(SceneChange, NullSceneOrLayerIsLoggedAndChangesNothing) {
    pf::Scene* first = runFirstScene();
    manager()->runScene(nullptr);
    manager()->runLayer(nullptr);
    step();
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(UIStackManager::getInstance()->getScene(), first);
    EXPECT_TRUE(pf::LogRecorder::contains("null scene ignored"));
    EXPECT_TRUE(pf::LogRecorder::contains("null layer ignored"));
}

TEST_F(SceneChange, UnsupportedStackOperationsOnlyAssert) {
    pf::Scene* first = runFirstScene();
    const std::function<void()> calls[] = {
        [] { manager()->pushSceneByTransition(pf::Scene::create()); },
        [] { manager()->pushLayer(pf::Layer::create()); },
        [] { manager()->popScene(); },
        [] { manager()->popToRootScene(); },
    };
    for (const auto& call : calls) {
        pf::LogRecorder::clear();
        call();
        EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: "));
    }
    step();
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(director()->getNextScene(), nullptr);
}

TEST_F(SceneChange, CommonSceneStopsItsTimersWhenDestroyed) {
    auto* scene = CommonScene::create();
    scene->retain();
    scene->schedule([](float) {}, 1.0f, "tick");
    scene->scheduleUpdate();
    ASSERT_TRUE(scene->isScheduled("tick"));
    auto* scheduler = director()->getScheduler();
    scene->release();
    step();  // the autorelease pool frees it
    EXPECT_FALSE(scheduler->isScheduled("tick", scene));
}

class SlotNodeCache : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        saved_ = pf::FileUtils::getInstance()->getSearchPaths();
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
    }
    void TearDown() override {
        pf::FileUtils::getInstance()->setSearchPaths(saved_);
        FrameFixture::TearDown();
    }
    pf::test::TempDir dir_;
    std::vector<std::string> saved_;
};

TEST_F(SlotNodeCache, LayoutIsKeyedByFileNameAloneAndLaterCallsGetClones) {
    dir_.write("GameRes/Game3/popupsSlot.csb",
               R"({"layout": 1, "root": {"kind": "Layout", "name": "slotRoot", "size": [40, 50]}})");
    pf::ui::Widget* first = SceneManager::getInstance()->createSlotNode("popupsSlot.csb", 3);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(first->getChildren().front()->getName(), "slotRoot");
    const std::string sizeLine = pf::LogRecorder::lines().back();
    EXPECT_EQ(sizeLine.rfind("**__________** mapsize = ", 0), 0u);
    pf::ui::Widget* second = SceneManager::getInstance()->createSlotNode("popupsSlot.csb", 5);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    ASSERT_EQ(second->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildren().front()->getName(), "slotRoot");
    EXPECT_EQ(pf::LogRecorder::lines().back(), sizeLine);  // the cache did not grow
}

TEST_F(SlotNodeCache, PictureIsCachedAndTheSameWidgetReturned) {
    pf::ui::Widget* first = SceneManager::getInstance()->createSlotNode("popupsMissing.png", 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SceneManager::getInstance()->createSlotNode("popupsMissing.png", 9), first);
}

}  // namespace
