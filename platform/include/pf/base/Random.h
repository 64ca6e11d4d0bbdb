#pragma once
// One process-wide mt19937_64, seeded once from Config::randomSeed, otherwise
// the wall clock (1 under the virtual clock). Main thread only.

#include <cstdint>

namespace pf {

class Random {
public:
    static std::uint64_t next();
    // a + next() % (b - a + 1), both ends included; b < a asserts and gives a.
    static int randomInt(int a, int b);
    // Stand-ins for C rand()/srand(): next() >> 33, and a reseed.
    static int cRand();
    static void cSrand(unsigned seed);
    // Reseeds from the configuration (tests call it to repeat a sequence).
    static void reseed();
};

}  // namespace pf
