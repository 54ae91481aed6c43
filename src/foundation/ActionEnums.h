// ActionEnums: the game actions of the event bus and the strings the bus keys them by.
#pragma once

#include <cstdint>
#include <string>

class ActionEnums {
public:
    enum class ActionID : std::int32_t {
        None = 0,
        SpeedUp = 1,  // bool: speed-up running
        UpdateEarningCoins = 2,
        RefreshUICoins = 3,
        RefreshUICoca = 4,
        RefreshUIDiamonds = 5,
        RefreshRunLineOffer = 6,
        AdLoadingCompleted = 7,
        UpdateDiscountBuy = 8,
        UpdateIncreaseRewardCoins = 9,
        SetStateInteractUI = 10,    // bool: interface interaction allowed
        SetStateInteractGame = 11,  // bool: board interaction allowed
        RefreshUIEquipments = 12,
        RefreshLanguage = 13,  // int: the stored racing level
        RefreshLayoutMission = 14,
        RefreshUIFlight = 15,
    };
    static constexpr int ActionCount = 16;
    static const char* const ActionString[ActionCount];

    // The string of an action; empty for a value outside the enumeration.
    static std::string GetActionString(ActionID actionId);
};
