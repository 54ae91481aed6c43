// EquipmentGroupData: every level of every bought ability, in the order the shop lists them.
#pragma once

#include <vector>

#include "foundation/EquipmentData.h"

class EquipmentGroupData {
public:
    std::vector<EquipmentData> _EquipmentData;

    // The first row with that level (of any ability); null when there is none.
    const EquipmentData* GetDataItemWithLevel(int level) const;
    // The first row with that level of that ability; null when there is none.
    const EquipmentData* GetDataItemWithLevelAndID(int level, EquipmentEnums::AbilityId id) const;
    int GetSize() const { return static_cast<int>(_EquipmentData.size()); }
    // Null past the end.
    const EquipmentData* GetDataWithIndex(int index) const;
};
