/*
 * Builds the mission part of the merge scene and describes its panel as JSON. BuildRow and
 * BuildRewardSlot are wrapped in pool templates, so rows and slots come out of the pools and are
 * not made one by one here. MissionScene::Build sets up the pools, the manager and the panel in
 * that order, then hooks the opening of the panel into the HUD. Dump reads back the widget fields
 * that the two builders assigned, so a widget added to a row has to be added in both places to be
 * reported.
 */
#include "meta/MissionScene.h"

#include <string>
#include <vector>

#include "art/ArtStyle.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/PoolRegister.h"
#include "meta/MissionItems.h"
#include "meta/MissionManager.h"
#include "meta/MissionReward.h"
#include "meta/UIGameManager.h"
#include "meta/UIMissionManager.h"

namespace {

// A row: the mission's icon on the left, its text above the progress bar in the middle,
// the reward slots on the right.
GameObject& BuildRow(Engine& engine, Transform* parent) {
    // The MissionItems component on this object gets pointers to the widgets that differ from
    // mission to mission. Only what is assigned to it below can be read later by RowsOf.
    GameObject& row = engine.CreateObject("MissionItems", parent);
    row.AddComponent<UIRect>()->SetFixed({0.5f, 1.0f}, {860, 170});
    row.AddComponent<UIImage>()->texture = "list-row";
    auto* item = row.AddComponent<MissionItems>();
    Transform& r = row.transform();
    item->_MissionIcon =
        &PanelWidgets::AddImage(engine, r, "MissionItems.Icon", {0.09f, 0.5f}, {120, 120}, "");
    UIText& description = PanelWidgets::AddText(engine, r, "MissionItems.Description",
                                                {0.38f, 0.7f}, {400, 64}, 36, ArtStyle::Ink());
    description.alignment = TextAnchor::MiddleLeft;
    item->_DescriptionMission = &description;
    GameObject& bar = engine.CreateObject("MissionItems.Bar", &r);
    bar.AddComponent<UIRect>()->SetFixed({0.38f, 0.3f}, {400, 46});
    bar.AddComponent<UIImage>()->texture = "bar-bg";
    GameObject& fill = engine.CreateObject("MissionItems.BarFill", &bar.transform());
    fill.AddComponent<UIRect>()->SetStretch(4, 4, 4, 4);
    auto* fillImage = fill.AddComponent<UIImage>();
    fillImage->texture = "bar-fill";
    // Progress is drawn through fillAmount and not by resizing the rect. The same number is
    // reported as "fill".
    fillImage->fillMethod = FillMethod::Horizontal;
    // The fill is only a picture, so it must not catch touches meant for something else.
    fillImage->raycastTarget = false;
    item->_ProcessMission = fillImage;
    item->_ValueMission = &PanelWidgets::AddText(engine, bar.transform(), "MissionItems.Value",
                                                 {0.5f, 0.5f}, {300, 42}, 30);
    // The container starts with no slots in it. Slots are separate pooled objects, because the
    // number of rewards differs between missions.
    GameObject& rewards = engine.CreateObject("MissionItems.Rewards", &r);
    rewards.AddComponent<UIRect>()->SetStretch(0, 0, 12, 0);
    item->_TransformReward = &rewards;
    return row;
}

// Builds one reward slot with the icon above its amount. Both are anchored by fractions of the
// slot's height of 130: the icon at 0.64, about 83 from the bottom, and the amount at 0.14, about
// 18.
GameObject& BuildRewardSlot(Engine& engine, Transform* parent) {
    GameObject& slot = engine.CreateObject("MissionReward", parent);
    // Each slot is built at the same anchor on the right edge of its parent, so setting several
    // side by side is left to the code that places them.
    slot.AddComponent<UIRect>()->SetFixed({1.0f, 0.5f}, {100, 130});
    auto* reward = slot.AddComponent<MissionReward>();
    reward->_RewardIcon = &PanelWidgets::AddImage(engine, slot.transform(), "MissionReward.Icon",
                                                  {0.5f, 0.64f}, {80, 80}, "");
    reward->_RewardValue =
        &PanelWidgets::AddText(engine, slot.transform(), "MissionReward.Value", {0.5f, 0.14f},
                               {100, 40}, 30, PanelWidgets::AmountColour());
    return slot;
}

PoolRegister::PoolData Pool(PoolEnums::PoolId id, const char* name,
                            GameObject& (*build)(Engine&, Transform*), int quantity) {
    PoolRegister::PoolData row;
    row.poolID = id;
    // The function pointer is captured by value, so the template can be used after this call has
    // returned. The return type is spelled out because a lambda would otherwise deduce a plain
    // GameObject and not a reference.
    row.poolTemplate =
        Template(name, [build](Engine& e, Transform* p) -> GameObject& { return build(e, p); });
    row.quantity = quantity;
    row.IsExpand = true;
    return row;
}

// Describes the rows in list order. Entries whose object is gone or switched off are left out, so
// a position in the result need not match the position in the list. Only the object's own active
// flag is checked: a row under a hidden parent is still reported.
nlohmann::json RowsOf(const std::vector<Ref<MissionItems>>& rows) {
    nlohmann::json out = nlohmann::json::array();
    for (const Ref<MissionItems>& ref : rows) {
        MissionItems* row = ref.get();
        if (!row || !row->gameObject().activeSelf()) {
            continue;
        }
        nlohmann::json rewards = nlohmann::json::array();
        for (const Ref<MissionReward>& slotRef : row->_MissionRewards) {
            MissionReward* slot = slotRef.get();
            if (!slot || !slot->gameObject().activeSelf()) {
                continue;
            }
            // A missing widget gives an empty text and does not drop the slot, so the number of
            // rewards always equals the number of active slots.
            rewards.push_back({{"icon", slot->_RewardIcon ? slot->_RewardIcon->texture : ""},
                               {"value", slot->_RewardValue ? slot->_RewardValue->text : ""}});
        }
        out.push_back(
            {{"description", row->_DescriptionMission ? row->_DescriptionMission->text : ""},
             {"progress", row->_ValueMission ? row->_ValueMission->text : ""},
             {"fill", row->_ProcessMission ? row->_ProcessMission->fillAmount : 0.0f},
             {"icon", row->_MissionIcon ? row->_MissionIcon->texture : ""},
             {"rewards", rewards}});
    }
    return out;
}

}  // namespace

// The pools and the manager hang under the board, the panel under the canvas. Without a HUD the
// missions are still built, but no button is hooked up to open them.
void MissionScene::Build(Engine& engine, Transform& boardRoot, Transform& canvas,
                         UIGameManager* hud) {
    GameObject& pools = engine.CreateObject("Missions.Pools", &boardRoot);
    pools.AddComponent<PoolRegister>(std::vector<PoolRegister::PoolData>{
        Pool(PoolEnums::PoolId::Mission_Layout, "MissionItems", BuildRow, 4),
        Pool(PoolEnums::PoolId::Reward_Layout, "MissionReward", BuildRewardSlot, 8)});
    engine.CreateObject("MissionManager", &boardRoot).AddComponent<MissionManager>();
    UIMissionManager::Build(canvas);
    if (hud) {
        // The panel is looked up at the moment of the press. No pointer is kept in the callback,
        // so a press does nothing when there is no panel at that time.
        hud->_Panels.mission = [] {
            if (UIMissionManager* panel = UIMissionManager::Instance()) {
                panel->EnableHud();
            }
        };
    }
}

nlohmann::json MissionScene::Dump() {
    UIMissionManager* panel = UIMissionManager::Instance();
    if (!panel) {
        // Becomes JSON null, which differs from a panel that exists but is closed: that one gives
        // an object with "open" false.
        return nullptr;
    }
    return {{"open", panel->IsOpen()},
            {"daily", RowsOf(panel->_DailyMissionItems)},
            {"normal", RowsOf(panel->_NormalMissionItems)}};
}
