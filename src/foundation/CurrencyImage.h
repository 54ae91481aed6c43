// CurrencyImage: the icon of each currency on the shop's buy buttons; Lock is the padlock
// of rows that cannot be bought.
#pragma once

#include <string>
#include <vector>

#include "foundation/CurrencyEnums.h"

struct CurrencyProperty {
    CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
    std::string IconCurrency;  // picture name
};

class CurrencyImage {
public:
    std::vector<CurrencyProperty> _CurrencyProperties;

    // The icon of the first row of that currency; empty (no icon) when there is none.
    std::string GetIconCurrency(CurrencyEnums::CurrencyId id) const;
    int GetSize() const { return static_cast<int>(_CurrencyProperties.size()); }

    // Reads `path`: every currency needs exactly one row with a picture. False, with
    // `error` naming the file, row and field, on the first problem.
    static bool Load(const std::string& path, CurrencyImage& out, std::string& error);
};
