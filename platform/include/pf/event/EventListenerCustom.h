#pragma once
// Listener for custom events of one name.

#include <functional>
#include <string>

#include "pf/event/EventListener.h"

namespace pf {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    // An autoreleased listener for `eventName`; register it with the dispatcher.
    static EventListenerCustom* create(const std::string& eventName, Callback callback);
    EventListenerCustom(const std::string& eventName, Callback callback);

    // The event name (same as the listener id).
    const std::string& getEventName() const { return getListenerID(); }
    // Calls the callback when `event` is a custom event (an empty callback does nothing).
    void handleEvent(Event* event) override;

private:
    Callback callback_;
};

}  // namespace pf
