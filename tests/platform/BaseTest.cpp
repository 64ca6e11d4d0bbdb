// Reference counting, the autorelease pool, the clock, randomness and the log.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/base/Clock.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/base/Random.h"
#include "pf/base/Ref.h"
#include "pf/scene/Scheduler.h"

namespace {

// Reports its own destruction by appending its id to a list, which shows both whether and in what
// order objects die. The list is held by reference and must outlive the object.
class Tracked : public pf::Ref {
public:
    Tracked(int id, std::vector<int>& freed) : id_(id), freed_(freed) {}
    ~Tracked() override { freed_.push_back(id_); }

private:
    int id_;
    std::vector<int>& freed_;
};

class Base : public pf::test::FrameFixture {
protected:
    std::vector<int> freed;
};

TEST_F(Base, PoolDrainsInAutoreleaseOrder) {
    auto* a = new Tracked(1, freed);
    auto* b = new Tracked(2, freed);
    auto* c = new Tracked(3, freed);
    c->autorelease();
    a->autorelease();
    // A new object starts with one reference, so b needs a second one to be pooled twice. The pool
    // then holds c, a, b, b, and b dies only at its last entry, which gives 3, 1, 2.
    b->retain();
    b->autorelease();
    b->autorelease();
    EXPECT_EQ(pf::AutoreleasePool::getInstance().pendingCount(), 4u);
    pf::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(freed, (std::vector<int>{3, 1, 2}));
}

TEST_F(Base, ObjectAutoreleasedDuringDrainWaitsForNextStep) {
    // Pools another object from its destructor, which puts an autorelease in the middle of a
    // drain. The pointer next must be set before the object dies, since it is used unchecked.
    struct Chain : Tracked {
        using Tracked::Tracked;
        Tracked* next = nullptr;
        // This body runs before the base destructor records the id, so next is already in the pool
        // when 1 appears in the list.
        ~Chain() override { next->autorelease(); }
    };
    auto* chain = new Chain(1, freed);
    chain->next = new Tracked(2, freed);
    chain->autorelease();
    // The drain of this step frees the chain only. The object pooled meanwhile stays until the
    // drain of the following step.
    step();
    EXPECT_EQ(freed, std::vector<int>{1});
    step();
    EXPECT_EQ(freed, (std::vector<int>{1, 2}));
}

TEST_F(Base, NothingIsFreedBetweenSteps) {
    (new Tracked(1, freed))->autorelease();
    EXPECT_TRUE(freed.empty());
    step();
    EXPECT_EQ(freed, std::vector<int>{1});
}

TEST_F(Base, StaticStorageIsNeverDeletedAndCannotBeAutoreleased) {
    static std::vector<int> residentFreed;  // outlives `resident`
    static Tracked resident(9, residentFreed);
    // An object with static storage must not be passed to delete, so the mark has to be set before
    // the count can reach zero.
    resident.markStaticStorage();
    // The count goes from 1 to 2 here and then to 1 and 0 with the two releases.
    resident.retain();
    resident.release();
    resident.release();  // reaches zero: kept
    EXPECT_TRUE(residentFreed.empty());
    EXPECT_EQ(resident.getReferenceCount(), 0u);
    resident.autorelease();
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: autorelease of an object with static storage"));
    EXPECT_EQ(pf::AutoreleasePool::getInstance().pendingCount(), 0u);
    resident.release();  // below zero: asserts and does nothing
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: release of an object whose reference count is 0"));
    EXPECT_EQ(resident.getReferenceCount(), 0u);
    resident.retain();  // back to 1 for later runs of the test
}

TEST_F(Base, RefVectorRetainsWhatItHolds) {
    auto* item = new Tracked(1, freed);
    {
        pf::RefVector<Tracked> items;
        items.pushBack(item);
        EXPECT_EQ(item->getReferenceCount(), 2u);
        // Gives up the creation reference, which leaves the vector as the sole owner. The item
        // then dies when the vector goes out of scope.
        item->release();
    }
    EXPECT_EQ(freed, std::vector<int>{1});
}

TEST_F(Base, VirtualClockMovesOnlyAtStepStart) {
    const std::int64_t start = pf::Clock::nowMicros();
    EXPECT_EQ(start, pf::config().virtualStartMicros);
    std::vector<std::int64_t> seen;
    // The clock is read in two phases of one step, the queue and the scheduler. Both must see the
    // full 0.25 s, which shows that time moves before the phases and stands still during them.
    director()->performOnMainThread([&] { seen.push_back(pf::Clock::nowMicros()); });
    director()->getScheduler()->scheduleUpdate(this, 0, false,
                                               [&](float) { seen.push_back(pf::Clock::nowMicros()); });
    director()->step(0.25f);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{start + 250000, start + 250000}));
    EXPECT_EQ(pf::Clock::nowMicros(), start + 250000);
    pf::VirtualClock::advance(1.5);
    // By now 0.25 s and 1.5 s have been added, 1750000 microseconds in all. nowSeconds cuts this
    // down to whole seconds, while monotonicSeconds keeps the fraction.
    EXPECT_EQ(pf::Clock::nowSeconds(), (start + 1750000) / 1000000);
    EXPECT_DOUBLE_EQ(pf::Clock::monotonicSeconds(), (start + 1750000) / 1e6);
}

TEST_F(Base, LocalTimeAndMakeLocalTimeAreInverse) {
    struct Case {
        int offset;
        std::time_t t;
        int hour;
    };
    // 1798761600 is a midnight in UTC, so the first two hours equal the offsets. The third case
    // starts at 01:00 UTC, and five hours less is 20:00 on the day before, which covers a change
    // of date.
    const Case cases[] = {{0, 1798761600, 0}, {8 * 3600, 1798761600, 8}, {-5 * 3600, 1798761600 + 3600, 20}};
    // Restored at the end because the config is global. The EXPECT macros do not leave the
    // function, so a failed case does not skip the restore.
    const int saved = pf::config().utcOffsetSeconds;
    for (const Case& c : cases) {
        // Both conversions take the offset from the config, so it must be set before either is
        // called.
        pf::config().utcOffsetSeconds = c.offset;
        const std::tm local = pf::Clock::localTime(c.t);
        EXPECT_EQ(local.tm_hour, c.hour) << c.offset;
        EXPECT_EQ(pf::Clock::makeLocalTime(local), c.t) << c.offset;
        // The UTC conversion must give the same hour whatever offset is configured.
        EXPECT_EQ(pf::Clock::gmTime(c.t).tm_hour, static_cast<int>((c.t / 3600) % 24));
    }
    pf::config().utcOffsetSeconds = saved;
}

TEST_F(Base, RandomIntFollowsPinnedFormula) {
    pf::Random::reseed();
    // Runs in step with the generator under test, starting from the same seed. Each randomInt call
    // must use up exactly one 64-bit value, even for {7, 7} where the result is fixed, or the
    // later cases would no longer match.
    std::mt19937_64 reference(1);
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 9}, {-5, 5}, {7, 7}, {1, 1000000}};
    for (const Case& c : cases) {
        // Both bounds are included: -5 to 5 gives a span of 11, and remainders 0 to 10 map to -5
        // to 5.
        const auto span = static_cast<std::uint64_t>(c.b - c.a + 1);
        const int expected = c.a + static_cast<int>(reference() % span);
        EXPECT_EQ(pf::Random::randomInt(c.a, c.b), expected);
    }
    // Dropping 33 of 64 bits leaves 31, so the value fits into an int and is not negative.
    EXPECT_EQ(pf::Random::cRand(), static_cast<int>(reference() >> 33));
}

TEST_F(Base, RandomIntWithReversedBoundsAssertsAndReturnsLowerArgument) {
    EXPECT_EQ(pf::Random::randomInt(10, 3), 10);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: randomInt with b < a"));
}

TEST_F(Base, AssertionLogsMessageThenFileFunctionAndLine) {
    // Must stay directly above the assertion, because the expected line number is counted from
    // here.
    const int line = __LINE__ + 1;
    PF_ASSERT(1 + 1 == 3, "arithmetic");
    const auto lines = pf::LogRecorder::lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Assert failed: arithmetic");
    // The path is logged without its extension. TestBody is the function that GoogleTest generates
    // for the body of a test.
    EXPECT_EQ(lines[1], "E/assert: tests/platform/BaseTest function:TestBody line:" + std::to_string(line));
    pf::LogRecorder::clear();
    // An empty message still gives both lines, the first ending right after the colon and space.
    pf::logAssert("Classes/Net/HttpMessageHandler", "onHttpRequestCompleted", 120, "");
    EXPECT_EQ(
        pf::LogRecorder::lines(),
        (std::vector<std::string>{"Assert failed: ",
                                  "E/assert: Classes/Net/HttpMessageHandler function:onHttpRequestCompleted "
                                  "line:120"}));
    // A condition that holds logs nothing, so the count stays at the two lines written by
    // logAssert.
    PF_ASSERT(true, "never logged");
    EXPECT_EQ(pf::LogRecorder::lines().size(), 2u);
}

TEST_F(Base, LogTruncatesInsteadOfOverflowing) {
    const std::string huge(40000, 'x');
    pf::log("%s", huge.c_str());
    pf::alog(pf::LOG_DEBUG, "main", "text %d", 5);
    const auto lines = pf::LogRecorder::lines();
    ASSERT_EQ(lines.size(), 2u);
    // A message is cut to 16383 characters, one less than 16 KiB, and still logged as a single
    // line.
    EXPECT_EQ(lines[0].size(), 16u * 1024 - 1);
    EXPECT_EQ(lines[1], "D/main: text 5");
}

}  // namespace
