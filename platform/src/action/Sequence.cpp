/*
 * Runs actions one after another on one target, with the sum of their durations as its own.
 * Progress is turned back into elapsed seconds, and finished_ and currentStarted_ record how far
 * the list has been worked through. The children are retained here and released in the destructor.
 */
#include "pf/action/Sequence.h"

#include "pf/base/Log.h"
#include "pf/scene/Node.h"
#include "pf/scene/Scheduler.h"

namespace pf {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence;
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        // The list ends at the first null; later entries are neither retained nor counted in the
        // duration.
        if (!action) break;
        action->retain();
        sequence->children_.push_back(action);
        total += action->getDuration();
    }
    if (sequence->children_.empty()) {
        PF_ASSERT(false, "Sequence: no action given");
        delete sequence;
        return nullptr;
    }
    sequence->initWithDuration(total);
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* child : children_) child->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started here. update starts a child when its turn comes, so it reads its start
    // state, such as a position, after the earlier children have finished.
    finished_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const double elapsed = t >= 1 ? getDuration() : static_cast<double>(t) * getDuration();
    double start = 0;
    for (std::size_t i = 0; i < finished_; ++i) start += children_[i]->getDuration();
    // Finish, in order, every child whose span ends by now; a child may stop this
    // sequence (for example by removing the target), which ends the pass.
    while (finished_ < children_.size()) {
        FiniteTimeAction* child = children_[finished_];
        const double end = start + child->getDuration();
        // At t = 1 this test is skipped, so the remaining children finish whatever rounding did to
        // the sums. The tolerance lets a child end slightly early rather than one update late.
        if (t < 1 && elapsed + TIME_EPSILON < end) break;
        // A child whose span lies wholly between two updates has not been started yet; it still
        // gets a start, a final update and a stop.
        if (!currentStarted_) child->startWithTarget(target);
        currentStarted_ = true;
        child->update(1);
        child->stopOnce();
        ++finished_;
        currentStarted_ = false;
        start = end;
        if (!isRunning()) return;
    }
    if (finished_ == children_.size()) return;
    FiniteTimeAction* current = children_[finished_];
    if (!currentStarted_) {
        current->startWithTarget(target);
        currentStarted_ = true;
    }
    // Children of 1 and 2 seconds at t = 0.5: elapsed is 1.5, the first is done and the second
    // gets (1.5 - 1) / 2 = 0.25. Children of no length were finished in the loop, so the divisor
    // is above zero.
    const double local = (elapsed - start) / current->getDuration();
    // The tolerance above can start this child just before its span begins, which would give a
    // negative value.
    current->update(static_cast<float>(local < 0 ? 0 : local));
}

void Sequence::stop() {
    for (FiniteTimeAction* child : children_) child->stopOnce();
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* child : children_) copies.push_back(child->clone());
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        // One child without a reverse makes the whole reverse null.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return createWithVector(reversed);
}

}  // namespace pf
