/*
 * Assembles the bonus car, the lucky wheel and their panels, and reports their state. Build
 * creates each panel first, joins it to a manager that is still inactive, then activates the
 * manager and hands the HUD callbacks that open both. The screen point and dump functions keep no
 * state of their own: they look up the singletons at each call and read managers, panels and
 * PlayerData without changing them.
 */
#include "meta/BonusScene.h"

#include "board/BoardAutomation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/BonusData.h"
#include "foundation/PlayerData.h"
#include "foundation/WheelLuckyData.h"
#include "meta/BonusManager.h"
#include "meta/UIBonusManager.h"
#include "meta/UIGameManager.h"
#include "meta/UIWheelLucky.h"
#include "meta/WheelLuckyManager.h"

namespace {
constexpr int OrderBonusCar = 12;  // above the cars on the track

// Gives the dump fixed text for a reward; an id outside the listed cases becomes "none".
const char* RewardName(RewardEnums::RewardId id) {
    switch (id) {
        case RewardEnums::RewardId::X5RewardCoins:
            return "x5coins";
        case RewardEnums::RewardId::Diamonds:
            return "diamonds";
        case RewardEnums::RewardId::SpeedUp:
            return "speedup";
        case RewardEnums::RewardId::Box:
            return "box";
        case RewardEnums::RewardId::Cash:
            return "cash";
    }
    return "none";
}
}  // namespace

void BonusScene::Build(Engine& engine, Transform& boardRoot, Transform& canvas,
                       UIGameManager* hud) {
    GameObject& car = engine.CreateObject("BonusCar", &boardRoot);
    car.transform().SetPosition({CarX, CarY, 0.0f});
    auto* sprite = car.AddComponent<SpriteRenderer>();
    sprite->sprite = "bonus-car";
    sprite->size = {1.6f, 1.6f};
    sprite->sortingOrder = OrderBonusCar;
    // The car starts hidden, and BonusManager's AppearTimer activates it when its wait is over.
    car.SetActive(false);

    UIBonusManager* bonusPanel = UIBonusManager::Build(canvas);
    GameObject& bonus = engine.CreateObject("BonusManager", &boardRoot);
    // On waking, BonusManager hides its panel and starts the timer that drives the car. Woken
    // before the two references are set, it would skip hiding the panel.
    bonus.SetActive(false);  // joined to its panel and car before it wakes
    auto* bonusManager = bonus.AddComponent<BonusManager>();
    bonusManager->_UiBonusManager = bonusPanel;
    bonusManager->_TransformBonus = &car;
    bonus.SetActive(true);

    UIWheelLucky* wheelPanel = UIWheelLucky::Build(canvas, WheelLuckyManager::DefaultPartItem);
    GameObject& wheel = engine.CreateObject("WheelLuckyManager", &boardRoot);
    wheel.SetActive(false);
    wheel.AddComponent<WheelLuckyManager>()->_UiWheelLucky = wheelPanel;
    wheel.SetActive(true);

    // The HUD is optional: without it the managers still exist and a tap on the car still opens
    // the bonus panel, but no HUD callback leads to either one.
    if (!hud) {
        return;
    }
    // The callback captures nothing and finds the manager when it is called, so it does nothing
    // once the manager is gone.
    hud->_Panels.bonus = [] {
        if (BonusManager* manager = BonusManager::Instance()) {
            manager->EnableBonusManager();
        }
    };
    hud->_Panels.wheelLucky = [] {
        if (WheelLuckyManager* manager = WheelLuckyManager::Instance()) {
            manager->EnableWheelLuckyManager();
        }
    };
}

// A hidden car still gives its point, with shown set to false. When the result is false, neither
// out nor shown has been written.
bool BonusScene::BonusCarScreenPoint(Vec2& out, bool& shown) {
    const BonusManager* manager = BonusManager::Instance();
    const GameObject* car = manager ? manager->_TransformBonus.get() : nullptr;
    if (!car) {
        return false;
    }
    out = BoardAutomation::WorldToScreen(car->transform().position());
    shown = manager->IsEnableBonusReward;
    return true;
}

nlohmann::json BonusScene::BonusDump() {
    const BonusManager* manager = BonusManager::Instance();
    if (!manager) {
        return nullptr;
    }
    const UIBonusManager* ui = manager->_UiBonusManager.get();
    // _BonusId keeps the last draw after the panel closes, so "drawn" and "quantity" are reported
    // only while it is open and otherwise read "none" and 0.
    return {{"carShown", manager->IsEnableBonusReward},
            {"secondsToNext", manager->SecondsToNextBonus()},
            {"open", manager->IsEnable},
            {"panelShown", ui && ui->IsShown()},
            {"drawn", manager->IsEnable ? BonusEnums::Name(manager->_BonusId) : "none"},
            {"quantity", manager->IsEnable ? manager->Data().GetQuantity(manager->_BonusId) : 0},
            {"lastTaken", PlayerData::_LastTimeAppearBonusReward}};
}

nlohmann::json BonusScene::WheelDump() {
    const WheelLuckyManager* manager = WheelLuckyManager::Instance();
    if (!manager) {
        return nullptr;
    }
    const UIWheelLucky* ui = manager->_UiWheelLucky.get();
    // Stays JSON null unless a reward is pending, so a reader can tell no reward from a reward
    // with quantity 0.
    nlohmann::json pending = nullptr;
    if (manager->HasPendingReward()) {
        pending = {{"reward", RewardName(manager->PendingReward())},
                   {"quantity", manager->PendingQuantity()}};
    }
    // The card is tested first, so a wheel that is both ready to hand over its reward and busy
    // reads "card", not "spinning".
    const char* state = manager->IsReadyToGetReward ? "card"
                        : manager->IsBusy           ? "spinning"
                                                    : "idle";
    // Values that do not apply get a neutral form: "secondsToNext" is 0 unless _IsReadyUpdate is
    // set, "countdown" is null while its label is hidden, and "reward" is "none" while the slot is
    // negative.
    return {{"open", manager->IsEnable},
            {"refused", manager->_IsRefused},
            {"spins", PlayerData::_LastNumberTurnSpin},
            {"spinsText", ui ? ui->NumberSpinText() : ""},
            {"secondsToNext", manager->_IsReadyUpdate ? manager->_TimeForWaiting : 0},
            {"countdown",
             ui && ui->IsNextTimeShown() ? nlohmann::json(ui->NextTimeText()) : nlohmann::json()},
            {"busy", manager->IsBusy},
            {"state", state},
            {"slot", manager->_RewardSlot},
            {"reward", manager->_RewardSlot >= 0 ? RewardName(manager->_RewardId) : "none"},
            {"angle", ui ? ui->CurrentAngle() : 0.0f},
            {"cardShown", ui && ui->IsRewardShown()},
            {"pending", pending},
            {"lastSpin", PlayerData::_LastTimeSpinLucky}};
}
