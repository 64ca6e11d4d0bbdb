/*
 * Runs several actions side by side on one target, with the longest duration as its own. Start
 * starts the children in list order, and update scales the elapsed time to the length of each
 * child and stops a child once its time is up. If a child stops the spawn, the pass over the
 * children ends at once.
 */
#include "pf/action/Spawn.h"

#include "pf/base/Log.h"
#include "pf/scene/Scheduler.h"

namespace pf {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn;
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        // The list ends at the first null; later entries are neither retained nor counted in the
        // duration.
        if (!action) break;
        action->retain();
        spawn->children_.push_back(action);
        if (action->getDuration() > longest) longest = action->getDuration();
    }
    if (spawn->children_.empty()) {
        PF_ASSERT(false, "Spawn: no action given");
        delete spawn;
        return nullptr;
    }
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* child : children_) child->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* child : children_) {
        child->startWithTarget(target);
        if (!isRunning()) return;
    }
}

void Spawn::update(float t) {
    const double elapsed = t >= 1 ? getDuration() : static_cast<double>(t) * getDuration();
    for (FiniteTimeAction* child : children_) {
        if (!child->isRunning()) continue;  // finished earlier
        const double duration = child->getDuration();
        // Children of 1 and 2 seconds at t = 0.75: elapsed is 1.5, so the first gets 1 and is
        // stopped, and the second gets 0.75. A child of no length ends here too, which keeps the
        // division below from dividing by zero.
        const bool ends = t >= 1 || elapsed + TIME_EPSILON >= duration;
        child->update(ends ? 1.0f : static_cast<float>(elapsed / duration));
        if (ends) child->stopOnce();
        if (!isRunning()) return;
    }
}

void Spawn::stop() {
    for (FiniteTimeAction* child : children_) child->stopOnce();
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* child : children_) copies.push_back(child->clone());
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* child : children_) {
        FiniteTimeAction* back = child->reverse();
        // One child without a reverse makes the whole reverse null.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return createWithVector(reversed);
}

}  // namespace pf
