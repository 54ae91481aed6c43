/*
 * Reports the equipment as JSON and passes scripted grants on to the code that performs them. Dump
 * joins the manager's records, the stored periods with their multipliers in memory, and the icons
 * on the HUD, so a mismatch between state and display can be seen in one place. Grant changes
 * state, while the dump functions only read it.
 */
#include "meta/EquipmentDump.h"

#include "app/GameActionManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UIText.h"
#include "foundation/Contains.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "meta/EquipmentGrants.h"
#include "meta/EquipmentManager.h"
#include "meta/EquipmentPeriod.h"
#include "meta/UIEquipmentManager.h"

namespace {
nlohmann::json PeriodDump(const std::string& start, int total, float multiplier) {
    // The state follows the time left, not the multiplier, which is reported as it stands in
    // memory. A 60 s period begun 45 s ago is running with 15 left; after 60 s it is off.
    const double left = EquipmentPeriod::SecondsLeft(start, total, Helper::GetUtcTime());
    return {{"state", left > 0.0 ? "running" : "off"},
            {"secondsLeft", left},
            {"total", total},
            {"multiplier", multiplier}};
}

nlohmann::json IconsDump() {
    // Starts as an object, so a scene without the equipment HUD reports empty icons rather than
    // null.
    nlohmann::json out = nlohmann::json::object();
    const UIEquipmentManager* ui = UIEquipmentManager::Instance();
    if (!ui) {
        return out;
    }
    for (const auto& [key, ref] : ui->_IconTransform) {
        const GameObject* icon = ref.get();
        if (!icon) {
            continue;
        }
        std::string text;
        // The name must match the label child that EquipmentScene's BuildIcon creates; without
        // that child the icon is still listed, with an empty text.
        if (const Transform* label = icon->transform().Find("Text")) {
            if (const auto* t = label->gameObject().GetComponent<UIText>()) {
                text = t->text;
            }
        }
        out[key] = {{"text", text}, {"state", icon->activeSelf() ? "shown" : "hidden"}};
    }
    return out;
}
}  // namespace

nlohmann::json EquipmentDump::Dump() {
    const EquipmentManager* equipment = EquipmentManager::Instance();
    if (!equipment) {
        return nullptr;
    }
    nlohmann::json abilities = nlohmann::json::object();
    for (const EquipmentProperty& record : equipment->Properties()) {
        abilities[EquipmentEnums::GetKey(record.id)] = {
            {"level", record.level}, {"value", equipment->GetPercents(record.id)}};
    }
    return {{"abilities", std::move(abilities)},
            {"multiRewardCoins",
             PeriodDump(PlayerData::_LastTimeMultiRewardCoins,
                        PlayerData::TotalTimeMultiRewardCoins, Contains::MultiRewardCoins)},
            {"flightMultiRewardCoins", PeriodDump(PlayerData::_LastTimeFlightMultiRewardCoins,
                                                  PlayerData::TotalTimeFlightMultiRewardCoins,
                                                  Contains::FlightMultiRewardCoins)},
            {"icons", IconsDump()}};
}

bool EquipmentDump::IsGrantKind(const std::string& kind) {
    return kind == "x5" || kind == "flight";
}

std::string EquipmentDump::Grant(const std::string& kind, int seconds) {
    // An empty result means success. Any kind other than "flight" takes the x5 route, so callers
    // check the word with IsGrantKind first.
    if (kind == "flight") {
        EquipmentGrants::GrantFlight(seconds);
        return {};
    }
    GameActionManager* actions = GameActionManager::Instance();
    // Only the x5 grant depends on an object of the scene; the flight grant above works without
    // one.
    if (!actions) {
        return "this scene has no x5-coins grant";
    }
    actions->SetMultiRewardCoins(seconds);
    return {};
}
