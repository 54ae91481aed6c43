/*
 * Runs one shop row from its captions to the payout of its diamonds. A tap enters DoBuy, which
 * checks the lock and the wait before giving the advertisement a callback. That callback ends in
 * WatchAdsAddDiamonds while the row exists, and in GrantFreeDiamonds alone once it is gone. The
 * grant comes before the flight and the refreshes, so what they show is read after the reward was
 * recorded.
 */
#include "meta/DiamondItemView.h"

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/GameActionManager.h"
#include "app/SoundManagerExtension.h"
#include "base/Log.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "meta/DiamondManager.h"
#include "meta/UIGameManager.h"
#include "platform/PreferenceBatch.h"
#include "services/ReziAdManager.h"

void DiamondItemView::Init() {
    PanelWidgets::SetText(_TextPrices, ApplicationLanguage::GetText(_Property.PriceOffline));
    PanelWidgets::SetText(_TextValue, std::to_string(_Property.Value));
    const std::string sale = ApplicationLanguage::GetText(_Property.DescriptionSalePercent);
    PanelWidgets::SetText(_TextSalePercents, sale);
    // The banner follows the text, not a number: a record whose sale caption comes out empty shows
    // no banner.
    if (GameObject* banner = _TransformSale.get()) {
        banner->SetActive(!sale.empty());
    }
}

void DiamondItemView::SetStateUnLock(bool state) {
    IsLocked = !state;
    if (GameObject* lock = _TransformLock.get()) {
        lock->SetActive(IsLocked);
    }
    if (UIButton* button = _Button.get()) {
        button->interactable = !IsLocked;
    }
}

void DiamondItemView::DoBuy() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // IsLocked is only as fresh as the last SetStateUnLock, so the wait is also worked out from
    // the stored moment; either one refuses the tap.
    if (IsLocked || DiamondManager::RemainingSeconds() > 0) {
        return;
    }
    ReziAdManager* ads = ReziAdManager::instance();
    if (!ads || !ads->IsRewardedAdReady()) {
        Log::Info("[Diamond Shop] No rewarded advertisement is ready; the free row waits.");
        return;
    }
    Ref<DiamondItemView> self(this);
    // Copied now because the record goes with the row, and the callback may still have to pay
    // after that.
    const std::int32_t value = _Property.Value;
    ads->ShowRewardedAd(WatchAdsPlacement, [self, value] {
        if (DiamondItemView* row = self.get()) {
            row->WatchAdsAddDiamonds();
            return;
        }
        GrantFreeDiamonds(value);
    });
}

void DiamondItemView::WatchAdsAddDiamonds() {
    GrantFreeDiamonds(_Property.Value);
    if (GameActionManager* effects = GameActionManager::Instance()) {
        UIGameManager* hud = UIGameManager::Instance();
        const Vec3 counter = hud ? hud->GetPositionHubDiamonds() : Vec3::Zero();
        // The flight ends later, when its manager may be gone; the event is then simply not
        // posted.
        Ref<GameActionManager> poster(effects);
        effects->InstanceFxDiamonds(Vec3::Zero(), counter, _Property.Value, [poster] {
            if (GameActionManager* live = poster.get()) {
                ActionManagerExtension::PostActionEvent(*live,
                                                        ActionEnums::ActionID::RefreshUIDiamonds);
            }
        });
    } else {
        // Without the flight the counter is told at once.
        ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUIDiamonds);
    }
    // Must follow the grant: the countdown starts again from the moment just stored.
    if (DiamondManager* manager = DiamondManager::Instance()) {
        manager->RefreshTime();
    }
}

void DiamondItemView::GrantFreeDiamonds(std::int32_t value) {
    auto grant = [value] {
        PreferenceBatch paid(PlayerData::Store());
        PlayerData::CreditDiamonds(value, paid);
        const std::string before = PlayerData::_LastTimeWatchAdsForFreeDiamonds;
        // Registered before the member changes, so an undone batch also restores the old moment in
        // memory. Otherwise the wait would run for diamonds that were not kept.
        paid.OnUndone([before] { PlayerData::_LastTimeWatchAdsForFreeDiamonds = before; });
        PlayerData::_LastTimeWatchAdsForFreeDiamonds = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
        paid.Commit();
    };
    if (Engine* engine = Engine::Current()) {
        engine->Guarded(grant);
    } else {
        grant();
    }
    Log::Info("[Diamond Shop] Granted " + std::to_string(value) + " free diamonds");
}
