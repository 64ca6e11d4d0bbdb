/*
 * Drives callbacks from update(dt): first the per-target updates in priority order, then the keyed
 * timers in the order they were added. Targets are plain addresses used as lookup keys and are not
 * dereferenced here. Each has one TargetState with its pause flag and entries, and the entries
 * point back to it, so a removal has to clear both the state and the run list. Callbacks may
 * schedule, remove or pause during a step, because the loops walk snapshots and check the flags
 * before each call.
 */
#include "pf/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace pf {

// Shared with the entries so that a snapshot can still read the pause flag after the target has
// been dropped from targets_.
struct Scheduler::TargetState {
    bool paused = false;
    std::shared_ptr<Update> update;
    std::unordered_map<std::string, std::shared_ptr<Timer>> timers;
};

struct Scheduler::Update {
    void* target;
    int priority;
    std::uint64_t step;  // registration step: not advanced in that step
    SchedulerFunc fn;
    std::shared_ptr<TargetState> state;
    bool removed = false;
};

struct Scheduler::Timer {
    void* target;
    std::string key;
    SchedulerFunc fn;
    double interval;
    double delay;
    unsigned repeat;       // firings after the first, or REPEAT_FOREVER
    unsigned fired = 0;    // firings so far (not counted when repeating forever)
    bool started = false;  // the first threshold has been reached
    double elapsed = 0;    // time towards the next threshold
    double sinceFire = 0;  // time since the previous firing or scheduling
    std::uint64_t step;
    std::shared_ptr<TargetState> state;
    bool removed = false;
};

namespace {

// The flag matters as much as the erase: a running step works on a copy of the list and learns of
// the removal only through it.
template <class Entry>
void eraseEntry(std::vector<std::shared_ptr<Entry>>& entries, const std::shared_ptr<Entry>& entry) {
    entry->removed = true;
    auto it = std::find(entries.begin(), entries.end(), entry);
    if (it != entries.end()) entries.erase(it);
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() { unscheduleAll(); }

// The paused argument counts only for a target seen for the first time; a known target keeps its
// current flag, whatever the caller passes.
std::shared_ptr<Scheduler::TargetState> Scheduler::stateFor(void* target, bool paused) {
    auto it = targets_.find(target);
    if (it != targets_.end()) return it->second;
    auto state = std::make_shared<TargetState>();
    state->paused = paused;
    targets_.emplace(target, state);
    return state;
}

// Drops the state once it holds nothing. A paused target is kept even without entries, so that the
// pause still applies to whatever is scheduled next.
void Scheduler::forgetIfIdle(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    const TargetState& state = *it->second;
    if (!state.paused && !state.update && state.timers.empty()) targets_.erase(it);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc fn) {
    auto state = stateFor(target, paused);
    // One update per target: a second call changes neither priority nor callback until the first
    // is unscheduled.
    if (state->update) return;
    auto entry = std::make_shared<Update>(Update{target, priority, currentStep_, std::move(fn), state});
    state->update = entry;
    // Lower priorities run first, and equal ones in the order they were registered.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(pos, entry);
}

void Scheduler::schedule(SchedulerFunc fn, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    auto state = stateFor(target, paused);
    auto existing = state->timers.find(key);
    // Scheduling a key again changes only the interval. The old callback, delay, repeat count and
    // elapsed time stay, and the new fn is discarded.
    if (existing != state->timers.end()) {
        existing->second->interval = interval;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = std::max(0.0f, interval);
    timer->delay = delay;
    timer->repeat = repeat;
    timer->step = currentStep_;
    timer->state = state;
    state->timers.emplace(key, timer);
    timers_.push_back(timer);
}

void Scheduler::schedule(SchedulerFunc fn, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(fn), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::scheduleOnce(SchedulerFunc fn, void* target, float delay, const std::string& key) {
    schedule(std::move(fn), target, 0, 0, delay, false, key);
}

std::shared_ptr<Scheduler::Timer> Scheduler::findTimer(void* target, const std::string& key) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    auto timer = it->second->timers.find(key);
    return timer == it->second->timers.end() ? nullptr : timer->second;
}

// The caller must hold its own shared pointer, since both containers give up theirs here while the
// timer's key is still being read.
void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer) {
    timer->state->timers.erase(timer->key);
    eraseEntry(timers_, timer);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto timer = findTimer(target, key);
    if (!timer) return;
    removeTimer(timer);
    forgetIfIdle(target);
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second->update) return;
    eraseEntry(updates_, it->second->update);
    it->second->update.reset();
    forgetIfIdle(target);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // This copy keeps the state alive after the map entry goes. The pause flag is forgotten with
    // it, so callers that want to keep a pause must restore it.
    auto state = it->second;
    targets_.erase(it);
    if (state->update) eraseEntry(updates_, state->update);
    state->update.reset();
    auto timers = std::move(state->timers);
    state->timers.clear();
    for (auto& kv : timers) eraseEntry(timers_, kv.second);
}

void Scheduler::unscheduleAll() {
    for (auto& u : updates_) u->removed = true;
    for (auto& t : timers_) t->removed = true;
    updates_.clear();
    timers_.clear();
    for (auto& kv : targets_) {  // entries and their state refer to each other
        kv.second->update.reset();
        kv.second->timers.clear();
    }
    targets_.clear();
    scriptTargets_.clear();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return findTimer(target, key) != nullptr;
}

bool Scheduler::isUpdateScheduled(void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second->update;
}

// Creates the state if needed, so a target can be paused before anything is scheduled for it.
void Scheduler::pauseTarget(void* target) { stateFor(target, true)->paused = true; }

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second->paused = false;
    forgetIfIdle(target);
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second->paused;
}

unsigned Scheduler::scheduleScriptFunc(SchedulerFunc fn, float interval, bool paused) {
    const unsigned id = ++nextScriptId_;
    auto token = std::make_unique<char>();  // a unique address serves as the entry's target
    schedule(std::move(fn), token.get(), interval, REPEAT_FOREVER, 0, paused, "script");
    scriptTargets_.emplace(id, std::move(token));
    return id;
}

void Scheduler::unscheduleScriptEntry(unsigned id) {
    auto it = scriptTargets_.find(id);
    if (it == scriptTargets_.end()) return;
    // The token must outlive its entries: once freed, its address could be handed out again and
    // match another target.
    unscheduleAllForTarget(it->second.get());
    scriptTargets_.erase(it);
}

void Scheduler::update(float dt) {
    runUpdates(dt);
    runTimers(dt);
}

void Scheduler::runUpdates(float dt) {
    // Copying the shared pointers keeps each entry and its callback alive for the whole loop, even
    // if the callback unschedules itself or others.
    const auto snapshot = updates_;
    for (const auto& entry : snapshot) {
        if (entry->removed || entry->step == currentStep_ || entry->state->paused) continue;
        entry->fn(dt);
    }
}

void Scheduler::runTimers(float dt) {
    const auto snapshot = timers_;
    for (const auto& timer : snapshot) {
        if (timer->removed || timer->step == currentStep_ || timer->state->paused) continue;
        advanceTimer(timer, dt);
    }
}

// Fires at most once per call. With interval 1 and steps of 0.4, the third step reaches 1.2,
// passes 1.2 to the callback and carries 0.2 over. A single step of 2.5 also fires once, passes
// 2.5 and keeps 0.5; the skipped firing is not made up.
void Scheduler::advanceTimer(const std::shared_ptr<Timer>& timer, float dt) {
    timer->elapsed += dt;
    timer->sinceFire += dt;
    // A positive delay replaces the interval for the first firing only.
    const double threshold = (!timer->started && timer->delay > 0) ? timer->delay : timer->interval;
    if (timer->elapsed + TIME_EPSILON < threshold) return;

    // The epsilon lets a timer fire slightly below its threshold, where the difference would be
    // negative.
    const double excess = std::max(0.0, timer->elapsed - threshold);
    // With a zero interval fmod would yield NaN, so the remainder is simply cleared.
    timer->elapsed = timer->interval > 0 ? std::fmod(excess, timer->interval) : 0;
    timer->started = true;
    const auto firedDt = static_cast<float>(timer->sinceFire);
    timer->sinceFire = 0;

    const bool forever = timer->repeat == REPEAT_FOREVER;
    // With repeat 2 the timer fires while fired is 0, 1 and 2, three times in all, and the third
    // is the last.
    const bool last = !forever && timer->fired >= timer->repeat;
    if (!forever) ++timer->fired;
    // The final firing removes the timer before calling it, so the callback can schedule the same
    // key afresh. The snapshot in runTimers still holds the timer, so fn remains callable.
    if (last) {
        void* target = timer->target;
        removeTimer(timer);
        forgetIfIdle(target);
    }
    timer->fn(firedDt);
}

}  // namespace pf
