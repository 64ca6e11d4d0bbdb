#pragma once
// One of the instant actions (timing rules in ActionInstant.h).

#include "pf/action/ActionInstant.h"

namespace pf {

// setVisible(false) on the target.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    // A Show.
    ActionInstant* reverse() const override;
};

}  // namespace pf
