// OfflineManager: the profit of an absence. When the board starts, the running cars' real
// profit per second pays for the time since "PlayerTimeOnline", capped by the longest row
// of the offline table and at that row's percentage. The amount is offered on a panel,
// with an advertisement ("WatchAdsForRevenue") that doubles it, and credited once, when
// the panel closes. A scene singleton and a dialog of the board scene.
//
// The offer is worked out once per board start and paid at most once: closing the panel
// again, a late advertisement reward or the scene ending while the coins are still flying
// never pays a second time, and what was promised is never lost.
#pragma once

#include <string>

#include "app/IDialog.h"
#include "board/OfflineReport.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"

class OfflineData;
class UIOfflineManager;

class OfflineManager : public Singleton<OfflineManager>, public IDialog {
public:
    static constexpr const char* WatchAdsPlacement = "WatchAdsForRevenue";
    static constexpr int FlyingCoins = 10;

    Ref<UIOfflineManager> _UiOfflineManager;
    const OfflineData* _OfflineData = nullptr;  // the loaded table when unset
    double _RevenueOffline = 0.0;
    int _RevenueUnit = 0;
    bool IsWatchAdsCompleted = false;

    // The board's start step: offers the offline profit of the running cars (needs the
    // earning manager too; without either nothing happens).
    static void LoadRevenueOffline();
    void EnableOfflineProfit(double profitPerSec, int profitUnit);

    void EnableOfflineManager();
    // Collects: closes the panel, which credits the revenue.
    void DisableOfflineManager();

    // IDialog.
    void EnableHud() override;
    void DisableHud() override;

    void UpdateValueEarned();
    void WatchAdsForRevenue();
    void OnWatchAdsCompleted();

    // For the dump and tests.
    bool IsEvaluated() const { return _IsEvaluated; }
    // The absence the offer of this start was worked out from.
    double SecondsAwayAtOffer() const { return _SecondsAwayAtOffer; }
    bool IsOpen() const { return _IsOpen; }
    bool IsCollected() const { return _IsCollected; }
    double CreditedValue() const { return _CreditedValue; }
    int CreditedUnit() const { return _CreditedUnit; }
    // The amount on offer (kept after the collection for the dump).
    double PromisedValue() const { return _PromisedValue; }
    int PromisedUnit() const { return _PromisedUnit; }
    // The profit per second of the cars that were running when the offer was worked out.
    double ProfitPerSecAtOffer() const { return _ProfitPerSecAtOffer; }
    int ProfitUnitAtOffer() const { return _ProfitUnitAtOffer; }
    // What else happened while away, read as the manager woke.
    const OfflineReport& AwayReport() const { return _AwayReport; }

protected:
    // Reads what happened while away before the features built after the economy renew
    // their stored moments (the multipliers clear an ended period as they wake).
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    // While the offer waits, a pause keeps the moment it was worked out from, so an app
    // killed in the background offers the same absence again instead of losing it.
    void OnApplicationPause(bool paused) override;

private:
    const OfflineData& Table() const;
    void ResetLastTimeOnline();
    void FinishCredit(bool withChallengeCoins);
    // The pending amount and the renewed moment in one batch; false when the save did not
    // take them.
    bool StoreCredit(double value, int unit);
    // A credit the save refused is offered again.
    void KeepOffer();
    void ShowRevenue();

    std::string _MomentOfOffer;
    // The absence the offer was worked out from, before the table's cap.
    double _SecondsAwayAtOffer = 0.0;
    bool _IsEvaluated = false;
    bool _IsOpen = false;
    bool _IsCrediting = false;  // the coins are flying to the counter
    bool _IsCollected = false;
    bool _IsEnding = false;  // the scene ends: nothing is shown any more
    double _PendingValue = 0.0;
    int _PendingUnit = 0;
    double _CreditedValue = 0.0;
    int _CreditedUnit = 0;
    double _PromisedValue = 0.0;
    int _PromisedUnit = 0;
    double _ProfitPerSecAtOffer = 0.0;
    int _ProfitUnitAtOffer = 0;
    OfflineReport _AwayReport;
};
