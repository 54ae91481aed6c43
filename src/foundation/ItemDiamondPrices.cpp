/*
 * Prices cars in diamonds from rows that are checked against the car table, so that table must be
 * filled before the load. Rows are read first, stopping at the first bad one, and only then is the
 * set of levels seen compared with the band derived from the cars. Price lookups scan the accepted
 * rows in file order.
 */
#include "foundation/ItemDiamondPrices.h"

#include <set>

#include "foundation/DataTableReader.h"
#include "foundation/ItemNodeGroupData.h"

namespace {
constexpr int kMaxDiamondPrice = 1000000;
}  // namespace

int ItemDiamondPrices::GetPrice(int level) const {
    for (const ItemDiamondPrice& row : _ItemDiamondPrices) {
        if (row.Level == level) {
            return row.Price;
        }
    }
    return -1;
}

std::vector<int> ItemDiamondPrices::DiamondBandLevels(const ItemNodeGroupData& cars) {
    const int maxLevel = cars.GetMaxLevel();
    // The set merges overlapping bands and sorts them: BuyFromLevel 3 and 4 with a top level of 5
    // give 4, 5, 5 and 6, which leaves 4 and 5.
    std::set<int> levels;
    for (const ItemNodeData& car : cars._ItemNodeDatas) {
        for (int step = 1; step <= 2; ++step) {
            const int level = car.BuyFromLevel + step;
            if (level >= 1 && level <= maxLevel) {
                levels.insert(level);
            }
        }
    }
    return {levels.begin(), levels.end()};
}

bool ItemDiamondPrices::Load(const std::string& path, const ItemNodeGroupData& cars,
                             ItemDiamondPrices& out, std::string& error) {
    DataTableReader in(path);
    std::set<int> seen;
    if (in.Open("_ItemDiamondPrices")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            ItemDiamondPrice row;
            in.Int(i, "Level", 1, cars.GetMaxLevel(), row.Level);
            // A price below one diamond would hand the car out for nothing (or pay for it).
            in.Int(i, "Price", 1, kMaxDiamondPrice, row.Price);
            if (in.ok() && !seen.insert(row.Level).second) {
                in.Fail(i, "Level", std::to_string(row.Level) + " has an earlier row");
            }
            // Rows are appended even when they fail, so after false the contents of `out` must not
            // be used.
            out._ItemDiamondPrices.push_back(row);
        }
    }
    if (in.ok()) {
        for (int level : DiamondBandLevels(cars)) {
            if (seen.count(level) == 0) {
                in.FailFile("car level " + std::to_string(level) +
                            " can be sold for diamonds but has no row");
                break;
            }
        }
    }
    error = in.Error();
    return in.ok();
}
