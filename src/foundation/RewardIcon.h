// RewardIcon: the picture of each kind of reward.
#pragma once

#include <string>
#include <vector>

#include "foundation/RewardEnums.h"

struct RewardIconProperty {
    RewardEnums::RewardId Id = RewardEnums::RewardId::X5RewardCoins;
    std::string Icon;
};

class RewardIcon {
public:
    std::vector<RewardIconProperty> _RewardIconProperties;

    // The icon of the first row with that id; empty (no picture) when there is none.
    std::string GetIcon(RewardEnums::RewardId id) const;
    int GetSize() const { return static_cast<int>(_RewardIconProperties.size()); }
};
