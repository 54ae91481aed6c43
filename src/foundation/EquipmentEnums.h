// EquipmentEnums: the passive abilities. The key of an ability is also the preference key
// of its owned level and the name of its HUD icon.
#pragma once

#include <cstdint>
#include <string>

class EquipmentEnums {
public:
    enum class AbilityId : std::int32_t {
        None = 0,
        IncreaseEarnCoins = 1,
        DiscountBuy = 2,
        MultiRewardCoins = 3,
        FlightMultiRewardCoins = 4,
    };

    // The keys in id order.
    static const char* const EquipmentKey[];

    // The key of an ability; "none" for a value outside the table.
    static std::string GetKey(AbilityId id);
    // The ability of a key; None for a key not in the table.
    static AbilityId GetId(const std::string& key);
    // Number of abilities, None included.
    static int GetLength();
};
