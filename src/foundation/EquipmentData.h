// EquipmentData: one level of one ability — what it is called in the shop, what it costs
// and what it is worth.
#pragma once

#include <string>

#include "foundation/CurrencyEnums.h"
#include "foundation/EquipmentEnums.h"

struct EquipmentData {
    int Id = 0;
    std::string Name;
    EquipmentEnums::AbilityId AbilityId = EquipmentEnums::AbilityId::None;
    CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
    // A fraction (0.1 = 10 %) for the bought abilities; the extra earnings multiplier for
    // the x5-coins grant.
    float Value = 0.0f;
    float Price = 0.0f;  // big value: Price × 1000^PriceUnit
    int PriceUnit = 0;
    int Level = 0;
};
