// EquipmentIconData: the HUD icons, one per ability, in the order they line up.
#pragma once

#include <string>
#include <vector>

#include "foundation/EquipmentEnums.h"

struct EquipmentIconProperty {
    EquipmentEnums::AbilityId Id = EquipmentEnums::AbilityId::None;
    std::string Icon;
};

class EquipmentIconData {
public:
    std::vector<EquipmentIconProperty> _EquipmentIconProperties;

    // The icon of the first row with that ability; empty (no picture) when there is none.
    std::string GetIcon(EquipmentEnums::AbilityId id) const;
    // The ability of row `index`; None past the end.
    EquipmentEnums::AbilityId GetId(int index) const;
    int GetSize() const { return static_cast<int>(_EquipmentIconProperties.size()); }
};
