/*
 * Finds a car's shop row by linear scan and returns a copy of it.
 */
#include "foundation/ItemShopDetail.h"

ItemShopProperty ItemShopDetail::GetItem(int item_level) const {
    for (const ItemShopProperty& row : _ItemShopProperties) {
        if (row.Level == item_level) {
            return row;
        }
    }
    return ItemShopProperty{};
}
