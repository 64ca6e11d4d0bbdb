#pragma once
// One of the instant actions (timing rules in ActionInstant.h).

#include "pf/action/ActionInstant.h"

namespace pf {

// setVisible(true) on the target.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    // A Hide.
    ActionInstant* reverse() const override;
};

}  // namespace pf
