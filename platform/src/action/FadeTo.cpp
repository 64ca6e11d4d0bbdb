/*
 * Moves the opacity of a node in a straight line from its value at the start to a fixed end value.
 */
#include "pf/action/FadeTo.h"

#include "action/ActionHelpers.h"
#include "pf/scene/Node.h"

namespace pf {

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    auto* action = new FadeTo;
    action->initWithDuration(duration);
    action->end_ = opacity;
    return autoreleased(action);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than in create, so a run begins at the opacity the node has by then.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!getTarget()) return;
    const float value = lerp(start_, end_, t);
    getTarget()->setOpacity(static_cast<unsigned char>(value));
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

}  // namespace pf
