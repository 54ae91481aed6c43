// UISettingManager: the settings panel — sound and music switches, the language button
// with the flag of the current language, the two fan-page links and the close button.
//
// A switch is a knob on a track: on, the knob sits at the right end of the track and the
// track shows the active picture; off, the left end and the inactive picture. Switching
// moves the knob in 0.1 s; showing the panel places it at once.
#pragma once

#include <string>

#include "app/LanguageListener.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class LanguageIcon;
class Transform;
class UIImage;
class UIText;

class UISettingManager : public Component {
public:
    Ref<GameObject> _TransformSettingHud;
    std::string _TwitterFanpage;
    std::string _FacebookFanpage;
    Ref<GameObject> _TransformSound;
    Ref<GameObject> _TransformMusic;
    Ref<GameObject> _TransformPanelSound;
    Ref<GameObject> _TransformPanelMusic;
    Ref<UIImage> _ImagePanelSound;
    Ref<UIImage> _ImagePanelMusic;
    std::string _SpriteActivePanel = "switch-on";
    std::string _SpriteDeActivePanel = "switch-off";
    Ref<UIText> _LabelSettings;
    Ref<UIText> _LabelLanguage;
    Ref<UIText> _LabelMusic;
    Ref<UIText> _LabelSound;
    const LanguageIcon* _LanguageIcon = nullptr;  // the loaded table when unset
    Ref<UIImage> _IconLanguage;
    Ref<UIText> _LabelComfort;
    Ref<UIText> _LabelSavedGames;

    static constexpr float SwitchSeconds = 0.1f;

    void EnableHud();
    void DisableHud();
    bool IsShown() const;

    // Buttons.
    void SetSound();
    void SetMusic();
    void OpenLanguage();
    void OpenComfort();
    void OpenSavedGames();
    void CloseHud();
    void OpenTwitterFanpage();
    void OpenFacebookFanpage();

    void RefreshSoundUI(bool anim);
    void RefreshMusicUI(bool anim);
    void RefreshLanguage();

    // Where a knob sits for a switch state: the right end of its track when on.
    static float KnobX(bool on, float knobWidth, float trackWidth);

    // Builds the panel under `canvas` (hidden) and returns its view.
    static UISettingManager* Build(GameObject& canvas);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshSwitch(GameObject* knob, GameObject* track, UIImage* background, bool on,
                       bool anim);
    void RefreshFlag();

    LanguageListener _Language;
};
