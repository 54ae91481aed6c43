/*
 * Looks up a car's texture name by scanning the rows in table order.
 */
#include "foundation/ItemNodeImage.h"

std::string ItemNodeImage::GetSpriteWithLevel(int level) const {
    for (const ItemProperties& row : _Item) {
        if (row.Level == level) {
            return row.Texture;
        }
    }
    return "";
}
