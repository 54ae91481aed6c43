#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ArtTestSupport.h"
#include "art/ArtCars.h"

namespace {

// The smallest size the cars are shown at, where telling them apart is hardest.
constexpr int kSide = 96;
// Past the designed cars, into the recoloured ones.
constexpr int kLastChecked = ArtCars::DesignedLevels + 20;

const PixelCanvas& TrackCar(int level) {
    static std::map<int, PixelCanvas> cache;
    auto it = cache.find(level);
    if (it == cache.end()) {
        PixelCanvas c(kSide, kSide);
        ArtCars::PaintTrack(level, c);
        it = cache.emplace(level, std::move(c)).first;
    }
    return it->second;
}

const PixelCanvas& BoardCar(int level) {
    static std::map<int, PixelCanvas> cache;
    auto it = cache.find(level);
    if (it == cache.end()) {
        PixelCanvas c(kSide, kSide);
        ArtCars::Paint(level, c);
        it = cache.emplace(level, std::move(c)).first;
    }
    return it->second;
}

// Where the board picture differs from the track picture: the level badge.
const std::vector<bool>& BadgeFootprint(int level) {
    static std::map<int, std::vector<bool>> cache;
    auto known = cache.find(level);
    if (known != cache.end()) {
        return known->second;
    }
    const PixelCanvas& board = BoardCar(level);
    const PixelCanvas& track = TrackCar(level);
    std::vector<bool> mask(static_cast<std::size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            Color a = board.GetPixel(x, y);
            Color b = track.GetPixel(x, y);
            mask[static_cast<std::size_t>(y) * kSide + x] =
                std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) +
                    std::fabs(a.a - b.a) >
                0.02f;
        }
    }
    return cache.emplace(level, std::move(mask)).first->second;
}

// Pixels inside both badges whose colours differ clearly.
int BadgeDifference(int a, int b) {
    const std::vector<bool>& ma = BadgeFootprint(a);
    const std::vector<bool>& mb = BadgeFootprint(b);
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * kSide + x;
            if (!ma[i] || !mb[i]) {
                continue;
            }
            Color p = BoardCar(a).GetPixel(x, y);
            Color q = BoardCar(b).GetPixel(x, y);
            differing += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.5f;
        }
    }
    return differing;
}

}  // namespace

TEST(ArtCarsTest, NeighbouringLevelsLookClearlyDifferent) {
    for (int level = 1; level < kLastChecked; ++level) {
        SCOPED_TRACE(level);
        EXPECT_GE(DifferingShare(TrackCar(level), TrackCar(level + 1)), 0.3f);
    }
}

TEST(ArtCarsTest, NoTwoDesignedLevelsLookAlike) {
    for (int a = 1; a <= ArtCars::DesignedLevels; ++a) {
        for (int b = a + 1; b <= ArtCars::DesignedLevels; ++b) {
            float share = DifferingShare(TrackCar(a), TrackCar(b));
            EXPECT_GE(share, 0.15f) << "levels " << a << " and " << b;
        }
    }
}

TEST(ArtCarsTest, CarsGrowFromTheRustyHatchbackToTheLegends) {
    int previous = 0;
    for (int level : {1, 10, 20, 40}) {
        SCOPED_TRACE(level);
        int length = OpaqueHeight(TrackCar(level));
        EXPECT_GT(length, previous);
        previous = length;
    }
    EXPECT_GT(OpaqueHeight(TrackCar(1)), kSide / 3);   // small but still a car
    EXPECT_LT(OpaqueHeight(TrackCar(60)), kSide - 4);  // the biggest still fit
}

TEST(ArtCarsTest, TheBadgeSitsInTheBottomRightCorner) {
    for (int level : {1, 9, 10, 42, 60, 150}) {
        SCOPED_TRACE(level);
        const std::vector<bool>& mask = BadgeFootprint(level);
        int count = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (mask[static_cast<std::size_t>(y) * kSide + x]) {
                    ++count;
                    EXPECT_GT(x, kSide / 2);
                    EXPECT_GT(y, kSide / 2);
                }
            }
        }
        EXPECT_GT(count, kSide * kSide / 20);  // big enough to read
    }
}

TEST(ArtCarsTest, EveryLevelCarriesItsOwnNumber) {
    // Levels in the same league share the badge colour: only the digits tell them apart.
    for (int a = 1; a <= ArtCars::DesignedLevels; ++a) {
        for (int b = a + 1; b <= ArtCars::DesignedLevels; ++b) {
            EXPECT_GE(BadgeDifference(a, b), 6) << "levels " << a << " and " << b;
        }
    }
}

TEST(ArtCarsTest, LevelsOutsideTheTableStillDrawACar) {
    struct Case {
        int level;
        int lookAlike;  // a level whose track car this one must not copy
    };
    const Case cases[] = {{0, 2}, {-5, 2}, {61, 41}, {80, 60}, {999, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_GT(OpaqueShare(BoardCar(c.level)), 0.2f);
        EXPECT_GE(DifferingShare(TrackCar(c.level), TrackCar(c.lookAlike)), 0.15f);
    }
    // Below the table the first car is drawn, with a question mark for a number.
    EXPECT_EQ(DifferingShare(TrackCar(0), TrackCar(1)), 0.0f);
    EXPECT_EQ(BadgeDifference(0, -5), 0);
    EXPECT_GE(BadgeDifference(0, 1), 6);
    // Three digits still fit the badge.
    EXPECT_GE(BadgeDifference(999, 99), 6);
}
