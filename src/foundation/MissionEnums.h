// MissionEnums: the kinds of mission and their key strings (in id order).
#pragma once

#include <cstdint>
#include <string>

class MissionEnums {
public:
    enum class MissionId : std::int32_t {
        None = 0,
        OwnItem = 1,
        Merge = 2,
        GetBonus = 3,
    };
    static constexpr int MissionCount = 4;
    static const char* const MissionKey[MissionCount];

    // The kind's key; empty for a value outside the table.
    static std::string GetMissionKey(MissionId id);
};
