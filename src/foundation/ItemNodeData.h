// ItemNodeData: one car level of the car table. Profit and price are big values
// (mantissa, unit); a lap of the track pays ProfitPerSec × PerCircleTime.
#pragma once

#include <string>

#include "foundation/CurrencyEnums.h"

struct ItemNodeData {
    std::string Name;
    CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
    int Level = 0;
    float PerCircleTime = 0.0f;  // seconds per lap at normal speed
    float ProfitPerSec = 0.0f;
    int ProfitPerSecUnit = 0;
    int Exp = 0;  // granted when a merge produces this level
    float Prices = 0.0f;
    int PricesUnit = 0;
    float PricesCoefficient = 1.0f;  // price factor per purchase of this level
    int BuyFromLevel = 0;            // shop availability threshold
    int ShowLevel = 0;               // what the main buy button sells once this is the best car
};
