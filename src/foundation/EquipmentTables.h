// EquipmentTables: the designer tables of the equipment, read and checked together:
//   EquipmentGroupData.json         every level of the bought abilities
//   EquipmentImage.json             the shop picture and tint of each ability level
//   EquipmentIconData.json          the HUD icon of each ability
//   EquipmentMultiRewardCoins.json  one row whose Value is the x5-coins bonus
// A problem fails the load with a message naming the file, the row and the field.
#pragma once

#include <string>

#include "foundation/EquipmentData.h"
#include "foundation/EquipmentGroupData.h"
#include "foundation/EquipmentIconData.h"
#include "foundation/EquipmentImage.h"

class EquipmentTables {
public:
    EquipmentGroupData groupData;
    EquipmentImage image;
    EquipmentIconData iconData;
    EquipmentData multiRewardCoins;

    // Loads all four files of `dataDir` into `out`. False, with `error` set, on the first
    // problem; `out` may then hold part of the rows.
    static bool Load(const std::string& dataDir, EquipmentTables& out, std::string& error);
};
