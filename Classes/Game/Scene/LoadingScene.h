#pragma once
// The passage between the lobby and a slot machine, both ways. Built from
// "LoadingScene.csb" by its reader; the caller sizes and centres it, calls
// initAfterCreateNode(), then setInGameScene or setOutGameScene, then SceneManager::runScene.
//
// Entering: makes the machine's folder a search path, loads the machine's tables, adds the
// enter reply's "slotAppear" lists to the symbols' column lists, preloads the machine's
// pictures and sounds, and kSwitchDelay seconds after the preload reports 1.0 replaces
// itself by the machine's GameScene. A machine that cannot be played (a table that does
// not load, a reel without any symbol) is refused: the scene takes the leaving path with
// no report to the server and shows the "SENCE_RES_PROBLEM" dialog on the lobby.
//
// Leaving: reports the field id with "sceneinfo" (skipped for an empty field id), counts
// kLeaveFrames frames from the reply (an error reply goes on as a reply would), unloads
// the machine's textures and shows the lobby layer "HomeLayer.csb".
//
// Timing: the switch to the game scene runs in the step kSwitchDelay seconds of driven time
// after the step that delivered progress 1.0; leaving shows the lobby at the scene swap
// after the (kLeaveFrames + 1)-th step counted from the reply (or from setOutGameScene).
// Ownership: the progress callback it gives the texture manager never reaches it once it
// is destroyed. Main thread only.

#include <memory>
#include <string>

#include "Game/Scene/CommonScene.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/SceneInfo.h"
#include "Net/HttpMessageHandler.h"
#include "pf/ui/WidgetCallbackHandler.h"

struct SceneConfig;
class WebImageView;

namespace pf::ui {
class LoadingBar;
class Widget;
}  // namespace pf::ui

class LoadingScene : public CommonScene,
                     public LayoutNodeProtocol,
                     public pf::ui::WidgetCallbackHandler,
                     public HttpMessageHandler {
public:
    // Tags of the layout's widgets.
    static constexpr int kProgressBarTag = 59;
    static constexpr int kEnterPictureTag = 695;
    static constexpr int kLeavePictureTag = 51;
    static constexpr int kSceneIconTag = 676;
    // Seconds between full progress and the switch to the game scene.
    static constexpr float kSwitchDelay = 2.0f;
    // Percent added to the hidden progress bar per frame while leaving.
    static constexpr float kLeaveStep = 5.0f;
    // Schedule key of the switch to the game scene.
    static constexpr const char* kSwitchKey = "LoadingScene::replacescene";

    // A new loading scene, autoreleased; null on failure. The layout's reader calls it.
    static LoadingScene* create();
    // Builds "LoadingScene.csb" with csbNodeLoadCallback, gives it the window's size, lays
    // it out, centres it (anchor (0.5, 0.5)) and runs initAfterCreateNode: ready for
    // setInGameScene or setOutGameScene. Null (logged) when the layout does not build one.
    static LoadingScene* createFromLayout();
    // What an "enterscene" reply opens: builds the loading scene, starts entering machine
    // `sceneId` with `reply`, `info` and the tournament text of the reply's "value"
    // ({"MatchInfo": ...} when its "OpenMatch" is true, else empty) and runs it through
    // SceneManager::runScene. False (logged) when the scene cannot be built.
    static bool enterMachine(int sceneId, const rapidjson::Value& reply, const SceneInfo& info);
    // Detaches its progress callback when the texture manager still holds it.
    ~LoadingScene() override;

    // Finds the widgets (progress bar 59, pictures 695 and 51, icon 676, nodes "LodingAnm",
    // "LodingStar" and the widget "_node") and sets the progress bar to 0 %.
    void initAfterCreateNode() override;
    // Starts entering machine `sceneId` with the whole enter reply (its "value" is read),
    // the machine's lobby record and the tournament text (empty, or {"MatchInfo": ...}).
    void setInGameScene(int sceneId, const rapidjson::Value& reply, SceneInfo info,
                        const std::string& matchText);
    // Starts leaving machine `sceneId`; `fieldId` is reported unless it is empty.
    void setOutGameScene(int sceneId, std::string fieldId);
    // One frame of the leaving count; at 100 % unloads the machine and shows the lobby.
    void outGameUpdate(float dt);
    // The machine icon ("SceneIcon/SceneIcon%d.png") and the star animation.
    void updateSceneIcon();

    // The "sceneinfo" reply starts the leaving count; other tags are ignored.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;
    // A refused "sceneinfo" reply goes on leaving as a reply would.
    void handleHttpErrorcode(const std::string& tag, int errorcode) override;

    int getSceneId() const { return sceneId_; }
    const std::string& getFieldId() const { return fieldId_; }
    // True once entering was refused (the machine cannot be played).
    bool isEntryRefused() const { return entryRefused_; }

private:
    // At full preload progress: the switch to the game scene kSwitchDelay seconds later.
    void scheduleSwitch();
    bool addColumnLists(SceneConfig& config, const rapidjson::Value& reply) const;
    // The turning wheel: in the bottom-right corner while entering, centred while leaving.
    void addSpinner(bool inCorner);
    void playLoadingAnimation();
    void switchToGameScene();
    void refuseEntry();
    void startLeavingCount();
    void showLobby();

    int sceneId_ = 0;
    std::string fieldId_;
    std::string matchText_;
    SceneInfo sceneInfo_;
    pf::ui::LoadingBar* progressBar_ = nullptr;
    pf::ui::Widget* enterPicture_ = nullptr;
    pf::ui::Widget* leavePicture_ = nullptr;
    WebImageView* sceneIcon_ = nullptr;
    pf::Node* loadingAnimation_ = nullptr;
    pf::Node* loadingStar_ = nullptr;
    pf::ui::Widget* animationHolder_ = nullptr;
    bool entryRefused_ = false;
    bool leavingCountStarted_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
