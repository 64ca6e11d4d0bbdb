#pragma once
// Work off the main thread, and the in-order delivery of its results.
//
// Every asynchronous operation (background task, HTTP transfer, download, texture load)
// takes a ticket when it starts and completes it, from any thread, with the closure to
// run on the main thread. Delivery goes through the director's run-on-main queue:
// - Wall clock: a result is queued as soon as it completes (after its game-time delay).
// - Lockstep (Config::lockstep under the virtual clock): phase 2 of step S first waits
//   in real time, at most Config::httpTransferTimeout, for every ticket begun before
//   step S, then queues the results in begin order. A result with a game-time delay is
//   queued at the first step whose virtual time reaches its begin time + delay. So a
//   result begun in step N is handled in step N+1, and runs repeat exactly.

#include <cstdint>
#include <functional>

namespace pf {

// Runs `work` on a 2-thread pool, then delivers `doneOnMain` (may be empty) on the main
// thread as an AsyncResults ticket. Callable from any thread. Objects `work` touches
// must be kept alive by the caller until `doneOnMain` runs.
void runInBackground(std::function<void()> work, std::function<void()> doneOnMain);

class AsyncResults {
public:
    using Ticket = std::uint64_t;

    // Starts an operation; stamps it with the current step and clock. Any thread.
    static Ticket begin();
    // Ends it: `onMain` (may be empty) runs in phase 2 per the rules above, no earlier
    // than `gameDelaySeconds` of clock time after begin(). Any thread; once per ticket;
    // an unknown or already completed ticket is ignored. Every begun ticket must be
    // completed, also on failure, or lockstep waits for it up to the timeout each step.
    static void complete(Ticket ticket, std::function<void()> onMain, double gameDelaySeconds = 0);

    // Tickets begun and not yet delivered to the main queue.
    static std::size_t pendingCount();

    // Director phase 2: waits (lockstep) and moves the due results into the main queue.
    static void deliverDue(std::uint64_t step);
    // Drops every undelivered result; their later completions are ignored.
    static void purge();
};

}  // namespace pf
