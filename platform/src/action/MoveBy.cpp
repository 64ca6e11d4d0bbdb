/*
 * Shifts a node by a fixed offset over time, adding a share per update instead of setting absolute
 * positions, so other movement of the node in the meantime is kept.
 */
#include "pf/action/MoveBy.h"

#include "action/ActionHelpers.h"
#include "pf/scene/Node.h"

namespace pf {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy;
    action->initWithDuration(duration);
    action->delta_ = delta;
    return autoreleased(action);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previousT_ = 0;
}

void MoveBy::update(float t) {
    if (!getTarget()) return;
    // With a delta of 100, going from t = 0.25 to 0.5 adds 25; a falling t moves the node back.
    const float dt = t - previousT_;
    previousT_ = t;
    getTarget()->setPosition(getTarget()->getPosition() + delta_ * dt);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }

MoveBy* MoveBy::reverse() const { return create(getDuration(), Vec2(-delta_.x, -delta_.y)); }

}  // namespace pf
