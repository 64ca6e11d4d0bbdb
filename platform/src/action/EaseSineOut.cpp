/*
 * Wraps another interval action and bends its progress along a sine curve, so the inner action
 * starts fast and slows down towards the end; start, update and stop are passed on to it.
 */
#include "pf/action/EaseSineOut.h"

#include <cmath>

#include "pf/base/Log.h"

namespace pf {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (!action) {
        PF_ASSERT(false, "EaseSineOut: action is null");
        return nullptr;
    }
    auto* ease = new EaseSineOut;
    action->retain();
    ease->inner_ = action;
    ease->initWithDuration(action->getDuration());
    ease->autorelease();
    return ease;
}

EaseSineOut::~EaseSineOut() {
    if (inner_) inner_->release();
}

void EaseSineOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseSineOut::update(float t) {
    constexpr double kHalfPi = 1.57079632679489661923;
    // At t = 0.5 the inner action already gets about 0.707. The end is passed as exactly 1, so
    // rounding in the sine cannot leave it short.
    inner_->update(t >= 1 ? 1.0f : static_cast<float>(std::sin(t * kHalfPi)));
}

void EaseSineOut::stop() {
    inner_->stopOnce();
    ActionInterval::stop();
}

EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }

}  // namespace pf
