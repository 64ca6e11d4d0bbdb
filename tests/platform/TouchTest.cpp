/*
 * Feeds simulated touches from TouchInjector through the director's EventDispatcher and checks
 * which one-by-one listeners are called, and in what order. A listener claims a touch by returning
 * true from its began callback, and the later phases go to claimants alone. The recording
 * listeners append to one shared trace, which is compared as a whole, so an extra, missing or
 * misplaced call fails the test. The scene has to be running before touches are injected, which
 * the fixture sees to by stepping one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerTouchOneByOne.h"
#include "pf/event/Touch.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/Scene.h"

namespace {

using pf::EventListenerTouchOneByOne;
using pf::TouchInjector;
using pf::Vec2;

// The fixture has the same name as the engine's touch class, so callbacks must spell out
// pf::Touch; a bare Touch in this namespace means the fixture.
class Touch : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        scene = pf::Scene::create();
        director()->runWithScene(scene);
        // The scene passed to runWithScene becomes the running one during a frame step. Without
        // this step the nodes added by the tests would not be running, and their listeners would
        // be skipped.
        step();
    }
    pf::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // A listener that writes "<name>.<phase>" to the trace and claims when `claims`.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The returned value is the claim itself. The name and the flag are captured by copy
        // because the arguments are gone by the time a touch arrives.
        listener->onTouchBegan = [this, name, claims](pf::Touch*, pf::Event*) {
            trace.push_back(name + ".began");
            return claims;
        };
        listener->onTouchMoved = [this, name](pf::Touch*, pf::Event*) { trace.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](pf::Touch*, pf::Event*) { trace.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](pf::Touch*, pf::Event*) {
            trace.push_back(name + ".cancelled");
        };
        return listener;
    }
    // A child of the scene at `z` with a recording scene-graph listener.
    pf::Node* addRecordingNode(const std::string& name, int z, bool claims = false, bool swallows = false) {
        pf::Node* node = pf::Node::create();
        scene->addChild(node, z);
        // The scene keeps the node alive, so the returned pointer is only borrowed. A test that
        // takes the node out of the tree and still needs it must retain it first.
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name, claims, swallows), node);
        return node;
    }

    pf::Scene* scene = nullptr;
    std::vector<std::string> trace;
};

// Registration is shuffled so that the result cannot come from insertion order. Fixed priorities
// run in ascending order, negative ones before the scene graph and positive ones after it.
// Scene-graph listeners run in reverse draw order: drawing goes z-1, scene, z0, z5/inner, z5,
// because children with a negative z are drawn before their parent. Nobody claims, so the tap
// leaves no ended entries.
TEST_F(Touch, BeginGoesFixedNegativeThenTopmostDrawnFirstThenFixedPositive) {
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed+2", false, false), 2);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-1", false, false), -1);
    addRecordingNode("z0", 0);
    pf::Node* top = addRecordingNode("z5", 5);
    addRecordingNode("z-1", -1);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed+1", false, false), 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("scene", false, false), scene);
    auto* inner = pf::Node::create();
    top->addChild(inner, -3);  // drawn before its parent, after the z0 node
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("z5/inner", false, false), inner);

    TouchInjector::tap(Vec2(10, 10));
    EXPECT_EQ(trace,
              (std::vector<std::string>{"fixed-1.began", "z5.began", "z5/inner.began", "z0.began",
                                        "scene.began", "z-1.began", "fixed+1.began", "fixed+2.began"}));
}

// The node under the swallowing one would claim as well, but the began never reaches it, so it
// gets no ended either.
TEST_F(Touch, SwallowingClaimStopsTheBegin) {
    addRecordingNode("under", 0, true, false);
    addRecordingNode("over", 1, true, true);
    TouchInjector::tap(Vec2(1, 1));
    EXPECT_EQ(trace, (std::vector<std::string>{"over.began", "over.ended"}));
}

// The began travels from the top node down and claims are noted on the way, giving the order top,
// bottom. The middle node returns false and drops out after its began.
TEST_F(Touch, MoveAndEndGoOnlyToClaimantsInClaimOrder) {
    addRecordingNode("bottom", 0, true, false);
    addRecordingNode("middle", 1, false, false);
    addRecordingNode("top", 2, true, false);
    TouchInjector::began(Vec2(5, 5));
    TouchInjector::moved(Vec2(6, 5));
    TouchInjector::ended(Vec2(7, 5));
    EXPECT_EQ(trace, (std::vector<std::string>{"top.began", "middle.began", "bottom.began", "top.moved",
                                               "bottom.moved", "top.ended", "bottom.ended"}));
    // The end of the touch also clears the claims, so none carry over to the next touch.
    EXPECT_TRUE(dispatcher()->getTouchClaimants().empty());
}

TEST_F(Touch, CancelGoesToClaimants) {
    addRecordingNode("a", 0, true, false);
    addRecordingNode("b", 1, false, false);
    TouchInjector::began(Vec2(5, 5));
    TouchInjector::cancelled(Vec2(5, 5));
    EXPECT_EQ(trace, (std::vector<std::string>{"b.began", "a.began", "a.cancelled"}));
    EXPECT_FALSE(TouchInjector::isTouchActive());
}

TEST_F(Touch, BeginWhileATouchIsActiveIsIgnored) {
    addRecordingNode("a", 0, true, false);
    TouchInjector::began(Vec2(1, 1));
    TouchInjector::began(Vec2(2, 2));
    // The start is still (1, 1), not (2, 2), so the second began did not overwrite the active
    // touch.
    EXPECT_EQ(TouchInjector::getTouch()->getStartLocation(), Vec2(1, 1));
    TouchInjector::ended(Vec2(3, 3));
    TouchInjector::moved(Vec2(4, 4));  // no active touch: ignored
    EXPECT_EQ(trace, (std::vector<std::string>{"a.began", "a.ended"}));
}

// A claim is lost for good once the node leaves the running scene, even if the node comes back
// before the touch ends.
TEST_F(Touch, ClaimantWhoseNodeLeavesGetsNothingMore) {
    pf::Node* leaving = addRecordingNode("leaving", 1, true, false);
    pf::Node* remover = pf::Node::create();
    scene->addChild(remover, 0);
    auto* listener = recorder("remover", true, false);
    int moves = 0;
    listener->onTouchMoved = [this, leaving, &moves](pf::Touch*, pf::Event*) {
        trace.push_back("remover.moved");
        // The node is taken out on the first move only. On the second it is back in the scene, and
        // removing it again would add a retain that has no matching release.
        if (++moves > 1) return;
        leaving->retain();  // left out of the tree, not destroyed
        leaving->removeFromParentAndCleanup(false);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, remover);
    TouchInjector::began(Vec2(1, 1));
    TouchInjector::moved(Vec2(2, 2));  // leaving moves first, then remover takes it out
    scene->addChild(leaving);          // back in the scene: still no claim on this touch
    // The scene holds the node again after addChild, so the retain taken in the callback can be
    // given back.
    leaving->release();
    TouchInjector::moved(Vec2(3, 3));
    TouchInjector::ended(Vec2(3, 3));
    EXPECT_EQ(trace, (std::vector<std::string>{"leaving.began", "remover.began", "leaving.moved",
                                               "remover.moved", "remover.moved", "remover.ended"}));
}

// Here the set of claimants shrinks while the end is being delivered. The first listener destroys
// the second one's node, so the dispatcher has to check each claimant again just before calling
// it.
TEST_F(Touch, ClaimantRemovedInAnEarlierCallbackIsSkippedInTheSamePhase) {
    auto* second = recorder("second", true, false);
    pf::Node* secondNode = pf::Node::create();
    scene->addChild(secondNode, 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(second, secondNode);
    pf::Node* firstNode = pf::Node::create();
    scene->addChild(firstNode, 1);
    auto* first = recorder("first", true, false);
    first->onTouchEnded = [this, secondNode](pf::Touch*, pf::Event*) {
        trace.push_back("first.ended");
        secondNode->removeFromParent();  // destroyed: its listener ends
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(first, firstNode);
    TouchInjector::tap(Vec2(1, 1));
    EXPECT_EQ(trace, (std::vector<std::string>{"first.began", "second.began", "first.ended"}));
}

TEST_F(Touch, NodesNotRunningAreSkippedAndVisibilityIsNotTested) {
    pf::Node* hidden = addRecordingNode("hidden", 0, false, false);
    hidden->setVisible(false);
    pf::Node* detached = pf::Node::create();
    // The node never gets a parent, so this retain is what holds it until the release at the end.
    detached->retain();
    // This listener would claim and swallow, so a call to it would show up in the trace. It is
    // skipped because its node is not in the running scene, whereas the hidden node is running and
    // gets its began.
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("detached", true, true), detached);
    TouchInjector::tap(Vec2(1, 1));
    EXPECT_EQ(trace, std::vector<std::string>{"hidden.began"});
    detached->release();
}

TEST_F(Touch, TouchCarriesLocationPreviousStartAndDelta) {
    std::vector<std::vector<Vec2>> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    auto record = [&seen](pf::Touch* t) {
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()});
        EXPECT_EQ(t->getID(), 0);
    };
    // The comma expression records first and then yields true. Without that claim the moved and
    // ended rows would never be recorded.
    listener->onTouchBegan = [record](pf::Touch* t, pf::Event*) { return record(t), true; };
    listener->onTouchMoved = [record](pf::Touch* t, pf::Event*) { record(t); };
    listener->onTouchEnded = [record](pf::Touch* t, pf::Event*) { record(t); };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    TouchInjector::began(Vec2(10, 20));
    TouchInjector::moved(Vec2(15, 22));
    TouchInjector::ended(Vec2(11, 30));
    // Each row holds location, previous location, start and delta. Delta is location minus
    // previous: the last row gives (11 - 15, 30 - 22) = (-4, 8). On the began, previous equals
    // location, so delta is zero.
    const std::vector<std::vector<Vec2>> expected = {
        {Vec2(10, 20), Vec2(10, 20), Vec2(10, 20), Vec2(0, 0)},
        {Vec2(15, 22), Vec2(10, 20), Vec2(10, 20), Vec2(5, 2)},
        {Vec2(11, 30), Vec2(15, 22), Vec2(10, 20), Vec2(-4, 8)},
    };
    EXPECT_EQ(seen, expected);
}

// The listener loses its node while its own began callback is still running. The true it returns
// must still swallow the touch, so the node below sees nothing, yet no ended follows because the
// claim went with the node.
TEST_F(Touch, ListenerMayRemoveItsOwnNodeWhileClaiming) {
    pf::Node* node = pf::Node::create();
    scene->addChild(node, 1);
    auto* listener = recorder("self", true, true);
    listener->onTouchBegan = [this, node](pf::Touch*, pf::Event*) {
        trace.push_back("self.began");
        node->removeFromParent();
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    addRecordingNode("below", 0, true, false);
    TouchInjector::tap(Vec2(1, 1));
    EXPECT_EQ(trace, std::vector<std::string>{"self.began"});  // swallowed, but no claim survives
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
