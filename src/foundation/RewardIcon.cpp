/*
 * A linear scan in table order turns a reward id into its picture.
 */
#include "foundation/RewardIcon.h"

std::string RewardIcon::GetIcon(RewardEnums::RewardId id) const {
    for (const RewardIconProperty& row : _RewardIconProperties) {
        if (row.Id == id) {
            return row.Icon;
        }
    }
    return "";
}
