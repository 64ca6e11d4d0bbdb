#pragma once
// The machine's reel layer: the reel window with one column per reel, the pay-line
// overlay and the win animations. It runs the spin cycle with the HUD: startGame spins
// the reels and sends "spin"; the reply brings the stop symbols and the results; once
// every reel is at top speed and the reply is in it allows the stop and times the
// automatic one; the reels stop left to right; then it plays the results pass after pass
// (line blink, winning symbols, free spins, bonus game) until the next spin starts.
//
// Events posted (no user data, synchronously): NOTIFICATION_START_SCROLL at the start,
// NOTIFICATION_CAN_PRESS_STOPBUTTON when the reels may stop, NOTIFICATION_ALL_SCROLLNODE_STOP
// when the last reel settled, NOTIFICATION_SCATTER_FINISHED when no bonus or free result
// is left to present, NOTIFICATION_CAN_SPIN_NEXT_ROUND when the next spin may start.
// Observed: NOTIFICATION_LITTLEGAME_FINISHED (a long long*: the bonus win), one per bonus.
//
// Timing (60 fps, normal spin): the reels reach top speed 0.6 s after startGame (quick
// 0.3 s); the stop is allowed in the first frame both hold; the automatic stop follows
// 0.6 s later (0.3 s in auto-spin or free spins) and stops reel i (i + 1) x 0.25 s after
// it, the player's stop (i + 1) x 0.1 s after the press; a pass blinks the lines 1.8 s
// before presenting the results; with no result the next spin is allowed 1 s after the
// stop. A refused reply ("spin" error, or a reply that does not fit the machine) ends
// auto-spin, gives the stake back through the HUD and stops the reels on random symbols;
// after the last reel only NOTIFICATION_SCATTER_FINISHED is posted.
// Ownership: the columns, the overlay and the gold rain are nodes of the layer's tree;
// the HUD is reached through the running game scene at each use (never kept). Main
// thread only.

#include <string>
#include <vector>

#include "Game/Hud/ReelLayerControl.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/Config/SceneConfig.h"
#include "Model/Spin/LineCheckResult.h"
#include "Net/HttpMessageHandler.h"
#include "pf/graphics/ArmatureAnimation.h"
#include "pf/scene/Layer.h"
#include "pf/ui/WidgetCallbackHandler.h"

class ClippingRectNode;
class GameUILayer;
class ScrollNode;
class SpinReply;

namespace pf {
class Armature;
class EventCustom;
namespace ui {
class ImageView;
}
}  // namespace pf

class GameLayer : public pf::Layer,
                  public ReelLayerControl,
                  public HttpMessageHandler,
                  public LayoutNodeProtocol,
                  public pf::ui::WidgetCallbackHandler {
public:
    // Action tags of the layer.
    static constexpr int kLineBlinkTag = 999, kSymbolActionTag = 1000, kMusicFadeTag = 1015;
    // Layout tags bound at set-up.
    static constexpr int kReelBackgroundTag = 4, kReelContainerTag = 9, kPayLineOverlayTag = 32;
    // Seconds of the spin cycle.
    static constexpr float kAutoStopDelay = 0.6f, kQuickAutoStopDelay = 0.3f;
    static constexpr float kStopStagger = 0.25f, kPlayerStopStagger = 0.1f;
    static constexpr float kLineBlinkTime = 1.8f, kNothingWonDelay = 1.0f;
    static constexpr float kMusicFadeDelay = 2.0f, kMusicFadeStep = 0.2f;

    // An empty layer, autoreleased; its layout reader calls it.
    static GameLayer* create();
    ~GameLayer() override;

    // Binds the layout (tags 4, 9, 32), copies the running machine's table, builds the
    // overlay and one column per reel, listens to the bonus end, plays the enter music
    // and loads the gold rain.
    void initAfterCreateNode() override;
    virtual void setAutoScrollTimes(int times) { autoScrollTimes_ = times; }

    // ReelLayerControl.
    void startGame(bool quick, int n) override;
    void stopGame(bool normal) override;
    bool isGetResultFromServer() const override { return !stopSlotIds_.empty(); }
    int getAutoScrollTimes() override { return autoScrollTimes_; }
    void showAllPayLines(int lines) override;

    // The "spin" reply (errorcode 0): stop symbols, results, experience, level-up, offer.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;
    // A refused "spin" reply: the spin ends on random symbols with the stake given back.
    void handleHttpErrorcode(const std::string& tag, int errorcode) override;

    // The y of the reel window (the game scene centres it between the HUD's panels).
    void setSlotBgPositionY(float y);
    // Pause / resume the timers and actions of the layer and of every node below it, and
    // the spin music (a popup over the machine).
    void pauseAllAnimation();
    void resumeAllAnimation();
    // Stops the line blink and the presentation, hides the overlay, stops every column's effects.
    void stopAllNodeAction();

    // Result playback.
    // A column settled; after the last reel the playback starts.
    void singleScrollNodeScrollFinish(ScrollNode* column, std::vector<SlotConfig>& symbols, int reel);
    // One pass: the next bonus, the next free result, or line blink and every result.
    void playLineAction();
    // The line total: gold rain and the HUD's win.
    void playLineEffect();
    // Presents result i (or bonus b, or free f when not -1).
    void playSymbolAction(int i, int b, int f);
    // Continues with result i + 1, or the next pass after the last one.
    void playSymbolActionFinish(int i);
    void bonusEndCallFun(pf::Armature* armature, pf::MovementEventType type, const std::string& movement);
    void freeEndCallFun(pf::Armature* armature, pf::MovementEventType type, const std::string& movement);
    // Fills in and runs the bonus entry script in a restricted environment; a missing or
    // failing script ends the bonus at once with no win, and a script that runs is watched
    // until it hands over its result (BonusMachine::watchScript).
    void enterLittleGame(int multiple, const std::string& extData);
    void loadWingoldAnm();
    void wingoldAnm(int tier);
    void wingoldEndCallFun(pf::Armature* armature, pf::MovementEventType type, const std::string& movement);
    // One fade step of the spin music (-0.1 each 0.2 s; stops it at 0).
    void stopSpecialMusicValum(float dt);

    // For the game scene and tests.
    const std::vector<ScrollNode*>& getScrollNodes() const { return scrollNodes_; }
    const std::vector<LineCheckResult>& getLineCheckResults() const { return lineCheckResults_; }
    const std::vector<std::vector<int>>& getStopSlotIds() const { return stopSlotIds_; }
    ClippingRectNode* getPayLineOverlay() const { return payLineOverlay_; }
    const SceneConfig& getSceneConfig() const { return sceneConfig_; }
    int getSpecialMusicId() const { return specialMusicId_; }
    float getSpecialMusicVolume() const { return specialMusicVolume_; }
    // The gold-rain holder of `tier` (1 ... 3), or null.
    pf::Node* getGoldRainHolder(int tier) const;

private:
    struct GoldRainGroup {
        pf::Node* holder = nullptr;
        std::vector<pf::Armature*> armatures;
    };

    static std::string spinUrl();
    GameUILayer* hud() const;
    bool bindLayout();
    void buildColumns();
    void startSpinMusic();
    void sendSpin();
    void checkCanPressStopButton();
    void acceptReply(const SpinReply& reply);
    void refuseSpin();
    void scheduleColumnStop(std::size_t reel, float delay);
    void finishRefusedSpin();
    void startMusicFade();
    void tintReels(const pf::Color3B& color);
    void postEvent(const char* name);
    int bonusChoice() const;
    int freeChoice() const;
    bool hasResultOfType(LineCheckResult::SlotWinType type) const;
    void presentResult(const LineCheckResult& result, int i, int b, int f);
    void presentSingleLine(const LineCheckResult& result, const std::function<void()>& done);
    void presentAllScreen(const LineCheckResult& result, const std::function<void()>& done);
    void continueAfterResult(int i, int b, int f);
    void playFreeAnimation(int f);
    void playBonusAnimation(int b);
    pf::Armature* playCentredArmature(const std::string& name, const std::string& nodeName,
                                      pf::ArmatureAnimation::MovementEventFunc callback);
    void onLittleGameFinished(pf::EventCustom* event);
    void showMachineAgain();

    int autoScrollTimes_ = 0;
    std::vector<ScrollNode*> scrollNodes_;  // children of reelContainer_, left to right
    SceneConfig sceneConfig_;
    std::vector<LineCheckResult> lineCheckResults_;
    std::vector<std::vector<int>> stopSlotIds_;  // empty while no reply is in
    int specialMusicId_ = -1;
    float specialMusicVolume_ = 1.0f;
    bool activeSoundPending_ = true;
    LineCheckResult currentBonusResult_;  // the bonus being presented (a copy)
    pf::Node* reelContainer_ = nullptr;
    ClippingRectNode* payLineOverlay_ = nullptr;
    pf::ui::ImageView* reelBackground_ = nullptr;
    GoldRainGroup goldRainGroups_[3];
    bool spinRefused_ = false;     // the running spin ends on random symbols
    bool bonusEntryOpen_ = false;  // one bonus end is expected
    unsigned spinSerial_ = 0;      // counts startGame; a pass ends when a new spin began
};
