// UIMissionManager: the missions panel of the merge scene, the daily missions above the
// normal ones. The rows are built once, when the panel starts, from the mission manager's
// lists (a mission without a level-0 record has no row shown); opening and closing only
// show and hide it. One of the scene's dialogs: while it is open the board takes no touches
// and the HUD shows the coin header.
#pragma once

#include <vector>

#include "app/IDialog.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"

class GameObject;
class MissionData;
class MissionItems;
class Transform;
class UIText;

class UIMissionManager : public Singleton<UIMissionManager>, public IDialog {
public:
    static constexpr float RowPitch = 190.0f;  // pixels between two rows of a group

    Ref<GameObject> _TransformHub;
    Ref<GameObject> _TransformViewDailyMission;
    Ref<GameObject> _TransformViewNormalMission;
    Ref<UIText> _LabelTitle;
    Ref<UIText> _LabelDaily;
    Ref<UIText> _LabelNormal;
    std::vector<Ref<MissionItems>> _DailyMissionItems;
    std::vector<Ref<MissionItems>> _NormalMissionItems;

    // IDialog.
    void EnableHud() override;
    void DisableHud() override;
    // The close button.
    void Close();

    bool IsOpen() const;
    // Rewrites the rows' texts in the current language.
    void RefreshLanguage();

    // The panel, built hidden under `canvas`.
    static UIMissionManager* Build(Transform& canvas);

protected:
    void Start() override;
    // A panel that ends with its scene while open is no longer the open dialog.
    void OnSingletonDestroy() override;

private:
    void Fill(const std::vector<MissionData>& missions, GameObject* container,
              std::vector<Ref<MissionItems>>& rows);
    bool _IsBuilt = false;
};
