/*
 * Connects a bonus game to the running machine and brings every ending to finishBonus. A script is
 * watched through an error observer; its result moves control to the popup, which calls
 * finishBonus on closing, while a script error or a popup that fails to open calls it directly.
 * The observer id is the only state, and 0 means that nothing is watched.
 */
#include "Game/Bonus/BonusMachine.h"

#include "Game/Bonus/BonusResultLayer.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Reel/GameLayer.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Manager/BonusRequestManager.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/lua/LuaEngine.h"
#include "pf/scene/Director.h"

namespace {

GameScene* runningMachine() { return GameUIGlobal::getInstance()->getGameScene(); }

// The flag is not read; its initialiser exists to register the host during static initialisation.
[[maybe_unused]] const bool hostInstalled = [] {
    BonusRequestManager::setHost(BonusMachine::getInstance());
    return true;
}();

}  // namespace

BonusMachine* BonusMachine::getInstance() {
    static BonusMachine* const instance = new BonusMachine();
    return instance;
}

bool BonusMachine::currentMachine(int& sceneId, std::string& fieldId) const {
    const GameScene* scene = runningMachine();
    if (!scene) return false;
    sceneId = scene->getSceneId();
    fieldId = scene->getSceneInfo().fieldId;
    return true;
}

void BonusMachine::openResult(int win, int multiple) {
    // Watching ends before the popup opens, so a later script error cannot end the bonus with 0
    // while the popup holds a win.
    stopWatching();
    if (BonusResultLayer::open(win, multiple)) return;
    // Without its popup the bonus still pays what it won.
    finishBonus(BonusResultLayer::totalOf(win, multiple));
}

void BonusMachine::watchScript() {
    // An earlier observer goes first, because overwriting its id would leave no way to remove it.
    stopWatching();
    observerId_ = pf::lua::LuaEngine::getInstance()->getLuaStack()->addErrorObserver(
        [this](const std::string& message) { onScriptError(message); });
}

void BonusMachine::stopWatching() {
    if (!observerId_) return;
    pf::lua::LuaEngine::getInstance()->getLuaStack()->removeErrorObserver(observerId_);
    observerId_ = 0;
}

void BonusMachine::onScriptError(const std::string& message) {
    pf::log("bonus script failed (%s): the bonus ends with no win", message.c_str());
    finishBonus(0);
}

int BonusMachine::currentBet() {
    const GameScene* scene = runningMachine();
    const GameUILayer* hud = scene ? scene->getGameUILayer() : nullptr;
    return hud ? hud->getBet() : 0;
}

void BonusMachine::finishBonus(long long total) {
    getInstance()->stopWatching();
    // Listeners get the address of this function's parameter, so they must copy the amount during
    // the dispatch. It is sent before the scene check and so is reported even when no machine is
    // running.
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_LITTLEGAME_FINISHED,
                                                                           &total);
    GameScene* scene = runningMachine();
    if (!scene) return;
    if (GameLayer* reels = scene->getGameLayer()) reels->setVisible(true);
    if (GameUILayer* hud = scene->getGameUILayer()) hud->setBottomPanelVisible(true);
    if (pf::Node* node = scene->getLittleGameNode()) node->removeAllChildren();
}
