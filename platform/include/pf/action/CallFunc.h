#pragma once
// One of the instant actions (timing rules in ActionInstant.h).

#include <functional>

#include "pf/action/ActionInstant.h"

namespace pf {

// Calls `fn` (an empty function does nothing). The target is retained during the call.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;

private:
    std::function<void()> fn_;
};

}  // namespace pf
