// Running cars come back when the board scene starts again: the same cells, the same
// levels, spread over the track, with the slot count rebuilt from the stored cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TrackFixture.h"
#include "board/BasePlaneComponent.h"
#include "board/BoardScene.h"
#include "board/GameManager.h"
#include "board/TrackDump.h"
#include "engine/Scene.h"
#include "engine/render/TextMesh.h"

namespace {

class TrackRestoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
    }
    TrackRestoreTest() : clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9)), random(5) {
        PlayerData::Bind(&store);
    }
    ~TrackRestoreTest() override {
        engine.reset();
        PlayerData::Bind(nullptr);
    }

    // The app starts: the save is read and the board scene is built and started.
    void StartApp() {
        engine.reset();
        PlayerData::Load();
        engine = std::make_unique<Engine>(Engine::Services{&clock, &random, &store});
        Scene scene;
        BoardScene::Build(*engine, scene);
        for (int i = 0; i < 3; ++i) {
            engine->Frame(1.0f / 60.0f);
        }
    }

    // (level, column, row) of every running car's parked twin, in board order.
    std::vector<std::tuple<int, int, int>> RunningCells() const {
        std::vector<std::tuple<int, int, int>> cells;
        GameManager* board = GameManager::Instance();
        for (int x = 0; board && x < board->_Column; ++x) {
            for (int y = 0; y < board->_Row; ++y) {
                auto* plane = dynamic_cast<BasePlaneComponent*>(board->GetNodeInGrid(x, y));
                if (plane && plane->IsBusy() && plane->_BasePlaneMoving) {
                    cells.emplace_back(plane->GetLevel(), x, y);
                }
            }
        }
        return cells;
    }

    LogCapture log;
    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    std::unique_ptr<Engine> engine;
};

TEST_F(TrackRestoreTest, TheSameCarsRunAgainAfterARestartAndMoreThanTheSlotsReadOver) {
    PlayerData::Load();
    PlayerData::SaveItemStatic(3, 0, 0);
    PlayerData::SaveItemStatic(2, 1, 0);
    PlayerData::SaveItemStatic(4, 0, 1);
    PlayerData::SaveItemMoving(3, 0, 0);
    PlayerData::SaveItemMoving(4, 0, 1);

    StartApp();
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(GameMovingManager::Instance(), nullptr);
    const auto first = RunningCells();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], std::make_tuple(3, 0, 0));
    EXPECT_EQ(first[1], std::make_tuple(4, 0, 1));
    nlohmann::json dump = TrackDump();
    ASSERT_EQ(dump["running"].size(), 2u);
    EXPECT_EQ(dump["slotsUsed"], 2);
    EXPECT_EQ(dump["slotsAvailable"], 1);  // the first level has one slot
    EXPECT_EQ(TrackSlots::Instance()->_TextBaseActive->text, "2/1");
    EXPECT_EQ(PlayerData::LoadTotalItemMoving(), 2);

    // Laps pay while they run.
    auto coins = [] { return PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit); };
    const double before = coins();
    for (int i = 0; i < 60 * 10; ++i) {
        engine->Frame(1.0f / 60.0f);
    }
    EXPECT_GT(coins(), before);

    StartApp();
    EXPECT_EQ(RunningCells(), first);
    dump = TrackDump();
    ASSERT_EQ(dump["running"].size(), 2u);
    std::vector<int> levels;
    for (const auto& car : dump["running"]) {
        levels.push_back(car["level"].get<int>());
    }
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{3, 4}));
    EXPECT_EQ(dump["slotsUsed"], 2);
}

TEST_F(TrackRestoreTest, ACellWithoutAParkedCarStartsNoTwin) {
    PlayerData::Load();
    PlayerData::SaveItemMoving(5, 1, 1);  // the car of this cell is gone
    StartApp();
    EXPECT_TRUE(RunningCells().empty());
    EXPECT_FALSE(GameMovingManager::Instance()->IsMovingCars());
    EXPECT_EQ(TrackDump()["slotsUsed"], 0);
}

}  // namespace
