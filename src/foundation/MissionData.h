// MissionData: one mission of the designer, its kind and its records per mission level.
// MissionTables holds the two groups the missions panel lists (daily and normal) and the
// icons, read from data/MissionData.json and data/MissionIcon.json.
//
// MissionData.json: {"_Missions": [{"Group": "daily" | "normal", "_MissionId": 0 … 3,
//   "_MissionProperties": [{"Level", "PlayerLevelUnlock", "QuantityTarget", "LevelTarget",
//   "_MissionReward": [{"RewardId": 0 … 4, "Value"}...]}...]}...]}, listed in the order the
// panel shows them.
#pragma once

#include <string>
#include <vector>

#include "foundation/MissionEnums.h"
#include "foundation/MissionIcon.h"
#include "foundation/RewardEnums.h"

// One reward of a mission record.
struct MissionRewardData {
    RewardEnums::RewardId RewardId = RewardEnums::RewardId::X5RewardCoins;
    int Value = 0;
};

struct MissionProperty {
    int Level = -1;
    int PlayerLevelUnlock = 0;
    int QuantityTarget = 0;
    int LevelTarget = 0;
    std::vector<MissionRewardData> _MissionReward;
};

class MissionData {
public:
    MissionEnums::MissionId _MissionId = MissionEnums::MissionId::None;
    std::vector<MissionProperty> _MissionProperties;

    MissionEnums::MissionId GetId() const { return _MissionId; }
    // The first record of `level`; a record of level −1, all else 0 and no rewards, when
    // the mission has none.
    MissionProperty GetMissionProperty(int level) const;
};

class MissionTables {
public:
    static constexpr const char* FileName = "MissionData.json";
    static constexpr int MaxQuantity = 1000000;
    static constexpr int MaxRewardValue = 1000000;

    std::vector<MissionData> DailyQuest;
    std::vector<MissionData> Missions;  // the normal missions
    MissionIcon Icons;

    // The tables the game runs with; empty until LoadAll succeeds.
    static MissionTables& Assets();
    // Reads both files of `dataDir` into Assets(); Assets() is untouched on failure.
    static bool LoadAll(const std::string& dataDir, std::string& error);
    static bool Load(const std::string& dataDir, MissionTables& out, std::string& error);
};
