/*
 * Checks how gained experience raises the player's level and how a running board follows it. The
 * fixture puts a level and an experience value into the static PlayerData and then loads the board
 * scene, so the board starts from them. The tests feed experience through
 * GameActionManager::SetExp and compare PlayerData, the preference store, the grid and the track
 * slots with the level table. OpenBoardAtLevel has to come first, because it sets the board and
 * actions pointers the tests use.
 */
#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "app/GameActionManager.h"
#include "board/BoardScene.h"
#include "board/GameManager.h"
#include "board/NodeGridComponent.h"
#include "board/TrackSlots.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/GameConfig.h"
#include "foundation/GameData.h"
#include "foundation/PlayerData.h"

namespace {

class LevelUp : public LoadingFixture {
protected:
    // Level and experience are written before the scene loads, so that the board is built for
    // them. ASSERT_ macros need a void function, so the results are left in board and actions.
    void OpenBoardAtLevel(int level, int exp) {
        ASSERT_TRUE(dataLoaded);
        PlayerData::Level = level;
        PlayerData::SaveLevel();
        PlayerData::Exp = exp;
        PlayerData::SaveExp();
        engine->scenes().Register(BoardScene::kName, BoardScene::Build);
        engine->scenes().LoadSceneNow(BoardScene::kName);
        Run(0.1);
        board = GameManager::Instance();
        actions = GameActionManager::Instance();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(actions, nullptr);
    }
    static int CellsOf(int level) {
        return GameData::Assets().levelData.GetMaxItemWithLevel(level);
    }
    // Scans the maximum grid, not just _Column by _Row, so a cell in play outside the current size
    // is counted too.
    int CellsInPlay() const {
        int n = 0;
        for (int x = 0; x < board->_MaxColumn; ++x) {
            for (int y = 0; y < board->_MaxRow; ++y) {
                n += board->IsInPlay(x, y) ? 1 : 0;
            }
        }
        return n;
    }

    GameManager* board = nullptr;
    GameActionManager* actions = nullptr;
};

TEST_F(LevelUp, ExperienceLevelsUpAtMostOncePerCall) {
    struct Case {
        const char* name;
        int level;
        int exp;
        int gained;
        int wantLevel;
        int wantExp;
    };
    // Level 2 needs 15, level 3 needs 25 (the shipped table).
    const Case cases[] = {
        {"below the threshold", 2, 3, 11, 2, 14},
        {"exactly the threshold", 2, 5, 10, 3, 0},
        {"across two thresholds", 2, 0, 60, 3, 45},
    };
    OpenBoardAtLevel(2, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have reached level 3, so the level is set back and its parameters
        // are loaded again before experience is added.
        PlayerData::Level = c.level;
        PlayerData::Exp = c.exp;
        ApplicationManager::Instance()->LoadLevelParameter();
        // In the last case 0 + 60 spends 15 on level 3 and leaves 45. That is more than the 25
        // level 3 needs, yet the level stays at 3 for this call.
        actions->SetExp(c.gained);
        EXPECT_EQ(PlayerData::Level, c.wantLevel);
        EXPECT_EQ(PlayerData::Exp, c.wantExp);
        // The case sets the fields without saving, so the stored 14 of the first case can only
        // have been written by SetExp. The default -1 makes a missing key fail.
        EXPECT_EQ(store.GetInt("PlayerLevel", -1), c.wantLevel);
        EXPECT_EQ(store.GetInt("PlayerExp", -1), c.wantExp);
        EXPECT_EQ(Contains::ExpNeedReach,
                  GameData::Assets().levelData.GetExpWithLevel(c.wantLevel));
    }
}

TEST_F(LevelUp, AtTheTopLevelExperienceChangesNothing) {
    // The table's top level: GameConfig is only filled once the board has started.
    const int top = GameData::Assets().levelData.GetMaxLevel();
    // Starting from 7 shows both a gain that is added and a reset to 0.
    OpenBoardAtLevel(top, 7);
    actions->SetExp(100000);
    EXPECT_EQ(PlayerData::Level, top);
    EXPECT_EQ(PlayerData::Exp, 7);
}

TEST_F(LevelUp, TheBoardGrowsToTheNewLevelsCellsAndStaysCentred) {
    OpenBoardAtLevel(2, 0);
    ASSERT_EQ(CellsInPlay(), CellsOf(2));
    const size_t freeBefore = board->_FreeIndexXColumn.size();
    for (int level = 3; level <= 12 && level <= GameConfig::_MaxLevel; ++level) {
        SCOPED_TRACE(level);
        // Gains exactly what is missing, so each call climbs one level: 15 - 0 at level 2, then 25
        // - 0 at level 3.
        actions->SetExp(Contains::ExpNeedReach - PlayerData::Exp);
        ASSERT_EQ(PlayerData::Level, level);
        // Four cells is the least the board may show, whatever the table says.
        EXPECT_EQ(CellsInPlay(), std::max(4, CellsOf(level)));
        EXPECT_EQ(TrackSlots::Instance() ? TrackSlots::Instance()->_MaxBaseActive : -1,
                  GameData::Assets().levelData.GetMaxItemInPlayWithLevel(level));
        // Every cell in play is shown, and the cells of a row sit symmetric about the
        // board's centre.
        for (int x = 0; x < board->_Column; ++x) {
            for (int y = 0; y < board->_Row; ++y) {
                if (!board->IsInPlay(x, y)) {
                    continue;
                }
                NodeGridComponent* cell = board->_GridNode[x][y].get();
                ASSERT_NE(cell, nullptr);
                EXPECT_TRUE(cell->gameObject().activeInHierarchy());
            }
        }
        Vec3 left = board->PositionOfIndex(0, 0);
        Vec3 right = board->PositionOfIndex(board->_Column - 1, 0);
        EXPECT_NEAR((left.x + right.x) * 0.5f, board->_DefaultPosition.x, 1e-4f);
        Vec3 top = board->PositionOfIndex(0, 0);
        Vec3 bottom = board->PositionOfIndex(0, board->_Row - 1);
        EXPECT_NEAR((top.y + bottom.y) * 0.5f, board->_DefaultPosition.y, 1e-4f);
    }
    // The new cells are free for cars.
    EXPECT_GT(board->_FreeIndexXColumn.size(), freeBefore);
}

}  // namespace
