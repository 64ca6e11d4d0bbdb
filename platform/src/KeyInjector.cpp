/*
 * Sends key presses and releases to the director's event dispatcher. Each event lives on the
 * stack, so it is valid only during the dispatch call.
 */
#include "pf/KeyInjector.h"

#include "pf/Director.h"
#include "pf/EventDispatcher.h"

namespace pf {
namespace {

void dispatch(KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

void KeyInjector::pressKey(KeyCode code) { dispatch(code, true); }

void KeyInjector::releaseKey(KeyCode code) { dispatch(code, false); }

void KeyInjector::back() {
    pressKey(KeyCode::BACK);
    releaseKey(KeyCode::BACK);
}

}  // namespace pf
