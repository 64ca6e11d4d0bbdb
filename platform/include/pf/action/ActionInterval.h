#pragma once
// The base of actions that last a duration, advanced by the action manager at phase 4 of
// each step; each kind has its header beside this one (MoveTo.h, Sequence.h, ...).
//
// Timing: each step adds its full dt to the elapsed time (kept as a double), then calls
// update(t) with t = min(1, elapsed / duration); t is 1 once elapsed + TIME_EPSILON
// reaches the duration. Duration 0 finishes on the first step. An action run between
// steps, or during step N, takes its first step in the next step, so a 0.5 s action
// reaches its end in the 30th step at 1/60 s. At t = 1 the action is done: the manager
// calls stop() at once and removes it at the end of the phase.
// Every create() returns an autoreleased action; clone() and reverse() likewise.

#include "pf/action/Action.h"

namespace pf {

// Base of duration actions; subclass it and override startWithTarget / update / stop /
// clone / reverse (call initWithDuration from the subclass's create).
class ActionInterval : public FiniteTimeAction {
public:
    // Sets the duration (negative counts as 0) and resets the elapsed time.
    bool initWithDuration(float seconds);
    // Seconds advanced since the last start.
    double getElapsed() const { return elapsed_; }
    // True after the step in which the elapsed time reached the duration.
    bool isDone() const override;
    // Resets the elapsed time.
    void startWithTarget(Node* target) override;
    // elapsed += dt, then update(progress).
    void step(float dt) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

protected:
    ActionInterval() = default;
    // min(1, elapsed / duration), 1 within TIME_EPSILON; 1 for duration 0.
    float progress() const;

private:
    double elapsed_ = 0;
    bool stepped_ = false;
};

}  // namespace pf
