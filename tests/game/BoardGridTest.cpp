// The grid: its size for every player level, where cells sit and what they catch, the free
// list, boxes, and the restore of parked and running cars after a restart.
#include <set>

#include "BoardFixture.h"
#include "board/BoxBehaviour.h"
#include "board/GameMovingManager.h"
#include "board/TrackSlots.h"
#include "engine/render/Camera.h"
#include "foundation/LevelData.h"

// Gives these tests a suite of their own. GoogleTest builds the fixture anew for each test, so
// each starts with an empty preference store.
class BoardGridTest : public BoardTest {};

TEST_F(BoardGridTest, TheBoardSizeFollowsMaxItemOfThePlayerLevel) {
    struct Case {
        int maxItem, columns, rows, inPlay;
    };
    // The grid is a full rectangle that may hold more cells than are in play: 10 items need 4 by 3
    // = 12 cells, of which 10 are used. A maximum of 3 still gives the smallest board, 2 by 2 with
    // four cells in play.
    for (Case c : {Case{3, 2, 2, 4}, Case{4, 2, 2, 4}, Case{8, 4, 2, 8}, Case{10, 4, 3, 10},
                   Case{16, 4, 4, 16}}) {
        SCOPED_TRACE(c.maxItem);
        Restart();
        LevelData table;
        table._LevelProperties = {{1, 10, c.maxItem, 1}};
        PlayerData::Level = 1;
        // Opening without a first frame leaves the board's start steps still to run, so the table
        // can be swapped in before the size is worked out from it. After Frame() the swap would
        // come too late.
        GameManager& board = session->Open(false);
        board._LevelData = &table;
        Frame();
        EXPECT_EQ(board._Column, c.columns);
        EXPECT_EQ(board._Row, c.rows);
        EXPECT_EQ(board._MaxNodeActive, c.inPlay);
        EXPECT_EQ(static_cast<int>(board._FreeIndexXColumn.size()), c.inPlay);  // a new game
        int shown = 0;
        // Counts over the whole grid and not just the cells in play, so a spare cell left visible
        // makes the count too high.
        for (auto& column : board._GridNode) {
            for (auto& cell : column) {
                shown += cell->IsShown() ? 1 : 0;
            }
        }
        EXPECT_EQ(shown, c.inPlay);
    }
}

TEST_F(BoardGridTest, EveryLevelOfTheTableFitsTheScreenClearOfTheTrackAndTheTrashStrip) {
    const LevelData& levels = GameData::Assets().levelData;
    for (const LevelProperty& row : levels._LevelProperties) {
        SCOPED_TRACE(row.Level);
        // The board takes its size when it starts, so each row of the table needs a new session
        // with the level set before Open.
        Restart();
        PlayerData::Level = row.Level;
        GameManager& board = Open();
        // Fatal checks, because a grid beyond its maximum would make the cell checks below
        // meaningless.
        ASSERT_LE(board._Column, board._MaxColumn);
        ASSERT_LE(board._Row, board._MaxRow);
        Rect zone = TrackSlots::Instance()->Zone();
        for (int x = 0; x < board._Column; ++x) {
            for (int y = 0; y < board._Row; ++y) {
                if (!board.IsInPlay(x, y)) {
                    continue;
                }
                Vec3 p = board.PositionOfIndex(x, y);
                // A cell's position is the middle of its bottom edge, so its top left corner is
                // half a width to the left and a full height up. World y grows upwards and screen
                // y downwards, which is why the top is held against the smaller screen limit.
                Vec2 top = BoardAutomation::WorldToScreen(
                    p + Vec3(-board._WidthOffset / 2, board._HeightOffset, 0));
                Vec2 bottom =
                    BoardAutomation::WorldToScreen(p + Vec3(board._WidthOffset / 2, 0, 0));
                EXPECT_GE(top.x, 0.0f);
                EXPECT_GE(top.y, 150.0f);  // below the HUD strip
                EXPECT_LE(bottom.x, 1080.0f);
                EXPECT_LE(bottom.y, 1920.0f);
                // The track zone is in world units, so this check uses the world position of the
                // cell's middle and not the screen points above.
                Vec3 middle = p + Vec3(0, board._HeightOffset / 2, 0);
                EXPECT_FALSE(zone.Contains(middle.xy())) << x << "," << y;
            }
        }
        Vec2 trash = BoardAutomation::TrashScreenPoint(board);
        EXPECT_GT(trash.x, 0.0f);
        EXPECT_LT(trash.x, 1080.0f);
        EXPECT_GT(trash.y, 150.0f);
        Vec3 trashAt = board.GetPositionTrash();
        EXPECT_FALSE(zone.Contains(Vec2{trashAt.x, trashAt.y}));
    }
}

TEST_F(BoardGridTest, PointsMapToTheCellTheyFallOn) {
    PlayerData::Level = 10;
    GameManager& board = Open();
    Vec3 cell = board.PositionOfIndex(2, 1);
    EXPECT_EQ(board.GetIndexXWithPositionX(cell.x), 2);
    EXPECT_EQ(board.GetIndexYWithPositionY(cell.y), 1);
    // Columns are centred on their position: a hair more than half a width to the left already
    // belongs to column 1.
    EXPECT_EQ(board.GetIndexXWithPositionX(cell.x - board._WidthOffset * 0.5f - 0.001f), 1);
    EXPECT_EQ(board.GetIndexYWithPositionY(cell.y + board._HeightOffset), 1);  // the picture's top
    // Row numbers grow downwards. Row 1 still catches the gap of _DistanceOffset under its
    // picture, and a point just below that gap falls in row 2.
    EXPECT_EQ(board.GetIndexYWithPositionY(cell.y - board._DistanceOffset - 0.001f), 2);
    Vec3 first = board.PositionOfIndex(0, 0);
    // Points left of the first column or above the first row give -1 and are not clamped to the
    // nearest cell.
    EXPECT_EQ(board.GetIndexXWithPositionX(first.x - board._WidthOffset), -1);
    EXPECT_EQ(
        board.GetIndexYWithPositionY(first.y + board._HeightOffset + board._DistanceOffset * 2),
        -1);
    // This level has four columns, 0 to 3, so 4 is the first index outside.
    EXPECT_TRUE(board.IsOutOfGrid(4, 0));
    EXPECT_TRUE(board.IsOutOfGrid(0, -1));
    EXPECT_EQ(board.GetNodeInGrid(9, 9), nullptr);
}

TEST_F(BoardGridTest, AnEmptiedCellIsStoredEmptyAndStaysEmptyAfterAReload) {
    PlayerData::Level = 10;
    StoreCar(4, 1, 1);
    GameManager& board = Open();
    ASSERT_EQ(LevelAt(1, 1), 4);
    // Clearing a cell also writes -1 to the store at once. Without that write the next run would
    // bring the car back from the save.
    board.SetNodeInGrid(1, 1, nullptr);
    EXPECT_EQ(Stored(1, 1), -1);
    Restart();
    // The new session loads PlayerData from the store again, and this test only assigned the level
    // in memory, so it is set once more before opening.
    PlayerData::Level = 10;
    Open();
    EXPECT_EQ(LevelAt(1, 1), -1);
}

TEST_F(BoardGridTest, TheFreeListHandsOutEveryFreeCellOnceThenNone) {
    PlayerData::Level = 1;
    StoreCar(2, 0, 0);
    GameManager& board = Open();
    // A set makes the check independent of the order in which cells are handed out. A cell given
    // twice would leave fewer than three entries and fail the comparison.
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 3; ++i) {
        // Taking an index removes it from the free list even though nothing is placed there, so
        // three calls use up the three cells left beside the stored car.
        seen.insert(board.GetFreeIndexGrid());
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_FALSE(board.IsFreeIndexGrid());
    EXPECT_EQ(board.GetFreeIndexGrid(), (std::pair<int, int>{-1, -1}));
}

TEST_F(BoardGridTest, ARestartBringsBackTheSameCarsParkedAndRunning) {
    PlayerData::Level = 10;
    StoreCar(3, 0, 0);
    StoreCar(5, 1, 0);
    StoreCar(7, 3, 1);
    Open();
    Play(BoardAutomation::DragCellToTrack(Board(), 1, 0));
    Settle();
    // A car on the track still belongs to its home cell, so it is looked up there and not on the
    // track.
    ASSERT_TRUE(dynamic_cast<BasePlaneComponent*>(Board().GetNodeInGrid(1, 0))->IsRunning());

    Restart();
    PlayerData::Level = 10;
    Open();
    Run(0.6);  // restored cars start after a random delay of up to half a second
    EXPECT_EQ(LevelAt(0, 0), 3);
    EXPECT_EQ(LevelAt(1, 0), 5);
    EXPECT_EQ(LevelAt(3, 1), 7);
    auto* running = dynamic_cast<BasePlaneComponent*>(Board().GetNodeInGrid(1, 0));
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->IsRunning());
    EXPECT_TRUE(running->IsBusy());
    EXPECT_FALSE(dynamic_cast<BasePlaneComponent*>(Board().GetNodeInGrid(0, 0))->IsRunning());
    // Exactly one moving object and one taken track slot: the two parked cars must not join the
    // track, and the running one must not be counted twice.
    EXPECT_EQ(GameMovingManager::Instance()->_IMovingObject.size(), 1u);
    EXPECT_EQ(TrackSlots::Instance()->_NumberBaseActive, 1);
    EXPECT_TRUE(Board()._GridNode[1][0]->IsIconBackShown());
    // Ten cells in play less three cars leaves 7, because the running car keeps its home cell
    // reserved.
    EXPECT_EQ(static_cast<int>(Board()._FreeIndexXColumn.size()), 7);
}

TEST_F(BoardGridTest, ABoxLandsBeforeItOpensAndThenBecomesItsCar) {
    PlayerData::Level = 1;
    GameManager& board = Open();
    board.SetBoxReward(6);
    // The board chooses the free cell for the box itself, so the test has to search for it.
    NodeComponent* box = nullptr;
    int bx = -1, by = -1;
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            if (NodeComponent* n = board.GetNodeInGrid(x, y)) {
                box = n;
                bx = x;
                by = y;
            }
        }
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetPoolId(), PoolEnums::PoolId::BaseItemBox);
    EXPECT_EQ(Stored(bx, by), 6);  // an unopened box comes back as its car
    EXPECT_FALSE(board._GridNode[bx][by]->_IsActive);
    EXPECT_EQ(board._FreeIndexXColumn.size(), 3u);

    // No time has passed for the drop to finish, so this tap must leave the same node in the cell.
    // The identical tap after Settle opens the box.
    Play(BoardAutomation::TapCell(board, bx, by));  // still dropping: stays shut
    EXPECT_EQ(board.GetNodeInGrid(bx, by), box);
    Settle();
    Play(BoardAutomation::TapCell(board, bx, by));
    Settle();
    // Opening replaces the box with a node from another pool, so the cell is read again and the
    // old box pointer is no longer used.
    NodeComponent* car = board.GetNodeInGrid(bx, by);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetPoolId(), PoolEnums::PoolId::BaseItemGrid);
    EXPECT_EQ(car->GetLevel(), 6);
    EXPECT_EQ(Stored(bx, by), 6);
}

TEST_F(BoardGridTest, AFullBoardPlacesNoBoxAndLosesNothing) {
    PlayerData::Level = 1;
    // Fills all four cells of the level 1 board before it opens, so the free list starts empty and
    // neither reward call has a cell to use.
    for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
        StoreCar(2, x, y);
    }
    GameManager& board = Open();
    board.SetRandomReward();
    board.SetRandomTouchBoxReward();
    for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
        EXPECT_EQ(LevelAt(x, y), 2);
    }
}
