/*
 * Exercises the popup base class from creation to removal: its dimming backdrop, the close button,
 * the show animation, the notifications sent in a game scene and the centring layout. Most tests
 * create a popup, show it with showUI, act on it, and read the result from its parent, the shared
 * popup stack and the log. showUI and removeUI are the expected way in and out, and they keep
 * scene and stack in step; several tests bypass or misuse them on purpose and look for the logged
 * assertion. The final test covers the walk that initialises a node tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Popup/PopupFixture.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Popup/SwallowTouchEventLayer.h"
#include "Game/Scene/GameScene.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerTouchOneByOne.h"
#include "pf/ui/Button.h"
#include "pf/ui/Layout.h"
#include "pf/ui/LayoutComponent.h"

namespace {

// Says that subclasses must be added to the running scene through show(). Tests search the log for
// this exact text, so it has to match the logged wording character for character.
constexpr char kShowAssertion[] = "继承于PopupUILayer的子类，请调用show()来添加到RunningScene上";
// The counterpart for closing: subclasses must be removed through removeUI().
constexpr char kRemoveAssertion[] = "继承于PopupUILayer的子类，请调用removeUI()来移除";
// Half of 1136 by 640. The close button is placed here and the tests tap the same point.
const pf::Vec2 kCentre(568, 320);

// Counts presses and then forwards to the base handler, so the popup still closes; the count shows
// that the button reaches the override through virtual dispatch.
class CountingClosePopup : public PopupUILayer {
public:
    int closePresses = 0;
    void closeButtonPressed(pf::Ref* sender) override {
        ++closePresses;
        PopupUILayer::closeButtonPressed(sender);
    }
};

// The popup looks its button up by the name "CloseButton", so add it before showUI. The button has
// no image and gets an explicit size, which gives taps an area to hit.
pf::ui::Button* addCloseButton(pf::Node* parent) {
    auto* button = pf::ui::Button::create();
    button->setName("CloseButton");
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(pf::Size(100, 50));
    button->setPosition(kCentre);
    parent->addChild(button);
    return button;
}

// A node in the scene whose listener would claim every touch that reaches it.
struct UnderlyingTouchTarget {
    int began = 0;
    // The listener keeps a raw pointer to this object, so no touch may be injected after the
    // object has gone out of scope.
    explicit UnderlyingTouchTarget(pf::Node* scene) {
        auto* node = pf::Node::create();
        auto* listener = pf::EventListenerTouchOneByOne::create();
        // The comma expression counts the touch first and then returns true to claim it.
        listener->onTouchBegan = [this](pf::Touch*, pf::Event*) { return ++began, true; };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        scene->addChild(node);
    }
};

using Popup = PopupFixture;

TEST_F(Popup, InitAddsDimmedBackdropAsFirstChildWithPopupAsDelegate) {
    PopupUILayer* popup = newPopup();
    SwallowTouchEventLayer* backdrop = popup->getBackTouchLayer();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_FALSE(popup->getChildren().empty());
    // Being the first child puts the backdrop beneath everything added later, which is what lets a
    // close button receive touches ahead of it.
    EXPECT_EQ(popup->getChildren().front(), backdrop);
    EXPECT_EQ(backdrop->getBackgroundAlpha(), 210);
    EXPECT_EQ(backdrop->getDefaultAlpha(), 210);
    EXPECT_EQ(backdrop->getSwallowTouchEventDelegate(), popup);
    EXPECT_FALSE(popup->getBackTouchLayerIsTransparent());
}

TEST_F(Popup, ShowUIAddsToRunningSceneAndStacksIt) {
    PopupUILayer* popup = newPopup();
    // Set before showing, to check that showUI passes the popup's own z-order on when adding it to
    // the scene.
    popup->setLocalZOrder(7);
    popup->showUI(false);
    EXPECT_EQ(popup->getParent(), scene_);
    EXPECT_EQ(popup->getLocalZOrder(), 7);
    EXPECT_TRUE(popup->isRunning());
    EXPECT_EQ(stack()->getStack(), std::vector<PopupUILayer*>{popup});
    EXPECT_EQ(stack()->getScene(), scene_);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    EXPECT_FALSE(pf::LogRecorder::contains(kShowAssertion));
}

TEST_F(Popup, SecondDimmedPopupTakesTheDimmingAndClosingGivesItBack) {
    PopupUILayer* first = newPopup();
    PopupUILayer* second = newPopup();
    first->showUI(false);
    second->showUI(false);
    // One backdrop dims at a time, so stacked popups do not darken the scene twice: the first goes
    // from 210 to 0 when the second opens, and back to 210 when that closes.
    EXPECT_EQ(first->getBackTouchLayer()->getBackgroundAlpha(), 0);
    EXPECT_EQ(second->getBackTouchLayer()->getBackgroundAlpha(), 210);
    second->removeUI();
    EXPECT_EQ(first->getBackTouchLayer()->getBackgroundAlpha(), 210);
    EXPECT_EQ(stack()->getStack(), std::vector<PopupUILayer*>{first});
}

TEST_F(Popup, TransparentPopupLeavesDimmingBeneathAndClosingChangesNoAlpha) {
    PopupUILayer* first = newPopup();
    PopupUILayer* clear = newPopup();
    first->showUI(false);
    // Must be set before showUI, which decides at that moment whether the popup beneath loses its
    // dimming.
    clear->setBackTouchLayerAlpha(true);
    clear->showUI(false);
    EXPECT_EQ(first->getBackTouchLayer()->getBackgroundAlpha(), 210);
    EXPECT_TRUE(clear->getBackTouchLayerIsTransparent());
    clear->removeUI();
    EXPECT_EQ(first->getBackTouchLayer()->getBackgroundAlpha(), 210);
}

TEST_F(Popup, BackdropSwallowsTouchesAtAnyAlpha) {
    UnderlyingTouchTarget beneath(scene_);
    for (bool transparent : {false, true}) {
        // The count carries over between rounds, so each round compares with its own start: the
        // first goes from 0 to 1, the second from 1 to 2, and the taps made under the popup add
        // nothing.
        const int before = beneath.began;
        pf::TouchInjector::tap(pf::Vec2(10, 10));
        ASSERT_EQ(beneath.began, before + 1) << "the scene beneath must be touchable without a popup";
        PopupUILayer* popup = newPopup();
        popup->setBackTouchLayerAlpha(transparent);
        popup->showUI(false);
        pf::TouchInjector::tap(pf::Vec2(10, 10));
        // Tapping near two opposite corners shows that the backdrop covers the window and not just
        // its middle.
        pf::TouchInjector::tap(pf::Vec2(1100, 600));
        EXPECT_EQ(beneath.began, before + 1) << "transparent " << transparent;
        popup->removeUI();
    }
}

TEST_F(Popup, CloseButtonAboveBackdropGetsTheTouchAndClosesThroughTheOverride) {
    auto* popup = pf::createAutoreleased<CountingClosePopup>();
    pf::ui::Button* button = addCloseButton(popup);
    popup->showUI(false);
    EXPECT_EQ(popup->getCloseButton(), button);
    // Closing detaches the popup, and the checks below still read its counter and parent.
    popup->retain();
    pf::TouchInjector::tap(kCentre);
    EXPECT_EQ(popup->closePresses, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(stack()->hasUILayer(popup));
    // The close path has to go through removeUI; a plain removal from the parent would log this
    // assertion.
    EXPECT_FALSE(pf::LogRecorder::contains(kRemoveAssertion));
    popup->release();
}

TEST_F(Popup, HiddenCloseButtonIsHiddenAndTheTapIsSwallowed) {
    auto* popup = pf::createAutoreleased<CountingClosePopup>();
    pf::ui::Button* button = addCloseButton(popup);
    popup->hideCloseButton();
    popup->showUI(false);
    EXPECT_FALSE(button->isVisible());
    // The tap lands where the hidden button is, so it falls to the backdrop: nothing is pressed
    // and the popup stays.
    pf::TouchInjector::tap(kCentre);
    EXPECT_EQ(popup->closePresses, 0);
    EXPECT_EQ(popup->getParent(), scene_);
}

TEST_F(Popup, HideCloseButtonAfterEntryTakesEffectAtTheNextEntry) {
    PopupUILayer* popup = newPopup();
    pf::ui::Button* button = addCloseButton(popup);
    popup->retain();
    popup->showUI(false);
    // The request is applied on entering the scene, so the button already on show stays visible
    // and still closes the popup; the second showUI then hides it.
    popup->hideCloseButton();
    EXPECT_TRUE(button->isVisible());
    pf::TouchInjector::tap(kCentre);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->showUI(false);
    EXPECT_FALSE(button->isVisible());
    popup->removeUI();
    popup->release();
}

TEST_F(Popup, LayoutWithoutCloseButtonLogsNothing) {
    PopupUILayer* popup = newPopup();
    // Drops whatever creating the popup may have logged, so the check below covers showUI alone.
    pf::LogRecorder::clear();
    popup->showUI(false);
    EXPECT_EQ(popup->getCloseButton(), nullptr);
    EXPECT_TRUE(pf::LogRecorder::lines().empty());
}

TEST_F(Popup, ShowAnimationStartsAt06AndEndsAtExactlyOneAfter034Seconds) {
    PopupUILayer* popup = newPopup();
    popup->showUI(true);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.6f);
    float previous = popup->getScale();
    // Nine frames are 0.15 s, still inside the 0.16 s growth phase, so the scale must rise at each
    // step.
    for (int frame = 1; frame <= 9; ++frame) {  // growing with ease-out for 0.16 s
        step();
        EXPECT_GT(popup->getScale(), previous) << "frame " << frame;
        previous = popup->getScale();
    }
    // The peak falls between frames 9 and 10 and is not sampled, so both sides are checked to lie
    // below 1.03.
    EXPECT_LT(popup->getScale(), 1.03f);
    step();  // frame 10: 0.1667 s, past the overshoot, settling
    EXPECT_LT(popup->getScale(), 1.03f);
    EXPECT_GT(popup->getScale(), 1.0f);
    step(10);  // frame 20: 0.3333 s
    EXPECT_GT(popup->getScale(), 1.0f);
    // At 0.3333 s the animation still has a little to go to 0.34 s, so its action must still be
    // running; one frame later it has ended and left the scale at exactly 1.
    EXPECT_EQ(popup->getNumberOfRunningActions(), 1u);
    step();  // frame 21: 0.35 s >= 0.34 s
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
}

// Records the show and remove notifications together with whether the watched popup had a parent
// at that moment, which makes the order of posting and attaching visible.
class GameScenePopup : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        auto* dispatcher = director()->getEventDispatcher();
        for (const char* name : {NOTIFICATION_SHOWUI_IN_GAMESCENE, NOTIFICATION_REMOVEUI_IN_GAMESCENE}) {
            dispatcher->addCustomEventListener(name, [this, name](pf::EventCustom*) {
                // The parent is read while the notification is being delivered; checking it
                // afterwards could not tell whether the post came before or after the change.
                events_.push_back(std::string(name) +
                                  (watched_ && watched_->getParent() ? " attached" : " detached"));
            });
        }
    }
    void runGameScene() {
        // Unties the stack from the fixture's scene; while tied to another scene it would refuse
        // popups shown in the game scene.
        stack()->changeScene(nullptr);
        director()->replaceScene(GameScene::createWithSceneId(3, SceneInfo()));
        // Runs a frame so that the replacement has taken effect before a popup is shown.
        step();
    }

    std::vector<std::string> events_;
    // Set by the test before showing its popup; while null, events are recorded as "detached".
    PopupUILayer* watched_ = nullptr;
};

TEST_F(GameScenePopup, ShowPostsAfterAddingAndRemovePostsBeforeRemoving) {
    runGameScene();
    watched_ = newPopup();
    watched_->retain();
    watched_->showUI(false);
    watched_->removeUI();
    // Both read "attached": showing posts after the popup was added, and removing posts while it
    // is still in place.
    EXPECT_EQ(events_, (std::vector<std::string>{"NOTIFICATION_SHOWUI_IN_GAMESCENE attached",
                                                 "NOTIFICATION_REMOVEUI_IN_GAMESCENE attached"}));
    EXPECT_EQ(watched_->getParent(), nullptr);
    watched_->release();
}

TEST_F(GameScenePopup, NothingIsPostedWhileAnotherSceneRuns) {
    GameScene* held = GameScene::createWithSceneId(3, SceneInfo());  // held by GameUIGlobal but not running
    // Makes sure a game scene really is held; without one, the absence of events would prove
    // nothing about which scene is running.
    ASSERT_EQ(GameUIGlobal::getInstance()->getGameScene(), held);
    PopupUILayer* popup = newPopup();
    popup->showUI(false);
    popup->removeUI();
    EXPECT_TRUE(events_.empty());
}

TEST_F(Popup, RemovalWithoutRemoveUILogsAndTakesThePopupOutOfTheStack) {
    PopupUILayer* popup = newPopup();
    popup->showUI(false);
    // Skips removeUI. The popup must still leave the stack, or the stack would keep a pointer to a
    // popup that is gone from the scene.
    popup->removeFromParent();
    EXPECT_TRUE(pf::LogRecorder::contains(kRemoveAssertion));
    EXPECT_TRUE(stack()->getStack().empty());
}

TEST_F(Popup, EntryWithoutShowUILogsTheShowAssertion) {
    PopupUILayer* popup = newPopup();
    // The scene is already running, so adding the child makes it enter at once and no step is
    // needed before reading the log.
    scene_->addChild(popup);
    EXPECT_TRUE(pf::LogRecorder::contains(kShowAssertion));
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: "));
}

TEST_F(Popup, ShowOnAnotherScenesStackIsRefusedButThePopupIsStillAdded) {
    pf::Scene* other = pf::Scene::create();
    // Ties the stack to a scene that is not the running one. showUI still adds the popup to the
    // running scene, but the stack rejects it, so the popup enters unregistered and the show
    // assertion is logged as well.
    stack()->changeScene(other);
    PopupUILayer* popup = newPopup();
    popup->showUI(false);
    EXPECT_TRUE(pf::LogRecorder::contains("新弹出页面的父类scene和管理器中旧节点的父类scene不统一"));
    EXPECT_TRUE(pf::LogRecorder::contains(kShowAssertion));
    EXPECT_FALSE(stack()->hasUILayer(popup));
    EXPECT_EQ(popup->getParent(), scene_);
}

TEST_F(Popup, ClosingAPopupBelowTheTopLogsAndRemovesIt) {
    PopupUILayer* first = newPopup();
    PopupUILayer* second = newPopup();
    first->showUI(false);
    second->showUI(false);
    first->removeUI();
    // The text says that the popup being closed is not at the end of the stack. It is a complaint
    // only: the first popup is still taken out, and the second keeps its dimming of 210.
    EXPECT_TRUE(pf::LogRecorder::contains("当前弹出的页面并不在stack的最后面，请确认"));
    EXPECT_EQ(stack()->getStack(), std::vector<PopupUILayer*>{second});
    EXPECT_EQ(second->getBackTouchLayer()->getBackgroundAlpha(), 210);
}

TEST_F(Popup, ShowWithoutRunningSceneOrTwiceDoesNothingMore) {
    PopupUILayer* popup = newPopup();
    popup->showUI(false);
    popup->showUI(false);
    EXPECT_EQ(stack()->getStack().size(), 1u);
    // Leaves the director without a running scene, so showUI has nothing to add the popup to and
    // must not put it on the stack either.
    director()->resetForTests();
    resetScreens();
    PopupUILayer* orphan = newPopup();
    orphan->showUI(true);
    EXPECT_EQ(orphan->getParent(), nullptr);
    EXPECT_TRUE(stack()->getStack().empty());
}

TEST_F(Popup, CenterForceLayoutSizesToWindowLaysOutAndCentres) {
    PopupUILayer* popup = newPopup();
    auto* panel = pf::ui::Layout::create();
    panel->setContentSize(pf::Size(100, 100));
    auto* layout = pf::ui::LayoutComponent::bindLayoutComponent(panel);
    layout->setUsePercentPosition(true);
    // Fractions of the parent's size: in a window of 1136 by 640 the panel ends at (568, 160).
    // This comes out only if the popup is resized to the window before its children are laid out.
    layout->setPercentPosition(pf::Vec2(0.5f, 0.25f));
    popup->addChild(panel);
    popup->setAnchorAndPositionCenterForceLayout();
    const pf::Size win = director()->getWinSize();
    EXPECT_EQ(popup->getContentSize().width, win.width);
    EXPECT_EQ(popup->getContentSize().height, win.height);
    EXPECT_FALSE(popup->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(popup->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(popup->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(popup->getPosition().x, win.width / 2);
    EXPECT_EQ(popup->getPosition().y, win.height / 2);
    EXPECT_FLOAT_EQ(panel->getPosition().x, win.width * 0.5f);
    EXPECT_FLOAT_EQ(panel->getPosition().y, win.height * 0.25f);
}

// Shared by all WalkNode objects and not reset by the fixture, so a test has to clear it before
// walking a tree.
std::vector<std::string> walkTrace;

// Appends its name when initialised, so walkTrace shows the order in which the walk visited the
// nodes.
class WalkNode : public pf::Node, public LayoutNodeProtocol {
public:
    static WalkNode* named(const std::string& name) {
        auto* node = pf::createAutoreleased<WalkNode>();
        node->setName(name);
        return node;
    }
    void initAfterCreateNode() override { walkTrace.push_back(getName()); }
};

TEST_F(Popup, ScriptTreeWalkInitialisesChildrenBeforeParentsRootLast) {
    walkTrace.clear();
    WalkNode* root = WalkNode::named("R");
    WalkNode* a = WalkNode::named("A");
    a->addChild(WalkNode::named("A1"));
    root->addChild(a);
    root->addChild(pf::Node::create());  // not a protocol node: skipped
    root->addChild(WalkNode::named("B"));
    PopupUILayer::initAfterCreateNodeForChildrenAndSelfLua(root);
    // A1 comes before its parent A, the plain node leaves no entry though it sits between A and B,
    // and the root R closes the list. Children can thus be relied on as initialised when their
    // parent's turn comes.
    EXPECT_EQ(walkTrace, (std::vector<std::string>{"A1", "A", "B", "R"}));
    // A null root is accepted and visits nothing, so the trace keeps its 4 entries.
    PopupUILayer::initAfterCreateNodeForChildrenAndSelfLua(nullptr);
    EXPECT_EQ(walkTrace.size(), 4u);
}

}  // namespace
