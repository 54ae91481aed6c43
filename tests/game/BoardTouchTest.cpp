// The board's hand: picking cars up, dropping them on cars, cells, the trash can and the
// track, through the real touch handling, and what the save holds afterwards.
#include <any>

#include "BoardFixture.h"
#include "board/SuperMergeManager.h"
#include "board/TrackSlots.h"
#include "board/UISuperMergeManager.h"
#include "engine/ui/UIButton.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameConfig.h"

namespace {
constexpr int kLevel10 = 10;  // MaxItem 10: a 4 × 3 board whose last row has two cells
}

// Each test first writes a player level and some cars into the save, then opens the board on them,
// so the cars stand where a returning player would find them. Gestures go in as pointer steps, and
// results are read both from the live grid (LevelAt) and from the save (Stored).
class BoardTouchTest : public BoardTest {
protected:
    // Each tuple is level, column, row. The level is set and the cars are stored before Open(),
    // because the board takes its size and its cars from them as it opens.
    GameManager& OpenWith(std::initializer_list<std::tuple<int, int, int>> cars) {
        PlayerData::Level = kLevel10;
        for (auto [level, x, y] : cars) {
            StoreCar(level, x, y);
        }
        return Open();
    }
};

TEST_F(BoardTouchTest, TwoEqualCarsMergeIntoTheNextLevelOnTheTargetCell) {
    OpenWith({{3, 0, 0}, {3, 1, 0}});
    random.percents = {50};  // no super-merge offer
    int expBefore = PlayerData::Exp;
    // Taken from the table entry of level 4, the car that comes out, not of the two level 3 cars
    // that go in.
    int levelFourExp = GameData::Assets().itemNodeGroupData.GetDataItemWithLevel(4)->Exp;

    Drag(0, 0, 1, 0);
    EXPECT_FALSE(Board()._IsReady);  // the merge animation holds the board
    Settle();

    EXPECT_EQ(LevelAt(1, 0), 4);
    EXPECT_EQ(LevelAt(0, 0), -1);
    EXPECT_EQ(Stored(1, 0), 4);
    EXPECT_EQ(Stored(0, 0), -1);
    EXPECT_TRUE(Board()._IsReady);
    EXPECT_EQ(PlayerData::Exp, expBefore + levelFourExp);
    // Ten cells are in play at level 10 and one merged car remains, so nine are free. The dragged
    // car's cell must have gone back to the free list.
    EXPECT_EQ(Board()._FreeIndexXColumn.size(), 9u);
}

TEST_F(BoardTouchTest, TheBoardTakesTouchesAgainOnlyAfterTheMergeAndItsPop) {
    OpenWith({{3, 0, 0}, {3, 1, 0}});
    random.percents = {50};
    Drag(0, 0, 1, 0);
    Run(0.5);  // the two cars part and meet again in 0.4 s, then the new car pops 0.2 s
    EXPECT_FALSE(Board()._IsReady);
    // The first check at 0.5 s falls inside the pop, between 0.4 s and 0.6 s. This one brings the
    // total to 0.7 s, just past its end.
    Run(0.2);
    EXPECT_TRUE(Board()._IsReady);
}

TEST_F(BoardTouchTest, AMergeStoresTheMergedCarAtTheDropSoAStopMidAnimationKeepsIt) {
    OpenWith({{3, 0, 0}, {3, 1, 0}});
    random.percents = {50};
    Drag(0, 0, 1, 0);
    // Guards the test itself: if the animation had already ended here, the checks of the save
    // below would say nothing about a stop halfway.
    ASSERT_FALSE(Board()._IsReady);
    EXPECT_EQ(Stored(0, 0), -1);
    EXPECT_EQ(Stored(1, 0), 4);

    Restart();  // the process is killed before the animation ends
    // The board's size follows from the level, so it is set again before the board is reopened
    // from what the save kept.
    PlayerData::Level = kLevel10;
    Open();
    EXPECT_EQ(LevelAt(1, 0), 4);
    EXPECT_EQ(LevelAt(0, 0), -1);
}

TEST_F(BoardTouchTest, TwoCarsOfTheTopLevelSwapInsteadOfMerging) {
    int top = GameData::Assets().itemNodeGroupData.GetMaxLevel();
    OpenWith({{top, 0, 0}, {top, 1, 0}, {2, 2, 0}});
    // Both cars have the same level, so levels alone cannot tell a swap from nothing happening.
    // The node pointers are kept from before the drag to show which car ended where.
    NodeComponent* first = Board().GetNodeInGrid(0, 0);
    NodeComponent* second = Board().GetNodeInGrid(1, 0);
    Drag(0, 0, 1, 0);
    Settle();
    EXPECT_EQ(Board().GetNodeInGrid(1, 0), first);
    EXPECT_EQ(Board().GetNodeInGrid(0, 0), second);
    EXPECT_EQ(LevelAt(0, 0), top);
    EXPECT_EQ(LevelAt(1, 0), top);
    // The grid and the index each car keeps for itself must change together, or a car would report
    // a cell that it no longer stands on.
    EXPECT_EQ(first->GetIndexX(), 1);
    EXPECT_EQ(second->GetIndexX(), 0);
    EXPECT_TRUE(Board()._IsReady);
}

TEST_F(BoardTouchTest, CarsOfDifferentLevelsSwapCellsAndPlaces) {
    OpenWith({{2, 0, 0}, {5, 3, 1}});
    Drag(0, 0, 3, 1);
    Settle();
    EXPECT_EQ(LevelAt(3, 1), 2);
    EXPECT_EQ(LevelAt(0, 0), 5);
    EXPECT_EQ(Stored(3, 1), 2);
    EXPECT_EQ(Stored(0, 0), 5);
    // The levels show that the grid was updated. This compares the drawn place too, so a car left
    // where the finger dropped it would fail.
    Vec3 home = Board().PositionOfIndex(0, 0);
    Vec3 at = Board().GetNodeInGrid(0, 0)->GetPosition();
    EXPECT_NEAR(at.x, home.x, 1e-4);
    EXPECT_NEAR(at.y, home.y, 1e-4);
}

// The two cells of a swap are one change: a save that refuses the second write must not
// keep the first, which would copy one car over the other.
TEST_F(BoardTouchTest, ASwapTheSaveRefusesHalfwayKeepsBothCarsStored) {
    OpenWith({{2, 0, 0}, {5, 3, 1}});
    // One write gets through and the next is refused, which stops the save between the two cells
    // of the swap. Passing -1 below lifts the refusal before the board is opened again.
    store.FailAfterWrites(1);
    Drag(0, 0, 3, 1);
    Settle();
    store.FailAfterWrites(-1);
    // Both cells still hold their old levels, so the accepted first write was taken back as well.
    // Keeping it would have left the same level in both cells and lost the other car.
    EXPECT_EQ(Stored(0, 0), 2);
    EXPECT_EQ(Stored(3, 1), 5);

    Restart();
    PlayerData::Level = kLevel10;
    Open();
    EXPECT_EQ(LevelAt(0, 0), 2);
    EXPECT_EQ(LevelAt(3, 1), 5);
}

// With 100 pixels to a world unit, 6 pixels is 0.06, under the threshold of 0.1, and 30 pixels is
// 0.3, over it. After either gesture the car must rest exactly on its cell again.
TEST_F(BoardTouchTest, AMovementBelowTheThresholdIsATapThatLeavesTheCarHome) {
    struct Case {
        float pixels;  // finger movement between press and release
        bool moves;
    };
    // The threshold is 0.1 world units, 10 reference pixels with the board's camera.
    for (Case c : {Case{6.0f, false}, Case{30.0f, true}}) {
        SCOPED_TRACE(c.pixels);
        Restart();
        PlayerData::Level = kLevel10;
        StoreCar(3, 0, 1);
        Open();
        Vec2 from = BoardAutomation::CellScreenPoint(Board(), 0, 1);
        Play(BoardAutomation::Drag(from, from + Vec2(c.pixels, 0.0f)));
        // Checked before Settle(): the drag flag has to drop with the release, not when the car
        // has finished its way home.
        EXPECT_EQ(Board()._IsDrag, false);
        Settle();
        EXPECT_EQ(LevelAt(0, 1), 3);  // both end on the car's own cell
        Vec3 at = Board().GetNodeInGrid(0, 1)->GetPosition();
        EXPECT_NEAR(at.x, Board().PositionOfIndex(0, 1).x, 1e-4);
    }
}

TEST_F(BoardTouchTest, ADragFollowsTheFingerWithTheOffsetItWasTakenAt) {
    OpenWith({{3, 0, 0}});
    // The car is gripped 20 pixels right of and 10 below its centre, so that a lost grip offset
    // would show up in the distances measured below.
    Vec2 from = BoardAutomation::CellScreenPoint(Board(), 0, 0) + Vec2(20.0f, 10.0f);
    session->input.PointerDown(from);
    Frame();
    Vec3 start = Board().GetNodeInGrid(0, 0)->GetPosition();
    session->input.PointerMove(from + Vec2(100.0f, 50.0f));
    Frame();
    session->input.PointerMove(from + Vec2(200.0f, 100.0f));
    Frame();
    Vec3 now = Board().GetNodeInGrid(0, 0)->GetPosition();
    // The finger goes 200 pixels right and 100 down, which is 2.0 and 1.0 world units; y is
    // negative because screen y grows downwards and world y upwards. Had the car centred itself
    // under the finger on the first move, it would have travelled 2.2 and -1.1 instead.
    EXPECT_NEAR(now.x - start.x, 2.0f, 1e-3);
    EXPECT_NEAR(now.y - start.y, -1.0f, 1e-3);
    EXPECT_TRUE(Board()._GridNode[0][0]->IsIconItemShown());  // where it came from
    session->input.PointerUp(from + Vec2(200.0f, 100.0f));
    Frame();
}

TEST_F(BoardTouchTest, DraggingHighlightsOnlyIdlePartnersOfTheSameLevel) {
    OpenWith({{3, 0, 0}, {3, 1, 0}, {4, 2, 0}, {3, 3, 0}});
    Vec2 from = BoardAutomation::CellScreenPoint(Board(), 0, 0);
    session->input.PointerDown(from);
    Frame();
    // 60 pixels is 0.6 world units, well over the drag threshold of 0.1, so this counts as a drag
    // and the outlines come on.
    session->input.PointerMove(from + Vec2(0.0f, 60.0f));
    Frame();
    // The car's own cell stays plain although its level matches, and so does the level 4 car. Just
    // the two other level 3 cars are marked as merge targets.
    EXPECT_FALSE(Board()._GridNode[0][0]->IsOutlineShown());
    EXPECT_TRUE(Board()._GridNode[1][0]->IsOutlineShown());
    EXPECT_FALSE(Board()._GridNode[2][0]->IsOutlineShown());
    EXPECT_TRUE(Board()._GridNode[3][0]->IsOutlineShown());
    session->input.PointerUp(from + Vec2(0.0f, 60.0f));
    Frame();
    // One frame after the release is enough: the outlines end with the gesture and do not wait for
    // the car to get home.
    EXPECT_FALSE(Board()._GridNode[1][0]->IsOutlineShown());
}

TEST_F(BoardTouchTest, AnEmptyCellInPlayTakesTheCarOneOutOfPlaySendsItBack) {
    // Level 10: cells 0 … 9 are in play; row 2 has only columns 0 and 1.
    OpenWith({{3, 0, 0}});
    ASSERT_EQ(Board()._Row, 3);
    // Counting four cells to a row, column 1 of row 2 is cell 1 + 2 × 4 = 9, the last one in play.
    // Column 2 of that row, tried below, would be cell 10.
    Drag(0, 0, 1, 2);
    Settle();
    EXPECT_EQ(LevelAt(1, 2), 3);
    EXPECT_EQ(Stored(1, 2), 3);
    EXPECT_EQ(Stored(0, 0), -1);

    Drag(1, 2, 2, 2);  // column 2 of the partial row is not in play
    Settle();
    EXPECT_EQ(LevelAt(1, 2), 3);
    EXPECT_EQ(Stored(2, 2), -1);
}

TEST_F(BoardTouchTest, TheTrashCanAboveColumnThreeRemovesTheCarForGood) {
    OpenWith({{6, 1, 1}});
    Play(BoardAutomation::DragCellToTrash(Board(), 1, 1));
    Settle();
    EXPECT_EQ(LevelAt(1, 1), -1);
    EXPECT_EQ(Stored(1, 1), -1);
    // All ten cells in play are free again, so the removed car's cell can be used at once.
    EXPECT_EQ(Board()._FreeIndexXColumn.size(), 10u);
    // The log line is matched by its text, so rewording the message in the board's code makes this
    // test fail.
    EXPECT_FALSE(log.Find(LogLevel::Info, {"touch trash!!!!!!!!!!!!!!!"}).empty());
}

TEST_F(BoardTouchTest, TheTrashCanStandsAboveColumnThreeOnEveryBoardSize) {
    for (int level : {1, kLevel10, 20}) {
        SCOPED_TRACE(level);
        Restart();
        PlayerData::Level = level;
        Open();
        Vec3 trash = Board().GetPositionTrash();
        // Column 3 and row -1 hold for each of the three levels, whatever number of columns the
        // board has. The can therefore lies outside the grid proper, above its first row.
        EXPECT_EQ(Board().GetIndexXWithPositionX(trash.x), 3);
        EXPECT_EQ(Board().GetIndexYWithPositionY(trash.y), -1);
        // GetNodeInGrid accepts row -1: at column 3 it answers with the trash can, elsewhere with
        // null. A change to its bounds check has to keep this case, or drops on the can find no
        // target.
        EXPECT_EQ(Board().GetNodeInGrid(3, -1), Board()._trashNode.get());
        EXPECT_EQ(Board().GetNodeInGrid(2, -1), nullptr);
        Vec3 drawn = Board()._trashNode->GetPosition();
        EXPECT_NEAR(drawn.x, trash.x, 1e-4);
        EXPECT_NEAR(drawn.y, trash.y, 1e-4);
    }
}

TEST_F(BoardTouchTest, ADropInTheTrackZoneSendsTheCarOutAndKeepsItsCell) {
    OpenWith({{5, 2, 1}});
    Play(BoardAutomation::DragCellToTrack(Board(), 2, 1));
    Settle();
    // The cell still answers with the car while it is out on the track, which is what keeps other
    // cars from taking its place.
    auto* car = dynamic_cast<BasePlaneComponent*>(Board().GetNodeInGrid(2, 1));
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->IsRunning());
    EXPECT_TRUE(car->IsBusy());
    EXPECT_TRUE(Board()._GridNode[2][1]->IsIconBackShown());
    // The save holds two records for a running car: the moving one, set here and back to -1 after
    // the recall, and the ordinary cell, which keeps level 5 throughout. The car is thus not lost
    // if the game stops while it is on the track.
    EXPECT_EQ(PlayerData::LoadItemMoving(2, 1), 5);
    EXPECT_EQ(Stored(2, 1), 5);
    EXPECT_EQ(TrackSlots::Instance()->_NumberBaseActive, 1);

    // A running car never follows the finger; a tap calls it back.
    Play(BoardAutomation::DragCell(Board(), 2, 1, 0, 0));
    Settle();
    EXPECT_EQ(Board().GetNodeInGrid(2, 1), car);
    EXPECT_TRUE(car->IsRunning());
    Play(BoardAutomation::TapCell(Board(), 2, 1));
    Settle();
    EXPECT_FALSE(car->IsRunning());
    EXPECT_FALSE(car->IsBusy());
    EXPECT_EQ(PlayerData::LoadItemMoving(2, 1), -1);
    EXPECT_EQ(TrackSlots::Instance()->_NumberBaseActive, 0);
}

TEST_F(BoardTouchTest, WithTheInteractionGateClosedOnlyMovesStillWork) {
    struct Case {
        const char* name;
        // A function of the board, not ready-made steps, because each case restarts the game and
        // screen points must be worked out from the board that is open then.
        std::function<std::vector<PointerStep>(GameManager&)> gesture;
        int x, y;         // the dragged car's cell
        int expectLevel;  // what stands there afterwards
    };
    std::vector<Case> cases = {
        {"merge", [](GameManager& b) { return BoardAutomation::DragCell(b, 0, 0, 1, 0); }, 0, 0, 3},
        {"swap", [](GameManager& b) { return BoardAutomation::DragCell(b, 0, 0, 2, 0); }, 0, 0, 3},
        {"trash", [](GameManager& b) { return BoardAutomation::DragCellToTrash(b, 0, 0); }, 0, 0,
         3},
        {"track", [](GameManager& b) { return BoardAutomation::DragCellToTrack(b, 0, 0); }, 0, 0,
         3},
        {"move", [](GameManager& b) { return BoardAutomation::DragCell(b, 0, 0, 0, 1); }, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenWith({{3, 0, 0}, {3, 1, 0}, {7, 2, 0}});
        // The gate is closed through the same action event that other code can post, so the
        // board's handling of the event is tested along with its effect.
        ActionManagerExtension::PostActionEvent(Board(),
                                                ActionEnums::ActionID::SetStateInteractGame, false);
        ASSERT_FALSE(Board()._IsInteractGame);
        Play(c.gesture(Board()));
        Settle();
        EXPECT_EQ(LevelAt(c.x, c.y), c.expectLevel);
        // An accepted merge would turn this 3 into 4, and an accepted swap would move the 7 below
        // to column 0. Both neighbours must be untouched in all five cases.
        EXPECT_EQ(LevelAt(1, 0), 3);
        EXPECT_EQ(LevelAt(2, 0), 7);
        EXPECT_EQ(TrackSlots::Instance()->_NumberBaseActive, 0);
    }
    ActionManagerExtension::PostActionEvent(Board(), ActionEnums::ActionID::SetStateInteractGame,
                                            true);
    EXPECT_TRUE(Board()._IsInteractGame);
}

TEST_F(BoardTouchTest, APanelOverTheBoardStopsTouchesAndACarriedCarGoesHome) {
    OpenWith({{3, 0, 0}, {3, 1, 0}});
    Vec2 from = BoardAutomation::CellScreenPoint(Board(), 0, 0);
    session->input.PointerDown(from);
    Frame();
    session->input.PointerMove(from + Vec2(150.0f, 40.0f));
    Frame();
    // The release comes while touches are off, so the board cannot treat it as a drop. The car was
    // carried 1.5 units towards an equal car, and it must neither merge nor stay in the air once
    // touches are back.
    Board().DisableTouch();  // a panel opens mid-drag
    session->input.PointerUp(from + Vec2(150.0f, 40.0f));
    Run(0.2);
    Board().EnableTouch();
    Run(0.2);
    EXPECT_FALSE(Board()._IsBeginDrag);
    Vec3 at = Board().GetNodeInGrid(0, 0)->GetPosition();
    EXPECT_NEAR(at.x, Board().PositionOfIndex(0, 0).x, 1e-4);
    EXPECT_NEAR(at.y, Board().PositionOfIndex(0, 0).y, 1e-4);
    EXPECT_EQ(LevelAt(1, 0), 3);
}

// ---- The super-merge offer ---------------------------------------------------------------

TEST_F(BoardTouchTest, OneRollInTenOffersTheSuperMergeAndHoldsTheBoard) {
    struct Case {
        int roll;
        bool offered;
    };
    for (Case c : {Case{9, true}, Case{10, false}, Case{0, true}}) {
        SCOPED_TRACE(c.roll);
        Restart();
        OpenWith({{3, 0, 0}, {3, 1, 0}});
        random.percents = {c.roll};
        Drag(0, 0, 1, 0);
        Settle();
        SuperMergeManager* offer = SuperMergeManager::Instance();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->IsOpen(), c.offered);
        EXPECT_EQ(Board()._IsReady, !c.offered);
        EXPECT_EQ(Board()._IsTouchReady, !c.offered);
        EXPECT_EQ(Stored(1, 0), 4);  // stored at the drop either way
    }
}

TEST_F(BoardTouchTest, TheFreeButtonCompletesAnOrdinaryMergeAndFreesTheBoard) {
    OpenWith({{3, 0, 0}, {3, 1, 0}});
    random.percents = {5};
    Drag(0, 0, 1, 0);
    Settle();
    ASSERT_TRUE(SuperMergeManager::Instance()->IsOpen());
    ASSERT_TRUE(ApplicationManager::Instance()->IsDialogEnable);

    // Found by its object name, so renaming the button in the scene breaks this test at the
    // assertion below.
    GameObject* free = session->engine->Find("UISuperMergeManager.Close");
    ASSERT_NE(free, nullptr);
    free->GetComponent<UIButton>()->Click();
    Settle();
    EXPECT_FALSE(SuperMergeManager::Instance()->IsOpen());
    EXPECT_FALSE(ApplicationManager::Instance()->IsDialogEnable);
    EXPECT_TRUE(Board()._IsTouchReady);
    EXPECT_TRUE(Board()._IsReady);
    EXPECT_EQ(LevelAt(1, 0), 4);
    EXPECT_EQ(LevelAt(0, 0), -1);
}

// A second roll of 80 or more lifts the merged car two levels instead of one: 3 becomes 5 with 80
// but 4 with 79. From one below the top the result stops at the top level.
TEST_F(BoardTouchTest, AWonSuperMergeClimbsTwoLevelsOnOneRollInFive) {
    int top = GameData::Assets().itemNodeGroupData.GetMaxLevel();
    struct Case {
        int level;
        int roll;
        int expect;
    };
    for (Case c : {Case{3, 80, 5}, Case{3, 79, 4}, Case{top - 1, 80, top}}) {
        SCOPED_TRACE(c.level * 1000 + c.roll);
        Restart();
        OpenWith({{c.level, 0, 0}, {c.level, 1, 0}});
        // The rolls are used in this order, so the merge must draw the offer's roll before
        // SuperMerge() draws its own.
        random.percents = {1, c.roll};  // the offer, then the advertisement's luck
        Drag(0, 0, 1, 0);
        Settle();
        ASSERT_TRUE(SuperMergeManager::Instance()->IsOpen());
        Board().SuperMerge();  // the reward of a watched advertisement
        Settle();
        EXPECT_EQ(LevelAt(1, 0), c.expect);
        // The drop had already stored the ordinary result, level 4 in the first case, so winning
        // has to write the cell a second time with 5.
        EXPECT_EQ(Stored(1, 0), c.expect);
        EXPECT_EQ(LevelAt(0, 0), -1);
        EXPECT_FALSE(SuperMergeManager::Instance()->IsOpen());
        EXPECT_TRUE(Board()._IsTouchReady);
        EXPECT_TRUE(Board()._IsReady);
    }
}
