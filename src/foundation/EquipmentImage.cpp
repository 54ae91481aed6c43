/*
 * Both getters share Find, which needs ability and level to match exactly: a missing level does
 * not fall back to a lower one, and each getter supplies its own default.
 */
#include "foundation/EquipmentImage.h"

const EquipmentProperties* EquipmentImage::Find(EquipmentEnums::AbilityId id, int level) const {
    for (const EquipmentProperties& row : _EquipmentProperties) {
        if (row.id == id && row.Level == level) {
            return &row;
        }
    }
    return nullptr;
}

std::string EquipmentImage::GetSpriteWithAbility(EquipmentEnums::AbilityId id, int level) const {
    const EquipmentProperties* row = Find(id, level);
    return row ? row->Texture : std::string();
}

Color EquipmentImage::GetColor(EquipmentEnums::AbilityId id, int level) const {
    const EquipmentProperties* row = Find(id, level);
    return row ? row->Color : Color::White();
}
