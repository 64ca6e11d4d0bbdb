#pragma once
// The single time source. Wall mode reads the system clock; virtual mode keeps
// its own time, which moves only at the start of each frame step (by dt) and
// through VirtualClock::advance between steps.

#include <cstdint>
#include <ctime>

namespace pf {

class Clock {
public:
    // Microseconds since the epoch (stands in for gettimeofday).
    static std::int64_t nowMicros();
    // Seconds since the epoch (stands in for time()).
    static std::time_t nowSeconds();
    // Local calendar time; under the virtual clock gmtime of t + Config::utcOffsetSeconds.
    static std::tm localTime(std::time_t t);
    static std::tm gmTime(std::time_t t);
    // Exact inverse of localTime (stands in for mktime).
    static std::time_t makeLocalTime(std::tm tm);
    // Seconds on a monotonic scale (virtual time under the virtual clock).
    static double monotonicSeconds();
    static bool isVirtual();
};

class VirtualClock {
public:
    // Moves virtual time forward; ignored (and asserted) in wall mode.
    static void advance(double seconds);
    // Puts virtual time back to Config::virtualStartMicros.
    static void reset();
};

}  // namespace pf
