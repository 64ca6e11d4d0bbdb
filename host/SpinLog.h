#pragma once
// Follows the spins of a slot machine for play scripts: from its start it listens, ahead of
// every game listener, for the start of a spin and for the moment the next spin may begin,
// and logs one line per finished spin ("spin N: stake S, win W, gold G") from the player's
// gold: the stake is what left the gold between the end of the previous spin (or the
// start of the log) and the spin's start, the win what came in between its start and its
// end. summary() gives the totals. Main thread only.
//
// Timing: a spin ends at the first NOTIFICATION_CAN_SPIN_NEXT_ROUND after its
// NOTIFICATION_START_SCROLL, before the HUD starts the next spin on that event. While a
// popup is open over the machine (a win celebration, the free-spin result) the reels stand
// still; its opening and its closing are steps of the cycle too.

#include <cstdint>
#include <string>

namespace pf {
class EventListenerCustom;
}

class SpinLog {
public:
    SpinLog();
    ~SpinLog();
    SpinLog(const SpinLog&) = delete;
    SpinLog& operator=(const SpinLog&) = delete;

    // Spins finished since the log began.
    int finished() const { return finished_; }
    // Steps of the spin cycle seen since the log began (starts, reels stopped, ends): a
    // long spin (a bonus game) keeps moving through them.
    int cycleSteps() const { return cycleSteps_; }
    // Popups open over the machine now.
    int popupsOpen() const { return popupsOpen_; }
    // "spins N: staked S, won W, gold G0 -> G1".
    std::string summary() const;

private:
    void onStart();
    void onEnd();

    pf::EventListenerCustom* startListener_ = nullptr;
    pf::EventListenerCustom* endListener_ = nullptr;
    pf::EventListenerCustom* stoppedListener_ = nullptr;
    pf::EventListenerCustom* popupShownListener_ = nullptr;
    pf::EventListenerCustom* popupRemovedListener_ = nullptr;
    std::uint64_t firstGold_ = 0;
    std::uint64_t goldBefore_ = 0;   // at the end of the previous spin
    std::uint64_t goldAtStart_ = 0;  // right after the running spin's stake
    bool spinning_ = false;
    int finished_ = 0;
    int cycleSteps_ = 0;
    int popupsOpen_ = 0;
    std::uint64_t staked_ = 0;
    std::uint64_t won_ = 0;
};
