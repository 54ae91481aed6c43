// What the board's hand refuses and what the super-merge offer's advertisement button does,
// through the real touches and the named controls: a busy item (a box, a running car) never
// follows the finger and is never moved, a car dropped on a busy item goes home, and the
// offer's watch button plays the "SuperMerge" advertisement whose reward is the super merge.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BuyFixture.h"
#include "app/ApplicationLanguage.h"
#include "board/SuperMergeManager.h"
#include "board/TrackSlots.h"
#include "engine/ui/EventSystem.h"
#include "foundation/ApplicationManager.h"

namespace {

using Cell = std::pair<int, int>;
using Gesture = std::function<std::vector<PointerStep>(GameManager&, Cell)>;

class BoardTouchBehaviourTest : public BuyTest {
protected:
    // A level-10 player (a 4 × 3 board with ten cells in play) with these parked cars.
    GameManager& OpenWith(std::initializer_list<std::tuple<int, int, int>> cars) {
        PlayerData::Level = 10;
        PlayerData::LastLevelUnlocked = 20;  // no unlock popup gets in the way
        PlayerData::SaveUnlockItemLevel();
        for (auto [level, x, y] : cars) {
            StoreCar(level, x, y);
        }
        return Open();
    }

    // A landed box holding a car of `level`, on whichever free cell the board picks.
    Cell PlaceLandedBox(int level) {
        Board().SetBoxReward(level);
        Settle();
        for (int x = 0; x < Board()._Column; ++x) {
            for (int y = 0; y < Board()._Row; ++y) {
                NodeComponent* node = Board().GetNodeInGrid(x, y);
                if (node && node->GetPoolId() == PoolEnums::PoolId::BaseItemBox) {
                    return {x, y};
                }
            }
        }
        ADD_FAILURE() << "no box was placed";
        return {-1, -1};
    }

    // The parked car of `cell` sent out onto the track.
    BasePlaneComponent* SendOut(Cell cell) {
        Play(BoardAutomation::DragCellToTrack(Board(), cell.first, cell.second));
        Settle();
        auto* car =
            dynamic_cast<BasePlaneComponent*>(Board().GetNodeInGrid(cell.first, cell.second));
        EXPECT_TRUE(car && car->IsRunning());
        return car;
    }

    Cell FirstEmptyCellInPlay(Cell other = {-1, -1}) {
        for (int y = 0; y < Board()._Row; ++y) {
            for (int x = 0; x < Board()._Column; ++x) {
                if (Board().IsInPlay(x, y) && !Board().GetNodeInGrid(x, y) && Cell{x, y} != other) {
                    return {x, y};
                }
            }
        }
        ADD_FAILURE() << "the board is full";
        return {-1, -1};
    }

    void ExpectAtHome(NodeComponent* node, Cell cell) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(Board().GetNodeInGrid(cell.first, cell.second), node);
        EXPECT_EQ(node->GetIndexX(), cell.first);
        EXPECT_EQ(node->GetIndexY(), cell.second);
        Vec3 home = Board().PositionOfIndex(cell.first, cell.second);
        Vec3 at = node->GetPosition();
        EXPECT_NEAR(at.x, home.x, 1e-4);
        EXPECT_NEAR(at.y, home.y, 1e-4);
    }

    PressResult Press(const std::string& control) {
        PressResult result = session->events->PressNamed(control);
        Frame();
        return result;
    }

    // Two level-`level` cars merged with the offer drawn; the offer is open.
    void MergeIntoTheOffer(int level) {
        OpenWith({{level, 0, 0}, {level, 1, 0}});
        Drag(0, 0, 1, 0);
        Settle();
        ASSERT_TRUE(SuperMergeManager::Instance()->IsOpen());
        ASSERT_FALSE(Board()._IsReady);
    }
    SimulatedAdNetwork& Network() { return *SimulatedAdNetwork::Current(); }
};

// ---- A busy item never follows the finger ------------------------------------------------

TEST_F(BoardTouchBehaviourTest, ADraggedBoxOrRunningCarStaysOnItsCellWhereverItIsDropped) {
    struct Case {
        const char* name;
        Gesture gesture;
    };
    const Case drops[] = {
        {"an empty cell",
         [this](GameManager& b, Cell from) {
             Cell to = FirstEmptyCellInPlay(from);
             return BoardAutomation::DragCell(b, from.first, from.second, to.first, to.second);
         }},
        {"a car of its level",
         [](GameManager& b, Cell from) {
             return BoardAutomation::DragCell(b, from.first, from.second, 0, 0);
         }},
        {"the trash can",
         [](GameManager& b, Cell from) {
             return BoardAutomation::DragCellToTrash(b, from.first, from.second);
         }},
        {"the track",
         [](GameManager& b, Cell from) {
             return BoardAutomation::DragCellToTrack(b, from.first, from.second);
         }},
    };
    for (bool box : {true, false}) {
        for (const Case& drop : drops) {
            SCOPED_TRACE(std::string(box ? "a box" : "a running car") + " onto " + drop.name);
            RestartBuy();
            OpenWith({{4, 0, 0}, {4, 2, 1}});
            random.percents = {50};  // were anything merged, no offer
            Cell busy = box ? PlaceLandedBox(4) : Cell{2, 1};
            NodeComponent* item = Board().GetNodeInGrid(busy.first, busy.second);
            if (!box) {
                item = SendOut(busy);
            }
            ASSERT_NE(item, nullptr);
            int slotsBefore = TrackSlots::Instance()->_NumberBaseActive;
            std::size_t freeBefore = Board()._FreeIndexXColumn.size();

            std::vector<PointerStep> steps = drop.gesture(Board(), busy);
            ASSERT_EQ(steps.back().kind, PointerStep::Kind::Up);
            PointerStep release = steps.back();
            steps.pop_back();
            Play(steps);
            EXPECT_TRUE(Board()._IsDrag);
            ExpectAtHome(item, busy);  // held far from its cell, it has not moved
            Play({release});
            Settle();

            ExpectAtHome(item, busy);
            EXPECT_EQ(item->GetLevel(), 4);
            EXPECT_EQ(Stored(busy.first, busy.second), 4);
            EXPECT_EQ(LevelAt(0, 0), 4);
            EXPECT_EQ(Stored(0, 0), 4);
            EXPECT_EQ(Board()._FreeIndexXColumn.size(), freeBefore);
            EXPECT_EQ(TrackSlots::Instance()->_NumberBaseActive, slotsBefore);
            if (box) {
                EXPECT_EQ(item->GetPoolId(), PoolEnums::PoolId::BaseItemBox);  // not opened
            } else {
                EXPECT_TRUE(dynamic_cast<BasePlaneComponent*>(item)->IsRunning());  // not recalled
            }
            EXPECT_TRUE(Board()._IsReady);
        }
    }
}

// ---- A car dropped on a busy item goes home -----------------------------------------------

TEST_F(BoardTouchBehaviourTest, ACarDroppedOnABoxOrARunningCarOfItsLevelGoesHome) {
    for (bool box : {true, false}) {
        SCOPED_TRACE(box ? "onto a box" : "onto a running car");
        RestartBuy();
        OpenWith({{3, 0, 0}, {3, 2, 1}});
        random.percents = {50};
        Cell busy = box ? PlaceLandedBox(3) : Cell{2, 1};
        NodeComponent* target = Board().GetNodeInGrid(busy.first, busy.second);
        if (!box) {
            target = SendOut(busy);
        }
        ASSERT_NE(target, nullptr);
        NodeComponent* car = Board().GetNodeInGrid(0, 0);
        std::size_t freeBefore = Board()._FreeIndexXColumn.size();

        Drag(0, 0, busy.first, busy.second);
        EXPECT_FALSE(Board()._IsReady);  // the car is on its way home
        Settle();

        ExpectAtHome(car, {0, 0});
        EXPECT_EQ(car->GetLevel(), 3);
        EXPECT_EQ(Stored(0, 0), 3);
        EXPECT_FALSE(Board()._GridNode[0][0]->IsIconItemShown());
        ExpectAtHome(target, busy);
        EXPECT_EQ(target->GetLevel(), 3);
        EXPECT_EQ(Stored(busy.first, busy.second), 3);
        EXPECT_EQ(Board()._FreeIndexXColumn.size(), freeBefore);
        if (box) {
            EXPECT_EQ(target->GetPoolId(), PoolEnums::PoolId::BaseItemBox);
        } else {
            EXPECT_TRUE(dynamic_cast<BasePlaneComponent*>(target)->IsRunning());
        }
        EXPECT_FALSE(SuperMergeManager::Instance()->IsOpen());
        EXPECT_TRUE(Board()._IsReady);
    }
}

// ---- The super-merge offer's advertisement -----------------------------------------------

TEST_F(BoardTouchBehaviourTest, TheWatchButtonPlaysTheSuperMergeAdvertisementAndItsRewardClimbs) {
    random.percents = {1, 80};  // the offer, then the advertisement's one-in-five luck
    MergeIntoTheOffer(3);
    int shownBefore = Network().opened();

    ASSERT_EQ(Press("GameManager.WatchAdsForSuperMerge"), PressResult::Pressed);
    Run(kAdSeconds + 0.5);  // watched to its end
    Settle();

    EXPECT_EQ(Network().opened(), shownBefore + 1);
    EXPECT_EQ(Network().lastPlacement(), "SuperMerge");
    EXPECT_EQ(Network().lastOutcome(), "finished");
    EXPECT_EQ(LevelAt(1, 0), 5);  // two levels up, which an ordinary merge never gives
    EXPECT_EQ(Stored(1, 0), 5);
    EXPECT_EQ(LevelAt(0, 0), -1);
    EXPECT_FALSE(SuperMergeManager::Instance()->IsOpen());
    EXPECT_FALSE(ApplicationManager::Instance()->IsDialogEnable);
    EXPECT_TRUE(Board()._IsTouchReady);
    EXPECT_TRUE(Board()._IsReady);
}

TEST_F(BoardTouchBehaviourTest, AnAdvertisementClosedEarlyLeavesTheOfferOpen) {
    random.percents = {1, 80};
    MergeIntoTheOffer(3);
    SimulatedAdNetwork::SetMode(AdsMode::Skip);
    ASSERT_EQ(Press("GameManager.WatchAdsForSuperMerge"), PressResult::Pressed);
    Settle();
    EXPECT_EQ(Network().lastPlacement(), "SuperMerge");
    EXPECT_EQ(Network().lastOutcome(), "skipped");
    EXPECT_TRUE(SuperMergeManager::Instance()->IsOpen());
    EXPECT_FALSE(Board()._IsReady);
    EXPECT_EQ(LevelAt(1, 0), 3);  // nothing granted yet

    ASSERT_EQ(Press("UISuperMergeManager.Close"), PressResult::Pressed);
    Settle();
    EXPECT_EQ(LevelAt(1, 0), 4);
    EXPECT_TRUE(Board()._IsReady);
}

TEST_F(BoardTouchBehaviourTest, WithNoAdvertisementTheOfferSaysSoAndStaysOpen) {
    random.percents = {1, 80};
    MergeIntoTheOffer(3);
    SimulatedAdNetwork::SetMode(AdsMode::None);
    int shownBefore = Network().opened();

    ASSERT_EQ(Press("GameManager.WatchAdsForSuperMerge"), PressResult::Pressed);
    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_no_more_ads);
    EXPECT_FALSE(Message().empty());
    Run(1.5);
    EXPECT_EQ(Message(), "");  // shown for a second
    EXPECT_EQ(Network().opened(), shownBefore);
    EXPECT_TRUE(SuperMergeManager::Instance()->IsOpen());
    EXPECT_TRUE(ApplicationManager::Instance()->IsDialogEnable);
    EXPECT_FALSE(Board()._IsReady);
    EXPECT_EQ(LevelAt(1, 0), 3);

    // The free button still completes the ordinary merge.
    ASSERT_EQ(Press("UISuperMergeManager.Close"), PressResult::Pressed);
    Settle();
    EXPECT_EQ(LevelAt(1, 0), 4);
    EXPECT_EQ(Stored(1, 0), 4);
    EXPECT_FALSE(SuperMergeManager::Instance()->IsOpen());
    EXPECT_TRUE(Board()._IsReady);
}

}  // namespace
