/*
 * Keeps an action's target and running flag. stopOnce lets stop run once per start, clearing the
 * flag first so that a nested call returns at once.
 */
#include "pf/action/Action.h"

#include "pf/base/Log.h"

namespace pf {

Action* Action::reverse() const {
    PF_ASSERT(false, "reverse: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    running_ = true;
}

void Action::stop() { target_ = nullptr; }

void Action::stopOnce() {
    if (!running_) return;
    running_ = false;
    stop();
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    PF_ASSERT(false, "reverse: this action has no reverse");
    return nullptr;
}

}  // namespace pf
