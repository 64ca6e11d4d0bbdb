/*
 * Turns a keyboard event into one of two optional callbacks, chosen by whether the key is pressed.
 * Null events and other event types are ignored, and an unset callback drops just its own half.
 */
#include "pf/event/EventListenerKeyboard.h"

namespace pf {

const char* const EventListenerKeyboard::LISTENER_ID = "__pf_keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard;
    listener->autorelease();
    return listener;
}

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}

void EventListenerKeyboard::handleEvent(Event* event) {
    if (!event || event->getType() != Event::Type::KEYBOARD) return;
    auto* key = static_cast<EventKeyboard*>(event);
    const auto& callback = key->isPressed() ? onKeyPressed : onKeyReleased;
    if (callback) callback(key->getKeyCode(), event);
}

}  // namespace pf
