/*
 * Maps an action id to its string by position in a table.
 */
#include "foundation/ActionEnums.h"

// The order must follow ActionID: the entry at index 3 is the string for RefreshUICoins = 3.
const char* const ActionEnums::ActionString[ActionEnums::ActionCount] = {
    "None",
    "speed_up",
    "update_earning_coins",
    "refresh_ui_coins",
    "refresh_ui_coca",
    "refresh_ui_diamonds",
    "refresh_run_line_offer",
    "ad_loading_completed",
    "update_discount_buy",
    "update_increase_reward_coins",
    "set_state_interact_ui",
    "set_state_interact_Game",
    "refresh_ui_equipments",
    "refresh_language",
    "refresh_layout_mission",
    "refresh_ui_flight",
};

std::string ActionEnums::GetActionString(ActionID actionId) {
    const int index = static_cast<int>(actionId);
    // Checked before indexing, as a cast integer can hold values no enumerator has.
    if (index < 0 || index >= ActionCount) {
        return "";
    }
    return ActionString[index];
}
