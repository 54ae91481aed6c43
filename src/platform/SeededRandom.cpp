#include "platform/SeededRandom.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    Seed(seed);
}

void SeededRandom::Seed(std::uint64_t seed) {
    // splitmix64 never yields four zero words from one seed, so the state is always valid.
    std::uint64_t x = seed;
    for (std::uint64_t& word : _State) {
        word = SplitMix64(x);
    }
}

std::uint64_t SeededRandom::Next() {
    const std::uint64_t result = RotateLeft(_State[1] * 5, 7) * 9;
    const std::uint64_t t = _State[1] << 17;
    _State[2] ^= _State[0];
    _State[3] ^= _State[1];
    _State[1] ^= _State[2];
    _State[0] ^= _State[3];
    _State[2] ^= t;
    _State[3] = RotateLeft(_State[3], 45);
    return result;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Lemire's multiply-shift with rejection: unbiased for every span up to 2^32 - 1.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    std::uint64_t product = (Next() >> 32) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = (Next() >> 32) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 32));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive)) {
        return minInclusive;
    }
    const double t = Value();
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    // Rounding to float may step just past an end; the range is closed, so clamp.
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    return std::clamp(static_cast<float>(value), low, high);
}

float SeededRandom::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    const std::uint64_t bits = Next() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}
