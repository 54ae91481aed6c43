/*
 * Writes a reward's icon and amount into its slot, skipping a widget that is not set; the setters
 * return the slot so that MissionItems::SetReward can chain them.
 */
#include "meta/MissionReward.h"

#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

MissionReward& MissionReward::SetIcon(const std::string& icon) {
    if (UIImage* image = _RewardIcon.get()) {
        image->texture = icon;
    }
    return *this;
}

MissionReward& MissionReward::SetValue(const std::string& value) {
    if (UIText* text = _RewardValue.get()) {
        text->text = value;
    }
    return *this;
}

void MissionReward::Enable() {
    gameObject().SetActive(true);
}

void MissionReward::Disable() {
    gameObject().SetActive(false);
}
