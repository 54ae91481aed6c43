// FlightHandBack: the claim mark of a swing flight, kept in the save beside its gems.
//
// The swing scene stores, in one batch, the gems of the flight ("highestGemScore"), the
// claim mark ("HasFlightTime" = 1) and the flight multiplier's window. The board's start
// asks IsPending(), which reads the stored mark as well as the in-memory flag, so a claim
// survives the game being killed before the board opens. The board clears the mark in
// the batch that credits the diamonds, so the gems turn into diamonds once.
#pragma once

#include <cstdint>

class IPreferenceStore;
class PreferenceBatch;

class FlightHandBack {
public:
    static constexpr const char* GemsKey = "highestGemScore";
    static constexpr const char* ClaimedKey = "HasFlightTime";

    // Writes the flight's gems and the claim mark into `claim` (the caller's open batch,
    // which also holds the multiplier window) and sets PlayerData::HasFlightTime; the
    // flag goes back if the batch is undone.
    static void MarkClaimed(std::int32_t gems, PreferenceBatch& claim);
    // A claimed flight waits for the board (stored mark or in-memory flag).
    static bool IsPending();
    // Clears the stored mark; call inside the batch that credits the gems.
    static void ClearMark(IPreferenceStore& store);
};
