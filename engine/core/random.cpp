/*
 * Draws integers and reals from one 64-bit Mersenne Twister, returning the minimum for an empty
 * range.
 */
#include "engine/core/random.h"

#include <algorithm>

namespace engine {

Random::Random() : engine_(std::random_device{}()) {}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both its ends, hence the - 1, which cannot overflow after the
    // check above.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float Random::Range(float min, float maxInclusive) {
    if (maxInclusive <= min) return min;
    // 53 random bits over 2^53 - 1 steps: both ends can come up.
    constexpr uint64_t kSteps = (uint64_t{1} << 53) - 1;
    double unit = static_cast<double>(engine_() >> 11) / static_cast<double>(kSteps);
    float value = static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * unit);
    // Rounding to float could land just outside the bounds.
    return std::clamp(value, min, maxInclusive);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
