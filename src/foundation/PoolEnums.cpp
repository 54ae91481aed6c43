/*
 * Turns a pool id into the string key of its idle list, using the id's number as table index.
 */
#include "foundation/PoolEnums.h"

// Entries must stay in the order of PoolId's numbers: id 4 reads "fx_raise_gold".
const char* const PoolEnums::PoolKey[PoolEnums::PoolKeyCount] = {
    "none",          "base_item_moving",       "base_item_grid",
    "base_item_box", "fx_raise_gold",          "fx_explose_firework",
    "fx_sunshine",   "fx_item_diamonds",       "fx_star_exp",
    "fx_item_coins", "fx_ui_display_speed_up", "mission_layout",
    "reward_layout",
};

std::string PoolEnums::GetPoolKey(PoolId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= PoolKeyCount) {
        return "";
    }
    return PoolKey[index];
}
