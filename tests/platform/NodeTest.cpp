/*
 * Checks a scene graph by driving it through a fixture that advances frames and then comparing
 * state, or the order of recorded hooks, with exact expected values. Tests build trees with
 * autoreleased nodes, put a scene on the director and call step(), which runs scene changes,
 * timers and updates and drains pending creation references. Because of that draining, a node that
 * must outlive a step needs a parent, a director-held scene or an explicit retain(). Lifecycle
 * tests share one string trace: traced nodes append to it and tests clear it before the part they
 * examine. Other tests check ordering, lookup, transforms, colour and opacity without running a
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/scene/Layer.h"
#include "pf/scene/Node.h"
#include "pf/scene/Scene.h"

namespace {

// A node that writes its hooks (with its running flag) and destruction to a trace.
class TracedNode : public pf::Node {
public:
    // The trace is held by reference and the destructor still writes to it, so the vector must
    // outlive the node.
    TracedNode(std::string name, std::vector<std::string>& trace) : label_(std::move(name)), trace_(trace) {}
    ~TracedNode() override { trace_.push_back(label_ + ".destroyed"); }
    // Hands the creation reference to the autorelease pool, so the caller owns nothing and must
    // retain() or attach the node before the next step. init() is not called here.
    static TracedNode* create(const std::string& name, std::vector<std::string>& trace) {
        auto* node = new TracedNode(name, trace);
        node->autorelease();
        return node;
    }
    // Records before calling the base, whose onEnter goes on to the children, so a parent's line
    // precedes its children's lines.
    void onEnter() override {
        trace_.push_back(label_ + ".onEnter");
        pf::Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        trace_.push_back(label_ + ".onEnterTransitionDidFinish");
        pf::Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        trace_.push_back(label_ + ".onExitTransitionDidStart");
        pf::Node::onExitTransitionDidStart();
    }
    // Records after the base call, so children's lines come first and isRunning() shows the flag
    // as the base left it. The expected traces have no "(running)" suffix, which makes them check
    // that the flag is already cleared.
    void onExit() override {
        pf::Node::onExit();
        trace_.push_back(label_ + ".onExit" + (isRunning() ? "(running)" : ""));
    }
    // Also records after the base, which puts a grandchild's cleanup ahead of its parent's.
    void cleanup() override {
        pf::Node::cleanup();
        trace_.push_back(label_ + ".cleanup");
    }
    void update(float) override { trace_.push_back(label_ + ".update"); }

private:
    std::string label_;
    std::vector<std::string>& trace_;
};

// Inside this namespace the fixture's name hides any unqualified use of the engine class, so
// engine nodes must be written pf::Node. Googletest builds a new fixture for each test, so trace
// starts empty.
class Node : public pf::test::FrameFixture {
protected:
    // A running scene after one step.
    pf::Scene* runScene() {
        // The director enters the scene during the step, not in runWithScene(), so without step()
        // later additions would not enter at once. The returned pointer is not owned: the director
        // keeps the scene alive after the pool has drained.
        auto* scene = pf::Scene::create();
        director()->runWithScene(scene);
        step();
        return scene;
    }
    std::vector<std::string> trace;
};

std::vector<std::string> namesOf(const pf::Node* parent) {
    std::vector<std::string> names;
    for (const pf::Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

// Equal z values keep arrival order: "a" and "c" both have z 1 and "a" came first, giving b(-1),
// d(0), a(1), c(1).
TEST_F(Node, ChildrenStaySortedByZThenArrival) {
    auto* parent = pf::Node::create();
    parent->addChild(pf::Node::create(), 1, "a");
    parent->addChild(pf::Node::create(), -1, "b");
    parent->addChild(pf::Node::create(), 1, "c");
    parent->addChild(pf::Node::create(), 0, "d");
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    parent->getChildByName("a")->setLocalZOrder(1);  // restamps: "a" now arrives after "c"
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    // Moving "b" from -1 to 5 takes it from the front to the back and leaves the others in their
    // relative order.
    parent->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "c", "a", "b"}));
}

TEST_F(Node, AddChildRetainsAndSetsTagOrName) {
    auto* parent = pf::Node::create();
    auto* child = pf::Node::create();
    parent->addChild(child, 3, 42);
    // One reference is the creation reference still pending in the pool, the other is the
    // parent's. No step may come before this check, or the count would drop to 1.
    EXPECT_EQ(child->getReferenceCount(), 2u);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getTag(), 42);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(pf::Node::create()->getTag(), pf::Node::INVALID_TAG);
}

TEST_F(Node, ChildWithParentAssertsAndIsIgnored) {
    auto* first = pf::Node::create();
    auto* second = pf::Node::create();
    auto* child = pf::Node::create();
    first->addChild(child);
    // The failed assertion is logged and the call returns, so the test can go on to check that
    // neither parent changed.
    second->addChild(child);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: addChild: child already added"));
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

TEST_F(Node, LookupsReturnFirstMatchInChildOrder) {
    auto* root = pf::Node::create();
    root->setName("root");
    auto* late = pf::Node::create();
    auto* early = pf::Node::create();
    root->addChild(late, 2, "x");
    root->addChild(early, 1, "x");
    // "late" was added first but has z 2, so "early" with z 1 is the first match: lookup follows
    // the sorted order, not the order of the calls.
    EXPECT_EQ(root->getChildByName("x"), early);
    auto* deep = pf::Node::create();
    late->addChild(deep, 0, 7);
    early->addChild(pf::Node::create(), 0, "y");
    // The search starts with the given node itself, so the root can be its own result. It also
    // goes below the first level, as tag 7 on a grandchild shows, and a null root gives null.
    EXPECT_EQ(pf::findDescendantByName(root, "root"), root);
    EXPECT_EQ(pf::findDescendantByName(root, "x"), early);
    EXPECT_EQ(pf::findDescendantByTag(root, 7), deep);
    EXPECT_EQ(pf::findDescendantByTag(root, 99), nullptr);
    EXPECT_EQ(pf::findDescendantByName(nullptr, "x"), nullptr);
}

TEST_F(Node, AddingToRunningParentEntersBeforeReturn) {
    auto* scene = runScene();
    auto* child = TracedNode::create("c", trace);
    // "g" is attached before "c" has a running parent, so neither hook fires yet. The later
    // addChild() on the scene enters the whole subtree.
    child->addChild(TracedNode::create("g", trace));
    scene->addChild(child);
    EXPECT_TRUE(child->isRunning());
    // The two hooks are separate passes over the subtree: onEnter reaches "g" before "c" gets its
    // transition hook.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.onEnter", "g.onEnter", "c.onEnterTransitionDidFinish",
                                               "g.onEnterTransitionDidFinish"}));
}

TEST_F(Node, RemovingRunningChildRunsExitHooksCleanupThenRelease) {
    auto* scene = runScene();
    auto* child = TracedNode::create("c", trace);
    child->addChild(TracedNode::create("g", trace));
    scene->addChild(child);
    step();  // drains the creation references
    trace.clear();
    child->removeFromParent();
    // onExitTransitionDidStart goes from parent to child, while onExit and cleanup go from child
    // to parent. Destruction is parent first because the body of ~TracedNode writes its line
    // before the base destructor lets go of the children.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.onExitTransitionDidStart", "g.onExitTransitionDidStart",
                                               "g.onExit", "c.onExit", "g.cleanup", "c.cleanup",
                                               "c.destroyed", "g.destroyed"}));
}

TEST_F(Node, RemovalWithoutCleanupKeepsTimers) {
    auto* scene = runScene();
    auto* child = pf::Node::create();
    // The test's own reference keeps the child valid while it has no parent; it is paired with the
    // release() at the end.
    child->retain();
    scene->addChild(child, 0, 5);
    child->schedule([](float) {}, 0.1f, "k");
    // Passing false skips cleanup: the node leaves the running state but its timer stays
    // registered.
    scene->removeChildByTag(5, false);
    EXPECT_TRUE(child->isScheduled("k"));
    EXPECT_FALSE(child->isRunning());
    scene->addChild(child);
    // Called without an argument, removal does clean up, so the timer that survived the first
    // removal is gone now.
    scene->removeAllChildren();
    EXPECT_FALSE(child->isScheduled("k"));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    child->release();
}

TEST_F(Node, SceneSwapHookOrderAndRunningFlag) {
    auto* scene = pf::Scene::create();
    auto* child = TracedNode::create("c", trace);
    scene->addChild(child);
    director()->runWithScene(scene);
    step();
    // The child was added before the scene ran, so its hooks come only when the director enters
    // the scene in the step.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.onEnter", "c.onEnterTransitionDidFinish"}));
    trace.clear();
    director()->replaceScene(pf::Scene::create());
    step();
    // One step does the whole swap. The creation reference went in the earlier step, so dropping
    // the old scene also destroys the child.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.onExitTransitionDidStart", "c.onExit", "c.cleanup",
                                               "c.destroyed"}));
}

TEST_F(Node, TransformsMapBetweenSpaces) {
    struct Case {
        const char* name;
        pf::Vec2 position, anchor;
        bool ignoreAnchor;
        float scaleX, scaleY, rotation;
        pf::Vec2 local, world;
    };
    // The world column leaves out the parent's offset. With size 40x20 and anchor 0.5, the anchor
    // point is (20, 10), so local (0, 0) lands at (100 - 20, 50 - 10) = (80, 40). In the scaled
    // case local (40, 20) is (20, 10) from the anchor, becomes (40, 30) after scaling by 2 and 3,
    // and lands at (140, 80).
    const Case cases[] = {
        {"anchor at centre", {100, 50}, {0.5f, 0.5f}, false, 1, 1, 0, {0, 0}, {80, 40}},
        {"anchor ignored", {100, 50}, {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {100, 50}},
        {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, false, 2, 3, 0, {40, 20}, {140, 80}},
        {"mirrored", {0, 0}, {0, 0}, false, -1, 1, 0, {10, 5}, {-10, 5}},
        {"rotated 90 degrees clockwise", {0, 0}, {0, 0}, false, 1, 1, 90, {10, 0}, {0, -10}},
    };
    for (const Case& c : cases) {
        auto* parent = pf::Node::create();
        // The offset shows that the conversion goes through the ancestors too; it is the + 5 added
        // to both expected coordinates below.
        parent->setPosition(5, 5);
        auto* node = pf::Node::create();
        node->setContentSize(pf::Size(40, 20));
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        parent->addChild(node);
        const pf::Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x + 5, 1e-4) << c.name;
        EXPECT_NEAR(world.y, c.world.y + 5, 1e-4) << c.name;
        // Mapping the result back must give the starting point, which checks the inverse for
        // mirrored, scaled and rotated nodes as well.
        const pf::Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-4) << c.name;
        EXPECT_NEAR(back.y, c.local.y, 1e-4) << c.name;
    }
}

TEST_F(Node, BoundingBoxIsInParentSpace) {
    auto* node = pf::Node::create();
    node->setContentSize(pf::Size(40, 20));
    node->setAnchorPoint(pf::Vec2::ANCHOR_MIDDLE);
    node->setPosition(100, 100);
    node->setScale(2);
    // Scale 2 turns 40x20 into 80x40, centred on (100, 100), so the origin is (100 - 40, 100 - 20)
    // = (60, 80).
    EXPECT_EQ(node->getBoundingBox(), pf::Rect(60, 80, 80, 40));
    // A quarter turn swaps the extents to 40x80, so the left edge moves to 100 - 20 = 80. The
    // comparison needs a tolerance because rotation brings in rounding.
    node->setRotation(90);
    const pf::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 80, 1e-3);
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 80, 1e-3);
}

// Counts pushes of the displayed values.
class OpacityProbe : public pf::Node {
public:
    // Forwards to the base after counting; without that call the displayed opacity would not be
    // updated.
    void updateDisplayedOpacity(unsigned char parentOpacity) override {
        ++pushes;
        pf::Node::updateDisplayedOpacity(parentOpacity);
    }
    int pushes = 0;
};

TEST_F(Node, OpacityCascadesOnlyFromCascadingParents) {
    auto* parent = pf::Node::create();
    auto* child = pf::createAutoreleased<OpacityProbe>();
    child->setOpacity(200);
    parent->setOpacity(128);
    parent->addChild(child);
    // The parent's 128 has no effect while its cascade flag is off.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_GE(child->pushes, 2);  // its own change and the add
    parent->setCascadeOpacityEnabled(true);
    // Switching the flag on updates the child at once. The product is divided as integers: 200 *
    // 128 / 255 = 25600 / 255 = 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    parent->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    // The child's own value is kept apart from the displayed one, so passing through 0 loses
    // nothing and 200 can come back.
    EXPECT_EQ(child->getOpacity(), 200);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

TEST_F(Node, ColorCascadesThroughLevels) {
    auto* root = pf::Node::create();
    auto* middle = pf::Node::create();
    auto* leaf = pf::Node::create();
    root->setCascadeColorEnabled(true);
    middle->setCascadeColorEnabled(true);
    root->setColor(pf::Color3B{255, 128, 0});
    middle->setColor(pf::Color3B{128, 255, 255});
    middle->addChild(leaf);
    // Attached last, so the root's colour has to travel through the middle node to a leaf that is
    // already in place.
    root->addChild(middle);
    // Each channel is multiplied and divided by 255: 128 * 255 / 255 = 128, 255 * 128 / 255 = 128
    // and 255 * 0 / 255 = 0. The white leaf then shows its parent's displayed colour unchanged.
    EXPECT_EQ(middle->getDisplayedColor(), (pf::Color3B{128, 128, 0}));
    EXPECT_EQ(leaf->getDisplayedColor(), (pf::Color3B{128, 128, 0}));
    EXPECT_EQ(leaf->getColor(), (pf::Color3B{255, 255, 255}));
}

TEST_F(Node, DescriptionsNameTheKind) {
    auto* node = pf::Node::create();
    node->setTag(3);
    EXPECT_EQ(node->getDescription(), "<Node | Tag = 3>");
    EXPECT_EQ(pf::Layer::create()->getDescription(), "<Layer | Tag = -1>");
    EXPECT_EQ(pf::Scene::create()->getDescription(), "<Scene | Tag = -1>");
}

TEST_F(Node, SceneAndLayerAreWindowSizedWithIgnoredCentreAnchor) {
    // The casts give both list elements one type, which the loop needs to deduce its initializer
    // list.
    for (pf::Node* node :
         {static_cast<pf::Node*>(pf::Scene::create()), static_cast<pf::Node*>(pf::Layer::create())}) {
        EXPECT_EQ(node->getContentSize(), pf::Size(1136, 640));
        EXPECT_EQ(node->getAnchorPoint(), pf::Vec2::ANCHOR_MIDDLE);
        EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
    }
    auto* plain = pf::Node::create();
    EXPECT_EQ(plain->getAnchorPoint(), pf::Vec2::ZERO);
    EXPECT_EQ(plain->getContentSize(), pf::Size::ZERO);
}

TEST_F(Node, LayerKeepsKeyboardFlag) {
    auto* layer = pf::Layer::create();
    EXPECT_FALSE(layer->isKeyboardEnabled());
    layer->setKeyboardEnabled(true);
    EXPECT_TRUE(layer->isKeyboardEnabled());
}

class FailingInit : public pf::Node {
public:
    bool init() override { return false; }
};

TEST_F(Node, CreateReturnsNullWhenInitFails) {
    EXPECT_EQ(pf::createAutoreleased<FailingInit>(), nullptr);
    // The failed object must not stay queued in the pool. The test creates nothing else, so the
    // expected count is exactly zero.
    EXPECT_EQ(pf::AutoreleasePool::getInstance().pendingCount(), 0u);
}

TEST_F(Node, NodeBoundTimersWaitUntilEntry) {
    std::vector<std::uint64_t> fired;
    auto* node = pf::Node::create();
    // An interval of 0 fires on each frame the timer advances, so the recorded frame numbers show
    // exactly when it was active.
    node->schedule([&](float) { fired.push_back(frame()); }, 0, "k");
    auto* scene = pf::Scene::create();
    // The three steps below drain the pool before the director holds the scene, so this reference
    // is what keeps it and its node alive.
    scene->retain();
    scene->addChild(node);
    step(3);  // not in a running scene yet
    EXPECT_TRUE(fired.empty());
    director()->runWithScene(scene);
    scene->release();
    step(2);  // enters in step 4, first advance in step 4 (registered long before)
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{4, 5}));
}

TEST_F(Node, NodeBoundTimersPauseOnExitAndResumeOnEnter) {
    auto* scene = runScene();
    auto* node = pf::Node::create();
    // The node spends 30 frames without a parent, and this reference keeps it alive through them.
    node->retain();
    scene->addChild(node);
    std::vector<std::uint64_t> fired;
    node->schedule([&](float) { fired.push_back(frame()); }, 0.1f, "k");
    step(3);
    node->removeFromParentAndCleanup(false);
    step(30);
    scene->addChild(node);
    step(3);
    // The step in runScene() is frame 1, frames 2 to 4 count, 5 to 34 pass while detached, and 35
    // to 37 count again. At 60 steps a second 0.1 s is six frames, so the timer fires in frame 37.
    EXPECT_EQ(fired, std::vector<std::uint64_t>{37});  // 3 + 3 frames of running time
    node->release();
}

TEST_F(Node, PauseAffectsOnlyTheNodeAndOnEnterResumes) {
    auto* scene = runScene();
    auto* parent = TracedNode::create("p", trace);
    auto* child = TracedNode::create("c", trace);
    parent->addChild(child);
    scene->addChild(parent);
    parent->scheduleUpdate();
    child->scheduleUpdateWithPriority(1);
    trace.clear();
    // Pausing does not reach the children, so only the child's update appears in the next frame.
    parent->pause();
    step();
    EXPECT_EQ(trace, std::vector<std::string>{"c.update"});
    parent->resume();
    trace.clear();
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"p.update", "c.update"}));
    parent->pause();
    // Earlier steps have drained the creation reference, so without this one the removal would
    // destroy the parent.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    parent->resume();  // not running: stays paused
    trace.clear();
    step();
    EXPECT_TRUE(trace.empty());
    scene->addChild(parent);  // onEnter resumes the node anyway
    trace.clear();
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"p.update", "c.update"}));
    parent->release();
}

TEST_F(Node, CleanupAndDestructionRemoveNodeBoundEntries) {
    auto* scheduler = director()->getScheduler();
    auto* node = pf::Node::create();
    node->retain();
    node->schedule([](float) {}, 1, "k");
    node->scheduleUpdate();
    node->cleanup();
    EXPECT_FALSE(scheduler->isScheduled("k", node));
    EXPECT_FALSE(scheduler->isUpdateScheduled(node));
    node->scheduleOnce([](float) {}, 1, "k");
    EXPECT_TRUE(scheduler->isScheduled("k", node));
    // Kept as a plain address because it is used only as a lookup key once the node is gone; it
    // must not be dereferenced.
    void* address = node;
    node->release();
    step();  // drains the creation reference: destroyed
    EXPECT_FALSE(scheduler->isScheduled("k", address));
}

TEST_F(Node, NodeRemovedInsideItsOwnTimerStaysAliveUntilReturn) {
    auto* scene = runScene();
    auto* node = TracedNode::create("n", trace);
    scene->addChild(node);
    // Leaves the scene as the node's owner, so removal inside the callback takes away the
    // reference that would otherwise keep it alive.
    step();
    trace.clear();
    node->scheduleOnce(
        [&, node](float) {
            node->removeFromParent();
            // Reads the node after its removal, which is valid only if something holds it until
            // the callback returns. The node has a trace label but no name, so the entry is just
            // "still-alive", and "n.destroyed" must follow it.
            trace.push_back(node->getName() + "still-alive");
        },
        0, "remove");
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"n.onExitTransitionDidStart", "n.onExit", "n.cleanup",
                                               "still-alive", "n.destroyed"}));
}

}  // namespace
