/*
 * Tests the basic widget: which points hit it, which events a touch produces, and what cloning,
 * custom properties and searching do. Each test starts from the same tree, a touch-enabled widget
 * inside a panel inside the running scene, and changes one part of it. Touches are injected in
 * world coordinates and reach the widget through the dispatcher, except in one test that calls the
 * handlers directly. The recorder attached to the widget turns its callbacks into strings in
 * events_, which the tests compare as a whole sequence.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/Touch.h"
#include "pf/loader/ComExtensionData.h"
#include "pf/scene/ClippingNode.h"
#include "pf/scene/DrawNode.h"
#include "pf/ui/Helper.h"
#include "pf/ui/Layout.h"
#include "pf/ui/LayoutComponent.h"

namespace {

using pf::Node;
using pf::Size;
using pf::TouchInjector;
using pf::Vec2;
using pf::ui::Layout;
using pf::ui::Widget;
using Strings = std::vector<std::string>;

class WidgetTest : public pf::test::UiFixture {
protected:
    // A 100 × 100 touch-enabled widget with its lower-left corner at world (100, 100),
    // inside a 300 × 300 panel at the origin.
    void SetUp() override {
        UiFixture::SetUp();
        // Kept apart from SetUp() so that a test with many cases can start each one from a fresh
        // tree.
        build();
    }
    void build() {
        // Drops the panel and widget of an earlier call, so an old widget cannot take touches
        // meant for the new one.
        scene_->removeAllChildren();
        events_.clear();
        panel_ = Layout::create();
        panel_->setContentSize(Size(300, 300));
        scene_->addChild(panel_);
        widget_ = Widget::create();
        widget_->setContentSize(Size(100, 100));
        // Widgets are anchored at their centre, so 150 with a size of 100 covers 100..200 on both
        // axes.
        widget_->setPosition(150, 150);
        widget_->setTouchEnabled(true);
        panel_->addChild(widget_);
        record(widget_);
    }

    Layout* panel_ = nullptr;
    Widget* widget_ = nullptr;
};

TEST_F(WidgetTest, HitRuleCoversTheWidgetItsAncestorsAndClipping) {
    struct Case {
        const char* what;
        std::function<void(Layout* panel, Widget* widget)> arrange;
        Vec2 point;
        bool hit;
    };
    // Edges count as inside, so the corner (100, 200) hits and x = 99 misses by one. An ancestor
    // that is invisible or disabled blocks the widget, while one that merely has touch turned off
    // does not.
    const Case cases[] = {
        {"inside", [](Layout*, Widget*) {}, Vec2(150, 150), true},
        {"on the edge", [](Layout*, Widget*) {}, Vec2(100, 200), true},
        {"outside", [](Layout*, Widget*) {}, Vec2(99, 150), false},
        {"untouchable panel ancestor", [](Layout* panel, Widget*) { panel->setTouchEnabled(false); },
         Vec2(150, 150), true},
        {"invisible widget", [](Layout*, Widget* widget) { widget->setVisible(false); }, Vec2(150, 150),
         false},
        {"invisible ancestor", [](Layout* panel, Widget*) { panel->setVisible(false); }, Vec2(150, 150),
         false},
        {"disabled widget", [](Layout*, Widget* widget) { widget->setEnabled(false); }, Vec2(150, 150),
         false},
        {"disabled ancestor", [](Layout* panel, Widget*) { panel->setEnabled(false); }, Vec2(150, 150),
         false},
        {"touch disabled", [](Layout*, Widget* widget) { widget->setTouchEnabled(false); }, Vec2(150, 150),
         false},
        {"clipping panel rejects",
         [](Layout* panel, Widget*) {
             // The panel now ends at 120 while the widget covers 100..200, so only their overlap
             // can be hit. The point (150, 150) lies in the widget but outside the panel; (110,
             // 110) lies in both.
             panel->setContentSize(Size(120, 120));
             panel->setClippingEnabled(true);
         },
         Vec2(150, 150), false},
        {"clipping panel accepts",
         [](Layout* panel, Widget*) {
             panel->setContentSize(Size(120, 120));
             panel->setClippingEnabled(true);
         },
         Vec2(110, 110), true},
    };
    for (const Case& c : cases) {
        build();
        c.arrange(panel_, widget_);
        // Each case is checked three ways: by the hit rule itself, by the pressed state and by the
        // recorded events, so the rule and the real touch path cannot drift apart.
        EXPECT_EQ(widget_->canBeHit(c.point), c.hit) << c.what;
        TouchInjector::began(c.point);
        EXPECT_EQ(widget_->getState() == Widget::State::PRESSED, c.hit) << c.what;
        EXPECT_EQ(events_ == Strings{"BEGAN"}, c.hit) << c.what;
        // The touch was begun but never ended, so it is dropped before the next build() removes
        // its widget.
        TouchInjector::reset();
    }
}

TEST_F(WidgetTest, ClippingNodeAncestorRejectsPointsOutsideItsStencil) {
    pf::DrawNode* stencil = pf::DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(120, 120), pf::Color4F{});
    pf::ClippingNode* clip = pf::ClippingNode::create(stencil);
    // Leaving the panel gives up the parent's reference. This one keeps the widget alive until the
    // clipping node has taken its own.
    widget_->retain();
    widget_->removeFromParent();
    clip->addChild(widget_);
    widget_->release();
    scene_->addChild(clip);
    EXPECT_TRUE(widget_->canBeHit(Vec2(110, 110)));
    // The point is inside the widget but outside the 120 × 120 stencil, so the tap below must
    // record nothing.
    EXPECT_FALSE(widget_->canBeHit(Vec2(150, 150)));
    TouchInjector::tap(Vec2(150, 150));
    EXPECT_TRUE(events_.empty());
}

TEST_F(WidgetTest, TapInsideGivesBeganEndedThenClick) {
    TouchInjector::began(Vec2(150, 150));
    EXPECT_EQ(widget_->getState(), Widget::State::PRESSED);
    TouchInjector::ended(Vec2(160, 160));
    // A touch that ends at another point still clicks, as long as that point is inside the widget;
    // the click comes after ENDED.
    EXPECT_EQ(events_, (Strings{"BEGAN", "ENDED", "click"}));
    EXPECT_EQ(widget_->getState(), Widget::State::NORMAL);
}

TEST_F(WidgetTest, EndOutsideGivesCanceledAndNoClick) {
    TouchInjector::began(Vec2(150, 150));
    TouchInjector::moved(Vec2(250, 150));
    // Sliding out to x = 250 releases the pressed look but does not end the touch: coming back to
    // x = 190 presses the widget again.
    EXPECT_EQ(widget_->getState(), Widget::State::NORMAL);
    TouchInjector::moved(Vec2(190, 150));
    EXPECT_EQ(widget_->getState(), Widget::State::PRESSED);
    TouchInjector::ended(Vec2(250, 150));
    // The end point decides the result. The last move was inside, but the touch ends at x = 250,
    // so it gives CANCELED and no click.
    EXPECT_EQ(events_, (Strings{"BEGAN", "MOVED", "MOVED", "CANCELED"}));
    EXPECT_EQ(widget_->getState(), Widget::State::NORMAL);
}

TEST_F(WidgetTest, CancelledTouchGivesCanceled) {
    TouchInjector::began(Vec2(150, 150));
    // The point is inside the widget, yet a cancelled touch gives neither ENDED nor a click.
    TouchInjector::cancelled(Vec2(150, 150));
    EXPECT_EQ(events_, (Strings{"BEGAN", "CANCELED"}));
}

TEST_F(WidgetTest, HandlersWorkWithoutTheDispatcher) {
    pf::Touch touch;
    touch.begin(0, Vec2(120, 120));
    // The return value tells whether the widget takes the touch. The event argument may be null
    // here.
    EXPECT_TRUE(widget_->onTouchBegan(&touch, nullptr));
    touch.moveTo(Vec2(130, 130));
    widget_->onTouchEnded(&touch, nullptr);
    touch.begin(0, Vec2(10, 10));
    // A miss returns false and records nothing, so the events below come from the first touch
    // alone.
    EXPECT_FALSE(widget_->onTouchBegan(&touch, nullptr));
    EXPECT_EQ(events_, (Strings{"BEGAN", "ENDED", "click"}));
}

TEST_F(WidgetTest, SwallowingWidgetHidesTheTouchFromWidgetsBelow) {
    Widget* below = Widget::create();
    below->setContentSize(Size(300, 300));
    below->setTouchEnabled(true);
    bool belowTouched = false;
    below->addTouchEventListener([&belowTouched](pf::Ref*, Widget::TouchEventType) { belowTouched = true; });
    // The order of -1 puts it under the panel. With its centre anchor and no position set it
    // covers -150..150, so the tap at (150, 150) lands exactly on its corner, which still counts
    // as a hit.
    scene_->addChild(below, -1);
    TouchInjector::tap(Vec2(150, 150));
    EXPECT_FALSE(belowTouched);
    // Swallowing is on by default; once it is off, the same tap reaches both widgets.
    widget_->setSwallowTouches(false);
    TouchInjector::tap(Vec2(150, 150));
    EXPECT_TRUE(belowTouched);
}

TEST_F(WidgetTest, CloneCopiesPropertiesButNeverListeners) {
    widget_->setName("model");
    widget_->setTag(7);
    widget_->setCustomProperty("{\"titleFontSize\":30}");
    widget_->getLayoutComponent()->setPinLeft(true);
    widget_->getLayoutComponent()->setMargins(12, 0, 0, 0);
    Widget* child = Widget::create();
    child->setName("child");
    widget_->addChild(child);
    // This child is a plain node and not a widget. The clone leaves it out, which is why one child
    // is expected below and not two.
    widget_->addChild(Node::create());

    Widget* copy = widget_->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "model");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getContentSize(), Size(100, 100));
    EXPECT_EQ(copy->getPosition(), Vec2(150, 150));
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getCustomProperty(), "{\"titleFontSize\":30}");
    // Asserted first, so that the margin is read from a component known to exist on the copy.
    ASSERT_NE(pf::ui::LayoutComponent::getLayoutComponent(copy), nullptr);
    EXPECT_EQ(copy->getLayoutComponent()->getLeftMargin(), 12);
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_EQ(copy->getChildren()[0]->getName(), "child");
    // Children are cloned too, not shared with the original.
    EXPECT_NE(copy->getChildren()[0], child);

    // Moves the copy to x 400..500, clear of the original, so the tap can reach only the copy.
    copy->setPosition(450, 150);
    scene_->addChild(copy);
    TouchInjector::tap(Vec2(450, 150));
    EXPECT_EQ(copy->getState(), Widget::State::NORMAL);
    // The copy is touch-enabled and was tapped, so an empty list shows that the recorder's
    // listeners were not copied along.
    EXPECT_TRUE(events_.empty());
}

TEST_F(WidgetTest, CustomPropertyLivesWithItsNode) {
    Node* plain = Node::create();
    pf::setCustomProperty(plain, "{\"a\":1}");
    EXPECT_EQ(pf::getCustomProperty(plain), "{\"a\":1}");
    ASSERT_NE(pf::getComponent(plain, "ComExtensionData"), nullptr);
    EXPECT_EQ(pf::getComponent(plain, "ComExtensionData")->getName(), "ComExtensionData");
    EXPECT_EQ(pf::getComponent(plain, "Other"), nullptr);
    EXPECT_EQ(pf::getCustomProperty(Node::create()), "");
    // A widget has no such component at first; setting an action tag creates it.
    EXPECT_EQ(widget_->getComponent("ComExtensionData"), nullptr);
    widget_->setActionTag(12);
    EXPECT_EQ(widget_->getComponent("ComExtensionData")->getActionTag(), 12);

    // The data belongs to the node itself, not to its listeners.
    director()->getEventDispatcher()->removeEventListenersForTarget(plain, false);
    // The property must survive the removal of every listener registered for the node.
    EXPECT_EQ(pf::getCustomProperty(plain), "{\"a\":1}");
}

TEST_F(WidgetTest, SeekWidgetSearchesPreOrderFromTheRootAndCasts) {
    panel_->setName("panel");
    widget_->setName("target");
    widget_->setTag(41);
    Node* plain = Node::create();
    plain->setName("plain");
    plain->setTag(42);
    panel_->addChild(plain);
    // The search includes the root itself.
    EXPECT_EQ(pf::ui::Helper::seekWidgetByName(panel_, "panel"), panel_);
    EXPECT_EQ(pf::ui::Helper::seekWidgetByName(scene_, "target"), widget_);
    EXPECT_EQ(pf::ui::Helper::seekWidgetByTag(scene_, 41), widget_);
    // The name exists, but on a node that is not a widget, so the result is null; the search by
    // tag 42 behaves the same way.
    EXPECT_EQ(pf::ui::Helper::seekWidgetByName(scene_, "plain"), nullptr);
    EXPECT_EQ(pf::ui::Helper::seekWidgetByTag(scene_, 42), nullptr);
    EXPECT_EQ(pf::ui::Helper::seekWidgetByName(nullptr, "target"), nullptr);
}

TEST_F(WidgetTest, DescriptionsNameTheKind) {
    EXPECT_EQ(widget_->getDescription(), "Widget");
    EXPECT_EQ(panel_->getDescription(), "Layout");
}

}  // namespace
