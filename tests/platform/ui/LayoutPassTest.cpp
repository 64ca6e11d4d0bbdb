/*
 * Tests how layout components turn pins, margins, percentages and centring into positions and
 * sizes, and when that calculation runs. A component is bound to a child, and a pass over its
 * parent applies it. Helper::doLayout() runs a pass at once on plain nodes, while a Layout panel
 * can queue one for the next step or force it. Tests tell the two apart by reading positions
 * before and after step().
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "pf/ui/Helper.h"
#include "pf/ui/Layout.h"
#include "pf/ui/LayoutComponent.h"

namespace {

using pf::Node;
using pf::Size;
using pf::Vec2;
using pf::ui::Helper;
using pf::ui::Layout;
using pf::ui::LayoutComponent;

// Adds nothing to the base fixture; it just gives the tests their suite name.
class LayoutPassTest : public pf::test::UiFixture {};

// In every row the parent is 400 × 300 and the child starts as 100 × 50 at (1, 2). A 1 or 2 left
// in an expected position therefore means that the pass didn't touch that axis. Margins are given
// in the order left, right, top, bottom: a right pin with 20 puts the centre at 400 - 20 - 50 =
// 330, a top pin with 15 at 300 - 15 - 25 = 260.
TEST_F(LayoutPassTest, PinsPercentStretchAndCentringPlaceAChild) {
    struct Case {
        const char* what;
        std::function<void(LayoutComponent*)> set;
        bool ignoreAnchor;
        Vec2 position;
        Size size;
    };
    const Case cases[] = {
        {"nothing", [](LayoutComponent*) {}, false, Vec2(1, 2), Size(100, 50)},
        {"left pin", [](LayoutComponent* c) { c->setPinLeft(true), c->setMargins(10, 0, 0, 0); }, false,
         Vec2(60, 2), Size(100, 50)},
        {"right pin", [](LayoutComponent* c) { c->setPinRight(true), c->setMargins(0, 20, 0, 0); }, false,
         Vec2(330, 2), Size(100, 50)},
        {"left wins over right",
         [](LayoutComponent* c) { c->setPinLeft(true), c->setPinRight(true), c->setMargins(10, 20, 0, 0); },
         false, Vec2(60, 2), Size(100, 50)},
        {"stretch between pins",
         [](LayoutComponent* c) {
             // Pinned on both sides, the width becomes 400 - 10 - 30 = 360 and the centre moves to
             // 10 + 180 = 190. Without stretching, as in the row before, the left pin alone
             // decides.
             c->setPinLeft(true), c->setPinRight(true), c->setStretchWidthEnabled(true);
             c->setMargins(10, 30, 0, 0);
         },
         false, Vec2(190, 2), Size(360, 50)},
        {"stretch with one pin",
         [](LayoutComponent* c) {
             // Stretching needs both pins. With one, the width stays 100 and the right margin of
             // 30 is ignored.
             c->setPinLeft(true), c->setStretchWidthEnabled(true), c->setMargins(10, 30, 0, 0);
         },
         false, Vec2(60, 2), Size(100, 50)},
        {"bottom pin", [](LayoutComponent* c) { c->setPinBottom(true), c->setMargins(0, 0, 0, 5); }, false,
         Vec2(1, 30), Size(100, 50)},
        {"top pin", [](LayoutComponent* c) { c->setPinTop(true), c->setMargins(0, 0, 15, 0); }, false,
         Vec2(1, 260), Size(100, 50)},
        {"stretch height",
         [](LayoutComponent* c) {
             // The same rule vertically: 300 - 10 - 20 = 270 high, centred at 20 + 135 = 155,
             // measured from the bottom.
             c->setPinTop(true), c->setPinBottom(true), c->setStretchHeightEnabled(true);
             c->setMargins(0, 0, 10, 20);
         },
         false, Vec2(1, 155), Size(100, 270)},
        {"percent position",
         [](LayoutComponent* c) { c->setPercentPosition(Vec2(0.25f, 0.5f)), c->setUsePercentPosition(true); },
         false, Vec2(100, 150), Size(100, 50)},
        {"percent position unused", [](LayoutComponent* c) { c->setPercentPosition(Vec2(0.25f, 0.5f)); },
         false, Vec2(1, 2), Size(100, 50)},
        {"percent size",
         [](LayoutComponent* c) { c->setPercentSize(Vec2(0.5f, 0.1f)), c->setUsePercentSize(true); }, false,
         Vec2(1, 2), Size(200, 30)},
        {"percent size before the pin",
         [](LayoutComponent* c) {
             // The size has to be settled before the pin is applied. Half of 400 is 200, so the
             // centre lies at 10 + 100 = 110; using the old width would give 60.
             c->setPercentSize(Vec2(0.5f, 0.1f)), c->setUsePercentSize(true);
             c->setPinLeft(true), c->setMargins(10, 0, 0, 0);
         },
         false, Vec2(110, 2), Size(200, 30)},
        {"pin after percent position",
         [](LayoutComponent* c) {
             // Percentages first give (100, 150), then the right pin replaces x with 330. The y
             // value has no pin and keeps its percentage.
             c->setPercentPosition(Vec2(0.25f, 0.5f)), c->setUsePercentPosition(true);
             c->setPinRight(true), c->setMargins(0, 20, 0, 0);
         },
         false, Vec2(330, 150), Size(100, 50)},
        {"centring after pins",
         [](LayoutComponent* c) {
             // Centring comes last and overrides the pin: x is 200, not the 60 that the left pin
             // alone yields.
             c->setPinLeft(true), c->setMargins(10, 0, 0, 0);
             c->setCenterHorizontal(true), c->setCenterVertical(true);
         },
         false, Vec2(200, 150), Size(100, 50)},
        {"ignored anchor", [](LayoutComponent* c) { c->setPinLeft(true), c->setMargins(10, 0, 0, 0); }, true,
         Vec2(10, 2), Size(100, 50)},
        {"ignored anchor centred", [](LayoutComponent* c) { c->setCenterHorizontal(true); }, true,
         Vec2(150, 2), Size(100, 50)},
    };
    for (const Case& c : cases) {
        // Nodes are built afresh for each row, so no pin or size from an earlier one carries over.
        Node* parent = Node::create();
        parent->setContentSize(Size(400, 300));
        Node* child = Node::create();
        child->setContentSize(Size(100, 50));
        child->setAnchorPoint(Vec2(0.5f, 0.5f));
        // When the anchor is ignored, a position means the lower left corner, not the centre. The
        // left pin then gives 10 instead of 60, and centring gives (400 - 100) / 2 = 150.
        child->ignoreAnchorPointForPosition(c.ignoreAnchor);
        child->setPosition(1, 2);
        parent->addChild(child);
        c.set(LayoutComponent::bindLayoutComponent(child));
        Helper::doLayout(parent);
        EXPECT_EQ(child->getPosition(), c.position) << c.what;
        EXPECT_EQ(child->getContentSize(), c.size) << c.what;
    }
}

// The child starts with no size and becomes 200 × 100, half of the root. The grandchild, itself
// without size, is pinned 10 from that new right edge, at 190. Handling it before its parent would
// have measured from a width of 0.
TEST_F(LayoutPassTest, PassRunsTopDownWithEachParentsNewSize) {
    Node* root = Node::create();
    root->setContentSize(Size(400, 200));
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    LayoutComponent* outer = LayoutComponent::bindLayoutComponent(child);
    outer->setPercentSize(Vec2(0.5f, 0.5f));
    outer->setUsePercentSize(true);
    LayoutComponent* inner = LayoutComponent::bindLayoutComponent(grandchild);
    inner->setPinRight(true);
    inner->setMargins(0, 10, 0, 0);
    Helper::doLayout(root);
    EXPECT_EQ(child->getContentSize(), Size(200, 100));
    EXPECT_EQ(grandchild->getPosition(), Vec2(190, 0));
}

TEST_F(LayoutPassTest, RequestedPassRunsInTheNextVisitPhase) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(400, 300));
    Node* child = Node::create();
    panel->addChild(child);
    LayoutComponent* component = LayoutComponent::bindLayoutComponent(child);
    component->setPercentPosition(Vec2(0.5f, 0.5f));
    component->setUsePercentPosition(true);
    scene_->addChild(panel);
    // A request only marks the panel. The child stays at (0, 0) until the following step, which
    // places it at half of 400 × 300 and clears the mark.
    panel->requestDoLayout();
    EXPECT_TRUE(panel->isLayoutPending());
    EXPECT_EQ(child->getPosition(), Vec2(0, 0));
    const std::uint64_t requested = frame();
    step();
    EXPECT_EQ(frame(), requested + 1);
    EXPECT_EQ(child->getPosition(), Vec2(200, 150));
    EXPECT_FALSE(panel->isLayoutPending());
}

TEST_F(LayoutPassTest, PendingPassWaitsForTheRunningScene) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(400, 300));
    // The panel has no parent yet and steps are about to run, so the test holds its own reference
    // to keep it alive.
    panel->retain();
    Node* child = Node::create();
    panel->addChild(child);
    LayoutComponent* component = LayoutComponent::bindLayoutComponent(child);
    component->setCenterHorizontal(true);
    panel->requestDoLayout();
    // Steps alone don't serve the request while the panel is outside the scene, nor do they drop
    // it: it stays pending until the panel is added.
    step(3);
    EXPECT_TRUE(panel->isLayoutPending());
    EXPECT_EQ(child->getPosition(), Vec2(0, 0));
    scene_->addChild(panel);
    // Released only after addChild(), when the scene holds the panel too.
    panel->release();
    step();
    EXPECT_EQ(child->getPosition(), Vec2(200, 0));
}

TEST_F(LayoutPassTest, ForcedPassRunsNowAndDropsTheRequest) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(400, 300));
    Node* child = Node::create();
    panel->addChild(child);
    LayoutComponent::bindLayoutComponent(child)->setCenterVertical(true);
    scene_->addChild(panel);
    panel->requestDoLayout();
    panel->forceDoLayout();
    EXPECT_EQ(child->getPosition(), Vec2(0, 150));
    // Moves the child away from its laid-out place as a probe. If the earlier request were still
    // queued, the next step would centre it again at y = 150; staying at (5, 5) proves that
    // forcing a pass cancels it.
    child->setPosition(5, 5);
    step();
    EXPECT_EQ(child->getPosition(), Vec2(5, 5));
}

}  // namespace
