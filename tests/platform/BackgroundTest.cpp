/*
 * Tests how results of background work get back to the main thread. A ticket is taken with begin,
 * a closure is handed in for it with complete, possibly from another thread, and a later director
 * step runs that closure. Under the virtual clock a step waits for unfinished tickets and delivers
 * in begin order; under the wall clock it delivers what has completed, without waiting. The tests
 * record frame numbers or labels to pin when each closure runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "FrameFixture.h"
#include "pf/base/Background.h"
#include "pf/base/Config.h"
#include "pf/scene/Scheduler.h"

namespace {

class Background : public pf::test::FrameFixture {
protected:
    void TearDown() override {
        // The config is global, so values changed by a test would leak into the next one. They are
        // put back before the base class tears down.
        pf::config().clockMode = pf::ClockMode::Virtual;
        pf::config().httpTransferTimeout = 60.0;
        FrameFixture::TearDown();
    }
};

TEST_F(Background, ResultBegunInStepIsHandledInNextStep) {
    std::atomic<int> computed{0};
    std::vector<std::uint64_t> delivered;
    // At 1/60 s per frame, 0.05 s is three frames, so the work begins in step 3 and its result is
    // due in step 4.
    director()->getScheduler()->scheduleOnce(
        [&](float) { pf::runInBackground([&] { computed = 42; }, [&] { delivered.push_back(frame()); }); },
        this, 0.05f, "start");
    step(3);  // begun in step 3
    EXPECT_TRUE(delivered.empty());
    step();
    EXPECT_EQ(delivered, std::vector<std::uint64_t>{4});
    EXPECT_EQ(computed.load(), 42);
    EXPECT_EQ(pf::AsyncResults::pendingCount(), 0u);
}

TEST_F(Background, ResultsAreDeliveredInBeginOrder) {
    std::vector<int> order;
    const auto first = pf::AsyncResults::begin();
    const auto second = pf::AsyncResults::begin();
    const auto third = pf::AsyncResults::begin();
    std::thread worker([&] {
        // Completed as 3, 1, 2, so only sorting by ticket can give 1, 2, 3.
        pf::AsyncResults::complete(third, [&] { order.push_back(3); });
        pf::AsyncResults::complete(first, [&] { order.push_back(1); });
        pf::AsyncResults::complete(second, [&] { order.push_back(2); });
    });
    step();  // waits for all three, whatever the thread's progress
    worker.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Background, LockstepWaitsForUnfinishedWork) {
    std::atomic<bool> release{false};
    std::vector<std::uint64_t> delivered;
    const auto ticket = pf::AsyncResults::begin();
    std::thread worker([&] {
        while (!release.load()) std::this_thread::yield();
        pf::AsyncResults::complete(ticket, [&] { delivered.push_back(frame()); });
    });
    // The worker must be released before the step. The step blocks on the open ticket, so
    // releasing afterwards would leave both waiting until the timeout.
    release = true;  // the worker may or may not have finished when the step starts
    step();
    worker.join();
    EXPECT_EQ(delivered, std::vector<std::uint64_t>{1});
}

TEST_F(Background, GameDelayDefersDeliveryToFirstStepPastIt) {
    std::vector<std::uint64_t> delivered;
    const auto ticket = pf::AsyncResults::begin();
    pf::AsyncResults::complete(
        ticket, [&] { delivered.push_back(frame()); }, 0.1);
    // Five frames make 5/60 s, about 0.083 s, which is still short of the delay although the
    // ticket is complete.
    step(5);
    EXPECT_TRUE(delivered.empty());
    step();
    EXPECT_EQ(delivered, std::vector<std::uint64_t>{6});  // 6 frames of 1/60 reach 0.1 s
}

TEST_F(Background, UnfinishedTicketIsGivenUpAfterTimeoutAndDeliveredLater) {
    // This ticket stays open during the first step, which would otherwise block for the usual 60
    // s.
    pf::config().httpTransferTimeout = 0.01;
    std::vector<std::uint64_t> delivered;
    const auto ticket = pf::AsyncResults::begin();
    step();
    EXPECT_TRUE(pf::LogRecorder::contains("background: results still unfinished after"));
    // Giving up ends the wait but not the ticket, so a late completion is still accepted and
    // delivered by the next step.
    pf::AsyncResults::complete(ticket, [&] { delivered.push_back(frame()); });
    step();
    EXPECT_EQ(delivered, std::vector<std::uint64_t>{2});
}

TEST_F(Background, SecondCompletionAndPurgedTicketsAreIgnored) {
    int calls = 0;
    const auto ticket = pf::AsyncResults::begin();
    pf::AsyncResults::complete(ticket, [&] { ++calls; });
    // The first completion settles the ticket. If this one replaced it or ran as well, calls would
    // be 10 or 11.
    pf::AsyncResults::complete(ticket, [&] { calls += 10; });
    step();
    EXPECT_EQ(calls, 1);
    const auto purged = pf::AsyncResults::begin();
    pf::AsyncResults::purge();
    EXPECT_EQ(pf::AsyncResults::pendingCount(), 0u);
    // The purge has forgotten this ticket, so the closure is dropped and calls stays 1.
    pf::AsyncResults::complete(purged, [&] { calls += 100; });
    step();
    EXPECT_EQ(calls, 1);
}

TEST_F(Background, WallClockQueuesResultsAsTheyComplete) {
    pf::config().clockMode = pf::ClockMode::Wall;
    std::vector<int> order;
    const auto slow = pf::AsyncResults::begin();
    const auto fast = pf::AsyncResults::begin();
    pf::AsyncResults::complete(fast, [&] { order.push_back(2); });
    step();
    EXPECT_EQ(order, std::vector<int>{2});  // nothing waits for the earlier, unfinished ticket
    pf::AsyncResults::complete(slow, [&] { order.push_back(1); });
    step();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

}  // namespace
