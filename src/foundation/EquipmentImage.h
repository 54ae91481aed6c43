// EquipmentImage: the shop picture and tint of each ability level.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "foundation/EquipmentEnums.h"

struct EquipmentProperties {
    EquipmentEnums::AbilityId id = EquipmentEnums::AbilityId::None;
    int Level = 0;
    std::string Texture;
    ::Color Color = ::Color::White();
};

class EquipmentImage {
public:
    std::vector<EquipmentProperties> _EquipmentProperties;

    // The picture of the first matching row; empty (no picture) when there is none.
    std::string GetSpriteWithAbility(EquipmentEnums::AbilityId id, int level) const;
    // The colour of the first matching row; white when there is none.
    Color GetColor(EquipmentEnums::AbilityId id, int level) const;
    int GetSize() const { return static_cast<int>(_EquipmentProperties.size()); }

private:
    const EquipmentProperties* Find(EquipmentEnums::AbilityId id, int level) const;
};
