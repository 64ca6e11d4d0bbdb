/*
 * Adds up elapsed seconds and passes the resulting fraction of the duration to update.
 */
#include "pf/action/ActionInterval.h"

#include "action/ActionHelpers.h"
#include "pf/base/Log.h"
#include "pf/scene/Node.h"

namespace pf {

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    elapsed_ = 0;
    stepped_ = false;
    return true;
}

// Without stepped_, an action of zero duration would count as done before update(1) ever ran.
bool ActionInterval::isDone() const { return stepped_ && elapsed_ + TIME_EPSILON >= getDuration(); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    stepped_ = true;
    update(progress());
}

float ActionInterval::progress() const {
    const double duration = getDuration();
    // Zero duration returns here, before the division; 0.5 seconds of 2 gives 0.25 below.
    if (elapsed_ + TIME_EPSILON >= duration) return 1;
    return static_cast<float>(elapsed_ / duration);
}

ActionInterval* ActionInterval::reverse() const {
    PF_ASSERT(false, "reverse: this action has no reverse");
    return nullptr;
}

}  // namespace pf
