// A seedable random source: integers from a half-open range, reals from a closed one.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    Random();  // seeded from the system's entropy
    explicit Random(uint64_t seed) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }
    // min <= n < maxExclusive; min when the range is empty.
    int Range(int min, int maxExclusive);
    // min <= x <= maxInclusive.
    float Range(float min, float maxInclusive);

    // The app's shared source.
    static Random& Shared();

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
