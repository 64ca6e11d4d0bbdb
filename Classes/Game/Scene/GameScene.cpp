/*
 * Builds a machine's scene from its reel and HUD layouts and pauses the reels while popups are
 * open. Initialisation registers the scene globally, builds the layers, adds the little-game node
 * over them and then subscribes to the two popup events. Those events drive a counter, and its
 * return to 0 resumes the reels. Both leaving the stage and destruction drop the global
 * registration.
 */
#include "Game/Scene/GameScene.h"

#include <cstdio>

#include "Bridge/PlatformSupport.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Reel/GameLayer.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Utils/Notifications.h"
#include "Utils/PackFileUtils.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/ui/Helper.h"

namespace {

// Builds `file` as a T, initialises it, adds it to `scene` and gives it the window's size;
// null (logged) when the layout does not build a T.
template <class T>
T* addLayer(pf::Node* scene, const std::string& file) {
    auto* layer = dynamic_cast<T*>(pf::LayoutLoader::createNode(file, csbNodeLoadCallback));
    if (!layer) {
        pf::log("GameScene: %s did not build its layer", file.c_str());
        return nullptr;
    }
    // Runs while the layer has no parent yet, so this initialisation cannot reach the scene
    // through its parent.
    layer->initAfterCreateNode();
    scene->addChild(layer);
    layer->setContentSize(pf::Director::getInstance()->getWinSize());
    // Must follow setContentSize, because the children are laid out against the new size.
    pf::ui::Helper::doLayout(layer);
    return layer;
}

void logSearchPaths(const char* format) {
    for (const std::string& path : pf::FileUtils::getInstance()->getSearchPaths())
        pf::log(format, path.c_str());
}

}  // namespace

GameScene* GameScene::createWithSceneId(int sceneId, SceneInfo info) {
    auto* scene = new (std::nothrow) GameScene();
    if (scene && scene->initWithSceneId(sceneId, std::move(info))) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

// LoadingScene adds this exact string to the search paths and onExit removes it, so both sides
// must take it from here.
std::string GameScene::machineFolder(int sceneId) {
    char folder[1024];
    if (sceneId == -1)
        std::snprintf(folder, sizeof folder, "GameRes/Game%d", sceneId);
    else
        std::snprintf(folder, sizeof folder, "%s/Download/GameRes/Game%d",
                      pf::FileUtils::getInstance()->getWritablePath().c_str(), sceneId);
    return folder;
}

GameScene::~GameScene() { unregister(); }

bool GameScene::initWithSceneId(int sceneId, SceneInfo info) {
    if (!CommonScene::init()) return false;
    // Registered before the layers are built, so code run by their initialisation can already find
    // this scene through GameUIGlobal.
    GameUIGlobal::getInstance()->setGameScene(this);
    sceneId_ = sceneId;
    sceneInfo_ = std::move(info);
    // Created before the layers, so the getter is not null while they initialise, but added after
    // them to be drawn on top.
    littleGameNode_ = pf::Node::create();
    buildLayers();
    addChild(littleGameNode_);
    listenForPopups();
    return true;
}

void GameScene::buildLayers() {
    char reelLayout[256];
    std::snprintf(reelLayout, sizeof reelLayout, kGameLayerLayout, sceneId_);
    gameLayer_ = addLayer<GameLayer>(this, reelLayout);
    gameUILayer_ = addLayer<GameUILayer>(this, kGameUILayerLayout);
    if (!gameLayer_ || !gameUILayer_) return;
    gameUILayer_->setReelLayer(gameLayer_);
    const float top = gameUILayer_->getTopPanelHeight();
    const float bottom = gameUILayer_->getBottomPanelHeight();
    const float height = pf::Director::getInstance()->getWinSize().height;
    // Centres the reels in the space between the panels: height 1000, top 100 and bottom 200 give
    // 200 + 700 / 2 = 550.
    gameLayer_->setSlotBgPositionY(bottom + (height - top - bottom) / 2);
}

void GameScene::listenForPopups() {
    auto* dispatcher = pf::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        pf::EventListenerCustom::create(NOTIFICATION_SHOWUI_IN_GAMESCENE,
                                        [this](pf::EventCustom*) { onPopupShown(); }),
        this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        pf::EventListenerCustom::create(NOTIFICATION_REMOVEUI_IN_GAMESCENE,
                                        [this](pf::EventCustom*) { onPopupRemoved(); }),
        this);
}

void GameScene::onPopupShown() {
    // Counts overlapping popups: after two shows and one removal the count is 1 and the reels stay
    // paused.
    ++popupCount_;
    if (gameLayer_) gameLayer_->pauseAllAnimation();
}

void GameScene::onPopupRemoved() {
    // A removal whose show came before this scene ran has nothing to undo here.
    if (popupCount_ == 0) return;
    if (--popupCount_ == 0 && gameLayer_) gameLayer_->resumeAllAnimation();
}

void GameScene::onExit() {
    CommonScene::onExit();
    unregister();
    PlatformSupport::idleTimerDisabled(false);
    const std::string folder = machineFolder(sceneId_);
    pf::log("searchPath>>>>>>>>>>>>>>%s", folder.c_str());
    logSearchPaths("searchPathVec>>>>>>>>>>>>>>%s");
    // Removal is a PackFileUtils call; with another file utility the folder stays listed.
    if (auto* packs = dynamic_cast<PackFileUtils*>(pf::FileUtils::getInstance()))
        packs->removeSearchPath(folder);
    logSearchPaths("searchPathVec after delete>>>>>>>>>>>>>>%s");
}

void GameScene::unregister() {
    GameUIGlobal* global = GameUIGlobal::getInstance();
    // A newer game scene registers itself while it is being created, possibly before this one
    // exits. The comparison keeps this scene from wiping out that newer registration.
    if (global->getGameScene() == this) global->setGameScene(nullptr);
}
