/*
 * Supplies the missions panel with its lists, texts and icon names. At awake it fills whatever the
 * designer left empty from MissionTables: the lists are copied, while the icons are borrowed by
 * pointer, so the tables must outlive the manager.
 */
#include "meta/MissionManager.h"

#include "app/ApplicationLanguage.h"
#include "foundation/TextFormat.h"

void MissionManager::OnSingletonAwake() {
    const MissionTables& tables = MissionTables::Assets();
    if (DailyQuest.empty()) {
        DailyQuest = tables.DailyQuest;
    }
    if (MissionData.empty()) {
        MissionData = tables.Missions;
    }
    if (!MissionIcon) {
        MissionIcon = &tables.Icons;
    }
}

std::string MissionManager::GetDescription(MissionEnums::MissionId id,
                                           const MissionProperty& data) {
    const std::string quantity = std::to_string(data.QuantityTarget);
    switch (id) {
        case MissionEnums::MissionId::OwnItem:
            // The argument order is part of the contract with the translations: quantity first,
            // then level.
            return TextFormat::Format(ApplicationLanguage::Text_description_mission_own_item,
                                      {quantity, std::to_string(data.LevelTarget)});
        case MissionEnums::MissionId::Merge:
            return TextFormat::Format(ApplicationLanguage::Text_description_mission_merge,
                                      {quantity});
        case MissionEnums::MissionId::GetBonus:
            return TextFormat::Format(ApplicationLanguage::Text_description_mission_get_bonus,
                                      {quantity});
        default:
            return "";
    }
}

// Returns an empty name while no icon table is set, for instance before OnSingletonAwake has run.
std::string MissionManager::GetIcon(MissionEnums::MissionId id) const {
    return MissionIcon ? MissionIcon->GetIcon(id) : std::string();
}
