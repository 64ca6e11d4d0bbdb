#include "Game/Reel/GameLayer.h"

#include <new>

#include "Game/Bonus/BonusMachine.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Layer/UpgradeLayer.h"
#include "Game/Reel/BonusTemplate.h"
#include "Game/Reel/ClippingRectNode.h"
#include "Game/Reel/MachineResource.h"
#include "Game/Reel/ScrollNode.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Manager/SalesLayerManager.h"
#include "Manager/SoundManager.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"
#include "Model/Config/SceneConfigMgr.h"
#include "Model/Config/SlotConfigMgr.h"
#include "Model/Spin/SpinReply.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/MathUtils.h"
#include "Utils/Notifications.h"
#include "Utils/TimeUtil.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/Sequence.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/FileUtils.h"
#include "pf/files/UserDefault.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureDataManager.h"
#include "pf/lua/LuaEngine.h"
#include "pf/scene/Director.h"
#include "pf/ui/ImageView.h"

namespace {

constexpr char kAutoStopKey[] = "GameLayer::AutoStop";
constexpr char kNothingWonKey[] = "GameLayer::ScheduleTimeWhenNothingWin";
constexpr char kStopCheckKey[] = "GameLayer::checkCanPressStopButton";
constexpr char kMusicFadeKey[] = "GameLayer::stopSpecialMusicValum";
constexpr char kFreeNodeName[] = "free_node";
constexpr char kBonusNodeName[] = "bonus_node";
constexpr pf::Color3B kLit{255, 255, 255};
constexpr pf::Color3B kDimmed{120, 120, 120};
constexpr float kVolumeSlack = 1e-4f;

std::string stopKey(std::size_t reel) { return "StopScroll" + std::to_string(reel); }

void pauseTree(pf::Node* node) {
    node->pause();
    for (pf::Node* child : node->getChildren()) pauseTree(child);
}

void resumeTree(pf::Node* node) {
    node->resume();
    for (pf::Node* child : node->getChildren()) resumeTree(child);
}

}  // namespace

GameLayer* GameLayer::create() {
    auto* layer = new (std::nothrow) GameLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

GameLayer::~GameLayer() {
    stopActionByTag(kMusicFadeTag);
    SoundManager* sound = SoundManager::getInstance();
    sound->stopBackgroundMusic();
    sound->stopAllEffect();
    sound->removeAllSpecialMusic();
}

std::string GameLayer::spinUrl() { return getCommandURL("spin"); }

GameUILayer* GameLayer::hud() const {
    GameScene* scene = GameUIGlobal::getInstance()->getGameScene();
    return scene ? scene->getGameUILayer() : nullptr;
}

void GameLayer::postEvent(const char* name) {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// ---------------------------------------------------------------- set-up

bool GameLayer::bindLayout() {
    reelContainer_ = pf::findDescendantByTag(this, kReelContainerTag);
    payLineOverlay_ = dynamic_cast<ClippingRectNode*>(pf::findDescendantByTag(this, kPayLineOverlayTag));
    reelBackground_ = dynamic_cast<pf::ui::ImageView*>(pf::findDescendantByTag(this, kReelBackgroundTag));
    sceneConfig_ = GetSceneConfigMgr()->get(runningMachineId());
    if (reelContainer_ && payLineOverlay_ && reelBackground_ && sceneConfig_.rows > 0 &&
        sceneConfig_.reels > 0)
        return true;
    pf::log("reel layer: layout (tags 4, 9, 32) or machine %d incomplete", runningMachineId());
    return false;
}

void GameLayer::initAfterCreateNode() {
    if (!bindLayout()) return;
    const pf::Size window = reelBackground_->getContentSize();
    GetPolylineConfigMgr()->init();  // read once; the login normally has
    GetPayLineConfigMgr()->init();
    payLineOverlay_->addRectNode(window, sceneConfig_.rows, sceneConfig_.reels);
    payLineOverlay_->addLines(sceneConfig_.maxLines, window.height, window.width, sceneConfig_.rows,
                              sceneConfig_.reels);
    buildColumns();
    auto* listener = pf::EventListenerCustom::create(
        NOTIFICATION_LITTLEGAME_FINISHED, [this](pf::EventCustom* event) { onLittleGameFinished(event); });
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    SoundManager::getInstance()->playBackground(machinePicturePath("Slot/Music/EnterMusic.mp3"), false);
    loadWingoldAnm();
}

void GameLayer::buildColumns() {
    const pf::Size window = reelBackground_->getContentSize();
    const float w = window.width / static_cast<float>(sceneConfig_.reels);
    for (int i = 0; i < sceneConfig_.reels; ++i) {
        std::vector<SlotConfig> symbols;
        for (const SlotConfig& symbol : sceneConfig_.symbols)
            for (int column : symbol.columnList)
                if (column == i) symbols.push_back(symbol);
        ScrollNode* column =
            ScrollNode::createWithColumnSize(pf::Size(w, window.height), sceneConfig_.rows, symbols,
                                             [this, i](ScrollNode* node, std::vector<SlotConfig>& stopped) {
                                                 singleScrollNodeScrollFinish(node, stopped, i);
                                             });
        if (!column) {
            pf::log("reel layer: reel %d has no symbol", i);
            continue;
        }
        scrollNodes_.push_back(column);
        reelContainer_->addChild(column);
        column->setPosition(pf::Vec2(w / 2 + static_cast<float>(i) * w, window.height / 2));
    }
}

// ---------------------------------------------------------------- spin cycle

void GameLayer::startGame(bool quick, int n) {
    ++spinSerial_;
    stopActionByTag(kMusicFadeTag);
    activeSoundPending_ = true;
    // A spin started while the last one's stop timers are pending is not disturbed by them.
    unschedule(kAutoStopKey);
    for (std::size_t i = 0; i < scrollNodes_.size(); ++i) unschedule(stopKey(i));
    lineCheckResults_.clear();
    spinRefused_ = false;
    tintReels(kLit);
    postEvent(NOTIFICATION_START_SCROLL);
    unschedule(kNothingWonKey);
    autoScrollTimes_ = n - 1;
    User* user = User::getInstance();
    user->setSpinCount(user->getSpinCount() + 1);
    GameUILayer* ui = hud();
    if (autoScrollTimes_ == 0 && ui) ui->setIsAutoScroll(false);
    startSpinMusic();
    stopAllNodeAction();
    for (ScrollNode* column : scrollNodes_) column->startScroll(quick);
    unschedule(kStopCheckKey);
    stopSlotIds_.clear();
    sendSpin();
    schedule([this](float) { checkCanPressStopButton(); }, 0, kStopCheckKey);
}

void GameLayer::startSpinMusic() {
    const float volume = User::getInstance()->getIsPlaySound() ? 1.0f : 0.0f;
    SoundManager* sound = SoundManager::getInstance();
    GameUILayer* ui = hud();
    unschedule(kMusicFadeKey);
    specialMusicVolume_ = volume;
    const bool series = ui && (ui->getIsInFreeSpin() || ui->getIsAutoScroll());
    if (series && specialMusicId_ >= 0) {
        sound->setSpecialMusicVolume(specialMusicId_, volume);
        return;
    }
    if (!series && specialMusicId_ >= 0) sound->stopSpecialMusic(specialMusicId_);
    const char* music = series ? "Slot/Music/OnFreeScroll.mp3" : "Slot/Music/OnScroll.mp3";
    specialMusicId_ = sound->playSpecialMusic(machineSoundPath(music), true, volume);
}

void GameLayer::sendSpin() {
    GameUILayer* ui = hud();
    const int bet = ui ? ui->getBet() : 0;
    sendHttpMessage(spinUrl(), BuildHttpPostParams({
                                   {"sceneId", std::to_string(sceneConfig_.machineId)},
                                   {"line", std::to_string(ui ? ui->getLines() : 1)},
                                   {"bet", std::to_string(bet)},
                                   {"fieldID", runningFieldId()},
                                   {"betreel", std::to_string(sceneConfig_.getIndexByBet(bet) + 1)},
                               }));
}

void GameLayer::handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const rapidjson::Value& reply,
                                  const std::string& tag) {
    if (tag != spinUrl()) return;
    stopSlotIds_.clear();
    SpinReply spin;
    const auto value = reply.FindMember("value");
    static const rapidjson::Value missing;
    if (!spin.read(value != reply.MemberEnd() ? value->value : missing, sceneConfig_) ||
        spin.stopSlotIds.size() != scrollNodes_.size()) {
        refuseSpin();
        return;
    }
    acceptReply(spin);
}

void GameLayer::acceptReply(const SpinReply& reply) {
    stopSlotIds_ = reply.stopSlotIds;
    lineCheckResults_ = reply.results;
    User* user = User::getInstance();
    user->addExp(reply.addExp);
    pf::log("---------exp--------------%11lld", static_cast<long long>(user->getExp()));
    pf::log("---------isUpgrade--------------%d", reply.isUpgrade ? 1 : 0);
    if (reply.isUpgrade && User::getIntByGlobalValues("UpgradeRewardControl") != 0) {
        if (UpgradeLayer* upgrade = UpgradeLayer::open()) upgrade->setGold(reply.upgradeGold);
    }
    const std::string today = TimeUtil::getInstance()->getTodayTimeStr_Year_Mon_Day();
    if (reply.hasSales && pf::UserDefault::getInstance()->getStringForKey("RandomSpinSales") != today &&
        reply.sales.ShopType != 0)
        SalesLayerManager::getInstance()->showSalesData(reply.sales);
}

void GameLayer::handleHttpErrorcode(const std::string& tag, int errorcode) {
    if (tag != spinUrl()) return;
    pf::log("spin refused by the server: errorcode %d", errorcode);
    refuseSpin();
}

void GameLayer::refuseSpin() {
    pf::log("spin ends on random symbols; the stake is given back");
    spinRefused_ = true;
    autoScrollTimes_ = 0;
    lineCheckResults_.clear();
    if (GameUILayer* ui = hud()) {
        ui->setIsAutoScroll(false);
        ui->refundStake();
    }
    stopSlotIds_.assign(scrollNodes_.size(), {});
    for (std::size_t i = 0; i < scrollNodes_.size(); ++i) {
        const std::vector<SlotConfig>& symbols = scrollNodes_[i]->getAppearSlotVector();
        for (int row = 0; row < sceneConfig_.rows; ++row) {
            const int pick = MathUtils::randomInt(0, static_cast<int>(symbols.size()) - 1);
            stopSlotIds_[i].push_back(symbols[static_cast<std::size_t>(pick)].symbolId);
        }
    }
}

void GameLayer::checkCanPressStopButton() {
    for (const ScrollNode* column : scrollNodes_)
        if (!column->canStop()) return;
    if (stopSlotIds_.empty()) return;
    unschedule(kStopCheckKey);
    if (spinRefused_) {
        stopGame(true);
        return;
    }
    postEvent(NOTIFICATION_CAN_PRESS_STOPBUTTON);
    GameUILayer* ui = hud();
    const bool series = ui && (ui->getIsAutoScroll() || ui->getIsInFreeSpin());
    scheduleOnce(
        [this](float) {
            if (GameUILayer* owner = hud())
                owner->stopGame(true);
            else
                stopGame(true);
        },
        series ? kQuickAutoStopDelay : kAutoStopDelay, kAutoStopKey);
}

void GameLayer::stopGame(bool normal) {
    unschedule(kAutoStopKey);
    const std::size_t reels = std::min(stopSlotIds_.size(), scrollNodes_.size());
    for (std::size_t i = 0; i < reels; ++i) {
        unschedule(stopKey(i));
        if (!normal && scrollNodes_[i]->getWillStop()) continue;
        const float stagger = normal ? kStopStagger : kPlayerStopStagger;
        scheduleColumnStop(i, static_cast<float>(i + 1) * stagger);
    }
}

void GameLayer::scheduleColumnStop(std::size_t reel, float delay) {
    std::vector<SlotConfig> symbols;
    for (int id : stopSlotIds_[reel]) symbols.push_back(GetSlotConfigMgr()->get(id, sceneConfig_.machineId));
    ScrollNode* column = scrollNodes_[reel];
    scheduleOnce([column, symbols](float) { column->stopScroll(symbols); }, delay, stopKey(reel));
}

void GameLayer::showAllPayLines(int lines) {
    stopAllNodeAction();
    if (payLineOverlay_) payLineOverlay_->showAllLine(lines);
}

void GameLayer::setSlotBgPositionY(float y) {
    if (reelBackground_) reelBackground_->setPositionY(y);
}

void GameLayer::pauseAllAnimation() {
    pauseTree(this);
    SoundManager::getInstance()->pauseSpecialMusic(specialMusicId_);
}

void GameLayer::resumeAllAnimation() {
    resumeTree(this);
    SoundManager::getInstance()->resumeSpecialMusic(specialMusicId_);
}

void GameLayer::stopAllNodeAction() {
    stopActionByTag(kLineBlinkTag);
    stopActionByTag(kSymbolActionTag);
    if (payLineOverlay_) payLineOverlay_->hideAllLineAndRect();
    for (ScrollNode* column : scrollNodes_) column->stopAllNodeAction();
}

void GameLayer::tintReels(const pf::Color3B& color) {
    if (reelBackground_) reelBackground_->setColor(color);
    if (reelContainer_) reelContainer_->setColor(color);
}

// ---------------------------------------------------------------- playback

void GameLayer::singleScrollNodeScrollFinish(ScrollNode*, std::vector<SlotConfig>&, int reel) {
    if (reel != sceneConfig_.reels - 1) return;
    startMusicFade();
    if (spinRefused_) {
        finishRefusedSpin();
        return;
    }
    const unsigned serial = spinSerial_;
    postEvent(NOTIFICATION_ALL_SCROLLNODE_STOP);
    if (serial != spinSerial_) return;
    playLineAction();
    if (serial != spinSerial_) return;
    playLineEffect();
    GameUILayer* ui = hud();
    if (ui && ui->getFreeCount() <= 0 && ui->getIsInFreeSpin()) ui->showFreeNode(false);
}

void GameLayer::finishRefusedSpin() {
    spinRefused_ = false;
    stopSlotIds_.clear();
    postEvent(NOTIFICATION_SCATTER_FINISHED);
}

void GameLayer::startMusicFade() {
    auto* fade = pf::Sequence::create(pf::DelayTime::create(kMusicFadeDelay), pf::CallFunc::create([this]() {
                                          schedule([this](float dt) { stopSpecialMusicValum(dt); },
                                                   kMusicFadeStep, kMusicFadeKey);
                                      }));
    fade->setTag(kMusicFadeTag);
    runAction(fade);
}

void GameLayer::stopSpecialMusicValum(float) {
    specialMusicVolume_ -= 0.1f;
    SoundManager* sound = SoundManager::getInstance();
    if (specialMusicId_ >= 0 && User::getInstance()->getIsPlaySound())
        sound->setSpecialMusicVolume(specialMusicId_, specialMusicVolume_);
    // Ten steps of 0.1 from 1.0 reach 0 up to single-precision rounding.
    if (specialMusicVolume_ > kVolumeSlack) return;
    unschedule(kMusicFadeKey);
    sound->stopSpecialMusic(specialMusicId_);
    specialMusicId_ = -1;
}

void GameLayer::playLineEffect() {
    GameUILayer* ui = hud();
    const long long bet = ui ? ui->getBet() : 0;
    long long total = 0;
    for (const LineCheckResult& result : lineCheckResults_)
        if (result.winType == LineCheckResult::LINE)
            total += static_cast<long long>(result.winMultiple) * bet;
    if (total < 1) return;
    wingoldAnm(total <= 10000 ? 1 : total <= 99999 ? 2 : 3);
    if (ui) ui->addTotalWin(total, true, true);
}

bool GameLayer::hasResultOfType(LineCheckResult::SlotWinType type) const {
    for (const LineCheckResult& result : lineCheckResults_)
        if (result.winType == type) return true;
    return false;
}

int GameLayer::bonusChoice() const {
    int chosen = -1;
    for (std::size_t i = 0; i < lineCheckResults_.size(); ++i) {
        const LineCheckResult& result = lineCheckResults_[i];
        if (result.winType != LineCheckResult::BONUS || result.isPlayed) continue;
        if (chosen < 0 || result.sameCount < lineCheckResults_[static_cast<std::size_t>(chosen)].sameCount)
            chosen = static_cast<int>(i);
    }
    return chosen;
}

int GameLayer::freeChoice() const {
    for (std::size_t i = 0; i < lineCheckResults_.size(); ++i)
        if (lineCheckResults_[i].winType == LineCheckResult::FREE && !lineCheckResults_[i].isPlayed)
            return static_cast<int>(i);
    return -1;
}

void GameLayer::playLineAction() {
    stopAllNodeAction();
    tintReels(kLit);
    const unsigned serial = spinSerial_;
    if (lineCheckResults_.empty()) {
        unschedule(kNothingWonKey);
        postEvent(NOTIFICATION_SCATTER_FINISHED);
        if (serial != spinSerial_) return;
        scheduleOnce([this](float) { postEvent(NOTIFICATION_CAN_SPIN_NEXT_ROUND); }, kNothingWonDelay,
                     kNothingWonKey);
        return;
    }
    const int b = bonusChoice();
    const int f = b == -1 ? freeChoice() : -1;
    const bool nothingLeft = b == -1 && f == -1;
    if (nothingLeft) postEvent(NOTIFICATION_SCATTER_FINISHED);
    if (serial != spinSerial_) return;
    const bool blocksBonus = hasResultOfType(LineCheckResult::BONUS) && !sceneConfig_.anywhereBonus;
    if (!hasResultOfType(LineCheckResult::LINE) && !blocksBonus) {
        // With nothing left to present the next spin may start now, so auto-spin and free
        // spins run on.
        if (nothingLeft) postEvent(NOTIFICATION_CAN_SPIN_NEXT_ROUND);
        if (serial != spinSerial_) return;
        playSymbolAction(0, b, f);
        return;
    }
    auto* blink = pf::CallFunc::create([this]() {
        if (!payLineOverlay_) return;
        payLineOverlay_->hideAllLineAndRect();
        for (const LineCheckResult& result : lineCheckResults_)
            if (result.isSingleLineResult) payLineOverlay_->blinkLineNotRect(result.singleLineResult.lineId);
    });
    auto* present = pf::CallFunc::create([this, b, f, nothingLeft]() {
        playSymbolAction(0, b, f);
        if (nothingLeft) postEvent(NOTIFICATION_CAN_SPIN_NEXT_ROUND);
    });
    auto* pass = pf::Sequence::create(blink, pf::DelayTime::create(kLineBlinkTime), present);
    pass->setTag(kLineBlinkTag);
    runAction(pass);
}

void GameLayer::playSymbolAction(int i, int b, int f) {
    const int index = b != -1 ? b : f != -1 ? f : i;
    if (index < 0 || index >= static_cast<int>(lineCheckResults_.size())) return;
    const LineCheckResult& result = lineCheckResults_[static_cast<std::size_t>(index)];
    if (b == -1 && f == -1 && result.winType == LineCheckResult::BONUS && !result.isSingleLineResult) {
        if (lineCheckResults_.size() > 1) playSymbolActionFinish(i);
        return;
    }
    tintReels(kDimmed);
    for (ScrollNode* column : scrollNodes_) column->setSlotNodeColor(kDimmed);
    const unsigned serial = spinSerial_;
    auto* presentation = pf::CallFunc::create([this, index, i, b, f, serial]() {
        if (serial != spinSerial_ || index >= static_cast<int>(lineCheckResults_.size())) return;
        presentResult(lineCheckResults_[static_cast<std::size_t>(index)], i, b, f);
    });
    presentation->setTag(kSymbolActionTag);
    runAction(presentation);
}

void GameLayer::presentResult(const LineCheckResult& result, int i, int b, int f) {
    const unsigned serial = spinSerial_;
    const std::function<void()> done = [this, i, b, f, serial]() {
        if (serial == spinSerial_) continueAfterResult(i, b, f);
    };
    if (result.isSingleLineResult)
        presentSingleLine(result, done);
    else
        presentAllScreen(result, done);
    if (result.winType != LineCheckResult::FREE) return;
    if (GameUILayer* ui = hud()) {
        ui->addFreeCount(result.winMultiple);
        ui->showFreeNode(true);
    }
}

void GameLayer::presentSingleLine(const LineCheckResult& result, const std::function<void()>& done) {
    const SingleLineResult& line = result.singleLineResult;
    payLineOverlay_->blinkForLine(line.lineId, line.isSlotActive);
    bool first = true;
    for (std::size_t k = 0; k < line.payLineConfig.size() && k < scrollNodes_.size(); ++k) {
        if (k == 0 && activeSoundPending_) {
            scrollNodes_[0]->playActiveSound(result.winType, result.sameCount);
            activeSoundPending_ = false;
        }
        if (!line.isSlotActive[k]) continue;
        scrollNodes_[k]->playActiveEffect(line.payLineConfig[k], first ? done : std::function<void()>(),
                                          result.sameCount);
        first = false;
    }
    if (first)
        scheduleOnce([done](float) { done(); }, ScrollNode::kPlainEffectTime, "GameLayer::NoActiveCell");
}

void GameLayer::presentAllScreen(const LineCheckResult& result, const std::function<void()>& done) {
    payLineOverlay_->hideAllLineAndRect();
    payLineOverlay_->blinkRectNotLine(result.allScreenResult.activeIndex);
    bool first = true;
    const auto& reels = result.allScreenResult.activeIndex;
    for (std::size_t k = 0; k < reels.size() && k < scrollNodes_.size(); ++k) {
        if (k == 0) scrollNodes_[0]->playActiveSound(result.winType, result.sameCount);
        for (int row : reels[k]) {
            if (first) pf::log("allscreel first active");
            scrollNodes_[k]->playActiveEffect(row, first ? done : std::function<void()>(), result.sameCount);
            first = false;
        }
    }
    if (first)
        scheduleOnce([done](float) { done(); }, ScrollNode::kPlainEffectTime, "GameLayer::NoActiveCell");
}

void GameLayer::continueAfterResult(int i, int b, int f) {
    if (b != -1) {
        playBonusAnimation(b);
        return;
    }
    if (f != -1) {
        playFreeAnimation(f);
        return;
    }
    playSymbolActionFinish(i);
}

void GameLayer::playSymbolActionFinish(int i) {
    if (i + 1 >= static_cast<int>(lineCheckResults_.size())) {
        playLineAction();
        return;
    }
    playSymbolAction(i + 1, -1, -1);
}

pf::Armature* GameLayer::playCentredArmature(const std::string& name, const std::string& nodeName,
                                             pf::ArmatureAnimation::MovementEventFunc callback) {
    pf::Armature* armature = PreloadPlistAnimation("Particle/", name, this, 1);
    if (!armature) return nullptr;
    armature->setPosition(pf::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    armature->setName(nodeName);
    armature->getAnimation()->setMovementEventCallFunc(std::move(callback));
    armature->getAnimation()->play("once");
    return armature;
}

void GameLayer::playFreeAnimation(int f) {
    lineCheckResults_[static_cast<std::size_t>(f)].isPlayed = true;
    const auto callback = [this](pf::Armature* a, pf::MovementEventType type, const std::string& movement) {
        freeEndCallFun(a, type, movement);
    };
    // Without the animation the free spins go on at once.
    if (!playCentredArmature("free", kFreeNodeName, callback))
        freeEndCallFun(nullptr, pf::MovementEventType::COMPLETE, "");
}

void GameLayer::playBonusAnimation(int b) {
    currentBonusResult_ = lineCheckResults_[static_cast<std::size_t>(b)];
    stopAllNodeAction();
    for (LineCheckResult& result : lineCheckResults_)
        if (result.winType == LineCheckResult::BONUS && result.sameCount == currentBonusResult_.sameCount)
            result.isPlayed = true;
    const auto callback = [this](pf::Armature* a, pf::MovementEventType type, const std::string& movement) {
        bonusEndCallFun(a, type, movement);
    };
    if (!playCentredArmature("bonus_anm", kBonusNodeName, callback))
        bonusEndCallFun(nullptr, pf::MovementEventType::COMPLETE, "");
}

void GameLayer::freeEndCallFun(pf::Armature*, pf::MovementEventType, const std::string&) {
    postEvent(NOTIFICATION_CAN_SPIN_NEXT_ROUND);
    removeChildByName(kFreeNodeName, true);
}

void GameLayer::bonusEndCallFun(pf::Armature*, pf::MovementEventType type, const std::string&) {
    if (type != pf::MovementEventType::COMPLETE) return;
    enterLittleGame(currentBonusResult_.winMultiple, currentBonusResult_.extData);
    removeChildByName(kBonusNodeName, true);
}

void GameLayer::enterLittleGame(int multiple, const std::string& extData) {
    const std::string path =
        pf::FileUtils::getInstance()->getWritablePath() + "Download/GameRes/EnterBonus.lua";
    const std::string text = pf::FileUtils::getInstance()->getStringFromFile(path);
    const LittleGameConfig& game = sceneConfig_.littleGame;
    const std::string script =
        FillBonusTemplate(text, game.bonusType, extData, multiple, game.specialItemMultiple);
    setVisible(false);
    if (GameUILayer* ui = hud()) ui->setBottomPanelVisible(false);
    bonusEntryOpen_ = true;
    BonusMachine* machine = BonusMachine::getInstance();
    machine->watchScript();
    const int code = text.empty() ? -1
                                  : pf::lua::LuaEngine::getInstance()->executeString(
                                        script, "EnterBonus.lua", pf::lua::Env::Restricted);
    // A script that ran now plays the bonus game; it ends through the result popup. One
    // whose error was reported has been ended by the watch already.
    if (code == 0 || !machine->isWatchingScript()) return;
    pf::log("bonus script %s did not run (%d): the bonus ends with no win", path.c_str(), code);
    BonusMachine::finishBonus(0);
}

void GameLayer::showMachineAgain() {
    setVisible(true);
    if (GameUILayer* ui = hud()) ui->setBottomPanelVisible(true);
}

void GameLayer::onLittleGameFinished(pf::EventCustom* event) {
    if (!bonusEntryOpen_) {
        pf::log("bonus end ignored: no bonus game is open");
        return;
    }
    bonusEntryOpen_ = false;
    const auto* win = static_cast<const long long*>(event->getUserData());
    const long long gold = win ? *win : 0;
    showMachineAgain();
    playLineAction();
    if (GameUILayer* ui = hud()) ui->addTotalWin(gold, true, true);
}

// ---------------------------------------------------------------- gold rain

void GameLayer::loadWingoldAnm() {
    pf::ArmatureDataManager* armatures = pf::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("Particle/win_gold.png", "Particle/win_gold.plist",
                                   "Particle/win_gold.xml");
    PF_ASSERT(armatures->getAnimationData("win_gold") != nullptr, "win_gold animation missing");
    const pf::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    for (int t = 0; t < 3; ++t) {
        GoldRainGroup& group = goldRainGroups_[t];
        group.holder = pf::Node::create();
        group.holder->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
        group.holder->setPosition(centre);
        addChild(group.holder, 100);
        for (int k = 0; k < t + 2; ++k) {
            pf::Armature* armature = pf::Armature::create("win_gold");
            PF_ASSERT(armature != nullptr, "win_gold armature not created");
            if (!armature) continue;
            group.holder->addChild(armature);
            armature->setVisible(false);
            armature->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
            group.armatures.push_back(armature);
        }
        if (group.armatures.empty() || static_cast<int>(group.armatures.size()) != t + 2) continue;
        group.armatures.back()->getAnimation()->setMovementEventCallFunc(
            [this](pf::Armature* a, pf::MovementEventType type, const std::string& movement) {
                wingoldEndCallFun(a, type, movement);
            });
    }
}

void GameLayer::wingoldAnm(int tier) {
    if (tier < 1 || tier > 3) return;
    GoldRainGroup& group = goldRainGroups_[tier - 1];
    if (!group.holder) return;
    for (std::size_t k = 0; k < group.armatures.size(); ++k) {
        pf::Armature* armature = group.armatures[k];
        if (k % 2 == 0) armature->setScaleX(-1);
        armature->setPosition(pf::Vec2(0, -55));
        const float delay = static_cast<float>(MathUtils::randomInt(20, 60)) / 100;
        group.holder->runAction(
            pf::Sequence::create(pf::DelayTime::create(delay), pf::CallFunc::create([armature]() {
                                     armature->setVisible(true);
                                     armature->getAnimation()->play("once");
                                 })));
    }
    group.holder->setVisible(true);
    SoundManager::getInstance()->playSoundeffect("Music/DropGold/DropGold.mp3");
}

void GameLayer::wingoldEndCallFun(pf::Armature*, pf::MovementEventType, const std::string&) {}

pf::Node* GameLayer::getGoldRainHolder(int tier) const {
    if (tier < 1 || tier > 3) return nullptr;
    return goldRainGroups_[tier - 1].holder;
}
