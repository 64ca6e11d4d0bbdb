/*
 * Sends synthetic key events through the Director's event dispatcher. Pressing back is a press
 * followed by a release, so listeners see a whole keystroke rather than a held key.
 */
#include "pf/event/KeyInjector.h"

#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"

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
