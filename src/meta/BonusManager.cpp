/*
 * Times a tappable car on the board and runs the reward panel it opens. AppearTimer works out its
 * wait from the stored moment and sets IsEnableBonusReward once the car is back; Update then turns
 * a press and release on the car into EnableBonusManager, which draws _BonusId. WatchAdsForReward
 * asks for the advertisement, whose callback leads through OnWatchAdsCompleted to Grant, a
 * restarted timer and a closed panel. IsEnable guards opening and closing, so a repeated call
 * returns without effect.
 */
#include "meta/BonusManager.h"

#include <algorithm>

#include "app/AudioEnums.h"
#include "app/GameActionManager.h"
#include "app/SoundManagerExtension.h"
#include "base/Log.h"
#include "board/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/sequence/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/BonusData.h"
#include "foundation/GameConfig.h"
#include "foundation/GameData.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "meta/UIBonusManager.h"
#include "meta/UIGameManager.h"
#include "platform/DateTime.h"
#include "platform/PreferenceBatch.h"
#include "services/ReziAdManager.h"

namespace {
constexpr int AppearSeconds = GameConfig::MaxTimeWaitingAppearBonus;

// Without a board this is 0, so WatchAdsForReward turns away a reward of one or more boxes.
int FreeCells() {
    const GameManager* board = GameManager::Instance();
    return board ? static_cast<int>(board->_FreeIndexXColumn.size()) : 0;
}
}  // namespace

const BonusData& BonusManager::Data() const {
    return _BonusData ? *_BonusData : GameData::Assets().bonusData;
}

void BonusManager::OnSingletonAwake() {
    if (UIBonusManager* ui = _UiBonusManager.get()) {
        ui->DisableHud();
    }
    RestartAppearTimer();
    // An event carrying anything but a bool leaves IsReady as it was, because any_cast then yields
    // null. The callback is held in a member since OnSingletonDestroy has to pass it again to
    // remove it.
    HandleStateInteractUi = [this](const std::any& value) {
        if (const bool* ready = std::any_cast<bool>(&value)) {
            IsReady = *ready;
        }
    };
    ActionManagerExtension::RegisterActionEvent(*this, ActionEnums::ActionID::SetStateInteractUI,
                                                HandleStateInteractUi);
    // Taps are accepted from the start, until an event says otherwise.
    IsReady = true;
}

void BonusManager::OnSingletonDestroy() {
    if (HandleStateInteractUi) {
        ActionManagerExtension::RemoveActionEvent(*this, ActionEnums::ActionID::SetStateInteractUI,
                                                  HandleStateInteractUi);
    }
}

void BonusManager::OnApplicationPause(bool paused) {
    // Coming back recomputes the wait from the stored UTC moment, so time spent in the background
    // counts. A car that was already showing shrinks and returns, with no wait beyond
    // ShrinkSeconds.
    if (!paused) {
        RestartAppearTimer();
    }
}

// ---- The car ------------------------------------------------------------------------------

int BonusManager::WaitFromStoredMoment() {
    const DateTime now = Helper::GetUtcTime();
    DateTime last;
    if (!DateTime::TryParse(PlayerData::_LastTimeAppearBonusReward, last)) {
        // A moment that does not read is no moment: the car is due.
        return 0;
    }
    const double elapsed = now.SecondsSince(last);
    if (elapsed < 0.0) {
        // The clock went back: counting from a moment ahead would keep the car away until
        // the clock caught up, so the wait starts again from now.
        PlayerData::_LastTimeAppearBonusReward = now.ToText();
        engine().Guarded([] { PlayerData::SaveLastTimeAppearBonusReward(); });
        return AppearSeconds;
    }
    // The cast drops the fraction, so the wait rounds up to a whole second: with 120 seconds to
    // wait, 45.9 elapsed gives 120 - 45 = 75. After 300 seconds the difference is -180, and max
    // turns it into 0.
    return std::max(0, AppearSeconds - static_cast<int>(elapsed));
}

// Read-only counterpart of WaitFromStoredMoment: a moment ahead of the clock reports the full wait
// but is not rewritten here, so the method can be polled without touching the save.
int BonusManager::SecondsToNextBonus() const {
    if (IsEnableBonusReward) {
        return 0;
    }
    DateTime last;
    if (!DateTime::TryParse(PlayerData::_LastTimeAppearBonusReward, last)) {
        return 0;
    }
    const double elapsed = Helper::GetUtcTime().SecondsSince(last);
    if (elapsed < 0.0) {
        return AppearSeconds;
    }
    return std::max(0, AppearSeconds - static_cast<int>(elapsed));
}

void BonusManager::RestartAppearTimer() {
    // The earlier sequence has to stop first; two running together would both hide and show the
    // car and set the same flags.
    StopSequence(_AppearHandle);
    _AppearHandle = StartSequence(AppearTimer());
}

Sequence BonusManager::AppearTimer() {
    const int wait = WaitFromStoredMoment();
    // Cleared before the car starts to shrink, so a car on its way out takes no tap, and a press
    // already begun on it is forgotten.
    IsEnableBonusReward = false;
    _PressBegan = false;
    if (GameObject* car = _TransformBonus.get()) {
        // Finishes a scale tween still under way, so that the old and the new one do not both
        // drive the car's scale.
        Tweens::CompleteTarget(&car->transform());
        if (car->activeSelf()) {
            Tweens::DOScale(car->transform(), 0.0f, ShrinkSeconds).SetEase(Ease::InBack);
        }
    }
    co_await WaitForSeconds(ShrinkSeconds);
    // The reference is read again after each wait, as the car may have gone in the meantime.
    if (GameObject* car = _TransformBonus.get()) {
        car->SetActive(false);
    }
    co_await WaitForSeconds(static_cast<float>(wait));
    if (GameObject* car = _TransformBonus.get()) {
        car->SetActive(true);
        Tweens::CompleteTarget(&car->transform());
        // A car that was inactive when the timer began skipped the shrink and still has its old
        // scale; starting from zero makes it grow in either case.
        car->transform().SetLocalScale(Vec3::Zero());
        Tweens::DOScale(car->transform(), ShownScale, GrowSeconds).SetEase(Ease::OutBack);
        position_bonus = car->transform().position();
    }
    // Set last, after the car is active and position_bonus is current. Without a car the flag
    // still rises, but Inside then refuses every position.
    IsEnableBonusReward = true;
}

// Tests a rectangle centred on the car and ignores z. With the default 1.8 by 1.1 and a centre of
// (3.9, 0.7), x must lie between 3.0 and 4.8 and y between 0.15 and 1.25.
bool BonusManager::Inside(const Vec3& position) const {
    const GameObject* car = _TransformBonus.get();
    if (!car) {
        return false;
    }
    const Vec3 centre = car->transform().position();
    // Strictly inside: a touch on the edge is outside.
    return std::abs(position.x - centre.x) < _WidthBonusCar * 0.5f &&
           std::abs(position.y - centre.y) < _HeightBonusCar * 0.5f;
}

void BonusManager::Update() {
    // Forgetting the press here keeps a touch begun before the car was ready, or before the panel
    // opened, from counting as a tap when released later.
    if (!IsEnableBonusReward || IsEnable || !IsReady) {
        _PressBegan = false;
        return;
    }
    const GameManager* board = GameManager::Instance();
    if (!board) {
        return;
    }
    // Only a touch that both began and ended on the car is a tap on it: a car dragged
    // over it and dropped there is not.
    if (Input::GetMouseButtonDown(0)) {
        // Each new press overwrites the flag, so one that starts on the interface or beside the
        // car also clears an older one.
        _PressBegan = !Input::IsPointerOverUI() &&
                      Inside(board->ConvertScreenTouchToPosition(Input::mousePosition()));
    }
    if (!Input::GetMouseButtonUp(0) || !_PressBegan) {
        return;
    }
    // Used up before the remaining checks, so one press leads to at most one attempt to open the
    // panel.
    _PressBegan = false;
    const ApplicationManager* app = ApplicationManager::Instance();
    if (app && app->OpenDialog() != nullptr) {
        return;
    }
    PostPositionBonusReward(board->ConvertScreenTouchToPosition(Input::mousePosition()));
}

bool BonusManager::PostPositionBonusReward(const Vec3& position) {
    // The flags are tested again because BonusManagerExtension enters here without passing through
    // Update.
    if (!IsEnableBonusReward || IsEnable) {
        return false;
    }
    if (GameObject* car = _TransformBonus.get()) {
        position_bonus = car->transform().position();
    }
    if (!Inside(position)) {
        return false;
    }
    EnableBonusManager();
    return true;
}

// ---- The panel ----------------------------------------------------------------------------

void BonusManager::EnableBonusManager() {
    // Opening an open panel would draw again and replace the reward the player has been shown.
    if (IsEnable) {
        return;
    }
    UIGameManager* hud = UIGameManager::Instance();
    // The random offer is called off while this panel is up; DisableBonusManager sets it going
    // again.
    if (hud) {
        hud->CancelInvokeRandomOpen();
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    _BonusId = Data().GetRandomBonus();
    UIBonusManager* ui = _UiBonusManager.get();
    if (ui) {
        ui->EnableHud();
        ui->ShowReward(_BonusId, Data().GetIcon(_BonusId), Data().GetQuantity(_BonusId));
    }
    if (GameManager* board = GameManager::Instance()) {
        board->DisableTouch();
    }
    if (hud) {
        hud->EnableHubCoins();
    }
    IsEnable = true;
}

void BonusManager::DisableBonusManager() {
    if (!IsEnable) {
        return;
    }
    // Cleared before the other objects are called, so a call that comes back into this method ends
    // at the guard above.
    IsEnable = false;
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (UIBonusManager* ui = _UiBonusManager.get()) {
        ui->DisableHud();
    }
    if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowInterstitialAd();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->EnableTouch();
    }
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->EnableHubLevel();
        hud->InvokeRandomOpen();
    }
}

// Only boxes take up cells. The first matching row gives the count, and a table without a row for
// boxes still asks for one cell.
int BonusManager::CellsNeeded(BonusEnums::BonusId id) const {
    if (id != BonusEnums::BonusId::RandomBox) {
        return 0;
    }
    for (const BonusProperty& row : Data()._BonusProperties) {
        if (row.BonusId == id) {
            return row.quantity;
        }
    }
    return 1;
}

void BonusManager::WatchAdsForReward() {
    if (!IsEnable || _BonusId == BonusEnums::BonusId::None) {
        return;
    }
    // Boxes that could not all be parked would spend the advertisement for less than it
    // promised.
    if (_BonusId == BonusEnums::BonusId::RandomBox && FreeCells() < CellsNeeded(_BonusId)) {
        // With three boxes drawn and two cells free, 2 < 3 ends the request here. _BonusId and
        // IsEnable stay as they are, so the same reward can be tried again once cells are free.
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            app->AlertNoMorePark();
        }
        return;
    }
    ReziAdManager* ads = ReziAdManager::instance();
    if (!ads) {
        Log::Warning("[Bonus Manager] No advertising facade; the bonus is not offered.");
        return;
    }
    // The callback may run after this manager is gone, so it holds a Ref and checks it. The id is
    // copied because a later opening could draw another _BonusId.
    Ref<BonusManager> self(this);
    const BonusEnums::BonusId id = _BonusId;
    ads->ShowRewardedAd(WatchAdsPlacement, [self, id] {
        if (BonusManager* manager = self.get()) {
            manager->OnWatchAdsCompleted(id);
        }
    });
}

void BonusManager::OnWatchAdsCompleted(BonusEnums::BonusId id) {
    if (id == BonusEnums::BonusId::None) {
        return;
    }
    // Grant comes first because it writes the new moment that RestartAppearTimer reads; the other
    // way round, the wait would be counted from the previous bonus.
    Grant(id, Data().GetQuantity(id));
    RestartAppearTimer();
    DisableBonusManager();
}

void BonusManager::Grant(BonusEnums::BonusId id, int quantity) {
    // Carries the result of CreditDiamonds out of the guarded block, so the flying icons start
    // after the batch has closed.
    bool flyDiamonds = false;
    engine().Guarded([&] {
        // The reward and the moment that marks it taken reach the save together.
        PreferenceBatch paid(PlayerData::Store());
        switch (id) {
            case BonusEnums::BonusId::X5RewardCoins:
                if (GameActionManager* actions = GameActionManager::Instance()) {
                    actions->SetMultiRewardCoins(quantity);
                }
                break;
            case BonusEnums::BonusId::RandomBox:
                if (GameManager* board = GameManager::Instance()) {
                    // Cells can fill up while the advertisement plays, so the count is taken
                    // again: three boxes with two cells left places two. It is fixed before the
                    // loop, as placing boxes may change the free list.
                    const int boxes = std::min(quantity, FreeCells());
                    for (int i = 0; i < boxes; ++i) {
                        board->SetRandomReward();
                    }
                }
                break;
            case BonusEnums::BonusId::FreeDiamonds:
                flyDiamonds = PlayerData::CreditDiamonds(quantity, paid);
                break;
            case BonusEnums::BonusId::None:
                break;
        }
        PlayerData::_LastTimeAppearBonusReward = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeAppearBonusReward();
        paid.Commit();
    });
    if (flyDiamonds) {
        FlyDiamonds(quantity);
    }
}

void BonusManager::FlyDiamonds(int quantity) {
    // The diamonds are already credited by Grant, so this only brings the display up to date.
    // Without the effects object the refresh is posted directly; otherwise it is left to the
    // effect's callback.
    GameActionManager* effects = GameActionManager::Instance();
    if (!effects) {
        ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUIDiamonds);
        return;
    }
    const UIGameManager* hud = UIGameManager::Instance();
    const Vec3 counter = hud ? hud->GetPositionHubDiamonds() : Vec3::Zero();
    // The refresh is posted in the name of the effects object, and the Ref drops it if that object
    // is gone by then. The cap below limits the icons, not the diamonds credited.
    Ref<GameActionManager> poster(effects);
    effects->InstanceFxDiamonds(Vec3::Zero(), counter,
                                std::min(quantity, GameActionManager::MaxDiamondIcons), [poster] {
                                    if (GameActionManager* live = poster.get()) {
                                        ActionManagerExtension::PostActionEvent(
                                            *live, ActionEnums::ActionID::RefreshUIDiamonds);
                                    }
                                });
}

bool BonusManagerExtension::PostPositionBonusReward(const Component& caller, const Vec3& position) {
    (void)caller;
    BonusManager* manager = BonusManager::Instance();
    return manager && manager->PostPositionBonusReward(position);
}
