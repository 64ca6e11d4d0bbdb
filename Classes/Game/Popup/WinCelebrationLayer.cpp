/*
 * Runs a win celebration: initAfterCreateNode binds the widgets and schedules the coin shower,
 * then setGold starts the count-up, the sound and the armature. From there the armature drives the
 * popup, as its movement events go through callback_ and the first movement end schedules the
 * closing timer. setGold reads the label found by initAfterCreateNode, so it must come second. A
 * missing label, button or shower is tolerated and the other steps go on without it.
 */
#include "Game/Popup/WinCelebrationLayer.h"

#include <typeinfo>

#include "Game/Action/ChangeNumberAction.h"
#include "Game/Popup/ShareImageStandIn.h"
#include "Manager/SoundManager.h"
#include "Model/RateUsRecord.h"
#include "Model/User.h"
#include "Utils/MathUtils.h"
#include "Utils/Notifications.h"
#include "Utils/StringUtil.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ParticleBatchNode.h"
#include "pf/graphics/ParticleSystemQuad.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/TextBMFont.h"

namespace {

constexpr char kShowerKey[] = "manygold";
constexpr char kCloseKey[] = "haha";
constexpr char kShowerFile[] = "Particle/jb02.plist";
constexpr int kShowerCapacity = 500;
constexpr float kShowerScale = 1.3f;
constexpr char kArmatureFolder[] = "Particle/";
constexpr char kWinSound[] = "Music/Bigwin/bigWin.mp3";
constexpr float kArmatureRise = 100.0f;
constexpr int kRateUsLevel = 7;
constexpr int kRateUsChance = 50;

}  // namespace

std::string WinCelebrationLayer::getDescription() const { return parseClassName(typeid(*this).name()); }

pf::ui::Widget::ClickCallback WinCelebrationLayer::onLocateClickCallback(const std::string& /*name*/) {
    return {};
}

void WinCelebrationLayer::onExit() {
    PopupUILayer::onExit();
    unscheduleAllCallbacks();
    stopAllActions();
}

void WinCelebrationLayer::initAfterCreateNode() {
    const std::string name = getDescription();
    // The cast gives null both when the tag is absent and when the widget is not a button, so the
    // check below covers both cases.
    shareButton_ = dynamic_cast<pf::ui::Button*>(pf::ui::Helper::seekWidgetByTag(this, twin_.shareTag));
    if (shareButton_) {
        shareButton_->addClickEventListener([this](pf::Ref* sender) { shareButtonButtonPressed(sender); });
        if (User::getIntByGlobalValues("WeChatControl") == 0) shareButton_->setVisible(false);
    }
    goldText_ = dynamic_cast<pf::ui::TextBMFont*>(pf::ui::Helper::seekWidgetByName(this, "_goldText"));
    // The label must hold a number from the start, because setGold parses its text to find where
    // the count begins.
    if (goldText_)
        goldText_->setString("0");
    else
        pf::log("%s: no gold label \"_goldText\"", name.c_str());
    homeButton_ = dynamic_cast<pf::ui::Button*>(pf::ui::Helper::seekWidgetByTag(this, twin_.homeTag));
    if (homeButton_)
        homeButton_->addClickEventListener([this](pf::Ref* sender) { homeButtonButtonPressed(sender); });
    else
        pf::log("%s: no home button (tag %d)", name.c_str(), twin_.homeTag);
    scheduleOnce([this](float) { startCoinShower(); }, kShowerDelay, kShowerKey);
}

void WinCelebrationLayer::startCoinShower() {
    pf::Node* holder = pf::findDescendantByTag(this, twin_.showerTag);
    // A missing holder and a particle file that fails to load both end as a null shower, so one
    // check and one log line serve both.
    pf::ParticleSystemQuad* shower = holder ? pf::ParticleSystemQuad::create(kShowerFile) : nullptr;
    if (!shower) {
        pf::log("%s: no coin shower (tag %d, %s)", getDescription().c_str(), twin_.showerTag, kShowerFile);
        return;
    }
    // The batch is built on the shower's own texture because it draws its particle systems with a
    // single texture.
    pf::ParticleBatchNode* batch =
        pf::ParticleBatchNode::createWithTexture(shower->getTexture(), kShowerCapacity);
    if (!batch) {
        pf::log("%s: the coin shower has no texture", getDescription().c_str());
        return;
    }
    batch->addChild(shower);
    // Scale and position are set on the batch, so the shower inside it is enlarged and moved as a
    // whole.
    batch->setScale(kShowerScale);
    batch->setAnchorPoint(pf::Vec2(0, 0));
    batch->setPosition(twin_.showerPosition);
    // Attached last: the early returns above leave the layout unchanged.
    holder->addChild(batch);
}

void WinCelebrationLayer::setGold(long long win) {
    if (goldText_) {
        // A count still running would keep writing to the label alongside the new one.
        goldText_->stopAllActions();
        // The count starts from the number on display, not from zero. If a second call arrives
        // while the label reads 400, the count runs from 400 to the new win.
        const auto shown = static_cast<long long>(EuropeStringToNum(goldText_->getString()));
        goldText_->runAction(ChangeNumberAction::create(kCountSeconds, win, shown, true));
    }
    SoundManager::getInstance()->stopAllEffect();
    SoundManager::getInstance()->playSoundeffect(kWinSound);
    // A repeated call replaces the armature. The old one is removed with cleanup before its
    // pointer is overwritten, so two never play together.
    if (armature_) armature_->removeFromParentAndCleanup(true);
    armature_ = PreloadPlistAnimation(kArmatureFolder, twin_.armature, this, 1.0f);
    if (!armature_) return;
    const pf::Size size = getContentSize();
    armature_->setPosition(pf::Vec2(size.width / 2, size.height / 2 + kArmatureRise));
    armature_->getAnimation()->play("enter");
    // callback_ is a pointer to member, so each twin receives the events in its own method. The
    // lambda may hold this because the armature is a child of the popup.
    armature_->getAnimation()->setMovementEventCallFunc(
        [this](pf::Armature* armature, pf::MovementEventType type, const std::string& movement) {
            (this->*callback_)(armature, type, movement);
        });
}

void WinCelebrationLayer::onMovementEvent(pf::Armature* armature, pf::MovementEventType type,
                                          const std::string& movement) {
    // What remains are movement ends: a completed movement or a completed loop.
    if (type == pf::MovementEventType::START) return;
    if (isRateUsDue()) pf::log("%s: rate-us prompt due, not offered here", getDescription().c_str());
    // Each loop of "idle" ends here too. The check leaves a pending timer alone, so the delay
    // counts from the first end: if "enter" ends at 1 s, the popup closes at 11 s.
    if (!isScheduled(kCloseKey)) scheduleOnce([this](float) { removeUI(); }, kCloseDelay, kCloseKey);
    // Only the end of "enter" starts "idle"; without the name test every loop end would restart
    // it.
    if (movement == "enter" && armature) armature->getAnimation()->play("idle", -1, 1);
}

bool WinCelebrationLayer::isRateUsDue() const {
    User* user = User::getInstance();
    // The level must be above 7, so 8 is the first that qualifies.
    if (!user->getAppInfo().showRateUsDialog || user->getCurrentLevel() <= kRateUsLevel) return false;
    // Draws from 1 to 50 pass and 51 to 100 fail. A twin without the draw skips it and consumes no
    // random number.
    if (twin_.rateUsDraw && MathUtils::randomInt(1, 100) > kRateUsChance) return false;
    if (rate_us::shownToday()) return false;
    return !rate_us::versionRated();
}

void WinCelebrationLayer::homeButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonPressed(0);
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_STOP_AUTOSPIN);
    removeUI();
}

void WinCelebrationLayer::shareButtonButtonPressed(pf::Ref* /*sender*/) { openShareImage(this); }
