/*
 * Runs an inner action on a node fixed at creation instead of the node the action is started on,
 * which lets one sequence or spawn drive several nodes.
 */
#include "pf/action/TargetedAction.h"

#include "pf/base/Log.h"
#include "pf/scene/Node.h"

namespace pf {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        PF_ASSERT(false, "TargetedAction: target or action is null");
        return nullptr;
    }
    auto* targeted = new TargetedAction;
    // Both references are held until the destructor, so the node outlives its removal from the
    // scene while this action exists.
    target->retain();
    action->retain();
    targeted->forcedTarget_ = target;
    targeted->inner_ = action;
    targeted->initWithDuration(action->getDuration());
    targeted->autorelease();
    return targeted;
}

TargetedAction::~TargetedAction() {
    if (inner_) inner_->release();
    if (forcedTarget_) forcedTarget_->release();
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The base class keeps the node passed in; the inner action never sees it.
    inner_->startWithTarget(forcedTarget_);
}

void TargetedAction::update(float t) {
    // The inner action can be stopped before this one ends, and is then no longer updated.
    if (inner_->isRunning()) inner_->update(t);
}

void TargetedAction::stop() {
    inner_->stopOnce();
    ActionInterval::stop();
}

// The copy gets its own inner action but drives the same node.
TargetedAction* TargetedAction::clone() const { return create(forcedTarget_, inner_->clone()); }

}  // namespace pf
