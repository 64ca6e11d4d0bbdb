#pragma once
// The scene of the running slot machine. It registers itself with GameUIGlobal
// while it is on stage.

#include "pf/scene/Scene.h"

class GameScene : public pf::Scene {
public:
    static GameScene* create(int sceneId);

    // The node that hosts the Lua bonus game (owned by this scene).
    pf::Node* getLittleGameNode() const { return littleGameNode_; }
    int getSceneId() const { return sceneId_; }

    void onExit() override;

protected:
    bool initWithSceneId(int sceneId);

private:
    int sceneId_ = -1;
    pf::Node* littleGameNode_ = nullptr;
};
