// EquipmentGrants: the flight multiplier's grant, the reward of the swing flight. It is
// called from the swing scene when its flight ends, or from anywhere the multiplier is
// given; the merge scene's HUD picks the period up from the store when it starts (or at
// once, through RefreshUIFlight, when it is already running).
#pragma once

class EquipmentGrants {
public:
    // Starts a flight period of `seconds` (within 0 … 120) from now, replacing any period
    // before it; start and length are stored together. While it runs the earnings double.
    static void GrantFlight(int seconds);
};
