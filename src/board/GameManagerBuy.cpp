// The board's shop window: the main buy button with its growing prices and its free offer,
// and the move to a new show car when a merge reaches a level never seen before.
#include <cmath>
#include <string>

#include "app/AudioEnums.h"
#include "base/Log.h"
#include "board/GameManager.h"
#include "board/UnlockManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/sequence/Waits.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Helper.h"
#include "foundation/ItemNodeGroupData.h"
#include "foundation/ItemNodeImage.h"
#include "foundation/NumberText.h"
#include "foundation/PlayerData.h"
#include "foundation/Unit.h"
#include "platform/PreferenceBatch.h"
#include "services/ReziAdManager.h"

namespace {
// A price whose unit is past the suffix table would show another unit's suffix: it shows
// question marks and cannot be bought.
bool IsShowablePrice(int unit) {
    ApplicationManager* app = ApplicationManager::Instance();
    return !app || !app->_Unit || ItemNodeGroupData::IsShowableUnit(unit, app->_Unit->GetSize());
}

std::string PriceText(double price, int unit) {
    if (!IsShowablePrice(unit)) {
        return "????";
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        return app->AppendFromUnit(price, unit, true);
    }
    return NumberText::General(price);
}
}  // namespace

// ---- Price -------------------------------------------------------------------------------

void GameManager::GetPriceWithNumberBuy(const ItemNodeData& data, float discount, int numberBuy,
                                        double& price, int& unit) {
    // The discount is taken in single precision, as the price table is.
    float discounted = data.Prices - discount * data.Prices;
    price = static_cast<double>(discounted);
    unit = data.PricesUnit;
    ItemNodeGroupData::GrowPrice(price, unit, static_cast<double>(data.PricesCoefficient),
                                 numberBuy);
}

int GameManager::GetShowCarLevel() const {
    return PlayerData::ShowCarLv;
}

// ---- The button --------------------------------------------------------------------------

void GameManager::InitShowCar() {
    if (!_ItemNodeGroupData) {
        return;
    }
    if (PlayerData::ShowCarLv < 1) {
        if (const ItemNodeData* best =
                _ItemNodeGroupData->GetDataItemWithLevel(PlayerData::LastLevelUnlocked)) {
            PlayerData::ShowCarLv = best->ShowLevel;
        }
    }
    engine().Guarded([] { PlayerData::SaveShowCarLv(); });

    const int level = PlayerData::ShowCarLv;
    const ItemNodeData* data = _ItemNodeGroupData->GetDataItemWithLevel(level);
    if (!data) {
        return;
    }
    int numberBuy = PlayerData::GetNumberBuyItemProfitCoefficient(level);
    GetPriceWithNumberBuy(*data, _DiscountBuy, numberBuy, _ShowBuyCarPrices, _ShowBuyCarPriceUnit);
    ShowPrice(
        PriceText(_ShowBuyCarPrices, _ShowBuyCarPriceUnit),
        _BaseDisplayItemImage ? _BaseDisplayItemImage->GetSpriteWithLevel(level) : std::string());

    const bool offer = isFree && IsRewardedAdReady();
    if (GameObject* marker = _ShowCarIconAd.get()) {
        marker->SetActive(offer);
    }
    if (UIText* text = _PriceText.get()) {
        text->gameObject().SetActive(!offer);
    }
    _ShowBuyCarAd = offer;
    if (offer) {
        StartSequence(StopMainBuyCarAds());
        return;
    }
    isFree = false;
}

void GameManager::ShowPrice(const std::string& priceText, const std::string& picture) {
    _PriceTextShown = priceText;
    _ShowCarPicture = picture;
    if (UIText* text = _PriceText.get()) {
        text->text = priceText;
    }
    if (UIImage* icon = _ShowCarIcon.get()) {
        icon->texture = picture;
    }
}

bool GameManager::IsRewardedAdReady() const {
    ReziAdManager* ads = ReziAdManager::instance();
    return ads && ads->IsRewardedAdReady();
}

void GameManager::CountFreeOffer() {
    if (isFree) {
        return;
    }
    freeTime += engine().time().deltaTime;
    if (static_cast<int>(freeTime) < FreeOfferEverySeconds) {
        return;
    }
    freeTime = 0.0f;
    isFree = true;
    InitShowCar();
}

Sequence GameManager::StopMainBuyCarAds() {
    co_await WaitForSeconds(FreeOfferSeconds);
    isFree = false;
    InitShowCar();
    _ShowBuyCarAd = false;
}

void GameManager::MainBuyCar() {
    PlaySound(static_cast<int>(AudioEnums::SoundId::TapOnButton));
    if (!IsFreeIndexGrid()) {
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            app->AlertNoMorePark();
        }
        return;
    }
    if (_ShowBuyCarAd) {
        ReziAdManager* ads = ReziAdManager::instance();
        if (ads && ads->IsRewardedAdReady()) {
            Ref<GameManager> self(this);
            ads->ShowRewardedAd(ShowBuyCarPlacement, [self] {
                if (GameManager* board = self.get()) {
                    board->OnWatchAdsCompleted();
                }
            });
        } else {
            isFree = false;
            ReziAdManager::AlertNoAdsAvailable();
            InitShowCar();
        }
        PostTutorialCompleted();
        return;
    }
    if (!IsShowablePrice(_ShowBuyCarPriceUnit) ||
        Helper::IsSmaller(PlayerData::Coins, PlayerData::CoinUnit, _ShowBuyCarPrices,
                          _ShowBuyCarPriceUnit)) {
        return;
    }
    int unit = PlayerData::CoinUnit;
    Helper::MinusValue(PlayerData::Coins, PlayerData::CoinUnit, _ShowBuyCarPrices,
                       _ShowBuyCarPriceUnit, PlayerData::Coins, unit);
    PlayerData::CoinUnit = unit;
    {
        // The price, the car's cell and the purchase count are one change: a stop between
        // them must not take the coins without the car.
        PreferenceBatch purchase(PlayerData::Store());
        // The exact balance: a price below a thousandth of the balance's unit must still
        // leave the save, or a restart would hand the coins back with the car kept.
        engine().Guarded([] { PlayerData::SaveCoinsExact(); });
        OnBuyCompleted();
        OnIncreaseNumberTimeBuy();
        engine().Guarded([&] { purchase.Commit(); });
    }
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUICoins);
    InitShowCar();
    PostTutorialCompleted();
}

void GameManager::OnBuyCompleted() {
    SetBoxReward(PlayerData::ShowCarLv);
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUICoins);
    // The shop's car rows refresh whether they can be bought once the shop is on the board.
}

void GameManager::OnIncreaseNumberTimeBuy() {
    const int level = PlayerData::ShowCarLv;
    const int count = PlayerData::GetNumberBuyItemProfitCoefficient(level) + 1;
    engine().Guarded([level, count] { PlayerData::SaveItemProfitCoefficient(level, count); });
}

void GameManager::OnWatchAdsCompleted() {
    isFree = false;
    OnBuyCompleted();
    InitShowCar();
}

// ---- A new best car ----------------------------------------------------------------------

void GameManager::SetUnlockHighItem(int level) {
    PlayerData::LastLevelUnlocked = level;
    engine().Guarded([] { PlayerData::SaveUnlockItemLevel(); });
    PlayerData::ShowCarLv = 0;
    InitShowCar();
    if (UnlockManager* unlock = UnlockManager::Instance()) {
        unlock->UnlockItemLevel(level);
        unlock->EnableHud();
    }
}
