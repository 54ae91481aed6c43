// MissionIcon: the picture of each kind of mission.
#pragma once

#include <string>
#include <vector>

#include "foundation/MissionEnums.h"

struct MissionIconProperty {
    MissionEnums::MissionId MissionId = MissionEnums::MissionId::None;
    std::string Icon;
};

class MissionIcon {
public:
    static constexpr const char* FileName = "MissionIcon.json";

    std::vector<MissionIconProperty> _MissionIconProperties;

    // The icon of the first row of that kind; empty (no picture) when there is none.
    std::string GetIcon(MissionEnums::MissionId missionId) const;
    int GetSize() const { return static_cast<int>(_MissionIconProperties.size()); }

    // Reads `path` into `out`. False, with `error` naming the file, row and field, on the
    // first problem.
    static bool Load(const std::string& path, MissionIcon& out, std::string& error);
};
