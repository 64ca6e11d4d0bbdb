/*
 * Wraps a callback as an autoreleased listener registered under an event name. An event reaches
 * the callback only when one is set and the event's type is CUSTOM, which is what makes the
 * downcast valid.
 */
#include "pf/event/EventListenerCustom.h"

#include "pf/event/EventCustom.h"

namespace pf {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

EventListenerCustom::EventListenerCustom(const std::string& eventName, Callback callback)
    : EventListener(Type::CUSTOM, eventName), callback_(std::move(callback)) {}

void EventListenerCustom::handleEvent(Event* event) {
    if (!callback_ || !event || event->getType() != Event::Type::CUSTOM) return;
    callback_(static_cast<EventCustom*>(event));
}

}  // namespace pf
