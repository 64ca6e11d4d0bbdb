/*
 * Runs an inner interval action again and again on one target. It works in step rather than
 * update: the inner action counts its own time, and this class looks for the end of a loop and
 * starts the next. Repetition goes on until the action is stopped or has no target.
 */
#include "pf/action/RepeatForever.h"

#include <algorithm>
#include <cmath>

#include "pf/base/Log.h"
#include "pf/scene/Scheduler.h"

namespace pf {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        PF_ASSERT(false, "RepeatForever: action is null");
        return nullptr;
    }
    auto* repeat = new RepeatForever;
    action->retain();
    repeat->inner_ = action;
    repeat->initWithDuration(action->getDuration());
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Each finished loop is stopped and restarted with the time left over, so the phase
    // of the repetition never drifts. A loop of no length restarts once per step.
    while (isRunning() && inner_->isDone()) {
        double excess = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
        inner_->stopOnce();
        Node* target = getTarget();
        // Stopping the inner action may have stopped this one or cleared its target; then nothing
        // may be restarted.
        if (!isRunning() || !target) return;
        inner_->startWithTarget(target);
        const double duration = inner_->getDuration();
        if (duration <= TIME_EPSILON) return;
        // Whole loops missed in one long step are skipped: an excess of 2.5 with a duration of 1
        // leaves 0.5 for the new loop.
        if (excess > duration) excess = std::fmod(excess, duration);
        inner_->step(static_cast<float>(excess));
    }
}

void RepeatForever::stop() {
    inner_->stopOnce();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    // An inner action without a reverse makes the whole result null.
    return back ? create(back) : nullptr;
}

}  // namespace pf
