/*
 * Routes a touch event to the optional callback for its phase. handleEvent filters out null and
 * non-touch events before the cast, then discards the result; code that needs the result calls
 * handleTouch directly.
 */
#include "pf/event/EventListenerTouchOneByOne.h"

#include "pf/event/EventTouch.h"

namespace pf {

const char* const EventListenerTouchOneByOne::LISTENER_ID = "__pf_touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne;
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

// The event must not be null. For BEGAN the result is true only if onTouchBegan is set and returns
// true; the later phases give true even when their callback is unset.
bool EventListenerTouchOneByOne::handleTouch(EventTouch* event) {
    Touch* touch = event->getTouch();
    switch (event->getEventCode()) {
        case EventTouch::EventCode::BEGAN:
            return onTouchBegan && onTouchBegan(touch, event);
        case EventTouch::EventCode::MOVED:
            if (onTouchMoved) onTouchMoved(touch, event);
            break;
        case EventTouch::EventCode::ENDED:
            if (onTouchEnded) onTouchEnded(touch, event);
            break;
        case EventTouch::EventCode::CANCELLED:
            if (onTouchCancelled) onTouchCancelled(touch, event);
            break;
    }
    return true;
}

void EventListenerTouchOneByOne::handleEvent(Event* event) {
    if (event && event->getType() == Event::Type::TOUCH) handleTouch(static_cast<EventTouch*>(event));
}

}  // namespace pf
