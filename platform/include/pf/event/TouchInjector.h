#pragma once
// Injects the single touch (id 0), in design coordinates. Call between steps, on the
// main thread: each call dispatches synchronously and every listener has returned when
// it returns. A begin while a touch is active is ignored, as are move, end and cancel
// without an active touch.

#include "pf/base/Geometry.h"

namespace pf {

class Touch;

class TouchInjector {
public:
    // Starts a touch at `point` and offers it to the listeners.
    static void began(const Vec2& point);
    // Moves the active touch to `point` (sent to its claimants).
    static void moved(const Vec2& point);
    // Ends the active touch at `point` (sent to its claimants).
    static void ended(const Vec2& point);
    // Cancels the active touch at `point` (sent to its claimants).
    static void cancelled(const Vec2& point);
    // began(point) then ended(point).
    static void tap(const Vec2& point);

    // True between a begin and its end or cancel.
    static bool isTouchActive();
    // The injected touch (valid for the whole process).
    static Touch* getTouch();
    // Test-only: forgets the active touch without dispatching anything.
    static void reset();
};

}  // namespace pf
