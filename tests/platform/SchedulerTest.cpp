/*
 * Pins down when scheduler callbacks run and what dt they get, by stepping a frame fixture and
 * recording frame() or a label inside the callbacks. Entries are found again by target address and
 * string key, or by a returned id for script entries. Within a step the updates run by priority,
 * then the timers in order of first registration. Expected frame numbers count from 1 at 60 steps
 * per second, so 0.1 s is 6 frames. The recording vectors are locals captured by reference, so the
 * callbacks must not run after their test body ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/scene/Scheduler.h"

namespace {

using pf::REPEAT_FOREVER;

// The fixture shares its name with the class under test, so that class has to be written
// pf::Scheduler in here.
class Scheduler : public pf::test::FrameFixture {
protected:
    pf::Scheduler* scheduler() const { return director()->getScheduler(); }
    // Only the addresses count: they serve as two distinct targets, and the values are not read.
    int targetA = 0, targetB = 0;
};

TEST_F(Scheduler, UpdateRegisteredBetweenStepsRunsNextStepWithFullDt) {
    std::vector<std::pair<std::uint64_t, float>> calls;
    // Three empty steps come first, so an entry wrongly charged for earlier time would show a dt
    // of several frames in step 4.
    step(3);
    scheduler()->scheduleUpdate(&targetA, 0, false, [&](float dt) { calls.emplace_back(frame(), dt); });
    step(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 4u);
    EXPECT_FLOAT_EQ(calls[0].second, kFrame);
    EXPECT_EQ(calls[1].first, 5u);
}

TEST_F(Scheduler, EntryRegisteredDuringStepFirstAdvancesNextStep) {
    std::vector<std::pair<std::uint64_t, float>> inner;
    // With delay 0 the outer timer fires in step 1 and registers the inner one from inside the
    // timer phase. Of the three steps the inner timer therefore gets two, steps 2 and 3.
    scheduler()->scheduleOnce(
        [&](float) {
            scheduler()->schedule([&](float dt) { inner.emplace_back(frame(), dt); }, &targetB, 0, false,
                                  "inner");
        },
        &targetA, 0, "outer");
    step(3);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0].first, 2u);  // outer fired in step 1
    EXPECT_FLOAT_EQ(inner[0].second, kFrame);
}

TEST_F(Scheduler, ThirtySixStepsReachPointSixExactly) {
    std::vector<std::uint64_t> fired;
    scheduler()->scheduleOnce([&](float) { fired.push_back(frame()); }, &targetA, 0.6f, "once");
    // 0.6 s is 36 frames of 1/60 s. A sum of float frames can land slightly beside 0.6, so both
    // sides are checked: nothing after 35 steps, one firing in step 36.
    step(35);
    EXPECT_TRUE(fired.empty());
    step(1);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{36});
}

TEST_F(Scheduler, FiringFramesPerIntervalDelayAndRepeat) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::vector<std::uint64_t> expected;
    };
    // An interval of 1/24 s is 2.5 frames: the first firing comes in step 3 with half a frame left
    // over, the next in step 5 (0.5 + 2 = 2.5), then in 8 and 10. A repeat of 2 gives three
    // firings, and running on to step 30 shows that no fourth follows. A 1 s delay puts the first
    // firing at frame 60, and 0.5 s adds 30 frames each time after that.
    const Case cases[] = {
        {"every 0.1 s", 0.1f, REPEAT_FOREVER, 0, 20, {6, 12, 18}},
        {"interval 0 runs every step", 0, REPEAT_FOREVER, 0, 4, {1, 2, 3, 4}},
        {"shorter than dt: once per step", 0.01f, REPEAT_FOREVER, 0, 3, {1, 2, 3}},
        {"1/24 s alternates 3 and 2 frames", 1.0f / 24, REPEAT_FOREVER, 0, 12, {3, 5, 8, 10}},
        {"repeat counts firings after the first", 0.05f, 2, 0, 30, {3, 6, 9}},
        {"delay first, then the interval", 0.5f, REPEAT_FOREVER, 1.0f, 120, {60, 90, 120}},
    };
    for (const Case& c : cases) {
        // Sets up afresh for this case, because the expected lists count frames from 1. The cases
        // share one target and key, so a timer left from the case before would only have its
        // interval changed.
        SetUp();
        std::vector<std::uint64_t> fired;
        scheduler()->schedule([&](float) { fired.push_back(frame()); }, &targetA, c.interval, c.repeat,
                              c.delay, false, "t");
        step(c.frames);
        EXPECT_EQ(fired, c.expected) << c.name;
    }
}

TEST_F(Scheduler, FiringReceivesTimeSincePreviousFiring) {
    std::vector<float> dts;
    scheduler()->schedule([&](float dt) { dts.push_back(dt); }, &targetA, 0.01f, false, "fast");
    scheduler()->schedule([&](float dt) { dts.push_back(dt); }, &targetB, 0.1f, false, "slow");
    step(6);
    // Six calls from the fast timer, one per step, plus one from the slow timer in step 6. The
    // fast timer was registered first, so the slow call is the last element.
    ASSERT_EQ(dts.size(), 7u);
    EXPECT_FLOAT_EQ(dts[0], kFrame);  // the 0.01 s timer gets the real elapsed dt
    EXPECT_NEAR(dts[6], 0.1f, 1e-5);  // the 0.1 s timer gets six frames' worth
}

TEST_F(Scheduler, OrderIsUpdatesByPriorityThenTimersByFirstRegistration) {
    std::vector<std::string> order;
    // Used as target addresses only. The first two carry both a timer and an update, which shows
    // that the two phases are ordered independently.
    int t1, t2, t3;
    scheduler()->schedule([&](float) { order.push_back("timer-x"); }, &t1, 0, false, "x");
    scheduler()->schedule([&](float) { order.push_back("timer-y"); }, &t2, 0, false, "y");
    scheduler()->scheduleUpdate(&t1, 1, false, [&](float) { order.push_back("update+1"); });
    scheduler()->scheduleUpdate(&t2, 0, false, [&](float) { order.push_back("update0a"); });
    scheduler()->scheduleUpdate(&t3, -5, false, [&](float) { order.push_back("update-5"); });
    scheduler()->scheduleUpdate(&targetA, 0, false, [&](float) { order.push_back("update0b"); });
    // Rescheduling "x" keeps its place in front of "y".
    scheduler()->schedule([&](float) { order.push_back("ignored"); }, &t1, 0, false, "x");
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"update-5", "update0a", "update0b", "update+1", "timer-x",
                                               "timer-y"}));
}

TEST_F(Scheduler, SecondScheduleUpdateForTargetIsIgnored) {
    int first = 0, second = 0;
    scheduler()->scheduleUpdate(&targetA, 0, false, [&](float) { ++first; });
    // The lower priority would put this update first if it replaced the other or was added beside
    // it; the counts show that it does neither.
    scheduler()->scheduleUpdate(&targetA, -1, false, [&](float) { ++second; });
    step(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

TEST_F(Scheduler, OneShotRemovedBeforeCallback) {
    std::vector<std::uint64_t> fired;
    // Starts as true so that the later check can pass only if the callback ran and found its own
    // key already gone.
    bool scheduledInside = true;
    std::function<void(float)> once = [&](float) {
        fired.push_back(frame());
        scheduledInside = scheduler()->isScheduled("again", &targetA);
        // The key is free at this point, so this makes a new timer instead of changing an old one.
        // The size check stops the chain after the second firing, at frame 6 + 6 = 12.
        if (fired.size() < 2) scheduler()->scheduleOnce(once, &targetA, 0.1f, "again");
    };
    scheduler()->scheduleOnce(once, &targetA, 0.1f, "again");
    step(20);
    EXPECT_FALSE(scheduledInside);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{6, 12}));  // the fresh timer starts over
    EXPECT_FALSE(scheduler()->isScheduled("again", &targetA));
}

TEST_F(Scheduler, ReschedulingExistingKeyChangesOnlyItsInterval) {
    std::vector<std::uint64_t> fired;
    auto record = [&](float) { fired.push_back(frame()); };
    scheduler()->schedule(record, &targetA, 1.0f, false, "k");
    step(30);  // 0.5 s accumulated
    // The empty callback would leave nothing in the list if it took over, so a recorded firing
    // proves that the original one is still in use.
    scheduler()->schedule([](float) {}, &targetA, 0.25f, false, "k");
    step(1);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{31});  // elapsed kept, original callback kept
    // The excess (0.5167 - 0.25) is kept below one interval: one frame carries over.
    step(14);
    // 0.25 s is 15 frames: the one carried over plus these 14, which gives frame 45.
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{31, 45}));
}

TEST_F(Scheduler, PausedTargetNeitherRunsNorAccumulates) {
    std::vector<std::uint64_t> fired;
    int updates = 0;
    scheduler()->schedule([&](float) { fired.push_back(frame()); }, &targetA, 0.1f, false, "k");
    scheduler()->scheduleUpdate(&targetA, 0, false, [&](float) { ++updates; });
    step(3);
    scheduler()->pauseTarget(&targetA);
    EXPECT_TRUE(scheduler()->isTargetPaused(&targetA));
    // 30 steps would be enough for five firings if paused time counted.
    step(30);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(updates, 3);
    scheduler()->resumeTarget(&targetA);
    step(3);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{36});  // 3 + 3 frames of running time
}

TEST_F(Scheduler, EntriesAddedWhilePausedStartPaused) {
    int calls = 0;
    // The target has no entries yet, so the pause must be remembered for the address itself. Both
    // entries below pass false for paused and still have to wait for resumeTarget.
    scheduler()->pauseTarget(&targetA);
    scheduler()->schedule([&](float) { ++calls; }, &targetA, 0, false, "k");
    scheduler()->scheduleUpdate(&targetA, 0, false, [&](float) { ++calls; });
    step(5);
    EXPECT_EQ(calls, 0);
    scheduler()->resumeTarget(&targetA);
    step();
    EXPECT_EQ(calls, 2);
}

TEST_F(Scheduler, PausedArgumentPausesNewTarget) {
    int calls = 0;
    // The paused flag is given with a single timer, yet it marks the whole target, as
    // isTargetPaused shows.
    scheduler()->schedule([&](float) { ++calls; }, &targetA, 0, true, "k");
    step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(scheduler()->isTargetPaused(&targetA));
}

TEST_F(Scheduler, UnscheduledDuringPhaseNeverRunsAgain) {
    std::vector<std::string> order;
    // Timer "a" would remove "b", but it does not get to run: the update phase comes first and
    // drops it. That is why "b" appears in both steps.
    scheduler()->schedule(
        [&](float) {
            order.push_back("a");
            scheduler()->unschedule("b", &targetB);
            scheduler()->unscheduleUpdate(&targetA);
        },
        &targetA, 0, false, "a");
    scheduler()->schedule([&](float) { order.push_back("b"); }, &targetB, 0, false, "b");
    // Priority 0 runs ahead of the priority 1 update of A, so the removal happens in the phase
    // that would have run that update.
    scheduler()->scheduleUpdate(&targetB, 0, false, [&](float) {
        order.push_back("u");
        scheduler()->unscheduleAllForTarget(&targetA);
    });
    scheduler()->scheduleUpdate(&targetA, 1, false, [&](float) { order.push_back("never"); });
    step(2);
    // The update of B removes A entirely (its update and timer "a") before they run.
    EXPECT_EQ(order, (std::vector<std::string>{"u", "b", "u", "b"}));
}

TEST_F(Scheduler, TimerUnschedulingALaterTimerPreventsItsRun) {
    std::vector<std::string> order;
    // "a" is registered first and so runs before "b" in the same phase. In step 2 it unschedules a
    // key that is already gone, and the timer still keeps running.
    scheduler()->schedule(
        [&](float) {
            order.push_back("a");
            scheduler()->unschedule("b", &targetB);
        },
        &targetA, 0, false, "a");
    scheduler()->schedule([&](float) { order.push_back("b"); }, &targetB, 0, false, "b");
    step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a"}));
}

TEST_F(Scheduler, TimerRemovingItselfStopsAtOnce) {
    int calls = 0;
    scheduler()->schedule(
        [&](float) {
            ++calls;
            // The timer removes its own entry while its callback is executing; the two further
            // steps show that it is not called again.
            scheduler()->unschedule("self", &targetA);
        },
        &targetA, 0, false, "self");
    step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Scheduler, ScriptEntriesFollowTheSameRules) {
    std::vector<std::uint64_t> fired;
    const unsigned id =
        scheduler()->scheduleScriptFunc([&](float) { fired.push_back(frame()); }, 0.1f, false);
    // A second entry with the same interval checks that ids are distinct; script entries have no
    // target or key, so the id is the handle for removal.
    const unsigned other = scheduler()->scheduleScriptFunc([](float) {}, 0.1f, false);
    EXPECT_NE(id, other);
    step(12);
    // Removed after its second firing at frame 12; left in place, it would fire again at 18 and
    // 24.
    scheduler()->unscheduleScriptEntry(id);
    step(12);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{6, 12}));
}

}  // namespace
