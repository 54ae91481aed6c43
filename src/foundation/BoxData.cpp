/*
 * Finds a box's picture by scanning the rows in order.
 */
#include "foundation/BoxData.h"

std::string BoxData::GetIcon(BoxEnums::BoxId id) const {
    for (const BoxProperty& row : _BoxProperties) {
        if (row.BoxId == id) {
            return row.Icon;
        }
    }
    return "";
}
