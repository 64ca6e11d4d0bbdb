#pragma once
// Helpers of the actions' sources.

namespace pf {

// `action`, autoreleased.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Exactly `to` at the end: from + (to - from) need not round back to `to`.
inline float lerp(float from, float to, float t) { return t >= 1 ? to : from + (to - from) * t; }

}  // namespace pf
