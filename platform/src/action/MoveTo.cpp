/*
 * Moves a node along a straight line to a fixed point by setting absolute positions, which
 * overwrites other movement made during the run.
 */
#include "pf/action/MoveTo.h"

#include "action/ActionHelpers.h"
#include "pf/scene/Node.h"

namespace pf {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo;
    action->initWithDuration(duration);
    action->end_ = position;
    return autoreleased(action);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken at start, so within a sequence the line begins where the previous action left the
    // node.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!getTarget()) return;
    getTarget()->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

}  // namespace pf
