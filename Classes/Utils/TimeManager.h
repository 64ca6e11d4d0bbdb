#pragma once
// An elapsed-time counter on the game's clock (pf::Clock, so driven time in tests), kept
// in 64-bit microseconds. Nothing in the game uses it yet. Any one thread.

#include <cstdint>

class TimeManager {
public:
    // Starts counting now.
    TimeManager();
    virtual ~TimeManager() = default;

    // Starts counting again from now.
    void reset();
    // Time since construction or the last reset, truncated to the unit; 0 when the clock
    // has been set back before the start.
    std::uint64_t get_micro_seconds() const;
    std::uint64_t get_milli_seconds() const;
    std::uint64_t get_seconds() const;

private:
    std::int64_t startMicros_ = 0;
};
