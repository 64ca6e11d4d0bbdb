/*
 * Turns a node by a fixed number of degrees, counted from the rotation it has when the action
 * starts.
 */
#include "pf/action/RotateBy.h"

#include "action/ActionHelpers.h"
#include "pf/scene/Node.h"

namespace pf {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy;
    action->initWithDuration(duration);
    action->degrees_ = degrees;
    return autoreleased(action);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the start value, so other rotation made during the run is overwritten: start
    // 30 and degrees 90 give 75 at t = 0.5.
    if (getTarget()) getTarget()->setRotation(start_ + degrees_ * t);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), degrees_); }

RotateBy* RotateBy::reverse() const { return create(getDuration(), -degrees_); }

}  // namespace pf
