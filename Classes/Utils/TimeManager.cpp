/*
 * Measures time from a stored start reading. The coarser units divide the microsecond result, so
 * they share its guard against a clock set back: 1999999 microseconds give 1999 milliseconds and 1
 * second.
 */
#include "Utils/TimeManager.h"

#include "pf/base/Clock.h"

TimeManager::TimeManager() { reset(); }

void TimeManager::reset() { startMicros_ = pf::Clock::nowMicros(); }

std::uint64_t TimeManager::get_micro_seconds() const {
    const std::int64_t now = pf::Clock::nowMicros();
    return now > startMicros_ ? static_cast<std::uint64_t>(now - startMicros_) : 0;
}

std::uint64_t TimeManager::get_milli_seconds() const { return get_micro_seconds() / 1000; }

std::uint64_t TimeManager::get_seconds() const { return get_micro_seconds() / 1000000; }
