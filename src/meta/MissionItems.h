// MissionItems: one row of the missions panel: the mission's icon and text, a progress bar
// with "current/target", and a slot per reward. Built once; the setters return the row so
// a row is filled in one statement.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class MissionReward;
class UIImage;
class UIText;
struct MissionProperty;

class MissionItems : public Component {
public:
    static constexpr float RewardPitch = 100.0f;  // pixels between two reward slots

    Ref<UIImage> _ProcessMission;  // the bar's fill, 0 … 1
    Ref<UIText> _ValueMission;
    Ref<UIImage> _MissionIcon;
    Ref<UIText> _DescriptionMission;
    Ref<GameObject> _TransformReward;
    std::vector<Ref<MissionReward>> _MissionRewards;

    MissionItems& SetDescription(const std::string& description);
    MissionItems& SetIcon(const std::string& icon);
    // A target of 0 (or below) leaves the bar empty rather than dividing by it.
    MissionItems& SetProcess(int current, int target);
    // One shown slot per reward, taken from the reward pool when the row has too few.
    MissionItems& SetReward(const MissionProperty& data);
    void Enable();
    void Disable();
    // Mission locking is not part of the panel.
    void Lock() {}
    void Unlock() {}

    int ShownRewards() const;
};
