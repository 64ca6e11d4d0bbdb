#pragma once
// The base of actions that take no time (each kind has its header beside this one): they act in their first
// step (or when a Sequence reaches them) and are done. Run on a node between steps, or during step N, they
// act in the next step. create() returns an autoreleased action.

#include "pf/action/Action.h"

namespace pf {

// Base of instants: step() calls update(1) once and the action is done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    // An instant is its own reverse (a clone) unless it says otherwise.
    ActionInstant* reverse() const override { return clone(); }

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

}  // namespace pf
