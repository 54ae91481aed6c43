// CocaManager: the coca exchange, one of the merge scene's panels (a scene singleton). It
// opens from the HUD's coca counter and turns coins into coca at 10,000 coins a coca.
//
// The player picks an amount with Min, −, + and Max; the amount shows blue while the coins
// pay for it and red when they do not, and Exchange then trades it. The selection starts
// at the minimum at every opening and after every exchange.
//
// The exchange stores the new coins and the new coca in one batch, each exactly as held:
// a stop between the two must neither take the coins without the coca nor give the coca
// for nothing.
#pragma once

#include <cstdint>

#include "app/IDialog.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"

class UICocaManager;

class CocaManager : public Singleton<CocaManager>, public IDialog {
public:
    static constexpr double CoinsPerCoca = 10000.0;

    Ref<UICocaManager> _UiCocaManager;
    double _ExchangeValue = 0.0;  // the selected amount of coca
    int _ExchangeUnit = 0;
    double _Coin = 0.0;  // what the selected amount costs in coins
    int _CoinUnit = 0;
    double _CoinExchange = 0.0;  // coins per coca, set at creation

    // IDialog: the panel.
    void EnableHud() override;
    void DisableHud() override;
    bool IsOpen() const { return _IsOpen; }

    // The amount.
    void MinValue();
    void MinusValue();
    void PlusValue();
    void MaxValue();
    // Trades the selected amount when the coins pay for it; otherwise nothing happens.
    void ExchangeValue();

    // At least one coca is selected and the coins pay for it.
    bool IsAffordable() const;

protected:
    void OnSingletonAwake() override;
    void Start() override;

private:
    // The rate in normal form, as the balances are compared.
    void Rate(double& value, int& unit) const;
    void SetAmount(double value, int unit);
    void Refresh();

    bool _IsOpen = false;
};
