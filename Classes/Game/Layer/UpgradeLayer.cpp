/*
 * Celebrates a level-up, pays its reward and announces the machines it unlocks.
 * initAfterCreateNode builds the display and starts two armatures; setGold then supplies the
 * amount, which has to arrive before the "upgrade" armature completes, because that event pays
 * whatever reward_ holds at that moment. The event, or setGold itself when that armature is
 * absent, goes through payAndClose, where paid_ allows a single payment. Closing runs removeUI,
 * which opens the unlock popups before it removes this one.
 */
#include "Game/Layer/UpgradeLayer.h"

#include <cmath>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "Game/Layer/UnlockNewGameLayer.h"
#include "Game/Popup/PopupOpener.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "Utils/MathUtils.h"
#include "Utils/StringUtil.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/Animate.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/MoveBy.h"
#include "pf/action/RemoveSelf.h"
#include "pf/action/RepeatForever.h"
#include "pf/action/RotateBy.h"
#include "pf/action/Sequence.h"
#include "pf/base/Log.h"
#include "pf/graphics/Animation.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureAnimation.h"
#include "pf/graphics/Sprite.h"
#include "pf/ui/Button.h"
#include "pf/ui/CheckBox.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Layout.h"
#include "pf/ui/TextBMFont.h"

namespace {

constexpr char kMusic[] = "Music/Upgrade/LevelUpgrade.mp3";
constexpr char kParticleDir[] = "Particle/";
constexpr char kMovement[] = "once";
constexpr float kDegreesToRadians = 0.017453292f;
// One twelfth of a second per frame, so the eleven frames take about 0.92 seconds per loop.
constexpr float kCoinFrameSeconds = 0.083333336f;
constexpr int kCoinFrames = 11;

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, "UpgradeLayer");
}

}  // namespace

UpgradeLayer* UpgradeLayer::create() { return pf::createAutoreleased<UpgradeLayer>(); }

UpgradeLayer* UpgradeLayer::open() { return openPopup<UpgradeLayer>(kLayout, "UpgradeLayer"); }

pf::ui::Widget::ClickCallback UpgradeLayer::onLocateClickCallback(const std::string&) { return {}; }

void UpgradeLayer::initAfterCreateNode() {
    coinLayer_ = findTagged<pf::Node>(this, 54);
    checkBox_ = findTagged<pf::ui::CheckBox>(this, 26);
    panel_ = findTagged<pf::ui::Layout>(this, 59);
    if (checkBox_) checkBox_->setVisible(false);
    SoundManager* sound = SoundManager::getInstance();
    sound->stopBackgroundMusic();
    sound->stopAllEffect();
    sound->playBackground(kMusic, false);
    // Without the panel upgradeArmature_ stays null, so setGold pays and closes at once instead of
    // waiting for a completion event.
    if (!panel_) return;
    panel_->setTouchEnabled(true);
    const float w = panel_->getContentSize().width;
    const float h = panel_->getContentSize().height;
    upgradeArmature_ = PreloadPlistAnimation(kParticleDir, "upgrade", panel_, 1.0f);
    if (upgradeArmature_) {
        upgradeArmature_->setPosition(pf::Vec2(w / 2, h * 0.6f));
        upgradeArmature_->getAnimation()->play(kMovement);
        upgradeArmature_->getAnimation()->setMovementEventCallFunc(
            [this](pf::Armature* armature, pf::MovementEventType type, const std::string& movement) {
                upgradEndCallFun(armature, type, movement);
            });
    }
    levelText_ = pf::ui::TextBMFont::create("0", "Font/levelText.fnt");
    levelText_->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    levelText_->setPosition(pf::Vec2(w * 0.5f, h * 0.58f));
    levelText_->setString(std::to_string(User::getInstance()->getCurrentLevel()));
    coinIcon_ = pf::ui::ImageView::create("Home/coin.png");
    const float iconWidth = coinIcon_->getContentSize().width;
    coinIcon_->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    coinIcon_->setPosition(pf::Vec2(w / 2 - iconWidth * 1.9f, h * 0.19f));
    rewardText_ = pf::ui::TextBMFont::create("0", "Font/migawin_2.fnt");
    rewardText_->setAnchorPoint(pf::Vec2(0.0f, 0.5f));
    rewardText_->setScale(0.8f);
    // The text is anchored at its left edge, so longer numbers grow to the right, away from the
    // icon. With an icon 40 wide, the icon's centre lies 76 left of the middle and its right edge
    // 56, while the text starts 48 left, which leaves a gap of 8.
    rewardText_->setPosition(pf::Vec2(w / 2 - iconWidth * 1.2f, h * 0.21f));
    shareButton_ = pf::ui::Button::create("Common/2.png", "Common/1.png");
    shareButton_->addClickEventListener([this](pf::Ref* sender) { shareButtonButtonPressed(sender); });
    shareButton_->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    shareButton_->setPosition(pf::Vec2(w / 2, h * 0.05f));
    panel_->addChild(levelText_);
    panel_->addChild(rewardText_);
    panel_->addChild(coinIcon_);
    panel_->addChild(shareButton_);
    shareButton_->setVisible(User::getInstance()->getThirdLoginType() == User::THIRD_LOGIN_FACEBOOK);
    burstCoins();
    if (pf::Armature* lvup = PreloadPlistAnimation(kParticleDir, "lvup", panel_, 1.0f)) {
        lvup->setPosition(pf::Vec2(w / 2, h * 0.5f));
        lvup->getAnimation()->play(kMovement);
        lvup->getAnimation()->setMovementEventCallFunc(
            [this](pf::Armature* armature, pf::MovementEventType type, const std::string& movement) {
                lvupEndCallFun(armature, type, movement);
            });
    }
}

UpgradeLayer::~UpgradeLayer() {
    if (coinAnimation_) coinAnimation_->release();
}

void UpgradeLayer::burstCoins() {
    if (!coinLayer_) return;
    coinAnimation_ = pf::Animation::create();
    // The coins build their flights from this animation up to 0.33 seconds later, so it is
    // retained past this call; the destructor gives the reference back.
    coinAnimation_->retain();
    coinAnimation_->setDelayPerUnit(kCoinFrameSeconds);
    for (int i = 1; i <= kCoinFrames; ++i)
        coinAnimation_->addSpriteFrame(createSpriteFrameByName("FlyGold/coin" + std::to_string(i) + ".png"));
    // Walks round the circle in random steps of 5 to 10 degrees, with one coin per stop. Steps of
    // 10 throughout would give 37 coins, steps of 5 would give 73.
    for (int angle = 0; angle <= 360; angle += MathUtils::randomInt(5, 10)) {
        pf::Sprite* coin = pf::Sprite::create("FlyGold/coin1.png");
        if (!coin) return;
        coinLayer_->addChild(coin);
        coin->setVisible(false);
        coin->setPosition(pf::Vec2(static_cast<float>(MathUtils::randomInt(-60, 60)),
                                   static_cast<float>(MathUtils::randomInt(-60, 60))));
        const float wait = static_cast<float>(MathUtils::randomInt(0, 33)) / 100.0f;
        // The delay runs on the coin itself, so it is dropped together with the coin if the popup
        // goes first.
        coin->runAction(
            pf::Sequence::create(pf::DelayTime::create(wait),
                                 pf::CallFunc::create([this, coin, angle] { flyCoin(coin, angle); })));
    }
}

void UpgradeLayer::flyCoin(pf::Sprite* coin, int degrees) {
    coin->setVisible(true);
    coin->runAction(pf::RepeatForever::create(pf::Animate::create(coinAnimation_)));
    coin->setScale(static_cast<float>(MathUtils::randomInt(50, 70)) / 100.0f);
    const float seconds = static_cast<float>(MathUtils::randomInt(200, 280)) / 100.0f;
    coin->runAction(pf::RotateBy::create(seconds, static_cast<float>(MathUtils::randomInt(360, 720))));
    coin->setRotation(static_cast<float>(MathUtils::randomInt(0, 360)));
    const float distance = static_cast<float>(MathUtils::randomInt(425, 550));
    const float radians = static_cast<float>(degrees) * kDegreesToRadians;
    // Sine drives x and cosine drives y, so angle 0 points up: 30 degrees at distance 500 moves
    // the coin by about (250, 433). Removing the coin at the end also ends its endless frame
    // animation.
    coin->runAction(pf::Sequence::create(
        pf::MoveBy::create(seconds, pf::Vec2(std::sin(radians) * distance, std::cos(radians) * distance)),
        pf::RemoveSelf::create()));
}

void UpgradeLayer::setGold(int gold) {
    reward_ = gold;
    if (rewardText_) rewardText_->setString(std::to_string(gold));
    if (!upgradeArmature_) payAndClose();
}

void UpgradeLayer::shareButtonButtonPressed(pf::Ref*) {
    // A negative reward would wrap to a huge number in the unsigned type, -5 to
    // 18446744073709551611, so it is shared as 0.
    const std::uint64_t shown = reward_ > 0 ? static_cast<std::uint64_t>(reward_) : 0;
    PlatformSupport::shareWithContent(FB_SHARE_LEVEL_UP, ToEuropeNumberString(shown), "");
}

void UpgradeLayer::upgradEndCallFun(pf::Armature*, pf::MovementEventType type, const std::string&) {
    if (type == pf::MovementEventType::COMPLETE) payAndClose();
}

void UpgradeLayer::lvupEndCallFun(pf::Armature*, pf::MovementEventType, const std::string&) {}

void UpgradeLayer::payAndClose() {
    if (paid_) return;
    // Set before paying and closing, so that a second call, from setGold or from the armature,
    // stops at the check above.
    paid_ = true;
    User::getInstance()->addSignedGold(reward_);
    removeUI();
}

void UpgradeLayer::removeUI() {
    stopAllActions();
    User* user = User::getInstance();
    const std::vector<SceneInfo> machines = user->getValidSceneVec();
    for (std::size_t i = 0; i < machines.size(); ++i) {
        const SceneInfo& machine = machines[i];
        // Compares for the exact level, so machines unlocked at earlier levels are not announced
        // again.
        if (machine.needLevel != user->getCurrentLevel()) continue;
        SoundManager::getInstance()->stopBackgroundMusic();
        if (!machine.open) continue;
        // The position i counts the skipped machines too, because the unlock popup derives the
        // lobby page from the index in the full list: position 7 leads to page 2.
        if (UnlockNewGameLayer* unlock = UnlockNewGameLayer::open())
            unlock->setUnlockSceneID(machine.sceneId, static_cast<int>(i));
    }
    // The base class does the actual closing; without the qualifier this call would recurse.
    PopupUILayer::removeUI();
}
