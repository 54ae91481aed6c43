// WheelLuckyManager: the rules of the lucky wheel.
//
// The player holds up to MaxNumberTurnForSpin (3) spins ("PlayerNumberTurnSpin"); one
// comes back every NextTimeWaitingForSpin (600) seconds of the UTC clock, counted from
// "PlayerTimeSpin", so spins come back while the game is closed too. At most 30 minutes
// are counted at once, and whenever spins are credited the part of a period already run is
// dropped. The first spin taken with all three held starts the clock.
//
// A spin costs a rewarded advertisement ("DoSpinLuckyWheel"). Its reward is drawn by
// weight before the wheel turns and stored as pending in the same batch as the spin, so a
// game killed before the reward card was tapped grants it at the next start, once. A box
// reward waits on the board until it fits. A spin is refused with the no-parking message
// while fewer cells are free than the most boxes one slot gives.
//
// A stored moment ahead of the clock (set back) counts as now. The designer values are
// checked when the manager starts: no slots, a turning speed of 0 or less, or more data
// slots than the wheel has, and the panel stays closed. A scene singleton.
#pragma once

#include <string>

#include "app/IDialog.h"
#include "engine/Object.h"
#include "engine/sequence/Sequence.h"
#include "foundation/GameConfig.h"
#include "foundation/RewardEnums.h"
#include "foundation/Singleton.h"

class UIWheelLucky;
class WheelLuckyData;

class WheelLuckyManager : public Singleton<WheelLuckyManager>, public IDialog {
public:
    static constexpr const char* SpinPlacement = "DoSpinLuckyWheel";
    // The reward of a spin not yet collected (−1: none) and its quantity.
    static constexpr const char* PendingRewardKey = "WheelPendingReward";
    static constexpr const char* PendingQuantityKey = "WheelPendingQuantity";
    static constexpr int MaxSpins = GameConfig::MaxNumberTurnForSpin;
    static constexpr int SpinSeconds = GameConfig::NextTimeWaitingForSpin;
    static constexpr int MaxCountedSeconds = 1800;
    static constexpr int DefaultPartItem = 8;  // the slots of the game's wheel art

    // Designer references and values.
    Ref<UIWheelLucky> _UiWheelLucky;
    const WheelLuckyData* _WheelLuckyData = nullptr;  // the game's table when left unset
    float _SpeedRotation = 12.0f;                     // degrees a 1/60 s frame
    int _MaxRoundRotation = 5;                        // full rounds a spin
    int _MaxPartItem = DefaultPartItem;               // slots on the wheel

    // State.
    RewardEnums::RewardId _RewardId = RewardEnums::RewardId::X5RewardCoins;
    int _RewardSlot = -1;             // the slot the wheel stops on (−1 before a spin)
    bool IsBusy = false;              // from the spin until the reward is granted
    bool IsReadyToGetReward = false;  // the reward card can be tapped
    bool IsUpdate = false;            // the one-second countdown runs
    bool IsEnable = false;            // the panel is open
    bool _IsReadyUpdate = false;      // a countdown to the next spin runs
    int _TimeForWaiting = 0;          // seconds to the next spin
    bool _IsRefused = false;          // the designer values cannot drive a wheel

    // The panel.
    void EnableWheelLuckyManager();
    void DisableWheelLuckyManager();  // ignored while IsBusy
    void EnableHud() override { EnableWheelLuckyManager(); }
    void DisableHud() override { DisableWheelLuckyManager(); }

    // The spin button, the advertisement's completion, and the reward card.
    void DoSpinLuckyWheel();
    void DoSpin();
    void TapToGetReward();
    // The wheel has stopped (the view tells): the reward card appears.
    void OnRotationFinished();
    void SetReadyToGetReward() { IsReadyToGetReward = true; }

    // The spin clock from the stored moment: credits spins that came back, stores them,
    // and shows the countdown.
    void RefreshTime();

    // One step of the countdown (run once a second).
    void Tick();

    // The reward of a spin not yet granted (stored), if any.
    bool HasPendingReward() const;
    RewardEnums::RewardId PendingReward() const;
    int PendingQuantity() const;
    // Grants the stored reward; false while (part of) it still waits for free cells.
    bool GrantPendingReward();

    // The wheel's stopping angle for slot `index`: full rounds, then the middle of the slot.
    static float TargetAngle(int maxPartItem, int maxRoundRotation, int index);
    // Why the designer values cannot drive a wheel, or empty.
    std::string DesignerProblem() const;
    const WheelLuckyData& Data() const;

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void OnSingletonDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    Sequence Countdown();
    void ShowClock();
    void ClearPending();
    // Seconds from the stored moment to now; a moment ahead of the clock is rewritten as now.
    double ElapsedFromStoredMoment();
};
