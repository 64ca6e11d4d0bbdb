#pragma once
// Counts the number shown by a text widget, a bitmap-font text widget or a label from
// one amount to another over a duration, optionally with thousands separators
// ("1,000"). Run it on a label that already shows the start amount. Main thread only.
//
// Each step with progress t shows start + trunc(float(target - start) × t), never past
// the target, and exactly the target at t = 1. Stopping the action, at its end or early
// (stopAllActions, cleanup), shows the target, so the label always ends on it.

#include "pf/action/ActionInterval.h"

class ChangeNumberAction : public pf::ActionInterval {
public:
    // Counts from `start` to `target` (note the order) over `duration` seconds;
    // autoreleased, null when initialisation fails.
    static ChangeNumberAction* create(float duration, long long target, long long start, bool separators);
    // The interval's initialisation, then stores the amounts and the separator choice.
    bool initWithDuration(float duration, long long target, long long start, bool separators);

    // Shows the amount for progress `t` on the target node (nothing without a target).
    void update(float t) override;
    // Shows the target amount, then ends the action.
    void stop() override;
    // Not supported: log an assertion and give null.
    ChangeNumberAction* clone() const override;
    ChangeNumberAction* reverse() const override;

private:
    ChangeNumberAction() = default;
    // The amount shown at progress `t`.
    long long valueAt(float t) const;
    // Writes `value` into the target node (an assertion for a node that shows no text).
    void showValue(long long value) const;

    long long target_ = 0;
    long long start_ = 0;
    bool separators_ = false;
};
