// Leaving the board for a challenge and coming back: the stored board is never written by
// a visit, the time before leaving is not paid again as time away, and the coins and gems
// a challenge leaves waiting reach the balances once, at the next board start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "app/ApplicationLanguage.h"
#include "app/host/ChallengeStandInScene.h"
#include "board/ChallengeLaunch.h"
#include "board/MergeScene.h"
#include "board/TrackSlots.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "meta/UIGameManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

double Big(double value, int unit) {
    return value * std::pow(1000.0, unit);
}

class ChallengeVisit : public BoardTest {
protected:
    ChallengeVisit() {
        SimulatedAdNetwork::Configure(AdsMode::None, 1.0f);
        std::string error;
        EXPECT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
        PlayerData::SaveTutorial(1, true);
        Wire();
    }
    ~ChallengeVisit() override {
        // The session goes first, while the static settings it ran with are still in place.
        // HasFlightTime and the advertisement mode are static, so they would otherwise carry over
        // into the next test.
        session.reset();
        PlayerData::HasFlightTime = false;
        SimulatedAdNetwork::Configure(AdsMode::Ready, SimulatedAdNetwork::DefaultSeconds);
    }

    // Scenes are registered with the current session's engine, so RestartGame has to call this
    // again after Restart. Passing false registers the board alone, as in a build without
    // challenges.
    void Wire(bool withChallenges = true) {
        session->engine->scenes().Register(BoardScene::kName, MergeScene::Build);
        if (withChallenges) {
            ChallengeStandInScene::RegisterAll(*session->engine);
        }
    }
    void RestartGame(bool withChallenges = true) {
        Restart();
        Wire(withChallenges);
    }
    // The balance of the run just started (a new player's starting coins would blur it).
    static void SetCoins(double value, int unit) {
        PlayerData::Coins = value;
        PlayerData::CoinUnit = unit;
        PlayerData::SaveCoinsExact();
    }
    double Coins() const { return Big(PlayerData::Coins, PlayerData::CoinUnit); }
    void Waiting(float value, int unit) {
        store.SetFloat(ChallengeLaunch::RacingCoinKey, value);
        store.SetInt(ChallengeLaunch::RacingUnitKey, unit);
    }
    // A car running on the track, as a save from an earlier run holds it.
    void StoreRunningCar(int level, int x, int y) {
        // Both records are written for the same cell. The stored total of running cars is not
        // touched, so the caller saves it with SaveTotalItemMoving.
        PlayerData::SaveItemStatic(level, x, y);
        PlayerData::SaveItemMoving(level, x, y);
    }
    struct StoredBoard {
        std::vector<int> statics, moving;
        int total = 0;
        bool operator==(const StoredBoard&) const = default;
    };
    // Walks 4 columns of 5 cells, so cell (x, y) lands at index x * 5 + y; (1, 1) is entry 6 in
    // both lists.
    StoredBoard ReadStoredBoard() {
        StoredBoard out;
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 5; ++y) {
                out.statics.push_back(PlayerData::LoadLevelItemStatic(x, y));
                out.moving.push_back(PlayerData::LoadItemMoving(x, y));
            }
        }
        out.total = PlayerData::LoadTotalItemMoving();
        return out;
    }
    int Running() {
        // -1 tells a missing track apart from a track with no car running.
        return TrackSlots::Instance() ? TrackSlots::Instance()->_NumberBaseActive : -1;
    }
};

TEST_F(ChallengeVisit, WaitingRacingCoinsArePaidOnceAtTheStartWithoutAnyCarRunning) {
    Waiting(12.5f, 2);
    RestartGame();
    // Set between the restart and Open, so the balance is known before the board start pays the
    // waiting coins.
    SetCoins(0.0, 0);
    Open();
    Run(3.0);
    EXPECT_NEAR(Coins(), Big(12.5, 2), Big(12.5, 2) * 1e-6);
    // The fallback of -1 differs from the expected 0, so a missing key would fail here: the key
    // must hold a written zero.
    EXPECT_EQ(store.GetFloat(ChallengeLaunch::RacingCoinKey, -1.0f), 0.0f);
    EXPECT_EQ(store.GetInt(ChallengeLaunch::RacingUnitKey, -1), 0);
    // The save holds the paid balance: a restart pays nothing more.
    RestartGame();
    Open();
    Run(3.0);
    // A second payment would show as 25,000,000 instead of 12,500,000.
    EXPECT_NEAR(Coins(), Big(12.5, 2), Big(12.5, 2) * 1e-6);
}

TEST_F(ChallengeVisit, WaitingCoinsThatCannotBePaidStayStoredAndAreReported) {
    struct Case {
        const char* what;
        float value;
        int unit;
    };
    const Case cases[] = {
        {"negative", -3.0f, 1},
        {"unit beyond the table", 5.0f, 999},
        {"negative unit", 5.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Waiting(c.value, c.unit);
        RestartGame();
        SetCoins(7.0, 0);
        Open();
        Run(2.0);
        EXPECT_DOUBLE_EQ(Coins(), 7.0);
        // No case uses unit 0, the fallback, so a key that had been cleared or removed would be
        // noticed.
        EXPECT_EQ(store.GetInt(ChallengeLaunch::RacingUnitKey, 0), c.unit);
        EXPECT_NE(log.Find(LogLevel::Error, {"Refused the waiting coins"}), "");
    }
}

TEST_F(ChallengeVisit, AWinAddsToCoinsStillWaiting) {
    Waiting(500.0f, 1);
    ChallengeLaunch::AddCoins(store, ChallengeLaunch::RacingCoinKey, ChallengeLaunch::RacingUnitKey,
                              600.0, 1);
    // 500 + 600 at unit 1 makes 1100, which is carried to 1.1 at unit 2.
    EXPECT_NEAR(store.GetFloat(ChallengeLaunch::RacingCoinKey), 1.1f, 1e-6f);
    EXPECT_EQ(store.GetInt(ChallengeLaunch::RacingUnitKey), 2);
}

TEST_F(ChallengeVisit, AVisitWithThreeCarsRunningBringsBackTheSameBoard) {
    StoreRunningCar(3, 0, 0);
    StoreRunningCar(2, 1, 0);
    StoreRunningCar(4, 0, 1);
    PlayerData::SaveItemStatic(1, 1, 1);  // a parked car
    // Counts the three running cars only; the parked one at (1, 1) is left out.
    PlayerData::SaveTotalItemMoving(3);
    RestartGame();
    SetCoins(0.0, 0);
    Open();
    Run(2.0);
    ASSERT_EQ(Running(), 3);
    // Taken after the board has run for two seconds, so anything written while opening is already
    // part of the reference.
    const StoredBoard before = ReadStoredBoard();
    const double coinsBefore = Coins();

    Board().OpenChallengeMode();
    Frame();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(ReadStoredBoard(), before);
    EXPECT_EQ(ChallengeLaunch::LastVisited(), "Main");
    // The moment of leaving is stored: the time before it is not time away.
    EXPECT_EQ(PlayerData::_LastTimeOnline, store.GetString("PlayerTimeOnline", ""));

    Run(4.0);  // the stand-in pays 12.5 at unit 2 and goes back after a second
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(Running(), 3);
    EXPECT_EQ(LevelAt(1, 1), 1);
    EXPECT_EQ(ReadStoredBoard(), before);
    // A lower bound only, so coins earned while the board runs do not fail it; the factor allows
    // 12.5 coins of rounding on 12,500,000.
    EXPECT_GE(Coins(), coinsBefore + Big(12.5, 2) * 0.999999);
    EXPECT_EQ(store.GetFloat(ChallengeLaunch::RacingCoinKey, -1.0f), 0.0f);
}

TEST_F(ChallengeVisit, AChallengeNotInTheBuildLeavesTheBoardAndHidesItsButtons) {
    RestartGame(false);
    PlayerData::SaveItemStatic(2, 0, 0);
    Open();
    Run(1.0);
    GameManager* board = &Board();
    board->OpenChallengeMode();
    board->OpenMode1();
    board->OpenMode3();
    Run(1.0);
    // The same pointer means the board was never torn down and built again by the three refused
    // launches.
    EXPECT_EQ(GameManager::Instance(), board);
    EXPECT_EQ(LevelAt(0, 0), 2);
    GameObject* entry = UIGameManager::Instance()->ChallengeBtn.get();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->activeSelf());
}

TEST_F(ChallengeVisit, TheFlightsGemsBecomeDiamondsOnce) {
    store.SetInt("PlayerDiamonds", 4);
    RestartGame();
    Open();
    Run(1.0);
    // Read after the board has opened, so the later checks measure only what the flight adds.
    const int diamondsBefore = PlayerData::Diamonds;
    Board().OpenMode1();
    Run(4.0);  // the stand-in leaves three gems
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(PlayerData::Diamonds, diamondsBefore + 3);
    EXPECT_EQ(store.GetInt(ChallengeLaunch::GemScoreKey, -1), 0);
    EXPECT_FALSE(PlayerData::HasFlightTime);
    RestartGame();
    Open();
    Run(1.0);
    // Paying the gems again after the restart would give six more than before the flight, not
    // three.
    EXPECT_EQ(PlayerData::Diamonds, diamondsBefore + 3);
}

}  // namespace
