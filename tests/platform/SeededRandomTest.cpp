/*
 * Pins down the behaviour of SeededRandom from the raw 64-bit stream up to the integer and float
 * ranges built on it. Fixed seeds make each run draw the same values, so even the statistical
 * checks give the same result every time. The first tests compare against exact numbers, and the
 * later ones check bounds, spread and odd arguments. Integer ranges leave out their upper end,
 * while float ranges may include it.
 */
#include "platform/SeededRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Reference values computed by an independent implementation of splitmix64 seeding and
// xoshiro256**: a headless replay recorded on one machine must repeat on every other.
TEST(SeededRandomTest, StreamMatchesTheReferenceGenerator) {
    const struct {
        std::uint64_t seed;
        std::array<std::uint64_t, 4> first;
    } cases[] = {
        {0,
         {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL,
          0x6aa594f1262d2d2cULL}},
        {20240307,
         {0x6e4d0edd44c9b1bdULL, 0x6dd42bcaa50394f1ULL, 0xa8664ebd39b0d882ULL,
          0x5d57e73737fa1d8dULL}},
    };
    for (const auto& c : cases) {
        SeededRandom random(c.seed);
        for (std::uint64_t expected : c.first) {
            EXPECT_EQ(random.Next(), expected);
        }
    }
}

TEST(SeededRandomTest, IntegerMappingMatchesTheReference) {
    SeededRandom random(42);
    // Pinned apart from the raw stream: a new way of mapping draws to integers fails here even
    // when Next() is unchanged.
    const int expected[] = {8, 37, 68, 92, 99, 76, 71, 85};
    for (int value : expected) {
        EXPECT_EQ(random.Range(0, 100), value);
    }
}

TEST(SeededRandomTest, ReseedingRestartsTheStream) {
    SeededRandom random(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(random.Range(-1000, 1000));
    }
    // Fifty draws have moved the state on, so Seed() must replace all of it to give the first
    // value again.
    random.Seed(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(random.Range(-1000, 1000), first[i]);
    }
    SeededRandom other(8);
    int same = 0;
    for (int i = 0; i < 50; ++i) {
        same += other.Range(-1000, 1000) == first[i] ? 1 : 0;
    }
    // With 2000 possible values, 50 draws of an unrelated stream match by chance about 0.025
    // times, so five matches would mean the seeds share a stream.
    EXPECT_LT(same, 5);
}

TEST(SeededRandomTest, IntegerRangeStaysInsideAndHitsEveryValue) {
    const struct { int min, max; } ranges[] = {{0, 1}, {0, 2}, {-3, 4}, {5, 11}, {-10, -7}};
    SeededRandom random(99);
    for (const auto& r : ranges) {
        SCOPED_TRACE(testing::Message() << "[" << r.min << ", " << r.max << ")");
        // One slot per allowed value: [-3, 4) has 7, with -3 counted in slot 0 and 3 in slot 6.
        std::vector<int> hits(r.max - r.min, 0);
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(r.min, r.max);
            // Fatal checks, because the value is used as an index just below.
            ASSERT_GE(value, r.min);
            ASSERT_LT(value, r.max);
            ++hits[value - r.min];
        }
        for (int count : hits) {
            EXPECT_GT(count, 0);
        }
    }
}

TEST(SeededRandomTest, FullIntegerSpanDoesNotOverflow) {
    SeededRandom random(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width here is 4294967295, which does not fit a 32-bit int.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(SeededRandomTest, EmptyOrReversedIntegerRangeGivesTheMinimum) {
    SeededRandom random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 4), 5);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(SeededRandomTest, IntegerRangeIsEven) {
    // Three buckets over 30000 draws: a biased mapping (plain modulo of a small source,
    // or an off-by-one end) shows up far beyond the 5% allowed here.
    SeededRandom random(2024);
    int hits[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) {
        ++hits[random.Range(0, 3)];
    }
    for (int count : hits) {
        // The standard deviation is about 82, so 500 leaves some six of them.
        EXPECT_NEAR(count, 10000, 500);
    }
}

TEST(SeededRandomTest, FloatRangeIsClosedOnBothEnds) {
    SeededRandom random(5);
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        const float ranged = random.Range(-2.5f, 7.25f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 7.25f);
    }
    // About 20 of the 20000 draws should fall below 0.001, and as many above 0.999.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(SeededRandomTest, DegenerateFloatRanges) {
    SeededRandom random(6);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 1000; ++i) {
        // Reversed float ends still give a value between them, unlike the integer form, which
        // returns its first argument.
        const float reversed = random.Range(4.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 4.0f);
    }
    EXPECT_EQ(random.Range(2.0f, std::numeric_limits<float>::infinity()), 2.0f);
}

}  // namespace
