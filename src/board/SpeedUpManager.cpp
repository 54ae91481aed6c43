/*
 * Counts down a stock of speed-up seconds and runs the panel where more can be gained. The stock
 * lives in PlayerData::TotalTimeSpeedUp, with _CurrentTime as the ticker's working copy. Waking
 * restores a saved stock and starts the ticker; a rewarded advertisement or a diamond purchase
 * ends in AddSpeedUP, which refills both values. Listeners hear SpeedUp with true on a restore or
 * refill, and with false once the count has run out.
 */
#include "board/SpeedUpManager.h"

#include <algorithm>

#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "base/Log.h"
#include "board/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/sequence/Waits.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameConfig.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolExtension.h"
#include "meta/UIGameManager.h"
#include "platform/PreferenceBatch.h"
#include "services/ReziAdManager.h"

namespace {
constexpr int MaxStock = static_cast<int>(GameConfig::MaxTimeSpeedUp);
}  // namespace

void SpeedUpManager::OnSingletonAwake() {
    if (PlayerData::TotalTimeSpeedUp > 0) {
        _CurrentTime = PlayerData::TotalTimeSpeedUp;
        IsReadyToUse = true;
        PostSpeedUp(true);
    }
    // Must be set before the sequence starts, because Ticker loops only while it is true.
    IsUpdate = true;
    if (UISpeedUpManager* ui = _UiSpeedUpManager.get()) {
        ui->Init();
        ui->UpdateTimeProcess();
    }
    StartSequence(Ticker());
}

void SpeedUpManager::OnSingletonDestroy() {
    IsUpdate = false;
    SaveTime();
}

Sequence SpeedUpManager::Ticker() {
    while (IsUpdate) {
        Tick();
        co_await WaitForSeconds(1.0f);
    }
}

void SpeedUpManager::Tick() {
    if (!IsUpdate || !IsReadyToUse) {
        return;
    }
    UISpeedUpManager* ui = _UiSpeedUpManager.get();
    // The end comes one tick after the count reaches 0: a stock of 2 goes to 1, then to 0, and the
    // third tick stops the speed-up. A refill before that third tick simply carries on.
    if (_CurrentTime != 0) {
        _CurrentTime -= 1;
        PlayerData::TotalTimeSpeedUp = _CurrentTime;
        if (ui) {
            ui->UpdateTimeProcess();
        }
        SaveTime();
        return;
    }
    // The count reached 0 on the previous tick: the speed-up ends now.
    IsReadyToUse = false;
    if (ui) {
        ui->DisableTimeProcess();
    }
    SaveTime();
    PostSpeedUp(false);
}

// Tells whether stock is left, not whether the end was announced: it turns false on the tick that
// reaches 0, one tick before SpeedUp is posted with false.
bool SpeedUpManager::IsEnableSpeedUp() const {
    return PlayerData::TotalTimeSpeedUp > 0;
}

void SpeedUpManager::AddSpeedUP(int quantity) {
    // Summed in 64 bits: a damaged save may hold any stock, and the cap must still hold.
    PlayerData::TotalTimeSpeedUp = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(PlayerData::TotalTimeSpeedUp) + quantity, 0, MaxStock));
    if (UISpeedUpManager* ui = _UiSpeedUpManager.get()) {
        ui->UpdateTimeProcess();
        ui->EnableTimeProcess();
    }
    // The working copy must follow the new stock, since Tick writes it back. If 50 were added to
    // 100 and this stayed at 100, the next tick would store 99 and lose the refill.
    _CurrentTime = PlayerData::TotalTimeSpeedUp;
    SaveTime();
    IsReadyToUse = true;
    PostSpeedUp(true);
}

void SpeedUpManager::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    _IsOpen = true;
    if (UISpeedUpManager* ui = _UiSpeedUpManager.get()) {
        ui->EnableHub();
        ui->UpdateTimeProcess();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->DisableTouch();
    }
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->EnableHubCoins();
    }
    // Remembers that the panel opened on an empty stock; DisableHud shows the notice only if there
    // is some by then.
    IsDisplaySpeedUp = PlayerData::TotalTimeSpeedUp == 0;
}

void SpeedUpManager::DisableHud() {
    // Repeated closes stop here, so the interstitial and the offer timer are triggered once per
    // opening.
    if (!_IsOpen) {
        return;
    }
    _IsOpen = false;
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (UISpeedUpManager* ui = _UiSpeedUpManager.get()) {
        ui->DisableHub();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->EnableTouch();
    }
    UIGameManager* hud = UIGameManager::Instance();
    if (hud) {
        hud->EnableHubLevel();
    }
    if (IsDisplaySpeedUp && PlayerData::TotalTimeSpeedUp >= 1) {
        ShowSpeedUpNotice();
    }
    // The interstitial and the offer timer do not depend on the notice being shown.
    if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowInterstitialAd();
    }
    if (hud) {
        hud->InvokeRandomOpen();
    }
}

void SpeedUpManager::FreeSpeedUp() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    ReziAdManager* ads = ReziAdManager::instance();
    if (!ads) {
        Log::Warning("[Speed Up] No advertising facade; the free speed-up is not offered.");
        return;
    }
    // The reward may arrive after the manager is gone, so the callback holds a Ref and tests it
    // instead of capturing `this`.
    Ref<SpeedUpManager> self(this);
    ads->ShowRewardedAd(FreeSpeedUpPlacement, [self] {
        if (SpeedUpManager* manager = self.get()) {
            manager->OnBuySpeedUpCompleted();
        }
    });
}

void SpeedUpManager::BuySpeedUpDiamonds() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    if (PlayerData::Diamonds < GameConfig::_DiamondBuySpeedUp) {
        return;
    }
    // A full stock could take nothing more: the diamonds are kept.
    if (PlayerData::TotalTimeSpeedUp >= MaxStock) {
        Log::Info("[Speed Up] The speed-up stock is full; no diamonds spent.");
        return;
    }
    PlayerData::Diamonds -= GameConfig::_DiamondBuySpeedUp;
    {
        // The diamonds and the seconds they buy are one change: a stop between them must
        // not take the diamonds without the speed-up.
        PreferenceBatch purchase(PlayerData::Store());
        engine().Guarded([] { PlayerData::SaveDiamonds(); });
        // Saves the new seconds by way of AddSpeedUP, so it has to run while the batch is open and
        // before the commit.
        OnBuySpeedUpCompleted();
        engine().Guarded([&] { purchase.Commit(); });
    }
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUIDiamonds);
}

void SpeedUpManager::OnBuySpeedUpCompleted() {
    Log::Info("OnBuySpeedUpCompleted");
    AddSpeedUP(GameConfig::TimeSpeedUp);
}

// Callbacks are kept in the panel's own list, so registering before _UiSpeedUpManager is set has
// no effect. Empty callbacks are dropped.
void SpeedUpManager::RegisterSpeedUpHub(const UISpeedUpManager::HubCallback& callback) {
    if (UISpeedUpManager* ui = _UiSpeedUpManager.get(); ui && callback) {
        ui->HandleStateSpeedUpHub.push_back(callback);
    }
}

void SpeedUpManager::RegisterSpeedUpTime(const UISpeedUpManager::TimeCallback& callback) {
    if (UISpeedUpManager* ui = _UiSpeedUpManager.get(); ui && callback) {
        ui->HandleStateSpeedUpTime.push_back(callback);
    }
}

void SpeedUpManager::UnRegisterSpeedUpHub(const UISpeedUpManager::HubCallback& callback) {
    if (UISpeedUpManager* ui = _UiSpeedUpManager.get()) {
        // Erases every equal entry, so one call undoes repeated registrations of the same
        // callback.
        std::erase(ui->HandleStateSpeedUpHub, callback);
    }
}

void SpeedUpManager::UnRegisterSpeedUpTime(const UISpeedUpManager::TimeCallback& callback) {
    if (UISpeedUpManager* ui = _UiSpeedUpManager.get()) {
        std::erase(ui->HandleStateSpeedUpTime, callback);
    }
}

void SpeedUpManager::PostSpeedUp(bool running) {
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::SpeedUp, running);
}

void SpeedUpManager::SaveTime() {
    engine().Guarded([] { PlayerData::SaveTime(); });
}

void SpeedUpManager::ShowSpeedUpNotice() {
    GameObject* notice =
        PoolExtension::GetPool(*this, PoolEnums::PoolId::FxUIDisplaySpeedUp, false);
    if (!notice) {
        return;
    }
    // Placed before it is activated, so a pooled notice does not appear where it was last used.
    notice->transform().SetPosition(Vec3::Zero());
    notice->SetActive(true);
}
