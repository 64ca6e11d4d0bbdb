#pragma once
// Per-frame updates and interval / one-shot timers, advanced in phase 3 of every
// Director::step. Targets are any void*: a node, or a plain singleton. Main thread only.
//
// Timing rules:
// - An entry registered during step N is first advanced in step N+1; one registered
//   between steps is first advanced in the next step. Its first advance gets that
//   step's full dt.
// - Order in a step: updates by ascending priority, then registration order; then all
//   timers in the order their (target, key) was first registered.
// - A timer accumulates dt while its target is unpaused. Its first threshold is `delay`
//   when above 0, otherwise `interval`; later thresholds are `interval`. A threshold is
//   reached when elapsed + TIME_EPSILON >= threshold. It then fires once, with the time
//   since its previous firing (or since scheduling); the excess carries over, kept below
//   one interval. A timer fires at most once per step; interval 0 fires every step.
// - An entry unscheduled during the phase never runs again, not even later in it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

// The only tolerance in time comparisons: 36 steps of 1/60 s reach 0.6 s.
constexpr double TIME_EPSILON = 1e-6;
// `repeat` value of a timer that never stops by itself.
constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

using SchedulerFunc = std::function<void(float)>;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One per-frame update for `target`, called with the step's dt. A second call for
    // the same target is ignored. `paused` applies only to a target not yet known here;
    // a known target keeps its pause state.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc fn);
    // An interval timer for (target, key): fires repeat + 1 times (REPEAT_FOREVER: until
    // unscheduled). When the key exists already, only its interval changes: elapsed time,
    // repeat, delay and place in the order are kept. `paused` as for scheduleUpdate.
    void schedule(SchedulerFunc fn, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    // Same, repeating forever without a delay.
    void schedule(SchedulerFunc fn, void* target, float interval, bool paused, const std::string& key);
    // A timer that fires once after `delay`; it is removed before its callback runs, so
    // scheduling the same key from the callback creates a fresh timer.
    void scheduleOnce(SchedulerFunc fn, void* target, float delay, const std::string& key);

    // Removal takes effect at once; the callback is never called again.
    void unschedule(const std::string& key, void* target);
    void unscheduleUpdate(void* target);
    // Removes the target's update and timers and forgets its pause state.
    void unscheduleAllForTarget(void* target);
    // Removes every entry of every target.
    void unscheduleAll();

    bool isScheduled(const std::string& key, void* target) const;
    bool isUpdateScheduled(void* target) const;

    // A paused target's entries neither run nor accumulate time. Entries added while it
    // is paused start paused. Resuming continues from the accumulated time. Pausing an
    // unknown target is remembered until unscheduleAllForTarget.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Script-facing timer: like schedule() on a target of its own. Returns its id (> 0).
    unsigned scheduleScriptFunc(SchedulerFunc fn, float interval, bool paused);
    void unscheduleScriptEntry(unsigned id);

    // Called by the director at phase 0: stamps entries registered from now on.
    void setCurrentStep(std::uint64_t step) { currentStep_ = step; }
    // Phase 3: advances every eligible update and timer by dt.
    void update(float dt);

private:
    struct TargetState;
    struct Update;
    struct Timer;

    std::shared_ptr<TargetState> stateFor(void* target, bool paused);
    std::shared_ptr<Timer> findTimer(void* target, const std::string& key) const;
    void removeTimer(const std::shared_ptr<Timer>& timer);
    void forgetIfIdle(void* target);
    void runUpdates(float dt);
    void runTimers(float dt);
    void advanceTimer(const std::shared_ptr<Timer>& timer, float dt);

    std::unordered_map<void*, std::shared_ptr<TargetState>> targets_;
    std::vector<std::shared_ptr<Update>> updates_;  // sorted by (priority, registration)
    std::vector<std::shared_ptr<Timer>> timers_;    // in first-registration order
    std::uint64_t currentStep_ = 0;
    unsigned nextScriptId_ = 0;
    std::unordered_map<unsigned, std::unique_ptr<char>> scriptTargets_;
};

}  // namespace pf
