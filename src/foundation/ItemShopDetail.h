// ItemShopDetail: what the shop and the unlock popup show of a car: its name and the
// speed and earning bars (fill 0 … 1).
#pragma once

#include <string>
#include <vector>

struct ItemShopProperty {
    int Level = -1;
    std::string Name = "????";
    float Speed = 0.0f;
    float Earning = 0.0f;
};

class ItemShopDetail {
public:
    std::vector<ItemShopProperty> _ItemShopProperties;

    // The first row of that level; a row of level −1 named "????" with empty bars when
    // there is none.
    ItemShopProperty GetItem(int item_level) const;
    float GetSpeed(int item_level) const { return GetItem(item_level).Speed; }
    float GetEarning(int item_level) const { return GetItem(item_level).Earning; }
    std::string GetName(int item_level) const { return GetItem(item_level).Name; }
    int GetSize() const { return static_cast<int>(_ItemShopProperties.size()); }
};
