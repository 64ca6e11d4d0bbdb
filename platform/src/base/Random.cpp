/*
 * Draws every number from one shared 64-bit Mersenne Twister, seeded on first use. A configured
 * seed comes first, then a fixed one in virtual time so that runs repeat, and otherwise the time
 * of day.
 */
#include "pf/base/Random.h"

#include <sys/time.h>

#include <random>

#include "pf/base/Clock.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"

namespace pf {
namespace {

std::uint64_t configuredSeed() {
    if (config().randomSeed) return *config().randomSeed;
    if (Clock::isVirtual()) return 1;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<std::uint64_t>(tv.tv_sec) * 1000000u + static_cast<std::uint64_t>(tv.tv_usec);
}

std::mt19937_64& engine() {
    static std::mt19937_64 generator(configuredSeed());
    return generator;
}

}  // namespace

std::uint64_t Random::next() { return engine()(); }

int Random::randomInt(int a, int b) {
    if (b < a) {
        PF_ASSERT(false, "randomInt with b < a");
        return a;
    }
    // Widened before subtracting, so even the full int range cannot overflow. For a = -2 and b = 3
    // the span is 6, and remainders 0 to 5 map to -2 to 3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(next() % span));
}

// Keeps the top 31 of 64 bits, so the result is never negative.
int Random::cRand() { return static_cast<int>(next() >> 33); }

void Random::cSrand(unsigned seed) { engine().seed(seed); }

void Random::reseed() { engine().seed(configuredSeed()); }

}  // namespace pf
