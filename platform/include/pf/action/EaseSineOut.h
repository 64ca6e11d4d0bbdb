#pragma once
// An easing wrapper: an interval action that feeds its inner action an eased progress.
// create() returns an autoreleased action.

#include "pf/action/ActionInterval.h"

namespace pf {

// The inner action with update(sin(t·π/2)); same duration.
class EaseSineOut : public ActionInterval {
public:
    // Retains `action`; null for a null action.
    static EaseSineOut* create(ActionInterval* action);
    ~EaseSineOut() override;

    ActionInterval* getInnerAction() const { return inner_; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    EaseSineOut* clone() const override;

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace pf
