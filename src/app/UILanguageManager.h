// UILanguageManager: the language picker, a dialog of the merge scene. One button per
// supported language, in the localisation service's order, each with its flag and the
// language's own name; every button calls the same handler, which tells the languages
// apart by the pressed button. The current language's button cannot be pressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/IDialog.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "foundation/Singleton.h"

class GameObject;
class LanguageIcon;
class Transform;
class UIButton;
class UIText;

class UILanguageManager : public Singleton<UILanguageManager>, public IDialog {
public:
    const LanguageIcon* _LanguageIcon = nullptr;  // the loaded table when unset
    Ref<GameObject> _TransformHub;
    Ref<GameObject> _GroupButtonLanguage;
    // The button each language gets a copy of: a picture with a child "Flag" (image) and a
    // child "Label" (text).
    Template _TransformButtonLanguage;
    Ref<UIText> _LabelLanguage;
    std::vector<Ref<UIButton>> _ListLanguages;
    std::uint64_t InstanceId = 0;  // the button of the current language

    static constexpr const char* ButtonPrefix = "UILanguageManager.Language/";

    // IDialog.
    void EnableHud() override;
    void DisableHud() override;
    void Close();

    // The shared click handler: the language of the button just pressed.
    void Language();
    // The same for a language code (scripts and tests).
    bool ChooseLanguage(const std::string& code);

    void RefreshButtons();
    void RefreshLanguage();
    bool IsOpen() const { return _IsOpen; }
    // The language code of a picker button; empty for anything else.
    static std::string CodeOfButton(const GameObject& button);

    // Builds the picker under `canvas` (hidden) and returns it.
    static UILanguageManager* Build(GameObject& canvas);

protected:
    void OnSingletonAwake() override;

private:
    void CreateButtons();
    void Choose(std::size_t index);

    std::vector<std::string> _ListCodes;  // the language of each button

    bool _IsOpen = false;
};
