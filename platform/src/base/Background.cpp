/*
 * Runs work on a small thread pool and brings the results back to the main thread. A ticket is
 * taken with begin before the work starts, complete stores or posts its callback, and deliverDue
 * hands over stored callbacks whose time has come. In lockstep mode delivery waits for the tickets
 * of earlier steps, so the step of delivery does not depend on thread timing unless the wait times
 * out. The ticket map is shared between threads and guarded by one mutex.
 */
#include "pf/base/Background.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "pf/base/Clock.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scheduler.h"

namespace pf {
namespace {

// Two long jobs occupy the whole pool; further jobs then wait in the queue.
constexpr int kPoolThreads = 2;

struct PendingResult {
    std::uint64_t step = 0;  // director step when the ticket began
    double beginTime = 0;    // Clock::monotonicSeconds() at begin
    // Set by complete when the result is held back for deliverDue; delay and onMain mean something
    // only from then on.
    bool done = false;
    // Seconds counted from beginTime, not from completion, so time spent working uses up part of
    // the delay.
    double delay = 0;
    std::function<void()> onMain;
};

struct ResultState {
    std::mutex mutex;
    std::condition_variable completed;
    std::map<AsyncResults::Ticket, PendingResult> pending;  // ordered by begin
    AsyncResults::Ticket nextTicket = 0;
};

ResultState& results() {
    static ResultState* state = new ResultState;  // used by detached workers until exit
    return *state;
}

// Both are needed: the setting alone has no effect while the clock is not virtual.
bool lockstepActive() { return config().lockstep && Clock::isVirtual(); }

// A fixed pool of detached workers taking jobs in submission order.
class WorkerPool {
public:
    WorkerPool() {
        for (int i = 0; i < kPoolThreads; ++i) std::thread([this] { work(); }).detach();
    }

    void submit(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        available_.notify_one();
    }

private:
    // Loop of one worker thread. An exception leaving a job would end the process, which is why
    // runInBackground wraps the work in runGuarded.
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // The condition covers spurious wakeups and jobs queued before this thread began
                // to wait.
                available_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs after the lock is released, so the other worker and submit are not held up by a
            // long job.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable available_;
    std::deque<std::function<void()>> jobs_;
};

WorkerPool& pool() {
    static WorkerPool* workers = new WorkerPool;  // its threads run until the process exits
    return *workers;
}

// Tickets begun in the current step do not count: at step 11 an unfinished ticket from step 10
// blocks, one from step 11 does not.
bool allBegunBeforeDone(const ResultState& state, std::uint64_t step) {
    for (const auto& kv : state.pending)
        if (kv.second.step < step && !kv.second.done) return false;
    return true;
}

void waitForEarlierTickets(ResultState& state, std::unique_lock<std::mutex>& lock, std::uint64_t step) {
    const double timeout = config().httpTransferTimeout;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    // Waiting releases the mutex, so workers can enter complete and wake this thread. After the
    // timeout the unfinished tickets stay in the map for a later delivery.
    if (state.completed.wait_until(lock, deadline, [&] { return allBegunBeforeDone(state, step); })) return;
    log("background: results still unfinished after %.0f s; going on without them", timeout);
}

// A failing task is logged; its completion is still delivered so nothing waits for it.
void runGuarded(const std::function<void()>& work) {
    if (!work) return;
    try {
        work();
    } catch (const std::exception& e) {
        log("background: task failed: %s", e.what());
    } catch (...) {
        log("background: task failed");
    }
}

}  // namespace

// Takes a ticket and notes the step and time at which the work began; call it before handing the
// work to another thread, as runInBackground does.
AsyncResults::Ticket AsyncResults::begin() {
    const std::uint64_t step = Director::getInstance()->getTotalFrames();
    const double now = Clock::monotonicSeconds();
    ResultState& state = results();
    std::lock_guard<std::mutex> lock(state.mutex);
    const Ticket ticket = ++state.nextTicket;
    PendingResult& result = state.pending[ticket];
    result.step = step;
    result.beginTime = now;
    return ticket;
}

void AsyncResults::complete(Ticket ticket, std::function<void()> onMain, double gameDelaySeconds) {
    ResultState& state = results();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        auto it = state.pending.find(ticket);
        // A ticket that was purged or already completed is ignored and its callback dropped.
        if (it == state.pending.end() || it->second.done) return;
        // Held back when the delivery step must be fixed or a delay was asked for; otherwise the
        // callback goes straight to the main thread below.
        if (lockstepActive() || gameDelaySeconds > 0) {
            it->second.done = true;
            it->second.delay = gameDelaySeconds;
            it->second.onMain = std::move(onMain);
            state.completed.notify_all();
            return;
        }
        state.pending.erase(it);
    }
    // Posted after the lock is released, so the mutex is not held while the director's code runs.
    Director::getInstance()->performOnMainThread(std::move(onMain));
}

std::size_t AsyncResults::pendingCount() {
    ResultState& state = results();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.pending.size();
}

// Passes on the callbacks that are due at this step. They are collected under the lock in ticket
// order, so they are posted in the order of begin, not of completion.
void AsyncResults::deliverDue(std::uint64_t step) {
    ResultState& state = results();
    const bool lockstep = lockstepActive();
    std::vector<std::function<void()>> due;
    {
        std::unique_lock<std::mutex> lock(state.mutex);
        if (lockstep) waitForEarlierTickets(state, lock, step);
        const double now = Clock::monotonicSeconds();
        for (auto it = state.pending.begin(); it != state.pending.end();) {
            const PendingResult& r = it->second;
            // In lockstep a result goes out at the earliest one step after its begin, even if the
            // work finished at once.
            const bool eligible = r.done && (!lockstep || r.step < step);
            // With beginTime 5.0 and delay 0.5 the entry stays at 5.4 and goes out at 5.5; the
            // tolerance absorbs rounding in the sums.
            if (!eligible || now + TIME_EPSILON < r.beginTime + r.delay) {
                ++it;
                continue;
            }
            due.push_back(std::move(it->second.onMain));
            it = state.pending.erase(it);
        }
    }
    // Posted outside the lock, so a callback that begins or completes a ticket cannot block on a
    // mutex held here.
    for (auto& fn : due) Director::getInstance()->performOnMainThread(std::move(fn));
}

// Forgets the open tickets. Work already running goes on, but its complete finds no ticket and
// delivers nothing.
void AsyncResults::purge() {
    ResultState& state = results();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.pending.clear();
}

void runInBackground(std::function<void()> work, std::function<void()> doneOnMain) {
    // Taken on the calling thread before the job is queued, so the ticket carries the step of the
    // request and not the step in which a worker gets to it.
    const AsyncResults::Ticket ticket = AsyncResults::begin();
    pool().submit([ticket, work = std::move(work), done = std::move(doneOnMain)]() mutable {
        runGuarded(work);
        AsyncResults::complete(ticket, std::move(done));
    });
}

}  // namespace pf
