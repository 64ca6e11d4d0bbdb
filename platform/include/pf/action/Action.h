#pragma once
// Base of every action: something that changes a node over driven time. Actions are
// Refs; the action manager retains a running action, composites retain their children.
// An action holds its target weakly. Main thread only.
//
// Protocol (the manager and composites follow it; subclasses override the virtuals and
// call the base version):
// - startWithTarget(node) binds the action and captures its start values, at once.
// - step(dt) advances it by one step's dt; update(t) applies progress t in [0, 1].
// - stop() runs exactly once per start: at the end, or when the action is stopped early,
//   cleaned up with its node or destroyed. Callers go through stopOnce() to keep that.

#include "pf/base/Ref.h"

namespace pf {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, unstarted copy (autoreleased).
    virtual Action* clone() const = 0;
    // The action played backwards (autoreleased); asserts and gives null when the action
    // has no reverse.
    virtual Action* reverse() const;

    // Binds the action to `target` and captures start values. Base: sets the target and
    // marks the action started (so a later stopOnce() calls stop()).
    virtual void startWithTarget(Node* target);
    // Ends the action. Base: clears the target. Call stopOnce() instead of this.
    virtual void stop();
    // Calls stop() unless it already ran since the last startWithTarget (or the action
    // never started).
    void stopOnce();
    // Advances by one step of `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies progress `t` (0 = start, 1 = end). Base: nothing.
    virtual void update(float t) { (void)t; }
    // True once the action has nothing left to do.
    virtual bool isDone() const = 0;

    // True between startWithTarget and stop.
    bool isRunning() const { return running_; }
    // The node the action changes (null before start and after stop).
    Node* getTarget() const { return target_; }
    // The node the action was started on (kept after stop).
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

private:
    friend class ActionManager;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
    bool running_ = false;
    bool managed_ = false;  // held by the action manager
};

// An action with a duration in seconds (0 for instants).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Negative durations count as 0.
    void setDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

private:
    float duration_ = 0;
};

}  // namespace pf
