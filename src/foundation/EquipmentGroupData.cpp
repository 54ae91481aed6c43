/*
 * Finds ability levels by scan or by position and returns pointers into _EquipmentData. They
 * belong to the vector, so adding or reloading rows can leave them dangling.
 */
#include "foundation/EquipmentGroupData.h"

const EquipmentData* EquipmentGroupData::GetDataItemWithLevel(int level) const {
    for (const EquipmentData& row : _EquipmentData) {
        if (row.Level == level) {
            return &row;
        }
    }
    return nullptr;
}

const EquipmentData* EquipmentGroupData::GetDataItemWithLevelAndID(
    int level, EquipmentEnums::AbilityId id) const {
    for (const EquipmentData& row : _EquipmentData) {
        if (row.Level == level && row.AbilityId == id) {
            return &row;
        }
    }
    return nullptr;
}

const EquipmentData* EquipmentGroupData::GetDataWithIndex(int index) const {
    // Tested while still signed: a negative index would become a huge size_t below.
    if (index < 0 || index >= GetSize()) {
        return nullptr;
    }
    return &_EquipmentData[static_cast<size_t>(index)];
}
