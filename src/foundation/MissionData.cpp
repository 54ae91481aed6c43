/*
 * Reads the mission table and its icons from JSON into local objects and hands them out only when
 * everything has been read. Load sorts each row into the daily or normal group, while ReadMission
 * and ReadRewards fill its records. The reader carries the error state through all of them, so the
 * loops stop once it is no longer ok. LoadAll moves a complete set into the shared instance.
 */
#include "foundation/MissionData.h"

#include "foundation/DataTableReader.h"

MissionProperty MissionData::GetMissionProperty(int level) const {
    for (const MissionProperty& property : _MissionProperties) {
        if (property.Level == level) {
            return property;
        }
    }
    return MissionProperty{};
}

MissionTables& MissionTables::Assets() {
    // Built on the first call and returned by reference, so LoadAll replaces the contents in place
    // and a held reference to the object stays valid.
    static MissionTables tables;
    return tables;
}

bool MissionTables::LoadAll(const std::string& dataDir, std::string& error) {
    MissionTables loaded;
    if (!Load(dataDir, loaded, error)) {
        return false;
    }
    // Pointers and references to missions inside the old vectors must not be used after this move.
    Assets() = std::move(loaded);
    return true;
}

namespace {

// The field's name in an error: "_MissionProperties[1]._MissionReward[0].Value".
std::string Place(const std::string& label, const char* key) {
    return label.empty() ? std::string(key) : label + "." + key;
}

bool ReadRewards(DataTableReader& in, size_t row, const nlohmann::json& record,
                 const std::string& label, MissionProperty& out) {
    const nlohmann::json* rewards = nullptr;
    if (!in.Array(row, record, Place(label, "_MissionReward"), "_MissionReward", rewards)) {
        return false;
    }
    // Testing ok() here ends the loop after the first bad reward.
    for (size_t r = 0; r < rewards->size() && in.ok(); ++r) {
        const std::string place = label + "._MissionReward[" + std::to_string(r) + "]";
        MissionRewardData reward;
        int id = 0;
        in.Int(row, (*rewards)[r], Place(place, "RewardId"), "RewardId", 0,
               RewardEnums::RewardCount - 1, id);
        in.Int(row, (*rewards)[r], Place(place, "Value"), "Value", 0, MissionTables::MaxRewardValue,
               reward.Value);
        // The range given to Int above runs from 0 to RewardCount - 1, so an accepted id is one of
        // the listed kinds. A reward with a failed field is still appended, but the false result
        // makes Load drop the whole table.
        reward.RewardId = static_cast<RewardEnums::RewardId>(id);
        out._MissionReward.push_back(reward);
    }
    return in.ok();
}

bool ReadMission(DataTableReader& in, size_t row, MissionData& out) {
    int id = 0;
    in.Int(row, "_MissionId", 0, MissionEnums::MissionCount - 1, id);
    out._MissionId = static_cast<MissionEnums::MissionId>(id);
    const nlohmann::json* records = nullptr;
    if (!in.Array(row, in.Rows()[row], "_MissionProperties", "_MissionProperties", records)) {
        return false;
    }
    for (size_t p = 0; p < records->size() && in.ok(); ++p) {
        const nlohmann::json& record = (*records)[p];
        // The index goes into the label so that an error can name the exact record, such as
        // "_MissionProperties[1].Level" for the second one.
        const std::string label = "_MissionProperties[" + std::to_string(p) + "]";
        MissionProperty property;
        in.Int(row, record, Place(label, "Level"), "Level", 0, 1000, property.Level);
        in.Int(row, record, Place(label, "PlayerLevelUnlock"), "PlayerLevelUnlock", 0, 1000,
               property.PlayerLevelUnlock);
        // A target of 0 is allowed: the row then shows an empty bar.
        in.Int(row, record, Place(label, "QuantityTarget"), "QuantityTarget", 0,
               MissionTables::MaxQuantity, property.QuantityTarget);
        in.Int(row, record, Place(label, "LevelTarget"), "LevelTarget", 0, 1000,
               property.LevelTarget);
        // The result can be ignored because a failure also shows in in.ok(), which both the loop
        // and the return test.
        ReadRewards(in, row, record, label, property);
        out._MissionProperties.push_back(property);
    }
    return in.ok();
}

}  // namespace

bool MissionTables::Load(const std::string& dataDir, MissionTables& out, std::string& error) {
    DataTableReader in(dataDir + "/" + FileName);
    MissionTables tables;
    if (in.Open("_Missions")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            std::string group;
            MissionData mission;
            if (!in.Text(i, "Group", group)) {
                break;
            }
            // The group is checked before the records are read, because it decides which list
            // receives the mission; other spellings, such as "Daily", are errors.
            if (group != "daily" && group != "normal") {
                in.Fail(i, "Group", "\"" + group + "\" is neither \"daily\" nor \"normal\"");
                break;
            }
            if (!ReadMission(in, i, mission)) {
                break;
            }
            (group == "daily" ? tables.DailyQuest : tables.Missions).push_back(mission);
        }
    }
    if (!in.ok()) {
        error = in.Error();
        return false;
    }
    // The icons go into the same local object, so a bad icon file also leaves `out` as it was,
    // even though the missions were read.
    if (!MissionIcon::Load(dataDir + "/" + MissionIcon::FileName, tables.Icons, error)) {
        return false;
    }
    out = std::move(tables);
    return true;
}
