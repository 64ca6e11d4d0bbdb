#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/ActionInterval.h"

namespace pf {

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

}  // namespace pf
