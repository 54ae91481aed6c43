// UIInputField: a one-line text entry. A click gives it the focus (and the phone its
// keyboard); typing edits the text until Return, or a press elsewhere, ends the edit.
// The text shows in `textComponent`; `placeholder` is shown while the text is empty.
//
// Whatever arrives is kept to printable UTF-8: control characters and broken byte
// sequences are dropped, and characterLimit counts characters, not bytes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UIText.h"

class UIInputField : public UISelectable {
public:
    int characterLimit = 0;  // 0: no limit
    Ref<UIText> textComponent;
    Ref<GameObject> placeholder;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    const std::string& text() const { return _Text; }
    // Cleaned and cut to the limit; tells onValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return _IsFocused; }
    // Typing, in the focused field.
    void Insert(const std::string& typed);
    void Backspace();
    // Ends the edit: the focus goes and onEndEdit hears the text.
    void EndEdit();

    // Keeps the printable characters of valid UTF-8, at most `limit` of them (0: all).
    static std::string Clean(const std::string& text, int limit);

protected:
    friend class EventSystem;
    void OnEnable() override { ShowText(); }
    void OnDisable() override;
    void OnClick() override { _IsFocused = true; }

private:
    void ShowText();
    void Notify(const std::vector<std::function<void(const std::string&)>>& listeners);

    std::string _Text;
    bool _IsFocused = false;
};
