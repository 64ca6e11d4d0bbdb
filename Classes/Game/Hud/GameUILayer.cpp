/*
 * Runs the machine HUD: it takes stakes, starts and stops spins, shows wins and looks after bet,
 * auto-spin and tournament state. startGame spends a free spin or the stake and hands over to the
 * reel layer, whose progress comes back as notifications that unlock the stop button, start the
 * next round or restore the ready state. Wins enter through addTotalWin, and changed counters
 * reach the labels through refreshUIInfo. Tournament replies pass from handleHttpMessage to
 * parseMatchInfo, which feeds the panel or announces the result. initAfterCreateNode has to run
 * first, since the rest works on the widgets it binds.
 */
#include "Game/Hud/GameUILayer.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Bridge/PlatformSupport.h"
#include "Game/Action/ChangeNumberAction.h"
#include "Game/Double/DoubleLayer.h"
#include "Game/Hud/AutoScrollTimesNode.h"
#include "Game/Hud/MatchNode.h"
#include "Game/Hud/ReelLayerControl.h"
#include "Game/Layer/HttpLayer.h"
#include "Game/Layer/PayTableDialogLayer.h"
#include "Game/Node/TopNode.h"
#include "Game/Node/YouWinNode.h"
#include "Game/Popup/BigWinLayer.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Game/Popup/FreeSpinResultLayer.h"
#include "Game/Popup/MegaWinLayer.h"
#include "Game/Popup/PopupOpener.h"
#include "Game/Reel/MachineResource.h"
#include "Game/Scene/LoadingScene.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Config/SceneConfigMgr.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "Utils/StringUtil.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/ActionTimeline.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/Sequence.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/UserDefault.h"
#include "pf/graphics/Armature.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

constexpr char kSourceFile[] = "Classes/Game/Hud/GameUILayer";
constexpr int kBackKey = 6;
constexpr float kWinCountSeconds = 0.5f;
constexpr float kCelebrationDelay = 1.4f;

// Widget tags of "GameUILayer.csb".
enum WidgetTag {
    kAutoScrollTimesTag = 32,
    kLinesTextTag = 137,
    kTotalBetTextTag = 36,
    kTotalWinTextTag = 49,
    kLineReduceTag = 54,
    kLinePlusTag = 55,
    kBetPlusTag = 58,
    kPayTableTag = 60,
    kMaxTag = 61,
    kAutoTag = 34,
    kStartTag = 62,
    kStopTag = 520,
    kDoubleTag = 1486,
    kDoubleHintTag = 1644,
    kBottomPanelTag = 83,
    kTopPanelTag = 84,
    kTopNodeTag = 868,
    kPayTableParentTag = 907,
    kYouWinParentTag = 914,
    kMatchNodeTag = 296,
};

// Both names are lookup keys matched against the node tree, so their spelling has to stay equal to
// the layout's; a change made here alone leaves the banner without its holder.
constexpr char kMatchNoticeNodeName[] = "MacthNode";
constexpr char kMatchNoticeHolderName[] = "macth";
constexpr char kMatchNoticeLayout[] = "MacthNotice.csb";
constexpr float kMatchTickSeconds = 1.0f;
constexpr float kMatchSceneIdSeconds = 30.0f;
// Status of a standings object: the tournament runs, or it has ended.
constexpr int kMatchRunning = 0;
constexpr int kMatchEnded = 1;

bool tournamentsOpen() { return User::getInstance()->getAppInfo().openMatch; }

constexpr char kAutoNormal[] = "res/InGameUI/BottomUI/auto.png";
constexpr char kAutoPressed[] = "res/InGameUI/BottomUI/autoPressed.png";
constexpr char kIdleNormal[] = "res/InGameUI/BottomUI/zidong.png";
constexpr char kIdlePressed[] = "res/InGameUI/BottomUI/zidong2.png";
constexpr char kBetButtonSound[] = "Music/Bet/UpButton.mp3";

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, "GameUILayer");
}

void enableButton(pf::ui::Button* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

bool isEnabled(const pf::ui::Button* button) { return button && button->isEnabled(); }

// Line counts are stored per machine, so machine 7 uses "SceneLine7", while the bet goes under the
// single key "SceneBet" in storeBetAndLines.
std::string sceneLineKey(int sceneId) { return "SceneLine" + std::to_string(sceneId); }

// The player record under `key`: parsed when it is an object; a default record when it is
// null (or, logged, of another type).
MatchPlayer optionalPlayer(const rapidjson::Value& matchInfo, const char* key) {
    // Stays a default record unless an object is found. An explicit null passes silently, whereas
    // an absent member is logged just like one of the wrong type.
    MatchPlayer player;
    const rapidjson::Value* value = findMember(matchInfo, key);
    if (value && value->IsObject()) {
        player.parseMatchPlayer(*value);
    } else if (!value || !value->IsNull()) {
        pf::log("GameUILayer: standings member %s is not a player", key);
    }
    return player;
}

}  // namespace

GameUILayer* GameUILayer::create() { return pf::createAutoreleased<GameUILayer>(); }

bool GameUILayer::init() {
    if (!pf::Layer::init()) return false;
    setName("GameUILayer");
    return true;
}

// Gives the layout no handlers by name; the HUD's own buttons get theirs in bindButtons.
pf::ui::Widget::ClickCallback GameUILayer::onLocateClickCallback(const std::string& /*name*/) { return {}; }

// The order matters: bindWidgets fills the pointers that the following steps use, and
// initBetLineAndBet loads lines and bet before refreshUIInfo draws them. The YouWin node is built
// here once and dropped again in onExit.
void GameUILayer::initAfterCreateNode() {
    bindWidgets();
    bindButtons();
    showIf(doubleButton_, User::getIntByGlobalValues("DoubleScoreControl") != 0);
    disarmDoubleUp();
    initBetLineAndBet();
    if (topNode_) topNode_->setIsInGame();
    buildYouWinNode();
    showIf(lineReduceButton_, false);
    showIf(linePlusButton_, false);
    registerListeners();
    refreshUIInfo();
    setKeyboardEnabled(true);
    if (!tournamentsOpen()) showIf(matchNode_, false);
    scheduleMatchTicks();
    // Entry i is the player level needed for bet index i. With "1;5;10" the third bet needs level
    // 10. The bet and max buttons both read this list.
    levelToBetIndex_.clear();
    ParseInts(User::getStringByGlobalValues("LevelToBetIndex"), levelToBetIndex_, ';');
}

// A widget that the layout lacks must not stop the HUD, so code that uses these members tests them
// for null before calling into them.
void GameUILayer::bindWidgets() {
    autoScrollTimesNode_ = findTagged<AutoScrollTimesNode>(this, kAutoScrollTimesTag);
    linesText_ = findTagged<pf::ui::Text>(this, kLinesTextTag);
    totalBetText_ = findTagged<pf::ui::TextBMFont>(this, kTotalBetTextTag);
    totalWinText_ = findTagged<pf::ui::TextBMFont>(this, kTotalWinTextTag);
    lineReduceButton_ = findTagged<pf::ui::Button>(this, kLineReduceTag);
    linePlusButton_ = findTagged<pf::ui::Button>(this, kLinePlusTag);
    betPlusButton_ = findTagged<pf::ui::Button>(this, kBetPlusTag);
    payTableButton_ = findTagged<pf::ui::Button>(this, kPayTableTag);
    maxButton_ = findTagged<pf::ui::Button>(this, kMaxTag);
    autoButton_ = findTagged<pf::ui::Button>(this, kAutoTag);
    startButton_ = findTagged<pf::ui::Button>(this, kStartTag);
    stopButton_ = findTagged<pf::ui::Button>(this, kStopTag);
    doubleButton_ = findTagged<pf::ui::Button>(this, kDoubleTag);
    doubleHintSprite_ = findTagged<pf::Node>(this, kDoubleHintTag);
    bottomPanel_ = findTagged<pf::Node>(this, kBottomPanelTag);
    topPanel_ = findTagged<pf::Node>(this, kTopPanelTag);
    topNode_ = findTagged<TopNode>(this, kTopNodeTag);
    payTableParent_ = findTagged<pf::Node>(this, kPayTableParentTag);
    youWinParent_ = findTagged<pf::Node>(this, kYouWinParentTag);
    matchNode_ = findTagged<MatchNode>(this, kMatchNodeTag);
    matchNoticeNode_ = pf::findDescendantByName(this, kMatchNoticeNodeName);
    if (!matchNoticeNode_) pf::log("GameUILayer: no node \"%s\"", kMatchNoticeNodeName);
    // Searched for below topNode_, so this has to come after the line that binds that node.
    homeButton_ = findNamedWidget<pf::ui::Button>(topNode_, "_homeButton", "GameUILayer");
}

void GameUILayer::buildYouWinNode() {
    if (!youWinParent_) return;
    youWinNode_ =
        dynamic_cast<YouWinNode*>(pf::LayoutLoader::createNode("YouWinNode.csb", csbNodeLoadCallback));
    // Falls back to a node created without the layout, so that the calls below have an object to
    // set up and attach.
    if (!youWinNode_) {
        pf::log("GameUILayer: YouWinNode.csb gives no YouWinNode");
        youWinNode_ = YouWinNode::create();
    }
    youWinNode_->initAfterCreateNode();
    youWinParent_->addChild(youWinNode_);
    youWinNode_->setVisible(false);
}

void GameUILayer::bindButtons() {
    const struct {
        pf::ui::Button* button;
        void (GameUILayer::*handler)(pf::Ref*);
    } bindings[] = {
        {lineReduceButton_, &GameUILayer::lineReduceButtonButtonPressed},
        {linePlusButton_, &GameUILayer::linePlusButtonButtonPressed},
        {betPlusButton_, &GameUILayer::betPlusButtonButtonPressed},
        {maxButton_, &GameUILayer::maxButtonButtonPressed},
        {autoButton_, &GameUILayer::autoButtonButtonPressed},
        {payTableButton_, &GameUILayer::payTableButtonButtonPressed},
        {doubleButton_, &GameUILayer::doubleButtonPressed},
        {startButton_, &GameUILayer::startButtonButtonPressed},
        {stopButton_, &GameUILayer::stopButtonButtonPressed},
    };
    for (const auto& binding : bindings) {
        if (!binding.button) continue;
        // Copied out of the table because the click listener outlives it: `bindings` is a local of
        // this method, and a reference into it would dangle by the time of the first click.
        const auto handler = binding.handler;
        binding.button->addClickEventListener([this, handler](pf::Ref* sender) { (this->*handler)(sender); });
    }
}

void GameUILayer::registerListeners() {
    listen(NOTIFICATION_CAN_PRESS_STOPBUTTON, &GameUILayer::onCanPressStop);
    listen(NOTIFICATION_ALL_SCROLLNODE_STOP, &GameUILayer::onAllReelsStopped);
    listen(NOTIFICATION_CAN_SPIN_NEXT_ROUND, &GameUILayer::onCanSpinNextRound);
    listen(NOTIFICATION_SCATTER_FINISHED, &GameUILayer::onScatterFinished);
    listen(NOTIFICATION_DOUBLE_FINISH, &GameUILayer::onDoubleFinished);
    listen(NOTIFICATION_FREE_SPIN_FINISH, &GameUILayer::onFreeSpinFinished);
    listen(NOTIFICATION_START_SCROLL, &GameUILayer::onStartScroll);
    listen(NOTIFICATION_STOP_AUTOSPIN, &GameUILayer::onStopAutoSpin);
    listen(NOTIFICATION__GAME_MATCH, &GameUILayer::onMatchNotice);
}

void GameUILayer::listen(const char* event, void (GameUILayer::*handler)(pf::EventCustom*)) {
    // The lambda holds a bare `this`, and the listener is registered with this same node as its
    // scene graph owner. The method pointer is copied into the lambda, so one helper serves all
    // the notifications.
    auto* listener =
        pf::EventListenerCustom::create(event, [this, handler](pf::EventCustom* e) { (this->*handler)(e); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameUILayer::onEnter() {
    pf::Layer::onEnter();
    // matchSceneId_ keeps the host machine last reported by the server, so on entering again the
    // panel can be shown from that value without waiting for a new reply.
    if (matchSceneId_ == runningMachineId() && tournamentsOpen()) {
        setShowMatchUI(true, false);
    } else {
        // The explicit hide has to come second, because setShowMatchUI can make the panel visible
        // whatever its `show` argument says.
        setShowMatchUI(false, false);
        hideMatchNode();
    }
    User::getInstance()->addExp(0);
}

void GameUILayer::onExit() {
    pf::Layer::onExit();
    // Cleared as well as removed, since celebrateWin and startGame may still be called and test
    // this pointer.
    if (youWinNode_) {
        youWinNode_->removeFromParentAndCleanup(true);
        youWinNode_ = nullptr;
    }
    // Also cancels a celebration that is still waiting out its delay and a chooser animation in
    // progress; both hold callbacks into this object.
    stopAllActions();
}

void GameUILayer::onKeyReleased(int keyCode, pf::Event* /*event*/) {
    if (keyCode == kBackKey) PlatformSupport::showExitGameDialog();
}

// ---- counters -------------------------------------------------------------------------

void GameUILayer::setFreeCount(int count) {
    pf::logAssert(kSourceFile, "setFreeCount", 810, "");
    freeCount_ = count;
    refreshUIInfo();
}

// Raises two counters: freeCount_ is what is left to play, and freeSpinTotalCount_ is what the
// mode has granted so far. A grant of 10 followed by a retrigger of 5 ends at 15 granted, however
// many were played in between; showFreeNode reports that total.
void GameUILayer::addFreeCount(int n) {
    freeCount_ += n;
    freeSpinTotalCount_ += n;
    refreshUIInfo();
}

void GameUILayer::reduceFreeCount(int n) {
    freeCount_ -= n;
    refreshUIInfo();
}

void GameUILayer::setTotalWin(long long win) {
    totalWin_ = win;
    refreshUIInfo();
}

void GameUILayer::refreshUIInfo() {
    if (linesText_)
        linesText_->setString(ToEuropeNumberString(static_cast<std::uint64_t>(std::max(lines_, 0))));
    // Widened before the multiplication: 50 lines at a bet of 100,000,000 make 5,000,000,000,
    // which does not fit an int.
    const long long totalBet = static_cast<long long>(lines_) * bet_;
    if (totalBetText_)
        totalBetText_->setString(ToEuropeNumberString(static_cast<std::uint64_t>(std::max(totalBet, 0LL))));
    if (topNode_) topNode_->setFreeCount(freeCount_);
    if (!totalWinText_) return;
    // A count-up in progress is stopped first, so the text compared below no longer changes. If it
    // already reads the wanted total, no new animation is started; the negative test comes first
    // because a cast of -1 to unsigned would give a huge number.
    totalWinText_->stopAllActions();
    if (totalWin_ >= 0 &&
        EuropeStringToNum(totalWinText_->getString()) == static_cast<std::uint64_t>(totalWin_))
        return;
    // A negative total is logged and replaced by 0 in the member itself, so later additions start
    // from 0 as well.
    if (totalWin_ < 0) {
        pf::log("_totalWin = %lld", totalWin_);
        pf::logAssert(kSourceFile, "refreshUIInfo", 720, "");
        totalWin_ = 0;
    }
    totalWinText_->runAction(ChangeNumberAction::create(kWinCountSeconds, totalWin_, 0, true));
}

float GameUILayer::getTopPanelHeight() const { return topPanel_ ? topPanel_->getContentSize().height : 0.0f; }

float GameUILayer::getBottomPanelHeight() const {
    return bottomPanel_ ? bottomPanel_->getContentSize().height : 0.0f;
}

void GameUILayer::setBottomPanelVisible(bool visible) {
    showIf(bottomPanel_, visible);
    // The tournament panel follows only while this machine hosts the tournament.
    if (matchNode_ && tournamentsOpen() && matchSceneId_ == runningMachineId()) {
        matchNode_->setVisible(visible);
    }
}

void GameUILayer::setBottomButtonDisable(bool disabled) {
    for (pf::ui::Button* button : {lineReduceButton_, linePlusButton_, betPlusButton_, payTableButton_,
                                   maxButton_, autoButton_, homeButton_}) {
        setButtonDisable(button, disabled);
    }
    // endAutoSeries leaves this mark when a series is cancelled during a spin. The next call here,
    // whether it locks or unlocks the buttons, puts the idle pictures on the auto button and
    // clears the mark, so this happens once per cancelled series.
    if (!isAutoCancelledDuringSpin_) return;
    setAutoButtonLook(false);
    isAutoCancelledDuringSpin_ = false;
}

// ---- one spin -------------------------------------------------------------------------

void GameUILayer::startButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonPressed(0);
    // Pressing start while the chooser slides is ignored, because startGame may itself start the
    // chooser's hide animation.
    if (isAutoPanelMoving()) return;
    SoundManager::getInstance()->stopBackgroundMusic();
    pf::log("startButtonButtonPressed %d %d", startButton_ && startButton_->isVisible() ? 1 : 0,
            isEnabled(startButton_) ? 1 : 0);
    // Cleared before startGame, which reads it: a press starts one spin that is not part of a
    // series. onCanSpinNextRound comes through here too, with a null sender, to play the remaining
    // free spins.
    isAutoScroll_ = false;
    if (matchNode_) matchNode_->hideRankNode();
    startGame(1);
}

// Starts the first spin of a series of n, or continues a series with n spins to go. It clears what
// the last round left behind, pays with a free spin or the stake, switches the buttons and then
// starts the reels. When the stake cannot be paid it returns before the reels are touched, with
// the total win already reset to 0.
void GameUILayer::startGame(int n) {
    if (!reels_) {
        pf::log("GameUILayer::startGame: no reel layer");
        return;
    }
    // Cancels a big or mega win popup whose delay has not run out, which would otherwise open over
    // the new spin.
    stopActionByTag(kDelayedCelebrationTag);
    showIf(youWinNode_, false);
    disarmDoubleUp();
    // Worked out before reduceFreeCount: on the last free spin the counter drops from 1 to 0, and
    // a later test would no longer make that spin quick.
    const bool quick = isAutoScroll_ || freeCount_ > 0;
    setTotalWin(0);
    if (freeCount_ > 0) {
        reduceFreeCount(1);
        lastStake_ = 0;
        lastSpinWasFree_ = true;
    } else if (!takeStake()) {
        return;
    }
    // Set once the spin has been paid for, by either means, so that refundStake can give back
    // exactly one payment.
    stakeRefundable_ = true;
    showIf(startButton_, false);
    showIf(stopButton_, true);
    setBottomButtonDisable(true);
    // In a series the stop button works at once, since it merely ends the series. In a single spin
    // it stays disabled until onCanPressStop.
    enableButton(stopButton_, isAutoScroll_);
    // The label shows the spins left after this one: a series of 25 starts at 24.
    setAutoCountText(isAutoScroll_, n - 1);
    reels_->startGame(quick, n);
    if (isAutoPanelShown_) playAutoScrollAnimation(false);
}

// Takes lines times bet from the player's gold, or returns false and takes nothing. The gold is
// compared before it is reduced, so the unsigned balance cannot wrap below zero, and the product
// is held at 0 or more so that its cast to unsigned keeps the value.
bool GameUILayer::takeStake() {
    const long long stake = std::max(static_cast<long long>(lines_) * bet_, 0LL);
    User* user = User::getInstance();
    if (user->getGold() >= static_cast<std::uint64_t>(stake)) {
        user->reduceGold(static_cast<std::uint64_t>(stake));
        lastStake_ = stake;
        lastSpinWasFree_ = false;
        return true;
    }
    // A series that runs out of gold has to restore the idle HUD itself, as no spin follows that
    // would do it. setIsAutoScroll(false) disables the auto and home buttons, so
    // setBottomButtonDisable(false) must come after it to free them again.
    if (isAutoScroll_) {
        isAutoScroll_ = false;
        showIf(stopButton_, false);
        showIf(startButton_, true);
        enableButton(startButton_, true);
        setIsAutoScroll(false);
        setBottomButtonDisable(false);
    }
    showNoMoneyBox();
    if (isAutoPanelShown_) playAutoScrollAnimation(false);
    return false;
}

// Undoes the payment of the last started spin, at most once: the flag is cleared first and set
// again by the next startGame. A free spin goes back to freeCount_ but not to freeSpinTotalCount_,
// because reduceFreeCount never took it from there.
void GameUILayer::refundStake() {
    if (!stakeRefundable_) return;
    stakeRefundable_ = false;
    if (lastSpinWasFree_) {
        ++freeCount_;
        refreshUIInfo();
        return;
    }
    User::getInstance()->addGold(static_cast<std::uint64_t>(lastStake_));
}

void GameUILayer::stopGame(bool normal) {
    if (reels_) reels_->stopGame(normal);
}

void GameUILayer::stopButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonPressed(0);
    const bool shown = stopButton_ && stopButton_->isVisible();
    pf::log("stopButtonButtonPressed %d %d", shown ? 1 : 0, isEnabled(stopButton_) ? 1 : 0);
    setAutoButtonLook(false);
    setButtonDisable(autoButton_, true);
    setButtonDisable(homeButton_, true);
    if (!shown || !isEnabled(stopButton_)) return;
    // In a series the press does not stop the reels: the current spin runs to its end, and no
    // further spin of the series follows.
    if (isAutoScroll_) {
        endAutoSeries();
        return;
    }
    enableButton(stopButton_, false);
    // The reels can be stopped early once the server's result is there to stop on. Before that the
    // press is remembered in isStopPending_, and onCanPressStop then leaves the button disabled
    // instead of enabling it.
    if (reels_ && reels_->isGetResultFromServer()) {
        stopGame(false);
        return;
    }
    isStopPending_ = true;
}

// Ends the series without touching the reels in motion. When the round is over, onCanSpinNextRound
// finds isAutoScroll_ false and goes on with remaining free spins or the ready state. The auto
// button's pictures are corrected later through isAutoCancelledDuringSpin_.
void GameUILayer::endAutoSeries() {
    isAutoScroll_ = false;
    setAutoCountText(false, 0);
    isAutoCancelledDuringSpin_ = true;
}

void GameUILayer::onStopAutoSpin(pf::EventCustom* /*event*/) {
    if (!isAutoScroll_) return;
    setAutoButtonLook(false);
    endAutoSeries();
}

void GameUILayer::showReadyState() {
    showIf(stopButton_, false);
    showIf(startButton_, true);
    enableButton(startButton_, true);
    // While free spins remain, the bet, auto, pay table and home buttons stay locked, so the bet
    // cannot be changed in the middle of the mode. Without a start button isEnabled is false and
    // they stay locked too.
    if (freeCount_ <= 0 && isEnabled(startButton_)) setBottomButtonDisable(false);
}

void GameUILayer::onCanPressStop(pf::EventCustom* /*event*/) {
    // An early press has used up this round's stop, so its mark is cleared and the button is left
    // as it is.
    if (isStopPending_) {
        isStopPending_ = false;
        return;
    }
    enableButton(stopButton_, true);
}

void GameUILayer::onAllReelsStopped(pf::EventCustom* /*event*/) {
    if (isAutoScroll_) return;
    showIf(stopButton_, false);
    showIf(startButton_, true);
    // Shown but not yet usable: the reels stand still while the round may go on. showReadyState
    // enables the button when the round or the scatter is finished.
    enableButton(startButton_, false);
}

// Decides how play goes on, in order of precedence: a running series, then free spins, then
// waiting for the player. Free spins won during a series are still used up first, because
// startGame looks at freeCount_ before it takes a stake.
void GameUILayer::onCanSpinNextRound(pf::EventCustom* /*event*/) {
    if (isAutoScroll_) {
        // The reel layer keeps the number of spins to go; the lower bound of 1 keeps startGame
        // from getting a zero or negative count.
        startGame(std::max(reels_ ? reels_->getAutoScrollTimes() : 1, 1));
        return;
    }
    if (freeCount_ > 0) {
        startButtonButtonPressed(nullptr);
        return;
    }
    showReadyState();
}

void GameUILayer::onScatterFinished(pf::EventCustom* /*event*/) {
    if (!isAutoScroll_) showReadyState();
}

void GameUILayer::onStartScroll(pf::EventCustom* /*event*/) {
    if (isAutoPanelShown_ && !isAutoPanelMoving()) playAutoScrollAnimation(false);
}

// ---- wins -----------------------------------------------------------------------------

void GameUILayer::addTotalWin(long long win, bool payOut, bool offerDouble) {
    totalWin_ += win;
    // Summed whether or not the win is paid here, so the result popup gets the whole mode's wins.
    if (isInFreeSpin_) freeSpinTotalWin_ += win;
    if (payOut && win > 0) {
        User::getInstance()->addGold(static_cast<std::uint64_t>(win));
        celebrateWin(win);
    } else if (payOut && win < 0) {
        pf::log("GameUILayer: negative win %lld not paid", win);
    }
    refreshUIInfo();
    // The start button being enabled stands for a finished round, so no double-up is offered
    // during a spin or while free spins are left.
    if (offerDouble && freeCount_ <= 0 && isEnabled(startButton_)) offerDoubleUp();
}

void GameUILayer::celebrateWin(long long win) {
    const long long totalBet = static_cast<long long>(bet_) * lines_;
    // Whole-number division, so a fraction never lifts a win to the next multiple: 5,999 on a
    // total bet of 2,000 gives 2, not 3. A total bet of 0 gives ratio 0 instead of a division by
    // zero.
    const long long ratio = totalBet > 0 ? win / totalBet : 0;
    if (ratio < kBigWinRatio) {
        showIf(youWinNode_, true);
        if (youWinNode_) youWinNode_->setGold(win);
        return;
    }
    const bool mega = ratio >= kMegaWinRatio;
    auto* delayed =
        pf::Sequence::create(pf::DelayTime::create(kCelebrationDelay),
                             pf::CallFunc::create([this, mega, win] { openWinCelebration(mega, win); }));
    delayed->setTag(kDelayedCelebrationTag);
    runAction(delayed);
}

void GameUILayer::openWinCelebration(bool mega, long long win) {
    // The cast gives the conditional a common type: MegaWinLayer* and BigWinLayer* do not convert
    // to each other, but the second converts to the base pointer.
    WinCelebrationLayer* popup =
        mega ? static_cast<WinCelebrationLayer*>(
                   openPopup<MegaWinLayer>("MegaWinLayer.csb", "GameUILayer", "MegaWinLayer"))
             : openPopup<BigWinLayer>("BigWinLayer.csb", "GameUILayer", "BigWinLayer");
    if (popup) popup->setGold(win);
}

void GameUILayer::offerDoubleUp() {
    if (totalWin_ < 1) {
        disarmDoubleUp();
        return;
    }
    setButtonDisable(doubleButton_, false);
    showIf(doubleHintSprite_, true);
    // Looks for a pulse that is already running, so repeated offers do not stack animations on the
    // button. The search goes by the button's own tag, which is why the tag is set below before
    // the timeline runs.
    if (!doubleButton_ || doubleButton_->getActionByTag(doubleButton_->getTag())) return;
    pf::ActionTimeline* pulse = pf::LayoutLoader::createTimeline("BottomNode.csb");
    if (!pulse) return;
    doubleButton_->setTag(kDoublePulseTag);
    doubleButton_->runAction(pulse);
    pulse->play("animation0", true);
}

// Leaves a running pulse in place; offerDoubleUp finds it on the next offer and starts no second
// one.
void GameUILayer::disarmDoubleUp() {
    setButtonDisable(doubleButton_, true);
    showIf(doubleHintSprite_, false);
}

void GameUILayer::doubleButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonPressed(0);
    if (auto* popup = openPopup<DoubleLayer>("DoubleLayer.csb", "GameUILayer", "DoubleLayer"))
        popup->setGold(totalWin_);
}

void GameUILayer::onDoubleFinished(pf::EventCustom* event) {
    // The payload is the address of a long long, so a sender must pass exactly that type and keep
    // the value alive while the event is dispatched.
    const auto* won = static_cast<const long long*>(event->getUserData());
    if (!won) {
        pf::log("GameUILayer: double-up finished without its gold");
        return;
    }
    disarmDoubleUp();
    // The double-up result replaces the total rather than adding to it: a total of 500 and a
    // result of 1,000 end at 1,000, not 1,500. The 1,000 is paid to the player, and no further
    // double-up is offered on it.
    setTotalWin(0);
    addTotalWin(*won, true, false);
}

void GameUILayer::onFreeSpinFinished(pf::EventCustom* event) {
    const auto* won = static_cast<const long long*>(event->getUserData());
    if (!won) {
        pf::log("GameUILayer: free spins finished without their win");
        return;
    }
    // Puts the mode's win on the label without paying it: with payOut false neither gold nor a
    // celebration follows, but the double-up may be offered on it.
    setTotalWin(0);
    addTotalWin(*won, false, true);
}

void GameUILayer::showFreeNode(bool enter) {
    if (enter) {
        // A retrigger within the mode keeps the sum of the series' wins.
        if (!isInFreeSpin_) freeSpinTotalWin_ = 0;
        isInFreeSpin_ = true;
        if (topNode_) topNode_->showFreeSpin(freeCount_);
        return;
    }
    isInFreeSpin_ = false;
    if (topNode_) topNode_->hideFreeSpin();
    // Copied before the counter is cleared, so the popup still gets the number granted while the
    // next mode counts from 0.
    const int granted = freeSpinTotalCount_;
    freeSpinTotalCount_ = 0;
    if (auto* result =
            openPopup<FreeSpinResultLayer>("FreeSpinResultLayer.csb", "GameUILayer", "FreeSpinResultLayer"))
        result->setFreeSpinWin(freeSpinTotalWin_, granted, isAutoScroll_);
}

void GameUILayer::payTableButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonPressed(0);
    SoundManager::getInstance()->playSoundeffect("Music/PayTable/PayTableButton.mp3");
    if (!payTableParent_) return;
    auto* table = dynamic_cast<PayTableDialogLayer*>(
        pf::LayoutLoader::createNode("PayTableDialogLayer.csb", csbNodeLoadCallback));
    if (!table) {
        pf::log("GameUILayer: PayTableDialogLayer.csb cannot open");
        return;
    }
    fitToWindowCentred(table);
    table->initAfterCreateNode();
    payTableParent_->addChild(table);
}

// ---- not enough gold ------------------------------------------------------------------

CommonDialogLittleLayer* GameUILayer::openLittleBox() {
    return openPopup<CommonDialogLittleLayer>("CommonDialogLittleLayer.csb", "GameUILayer",
                                              "CommonDialogLittleLayer");
}

// With ShopControl at 0 the player gets a plain notice; otherwise the box asks, and its OK button
// opens the shop.
void GameUILayer::showNoMoneyBox() {
    if (User::getIntByGlobalValues("ShopControl") == 0) {
        showNoticeBox("GO_CUSTOMER");
        return;
    }
    CommonDialogLittleLayer* box = openLittleBox();
    if (!box) return;
    box->setDialogInfo(
        localised("GO_SHOP"), CommonDialogLittleLayer::BOTH_BUTTONS, localised("OK"),
        [this](pf::ui::Button*) { openShop(); }, localised("CANCEL"));
}

void GameUILayer::openShop() {
    if (auto* shop = HttpLayer::createWithUrl(getCommandURL("shopitem"), "", "ShopLayer.csb")) {
        addChild(shop);
    }
}

void GameUILayer::showNoticeBox(const std::string& key) {
    CommonDialogLittleLayer* box = openLittleBox();
    if (!box) return;
    box->setDialogInfo(localised(key), CommonDialogLittleLayer::ONLY_OK, localised("OK"), nullptr,
                       localised("CANCEL"));
}

// ---- auto-spin ------------------------------------------------------------------------

bool GameUILayer::isAutoPanelMoving() const {
    return getActionByTag(kShowAutoPanelTag) != nullptr || getActionByTag(kHideAutoPanelTag) != nullptr;
}

void GameUILayer::autoButtonButtonPressed(pf::Ref* /*sender*/) {
    if (isAutoPanelShown_) {
        playAutoScrollAnimation(false);
        return;
    }
    // isAutoPanelShown_ turns true at the end of the show animation, not at its start, so this
    // test is what stops a second press while the chooser is still opening.
    if (isAutoPanelMoving()) return;
    showIf(autoScrollTimesNode_, true);
    SoundManager::getInstance()->playSoundeffect("Music/Spin/AutoSpin.mp3");
    playAutoScrollAnimation(true);
}

void GameUILayer::playAutoScrollAnimation(bool show) {
    const int tag = show ? kShowAutoPanelTag : kHideAutoPanelTag;
    const std::string animation = show ? "showAutoScrollTimes" : "hideAutoScrollTimes";
    // Runs when the animation ends, or at once when there is none. It settles the shown flag
    // before anything reads it and removes the timeline by tag, because isAutoPanelMoving takes
    // its presence for movement and would keep the start button blocked. On hiding, the chooser
    // turns invisible last.
    const auto finish = [this, show, tag] {
        isAutoPanelShown_ = show;
        if (autoScrollTimesNode_) autoScrollTimesNode_->setAllButtonEnable(show);
        stopActionByTag(tag);
        if (!show) showIf(autoScrollTimesNode_, false);
    };
    pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline("GameUILayer.csb");
    if (!timeline || !timeline->isAnimationInfoExists(animation)) {
        // Without the animation the chooser moves at once rather than never.
        pf::log("GameUILayer: no animation \"%s\"", animation.c_str());
        finish();
        return;
    }
    // isAutoPanelMoving finds the running timeline by the tag this node has when the action
    // starts, so the tag has to be set before runAction.
    setTag(tag);
    timeline->setAnimationEndCallFunc(animation, finish);
    runAction(timeline);
    timeline->play(animation, false);
}

void GameUILayer::setIsAutoScroll(bool on) {
    isAutoScroll_ = on;
    if (on) {
        // The player's setting is inverted: if the screen may lock during auto-spin, false is
        // passed and the idle timer goes on; if not, true keeps the screen awake.
        PlatformSupport::idleTimerDisabled(!User::getInstance()->getIsLockScreenDuringAuto());
    } else {
        PlatformSupport::idleTimerDisabled(false);
        setAutoCountText(false, 0);
    }
    setAutoButtonLook(on);
    // Disabled in both directions, on and off. A caller that returns to the idle HUD has to follow
    // up with setBottomButtonDisable(false), as takeStake does.
    setButtonDisable(autoButton_, true);
    setButtonDisable(homeButton_, true);
}

void GameUILayer::setAutoButtonLook(bool autoOn) {
    if (!autoButton_) return;
    autoButton_->loadTextures(autoOn ? kAutoNormal : kIdleNormal, autoOn ? kAutoPressed : kIdlePressed, "",
                              pf::ui::Widget::TextureResType::LOCAL);
}

void GameUILayer::setAutoCountText(bool visible, int count) {
    pf::ui::Text* text = getButtonBottomText(autoButton_);
    if (!text) return;
    text->setVisible(visible);
    if (visible) text->setString(std::to_string(count));
}

// ---- bet and lines --------------------------------------------------------------------

void GameUILayer::initBetLineAndBet() {
    const int sceneId = runningMachineId();
    const SceneConfig& config = GetSceneConfigMgr()->get(sceneId);
    auto* store = pf::UserDefault::getInstance();
    lines_ = store->getIntegerForKey(sceneLineKey(sceneId).c_str(), config.maxLines);
    bet_ = config.minBet;
    // Lines below the minimum would make spins cost nothing.
    lines_ = std::max(std::min(lines_, config.maxLines), std::max(config.minLines, 1));
    storeBetAndLines(true);
}

void GameUILayer::storeBetAndLines(bool storeLines) {
    auto* store = pf::UserDefault::getInstance();
    if (storeLines) store->setIntegerForKey(sceneLineKey(runningMachineId()).c_str(), lines_);
    store->setIntegerForKey("SceneBet", bet_);
    store->flush();
}

// Changing the bet is free for all while ChangeBetControl is 0; otherwise the player needs
// recharged gold, and the rest get a notice. The bet and max buttons ask here, whereas changeLines
// does not.
bool GameUILayer::mayChangeBet() {
    if (User::getIntByGlobalValues("ChangeBetControl") == 0 || User::getInstance()->getRechargedGold() > 0)
        return true;
    showNoticeBox("NORECHARGE");
    return false;
}

void GameUILayer::betPlusButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playSoundeffect(kBetButtonSound);
    if (!mayChangeBet()) return;
    const SceneConfig& config = GetSceneConfigMgr()->get(runningMachineId());
    const int levels = static_cast<int>(levelToBetIndex_.size());
    // With levels {1, 5, 10}, index 2 steps to 3 and wraps to 0. A level 3 player at index 0 steps
    // to 1, which needs level 5, so the hint plays and the bet falls back to index 0.
    int next = config.getIndexByBet(bet_) + 1;
    if (next >= levels) next = 0;
    // After the wrap, next can be out of range just when the level list is empty; nothing is
    // required then, and the lowest bet is taken.
    const int need = next < levels ? levelToBetIndex_[next] : 0;
    if (User::getInstance()->getCurrentLevel() < need) {
        if (!isBetLockHintShown_) showBetLockHint(next, need);
        next = 0;
    }
    if (config.betConfigVec.empty()) return;
    // The bet list may be shorter than the level list, so the index is wrapped again against the
    // list it is used on.
    if (next >= static_cast<int>(config.betConfigVec.size())) next = 0;
    bet_ = config.betConfigVec[next];
    refreshUIInfo();
    storeBetAndLines(false);
}

void GameUILayer::showBetLockHint(int nextIndex, int needLevel) {
    const SceneConfig& config = GetSceneConfigMgr()->get(runningMachineId());
    const std::size_t index = static_cast<std::size_t>(nextIndex);
    // A level entry without a matching bet yields 0, so the hint shows a total of 0 rather than
    // reading past the list.
    const long long nextBet = index < config.betConfigVec.size() ? config.betConfigVec[index] : 0;
    const long long amount = nextBet * lines_;
    Language* language = Language::sharedLanguage();
    if (auto* total = dynamic_cast<pf::ui::Text*>(pf::findDescendantByName(this, "Text_25"))) {
        total->setString(
            language->formatByKey("TOTAL_TEXT", ToEuropeNumberString(static_cast<std::uint64_t>(amount))));
    }
    if (auto* level = dynamic_cast<pf::ui::Text*>(pf::findDescendantByName(this, "Text_26"))) {
        level->setString(language->formatByKey("UNLOCK_BET_TEXT", needLevel));
    }
    pf::Node* hint = pf::findDescendantByName(this, "BetLevelEnoughNode");
    // The timeline is requested just when the hint node exists, so the null test below covers a
    // missing node as well.
    pf::ActionTimeline* timeline =
        hint ? pf::LayoutLoader::createTimeline("BetLevelEnoughNode.csb") : nullptr;
    if (!timeline || !timeline->isAnimationInfoExists("betDaiLog")) {
        pf::log("GameUILayer: no bet-lock hint to play");
        return;
    }
    hint->stopAllActions();
    // The flag blocks a second hint until this one has played out. It is set after play, so a hint
    // that could not start leaves it false and the next press tries again.
    timeline->setAnimationEndCallFunc("betDaiLog", [this] { isBetLockHintShown_ = false; });
    hint->runAction(timeline);
    timeline->play("betDaiLog", false);
    isBetLockHintShown_ = true;
}

void GameUILayer::maxButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playSoundeffect(kBetButtonSound);
    if (!mayChangeBet()) return;
    const SceneConfig& config = GetSceneConfigMgr()->get(runningMachineId());
    const std::vector<int>& bets = config.betConfigVec;
    lines_ = config.maxLines;
    bet_ = config.maxBet;
    const int level = User::getInstance()->getCurrentLevel();
    // Finds the first bet the player's level does not reach and takes the one before it. With
    // levels {1, 5, 10}, bets {100, 200, 500} and level 7, index 2 is locked and the bet becomes
    // 200. If nothing is locked, maxBet stands; if even the first is locked, the first bet is
    // used.
    for (std::size_t i = 0; i < levelToBetIndex_.size() && !bets.empty(); ++i) {
        if (levelToBetIndex_[i] <= level) continue;
        bet_ = i == 0 ? bets.front() : (i - 1 < bets.size() ? bets[i - 1] : bets.back());
        break;
    }
    refreshUIInfo();
    storeBetAndLines(true);
}

void GameUILayer::linePlusButtonButtonPressed(pf::Ref* /*sender*/) { changeLines(+1, "UpButton"); }

void GameUILayer::lineReduceButtonButtonPressed(pf::Ref* /*sender*/) { changeLines(-1, "DownButton"); }

void GameUILayer::changeLines(int step, const char* sound) {
    const int sceneId = runningMachineId();
    const SceneConfig& config = GetSceneConfigMgr()->get(sceneId);
    const int minLines = std::max(config.minLines, 1);
    SoundManager::getInstance()->playSoundeffect(
        machineSoundPath(std::string("Slot/Music/") + sound + ".mp3"));
    lines_ += step;
    // The count wraps at both ends: with limits of 1 and 50, 50 plus one gives 1, and 1 minus one
    // gives 50.
    if (lines_ > config.maxLines) lines_ = minLines;
    if (lines_ < minLines) lines_ = config.maxLines;
    refreshUIInfo();
    if (reels_) reels_->showAllPayLines(lines_);
    storeBetAndLines(true);
}

// ---- tournaments ----------------------------------------------------------------------

void GameUILayer::scheduleMatchTicks() {
    schedule([this](float) { updateMatchInfo(); }, kMatchTickSeconds, kUpdateMatchInfoKey);
    if (tournamentsOpen())
        schedule([this](float) { updateMatchSceneId(); }, kMatchSceneIdSeconds, kUpdateMatchSceneIdKey);
}

void GameUILayer::updateMatchInfo() {
    if (runningMachineId() != matchSceneId_ || !isMatchRunning_ || !tournamentsOpen() || !matchNode_) return;
    // Thins the one-second tick out to multiples of eight: with 64 seconds left a request goes
    // out, at 63 to 57 none, at 56 the next. Zero passes as well.
    if ((matchNode_->getRemainTimeSecond() & 7) == 0) requestMatchInfo();
}

void GameUILayer::updateMatchSceneId() {
    sendHttpMessage(getCommandURL("sceneinfo"), BuildHttpPostParams({{"fieldID", runningFieldId()}}));
}

void GameUILayer::requestMatchInfo() {
    if (!tournamentsOpen()) return;
    sendHttpMessage(getCommandURL("matchinfo"), BuildHttpPostParams({{"num", std::to_string(matchNumber_)},
                                                                     {"fieldID", runningFieldId()}}));
}

void GameUILayer::checkNewMatchInfo() {
    if (matchNode_) matchNode_->hideRankNode();
    requestMatchInfo();
}

// Tells replies apart by the request URL in `tag`. A sceneinfo reply names the host machine and,
// if that is this one, triggers a matchinfo request, whose reply brings the standings. A reply
// without SceneID keeps the host known so far.
void GameUILayer::handleHttpMessage(pf::net::HttpClient* /*client*/, pf::net::HttpResponse* /*response*/,
                                    const rapidjson::Value& reply, const std::string& tag) {
    const rapidjson::Value* value = readObject(reply, "value");
    if (!value) return;
    if (tag == getCommandURL("matchinfo")) {
        parseMatchInfo(*value);
        return;
    }
    if (tag != getCommandURL("sceneinfo")) return;
    matchSceneId_ = readInt(*value, "SceneID", matchSceneId_);
    if (matchSceneId_ == runningMachineId() && tournamentsOpen()) requestMatchInfo();
}

// `show` and `keepPosition` decide just whether the panel's x goes back to 0; y is kept.
// Visibility depends on the bottom panel, so the tournament panel does not appear while the bottom
// panel is hidden.
void GameUILayer::setShowMatchUI(bool show, bool keepPosition) {
    if (!tournamentsOpen() || !matchNode_) return;
    if (bottomPanel_ && bottomPanel_->isVisible()) matchNode_->setVisible(true);
    if (show && !keepPosition) matchNode_->setPosition(pf::Vec2(0, matchNode_->getPosition().y));
}

void GameUILayer::hideMatchNode() { showIf(matchNode_, false); }

// Takes in one standings reply: host and number first, whatever the status, then the players. A
// running tournament feeds the panel if it is hosted here; an ended one leads to the prize and the
// result dialog. Any other status, or none, stops after the host and number have been updated.
void GameUILayer::parseMatchInfo(const rapidjson::Value& matchInfo) {
    if (!tournamentsOpen() || !matchInfo.IsObject() || matchInfo.MemberCount() == 0) return;
    matchSceneId_ = readInt(matchInfo, "currentMatchSceneID", -1);
    const bool here = matchSceneId_ == runningMachineId();
    // A tournament hosted by another machine keeps its panel hidden here.
    if (!here) {
        hideMatchNode();
    } else if (matchNode_ && !matchNode_->isVisible()) {
        setShowMatchUI(true, false);
    }
    matchNumber_ = readInt(matchInfo, "currentMatchNumber", -1);
    const int status = readInt(matchInfo, "status", -1);
    if (status != kMatchRunning && status != kMatchEnded) return;
    MatchPlayer current;
    if (const rapidjson::Value* self = readObject(matchInfo, "currentPlayerInfo"))
        current.parseMatchPlayer(*self);
    const MatchPlayer previous = optionalPlayer(matchInfo, "previousPlayerInfo");
    const MatchPlayer next = optionalPlayer(matchInfo, "nextPlayerInfo");
    const rapidjson::Value* total = findMember(matchInfo, "totalWinGold");
    const long long totalWin = total ? asInt64(*total, "totalWinGold") : 0;
    // Also refills matchPlayers_, which feedMatchNode passes on, so it has to run before that
    // call.
    const int tickets = readMatchPlayers(matchInfo);
    if (status == kMatchRunning) {
        if (here) feedMatchNode(matchInfo, current, next, previous, tickets);
        return;
    }
    const int prize =
        matchPrize(totalWin, User::getFloatByGlobalValues("MathGetGoldProportion"), current.ranking);
    // Cleared before the dialog opens, so the tick stops asking for standings while the player
    // reads the result.
    isMatchRunning_ = false;
    showMatchResult(prize, readInt(matchInfo, "NewMatchSceneID", -1));
}

// Returns the sum of all tickets and replaces the stored players. A null, absent or mistyped list
// returns 0 and keeps the previous players; an empty list clears them.
int GameUILayer::readMatchPlayers(const rapidjson::Value& matchInfo) {
    const rapidjson::Value* players = findMember(matchInfo, "players");
    if (players && players->IsNull()) return 0;
    if (!players || !players->IsArray()) {
        pf::log("GameUILayer: standings member players is not a list");
        return 0;
    }
    matchPlayers_.clear();
    long long tickets = 0;
    for (const rapidjson::Value& entry : players->GetArray()) {
        MatchPlayer player;
        player.parseMatchPlayer(entry);
        tickets += player.ticket;
        matchPlayers_.push_back(std::move(player));
    }
    // Summed in 64 bits and held to the int range, so very large ticket counts end at the limit
    // instead of wrapping.
    return static_cast<int>(
        std::clamp<long long>(tickets, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GameUILayer::feedMatchNode(const rapidjson::Value& matchInfo, const MatchPlayer& current,
                                const MatchPlayer& next, const MatchPlayer& previous, int tickets) {
    isMatchRunning_ = true;
    if (!matchNode_) return;
    matchNode_->setPlayersData(matchPlayers_, current, next, previous);
    matchNode_->setPlayersNum(readInt(matchInfo, "number"));
    matchNode_->setRemainTimeSecond(readInt(matchInfo, "time"), readInt(matchInfo, "duration"));
    matchNode_->setTotalTickets(tickets);
}

// Splits total times proportion among the prize ranks by 1/rank. If the prize ranks were 1 to 3,
// the weights would be 10000, 5000 and about 3333, together 18333; rank 2 would get 5000 / 18333,
// about 0.27, so a total of 100,000 at proportion 0.1 would pay 2,727. Ranks outside the range get
// 0.
int GameUILayer::matchPrize(long long total, float proportion, int rank) {
    if (rank < kFirstPrizeRank || rank > kLastPrizeRank) return 0;
    float harmonic = 0.0f;
    for (int i = kFirstPrizeRank; i <= kLastPrizeRank; ++i) harmonic += 10000.0f / static_cast<float>(i);
    const float share = static_cast<float>(10000 / rank) / harmonic;
    const float prize = static_cast<float>(total) * proportion * share;
    // Converting NaN or an out-of-range float to int is undefined, so these cases are settled
    // before the cast. The int maximum becomes 2147483648 as a float, which is why the test uses
    // >=.
    if (std::isnan(prize)) return 0;
    if (prize >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (prize <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(prize);
}

void GameUILayer::showMatchResult(int prize, int newSceneId) {
    // With nothing won and the next tournament on this same machine there is nothing to tell or
    // ask, so the panel is refreshed without a dialog.
    if (prize <= 0 && newSceneId == runningMachineId()) {
        checkNewMatchInfo();
        return;
    }
    CommonDialogLayer* box = ShowDialog();
    if (!box) return;
    // Passed for both dialog callbacks, so the player reaches gotoNextMatch whichever way the box
    // reports back.
    const auto next = [this, newSceneId](pf::ui::Button*, CommonDialogLayer::DialogButton) {
        gotoNextMatch(newSceneId);
    };
    if (prize > 0) {
        box->setDialogInfo(Language::sharedLanguage()->formatByKey("MATCH_REWARD", prize),
                           localised("MATCH_END"), next, next, localised("OK"), "");
    } else {
        box->setDialogInfo(localised("NO_MATCH_REWARD"), "", next, next, localised("OK"), "");
    }
}

void GameUILayer::gotoNextMatch(int sceneId) {
    if (runningMachineId() == sceneId) {
        checkNewMatchInfo();
        return;
    }
    CommonDialogLayer* box = ShowDialog();
    if (!box) return;
    // Captures nothing and reads the running machine and field when the button is pressed, not
    // when the box opens.
    const auto leave = [](pf::ui::Button*, CommonDialogLayer::DialogButton) {
        LoadingScene* loading = LoadingScene::createFromLayout();
        if (!loading) return;  // logged by the loader; the player stays
        loading->setOutGameScene(runningMachineId(), runningFieldId());
        SceneManager::getInstance()->runScene(loading);
    };
    // Staying means the new tournament runs on another machine, so the panel has no place here.
    const auto stay = [this](pf::ui::Button*, CommonDialogLayer::DialogButton) { hideMatchNode(); };
    box->setDialogInfo(localised("NEW_GAME_MATCH_STARTED"), "", leave, stay, localised("GOTO"),
                       localised("CONTINUE"));
}

// ---- tournament opening banner --------------------------------------------------------

void GameUILayer::onMatchNotice(pf::EventCustom* event) {
    // The payload is the address of a std::string holding JSON, which has to stay valid while the
    // event is dispatched.
    const auto* text = static_cast<const std::string*>(event->getUserData());
    pf::Node* holder =
        matchNoticeNode_ ? pf::findDescendantByName(matchNoticeNode_, kMatchNoticeHolderName) : nullptr;
    if (!text || !holder) {
        pf::log("GameUILayer: no tournament banner to show");
        return;
    }
    pf::Armature* armature = PreloadPlistAnimation("Particle/", "match", holder, 1.0f);
    rapidjson::Document notice;
    const rapidjson::ParseResult parsed = pf::parseJson(&notice, *text);
    if (!parsed) {
        pf::log("解析json出错:%d", static_cast<int>(parsed.Code()));
        pf::logAssert(kSourceFile, "onMatchNotice", 256, "");
        return;
    }
    if (armature) armature->getAnimation()->play("idle", -1, 1);
    const rapidjson::Value* message = readObject(notice, "message");
    // A notice without a message object gives scene 0, and the icon name is then built from 0. A
    // picture that cannot be created is skipped below, and the rest of the banner still shows.
    const int sceneId = message ? readInt(*message, "sceneID") : 0;
    const struct {
        std::string file;
        float y;
    } pictures[] = {{"SceneIcon/SceneIcon" + std::to_string(sceneId) + ".png", 50},
                    {"InGameUI/TopUI/match1.png", -100},
                    {"InGameUI/TopUI/match2.png", -140}};
    for (const auto& picture : pictures) {
        pf::ui::ImageView* image = pf::ui::ImageView::create(picture.file);
        if (!image) continue;
        image->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
        image->setPosition(pf::Vec2(0, picture.y));
        holder->addChild(image);
    }
    matchNoticeNode_->setScale(0.8f);
    pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline(kMatchNoticeLayout);
    if (!timeline) return;
    timeline->gotoFrameAndPause(0);
    // Copied to a local so that the end callback holds the two nodes it cleans up and not this
    // HUD.
    pf::Node* banner = matchNoticeNode_;
    timeline->setAnimationEndCallFunc("anm", [banner, holder]() {
        banner->stopAllActions();
        // Empties the holder of the pictures and whatever else was added under it, so the next
        // notice does not pile up on this one.
        holder->removeAllChildrenWithCleanup(true);
    });
    banner->runAction(timeline);
    timeline->play("anm", false);
}
