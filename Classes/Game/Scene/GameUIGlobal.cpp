/*
 * Holds one unowned pointer to the registered game scene and answers queries through it, falling
 * back to null or -1 when there is none.
 */
#include "Game/Scene/GameUIGlobal.h"

#include "Game/Scene/GameScene.h"

GameUIGlobal* GameUIGlobal::getInstance() {
    static GameUIGlobal instance;
    return &instance;
}

GameUIGlobal::GameUIGlobal() : gameScene_(nullptr) {}

GameUIGlobal::~GameUIGlobal() { gameScene_ = nullptr; }

pf::Node* GameUIGlobal::getLittleGameNode() const {
    return gameScene_ ? gameScene_->getLittleGameNode() : nullptr;
}

int GameUIGlobal::getGameSceneID() const { return gameScene_ ? gameScene_->getSceneId() : -1; }
