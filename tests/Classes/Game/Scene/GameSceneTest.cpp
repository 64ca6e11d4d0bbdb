// The game scene of a machine: its layers and their places, its registration in
// GameUIGlobal for exactly as long as it can be reached, the pause of the reels while
// popups are open, and what leaving the stage undoes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/MachineFixture.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Reel/GameLayer.h"
#include "Utils/Notifications.h"
#include "pf/scene/Scheduler.h"
#include "pf/ui/Helper.h"

namespace {

// The reel window's tag in the reel layer's layout.
constexpr int kReelBackgroundTag = 4;

// Runs the game scene of an installed machine 1 and checks its layers, its registration, the
// pausing of its reels and its clean-up. SetUp goes through a loading scene that is never run,
// only because setInGameScene prepares the machine's data. The order matters: the machine is
// installed first, then the enter reply is applied, and only then may a game scene be created.
class GameSceneTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        installMachine(1);
        const rapidjson::Document reply = enterReply();
        LoadingScene* loading = LoadingScene::createFromLayout();
        ASSERT_NE(loading, nullptr);
        loading->setInGameScene(1, reply, sceneInfo(1), "");  // fills the reels' symbol lists
    }
    // Field "5" is passed so that a test can recognise it in the scene's info. The director runs
    // the scene and the fixture keeps no pointer to it, so the result should not be used once
    // another scene has replaced it.
    GameScene* runGameScene() {
        GameScene* game = GameScene::createWithSceneId(1, sceneInfo(1, "5"));
        runScene(game);
        return game;
    }
    // Asks the scheduler about the reel layer itself, so the tests see whether the reels really
    // stand still and not just what the popup counter says.
    static bool reelsPaused(GameScene* game) {
        return pf::Director::getInstance()->getScheduler()->isTargetPaused(game->getGameLayer());
    }
    // Listeners run inside the dispatch, which is why the tests can check the result straight
    // after it without stepping a frame.
    static void post(const char* event) {
        pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }
};

TEST_F(GameSceneTest, TheReelsSitBetweenTheHudsPanelsUnderTheHudAndTheBonusNodeOnTop) {
    GameScene* game = runGameScene();
    ASSERT_NE(game->getGameLayer(), nullptr);
    ASSERT_NE(game->getGameUILayer(), nullptr);
    const auto& children = game->getChildren();
    ASSERT_EQ(children.size(), 3u);
    // The order of the children is also their drawing order here: reels at the back, then the HUD,
    // then the bonus node.
    EXPECT_EQ(children[0], game->getGameLayer());
    EXPECT_EQ(children[1], game->getGameUILayer());
    EXPECT_EQ(children[2], game->getLittleGameNode());
    EXPECT_EQ(GameUIGlobal::getInstance()->getLittleGameNode(), game->getLittleGameNode());
    EXPECT_EQ(GameUIGlobal::getInstance()->getGameSceneID(), 1);
    // Panels 90 (top) and 110 (bottom) high in a 640-point window: 110 + (640 - 200) / 2.
    pf::ui::Widget* reels = pf::ui::Helper::seekWidgetByTag(game->getGameLayer(), kReelBackgroundTag);
    ASSERT_NE(reels, nullptr);
    // The panels leave 640 - 200 = 440 points between them, so the middle lies 220 above the
    // bottom panel: 110 + 220 = 330.
    EXPECT_FLOAT_EQ(reels->getPositionY(), 330.0f);
    EXPECT_EQ(game->getSceneInfo().fieldId, "5");
}

TEST_F(GameSceneTest, RegisteredOnlyWhileItCanBeReached) {
    GameScene* game = runGameScene();
    EXPECT_EQ(GameUIGlobal::getInstance()->getGameScene(), game);
    runScene(pf::Scene::create());
    EXPECT_EQ(GameUIGlobal::getInstance()->getGameScene(), nullptr);

    // Replaced before it ever ran: the pending scene is released and leaves no pointer.
    director()->replaceScene(GameScene::createWithSceneId(1, sceneInfo(1)));
    // No frame has been stepped yet, so the registration happens when the scene is created, not
    // when it starts to run. Clean-up therefore cannot depend on the scene ever having entered the
    // stage.
    EXPECT_NE(GameUIGlobal::getInstance()->getGameScene(), nullptr);
    director()->replaceScene(pf::Scene::create());
    step(2);
    EXPECT_EQ(GameUIGlobal::getInstance()->getGameScene(), nullptr);

    // Created and dropped without ever being shown.
    GameScene::createWithSceneId(1, sceneInfo(1));
    // Nothing holds on to the new scene, so it is gone after one frame and has to take its
    // registration with it.
    step();
    EXPECT_EQ(GameUIGlobal::getInstance()->getGameScene(), nullptr);
}

// Shows and removals are counted: two shows need two removals, and the reels resume only when the
// count is back from 2 through 1 to 0.
TEST_F(GameSceneTest, ReelsStayPausedWhileAnyPopupIsOpen) {
    GameScene* game = runGameScene();
    post(NOTIFICATION_SHOWUI_IN_GAMESCENE);
    post(NOTIFICATION_SHOWUI_IN_GAMESCENE);
    EXPECT_EQ(game->getPopupCount(), 2);
    EXPECT_TRUE(reelsPaused(game));
    post(NOTIFICATION_REMOVEUI_IN_GAMESCENE);
    EXPECT_TRUE(reelsPaused(game));
    post(NOTIFICATION_REMOVEUI_IN_GAMESCENE);
    EXPECT_EQ(game->getPopupCount(), 0);
    EXPECT_FALSE(reelsPaused(game));
}

// The count stops at 0. If it went to -1, the following show would only bring it back to 0, and an
// open popup would look like none.
TEST_F(GameSceneTest, ARemovalWithoutItsShowNeitherCountsBelowZeroNorKeepsTheReelsPaused) {
    GameScene* game = runGameScene();
    post(NOTIFICATION_REMOVEUI_IN_GAMESCENE);
    EXPECT_EQ(game->getPopupCount(), 0);
    post(NOTIFICATION_SHOWUI_IN_GAMESCENE);
    EXPECT_TRUE(reelsPaused(game));
    post(NOTIFICATION_REMOVEUI_IN_GAMESCENE);
    EXPECT_FALSE(reelsPaused(game));
}

TEST_F(GameSceneTest, LeavingTheStageRemovesTheMachineFolderFromTheSearchList) {
    const std::string folder = GameScene::machineFolder(1);
    runGameScene();
    const auto paths = pf::FileUtils::getInstance()->getSearchPaths();
    // The list may hold the folder with or without a trailing slash, so both spellings are counted
    // together. Exactly one entry beforehand makes the later 0 a real removal.
    ASSERT_EQ(countOf(paths, folder) + countOf(paths, folder + "/"), 1);
    runScene(pf::Scene::create());
    const auto after = pf::FileUtils::getInstance()->getSearchPaths();
    EXPECT_EQ(countOf(after, folder) + countOf(after, folder + "/"), 0);
    EXPECT_TRUE(pf::LogRecorder::contains("searchPath>>>>>>>>>>>>>>" + folder));
    EXPECT_TRUE(pf::LogRecorder::contains("searchPathVec after delete>>>>>>>>>>>>>>"));
}

// The folder name is "Game" followed by the id, so -1 gives "Game-1" and 7 gives "Game7". Only the
// location differs: the packaged machine has a relative path, a downloaded one lies under the
// writable directory.
TEST_F(GameSceneTest, MachineFoldersFollowTheWritableDirectoryExceptThePackagedMachine) {
    EXPECT_EQ(GameScene::machineFolder(-1), "GameRes/Game-1");
    EXPECT_EQ(GameScene::machineFolder(7),
              pf::FileUtils::getInstance()->getWritablePath() + "/Download/GameRes/Game7");
}

}  // namespace
