/*
 * Simulates a single finger by driving one process-wide touch through the Director's event
 * dispatcher. A touch must begin before it can move, end or be cancelled; calls out of that order
 * are ignored. The active flag enforces this, and a tap is simply a begin and an end at the same
 * point.
 */
#include "pf/event/TouchInjector.h"

#include "pf/event/EventDispatcher.h"
#include "pf/event/EventTouch.h"
#include "pf/event/Touch.h"
#include "pf/scene/Director.h"

namespace pf {
namespace {

struct InjectedTouch {
    Touch touch;
    bool active = false;
};

InjectedTouch& state() {
    static InjectedTouch* injected = [] {
        auto* s = new InjectedTouch;  // lives for the whole process
        s->touch.markStaticStorage();
        return s;
    }();
    return *injected;
}

void dispatch(EventTouch::EventCode code) {
    EventTouch event(code, &state().touch);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// Moves the active touch to `point` and sends the phase; ending phases end the touch.
void follow(EventTouch::EventCode code, const Vec2& point) {
    InjectedTouch& s = state();
    if (!s.active) return;
    s.touch.moveTo(point);
    // Cleared before the dispatch, so a handler for the ending phase sees no active touch and may
    // begin a new one.
    if (code != EventTouch::EventCode::MOVED) s.active = false;
    dispatch(code);
}

}  // namespace

void TouchInjector::began(const Vec2& point) {
    InjectedTouch& s = state();
    if (s.active) return;  // one touch at a time
    s.active = true;
    s.touch.begin(0, point);
    dispatch(EventTouch::EventCode::BEGAN);
}

void TouchInjector::moved(const Vec2& point) { follow(EventTouch::EventCode::MOVED, point); }

void TouchInjector::ended(const Vec2& point) { follow(EventTouch::EventCode::ENDED, point); }

void TouchInjector::cancelled(const Vec2& point) { follow(EventTouch::EventCode::CANCELLED, point); }

void TouchInjector::tap(const Vec2& point) {
    began(point);
    ended(point);
}

bool TouchInjector::isTouchActive() { return state().active; }

Touch* TouchInjector::getTouch() { return &state().touch; }

// Forgets the touch without sending an ending phase; listeners are not told.
void TouchInjector::reset() { state().active = false; }

}  // namespace pf
