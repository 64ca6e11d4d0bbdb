/*
 * Checks the route of key events from KeyInjector through the dispatcher to listeners and layers.
 * Recorder listeners and KeyLayer hooks append to one shared trace, so comparing it checks both
 * who was called and in what order. The fixture runs a scene first, since scene-graph listeners
 * and layers depend on one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerKeyboard.h"
#include "pf/event/KeyInjector.h"
#include "pf/scene/Layer.h"
#include "pf/scene/Scene.h"

namespace {

using pf::KeyCode;
using pf::KeyInjector;

// A layer that writes the keys its hooks receive.
class KeyLayer : public pf::Layer {
public:
    static KeyLayer* create(std::vector<std::string>& trace) {
        auto* layer = new KeyLayer(trace);
        layer->autorelease();
        return layer;
    }
    void onKeyPressed(int code, pf::Event*) override {
        trace_.push_back("layer.pressed " + std::to_string(code));
    }
    void onKeyReleased(int code, pf::Event*) override {
        trace_.push_back("layer.released " + std::to_string(code));
    }

private:
    explicit KeyLayer(std::vector<std::string>& trace) : trace_(trace) {}
    // A reference to the fixture's list, which therefore has to outlive the layer.
    std::vector<std::string>& trace_;
};

class Keyboard : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        // The base has to go first: it resets the director, which would discard a scene started
        // before it.
        FrameFixture::SetUp();
        scene = pf::Scene::create();
        director()->runWithScene(scene);
        step();
    }
    pf::EventListenerKeyboard* recorder(const std::string& name) {
        auto* listener = pf::EventListenerKeyboard::create();
        // The name is captured by value because the parameter is gone when keys arrive; `this`
        // ties the listener to the lifetime of the fixture.
        listener->onKeyPressed = [this, name](KeyCode code, pf::Event*) {
            trace.push_back(name + ".pressed " + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [this, name](KeyCode code, pf::Event*) {
            trace.push_back(name + ".released " + std::to_string(static_cast<int>(code)));
        };
        return listener;
    }
    pf::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    pf::Scene* scene = nullptr;
    std::vector<std::string> trace;
};

TEST_F(Keyboard, EveryListenerGetsEveryKeyInDispatchOrder) {
    // Registered in the order late, node, early, so the expected trace can only come from
    // priorities: negative fixed, then scene graph, then positive fixed.
    dispatcher()->addEventListenerWithFixedPriority(recorder("late"), 1);
    pf::Node* node = pf::Node::create();
    scene->addChild(node);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("node"), node);
    dispatcher()->addEventListenerWithFixedPriority(recorder("early"), -1);
    KeyInjector::pressKey(static_cast<KeyCode>(42));
    EXPECT_EQ(trace, (std::vector<std::string>{"early.pressed 42", "node.pressed 42", "late.pressed 42"}));
}

TEST_F(Keyboard, BackSendsPressAndReleaseOfSix) {
    dispatcher()->addEventListenerWithFixedPriority(recorder("l"), 1);
    KeyInjector::back();
    EXPECT_EQ(trace, (std::vector<std::string>{"l.pressed 6", "l.released 6"}));
    EXPECT_EQ(static_cast<int>(KeyCode::BACK), 6);
}

TEST_F(Keyboard, EnabledLayerReceivesKeysWhileRunning) {
    KeyLayer* layer = KeyLayer::create(trace);
    // Keeps the layer alive while it has no parent and until the last check; release() at the end
    // balances it.
    layer->retain();
    layer->setKeyboardEnabled(true);
    KeyInjector::back();  // not running yet: nothing
    EXPECT_TRUE(trace.empty());
    // Keyboard input was enabled before the layer had a running parent. The setting is kept and
    // takes effect on joining the scene.
    scene->addChild(layer);
    KeyInjector::back();
    EXPECT_EQ(trace, (std::vector<std::string>{"layer.pressed 6", "layer.released 6"}));
    layer->setKeyboardEnabled(false);
    EXPECT_FALSE(layer->isKeyboardEnabled());
    KeyInjector::back();
    // Still the two entries from before, so disabling works at once on a running layer.
    EXPECT_EQ(trace.size(), 2u);
    layer->release();
}

TEST_F(Keyboard, DisabledLayerGetsNoKeys) {
    KeyLayer* layer = KeyLayer::create(trace);
    scene->addChild(layer);
    KeyInjector::releaseKey(KeyCode::BACK);
    EXPECT_TRUE(trace.empty());
    // A layer without keyboard input registers no listener at all, rather than one that ignores
    // keys.
    EXPECT_EQ(dispatcher()->getListenerCount(pf::EventListenerKeyboard::LISTENER_ID), 0u);
}

TEST_F(Keyboard, ListenerRemovingItselfDoesNotStopOthers) {
    auto* first = recorder("first");
    // Replaces the recorder's release handler with one that removes its own listener in the middle
    // of a dispatch.
    first->onKeyReleased = [this, first](KeyCode, pf::Event*) {
        trace.push_back("first.released");
        dispatcher()->removeEventListener(first);
    };
    dispatcher()->addEventListenerWithFixedPriority(first, -1);
    dispatcher()->addEventListenerWithFixedPriority(recorder("second"), 1);
    KeyInjector::releaseKey(KeyCode::BACK);
    // The first release reaches both listeners, the second only the one that remains, which gives
    // three trace entries.
    KeyInjector::releaseKey(KeyCode::BACK);
    EXPECT_EQ(trace, (std::vector<std::string>{"first.released", "second.released 6", "second.released 6"}));
}

}  // namespace
