// SpeedUpManager: the speed-up stock — seconds during which the track runs 4.5 times as
// fast. The stock is PlayerData::TotalTimeSpeedUp ("PlayerTime"), capped at 480 s; a
// ticker counts it down once a second while the board scene is loaded. The end is
// announced one tick after the count reached 0, so the last second runs fast too.
//
// It is also the speed-up panel's dialog: the free grant behind the "FreeSpeedUp"
// advertisement and the purchase for diamonds, 150 s each. A scene singleton.
#pragma once

#include "app/IDialog.h"
#include "board/UISpeedUpManager.h"
#include "engine/Object.h"
#include "engine/sequence/Sequence.h"
#include "foundation/Singleton.h"

class SpeedUpManager : public Singleton<SpeedUpManager>, public IDialog {
public:
    static constexpr const char* FreeSpeedUpPlacement = "FreeSpeedUp";

    Ref<UISpeedUpManager> _UiSpeedUpManager;
    bool IsReadyToUse = false;      // a speed-up runs
    bool IsUpdate = false;          // the one-second ticker is alive
    bool IsDisplaySpeedUp = false;  // the panel was opened while no speed-up ran
    int _CurrentTime = 0;           // seconds left, the ticker's copy of the stock

    // A stock above 0.
    bool IsEnableSpeedUp() const;
    // Adds seconds to the stock (capped) and starts the speed-up.
    void AddSpeedUP(int quantity);

    // IDialog: the panel.
    void EnableHud() override;
    void DisableHud() override;
    bool IsOpen() const { return _IsOpen; }

    // The panel's buttons.
    void FreeSpeedUp();
    void BuySpeedUpDiamonds();
    void OnBuySpeedUpCompleted();

    // Listeners of the panel's two events (nothing happens without a panel).
    void RegisterSpeedUpHub(const UISpeedUpManager::HubCallback& callback);
    void RegisterSpeedUpTime(const UISpeedUpManager::TimeCallback& callback);
    void UnRegisterSpeedUpHub(const UISpeedUpManager::HubCallback& callback);
    void UnRegisterSpeedUpTime(const UISpeedUpManager::TimeCallback& callback);

    // One step of the ticker (run by the ticker once a second).
    void Tick();

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    Sequence Ticker();
    void PostSpeedUp(bool running);
    void SaveTime();
    void ShowSpeedUpNotice();

    bool _IsOpen = false;
};
