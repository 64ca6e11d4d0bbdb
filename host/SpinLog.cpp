/*
 * Turns gold readings taken at spin events into stake and win sums. The constructor takes the
 * first reading and registers five listeners; onStart fixes the stake, and onEnd fixes the win and
 * moves the baseline for the next spin. The other three listeners only count steps and open
 * popups.
 */
#include "SpinLog.h"

#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/scene/Director.h"

namespace {

// Ahead of the scene-graph listeners of the HUD and the reel layer.
constexpr int kPriority = -1;

std::uint64_t gold() { return User::getInstance()->getGold(); }

// `to` − `from`, or 0 when the gold went the other way.
std::uint64_t rise(std::uint64_t from, std::uint64_t to) { return to > from ? to - from : 0; }

pf::EventListenerCustom* listen(const char* event, std::function<void()> fn) {
    auto* listener = pf::EventListenerCustom::create(event, [fn = std::move(fn)](pf::EventCustom*) { fn(); });
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, kPriority);
    // Keeps the pointer valid for unlisten, which drops this reference after removing the
    // listener.
    listener->retain();
    return listener;
}

void unlisten(pf::EventListenerCustom* listener) {
    pf::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener->release();
}

}  // namespace

// goldBefore_ can copy firstGold_ because it is declared after it in the class.
SpinLog::SpinLog() : firstGold_(gold()), goldBefore_(firstGold_) {
    startListener_ = listen(NOTIFICATION_START_SCROLL, [this] { onStart(); });
    endListener_ = listen(NOTIFICATION_CAN_SPIN_NEXT_ROUND, [this] { onEnd(); });
    stoppedListener_ = listen(NOTIFICATION_ALL_SCROLLNODE_STOP, [this] { ++cycleSteps_; });
    popupShownListener_ = listen(NOTIFICATION_SHOWUI_IN_GAMESCENE, [this] {
        ++cycleSteps_;
        ++popupsOpen_;
    });
    popupRemovedListener_ = listen(NOTIFICATION_REMOVEUI_IN_GAMESCENE, [this] {
        ++cycleSteps_;
        // A popup opened before the log began may close during it; the check keeps the count from
        // going negative.
        if (popupsOpen_ > 0) --popupsOpen_;
    });
}

// The callbacks capture this, so every listener must be gone before the object is.
SpinLog::~SpinLog() {
    unlisten(startListener_);
    unlisten(endListener_);
    unlisten(stoppedListener_);
    unlisten(popupShownListener_);
    unlisten(popupRemovedListener_);
}

void SpinLog::onStart() {
    ++cycleSteps_;
    goldAtStart_ = gold();
    staked_ += rise(goldAtStart_, goldBefore_);
    spinning_ = true;
}

// With 1000 before the spin, 900 after its start and 1150 now, the stake is 100 and the win 250;
// 1150 becomes the next baseline. An end without a start counts as a step only.
void SpinLog::onEnd() {
    ++cycleSteps_;
    if (!spinning_) return;
    spinning_ = false;
    const std::uint64_t now = gold();
    const std::uint64_t stake = rise(goldAtStart_, goldBefore_);
    const std::uint64_t win = rise(goldAtStart_, now);
    won_ += win;
    ++finished_;
    pf::log("spin %d: stake %llu, win %llu, gold %llu", finished_, static_cast<unsigned long long>(stake),
            static_cast<unsigned long long>(win), static_cast<unsigned long long>(now));
    goldBefore_ = now;
}

// A spin still running already counts in staked, but not in the final gold.
std::string SpinLog::summary() const {
    return "spins " + std::to_string(finished_) + ": staked " + std::to_string(staked_) + ", won " +
           std::to_string(won_) + ", gold " + std::to_string(firstGold_) + " -> " +
           std::to_string(goldBefore_);
}
