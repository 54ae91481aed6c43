// IRandom: the game's one random source, seedable so that a headless run repeats exactly.
// The mapping from raw bits to ranges is our own, so results do not depend on the
// standard library the game was built with.
#pragma once

#include <cstdint>

class IRandom {
public:
    virtual ~IRandom() = default;
    virtual void Seed(std::uint64_t seed) = 0;
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range
    // is empty or reversed.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // Uniform float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // Uniform float in [0, 1].
    virtual float Value() = 0;
};
