/*
 * Interpolates between a start percentage read when the action starts and a target fixed at
 * creation, writing the result to the bar on each update.
 */
#include "Game/Action/LoadingBarProgressTo.h"

#include <new>

#include "pf/base/Log.h"
#include "pf/ui/LoadingBar.h"

LoadingBarProgressTo* LoadingBarProgressTo::create(float duration, float toPercent) {
    auto* action = new (std::nothrow) LoadingBarProgressTo;
    if (!action) return nullptr;
    if (!action->initWithDuration(duration, toPercent)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool LoadingBarProgressTo::initWithDuration(float duration, float toPercent) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    toPercent_ = toPercent;
    return true;
}

void LoadingBarProgressTo::startWithTarget(pf::Node* target) {
    ActionInterval::startWithTarget(target);
    auto* bar = dynamic_cast<pf::ui::LoadingBar*>(target);
    PF_ASSERT(bar, "LoadingBarProgressTo runs on a loading bar");
    // Reading the start here and not in create lets an action that waits in a sequence continue
    // from what the bar shows by then.
    fromPercent_ = bar ? bar->getPercent() : 0;
}

void LoadingBarProgressTo::update(float t) {
    auto* bar = dynamic_cast<pf::ui::LoadingBar*>(getTarget());
    if (!bar) return;
    // From 20 to 80 at t = 0.25 this sets 20 + 60 × 0.25 = 35. The callback comes afterwards, so
    // it sees the new percentage.
    bar->setPercent(fromPercent_ + (toPercent_ - fromPercent_) * t);
    if (updateCallback_) updateCallback_(bar);
}

LoadingBarProgressTo* LoadingBarProgressTo::clone() const { return create(getDuration(), toPercent_); }

LoadingBarProgressTo* LoadingBarProgressTo::reverse() const {
    PF_ASSERT(false, "reverse() not supported in ProgressTo");
    return nullptr;
}
