/*
 * Records a claimed flight both in memory and in the store, and treats either one as pending.
 */
#include "foundation/FlightHandBack.h"

#include <algorithm>

#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"
#include "platform/PreferenceBatch.h"

void FlightHandBack::MarkClaimed(std::int32_t gems, PreferenceBatch& claim) {
    const bool before = PlayerData::HasFlightTime;
    PlayerData::HasFlightTime = true;
    // Restores the earlier value rather than false, so undoing this batch keeps a claim that was
    // already waiting.
    claim.OnUndone([before] { PlayerData::HasFlightTime = before; });
    if (IPreferenceStore* store = PlayerData::Store()) {
        store->SetInt(GemsKey, std::max(0, gems));
        store->SetInt(ClaimedKey, 1);
    }
}

bool FlightHandBack::IsPending() {
    const IPreferenceStore* store = PlayerData::Store();
    return PlayerData::HasFlightTime || (store && store->GetInt(ClaimedKey, 0) == 1);
}

// Leaves PlayerData::HasFlightTime alone; IsPending stays true until that is cleared too.
void FlightHandBack::ClearMark(IPreferenceStore& store) {
    if (store.HasKey(ClaimedKey)) {
        store.SetInt(ClaimedKey, 0);
    }
}
