// The offline profit end to end on the real board scene: a fresh player merges cars and
// sends them to the track, plays ten minutes, quits, comes back two hours later and is
// offered exactly what the running cars earn for that absence; collecting pays it once.
#include <cmath>

#include "BoardFixture.h"
#include "board/EarningManager.h"
#include "board/EconomyDump.h"
#include "board/EconomyScene.h"
#include "board/OfflineManager.h"
#include "board/TrackSlots.h"
#include "board/UIOfflineManager.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/OfflineData.h"

namespace {

double Total(double value, int unit) {
    return value * std::pow(1000.0, unit);
}

double Coins() {
    return Total(PlayerData::Coins, PlayerData::CoinUnit);
}

// The board scene with the economy added, unless the scene already brings it.
void BuildBoardWithEconomy(Engine& engine, Scene& scene) {
    BoardScene::Build(engine, scene);
    if (OfflineManager::Instance()) {
        return;
    }
    GameObject* root = engine.Find("Board");
    GameObject* canvas = engine.Find("Board.PanelCanvas");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(canvas, nullptr);
    EconomyScene::Build(engine, root->transform(), canvas->transform());
}

class EconomyOfflineFlowTest : public BoardTest {
protected:
    EconomyOfflineFlowTest() { UseEconomyScene(); }

    void UseEconomyScene() {
        session->engine->scenes().Register(BoardScene::kName, BuildBoardWithEconomy);
    }
    // Quits as the host does (the app is paused first), then starts the game again.
    void QuitAndComeBackAfter(double seconds) {
        session->engine->SendApplicationPause(true);
        session.reset();
        clock.Advance(seconds);
        session = std::make_unique<BoardSession>(store, clock, random);
        UseEconomyScene();
        EXPECT_TRUE(DateTime::TryParse(PlayerData::_LastTimeOnline, storedMoment));
        startedAt = clock.UtcNow();  // the board's start steps run in the first frame
        Open();
    }

    DateTime storedMoment;
    DateTime startedAt;
};

TEST_F(EconomyOfflineFlowTest, TheOfferAfterTwoHoursIsTheFormulasAmountAndIsPaidOnce) {
    StoreCar(1, 0, 0);
    StoreCar(1, 1, 0);
    StoreCar(3, 2, 0);
    Open();
    ASSERT_FALSE(OfflineManager::Instance()->IsOpen());  // a first start offers nothing

    Drag(0, 0, 1, 0);  // two level-1 cars make a level-2 car
    Settle();
    ASSERT_EQ(LevelAt(1, 0), 2);
    Play(BoardAutomation::DragCellToTrack(Board(), 1, 0));
    Settle();
    if (TrackSlots::Instance()->_MaxBaseActive > 1) {
        Play(BoardAutomation::DragCellToTrack(Board(), 2, 0));
        Settle();
    }
    const size_t running = static_cast<size_t>(TrackSlots::Instance()->_NumberBaseActive);
    ASSERT_GE(running, 1u);
    Run(600.0);
    EXPECT_GT(Coins(), 0.0);

    QuitAndComeBackAfter(2.0 * 3600.0);
    EarningManager& earning = *EarningManager::Instance();
    OfflineManager& offline = *OfflineManager::Instance();
    ASSERT_EQ(earning._DataInMining.size(), running);
    ASSERT_TRUE(offline.IsOpen());
    ASSERT_TRUE(offline._UiOfflineManager->IsShown());

    // The shipped table: a 2 h absence pays at the 1–3 h row.
    const OfflineData& table = GameData::Assets().offlineData;
    const double away = startedAt.SecondsSince(storedMoment);
    EXPECT_GE(away, 7200.0);
    EXPECT_LT(away, 7200.0 + 2.0);
    const double seconds = table.GetMaxSeconds(away);
    const double percent = table.GetPercentProfit(static_cast<int>(seconds / 3600.0));
    EXPECT_FLOAT_EQ(static_cast<float>(percent), 0.4f);
    const double expected = Total(earning.ProfitPerSec(), earning.ProfitUnit()) * seconds * percent;
    const double offered = Total(offline._RevenueOffline, offline._RevenueUnit);
    EXPECT_NEAR(offered, expected, expected * 1e-9);
    EXPECT_EQ(offline._UiOfflineManager->_TextRevenue->text,
              ApplicationManager::Instance()->AppendFromUnit(offline._RevenueOffline,
                                                             offline._RevenueUnit, false));
    EXPECT_EQ(OfflineDump()["shown"], true);

    const double before = Coins();
    ASSERT_EQ(session->events->PressNamed("OfflineManager.DisableOfflineManager"),
              PressResult::Pressed);
    if (offline.IsCollected()) {
        // Credited at once (no coin counter to fly to): exactly the offer, nothing more.
        EXPECT_NEAR(Coins() - before, offered, offered * 1e-9);
    }
    Run(3.0);
    ASSERT_TRUE(offline.IsCollected());
    const double credited = Total(offline.CreditedValue(), offline.CreditedUnit());
    EXPECT_NEAR(credited, offered, offered * 1e-9);
    EXPECT_GE(Coins() - before, offered * (1.0 - 1e-9));
    EXPECT_FALSE(offline._UiOfflineManager->IsShown());
    EXPECT_NE(session->events->PressNamed("OfflineManager.DisableOfflineManager"),
              PressResult::Pressed);

    // Coming back at once offers only the few seconds since the collection.
    QuitAndComeBackAfter(0.0);
    const double again = Total(OfflineManager::Instance()->_RevenueOffline,
                               OfflineManager::Instance()->_RevenueUnit);
    EXPECT_LT(again, Total(EarningManager::Instance()->ProfitPerSec(),
                           EarningManager::Instance()->ProfitUnit()) *
                         10.0);
}

}  // namespace
