/*
 * Fills one mission row from plain values. The setters can be called in any order and again on the
 * same row, and each skips a widget that is not set. SetReward keeps the slots it has taken from
 * the pool in _MissionRewards and reuses them on later calls, so a row grows to its largest reward
 * count and hides what it does not need.
 */
#include "meta/MissionItems.h"

#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/MissionData.h"
#include "foundation/PoolExtension.h"
#include "meta/MissionReward.h"

MissionItems& MissionItems::SetDescription(const std::string& description) {
    if (UIText* text = _DescriptionMission.get()) {
        text->text = description;
    }
    return *this;
}

MissionItems& MissionItems::SetIcon(const std::string& icon) {
    if (UIImage* image = _MissionIcon.get()) {
        image->texture = icon;
    }
    return *this;
}

MissionItems& MissionItems::SetProcess(int current, int target) {
    // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0.
    const float fill = target > 0 ? static_cast<float>(current) / static_cast<float>(target) : 0.0f;
    if (UIImage* bar = _ProcessMission.get()) {
        bar->SetFillAmount(fill);
    }
    if (UIText* text = _ValueMission.get()) {
        text->text = std::to_string(current) + "/" + std::to_string(target);
    }
    return *this;
}

MissionItems& MissionItems::SetReward(const MissionProperty& data) {
    GameObject* container = _TransformReward.get();
    if (!container) {
        return *this;
    }
    // Takes only the slots still lacking, and stops when the pool yields none, or the loop would
    // never end.
    while (_MissionRewards.size() < data._MissionReward.size()) {
        GameObject* slot = PoolExtension::GetPool(*this, PoolEnums::PoolId::Reward_Layout, true);
        MissionReward* reward = slot ? slot->GetComponent<MissionReward>() : nullptr;
        if (!reward) {
            break;
        }
        slot->transform().SetParent(&container->transform(), false);
        slot->transform().SetLocalPosition(Vec3::Zero());
        slot->transform().SetLocalScale(Vec3::One());
        // Slots line up from the right edge of the row, the first one rightmost.
        if (UIRect* rect = slot->GetComponent<UIRect>()) {
            // The slot's index is the current list size, so x is -50, -150, -250 for the first
            // three; at 100 px wide they stand side by side.
            const float x = -RewardPitch * static_cast<float>(_MissionRewards.size());
            rect->SetFixed({1.0f, 0.5f}, {100, 130}, {x - 50.0f, 0.0f});
        }
        _MissionRewards.emplace_back(reward);
    }
    // Hides every slot first, so a row going from three rewards to one shows no leftovers.
    for (const Ref<MissionReward>& slot : _MissionRewards) {
        if (MissionReward* reward = slot.get()) {
            reward->Disable();
        }
    }
    ApplicationManager* app = ApplicationManager::Instance();
    // Bounded by both lists, since the pool may have supplied fewer slots than there are rewards.
    for (size_t i = 0; i < data._MissionReward.size() && i < _MissionRewards.size(); ++i) {
        MissionReward* reward = _MissionRewards[i].get();
        if (!reward) {
            continue;
        }
        const MissionRewardData& record = data._MissionReward[i];
        const std::string value =
            app ? app->AppendFromUnit(static_cast<std::int32_t>(record.Value), 0)
                : std::to_string(record.Value);
        reward->SetValue(value).SetIcon(app ? app->GetIconReward(record.RewardId) : std::string());
        reward->Enable();
    }
    return *this;
}

void MissionItems::Enable() {
    gameObject().SetActive(true);
}

void MissionItems::Disable() {
    gameObject().SetActive(false);
}

// Counts by the slot's own active flag, so the number holds even while the row is hidden.
int MissionItems::ShownRewards() const {
    int shown = 0;
    for (const Ref<MissionReward>& slot : _MissionRewards) {
        if (MissionReward* reward = slot.get(); reward && reward->gameObject().activeSelf()) {
            ++shown;
        }
    }
    return shown;
}
