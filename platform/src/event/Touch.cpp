/*
 * Tracks a touch's start, previous and current points; begin sets all three alike.
 */
#include "pf/event/Touch.h"

namespace pf {

void Touch::begin(int id, const Vec2& point) {
    id_ = id;
    location_ = previous_ = start_ = point;
}

void Touch::moveTo(const Vec2& point) {
    previous_ = location_;
    location_ = point;
}

}  // namespace pf
