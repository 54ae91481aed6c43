// The slot markers beside the start marker: their places, pictures and count text, the
// stored running count, and markers left over when the table lowers the count.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/LevelData.h"

namespace {

class TrackSlotsTest : public TrackTest {
protected:
    TrackSlotsTest() {
        slots = track.slots;
        levels._LevelProperties = {{1, 10, 4, 3}, {2, 20, 4, 1}};
        slots->_LevelData = &levels;
        slots->_OffsetHeightSpriteBaseActive = 1.0f;
        slots->_OffsetDistanceEachBase = 0.5f;
        PlayerData::Level = 1;
    }
    float MarkerY(int i) const {
        return slots->_RendererBaseActive[static_cast<size_t>(i)]->transform().localPosition().y;
    }
    LevelData levels;
    TrackSlots* slots = nullptr;
};

TEST_F(TrackSlotsTest, ThreeSlotsStandAroundTheStartMarkerWithTheCountAbove) {
    slots->InitBaseActive();
    ASSERT_EQ(slots->_RendererBaseActive.size(), 3u);
    EXPECT_FLOAT_EQ(MarkerY(0), -2.0f);
    EXPECT_FLOAT_EQ(MarkerY(1), -0.5f);
    EXPECT_FLOAT_EQ(MarkerY(2), 1.0f);
    EXPECT_FLOAT_EQ(slots->_TextBaseActive->transform().localPosition().y, 2.5f);
    for (const auto& marker : slots->_RendererBaseActive) {
        EXPECT_EQ(&marker->transform().parent()->gameObject(), slots->_TransformLine.get());
    }
    EXPECT_EQ(slots->_TextBaseActive->text, "0/3");
}

TEST_F(TrackSlotsTest, UsedSlotsShowTheActivePictureAndTheCountIsStored) {
    slots->InitBaseActive();
    slots->AddBaseActive();
    slots->AddBaseActive();
    EXPECT_EQ(slots->_RendererBaseActive[0]->sprite, slots->_SpriteBaseActive);
    EXPECT_EQ(slots->_RendererBaseActive[1]->sprite, slots->_SpriteBaseActive);
    EXPECT_EQ(slots->_RendererBaseActive[2]->sprite, slots->_SpriteBaseDeActive);
    EXPECT_EQ(slots->_TextBaseActive->text, "2/3");
    EXPECT_EQ(PlayerData::LoadTotalItemMoving(), 2);
    // A marker that changed picture pops in from nothing.
    EXPECT_FLOAT_EQ(slots->_RendererBaseActive[1]->transform().localScale().x, 0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(slots->_RendererBaseActive[1]->transform().localScale().x, 1.0f);

    slots->MinusBaseActive();
    slots->MinusBaseActive();
    slots->MinusBaseActive();  // never below 0
    EXPECT_EQ(slots->_NumberBaseActive, 0);
    EXPECT_EQ(slots->_TextBaseActive->text, "0/3");
    EXPECT_EQ(PlayerData::LoadTotalItemMoving(), 0);
}

TEST_F(TrackSlotsTest, ALowerCountKeepsTheMarkersAndMoreRunningCarsThanSlotsReadOver) {
    slots->InitBaseActive();
    PlayerData::Level = 2;  // this row allows one car only
    slots->InstanceBaseActive();
    EXPECT_EQ(slots->_MaxBaseActive, 1);
    EXPECT_EQ(slots->_RendererBaseActive.size(), 3u);
    // The markers stay where three were laid out; the text stands above the last.
    EXPECT_FLOAT_EQ(MarkerY(2), 1.0f);
    EXPECT_FLOAT_EQ(slots->_TextBaseActive->transform().localPosition().y, 2.5f);

    // A restore runs every stored car even past the slots.
    slots->AddBaseActive();
    slots->AddBaseActive();
    EXPECT_EQ(slots->_TextBaseActive->text, "2/1");
    EXPECT_FALSE(slots->IsSetItemForMinerGold(slots->_PositionLine));
}

TEST_F(TrackSlotsTest, StartingAgainReplacesTheMarkersInsteadOfStackingThem) {
    slots->InitBaseActive();
    slots->InitBaseActive();
    Run(Frame);
    int markers = 0;
    for (Transform* child : slots->_TransformLine->transform().children()) {
        markers += child->gameObject().GetComponent<SpriteRenderer>() ? 1 : 0;
    }
    EXPECT_EQ(markers, 3);
}

}  // namespace
