#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/ActionInterval.h"

namespace pf {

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

}  // namespace pf
