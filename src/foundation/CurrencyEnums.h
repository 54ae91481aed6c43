// CurrencyEnums: what a shop row is paid with. Cash is the coin balance; Lock is the
// padlock shown on rows that cannot be bought.
#pragma once

#include <cstdint>

class CurrencyEnums {
public:
    enum class CurrencyId : std::int32_t { Diamonds = 0, Coca = 1, Cash = 2, Ads = 3, Lock = 4 };
    static constexpr int CurrencyCount = 5;
};
