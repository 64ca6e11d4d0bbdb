#pragma once
// Base of every listener. A listener is a Ref; the dispatcher retains it while it is
// registered and frees a removed one only after the outermost dispatch returns.
// Listeners of one kind share a listener id: custom listeners use their event name.
// Main thread only.

#include <cstdint>
#include <string>

#include "pf/base/Ref.h"

namespace pf {

class Event;
class Node;

class EventListener : public Ref {
public:
    enum class Type { CUSTOM, TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return type_; }
    const std::string& getListenerID() const { return listenerId_; }
    // A disabled listener stays registered but is skipped by dispatches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // True from registration until removal.
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph priority listener, else null.
    Node* getAssociatedNode() const { return node_; }
    // The fixed priority (0 for scene-graph priority listeners).
    int getFixedPriority() const { return fixedPriority_; }

    // Delivers `event` to the listener's callback; the dispatcher calls it.
    virtual void handleEvent(Event* event) = 0;

protected:
    EventListener(Type type, std::string listenerId) : type_(type), listenerId_(std::move(listenerId)) {}

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerId_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t sequence_ = 0;  // registration order
};

}  // namespace pf
