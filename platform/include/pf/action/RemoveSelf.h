#pragma once
// One of the instant actions (timing rules in ActionInstant.h).

#include "pf/action/ActionInstant.h"

namespace pf {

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
