// The elapsed-time counter on the driven clock, in 64-bit microseconds.

#include <gtest/gtest.h>

#include "Utils/TimeManager.h"
#include "pf/base/Clock.h"

namespace {

TEST(TimeManager, CountsDrivenTimeSinceConstructionAndReset) {
    pf::VirtualClock::reset();
    TimeManager timer;
    EXPECT_EQ(timer.get_micro_seconds(), 0u);
    pf::VirtualClock::advance(5000.0 + 0.25);  // past 2^32 microseconds (about 4295 s)
    EXPECT_EQ(timer.get_micro_seconds(), 5000250000u);
    EXPECT_EQ(timer.get_milli_seconds(), 5000250u);
    EXPECT_EQ(timer.get_seconds(), 5000u);
    timer.reset();
    // 1500 microseconds read as 1 millisecond and 0 seconds: the coarser units truncate.
    pf::VirtualClock::advance(0.0015);
    EXPECT_EQ(timer.get_micro_seconds(), 1500u);
    EXPECT_EQ(timer.get_milli_seconds(), 1u);
    EXPECT_EQ(timer.get_seconds(), 0u);
    // The clock now stands 5000.25 s before the mark set by the timer's reset, so an unchecked
    // unsigned subtraction would give a huge count.
    pf::VirtualClock::reset();
    EXPECT_EQ(timer.get_micro_seconds(), 0u) << "a clock set back reads 0, not a wrapped count";
}

}  // namespace
