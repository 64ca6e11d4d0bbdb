#pragma once
// Actions that last a duration, advanced by the action manager at phase 4 of each step.
//
// Timing: each step adds its full dt to the elapsed time (kept as a double), then calls
// update(t) with t = min(1, elapsed / duration); t is 1 once elapsed + TIME_EPSILON
// reaches the duration. Duration 0 finishes on the first step. An action run between
// steps, or during step N, takes its first step in the next step, so a 0.5 s action
// reaches its end in the 30th step at 1/60 s. At t = 1 the action is done: the manager
// calls stop() at once and removes it at the end of the phase.
// Every create() returns an autoreleased action; clone() and reverse() likewise.

#include <vector>

#include "pf/action/Action.h"
#include "pf/base/Geometry.h"

namespace pf {

class Animation;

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

// Moves from the position at start to `position`: start + (position - start)·t.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    Vec2 start_, end_;
};

// Adds delta·(t − previous t) to the position each update, so it composes with other
// moves on the same node.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    // MoveBy of −delta.
    MoveBy* reverse() const override;

private:
    Vec2 delta_;
    float previousT_ = 0;
};

// Scales linearly from the scale at start to (sx, sy).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Rotates by `degrees` (clockwise): start + degrees·t; restarting continues from the
// current rotation.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    // RotateBy of −degrees.
    RotateBy* reverse() const override;

private:
    float degrees_ = 0;
    float start_ = 0;
};

// Fades from the opacity at start to `opacity` through the virtual setOpacity:
// start + (opacity − start)·t, truncated.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    unsigned char start_ = 255, end_ = 255;
};

// FadeTo 255 from the current opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // A FadeOut of the same duration.
    FadeTo* reverse() const override;
};

// FadeTo 0 from the current opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    // A FadeIn of the same duration.
    FadeTo* reverse() const override;
};

// Waits; changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Runs its children one after another on the sequence's target; lasts the sum of their
// durations. At elapsed time e: every child whose span ends by e is finished in order,
// once (started if needed, update(1), stop()); an instant child fires when e reaches its
// start; the child spanning e is started when first reached and updated with its local
// t. Leftover time flows on within the step. Stopping it early stops the running child.
class Sequence : public ActionInterval {
public:
    // Children up to the first null (the list may end with nullptr). Retains them.
    // Null when there is no child.
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    // The reversed children in reverse order; null when a child has no reverse.
    Sequence* reverse() const override;

private:
    std::vector<FiniteTimeAction*> children_;
    std::size_t finished_ = 0;     // children finished since the start
    bool currentStarted_ = false;  // children_[finished_] has been started
};

// Runs its children at once on the spawn's target; lasts the longest. Child i gets
// min(1, e / duration_i) and is stopped when it reaches 1; stopping the spawn early
// stops the children still running.
class Spawn : public ActionInterval {
public:
    // Children up to the first null (the list may end with nullptr). Retains them.
    // Null when there is no child.
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    // The reversed children; null when a child has no reverse.
    Spawn* reverse() const override;

private:
    std::vector<FiniteTimeAction*> children_;
};

// Repeats `action` forever: when it ends it is stopped, restarted with startWithTarget
// (so RotateBy continues from the current angle) and stepped with the excess time, so
// the loop never drifts. Never done; stop it to end it.
class RepeatForever : public ActionInterval {
public:
    // Retains `action`; null for a null action.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    ActionInterval* getInnerAction() const { return inner_; }
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    RepeatForever* clone() const override;
    // Repeats the inner action's reverse; null when it has none.
    RepeatForever* reverse() const override;

private:
    ActionInterval* inner_ = nullptr;
};

// Runs `action` on `target` (retained) instead of the node it is run on.
class TargetedAction : public ActionInterval {
public:
    // Retains both; null when either is null.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    Node* getForcedTarget() const { return forcedTarget_; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    TargetedAction* clone() const override;

private:
    Node* forcedTarget_ = nullptr;
    FiniteTimeAction* inner_ = nullptr;
};

// Plays an Animation on a Sprite: lasts frames × delay × loops, shows frame
// floor(e / delay) (wrapping per loop) through setSpriteFrame, ends on the last frame and
// never restores the original one. On a node that is not a Sprite it asserts and
// changes nothing.
class Animate : public ActionInterval {
public:
    // Retains `animation`; null for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animate* clone() const override;

private:
    Animation* animation_ = nullptr;
    int shownFrame_ = -1;
};

// Interpolates the node's orbit stand-in linearly (nothing is projected): radius,
// angle Z and angle X go from the given start values to start + delta.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    void update(float t) override;
    OrbitCamera* clone() const override;

private:
    float radius_ = 0, deltaRadius_ = 0;
    float angleZ_ = 0, deltaAngleZ_ = 0;
    float angleX_ = 0, deltaAngleX_ = 0;
};

}  // namespace pf
