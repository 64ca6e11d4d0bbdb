#pragma once
// Moves a loading bar's percentage linearly from its value when the action starts to a
// target percentage, optionally calling back after every step. Main thread only.

#include <functional>

#include "pf/action/ActionInterval.h"

namespace pf::ui {
class LoadingBar;
}

class LoadingBarProgressTo : public pf::ActionInterval {
public:
    using UpdateCallback = std::function<void(pf::ui::LoadingBar*)>;

    // Towards `toPercent` over `duration` seconds; autoreleased, null on failure.
    static LoadingBarProgressTo* create(float duration, float toPercent);
    bool initWithDuration(float duration, float toPercent);

    // Called with the bar after every step's percentage change (empty: none).
    void setUpdateCallback(UpdateCallback callback) { updateCallback_ = std::move(callback); }

    // Reads the bar's current percentage as the start. A target that is not a loading
    // bar logs an assertion; the action then changes nothing.
    void startWithTarget(pf::Node* target) override;
    // Sets start + (target − start) × t, then calls the update callback.
    void update(float t) override;
    // Same duration and target percentage; the update callback is not copied.
    LoadingBarProgressTo* clone() const override;
    // Not supported: logs "reverse() not supported in ProgressTo" and gives null.
    LoadingBarProgressTo* reverse() const override;

private:
    LoadingBarProgressTo() = default;

    float toPercent_ = 0;
    float fromPercent_ = 0;
    UpdateCallback updateCallback_;
};
