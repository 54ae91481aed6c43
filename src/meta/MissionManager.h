// MissionManager: the designer's missions the panel lists, in two groups (daily and
// normal), with their icons. The panel only shows them: nothing counts progress, completes
// a mission or grants its rewards, so every row reads 0 of its target. The progress
// handlers below are the hooks for that and do nothing.
#pragma once

#include <string>
#include <vector>

#include "foundation/MissionData.h"
#include "foundation/Singleton.h"

class MissionManager : public Singleton<MissionManager> {
public:
    // Designer-set; the loaded tables when left empty.
    std::vector<::MissionData> DailyQuest;
    std::vector<::MissionData> MissionData;
    const ::MissionIcon* MissionIcon = nullptr;

    // The mission's text in the player's language, its placeholders filled in the order
    // the language puts them; empty for a kind without a text.
    static std::string GetDescription(MissionEnums::MissionId id, const MissionProperty& data);
    std::string GetIcon(MissionEnums::MissionId id) const;

    void Init() {}
    void RegisterEvent() {}
    void UnRegisterEvent() {}
    void OnUpdateOwnItems() {}
    void OnUpdateMergeItems() {}
    void OnUpdateGetBonus() {}

protected:
    void OnSingletonAwake() override;
};
