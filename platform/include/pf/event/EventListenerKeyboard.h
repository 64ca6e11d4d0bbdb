#pragma once
// Listener for key presses and releases. Every enabled listener (scene-graph ones only
// while their node is running) gets every key, in dispatch order; nothing is swallowed.
// Main thread only.

#include <functional>

#include "pf/event/EventKeyboard.h"
#include "pf/event/EventListener.h"

namespace pf {

class EventListenerKeyboard : public EventListener {
public:
    // The listener id shared by every keyboard listener.
    static const char* const LISTENER_ID;

    // A listener without callbacks, autoreleased.
    static EventListenerKeyboard* create();
    EventListenerKeyboard();

    // Unset callbacks are skipped.
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    // Calls onKeyPressed or onKeyReleased for keyboard events; other events are ignored.
    void handleEvent(Event* event) override;
};

}  // namespace pf
