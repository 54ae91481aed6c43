/*
 * Runs the lucky wheel: refills spins with time, trades a spin for a rewarded ad, draws the reward
 * and pays it. DoSpin saves the reward as a pending entry together with the spent spin before the
 * wheel turns, so the turn and the card only present a result already fixed. Start, Tick,
 * DoSpinLuckyWheel and TapToGetReward all pay through GrantPendingReward, which clears the entry
 * or leaves what could not be paid. IsBusy holds from DoSpin until the tap on the card and blocks
 * closing, another spin and the retry in Tick. The spin count follows from a stored moment, and
 * the seconds counted by Tick only drive the display.
 */
#include "meta/WheelLuckyManager.h"

#include <algorithm>
#include <cmath>

#include "app/AudioEnums.h"
#include "app/GameActionManager.h"
#include "app/SoundManagerExtension.h"
#include "base/Log.h"
#include "board/GameManager.h"
#include "board/SpeedUpManager.h"
#include "engine/sequence/Waits.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "foundation/WheelLuckyData.h"
#include "meta/UIGameManager.h"
#include "meta/UIWheelLucky.h"
#include "platform/DateTime.h"
#include "platform/IPreferenceStore.h"
#include "platform/PreferenceBatch.h"
#include "services/ReziAdManager.h"

namespace {
// Lies outside the ids HasPendingReward accepts, so a cleared entry and a key never written read
// alike.
constexpr int NoReward = -1;

// Without a board there is no room: the 0 makes DoSpinLuckyWheel refuse whenever the data can
// bring boxes.
int FreeCells() {
    const GameManager* board = GameManager::Instance();
    return board ? static_cast<int>(board->_FreeIndexXColumn.size()) : 0;
}

void AlertNoMorePark() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->AlertNoMorePark();
    }
}
}  // namespace

const WheelLuckyData& WheelLuckyManager::Data() const {
    return _WheelLuckyData ? *_WheelLuckyData : GameData::Assets().wheelLuckyData;
}

// Returns the first problem found, or an empty text when the wheel can run. The slot count is
// tested before the data, whose size is measured against it.
std::string WheelLuckyManager::DesignerProblem() const {
    if (_MaxPartItem <= 0) {
        return "the wheel has " + std::to_string(_MaxPartItem) + " slots";
    }
    // Written as a negation to catch NaN too, since a comparison with NaN is false. With a speed
    // of zero, below zero or NaN the angle would not reach its target, IsBusy would stay set and
    // the panel could not be closed.
    if (!(_SpeedRotation > 0.0f) || !std::isfinite(_SpeedRotation)) {
        return "the turning speed " + std::to_string(_SpeedRotation) + " is not above 0";
    }
    // With -1 rounds the target falls below 0, under the wheel's current angle, and the wheel
    // would jump there without turning.
    if (_MaxRoundRotation < 0) {
        return "the wheel turns " + std::to_string(_MaxRoundRotation) + " full rounds";
    }
    if (Data().GetSize() == 0) {
        return "the wheel data has no slots";
    }
    if (Data().GetSize() > _MaxPartItem) {
        // A slot past the wheel's own would stop the wheel on another slot's picture.
        return "the data has " + std::to_string(Data().GetSize()) + " slots, the wheel " +
               std::to_string(_MaxPartItem);
    }
    return "";
}

void WheelLuckyManager::OnSingletonAwake() {
    const std::string problem = DesignerProblem();
    _IsRefused = !problem.empty();
    if (_IsRefused) {
        Log::Error("[Wheel Lucky] The wheel is switched off: " + problem + ".");
    }
    if (UIWheelLucky* ui = _UiWheelLucky.get()) {
        ui->InitIcons(Data(), _MaxPartItem);
        ui->DisableHud();
    }
    IsUpdate = true;
    // Started even for a refused wheel, so Tick still pays a reward saved earlier.
    StartSequence(Countdown());
}

void WheelLuckyManager::Start() {
    // A spin whose card was never tapped (the game was killed) is paid now.
    if (HasPendingReward()) {
        // The result can be ignored: what cannot be paid yet stays saved, and Tick tries again.
        GrantPendingReward();
    }
}

void WheelLuckyManager::OnSingletonDestroy() {
    IsUpdate = false;
}

void WheelLuckyManager::OnApplicationPause(bool paused) {
    if (!paused) {
        // The time away is read from the stored moment, as the countdown in memory knows nothing
        // of it.
        RefreshTime();
    }
}

// ---- The panel ----------------------------------------------------------------------------

void WheelLuckyManager::EnableWheelLuckyManager() {
    if (IsEnable) {
        return;
    }
    if (_IsRefused) {
        Log::Error("[Wheel Lucky] The wheel stays closed: " + DesignerProblem() + ".");
        return;
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    if (UIWheelLucky* ui = _UiWheelLucky.get()) {
        ui->EnableHud();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->DisableTouch();
    }
    if (UIGameManager* hud = UIGameManager::Instance()) {
        // The HUD's offer would open another panel over a turning wheel, which cannot close.
        hud->CancelInvokeRandomOpen();
        hud->EnableHubCoins();
    }
    IsEnable = true;
    // Tick leaves the countdown alone while the panel is closed, so opening works it out afresh.
    RefreshTime();
}

void WheelLuckyManager::DisableWheelLuckyManager() {
    // A busy wheel stays open, because the tap on its card is what ends the spin. The steps below
    // undo those of EnableWheelLuckyManager, so a step added to one needs its counterpart in the
    // other.
    if (!IsEnable || IsBusy) {
        return;
    }
    IsEnable = false;
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (UIWheelLucky* ui = _UiWheelLucky.get()) {
        ui->DisableHud();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->EnableTouch();
    }
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->EnableHubLevel();
        hud->InvokeRandomOpen();
    }
}

// ---- The spin clock -----------------------------------------------------------------------

double WheelLuckyManager::ElapsedFromStoredMoment() {
    const DateTime now = Helper::GetUtcTime();
    DateTime last;
    if (!DateTime::TryParse(PlayerData::_LastTimeSpinLucky, last)) {
        // A moment that does not read counts as long ago, as the default "never" does.
        return MaxCountedSeconds;
    }
    const double elapsed = now.SecondsSince(last);
    if (elapsed < 0.0) {
        // The clock went back: counting from a moment ahead would hold the next spin back
        // until the clock caught up, so the period starts again now.
        PlayerData::_LastTimeSpinLucky = now.ToText();
        engine().Guarded([] { PlayerData::SaveLastTimeSpinLucky(); });
        return 0.0;
    }
    // The cap bounds the value that RefreshTime casts to int.
    return std::min<double>(elapsed, MaxCountedSeconds);
}

void WheelLuckyManager::RefreshTime() {
    const int elapsed = static_cast<int>(ElapsedFromStoredMoment());
    // Say SpinSeconds is 600, MaxSpins 3 and one spin is held. After 200 s the count stays 1 and
    // the wait is 400. After 650 s the count is 2, the wait of -50 asks for a restart, and a new
    // period of 600 begins. After 1250 s the count is 3, the wait 0, and no period runs. The clamp
    // also brings a saved count outside the range back into it.
    const int spins =
        std::clamp(PlayerData::_LastNumberTurnSpin + elapsed / SpinSeconds, 0, MaxSpins);
    int wait = spins == MaxSpins ? 0 : SpinSeconds - elapsed;
    // The stored moment has to move once its periods are credited, or the next refresh would
    // credit them again. With full spins it may stay, because the clamp absorbs the surplus and
    // DoSpin sets a new moment.
    const bool restart = wait <= 0 && spins < MaxSpins;
    if (restart) {
        wait = SpinSeconds;
    }
    engine().Guarded([&] {
        // Moment and count go in one batch: a new count saved beside the old moment would earn the
        // same spin twice.
        PreferenceBatch clock(PlayerData::Store());
        if (restart) {
            PlayerData::_LastTimeSpinLucky = Helper::GetUtcTimeString();
            PlayerData::SaveLastTimeSpinLucky();
        }
        if (spins != PlayerData::_LastNumberTurnSpin) {
            PlayerData::_LastNumberTurnSpin = spins;
            PlayerData::SaveNumberTurnSpin();
        }
        clock.Commit();
    });
    // Repeated outside the guarded block, so the count in memory holds even if the block was left
    // early.
    PlayerData::_LastNumberTurnSpin = spins;
    _TimeForWaiting = wait;
    // Once the spins are full this turns false, which hides the countdown and rests the clock part
    // of Tick.
    _IsReadyUpdate = wait >= 1 || spins < MaxSpins;
    ShowClock();
}

void WheelLuckyManager::ShowClock() {
    UIWheelLucky* ui = _UiWheelLucky.get();
    if (!ui) {
        return;
    }
    ui->RefreshTimeSpin(_IsReadyUpdate);
    ui->UpdateTimeNextSpin(Helper::ConvertToTime(_TimeForWaiting));
    ui->RefreshUINumberSpin();
}

Sequence WheelLuckyManager::Countdown() {
    while (IsUpdate) {
        co_await WaitForSeconds(1.0f);
        Tick();
    }
}

void WheelLuckyManager::Tick() {
    // A box that did not fit is tried again while the wheel is still.
    if (!IsBusy && HasPendingReward()) {
        GrantPendingReward();
    }
    if (!IsEnable || !_IsReadyUpdate) {
        return;
    }
    if (_TimeForWaiting >= 1) {
        _TimeForWaiting -= 1;
        ShowClock();
        return;
    }
    _IsReadyUpdate = false;
    _TimeForWaiting = 0;
    // At zero the stored moment decides, not the ticks: if they ran ahead of the clock,
    // RefreshTime returns the seconds still missing and the countdown goes on.
    RefreshTime();
}

// ---- Spinning -----------------------------------------------------------------------------

float WheelLuckyManager::TargetAngle(int maxPartItem, int maxRoundRotation, int index) {
    // For 8 slots, 5 rounds and index 3 the slot is 45 degrees, and the result is 1800 + 135 +
    // 22.5 = 1957.5, the middle of slot 3.
    const int slot = maxPartItem > 0 ? 360 / maxPartItem : 360;
    return static_cast<float>(maxRoundRotation) * 360.0f + static_cast<float>(slot * index) +
           static_cast<float>(slot) / 2.0f;
}

// Tests everything that could spoil a spin before the ad is shown. Room is needed for the largest
// box reward, as the reward is not drawn yet. An older pending reward must be paid in full first,
// because DoSpin writes over its entry; the free cells are counted after that payment, which may
// have filled some.
void WheelLuckyManager::DoSpinLuckyWheel() {
    if (IsBusy || !IsEnable || _IsRefused) {
        return;
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    if (PlayerData::_LastNumberTurnSpin < 1) {
        return;
    }
    // The boxes of the last spin still wait for room, and a new spin may bring more.
    if ((HasPendingReward() && !GrantPendingReward()) || FreeCells() < Data().GetMaxBoxQuantity()) {
        AlertNoMorePark();
        return;
    }
    ReziAdManager* ads = ReziAdManager::instance();
    if (!ads) {
        Log::Warning("[Wheel Lucky] No advertising facade; no spin.");
        return;
    }
    // The manager may be gone when the ad reports back, so the callback holds a Ref.
    Ref<WheelLuckyManager> self(this);
    ads->ShowRewardedAd(SpinPlacement, [self] {
        if (WheelLuckyManager* manager = self.get()) {
            manager->DoSpin();
        }
    });
}

void WheelLuckyManager::DoSpin() {
    // Tested again because the state may have changed while the ad was showing.
    if (IsBusy || _IsRefused || PlayerData::_LastNumberTurnSpin < 1) {
        return;
    }
    _RewardId = Data().GetRandomReward();
    _RewardSlot = Data().GetIndexReward(_RewardId);
    const int quantity = Data().GetQuantity(_RewardId);
    // With full spins no period is running and the stored moment may be long past. Left as it is,
    // it would make the RefreshTime below hand the spent spin straight back.
    const bool startsClock = PlayerData::_LastNumberTurnSpin >= MaxSpins;
    engine().Guarded([&] {
        // The spin used and the reward it bought reach the save together.
        PreferenceBatch spin(PlayerData::Store());
        if (startsClock) {
            PlayerData::_LastTimeSpinLucky = Helper::GetUtcTimeString();
            PlayerData::SaveLastTimeSpinLucky();
        }
        PlayerData::_LastNumberTurnSpin -= 1;
        PlayerData::SaveNumberTurnSpin();
        if (IPreferenceStore* store = PlayerData::Store()) {
            store->SetInt(PendingRewardKey, static_cast<int>(_RewardId));
            store->SetInt(PendingQuantityKey, quantity);
        }
        spin.Commit();
    });
    IsBusy = true;
    IsReadyToGetReward = false;
    RefreshTime();
    if (UIWheelLucky* ui = _UiWheelLucky.get()) {
        // The target is built from the drawn slot, so the wheel stops on the reward already saved.
        ui->SetRotation(TargetAngle(_MaxPartItem, _MaxRoundRotation, _RewardSlot), _SpeedRotation);
        return;
    }
    // Without a view nothing will report the end of a turn, so the spin goes straight to its last
    // stage.
    OnRotationFinished();
}

void WheelLuckyManager::OnRotationFinished() {
    IsReadyToGetReward = false;
    if (UIWheelLucky* ui = _UiWheelLucky.get()) {
        ui->EnableAnimationReward(Data().GetIcon(_RewardId));
        // The reward is not ready yet: RewardAppears reports that once the card and its control
        // are up.
        return;
    }
    IsReadyToGetReward = true;
}

void WheelLuckyManager::TapToGetReward() {
    if (!IsReadyToGetReward) {
        return;
    }
    // Cleared first, so a second tap on the same card finds nothing to collect.
    IsReadyToGetReward = false;
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    if (!GrantPendingReward()) {
        // The card closes even so: boxes without room stay in the pending entry, and Tick retries
        // once IsBusy falls.
        AlertNoMorePark();
    }
    if (UIWheelLucky* ui = _UiWheelLucky.get()) {
        ui->CloseReward();
    }
    IsBusy = false;
}

// ---- The pending reward -------------------------------------------------------------------

bool WheelLuckyManager::HasPendingReward() const {
    const IPreferenceStore* store = PlayerData::Store();
    if (!store) {
        return false;
    }
    // The range is tested before the cast, so a damaged number is not used as a reward id. An
    // entry without a positive quantity does not count either.
    const int id = store->GetInt(PendingRewardKey, NoReward);
    return id >= 0 && id < RewardEnums::RewardCount &&
           WheelLuckyData::IsGrantable(static_cast<RewardEnums::RewardId>(id)) &&
           store->GetInt(PendingQuantityKey, 0) > 0;
}

RewardEnums::RewardId WheelLuckyManager::PendingReward() const {
    const IPreferenceStore* store = PlayerData::Store();
    // Gives 0 for a missing store or key, which is a valid id as well, so the answer means
    // something only after HasPendingReward has returned true.
    return static_cast<RewardEnums::RewardId>(store ? store->GetInt(PendingRewardKey, 0) : 0);
}

int WheelLuckyManager::PendingQuantity() const {
    const IPreferenceStore* store = PlayerData::Store();
    return store && HasPendingReward() ? store->GetInt(PendingQuantityKey, 0) : 0;
}

void WheelLuckyManager::ClearPending() {
    if (IPreferenceStore* store = PlayerData::Store()) {
        store->SetInt(PendingRewardKey, NoReward);
        store->SetInt(PendingQuantityKey, 0);
    }
}

// Returns true when nothing is left waiting, which includes having had nothing to pay, and false
// when all or part of the reward stays saved. An early return inside the guarded block skips
// ClearPending, and that is what keeps the entry for another try.
bool WheelLuckyManager::GrantPendingReward() {
    if (!HasPendingReward()) {
        // A damaged or unknown entry is dropped rather than retried for ever.
        if (PlayerData::Store() &&
            PlayerData::Store()->GetInt(PendingRewardKey, NoReward) != NoReward) {
            Log::Warning("[Wheel Lucky] Dropped a pending reward that cannot be granted.");
            engine().Guarded([this] { ClearPending(); });
        }
        return true;
    }
    const RewardEnums::RewardId id = PendingReward();
    const int quantity = PendingQuantity();
    bool granted = true;
    bool flyDiamonds = false;
    engine().Guarded([&] {
        // The reward and the end of its pending entry reach the save together.
        PreferenceBatch paid(PlayerData::Store());
        switch (id) {
            case RewardEnums::RewardId::X5RewardCoins: {
                GameActionManager* actions = GameActionManager::Instance();
                if (!actions) {
                    granted = false;
                    return;
                }
                actions->SetMultiRewardCoins(quantity);
                break;
            }
            case RewardEnums::RewardId::Diamonds:
                flyDiamonds = PlayerData::CreditDiamonds(quantity, paid);
                break;
            case RewardEnums::RewardId::SpeedUp: {
                SpeedUpManager* speedUp = SpeedUpManager::Instance();
                if (!speedUp) {
                    granted = false;
                    return;
                }
                speedUp->AddSpeedUP(quantity);
                break;
            }
            case RewardEnums::RewardId::Box: {
                GameManager* board = GameManager::Instance();
                // With 3 boxes due and 1 free cell, one box is placed, the entry is rewritten to 2
                // and the result is false; the next try starts from 2.
                const int boxes = board ? std::min(quantity, FreeCells()) : 0;
                for (int i = 0; i < boxes; ++i) {
                    board->SetRandomReward();
                }
                if (boxes < quantity) {
                    // What did not fit waits for room.
                    granted = false;
                    if (boxes > 0) {
                        // Committed before leaving, or the boxes already placed would be handed
                        // out again. The store exists here, since HasPendingReward returns false
                        // without one.
                        PlayerData::Store()->SetInt(PendingQuantityKey, quantity - boxes);
                        paid.Commit();
                    }
                    return;
                }
                break;
            }
            case RewardEnums::RewardId::Cash:
                break;
        }
        // Reached only by the cases that did not return early, so the entry ends with its payment.
        ClearPending();
        paid.Commit();
    });
    if (flyDiamonds) {
        GameActionManager* effects = GameActionManager::Instance();
        const UIGameManager* hud = UIGameManager::Instance();
        // The flying icons need both the effects and the HUD's position. Without either, the
        // refresh is posted at once, so the shown diamonds still catch up with the credit.
        if (!effects || !hud) {
            ActionManagerExtension::PostActionEvent(*this,
                                                    ActionEnums::ActionID::RefreshUIDiamonds);
        } else {
            Ref<GameActionManager> poster(effects);
            // The refresh waits for the effect's callback. The cap limits only the number of
            // icons, as the full quantity was credited above.
            effects->InstanceFxDiamonds(
                Vec3::Zero(), hud->GetPositionHubDiamonds(),
                std::min(quantity, GameActionManager::MaxDiamondIcons), [poster] {
                    if (GameActionManager* live = poster.get()) {
                        ActionManagerExtension::PostActionEvent(
                            *live, ActionEnums::ActionID::RefreshUIDiamonds);
                    }
                });
        }
    }
    return granted;
}
