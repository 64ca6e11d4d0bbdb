#pragma once
// One finger on the screen, in design coordinates (origin lower left). Only one touch
// exists at a time, with id 0. TouchInjector updates it; listeners read it during a
// dispatch. Main thread only.

#include "pf/base/Geometry.h"
#include "pf/base/Ref.h"

namespace pf {

class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }
    // Where the touch is now.
    const Vec2& getLocation() const { return location_; }
    // Where it was before the last move (the start point until it moves).
    const Vec2& getPreviousLocation() const { return previous_; }
    // Where it began.
    const Vec2& getStartLocation() const { return start_; }
    // location − previous location.
    Vec2 getDelta() const { return location_ - previous_; }

    // A new touch at `point`: location, previous and start all become `point`.
    void begin(int id, const Vec2& point);
    // The touch moves to `point`; the old location becomes the previous one.
    void moveTo(const Vec2& point);

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

}  // namespace pf
