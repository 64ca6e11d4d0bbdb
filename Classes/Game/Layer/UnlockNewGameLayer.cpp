/*
 * Shows a newly unlocked machine and offers two ways on: to the lobby or back to the current game.
 * The layout step binds the widgets and plays the sound, then the opener passes the machine
 * through setUnlockSceneID, which fills the icon and may start a timed close. That timer runs as
 * an action on the popup and ends in the continue button's handler, so both button handlers stop
 * all actions first. The stored list index later picks the lobby page.
 */
#include "Game/Layer/UnlockNewGameLayer.h"

#include <typeinfo>

#include "Game/Hud/GameUILayer.h"
#include "Game/Popup/PopupOpener.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Scene/LoadingScene.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "Utils/Language.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/Sequence.h"
#include "pf/base/Log.h"
#include "pf/graphics/Sprite.h"
#include "pf/ui/Button.h"

namespace {

constexpr char kSound[] = "Music/Unlock/Unlock.mp3";

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, "UnlockNewGameLayer");
}

}  // namespace

UnlockNewGameLayer* UnlockNewGameLayer::create() { return pf::createAutoreleased<UnlockNewGameLayer>(); }

UnlockNewGameLayer* UnlockNewGameLayer::open() {
    return openPopup<UnlockNewGameLayer>(kLayout, "UnlockNewGameLayer");
}

std::string UnlockNewGameLayer::getDescription() const { return parseClassName(typeid(*this).name()); }

pf::ui::Widget::ClickCallback UnlockNewGameLayer::onLocateClickCallback(const std::string&) { return {}; }

void UnlockNewGameLayer::initAfterCreateNode() {
    icon_ = findTagged<pf::Sprite>(this, 926);
    goButton_ = findTagged<pf::ui::Button>(this, 927);
    if (goButton_) goButton_->addClickEventListener([this](pf::Ref* sender) { playButtonPressed(sender); });
    continueButton_ = findTagged<pf::ui::Button>(this, 30);
    if (continueButton_)
        continueButton_->addClickEventListener([this](pf::Ref* sender) { continueButtonPressed(sender); });
    const Language* language = Language::sharedLanguage();
    if (goButton_) goButton_->setTitleText(language->getStringByKey("GOTO"));
    if (continueButton_) continueButton_->setTitleText(language->getStringByKey("CONTINUE"));
    SoundManager* sound = SoundManager::getInstance();
    // Earlier effects are stopped before the new sound starts, so when several of these popups
    // open in one go, the sound of the last one is what remains.
    sound->stopAllEffect();
    sound->playSoundeffect(kSound);
}

void UnlockNewGameLayer::setUnlockSceneID(int sceneId, int index) {
    index_ = index;
    if (icon_) {
        // A machine without an icon frame keeps the picture that the layout supplied.
        if (pf::SpriteFrame* frame =
                createSpriteFrameByName("SceneIcon/SceneIcon" + std::to_string(sceneId) + ".png"))
            icon_->setSpriteFrame(frame);
    }
    GameScene* game = GameUIGlobal::getInstance()->getGameScene();
    GameUILayer* hud = game ? game->getGameUILayer() : nullptr;
    if (!hud) return;
    if (!hud->getIsAutoScroll() && !hud->getIsInFreeSpin()) return;
    runAction(pf::Sequence::create(pf::DelayTime::create(kAutoCloseSeconds),
                                   pf::CallFunc::create([this] { continueButtonPressed(nullptr); })));
}

void UnlockNewGameLayer::playButtonPressed(pf::Ref*) {
    stopAllActions();
    SoundManager::getInstance()->playButtonPressed(0);
    // Three list positions share a page, and the cast drops the fraction: index 7 gives 2.33 and
    // so page 2, index 2 gives page 0.
    User::getInstance()->setCurrentPageIndex(static_cast<int>(index_ / 3.0));
    GameScene* game = GameUIGlobal::getInstance()->getGameScene();
    if (!game) {
        // With no machine running there is no scene to leave, so the page index is set and just
        // the popup goes.
        PopupUILayer::removeUI();
        return;
    }
    LoadingScene* loading = LoadingScene::createFromLayout();
    if (!loading) return;
    loading->setOutGameScene(game->getSceneId(), "");
    SceneManager::getInstance()->runScene(loading);
}

void UnlockNewGameLayer::continueButtonPressed(pf::Ref*) {
    stopAllActions();
    PopupUILayer::removeUI();
}
