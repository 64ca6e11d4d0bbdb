/*
 * Keeps a popup's place in the scene and its entry in the UI stack in step. showUI pushes the
 * popup and then adds it to the running scene, which leads to onEnter and the binding of the close
 * button; removeUI pops it and then detaches it. onEnter and onExit check the stack to catch
 * popups added or removed by another route.
 */
#include "Game/Popup/PopupUILayer.h"

#include "Game/Popup/SwallowTouchEventLayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Manager/SoundManager.h"
#include "Utils/Notifications.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/EaseSineOut.h"
#include "pf/action/ScaleTo.h"
#include "pf/action/Sequence.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"

namespace {

constexpr pf::Color4B kBackdropColor{0, 0, 0, 210};
constexpr char kCloseButtonName[] = "CloseButton";

// True when the running scene is the slot machine's game scene.
bool gameSceneIsRunning() {
    pf::Scene* running = pf::Director::getInstance()->getRunningScene();
    GameScene* game = GameUIGlobal::getInstance()->getGameScene();
    return running && game && running == static_cast<pf::Scene*>(game);
}

void postGameSceneEvent(const char* name) {
    if (gameSceneIsRunning()) pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

}  // namespace

bool PopupUILayer::init() {
    if (!pf::Layer::init()) return false;
    backTouchLayer_ = SwallowTouchEventLayer::create();
    if (!backTouchLayer_) return false;
    backTouchLayer_->addBGLayerColor(kBackdropColor);
    addChild(backTouchLayer_);
    backTouchLayer_->setSwallowTouchEventDelegate(this);
    return true;
}

void PopupUILayer::onEnter() {
    pf::Layer::onEnter();
    if (!UIStackManager::getInstance()->hasUILayer(this)) {
        PF_ASSERT(false, "继承于PopupUILayer的子类，请调用show()来添加到RunningScene上");
    }
    bindCloseButton();
}

void PopupUILayer::bindCloseButton() {
    // The button is kept once found, so later entries skip the search. A node of that name that is
    // not a button counts as missing.
    if (!closeButton_)
        closeButton_ = dynamic_cast<pf::ui::Button*>(pf::findDescendantByName(this, kCloseButtonName));
    if (!closeButton_) return;
    if (closeButtonHidden_) {
        closeButton_->setVisible(false);
        return;
    }
    closeButton_->addClickEventListener([this](pf::Ref* sender) { closeButtonPressed(sender); });
}

void PopupUILayer::onExit() {
    pf::Layer::onExit();
    auto* stack = UIStackManager::getInstance();
    // After removeUI the popup is already off the stack, so a normal close returns here.
    if (!stack->hasUILayer(this)) return;
    PF_ASSERT(false,
              "继承于PopupUILayer的子类，请调用removeUI()来移除(发生在scene切换的layer不要集成"
              "PopupUILayer,因为在切换的时候runningscne还没有变化)");
    stack->popUILayer(this);
}

void PopupUILayer::touchEventSwallow(pf::Touch* touch, pf::Event* event) { (void)touch, (void)event; }

void PopupUILayer::closeButtonPressed(pf::Ref* sender) {
    (void)sender;
    SoundManager::getInstance()->playButtonPressed(0);
    removeUI();
}

void PopupUILayer::removeUI() {
    // The pop comes before the detaching, because detaching runs onExit, which asserts on a popup
    // still stacked. The detaching comes last since it can free the popup: an override must not
    // touch members after calling this.
    UIStackManager::getInstance()->popUILayer(this);
    postGameSceneEvent(NOTIFICATION_REMOVEUI_IN_GAMESCENE);
    removeFromParentAndCleanup(true);
}

void PopupUILayer::hideCloseButton() { closeButtonHidden_ = true; }

void PopupUILayer::showUI(bool animate) {
    pf::Scene* running = pf::Director::getInstance()->getRunningScene();
    if (!running || getParent()) {
        pf::log("PopupUILayer::showUI: %s, popup not shown",
                running ? "popup already has a parent" : "no running scene");
        return;
    }
    // The push has to come before addChild: the popup enters at once in a running scene, and
    // onEnter asserts when it is not yet on the stack.
    UIStackManager::getInstance()->pushUILayer(this, running);
    running->addChild(this, getLocalZOrder());
    postGameSceneEvent(NOTIFICATION_SHOWUI_IN_GAMESCENE);
    if (animate) playShowAnimation();
}

void PopupUILayer::setBackTouchLayerAlpha(bool transparent) {
    // False brings back the backdrop's default alpha, not whatever alpha was in force before the
    // call.
    backTouchLayer_->setBackgroundAlpha(transparent ? 0 : backTouchLayer_->getDefaultAlpha());
}

bool PopupUILayer::getBackTouchLayerIsTransparent() const {
    return backTouchLayer_->getBackgroundAlpha() == 0;
}

void PopupUILayer::setAnchorAndPositionCenterForceLayout() { fitToWindowCentred(this); }

void PopupUILayer::initAfterCreateNodeForChildrenAndSelfLua(pf::Node* node) {
    if (!node) return;
    pf::RefVector<pf::Node> children;  // kept alive while inits rearrange the tree
    // The walk uses this snapshot, so a sibling that one child's init adds to the node is not
    // visited.
    for (pf::Node* child : node->getChildren()) children.pushBack(child);
    for (pf::Node* child : children) initAfterCreateNodeForChildrenAndSelfLua(child);
    // The node comes after its children, so its own init can rely on theirs having run.
    if (auto* protocol = dynamic_cast<LayoutNodeProtocol*>(node)) protocol->initAfterCreateNode();
}

void PopupUILayer::playShowAnimation() {
    // The start scale is set directly so that the popup is never drawn at full size before the
    // first action step. Both actions have absolute targets: the scale goes from 0.6 up to 1.03,
    // then down to 1.0, replacing any scale the root had.
    setScale(kShowStartScale);
    auto* grow = pf::EaseSineOut::create(pf::ScaleTo::create(kShowGrowSeconds, kShowOvershootScale));
    auto* settle = pf::ScaleTo::create(kShowSettleSeconds, 1.0f);
    runAction(pf::Sequence::create(grow, settle));
}
