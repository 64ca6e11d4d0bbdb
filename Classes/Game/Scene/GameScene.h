#pragma once
// The scene of one slot machine while the player is in it: the reel layer GameLayer
// (from "GameRes/Game%d/GameLayer.csb"), the HUD GameUILayer (from "GameUILayer.csb") above
// it, and above both an empty node where the Lua bonus game puts its nodes. It keeps the
// machine's id and lobby record, and keeps the reels paused while at least one popup is
// open over the machine.
//
// Registration: GameUIGlobal points to the scene from its initialisation until it leaves
// the stage or is destroyed, whichever comes first, so a scene replaced before it ever ran
// leaves no pointer behind. Leaving the stage also lets the screen sleep again and removes
// the machine's folder from the search paths (machineFolder).
//
// Timing: a popup's show or removal pauses or resumes the reel layer during that popup's
// own call (the events are synchronous). Ownership: the layers and the little-game node
// are children of the scene. Main thread only.

#include <string>

#include "Game/Scene/CommonScene.h"
#include "Model/SceneInfo.h"

class GameLayer;
class GameUILayer;

class GameScene : public CommonScene {
public:
    // The reel layer's layout, with the machine id for %d.
    static constexpr const char* kGameLayerLayout = "GameRes/Game%d/GameLayer.csb";
    static constexpr const char* kGameUILayerLayout = "GameUILayer.csb";

    // A new game scene for machine `sceneId`, autoreleased; null when the scene cannot be
    // initialised.
    static GameScene* createWithSceneId(int sceneId, SceneInfo info);
    // The machine's folder as a search path: "GameRes/Game-1" for id -1 (the package's
    // own), otherwise "<writable>/Download/GameRes/Game<id>".
    static std::string machineFolder(int sceneId);

    // Clears GameUIGlobal when it still points to this scene.
    ~GameScene() override;

    // Registers with GameUIGlobal, builds the little-game node, the reel layer (which
    // initialises before the HUD exists) and the HUD, places the reel window between the
    // HUD's panels and listens for popups over the machine. False only when the base
    // scene's initialisation fails; a layout that does not build its layer is logged and
    // the scene goes on without that layer.
    bool initWithSceneId(int sceneId, SceneInfo info);
    // Unregisters, releases the keep-screen-on switch and removes the machine folder from
    // the search paths (logged before and after).
    void onExit() override;

    virtual GameLayer* getGameLayer() const { return gameLayer_; }
    virtual void setGameLayer(GameLayer* layer) { gameLayer_ = layer; }
    virtual GameUILayer* getGameUILayer() const { return gameUILayer_; }
    virtual void setGameUILayer(GameUILayer* layer) { gameUILayer_ = layer; }
    virtual pf::Node* getLittleGameNode() const { return littleGameNode_; }
    virtual void setLittleGameNode(pf::Node* node) { littleGameNode_ = node; }
    virtual int getSceneId() const { return sceneId_; }
    virtual void setSceneId(int sceneId) { sceneId_ = sceneId; }
    virtual SceneInfo getSceneInfo() const { return sceneInfo_; }
    virtual void setSceneInfo(const SceneInfo& info) { sceneInfo_ = info; }

    // Popups open over the machine (never below 0).
    int getPopupCount() const { return popupCount_; }

private:
    void buildLayers();
    void listenForPopups();
    void onPopupShown();
    void onPopupRemoved();
    void unregister();

    GameLayer* gameLayer_ = nullptr;
    GameUILayer* gameUILayer_ = nullptr;
    pf::Node* littleGameNode_ = nullptr;
    int sceneId_ = 0;
    SceneInfo sceneInfo_;
    int popupCount_ = 0;
};
