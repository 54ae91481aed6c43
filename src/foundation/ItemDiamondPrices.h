// ItemDiamondPrices: the fixed diamond price of each car level the shop may sell for
// diamonds (the two levels just above the player's buying range).
#pragma once

#include <string>
#include <vector>

class ItemNodeGroupData;

struct ItemDiamondPrice {
    int Level = 0;
    int Price = 0;  // diamonds
};

class ItemDiamondPrices {
public:
    std::vector<ItemDiamondPrice> _ItemDiamondPrices;

    // The price of the first row of that level; −1 when there is none.
    int GetPrice(int level) const;
    int GetSize() const { return static_cast<int>(_ItemDiamondPrices.size()); }

    // Every car level the diamond band can reach: BuyFromLevel + 1 and + 2 of every car,
    // as far as the car table goes.
    static std::vector<int> DiamondBandLevels(const ItemNodeGroupData& cars);

    // Reads `path` and checks it against the car table: levels exist, prices are at least
    // one diamond, and every level of the diamond band has its row. False, with `error`
    // naming the file, row and field, on the first problem.
    static bool Load(const std::string& path, const ItemNodeGroupData& cars, ItemDiamondPrices& out,
                     std::string& error);
};
