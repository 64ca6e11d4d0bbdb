#pragma once
// The head-up display of a slot machine, root of "GameUILayer.csb", above the reel layer.
// It holds the choices of the next spin (pay lines and bet per line), takes the stake from
// the gold or from the free spins, starts and stops the reels, shows the total bet and the
// win of the last spin, keeps the auto-spin and free-spin modes and arms the double-up.
//
// The HUD and the reel layer are one state machine: the HUD calls the reel layer through
// ReelLayerControl; the reel layer answers with the spin-cycle events of Notifications.h
// and calls back addFreeCount, showFreeNode, addTotalWin, setIsAutoScroll and stopGame.
// Button states over one spin: ready (spin shown, bottom buttons enabled unless free spins
// remain) -> startGame (spin hidden, stop shown, enabled only in auto-spin) -> the reels
// may stop (stop enabled unless pressed early) -> all reels stopped, outside auto-spin
// (stop hidden, spin shown disabled) -> results played (ready, or the next spin of the
// series or of the free spins at once).
//
// The HUD also hosts the machine side of the tournaments (only while the player model's
// application information opens them): it learns which machine hosts the tournament, asks
// for the standings while the player sits there, feeds the tournament panel, announces the
// result with the player's prize and offers the next tournament's machine.
//
// Timing: everything runs on the main thread inside the frame loop; the win counter counts
// up over 0.5 s; a big or mega win opens 1.4 s after the win (dropped by the next spin).
// The tournament tick "UpdateMatchInfo" runs every 1.0 s and asks for the standings when
// the panel's seconds left are a multiple of 8 (so every 8 s, and every second once the
// time has run out); "UpdateMatchSceneID" asks every 30.0 s which machine hosts the
// tournament. Replies are handled in a later frame.
// Ownership: made by its layout reader, owned by the game scene; the reel layer is not
// owned. Widgets missing from the layout are logged at set-up and skipped.

#include <rapidjson/fwd.h>

#include <string>
#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/MatchPlayer.h"
#include "Net/HttpMessageHandler.h"
#include "pf/scene/Layer.h"
#include "pf/ui/WidgetCallbackHandler.h"

class AutoScrollTimesNode;
class CommonDialogLittleLayer;
class MatchNode;
class ReelLayerControl;
class TopNode;
class YouWinNode;

namespace pf {
class EventCustom;
namespace ui {
class Button;
class Text;
class TextBMFont;
class Widget;
}  // namespace ui
}  // namespace pf

class GameUILayer : public pf::Layer,
                    public LayoutNodeProtocol,
                    public pf::ui::WidgetCallbackHandler,
                    public HttpMessageHandler {
public:
    // Action tags on the HUD: the chooser's show and hide animations, the delayed
    // big-win or mega-win celebration; on the double button: its pulse.
    static constexpr int kShowAutoPanelTag = 1002;
    static constexpr int kHideAutoPanelTag = 1003;
    static constexpr int kDelayedCelebrationTag = 1014;
    static constexpr int kDoublePulseTag = 1011;
    // Win ratios (win / total bet) from which the mega-win and the big-win celebrations show.
    static constexpr long long kMegaWinRatio = 15;
    static constexpr long long kBigWinRatio = 8;
    // Schedule keys of the tournament tick and of the hosting-machine question.
    static constexpr char kUpdateMatchInfoKey[] = "UpdateMatchInfo";
    static constexpr char kUpdateMatchSceneIdKey[] = "UpdateMatchSceneID";
    // The lowest and highest rank that earn a share of a tournament's total win.
    static constexpr int kFirstPrizeRank = 1;
    static constexpr int kLastPrizeRank = 50;

    // A new HUD (name "GameUILayer"), autoreleased; null on failure. Its reader calls it.
    static GameUILayer* create();
    bool init() override;

    // Finds the widgets, binds the nine buttons, restores lines and bet, puts the top bar
    // in its machine mode, registers the spin-cycle listeners and the back key, redraws.
    void initAfterCreateNode() override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // The reel layer the spins go to (not owned); without one a spin logs and does nothing.
    void setReelLayer(ReelLayerControl* reels) { reels_ = reels; }
    ReelLayerControl* getReelLayer() const { return reels_; }

    // The choices of the next spin: pay lines and bet per line.
    virtual int getLines() const { return lines_; }
    virtual int getBet() const { return bet_; }
    // Free spins left. setFreeCount reports a failed assertion (free spins are added with
    // addFreeCount), stores the count and redraws.
    virtual int getFreeCount() const { return freeCount_; }
    virtual void setFreeCount(int count);
    // freeCount and the count granted since the free-spin result was last shown += n.
    void addFreeCount(int n);
    void reduceFreeCount(int n);
    bool isFreeSpin() const { return freeCount_ > 0; }
    // Free-spin mode shown (plain accessors; showFreeNode switches the mode).
    virtual bool getIsInFreeSpin() const { return isInFreeSpin_; }
    virtual void setIsInFreeSpin(bool on) { isInFreeSpin_ = on; }
    // The auto-spin mode switch: the auto button's look, the screen's idle timer, and the
    // auto and home buttons disabled until the spin's results have played.
    virtual bool getIsAutoScroll() const { return isAutoScroll_; }
    virtual void setIsAutoScroll(bool on);
    virtual bool getIsShowRankNode() const { return isShowRankNode_; }
    virtual void setIsShowRankNode(bool on) { isShowRankNode_ = on; }

    // Starts a spin of a series of `n` spins (1 for a single spin): takes one free spin or
    // the stake lines x bet from the gold; gold too low: no spin, the series ends and the
    // not-enough-gold box opens.
    void startGame(int n);
    // The reel layer's stop (`normal` true: automatic, false: the player's quicker stop).
    void stopGame(bool normal);
    // Gives back what startGame took for the running spin (the stake, or the free spin),
    // once; the reel layer calls it when the spin's reply is refused.
    void refundStake();
    // The stake the running spin took from the gold (0 for a free spin).
    long long getLastStake() const { return lastStake_; }

    // The win of the last spin shown in the win counter.
    void setTotalWin(long long win);
    long long getTotalWin() const { return totalWin_; }
    // Adds `win` to the total (and to the free spins' total in free-spin mode); with
    // `payOut` credits it to the gold and shows the celebration its ratio to the total bet
    // earns; with `offerDouble` arms or disarms the double-up.
    void addTotalWin(long long win, bool payOut, bool offerDouble);
    // Enters (true) or leaves (false) free-spin mode; leaving shows the free-spin result.
    void showFreeNode(bool enter);
    // Shows or hides the bottom panel (around the bonus game).
    void setBottomPanelVisible(bool visible);
    // Content heights of the top and bottom panels (0 when missing); the reels sit between.
    float getTopPanelHeight() const;
    float getBottomPanelHeight() const;
    // Redraws lines, total bet, the top bar's free count and the win counter.
    void refreshUIInfo();
    // Disables or enables the bottom buttons and the top bar's home button.
    void setBottomButtonDisable(bool disabled);
    // Slides the auto-spin chooser in (true) or out (false).
    void playAutoScrollAnimation(bool show);
    // Restores lines ("SceneLine%d", within the machine's limits) and the machine's min bet.
    void initBetLineAndBet();
    // Tournaments (nothing happens while the application information closes them).
    // Shows the panel while the bottom panel is shown; with `show` and not
    // `keepPosition` moves it to x = 0.
    void setShowMatchUI(bool show, bool keepPosition);
    void hideMatchNode();
    // Applies a standings object (the "matchinfo" reply's value, or the enter reply's
    // "MatchInfo"): the hosting machine and the tournament's number always; a running
    // tournament of this machine feeds the panel; an ended one opens the result box.
    // Missing or mistyped members are logged and read as empty or zero.
    void parseMatchInfo(const rapidjson::Value& matchInfo);
    // Posts "matchinfo" (num = the tournament's number, fieldID = this machine's room).
    void requestMatchInfo();
    // Closes the ranking list and asks for fresh standings.
    void checkNewMatchInfo();
    // The "matchinfo" and "sceneinfo" replies; others are ignored.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;
    // The player's prize out of a tournament's total win `total` with the share
    // `proportion`, by rank (ranks 1 to 50 share 10000 / rank over the harmonic sum of the
    // first 50, in single precision; any other rank gets 0). Capped to the int range.
    static int matchPrize(long long total, float proportion, int rank);

    // Button handlers (bound at set-up; public so that scripts and tests drive them).
    void lineReduceButtonButtonPressed(pf::Ref* sender);
    void linePlusButtonButtonPressed(pf::Ref* sender);
    void betPlusButtonButtonPressed(pf::Ref* sender);
    void maxButtonButtonPressed(pf::Ref* sender);
    void autoButtonButtonPressed(pf::Ref* sender);
    void payTableButtonButtonPressed(pf::Ref* sender);
    void doubleButtonPressed(pf::Ref* sender);
    void startButtonButtonPressed(pf::Ref* sender);
    void stopButtonButtonPressed(pf::Ref* sender);

    // The back key shows the device's exit dialog; other keys do nothing.
    void onKeyReleased(int keyCode, pf::Event* event) override;
    // Base enter, then the tournament panel's state and the top bar's experience refresh.
    void onEnter() override;
    // Base exit, the small win display removed, every action stopped.
    void onExit() override;

    // State read by tests and the scene.
    long long getFreeSpinTotalWin() const { return freeSpinTotalWin_; }
    int getFreeSpinTotalCount() const { return freeSpinTotalCount_; }
    bool getIsAutoPanelShown() const { return isAutoPanelShown_; }
    bool getIsStopPending() const { return isStopPending_; }
    const std::vector<int>& getLevelToBetIndex() const { return levelToBetIndex_; }
    pf::ui::Button* getStartButton() const { return startButton_; }
    pf::ui::Button* getStopButton() const { return stopButton_; }
    pf::ui::Button* getAutoButton() const { return autoButton_; }
    pf::ui::Button* getDoubleButton() const { return doubleButton_; }
    YouWinNode* getYouWinNode() const { return youWinNode_; }
    MatchNode* getMatchNode() const { return matchNode_; }
    int getMatchSceneId() const { return matchSceneId_; }
    int getMatchNumber() const { return matchNumber_; }
    bool getIsMatchRunning() const { return isMatchRunning_; }
    const std::vector<MatchPlayer>& getMatchPlayers() const { return matchPlayers_; }

private:
    // Widget lookup and binding of set-up.
    void bindWidgets();
    void bindButtons();
    // The small win display from "YouWinNode.csb" (an empty one when the layout gives
    // none), hidden under its parent.
    void buildYouWinNode();
    void registerListeners();
    void listen(const char* event, void (GameUILayer::*handler)(pf::EventCustom*));

    // Spin-cycle listeners.
    void onCanPressStop(pf::EventCustom* event);
    void onAllReelsStopped(pf::EventCustom* event);
    void onCanSpinNextRound(pf::EventCustom* event);
    void onScatterFinished(pf::EventCustom* event);
    void onDoubleFinished(pf::EventCustom* event);
    void onFreeSpinFinished(pf::EventCustom* event);
    void onStartScroll(pf::EventCustom* event);
    // A celebration's home button: in auto-spin, the series ends after the running spin.
    void onStopAutoSpin(pf::EventCustom* event);
    // The tournament opening banner (payload: the notice's JSON text).
    void onMatchNotice(pf::EventCustom* event);

    // Tournament steps: the two schedules, the result of an ended tournament, and the
    // offer of the next tournament on machine `sceneId`.
    void scheduleMatchTicks();
    void updateMatchInfo();
    void updateMatchSceneId();
    void showMatchResult(int prize, int newSceneId);
    void gotoNextMatch(int sceneId);
    // Feeds the panel with the standings of a running tournament of this machine.
    void feedMatchNode(const rapidjson::Value& matchInfo, const MatchPlayer& current, const MatchPlayer& next,
                       const MatchPlayer& previous, int tickets);
    // Replaces the ranking with the "players" list; the list's ticket total (0 when null).
    int readMatchPlayers(const rapidjson::Value& matchInfo);

    // Takes the stake of a paid spin; false (series ended, box shown) when gold is short.
    bool takeStake();
    // The not-enough-gold box: "GO_SHOP" with the shop behind "OK", or "GO_CUSTOMER".
    void showNoMoneyBox();
    // Ends the auto-spin series after the running spin (the member only; the stop button
    // and the celebrations' home button).
    void endAutoSeries();
    // The delayed big-win (mega false) or mega-win popup, counting up `win`.
    void openWinCelebration(bool mega, long long win);
    // Opens the small confirm box like every popup; null (logged) when it cannot be built.
    CommonDialogLittleLayer* openLittleBox();
    void openShop();
    // Opens the small confirm box with a localised message, ok alone.
    void showNoticeBox(const std::string& key);
    // Ready state: stop hidden, spin shown and enabled, bottom buttons enabled unless free
    // spins remain.
    void showReadyState();
    // The celebration of a paid win: delayed mega or big win, or the small win display.
    void celebrateWin(long long win);
    // Arms or disarms the double-up after a win.
    void offerDoubleUp();
    void disarmDoubleUp();
    // True while the chooser's show or hide animation runs.
    bool isAutoPanelMoving() const;
    // Gives the auto button its normal (true: auto-spin) or idle textures.
    void setAutoButtonLook(bool autoOn);
    void setAutoCountText(bool visible, int count);

    // Bet and line controls.
    bool mayChangeBet();
    void showBetLockHint(int nextIndex, int needLevel);
    void storeBetAndLines(bool storeLines);
    // Line + (step 1) or line - (step -1), wrapping within the machine's limits.
    void changeLines(int step, const char* sound);

    int lines_ = 0;
    int bet_ = 0;
    int freeCount_ = 0;
    bool isInFreeSpin_ = false;
    bool isAutoScroll_ = false;
    bool isShowRankNode_ = false;
    long long totalWin_ = 0;
    long long freeSpinTotalWin_ = 0;
    int freeSpinTotalCount_ = 0;
    bool isAutoPanelShown_ = false;
    bool isStopPending_ = false;
    int matchNumber_ = -1;
    int matchSceneId_ = -1;
    std::vector<MatchPlayer> matchPlayers_;
    bool isMatchRunning_ = false;
    bool isBetLockHintShown_ = false;
    bool isAutoCancelledDuringSpin_ = false;
    std::vector<int> levelToBetIndex_;
    // What startGame took for the running spin, until refunded or the next spin.
    long long lastStake_ = 0;
    bool lastSpinWasFree_ = false;
    bool stakeRefundable_ = false;

    ReelLayerControl* reels_ = nullptr;
    AutoScrollTimesNode* autoScrollTimesNode_ = nullptr;
    pf::ui::Text* linesText_ = nullptr;
    pf::ui::TextBMFont* totalBetText_ = nullptr;
    pf::ui::TextBMFont* totalWinText_ = nullptr;
    pf::ui::Button* lineReduceButton_ = nullptr;
    pf::ui::Button* linePlusButton_ = nullptr;
    pf::ui::Button* betPlusButton_ = nullptr;
    pf::ui::Button* payTableButton_ = nullptr;
    pf::ui::Button* maxButton_ = nullptr;
    pf::ui::Button* autoButton_ = nullptr;
    pf::ui::Button* startButton_ = nullptr;
    pf::ui::Button* stopButton_ = nullptr;
    pf::ui::Button* doubleButton_ = nullptr;
    pf::ui::Button* homeButton_ = nullptr;
    pf::Node* doubleHintSprite_ = nullptr;
    pf::Node* bottomPanel_ = nullptr;
    pf::Node* topPanel_ = nullptr;
    TopNode* topNode_ = nullptr;
    pf::Node* payTableParent_ = nullptr;
    pf::Node* youWinParent_ = nullptr;
    YouWinNode* youWinNode_ = nullptr;
    pf::Node* matchNoticeNode_ = nullptr;
    MatchNode* matchNode_ = nullptr;
};
