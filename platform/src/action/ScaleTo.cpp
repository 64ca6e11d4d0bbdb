/*
 * Brings the two scale factors of a node in a straight line from their values at the start to
 * fixed end values, each axis on its own.
 */
#include "pf/action/ScaleTo.h"

#include "action/ActionHelpers.h"
#include "pf/scene/Node.h"

namespace pf {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo;
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return autoreleased(action);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!getTarget()) return;
    // From 1 to 3 the factor is 2 at t = 0.5. The end is absolute, so running the action again on
    // an already scaled node changes nothing.
    getTarget()->setScaleX(lerp(startX_, endX_, t));
    getTarget()->setScaleY(lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

}  // namespace pf
