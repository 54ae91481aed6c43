#include "meta/CocaManager.h"

#include "engine/Engine.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "meta/BoardCover.h"
#include "meta/UICocaManager.h"
#include "meta/UIGameManager.h"
#include "platform/PreferenceBatch.h"
#include "services/ReziAdManager.h"

namespace {
std::string AmountText(double value, int unit) {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        return app->AppendFromUnit(value, unit, true);
    }
    return std::to_string(static_cast<long long>(value));
}

// The balances skip writes that leave their whole part alone; an exchange high in the
// units moves less than that, so both are written exactly as held.
void SaveBalancesExactly(double coinsBefore, int coinUnitBefore, double cocaBefore,
                         int cocaUnitBefore) {
    PreferenceBatch exchange(PlayerData::Store());
    // Undone, the trade is undone in memory too: the balances stay as the save holds them.
    exchange.OnUndone([=] {
        PlayerData::Coins = coinsBefore;
        PlayerData::CoinUnit = coinUnitBefore;
        PlayerData::Coca = cocaBefore;
        PlayerData::CocaUnit = cocaUnitBefore;
        PlayerData::_LastCoinSaved = -1.0;
        PlayerData::_LastCocaSaved = -1.0;
    });
    PlayerData::_LastCoinSaved = -1.0;
    PlayerData::_LastCoinUnitSaved = -1;
    PlayerData::_LastCocaSaved = -1.0;
    PlayerData::_LastCocaUnitSaved = -1;
    PlayerData::SaveCoca();
    PlayerData::SaveCoins();
    exchange.Commit();
}
}  // namespace

void CocaManager::OnSingletonAwake() {
    _CoinExchange = CoinsPerCoca;
    if (UICocaManager* ui = _UiCocaManager.get()) {
        ui->Init();
    }
}

void CocaManager::Start() {
    UIGameManager* hud = UIGameManager::Instance();
    if (!hud || hud->_Panels.tradeCoca) {
        return;
    }
    hud->_Panels.tradeCoca = [] {
        if (CocaManager* manager = CocaManager::Instance()) {
            manager->EnableHud();
        }
    };
}

void CocaManager::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    _IsOpen = true;
    if (UICocaManager* ui = _UiCocaManager.get()) {
        ui->EnableHud();
    }
    BoardCover::Cover();
    MinValue();
}

void CocaManager::DisableHud() {
    // Closing twice (the close button, then another panel taking over) must not hand the
    // level header back over another panel or ask for a second interstitial.
    if (!_IsOpen) {
        return;
    }
    _IsOpen = false;
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (UICocaManager* ui = _UiCocaManager.get()) {
        ui->Close();
    }
    BoardCover::Uncover();
    if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowInterstitialAd();
    }
}

void CocaManager::Rate(double& value, int& unit) const {
    value = _CoinExchange;
    unit = 0;
    Helper::FixUnit(value, unit);
}

void CocaManager::MinValue() {
    double rate = 0.0;
    int rateUnit = 0;
    Rate(rate, rateUnit);
    const bool one =
        Helper::IsEqualOrSmaller(PlayerData::Coins, PlayerData::CoinUnit, rate, rateUnit);
    SetAmount(one ? 1.0 : 0.0, 0);
}

void CocaManager::MinusValue() {
    double value = 0.0;
    int unit = 0;
    Helper::MinusValue(_ExchangeValue, _ExchangeUnit, 1.0, 0, value, unit);
    SetAmount(value, unit);
}

void CocaManager::PlusValue() {
    double value = _ExchangeValue;
    int unit = _ExchangeUnit;
    Helper::AddValue(value, unit, 1.0, 0);
    SetAmount(value, unit);
}

void CocaManager::MaxValue() {
    double rate = 0.0;
    int rateUnit = 0;
    Rate(rate, rateUnit);
    double value = 0.0;
    int unit = 0;
    Helper::GetTimesValue(PlayerData::Coins, PlayerData::CoinUnit, rate, rateUnit, value, unit);
    // The count comes back whole but may stand above 1000 in its unit; the selection is
    // kept in normal form, as every amount it is compared with.
    Helper::FixUnit(value, unit);
    SetAmount(value, unit);
}

void CocaManager::ExchangeValue() {
    if (!IsAffordable()) {
        return;
    }
    const double coinsBefore = PlayerData::Coins;
    const int coinUnitBefore = PlayerData::CoinUnit;
    const double cocaBefore = PlayerData::Coca;
    const int cocaUnitBefore = PlayerData::CocaUnit;
    double coins = 0.0;
    int coinUnit = 0;
    Helper::MinusValue(PlayerData::Coins, PlayerData::CoinUnit, _Coin, _CoinUnit, coins, coinUnit);
    PlayerData::Coins = coins;
    PlayerData::CoinUnit = coinUnit;
    double coca = PlayerData::Coca;
    int cocaUnit = PlayerData::CocaUnit;
    Helper::AddValue(coca, cocaUnit, _ExchangeValue, _ExchangeUnit);
    PlayerData::Coca = coca;
    PlayerData::CocaUnit = cocaUnit;
    engine().Guarded(
        [=] { SaveBalancesExactly(coinsBefore, coinUnitBefore, cocaBefore, cocaUnitBefore); });
    MinValue();
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUICoins);
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUICoca);
}

bool CocaManager::IsAffordable() const {
    // Nothing selected buys nothing: 0 shows red, as when the coins cannot pay for one.
    if (!(_ExchangeValue > 0.0)) {
        return false;
    }
    return Helper::IsEqualOrSmaller(PlayerData::Coins, PlayerData::CoinUnit, _Coin, _CoinUnit);
}

void CocaManager::SetAmount(double value, int unit) {
    _ExchangeValue = value;
    _ExchangeUnit = unit;
    Refresh();
}

void CocaManager::Refresh() {
    Helper::GetRealExchangeCoins(_Coin, _CoinUnit, _ExchangeValue, _ExchangeUnit, _CoinExchange, 0);
    UICocaManager* ui = _UiCocaManager.get();
    if (!ui) {
        return;
    }
    const bool affordable = IsAffordable();
    ui->UpdateTextExchangeValue(
        AmountText(_ExchangeValue, _ExchangeUnit),
        affordable ? UICocaManager::AffordableColour() : UICocaManager::UnaffordableColour());
    ui->UpdateTextCost(AmountText(_Coin, _CoinUnit));
}
