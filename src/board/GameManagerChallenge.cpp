// The board's side of the challenges: leaving for one without touching the stored board,
// and collecting what a challenge left waiting when the board starts again.
#include <algorithm>
#include <string>

#include "app/GameActionManager.h"
#include "app/SceneEnums.h"
#include "base/Log.h"
#include "board/ChallengeLaunch.h"
#include "board/GameManager.h"
#include "board/INodeGrid.h"
#include "board/NodeComponent.h"
#include "board/OfflineManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/sequence/Waits.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ApplicationManager.h"
#include "foundation/FlightHandBack.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolExtension.h"
#include "meta/UIGameManager.h"
#include "platform/IPreferenceStore.h"
#include "platform/PreferenceBatch.h"
#include "services/ReziAdManager.h"

namespace {
constexpr int FlyingChallengeCoins = 10;
constexpr int MostFlyingDiamonds = 10;
constexpr float InterstitialDelay = 0.5f;

void Post(ActionEnums::ActionID id) {
    if (ActionEventDispatcher* bus = ActionEventDispatcher::Instance()) {
        bus->PostEvent(id);
    }
}

// An offline offer that is shown but not collected still counts from the moment it was
// worked out from: renewing that moment now would lose the absence if the game died
// before the player collected it.
bool OfflineOfferWaits() {
    const OfflineManager* offline = OfflineManager::Instance();
    return offline && offline->IsEvaluated() && !offline->IsCollected() &&
           (offline->IsOpen() || offline->_RevenueOffline > 0.0);
}
}  // namespace

// ---- Leaving for a challenge -------------------------------------------------------------

void GameManager::OpenChallengeMode() {
    LeaveForChallenge(static_cast<int>(SceneEnums::SceneID::ChallengeMain), true);
}

void GameManager::OpenMode1() {
    LeaveForChallenge(static_cast<int>(SceneEnums::SceneID::Mode2), false);
}

void GameManager::OpenMode3() {
    LeaveForChallenge(static_cast<int>(SceneEnums::SceneID::Mode3), false);
}

void GameManager::LeaveForChallenge(int sceneId, bool logEachItem) {
    const std::string scene = SceneEnums::GetSceneString(static_cast<SceneEnums::SceneID>(sceneId));
    if (_IsLeaving) {
        return;
    }
    if (scene.empty() || !engine().scenes().HasScene(scene)) {
        Log::Warning("[Game Manager] The challenge \"" + scene +
                     "\" is not in this build; the board stays.");
        return;
    }
    if (ApplicationManager* app = ApplicationManager::Instance(); app && app->OpenDialog()) {
        Log::Warning("[Game Manager] A panel is open; the challenge waits until it is closed.");
        return;
    }
    if (!StoreLeavingMoment()) {
        Log::Warning(
            "[Game Manager] The save did not take the moment of leaving; the board stays.");
        return;
    }
    _IsLeaving = true;
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            NodeComponent* item = IsInPlay(x, y) ? GetNodeInGrid(x, y) : nullptr;
            if (!item || item->GetPoolId() == PoolEnums::PoolId::Trash) {
                continue;
            }
            item->FlightTouchBusy();
            if (logEachItem) {
                Log::Info("FlightTouchBusy");
            }
            SetFlightNodeInGrid(x, y, nullptr);
            PoolExtension::SetPool(*this, item->GetPoolId(), item->gameObject());
            SetDisableNodeIconItem(x, y);
        }
    }
    PoolExtension::DisablePoolKeyExtension(*this, PoolEnums::PoolId::BaseItemMoving);
    PoolExtension::DisablePoolKeyExtension(*this, PoolEnums::PoolId::BaseItemGrid);
    ChallengeLaunch::SetLastVisited(scene);
    engine().scenes().LoadScene(scene);
}

bool GameManager::StoreLeavingMoment() {
    // The laps paid so far and the moment of leaving reach the save together, so the
    // board's time before leaving is never paid again as time away.
    bool stored = false;
    PreferenceBatch leaving(PlayerData::Store());
    engine().Guarded([&] {
        PlayerData::SaveCoinsExact();
        PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeOnline();
        leaving.Commit();
        stored = true;
    });
    return stored;
}

void GameManager::SetFlightNodeInGrid(int xColumn, int yRow, NodeComponent* node) {
    if (IsOutOfGrid(xColumn, yRow)) {
        return;
    }
    _ItemNode[xColumn][yRow] = node;
    if (INodeGrid* cell = _INodeGrids[xColumn][yRow]) {
        cell->SetInfo(node ? node->GetId() : -1, node ? node->GetLevel() : -1);
    }
}

// ---- Coming back -------------------------------------------------------------------------

void GameManager::AddRacingCoin() {
    CollectChallengeCoins(ChallengeLaunch::RacingCoinKey, ChallengeLaunch::RacingUnitKey,
                          _RacingCoinsFlying);
}

void GameManager::AddMode3Coin() {
    CollectChallengeCoins(ChallengeLaunch::Mode3CoinKey, ChallengeLaunch::Mode3UnitKey,
                          _Mode3CoinsFlying);
}

void GameManager::CollectChallengeCoins(const char* coinKey, const char* unitKey, bool& flying) {
    IPreferenceStore* store = PlayerData::Store();
    ChallengeLaunch::Coins waiting;
    if (flying || _IsLeaving || !store ||
        !ChallengeLaunch::ReadCoins(*store, coinKey, unitKey, waiting)) {
        return;
    }
    GameActionManager* effects = GameActionManager::Instance();
    UIGameManager* hud = UIGameManager::Instance();
    if (!effects || !hud) {
        CreditChallengeCoins(coinKey, unitKey);
        return;
    }
    // What is credited is read again on landing: the keys stay the one record of the win
    // until the save holds the coins, so a game stopped mid-flight pays it next time.
    flying = true;
    Ref<GameManager> self(this);
    bool* flag = &flying;
    effects->InstanceFxCoins(Vec3::Zero(), hud->GetPositionHubCoins(), FlyingChallengeCoins,
                             [self, flag, coinKey, unitKey] {
                                 if (GameManager* board = self.get()) {
                                     *flag = false;
                                     board->CreditChallengeCoins(coinKey, unitKey);
                                 }
                             });
}

bool GameManager::CreditChallengeCoins(const char* coinKey, const char* unitKey) {
    IPreferenceStore* store = PlayerData::Store();
    ChallengeLaunch::Coins waiting;
    if (!store || !ChallengeLaunch::ReadCoins(*store, coinKey, unitKey, waiting)) {
        return false;
    }
    const bool renewMoment = !OfflineOfferWaits();
    const std::string previousMoment = PlayerData::_LastTimeOnline;
    bool stored = false;
    PreferenceBatch paid(store);
    paid.OnUndone([previousMoment] { PlayerData::_LastTimeOnline = previousMoment; });
    engine().Guarded([&] {
        if (!PlayerData::CreditCoins(waiting.value, waiting.unit, paid)) {
            return;
        }
        if (renewMoment) {
            PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
            PlayerData::SaveLastTimeOnline();
        }
        store->SetFloat(coinKey, 0.0f);
        store->SetInt(unitKey, 0);
        paid.Commit();
        stored = true;
    });
    if (!stored) {
        Log::Warning(std::string("[Game Manager] The save did not take the coins of \"") + coinKey +
                     "\"; they wait for the next start.");
        return false;
    }
    Log::Info(std::string("[Game Manager] Collected the challenge coins of \"") + coinKey + "\"");
    Post(ActionEnums::ActionID::RefreshUICoins);
    StartSequence(ShowInter());
    return true;
}

void GameManager::LoadFlightReward() {
    // The claim mark is stored with the gems, so a game stopped between the claim and
    // this start still pays the flight.
    if (!FlightHandBack::IsPending()) {
        return;
    }
    Post(ActionEnums::ActionID::UpdateEarningCoins);
    IPreferenceStore* store = PlayerData::Store();
    int gems = 0;
    if (!store) {
        return;
    }
    if (!ChallengeLaunch::ReadGems(*store, gems)) {
        PlayerData::HasFlightTime = false;
        engine().Guarded([&] { FlightHandBack::ClearMark(*store); });
        return;
    }
    // The diamonds and the clearing of the gems reach the save together: a stop between
    // them would pay the flight twice or never.
    bool stored = false;
    PreferenceBatch paid(store);
    engine().Guarded([&] {
        if (!PlayerData::CreditDiamonds(gems, paid)) {
            return;
        }
        store->SetInt(ChallengeLaunch::GemScoreKey, 0);
        FlightHandBack::ClearMark(*store);
        paid.Commit();
        stored = true;
    });
    if (!stored) {
        Log::Warning("[Game Manager] The save did not take the flight's diamonds; they wait.");
        return;
    }
    PlayerData::HasFlightTime = false;
    GameActionManager* effects = GameActionManager::Instance();
    UIGameManager* hud = UIGameManager::Instance();
    if (!effects || !hud) {
        Post(ActionEnums::ActionID::RefreshUIDiamonds);
        return;
    }
    effects->InstanceFxDiamonds(Vec3::Zero(), hud->GetPositionHubDiamonds(),
                                std::min(gems, MostFlyingDiamonds),
                                [] { Post(ActionEnums::ActionID::RefreshUIDiamonds); });
}

Sequence GameManager::ShowInter() {
    co_await WaitForSeconds(InterstitialDelay);
    if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowInterstitialAd();
    }
}
