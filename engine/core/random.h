#pragma once
// The one seedable uniform generator. Tests and automation seed it, so runs repeat.

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Integer in [min, maxExclusive); answers min when maxExclusive <= min.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // Float in [min, max], both ends included (order of the ends does not matter).
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();
    // The next raw 64-bit value.
    static uint64_t Next();
};

}  // namespace engine
