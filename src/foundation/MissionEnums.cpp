/*
 * Maps a mission kind to its key string, checking the range before it indexes the array.
 */
#include "foundation/MissionEnums.h"

const char* const MissionEnums::MissionKey[MissionEnums::MissionCount] = {
    "none",
    "own_item",
    "merge",
    "get_bonus",
};

std::string MissionEnums::GetMissionKey(MissionId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= MissionCount) {
        return {};
    }
    return MissionKey[index];
}
