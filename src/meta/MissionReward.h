// MissionReward: one reward slot of a mission row, its icon and its amount.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class UIImage;
class UIText;

class MissionReward : public Component {
public:
    Ref<UIImage> _RewardIcon;
    Ref<UIText> _RewardValue;

    MissionReward& SetIcon(const std::string& icon);
    MissionReward& SetValue(const std::string& value);
    void Enable();
    void Disable();
};
