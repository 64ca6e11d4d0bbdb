/*
 * Each update turns the progress into an amount with valueAt, which showValue formats and writes
 * to the target node; stop writes the final amount the same way. The amounts stay 64-bit integers
 * and only the scaled difference passes through float, so the helpers saturate where a conversion
 * or sum would leave the range.
 */
#include "Game/Action/ChangeNumberAction.h"

#include <cstdint>
#include <limits>
#include <new>
#include <string>

#include "Utils/StringUtil.h"
#include "pf/base/Log.h"
#include "pf/graphics/Label.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

using Limits = std::numeric_limits<long long>;

// `value` truncated toward zero, saturating at the ends of the 64-bit range.
long long truncateSaturated(double value) {
    // As a double the largest 64-bit value rounds up to 2^63, one past the range. The test must
    // therefore be >=, since converting 2^63 itself to long long is undefined.
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<long long>(value);
}

long long addSaturated(long long a, long long b) {
    long long sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? Limits::max() : Limits::min();
}

// The amount as shown: plain decimal, or with "," every three digits.
std::string formatAmount(long long value, bool separators) {
    if (!separators) return std::to_string(value);
    if (value >= 0) return ToEuropeNumberString(static_cast<std::uint64_t>(value));
    // Subtracting in unsigned arithmetic gives the magnitude even for the lowest value, whose
    // negation does not fit in long long. For -1234 it gives 1234, shown as "-1,234".
    return "-" + ToEuropeNumberString(0 - static_cast<std::uint64_t>(value));
}

}  // namespace

ChangeNumberAction* ChangeNumberAction::create(float duration, long long target, long long start,
                                               bool separators) {
    auto* action = new (std::nothrow) ChangeNumberAction;
    if (!action) return nullptr;
    if (!action->initWithDuration(duration, target, start, separators)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ChangeNumberAction::initWithDuration(float duration, long long target, long long start,
                                          bool separators) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    target_ = target;
    start_ = start;
    separators_ = separators;
    return true;
}

long long ChangeNumberAction::valueAt(float t) const {
    // The end bypasses the float calculation, which holds only 24 significant bits: a difference
    // of 16,777,217 would become 16,777,216 and the count would end one short.
    if (t >= 1) return target_;
    // The 64-bit difference, wrapping rather than overflowing for extreme amounts.
    const auto difference =
        static_cast<long long>(static_cast<std::uint64_t>(target_) - static_cast<std::uint64_t>(start_));
    const float scaled = static_cast<float>(difference) * t;
    const long long value = addSaturated(start_, truncateSaturated(scaled));
    // The bound depends on the direction. From 50 to 20 at t = 0.5, the scaled difference is -15
    // and the value 35; the larger of 35 and 20 is shown.
    if (target_ >= start_) return value < target_ ? value : target_;
    return value > target_ ? value : target_;
}

void ChangeNumberAction::update(float t) {
    // Without this check a null target would match none of the casts in showValue and reach its
    // assertion.
    if (!getTarget()) return;
    showValue(valueAt(t));
}

void ChangeNumberAction::stop() {
    // The final amount is written before the base class ends the action, while getTarget() still
    // gives the node.
    if (getTarget()) showValue(target_);
    ActionInterval::stop();
}

void ChangeNumberAction::showValue(long long value) const {
    const std::string text = formatAmount(value, separators_);
    pf::Node* node = getTarget();
    if (auto* widget = dynamic_cast<pf::ui::Text*>(node)) {
        widget->setString(text);
    } else if (auto* bitmapText = dynamic_cast<pf::ui::TextBMFont*>(node)) {
        bitmapText->setString(text);
    } else if (auto* label = dynamic_cast<pf::Label*>(node)) {
        label->setString(text);
    } else {
        PF_ASSERT(false, "");
    }
}

ChangeNumberAction* ChangeNumberAction::clone() const {
    PF_ASSERT(false, "");
    return nullptr;
}

ChangeNumberAction* ChangeNumberAction::reverse() const {
    PF_ASSERT(false, "");
    return nullptr;
}
