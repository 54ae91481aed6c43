#include "board/OfflineManager.h"

#include <algorithm>
#include <cmath>

#include "app/AudioEnums.h"
#include "app/GameActionManager.h"
#include "app/SoundManagerExtension.h"
#include "base/Log.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/UIOfflineManager.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/Helper.h"
#include "foundation/NumberText.h"
#include "foundation/OfflineData.h"
#include "foundation/PlayerData.h"
#include "meta/UIGameManager.h"
#include "platform/DateTime.h"
#include "platform/PreferenceBatch.h"
#include "services/ReziAdManager.h"

namespace {
// Seconds since the stored moment; 0 when the stored text is damaged, so a bad save
// offers nothing rather than an absence of decades.
double SecondsAway(const std::string& stored) {
    DateTime last;
    if (!DateTime::TryParse(stored, last)) {
        Log::Warning("[Offline Manager] Unreadable last online moment \"" + stored + "\"");
        return 0.0;
    }
    return Helper::GetUtcTime().SecondsSince(last);
}

// A profit worth paying: at least one coin a second, and a sound number.
bool IsPayingProfit(double profitPerSec, int profitUnit) {
    if (!std::isfinite(profitPerSec) || profitPerSec <= 0.0 || profitUnit < 0) {
        return false;
    }
    return std::trunc(profitPerSec) != 0.0 || profitUnit != 0;
}

std::string WholeText(double value, int unit) {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        return app->AppendFromUnit(value, unit, false);
    }
    return NumberText::General(std::round(value));
}
}  // namespace

void OfflineManager::LoadRevenueOffline() {
    OfflineManager* offline = OfflineManager::Instance();
    EarningManager* earning = EarningManager::Instance();
    if (!offline || !earning) {
        return;
    }
    offline->EnableOfflineProfit(earning->ProfitPerSec(), earning->ProfitUnit());
}

const OfflineData& OfflineManager::Table() const {
    return _OfflineData ? *_OfflineData : GameData::Assets().offlineData;
}

void OfflineManager::EnableOfflineProfit(double profitPerSec, int profitUnit) {
    // One offer per board start: a second call must not add the same absence again.
    if (_IsEvaluated) {
        return;
    }
    _IsEvaluated = true;
    IsWatchAdsCompleted = false;
    _MomentOfOffer = PlayerData::_LastTimeOnline;
    _ProfitPerSecAtOffer = profitPerSec;
    _ProfitUnitAtOffer = profitUnit;
    _SecondsAwayAtOffer = std::max(0.0, SecondsAway(_MomentOfOffer));
    const double seconds = Table().GetMaxSeconds(_SecondsAwayAtOffer);
    if (!(seconds > 0.0) || !IsPayingProfit(profitPerSec, profitUnit)) {
        ResetLastTimeOnline();
        return;
    }
    const int hours = static_cast<int>(seconds / 3600.0);
    const double percent = std::max(0.0, static_cast<double>(Table().GetPercentProfit(hours)));
    _RevenueOffline = 0.0;
    _RevenueUnit = 0;
    Helper::AddValue(_RevenueOffline, _RevenueUnit, profitPerSec, profitUnit, seconds * percent);
    if (!(_RevenueOffline > 0.0)) {
        _RevenueOffline = 0.0;
        _RevenueUnit = 0;
        ResetLastTimeOnline();
        return;
    }
    ShowRevenue();
    if (UIOfflineManager* ui = _UiOfflineManager.get()) {
        ui->EnableWatchAds();
    }
    EnableOfflineManager();
}

void OfflineManager::EnableOfflineManager() {
    EnableHud();
}

void OfflineManager::DisableOfflineManager() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    DisableHud();
}

void OfflineManager::EnableHud() {
    // Only an offer that is still to be paid can be shown; one that is not shown must not
    // be recorded as the open panel either.
    if (_IsOpen || _IsCrediting || _IsCollected || !(_RevenueOffline > 0.0)) {
        return;
    }
    // A board on its way to a challenge shows nothing more: the offer waits for its return.
    if (GameManager* board = GameManager::Instance(); board && board->IsLeaving()) {
        return;
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    _IsOpen = true;
    if (UIOfflineManager* ui = _UiOfflineManager.get()) {
        ui->EnableHud();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->DisableTouch();
    }
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->EnableHubCoins();
    }
}

void OfflineManager::DisableHud() {
    if (!_IsOpen) {
        return;
    }
    _IsOpen = false;
    // Whoever closes the panel (its button, another panel taking over), the application
    // no longer counts it as open.
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (UIOfflineManager* ui = _UiOfflineManager.get()) {
        ui->Close();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->EnableTouch();
    }
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->EnableHubLevel();
    }
    UpdateValueEarned();
}

void OfflineManager::UpdateValueEarned() {
    if (_IsCrediting || _IsCollected) {
        return;
    }
    // The amount leaves the offer before the coins fly, so nothing can pay it twice.
    _PendingValue = _RevenueOffline;
    _PendingUnit = _RevenueUnit;
    _RevenueOffline = 0.0;
    _RevenueUnit = 0;
    _IsCrediting = true;
    GameActionManager* effects = GameActionManager::Instance();
    UIGameManager* hud = UIGameManager::Instance();
    if (!effects || !hud) {
        FinishCredit(false);
        return;
    }
    Ref<OfflineManager> self(this);
    effects->InstanceFxCoins(Vec3::Zero(), hud->GetPositionHubCoins(), FlyingCoins, [self] {
        if (OfflineManager* manager = self.get()) {
            manager->FinishCredit(true);
        }
    });
}

void OfflineManager::FinishCredit(bool withChallengeCoins) {
    if (!_IsCrediting) {
        return;
    }
    _IsCrediting = false;
    if (!StoreCredit(_PendingValue, _PendingUnit)) {
        KeepOffer();
        return;
    }
    _IsCollected = true;
    _CreditedValue = _PendingValue;
    _CreditedUnit = _PendingUnit;
    _PendingValue = 0.0;
    _PendingUnit = 0;
    if (ActionEventDispatcher* bus = ActionEventDispatcher::Instance()) {
        bus->PostEvent(ActionEnums::ActionID::RefreshUICoins);
    }
    if (!withChallengeCoins) {
        return;
    }
    if (GameManager* board = GameManager::Instance()) {
        board->AddRacingCoin();
        board->AddMode3Coin();
    }
}

bool OfflineManager::StoreCredit(double value, int unit) {
    // The exact balance and the renewed moment are one change: a stop between them would
    // pay the same absence again, or never pay it at all.
    bool stored = false;
    PreferenceBatch credit(PlayerData::Store());
    engine().Guarded([&] {
        if (!PlayerData::CreditCoins(value, unit, credit)) {
            return;
        }
        PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeOnline();
        credit.Commit();
        stored = true;
    });
    return stored;
}

void OfflineManager::KeepOffer() {
    // The save took neither the coins nor the moment (the balance is back as stored): the
    // absence is still to be paid, from the moment it was worked out from.
    Log::Warning("[Offline Manager] The save did not take the offline profit; it stays offered.");
    _RevenueOffline = _PendingValue;
    _RevenueUnit = _PendingUnit;
    _PendingValue = 0.0;
    _PendingUnit = 0;
    PlayerData::_LastTimeOnline = _MomentOfOffer;
    if (!_IsEnding) {
        EnableHud();
    }
}

void OfflineManager::WatchAdsForRevenue() {
    ReziAdManager* ads = ReziAdManager::instance();
    if (!ads) {
        Log::Warning("[Offline Manager] No advertising facade; the doubling is not offered.");
        return;
    }
    Ref<OfflineManager> self(this);
    ads->ShowRewardedAd(WatchAdsPlacement, [self] {
        if (OfflineManager* manager = self.get()) {
            manager->OnWatchAdsCompleted();
        }
    });
}

void OfflineManager::OnWatchAdsCompleted() {
    // A reward that arrives once the offer is closed or already doubled changes nothing.
    if (!_IsOpen || IsWatchAdsCompleted) {
        return;
    }
    _RevenueOffline *= 2.0;
    Helper::FixUnit(_RevenueOffline, _RevenueUnit);
    if (UIOfflineManager* ui = _UiOfflineManager.get()) {
        ui->DisableWatchAds();
    }
    ShowRevenue();
    IsWatchAdsCompleted = true;
    DisableOfflineManager();
}

void OfflineManager::ShowRevenue() {
    _PromisedValue = _RevenueOffline;
    _PromisedUnit = _RevenueUnit;
    if (UIOfflineManager* ui = _UiOfflineManager.get()) {
        ui->UpdateTextRevenue(WholeText(_RevenueOffline, _RevenueUnit));
    }
}

void OfflineManager::ResetLastTimeOnline() {
    PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
    engine().Guarded([] { PlayerData::SaveLastTimeOnline(); });
}

void OfflineManager::OnApplicationPause(bool paused) {
    if (!paused || !(_IsOpen || _IsCrediting)) {
        return;
    }
    // The offer still waits: the next start must find the same absence again, plus the
    // time really spent away — but not the time played meanwhile, which the laps paid.
    PlayerData::_LastTimeOnline = Helper::GetUtcTime().AddSeconds(-_SecondsAwayAtOffer).ToText();
    engine().Guarded([] { PlayerData::SaveLastTimeOnline(); });
}

void OfflineManager::OnSingletonAwake() {
    DateTime left;
    if (DateTime::TryParse(PlayerData::_LastTimeOnline, left)) {
        _AwayReport = OfflineReport::Of(left, Helper::GetUtcTime());
    }
}

void OfflineManager::OnSingletonDestroy() {
    // Coins still flying when the scene ends are credited now; the challenge coins stay
    // in the store for the next collection.
    _IsEnding = true;
    FinishCredit(false);
}
