// SeededRandom: the game's random source, xoshiro256** seeded through splitmix64. Both
// generators and the mapping to ranges are written out here, so one seed gives the same
// stream with every compiler and standard library.
#pragma once

#include <array>
#include <cstdint>

#include "platform/IRandom.h"

class SeededRandom : public IRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 0);

    void Seed(std::uint64_t seed) override;
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;

    // The next raw 64 bits of the stream.
    std::uint64_t Next();

private:
    std::array<std::uint64_t, 4> _State{};
};
