#pragma once
// Listener for the single touch, phase by phase. Register it with the dispatcher at
// scene-graph or fixed priority. Main thread only.
//
// A begin is offered to listeners in dispatch order (fixed priorities below 0, then
// scene-graph listeners topmost drawn first, then fixed priorities above 0). The first
// whose onTouchBegan returns true claims the touch; if that listener swallows, no later
// listener sees the begin. Move, end and cancel go only to the claimants, in claim order.
// A claimant whose node leaves the running scene (or whose listener is removed) gets
// nothing more of that touch. The dispatcher never tests visibility.

#include <functional>

#include "pf/event/EventListener.h"

namespace pf {

class EventTouch;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    // The listener id shared by every touch listener.
    static const char* const LISTENER_ID;

    // A listener without callbacks (set them before the first touch), not swallowing,
    // autoreleased.
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne();

    // Return true to claim the touch; an unset callback never claims.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    // Called for a claimed touch; unset callbacks are skipped.
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Whether claiming a begin stops it from reaching later listeners; applies from the
    // next begin.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    // Calls the callback of the event's phase; returns onTouchBegan's answer for a begin
    // (false when unset) and true for the other phases.
    bool handleTouch(EventTouch* event);
    // handleTouch for touch events; other events are ignored.
    void handleEvent(Event* event) override;

private:
    bool swallow_ = false;
};

}  // namespace pf
