// DiamondManager: the diamond shop, one of the merge scene's panels (a scene singleton).
// It opens from the HUD's diamond counter.
//
// The free row waits 120 s after each reward. The wait depends only on the stored moment
// of the last reward, so it is right at every opening and after a return from the
// background; while the panel is open a one-second timer counts the shown time down.
// A stored moment later than now (the clock was set back) is rewritten as now: the wait
// never lasts longer than its 120 s.
#pragma once

#include "app/IDialog.h"
#include "engine/Object.h"
#include "engine/sequence/Sequence.h"
#include "foundation/GameConfig.h"
#include "foundation/Singleton.h"

class UIDiamondManager;

class DiamondManager : public Singleton<DiamondManager>, public IDialog {
public:
    static constexpr int CoolDownSeconds = GameConfig::MaxTimeWaitingAdsForFreeDiamonds;

    Ref<UIDiamondManager> _UiDiamondManager;
    int _TimeForWaiting = 0;      // seconds before the free row unlocks
    bool IsUpdate = false;        // the one-second timer runs
    bool _IsReadyUpdate = false;  // a countdown is in progress
    bool IsEnable = false;        // the panel is open

    // IDialog: the panel.
    void EnableHud() override;
    void DisableHud() override;
    bool IsOpen() const { return IsEnable; }

    // Works the wait out again from the stored moment and shows it; the timer's next step
    // then comes a whole second later, so the time shown stays the time left.
    void RefreshTime();
    // One step of the timer (run once a second).
    void Tick();

    // Whole seconds since the last reward, both moments taken to the whole second the save
    // keeps; a stored moment in the future is first rewritten as now.
    static double SecondsSinceLastReward();
    // Seconds the free row still waits: 0 … 120.
    static int RemainingSeconds();

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void OnSingletonDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    Sequence IUpdate();
    void ShowTime();

    SequenceHandle _Timer;
};
