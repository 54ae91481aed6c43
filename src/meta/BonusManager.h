// BonusManager: the bonus car on the board and its reward panel.
//
// The car shows up MaxTimeWaitingAppearBonus (120) seconds after the last bonus was taken
// ("PlayerAppearBonus", a UTC moment, so the wait goes on while the game is closed). A tap
// on it, or the HUD's random offer, opens the panel, which draws one reward of BonusData
// by weight: seconds of x5 coins, reward boxes on the board, or diamonds. The reward is
// granted when the rewarded advertisement "BonusWatchAdsForReward" was watched to the end,
// together with the new moment in one batch, and the car goes away for two minutes.
//
// A box reward needs as many free cells as it has boxes; without them the watch button
// shows the no-parking message and asks for no advertisement. A stored moment in the
// future (the clock was set back) is taken as now, so the car never waits longer than its
// two minutes. A scene singleton.
#pragma once

#include "app/IDialog.h"
#include "base/Math.h"
#include "engine/Object.h"
#include "engine/sequence/Sequence.h"
#include "foundation/ActionCallback.h"
#include "foundation/BonusEnums.h"
#include "foundation/Singleton.h"

class BonusData;
class GameObject;
class UIBonusManager;

class BonusManager : public Singleton<BonusManager>, public IDialog {
public:
    static constexpr const char* WatchAdsPlacement = "BonusWatchAdsForReward";
    static constexpr float ShrinkSeconds = 0.2f;
    static constexpr float GrowSeconds = 0.2f;
    static constexpr float ShownScale = 1.2f;

    // Designer references and values.
    Ref<UIBonusManager> _UiBonusManager;
    const BonusData* _BonusData = nullptr;  // the game's table when left unset
    Ref<GameObject> _TransformBonus;        // the bonus car in the board scene
    float _WidthBonusCar = 1.8f;            // its tap rectangle, world units
    float _HeightBonusCar = 1.1f;

    // State.
    BonusEnums::BonusId _BonusId = BonusEnums::BonusId::None;  // drawn for the open panel
    bool IsEnableBonusReward = false;                          // the car is shown and can be tapped
    bool IsEnable = false;                                     // the panel is open
    bool IsReady = false;  // the interface accepts taps (SetStateInteractUI)
    Vec3 position_bonus;   // where the car was last seen
    ActionCallback HandleStateInteractUi;

    // The panel.
    void EnableBonusManager();
    void DisableBonusManager();
    void EnableHud() override { EnableBonusManager(); }
    void DisableHud() override { DisableBonusManager(); }

    // The watch button and the advertisement's completion.
    void WatchAdsForReward();
    void OnWatchAdsCompleted(BonusEnums::BonusId id);

    // Opens the panel when `position` (world) lies strictly inside the car's tap rectangle
    // while the car is shown. True when it opened.
    bool PostPositionBonusReward(const Vec3& position);
    // Hides the car and shows it again once the wait from the stored moment is over.
    void RestartAppearTimer();

    // Seconds until the car shows again, from the stored moment (0 while it is shown).
    int SecondsToNextBonus() const;
    // The cells a reward of `id` needs on the board.
    int CellsNeeded(BonusEnums::BonusId id) const;
    const BonusData& Data() const;

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    Sequence AppearTimer();
    // The wait from the stored moment; a moment ahead of the clock is rewritten as now.
    int WaitFromStoredMoment();
    bool Inside(const Vec3& position) const;
    void Grant(BonusEnums::BonusId id, int quantity);
    void FlyDiamonds(int quantity);

    SequenceHandle _AppearHandle;
    bool _PressBegan = false;  // the finger went down on the car
};

// The static front door of the tap test, for components that know a position.
class BonusManagerExtension {
public:
    static bool PostPositionBonusReward(const Component& caller, const Vec3& position);
};
