// EarningManager: the coin bookkeeping of the board. It keeps the profit per second of
// the running cars (raw, and with every earning multiplier), applies the multipliers to an
// earning, and credits coins to the player. A scene singleton of the board scene.
//
// The multipliers: the earn-coins ability (percentPlus) and the two timed coin multipliers
// Contains::MultiRewardCoins and Contains::FlightMultiRewardCoins (0 while inactive), so an
// amount pays × (1 + percentPlus) × (1 + M + F).
//
// Lap income is saved by PlayerData::SaveCoins, which holds back changes inside one whole
// coin for at most PlayerData::CoinSaveSeconds. The manager looks every frame, so income
// is saved in time also when no further lap comes, and saves the exact balance when the
// board ends.
#pragma once

#include <string>
#include <vector>

#include "foundation/ActionCallback.h"
#include "foundation/ItemNodeData.h"
#include "foundation/Singleton.h"

class EarningManager : public Singleton<EarningManager> {
public:
    float percentPlus = 0.0f;
    std::vector<ItemNodeData> _DataInMining;
    double _ProfitPerSec = 0.0;
    int _ProfitUnit = 0;
    double _RealProfitPerSec = 0.0;
    int _RealProfitUnit = 0;

    // A car starts or stops running.
    void RegisterData(const ItemNodeData& data);
    void UnRegisterData(const ItemNodeData& data);

    // The multipliers applied to the amount in place, carried upwards.
    void GetRealEarning(double& value, int& unit) const;
    // Credits coins (the same as SetCoins).
    void UpdateEarning(double rawCoins, int unit);
    void SetCoins(double quantity, int unit);

    // The real profit per second as text, three decimals above unit 0.
    std::string GetProfitPerSec() const;
    double ProfitPerSec() const { return _RealProfitPerSec; }
    int ProfitUnit() const { return _RealProfitUnit; }

    // Re-reads the ability and applies the multipliers again (the UpdateEarningCoins
    // listener, posted whenever an ability or a timed multiplier changes).
    void Recompute();

protected:
    void OnSingletonAwake() override;
    // Writes income the whole-coin rule has held back once it has waited long enough.
    void Update() override;
    void OnSingletonDestroy() override;

private:
    void ApplyRealProfit();

    ActionCallback _UpdateEarningListener;
};
