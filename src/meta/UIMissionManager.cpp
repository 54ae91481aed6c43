/*
 * Builds and runs the missions panel, with a daily group above a normal one. Build lays out the
 * widgets and leaves the panel hidden; Start then takes one pooled row per mission and keeps the
 * rows disabled. RefreshLanguage is what fills and enables them, pairing missions and rows by
 * index, and EnableHud calls it at each opening. Opening also registers the panel as the
 * application's dialog and covers the board, and DisableHud undoes both.
 */
#include "meta/UIMissionManager.h"

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "art/ArtStyle.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/MissionData.h"
#include "foundation/PoolExtension.h"
#include "meta/BoardCover.h"
#include "meta/MissionItems.h"
#include "meta/MissionManager.h"

void UIMissionManager::Start() {
    if (_IsBuilt) {
        return;
    }
    // Set before MissionManager is looked up, so that manager must exist by the first call: a
    // later call returns at once and adds no rows.
    _IsBuilt = true;
    _DailyMissionItems.clear();
    _NormalMissionItems.clear();
    MissionManager* missions = MissionManager::Instance();
    if (!missions) {
        return;
    }
    Fill(missions->DailyQuest, _TransformViewDailyMission.get(), _DailyMissionItems);
    Fill(missions->MissionData, _TransformViewNormalMission.get(), _NormalMissionItems);
    RefreshLanguage();
}

void UIMissionManager::OnSingletonDestroy() {
    // The panel may be destroyed while open, without DisableHud, so the dialog set by EnableHud is
    // withdrawn here too.
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
}

void UIMissionManager::Fill(const std::vector<MissionData>& missions, GameObject* container,
                            std::vector<Ref<MissionItems>>& rows) {
    if (!container) {
        return;
    }
    // Only adds the rows still lacking, counting those already in the list.
    while (rows.size() < missions.size()) {
        GameObject* object = PoolExtension::GetPool(*this, PoolEnums::PoolId::Mission_Layout, true);
        MissionItems* row = object ? object->GetComponent<MissionItems>() : nullptr;
        // Without this exit the loop would never end when the pool gives no usable row, since the
        // list stops growing. The group then has fewer rows than missions, which RefreshLanguage
        // allows for.
        if (!row) {
            break;
        }
        object->transform().SetParent(&container->transform(), false);
        object->transform().SetLocalPosition(Vec3::Zero());
        object->transform().SetLocalScale(Vec3::One());
        // Rows stack downwards from the top of their group.
        if (UIRect* rect = object->GetComponent<UIRect>()) {
            // The new row is not in the list yet, so the size is its index. The 85 is half the row
            // height of 170: the first row is placed at -85 and the third at -2 × RowPitch - 85.
            const float y = -RowPitch * static_cast<float>(rows.size());
            rect->SetFixed({0.5f, 1.0f}, {860, 170}, {0.0f, y - 85.0f});
        }
        rows.emplace_back(row);
    }
    // Rows stay disabled until RefreshLanguage has given them a mission, so an unbound row is not
    // shown.
    for (const Ref<MissionItems>& row : rows) {
        if (MissionItems* item = row.get()) {
            item->Disable();
        }
    }
}

void UIMissionManager::RefreshLanguage() {
    PanelWidgets::SetText(_LabelTitle, ApplicationLanguage::Text_label_missions);
    PanelWidgets::SetText(_LabelDaily, ApplicationLanguage::Text_label_daily_missions);
    PanelWidgets::SetText(_LabelNormal, ApplicationLanguage::Text_label_normal_missions);
    MissionManager* missions = MissionManager::Instance();
    if (!missions) {
        return;
    }
    auto write = [missions](const std::vector<MissionData>& list,
                            std::vector<Ref<MissionItems>>& rows) {
        // Stops at the shorter list, because Fill may have found fewer rows than missions. A
        // mission whose first property has a negative level is skipped, and its row stays as it
        // was, disabled if it was never bound.
        for (size_t i = 0; i < list.size() && i < rows.size(); ++i) {
            MissionItems* row = rows[i].get();
            const MissionProperty p = list[i].GetMissionProperty(0);
            if (!row || p.Level < 0) {
                continue;
            }
            const MissionEnums::MissionId kind = list[i].GetId();
            row->SetDescription(MissionManager::GetDescription(kind, p))
                .SetProcess(0, p.QuantityTarget)
                .SetIcon(missions->GetIcon(kind))
                .SetReward(p)
                .Enable();
        }
    };
    write(missions->DailyQuest, _DailyMissionItems);
    write(missions->MissionData, _NormalMissionItems);
}

void UIMissionManager::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    if (GameObject* hub = _TransformHub.get()) {
        hub->SetActive(true);
    }
    RefreshLanguage();
    BoardCover::Cover();
}

void UIMissionManager::DisableHud() {
    GameObject* hub = _TransformHub.get();
    // Read before the hub is hidden, because afterwards it would always be false. It ties Uncover
    // to a panel that was really open: a second DisableHud in a row does not uncover the board
    // again.
    const bool wasOpen = hub && hub->activeSelf();
    if (hub) {
        hub->SetActive(false);
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (!wasOpen) {
        return;
    }
    BoardCover::Uncover();
}

void UIMissionManager::Close() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    DisableHud();
}

bool UIMissionManager::IsOpen() const {
    GameObject* hub = _TransformHub.get();
    return hub && hub->activeSelf();
}

UIMissionManager* UIMissionManager::Build(Transform& canvas) {
    Engine& engine = canvas.gameObject().engine();
    GameObject& root = engine.CreateObject("UIMissionManager", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    // Start needs the two containers assigned further down, so it must not run before Build has
    // finished.
    auto* view = root.AddComponent<UIMissionManager>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "Missions", Vec2{960, 1460});
    view->_TransformHub = &frame.hud;
    Transform& p = frame.panel.transform();
    PanelWidgets::AddImage(engine, p, "Missions.TitleBar", {0.5f, 0.955f}, {700, 120},
                           "panel-title");
    view->_LabelTitle =
        &PanelWidgets::AddText(engine, p, "Missions.Title", {0.5f, 0.955f}, {600, 100}, 62);
    view->_LabelDaily = &PanelWidgets::AddText(engine, p, "Missions.DailyLabel", {0.5f, 0.875f},
                                               {820, 64}, 44, ArtStyle::Ink());
    GameObject& daily = engine.CreateObject("Missions.Daily", &p);
    // The pivot at the top edge lets rows hang down from this point. With a panel height of 1460,
    // the space down to the top of the normal label is (0.84 - 0.56) × 1460 - 32, about 377:
    // enough for two rows of 170 if RowPitch is at most about 206, but not for three.
    daily.AddComponent<UIRect>()->SetFixed({0.5f, 0.84f}, {900, 10}, {0, 0}, {0.5f, 1.0f});
    view->_TransformViewDailyMission = &daily;
    view->_LabelNormal = &PanelWidgets::AddText(engine, p, "Missions.NormalLabel", {0.5f, 0.56f},
                                                {820, 64}, 44, ArtStyle::Ink());
    GameObject& normal = engine.CreateObject("Missions.Normal", &p);
    normal.AddComponent<UIRect>()->SetFixed({0.5f, 0.525f}, {900, 10}, {0, 0}, {0.5f, 1.0f});
    view->_TransformViewNormalMission = &normal;

    // The listener holds a Ref instead of the raw pointer and checks it at each click, so a click
    // after the manager is gone does nothing.
    Ref<UIMissionManager> self(view);
    GameObject& close = engine.CreateObject("UIMissionManager.Close", &p);
    close.AddComponent<UIRect>()->SetFixed({0.94f, 0.965f}, {110, 110});
    close.AddComponent<UIImage>()->texture = "icon-close";
    close.AddComponent<UIButton>()->AddListener([self] {
        if (UIMissionManager* live = self.get()) {
            live->Close();
        }
    });
    // Hides only the frame; the root with the manager stays active, so EnableHud can show the
    // frame later.
    frame.hud.SetActive(false);
    return view;
}
