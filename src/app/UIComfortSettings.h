// UIComfortSettings: the comfort panel, opened from the settings panel — the number
// notation (each press shows the next one: suffixes, scientific, engineering), and the
// switches for reduced motion, larger text and the battery saver.
//
// It is a dialog of its own: opening it closes the settings panel, as the language picker
// does.
#pragma once

#include <string>

#include "app/IDialog.h"
#include "app/LanguageListener.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"

class GameObject;
class UIImage;
class UIText;

class UIComfortSettings : public Singleton<UIComfortSettings>, public IDialog {
public:
    Ref<GameObject> _TransformHub;
    Ref<UIText> _LabelTitle;
    Ref<UIText> _LabelNotation;
    Ref<UIText> _TextNotation;  // the chosen notation, shown on its button
    Ref<UIText> _LabelReducedMotion;
    Ref<UIText> _LabelLargeText;
    Ref<UIText> _LabelBatterySaver;
    Ref<UIImage> _ImageReducedMotion;
    Ref<UIImage> _ImageLargeText;
    Ref<UIImage> _ImageBatterySaver;
    std::string _SpriteActivePanel = "switch-on";
    std::string _SpriteDeActivePanel = "switch-off";

    void EnableHud() override;
    void DisableHud() override;
    bool IsShown() const;

    // Buttons.
    void NextNotation();
    void SetReducedMotion();
    void SetLargeText();
    void SetBatterySaver();
    void Close();

    void RefreshLanguage();

    // Builds the hidden panel under `canvas` and returns its view.
    static UIComfortSettings* Build(GameObject& canvas);

protected:
    void Start() override;
    void OnSingletonDestroy() override;

private:
    void RefreshSwitches();

    LanguageListener _Language;
    bool _IsOpen = false;
};
