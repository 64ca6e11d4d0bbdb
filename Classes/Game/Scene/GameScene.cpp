#include "Game/Scene/GameScene.h"

#include <new>

#include "Game/Scene/GameUIGlobal.h"

GameScene* GameScene::create(int sceneId) {
    auto* scene = new (std::nothrow) GameScene();
    if (scene && scene->initWithSceneId(sceneId)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool GameScene::initWithSceneId(int sceneId) {
    if (!pf::Scene::init()) return false;
    sceneId_ = sceneId;
    littleGameNode_ = pf::Node::create();
    addChild(littleGameNode_);
    GameUIGlobal::getInstance()->setGameScene(this);
    return true;
}

void GameScene::onExit() {
    pf::Scene::onExit();
    if (GameUIGlobal::getInstance()->getGameScene() == this)
        GameUIGlobal::getInstance()->setGameScene(nullptr);
}
