/*
 * Grants the flight period in a fixed order: bound the length, store it, set the multiplier in
 * memory, then post the events, so that listeners already find the new values. It also works
 * without an engine, an equipment manager or an event bus.
 */
#include "meta/EquipmentGrants.h"

#include <string>

#include "base/Log.h"
#include "engine/Engine.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/Contains.h"
#include "foundation/EquipmentEnums.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "meta/EquipmentManager.h"
#include "meta/EquipmentPeriod.h"
#include "platform/PreferenceBatch.h"

namespace {
// The flight's share of the earnings multiplier; fixed, with or without the equipment.
float FlightValue() {
    if (const EquipmentManager* equipment = EquipmentManager::Instance()) {
        return equipment->GetPercents(EquipmentEnums::AbilityId::FlightMultiRewardCoins);
    }
    return 1.0f;
}

void Store(const std::string& start, int total) {
    // A new start saved with the old length would describe a period nobody granted.
    PreferenceBatch period(PlayerData::Store());
    PlayerData::_LastTimeFlightMultiRewardCoins = start;
    PlayerData::SaveLastTimeFlightMultiRewardCoins();
    PlayerData::TotalTimeFlightMultiRewardCoins = total;
    PlayerData::SaveTotalTimeFlightMultiRewardCoins();
    period.Commit();
}
}  // namespace

void EquipmentGrants::GrantFlight(int seconds) {
    // Adding to 0 instead of the stored length replaces the old period; the bounds turn 200 into
    // 120 and -5 into 0.
    const int total = EquipmentPeriod::AddTime(0, seconds);
    const std::string start = Helper::GetUtcTime().ToText();
    if (Engine* engine = Engine::Current()) {
        engine->Guarded([&] { Store(start, total); });
    } else {
        // With no engine to guard the call, a store failure is logged here and the multiplier
        // below is still set.
        try {
            Store(start, total);
        } catch (const PreferenceStoreError& e) {
            Log::Error(std::string("[Equipment] ") + e.what());
        }
    }
    // A length of 0 clears the multiplier, so such a grant ends a running flight.
    Contains::FlightMultiRewardCoins = total >= 1 ? FlightValue() : 0.0f;
    if (ActionEventDispatcher* bus = ActionEventDispatcher::Instance()) {
        bus->PostEvent(ActionEnums::ActionID::RefreshUIFlight,
                       EquipmentEnums::GetKey(EquipmentEnums::AbilityId::FlightMultiRewardCoins));
        bus->PostEvent(ActionEnums::ActionID::UpdateEarningCoins);
    }
}
