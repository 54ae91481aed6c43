/*
 * Takes the offers that lie beside the merge board: equipment rows, an exchange of coins for coca,
 * free diamonds and the bonus car. Apart from the tap on the bonus car, it calls the panels' own
 * handlers directly, then runs frames through _Board so that each panel can react before the next
 * step. Outcomes are mostly read back from the balances or the panel's flags, because the
 * handlers' results are not used here. Equipment may take two passes through the shop, with the
 * coca exchange between them once the shop is closed.
 */
#include "sim/SimOfferPlayer.h"

#include <cmath>
#include <vector>

#include "app/host/GameHost.h"
#include "app/host/Platform.h"
#include "board/BoardAutomation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIScrollList.h"
#include "foundation/CurrencyEnums.h"
#include "foundation/PlayerData.h"
#include "meta/BonusManager.h"
#include "meta/BonusScene.h"
#include "meta/CocaManager.h"
#include "meta/DiamondItemView.h"
#include "meta/DiamondManager.h"
#include "meta/ShopManager.h"
#include "meta/UIGameManager.h"
#include "meta/UIOtherView.h"
#include "meta/UIShopManager.h"
#include "platform/headless/ScriptedInput.h"
#include "sim/SimBoard.h"

namespace {
constexpr int kMenuFrames = 2;  // a panel opens or closes within a frame or two
// An advertisement plays for a few seconds before its reward.
constexpr int kLongestAdFrames = 10 * 60;
// Coca buys no more than this many presses of "+" at once.
constexpr double kMostCoca = 100000.0;
// Rows of the equipment tab looked at per scroll (fewer than it shows).
constexpr int kRowsAtOnce = 4;

// Puts a value and its thousands unit on one scale for comparison: 2.5 with unit 2 gives 2.5 ×
// 1000² = 2,500,000.
double Flat(double value, int unit) {
    return value * std::pow(1000.0, unit);
}
}  // namespace

// The condition is tested before each frame, so one that already holds costs no time. After 600
// frames the wait gives up silently; a caller that needs the outcome must test it again.
void SimOfferPlayer::WaitForAd(const std::function<bool()>& done) {
    for (int i = 0; i < kLongestAdFrames && !done(); ++i) {
        _Board.ActionFrame();
    }
}

// ---- Equipment -----------------------------------------------------------------------------

void SimOfferPlayer::OpenEquipmentTab() {
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->OpenShop();
    }
    for (int i = 0; i < kMenuFrames; ++i) {
        _Board.ActionFrame();
    }
    if (UIShopManager* shop = _Board.host().engine().FindObjectOfType<UIShopManager>()) {
        shop->EnableTabOther();
    }
    _Board.ActionFrame();
}

void SimOfferPlayer::CloseShop() {
    // The shop opens on the tab it was closed on; the car purchases expect the cars.
    if (UIShopManager* tabs = _Board.host().engine().FindObjectOfType<UIShopManager>()) {
        tabs->EnableTabItem();
    }
    _Board.ActionFrame();
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->DisableShop();
    }
    for (int i = 0; i < kMenuFrames; ++i) {
        _Board.ActionFrame();
    }
    _Board.CloseOpenPanel();
}

// The tab lists the rows it shows only: it is scrolled down a few rows at a time.
void SimOfferPlayer::ForEachEquipmentRow(const std::function<void(UIOtherView&)>& visit) {
    Engine& engine = _Board.host().engine();
    GameObject* list = engine.Find(UIShopManager::OtherListName);
    UIScrollList* rows = list ? list->GetComponent<UIScrollList>() : nullptr;
    const int count = rows ? rows->itemCount() : 0;
    // With 10 rows the list scrolls to 0, 4 and 8. The steps are shorter than the visible window,
    // so a row can be visited more than once, and a visitor must check the row's state each time.
    // A missing list counts as 0 rows.
    for (int first = 0; first < count; first += kRowsAtOnce) {
        rows->ScrollToItem(first);
        // The frame lets the list fill its rows for the new position before they are looked up
        // again.
        _Board.ActionFrame();
        for (UIOtherView* row : engine.FindObjectsOfType<UIOtherView>()) {
            visit(*row);
        }
    }
}

// The first pass buys what is affordable and notes one coca shortfall; the second runs only if the
// exchange raised the coca balance. Returns the number of buy presses.
int SimOfferPlayer::BuyEquipment() {
    OpenEquipmentTab();
    int bought = 0;
    double cocaWanted = 0.0;
    ForEachEquipmentRow([&](UIOtherView& row) {
        if (!row.IsForSale()) {
            return;
        }
        if (row.IsAffordable()) {
            row.OnBuyOther();
            ++bought;
        } else if (row._CurrencyId == CurrencyEnums::CurrencyId::Coca && cocaWanted == 0.0) {
            const double price = Flat(row._Prices, row._PriceUnit);
            // Only the shortfall is paid for: at a price of 500 with 200 coca in hand, the coins
            // are 300 × CoinsPerCoca.
            const double coins = (price - SimBoard::Coca()) * CocaManager::CoinsPerCoca;
            if (price <= kMostCoca && coins <= CocaShareOfCoins * SimBoard::Coins()) {
                cocaWanted = price - SimBoard::Coca();
            }
        }
    });
    CloseShop();
    if (cocaWanted > 0.0 && ExchangeForCoca(cocaWanted)) {
        OpenEquipmentTab();
        ForEachEquipmentRow([&](UIOtherView& row) {
            // Any coca row that is now affordable is bought, not just the one the shortfall was
            // worked out for.
            if (row._CurrencyId == CurrencyEnums::CurrencyId::Coca && row.IsForSale() &&
                row.IsAffordable()) {
                row.OnBuyOther();
                ++bought;
            }
        });
        CloseShop();
    }
    return bought;
}

// The coca panel: from the least amount, "+" until the amount is there, then exchange.
bool SimOfferPlayer::ExchangeForCoca(double coca) {
    UIGameManager* hud = UIGameManager::Instance();
    CocaManager* exchange = CocaManager::Instance();
    if (!hud || !exchange) {
        return false;
    }
    hud->OpenTradeCoca();
    for (int i = 0; i < kMenuFrames; ++i) {
        _Board.ActionFrame();
    }
    const double before = SimBoard::Coca();
    exchange->MinValue();
    // Ends at the first step that reaches the amount, so it may exchange more than asked;
    // kMostCoca bounds the loop when the amount is larger.
    while (Flat(exchange->_ExchangeValue, exchange->_ExchangeUnit) < coca &&
           Flat(exchange->_ExchangeValue, exchange->_ExchangeUnit) < kMostCoca) {
        exchange->PlusValue();
    }
    _Board.ActionFrame();
    exchange->ExchangeValue();
    _Board.ActionFrame();
    _Board.CloseOpenPanel();
    return SimBoard::Coca() > before;
}

// ---- Free diamonds -------------------------------------------------------------------------

bool SimOfferPlayer::TakeFreeDiamonds() {
    UIGameManager* hud = UIGameManager::Instance();
    if (!hud || DiamondManager::RemainingSeconds() > 0) {
        return false;
    }
    const int before = SimBoard::Diamonds();
    hud->OpenDiamondsShop();
    for (int i = 0; i < kMenuFrames; ++i) {
        _Board.ActionFrame();
    }
    // One unlocked row is enough; the break keeps a second from being pressed in the same visit.
    for (DiamondItemView* row : _Board.host().engine().FindObjectsOfType<DiamondItemView>()) {
        if (!row->IsLocked) {
            row->DoBuy();
            break;
        }
    }
    WaitForAd([before] { return SimBoard::Diamonds() > before; });
    _Board.CloseOpenPanel();
    return SimBoard::Diamonds() > before;
}

// ---- Bonus car -----------------------------------------------------------------------------

bool SimOfferPlayer::TakeBonusCar() {
    BonusManager* bonus = BonusManager::Instance();
    ScriptedInput* input = _Board.host().platform().scriptedInput();
    Vec2 point;
    bool shown = false;
    // The point is asked for only while the bonus is on, and is used only if the car is reported
    // as shown.
    if (!bonus || !input || !bonus->IsEnableBonusReward ||
        !BonusScene::BonusCarScreenPoint(point, shown) || !shown) {
        return false;
    }
    BoardAutomation::Play(*input,
                          {{PointerStep::Kind::Down, point}, {PointerStep::Kind::Up, point}},
                          [this] { _Board.ActionFrame(); });
    // The tap counts as a hit only if it switched IsEnable on; otherwise no advertisement is
    // started.
    if (!bonus->IsEnable) {
        return false;
    }
    bonus->WatchAdsForReward();
    _Board.ActionFrame();
    // Either flag going off ends the wait. The result is true once the advertisement was asked
    // for, even if the wait ran out.
    WaitForAd([bonus] { return !bonus->IsEnable || !bonus->IsEnableBonusReward; });
    _Board.CloseOpenPanel();
    return true;
}
