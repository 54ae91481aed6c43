/*
 * Finds an icon by ability, or an ability by its place in the row order; a miss gives an empty
 * string or None, not an error.
 */
#include "foundation/EquipmentIconData.h"

std::string EquipmentIconData::GetIcon(EquipmentEnums::AbilityId id) const {
    for (const EquipmentIconProperty& row : _EquipmentIconProperties) {
        if (row.Id == id) {
            return row.Icon;
        }
    }
    return {};
}

EquipmentEnums::AbilityId EquipmentIconData::GetId(int index) const {
    if (index < 0 || index >= GetSize()) {
        return EquipmentEnums::AbilityId::None;
    }
    return _EquipmentIconProperties[static_cast<size_t>(index)].Id;
}
