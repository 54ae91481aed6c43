// The track's drop zone: its strict edges, the slot limit, and where the zone lies against
// the board and the trash strip for every board size.
#include <gtest/gtest.h>

#include "TrackFixture.h"

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class TrackZoneTest : public TrackTest {
protected:
    TrackZoneTest() {
        slots = track.slots;
        slots->_PositionLine = {1.0f, 2.0f, 0.0f};
        slots->_WidthLine = 4.0f;
        slots->_HeightLine = 2.0f;
        slots->_MaxBaseActive = 2;
        slots->_NumberBaseActive = 0;
    }
    TrackSlots* slots = nullptr;
};

TEST_F(TrackZoneTest, ADropCountsOnlyStrictlyInsideTheZone) {
    struct Case {
        Vec3 point;
        bool inside;
    };
    // Zone: x in (−1, 3), y in (1, 3).
    const Case cases[] = {
        {{1.0f, 2.0f, 0.0f}, true},     // centre
        {{-0.99f, 1.01f, 0.0f}, true},  // just inside the corner
        {{-1.0f, 2.0f, 0.0f}, false},   // left edge
        {{3.0f, 2.0f, 0.0f}, false},    // right edge
        {{1.0f, 1.0f, 0.0f}, false},    // bottom edge
        {{1.0f, 3.0f, 0.0f}, false},    // top edge
        {{3.01f, 2.0f, 0.0f}, false},   // outside
        {{1.0f, 2.0f, 50.0f}, true},    // depth does not matter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slots->IsSetItemForMinerGold(c.point), c.inside)
            << "at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(TrackZoneTest, AFullTrackRefusesDropsAndOneFreeSlotTakesThem) {
    const Vec3 centre{1.0f, 2.0f, 0.0f};
    slots->_NumberBaseActive = 1;
    EXPECT_TRUE(slots->IsSetItemForMinerGold(centre));
    slots->_NumberBaseActive = 2;
    EXPECT_FALSE(slots->IsSetItemForMinerGold(centre));
    slots->MinusBaseActive();
    EXPECT_TRUE(slots->IsSetItemForMinerGold(centre));
}

TEST(TrackLayoutTest, TheZoneKeepsClearOfTheBoardTheTrashStripAndTheHud) {
    TrackBuilder::BoardFrame frames[3];
    frames[1].maxRow = 4;
    frames[1].centre = {0.0f, -5.0f, 0.0f};
    frames[2].cellWidth = 2.0f;
    frames[2].cellHeight = 2.0f;
    frames[2].gap = 0.3f;
    frames[2].maxRow = 4;
    frames[2].centre = {0.0f, -3.5f, 0.0f};
    for (const TrackBuilder::BoardFrame& frame : frames) {
        const TrackBuilder::Layout layout = TrackBuilder::BesideBoard(frame);
        const Rect zone = TrackBuilder::Zone(layout);
        EXPECT_GT(zone.y, TrackBuilder::BoardTop(frame));
        EXPECT_LT(zone.y + zone.height, frame.screenTop - frame.hudHeight + 1e-4f);
        EXPECT_GE(zone.x, -frame.screenHalfWidth);
        for (int columns = 2; columns <= frame.maxColumn; ++columns) {
            for (int rows = 2; rows <= frame.maxRow; ++rows) {
                const Rect strip = TrackBuilder::TrashStrip(frame, columns, rows, frame.screenTop);
                EXPECT_FALSE(Overlaps(zone, strip)) << columns << " x " << rows;
            }
        }
        // The cars drive inside the zone.
        for (const Vec3& p : TrackBuilder::Waypoints(layout)) {
            EXPECT_TRUE(zone.Contains({p.x, p.y}));
        }
    }
}

TEST(TrackLayoutTest, TheTrashStripFollowsColumnThreeAsTheBoardWidens) {
    const TrackBuilder::BoardFrame frame;  // cells 1.6 apart by 0.2, centred on x = 0
    // Four columns: column 3 stands at 1.5 steps right of the centre.
    const Rect wide = TrackBuilder::TrashStrip(frame, 4, 2, frame.screenTop);
    EXPECT_NEAR(wide.x, 1.8f * 1.5f - 0.8f, 1e-4f);
    EXPECT_NEAR(wide.width, 1.8f, 1e-4f);
    // Two columns: column 3 lies off the board, 2.5 steps right.
    const Rect narrow = TrackBuilder::TrashStrip(frame, 2, 2, frame.screenTop);
    EXPECT_NEAR(narrow.x, 1.8f * 2.5f - 0.8f, 1e-4f);
    // It starts one cell height above row 0 of the rows in play.
    EXPECT_NEAR(wide.y, -4.6f + 1.6f + 0.5f * 1.8f, 1e-4f);
}

TEST_F(TrackTest, TheBuiltTrackAnswersDropsOnItsRoadAndNotOnTheBoard) {
    TrackSlots* slots = track.slots;
    slots->InitBaseActive();
    ASSERT_GT(slots->_MaxBaseActive, 0);
    const std::vector<Vec3> points = TrackBuilder::Waypoints(layout);
    for (const Vec3& p : points) {
        EXPECT_TRUE(slots->IsSetItemForMinerGold(p));
    }
    const TrackBuilder::BoardFrame frame;
    EXPECT_FALSE(slots->IsSetItemForMinerGold(frame.centre));
    EXPECT_FALSE(slots->IsSetItemForMinerGold({frame.centre.x, TrackBuilder::BoardTop(frame), 0}));
}

}  // namespace
