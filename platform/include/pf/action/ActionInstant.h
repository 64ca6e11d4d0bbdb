#pragma once
// Actions that take no time: they act in their first step (or when a Sequence reaches
// them) and are done. Run on a node between steps, or during step N, they act in the
// next step. create() returns an autoreleased action.

#include <functional>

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

// Calls `fn` (an empty function does nothing). The target is retained during the call.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;

private:
    std::function<void()> fn_;
};

// setVisible(true) on the target.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    // A Hide.
    ActionInstant* reverse() const override;
};

// setVisible(false) on the target.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    // A Show.
    ActionInstant* reverse() const override;
};

// Removes the target from its parent with cleanup, which stops the target's actions
// (this one and a Sequence holding it included). Safe in the middle of the actions
// phase: the target and the running actions stay alive until the call returns.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* clone() const override;
};

}  // namespace pf
