/*
 * Answers time queries from one of two sources, chosen on each call by the configured clock mode:
 * the system clocks, or a virtual microsecond counter. In virtual mode, wall and monotonic time
 * both read that one counter, which after its first read moves only through VirtualClock. Local
 * time then uses the configured UTC offset instead of the host's time zone.
 */
#include "pf/base/Clock.h"

#include <sys/time.h>

#include <atomic>
#include <chrono>

#include "pf/base/Config.h"
#include "pf/base/Log.h"

namespace pf {
namespace {

// Virtual time in microseconds; -1 until first read (then Config::virtualStartMicros).
std::atomic<std::int64_t>& virtualMicros() {
    static std::atomic<std::int64_t> micros{-1};
    return micros;
}

std::int64_t currentVirtualMicros() {
    auto& v = virtualMicros();
    std::int64_t now = v.load();
    if (now >= 0) return now;
    std::int64_t start = config().virtualStartMicros;
    // If another thread has set the counter in the meantime, the exchange fails and that value
    // stays; the reload returns whichever won.
    v.compare_exchange_strong(now, start);
    return v.load();
}

}  // namespace

bool Clock::isVirtual() { return config().clockMode == ClockMode::Virtual; }

std::int64_t Clock::nowMicros() {
    if (isVirtual()) return currentVirtualMicros();
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<std::int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

std::time_t Clock::nowSeconds() {
    const std::int64_t micros = nowMicros();
    return static_cast<std::time_t>(micros / 1000000);
}

std::tm Clock::localTime(std::time_t t) {
    std::tm out{};
    if (isVirtual()) {
        // Shifting first and then splitting as UTC gives local fields: with an offset of 3600, t =
        // 0 reads as 01:00.
        const std::time_t shifted = t + config().utcOffsetSeconds;
        gmtime_r(&shifted, &out);
    } else {
        localtime_r(&t, &out);
    }
    return out;
}

std::tm Clock::gmTime(std::time_t t) {
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

std::time_t Clock::makeLocalTime(std::tm tm) {
    if (!isVirtual()) return mktime(&tm);
    // Inverse of localTime: 01:00 on the first day of the epoch with an offset of 3600 gives 3600
    // - 3600 = 0.
    return timegm(&tm) - config().utcOffsetSeconds;
}

double Clock::monotonicSeconds() {
    if (isVirtual()) return static_cast<double>(currentVirtualMicros()) / 1e6;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void VirtualClock::advance(double seconds) {
    if (!Clock::isVirtual()) {
        PF_ASSERT(false, "VirtualClock::advance in wall-clock mode");
        return;
    }
    // Puts the start time in the counter first; otherwise the addition would build on the -1
    // marker.
    currentVirtualMicros();
    // The cast truncates, so half a microsecond away from zero is added to round to nearest: 1.6
    // becomes 2.1 and then 2.
    virtualMicros().fetch_add(static_cast<std::int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5)));
}

void VirtualClock::reset() { virtualMicros().store(config().virtualStartMicros); }

}  // namespace pf
