// ArtEquipment: the pictures of the passive abilities: a tile for each bought level in the
// shop, its frame and gem getting richer level by level, and the small round HUD icons of
// the four abilities.
#pragma once

#include "base/PixelCanvas.h"
#include "foundation/EquipmentEnums.h"

class ArtEquipment {
public:
    // Levels with a look of their own; higher levels keep the last look.
    static constexpr int DesignedLevels = 6;

    // The shop tile of an ability level: the ability's symbol on a tile in the level's
    // colour, with the level in a badge.
    static void PaintAbility(PixelCanvas& canvas, EquipmentEnums::AbilityId id, int level);
    // The HUD icon of an ability: its symbol on a disc in the ability's colour.
    static void PaintHudIcon(PixelCanvas& canvas, EquipmentEnums::AbilityId id);
    // The colour of a level's tile.
    static Color LevelColor(int level);
    static Color AbilityColor(EquipmentEnums::AbilityId id);
};
