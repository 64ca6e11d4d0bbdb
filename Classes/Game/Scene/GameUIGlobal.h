#pragma once
// Process-wide holder of the slot machine's game scene now shown. Main thread only.

class GameScene;

namespace pf {
class Node;
}

class GameUIGlobal {
public:
    // The one instance, created on first call (thread-safe static initialisation).
    static GameUIGlobal* getInstance();

    // The current game scene, or null outside a slot machine. Not owned.
    GameScene* getGameScene() const { return gameScene_; }
    // The node of the current game scene that hosts the Lua bonus game; null outside a machine.
    pf::Node* getLittleGameNode() const;
    // The scene id of the current game scene; -1 outside a machine.
    int getGameSceneID() const;

    // Written by the game scene: itself when it initialises, null when it leaves the stage.
    void setGameScene(GameScene* scene) { gameScene_ = scene; }

    GameUIGlobal();
    ~GameUIGlobal();
    GameUIGlobal(const GameUIGlobal&) = delete;
    GameUIGlobal& operator=(const GameUIGlobal&) = delete;

private:
    GameScene* gameScene_ = nullptr;
};
