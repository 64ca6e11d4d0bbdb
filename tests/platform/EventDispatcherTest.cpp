/*
 * Tests how custom events reach their listeners: who is called, in what order, and what happens
 * when listeners are added, removed or called again during a dispatch. A listener is registered
 * under an event name, either with a fixed priority or bound to a scene node. One bound to a node
 * is called only while that node runs and ends when the node is destroyed. In many tests the
 * listeners append labels to the fixture's trace, so its content shows the calls and their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/scene/Node.h"
#include "pf/scene/Scene.h"

namespace {

class Dispatcher : public pf::test::FrameFixture {
protected:
    pf::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }
    // The step is needed because a requested scene starts to run only in the next step. Nodes
    // added to the returned scene then enter at once.
    pf::Scene* runScene() {
        auto* scene = pf::Scene::create();
        director()->runWithScene(scene);
        step();
        return scene;
    }
    // A custom listener for "e" that appends `label` to the trace.
    pf::EventListenerCustom* recorder(const std::string& label) {
        // The lambda keeps a pointer to the fixture, so the listener must not be called once the
        // test object is gone.
        return pf::EventListenerCustom::create("e",
                                               [this, label](pf::EventCustom*) { trace.push_back(label); });
    }
    std::vector<std::string> trace;
};

TEST_F(Dispatcher, OrderIsNegativeFixedThenTopmostNodeThenPositiveFixed) {
    auto* scene = runScene();
    auto* back = pf::Node::create();
    auto* front = pf::Node::create();
    auto* behind = pf::Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    // Drawing goes back, behind, front. Listeners are called in the reverse order, so the topmost
    // node hears the event first.
    front->addChild(behind, -1);  // drawn before its parent
    // The registrations are mixed on purpose, so that the expected order can only come from
    // sorting.
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed+2"), 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("back"), back);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-1"), -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("front"), front);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("behind"), behind);
    // This shortcut registers with fixed priority 1. Among equal priorities the earlier
    // registration goes first, so it comes before fixed+1.
    dispatcher()->addCustomEventListener("e", [this](pf::EventCustom*) { trace.push_back("custom(1)"); });
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-5"), -5);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed+1"), 1);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace, (std::vector<std::string>{"fixed-5", "fixed-1", "front", "behind", "back", "custom(1)",
                                               "fixed+1", "fixed+2"}));
}

TEST_F(Dispatcher, UserDataAndNameReachListener) {
    int payload = 7;
    void* seen = nullptr;
    std::string name;
    dispatcher()->addCustomEventListener("NOTIFICATION_X", [&](pf::EventCustom* e) {
        seen = e->getUserData();
        name = e->getEventName();
    });
    // No listener has this name, so the payload goes nowhere and seen stays null.
    dispatcher()->dispatchCustomEvent("NOTIFICATION_Y", &payload);
    EXPECT_EQ(seen, nullptr);
    dispatcher()->dispatchCustomEvent("NOTIFICATION_X", &payload);
    // The listener gets the very pointer that was passed in, so the payload has to stay alive for
    // the whole dispatch.
    EXPECT_EQ(seen, &payload);
    EXPECT_EQ(name, "NOTIFICATION_X");
}

TEST_F(Dispatcher, ListenerAddedDuringDispatchWaits) {
    int late = 0;
    dispatcher()->addCustomEventListener("e", [&](pf::EventCustom*) {
        trace.push_back("first");
        // A listener added during a dispatch is left out of that round. In the second round late
        // is still 0 when this runs, so another one is added, but only the one from the first
        // round is called and late ends at 1.
        if (late == 0) dispatcher()->addCustomEventListener("e", [&](pf::EventCustom*) { ++late; });
    });
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(late, 0);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(late, 1);
}

TEST_F(Dispatcher, RemovedDuringDispatchIsNotCalledAndFreedAfterOutermostDispatch) {
    auto token = std::make_shared<int>(0);
    // The victim's lambda holds a copy of the token, so this pointer expires exactly when the
    // listener and its lambda are freed.
    std::weak_ptr<int> alive = token;
    // Assigned only after the remover is created, which is why the remover captures it by
    // reference.
    pf::EventListenerCustom* victim = nullptr;
    // Starts out true so that the test also fails if the remover is not called.
    bool freedDuringDispatch = true;
    dispatcher()->addEventListenerWithFixedPriority(
        pf::EventListenerCustom::create("e",
                                        [&](pf::EventCustom*) {
                                            trace.push_back("remover");
                                            dispatcher()->removeEventListener(victim);
                                            dispatcher()->dispatchCustomEvent(
                                                "other");  // a nested dispatch does not free it either
                                            freedDuringDispatch = alive.expired();
                                        }),
        -1);
    victim =
        pf::EventListenerCustom::create("e", [this, token](pf::EventCustom*) { trace.push_back("victim"); });
    dispatcher()->addEventListenerWithFixedPriority(victim, 1);
    // Drops the test's own copy, so that the victim's lambda alone keeps the token alive.
    token.reset();
    step();  // drains the creation references
    // The dispatcher is now the sole owner of the victim. Removing it would free it at once if the
    // running dispatch did not hold on to it.
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace, std::vector<std::string>{"remover"});
    EXPECT_FALSE(freedDuringDispatch);
    EXPECT_TRUE(alive.expired());
}

TEST_F(Dispatcher, ListenerMayRemoveItselfAndItsNode) {
    auto* scene = runScene();
    auto* node = pf::Node::create();
    scene->addChild(node);
    // Drains the creation reference, so the scene is the node's only owner and the removal below
    // really destroys it in the middle of a dispatch.
    step();
    auto* listener = pf::EventListenerCustom::create("e", [&, node](pf::EventCustom*) {
        node->removeFromParent();  // destroys the node once the call returns
        trace.push_back("self");
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // Listeners of one node are called in the order of registration, so this one would come second
    // if its node still existed.
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("same-node"), node);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace, std::vector<std::string>{"self"});  // the node's other listener ended with it
    EXPECT_EQ(dispatcher()->getListenerCount("e"), 0u);
}

TEST_F(Dispatcher, ReentrantDispatchOfSameEvent) {
    int depth = 0;
    dispatcher()->addCustomEventListener("e", [&](pf::EventCustom*) {
        trace.push_back("enter" + std::to_string(depth));
        // The depth is compared before it is raised: calls 0 and 1 dispatch again, and the call
        // that sees 2 ends the recursion.
        if (depth++ < 2) dispatcher()->dispatchCustomEvent("e");
    });
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace, (std::vector<std::string>{"enter0", "enter1", "enter2"}));
}

TEST_F(Dispatcher, SceneGraphListenerFiresOnlyWhileNodeRuns) {
    auto* scene = runScene();
    auto* node = pf::Node::create();
    // The node spends time outside the scene, and this reference keeps it alive there. Without it
    // the listener would end with the node.
    node->retain();
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("n"), node);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_TRUE(trace.empty());  // registered before entering: waits
    scene->addChild(node);
    dispatcher()->dispatchCustomEvent("e");
    node->pause();  // pause does not pause listeners
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace, (std::vector<std::string>{"n", "n"}));
    node->removeFromParentAndCleanup(true);  // cleanup keeps listeners
    // The count includes listeners whose node is not running, so the next dispatch finds it
    // registered but does not call it.
    EXPECT_EQ(dispatcher()->getListenerCount("e"), 1u);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace.size(), 2u);
    scene->addChild(node);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace.size(), 3u);
    node->removeFromParent();
    node->release();  // destruction ends the listener
    // No step has run since the node was created, so its creation reference is still in the pool.
    // Only this drain destroys the node and with it the listener.
    step();
    EXPECT_EQ(dispatcher()->getListenerCount("e"), 0u);
}

TEST_F(Dispatcher, MisuseAssertsAndIsIgnored) {
    auto* listener = recorder("once");
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // The second registration is refused, so the listener keeps its first entry and is called
    // once.
    dispatcher()->addEventListenerWithFixedPriority(listener, 2);
    EXPECT_TRUE(
        pf::LogRecorder::contains("Assert failed: addEventListener: the listener has been added already"));
    // Listeners bound to nodes take the place between negative and positive priorities, so a fixed
    // 0 is refused and this listener is not called.
    dispatcher()->addEventListenerWithFixedPriority(recorder("zero"), 0);
    EXPECT_TRUE(pf::LogRecorder::contains("priority 0 is reserved"));
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace, std::vector<std::string>{"once"});
}

TEST_F(Dispatcher, RemovalByNameAndByTarget) {
    auto* scene = runScene();
    auto* parent = pf::Node::create();
    auto* child = pf::Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("parent"), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("child"), child);
    dispatcher()->addCustomEventListener("other", [](pf::EventCustom*) {});
    dispatcher()->addCustomEventListener("other", [](pf::EventCustom*) {});
    // With false only the listeners of the node itself are removed; with true, as further down,
    // those of the nodes below it go as well.
    dispatcher()->removeEventListenersForTarget(parent, false);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace, std::vector<std::string>{"child"});
    // Registered again so that the recursive removal has a listener on both levels to take away.
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("parent"), parent);
    dispatcher()->removeEventListenersForTarget(parent, true);
    EXPECT_EQ(dispatcher()->getListenerCount("e"), 0u);
    // One call removes both listeners registered under this name.
    dispatcher()->removeCustomEventListeners("other");
    EXPECT_EQ(dispatcher()->getListenerCount("other"), 0u);
}

TEST_F(Dispatcher, DisabledListenerIsSkipped) {
    auto* listener = recorder("l");
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // A disabled listener stays registered, so enabling it again is enough to receive the next
    // event. Two dispatches therefore leave one entry.
    listener->setEnabled(false);
    dispatcher()->dispatchCustomEvent("e");
    listener->setEnabled(true);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace, std::vector<std::string>{"l"});
}

}  // namespace
