/*
 * Holds a message back until a MessageManager exists, then shows it and removes itself. The object
 * is kept across scene loads, so Update can go on looking in each scene that follows.
 */
#include "app/SaveNotice.h"

#include "app/MessageManager.h"
#include "app/MessageManagerExtension.h"
#include "engine/Engine.h"

void SaveNotice::Create(Engine& engine, const std::string& text) {
    if (text.empty()) {
        return;
    }
    GameObject& object = engine.CreateObject("SaveNotice");
    engine.DontDestroyOnLoad(object);
    object.AddComponent<SaveNotice>()->_Text = text;
}

void SaveNotice::CreateTranslated(Engine& engine, const std::string& translated,
                                  const std::string& fallback, const std::string& argument) {
    if (fallback.empty()) {
        return;
    }
    GameObject& object = engine.CreateObject("SaveNotice");
    engine.DontDestroyOnLoad(object);
    auto* notice = object.AddComponent<SaveNotice>();
    notice->_Text = fallback;
    // Only the address is kept, so Update sees the text as it is at the time of showing.
    notice->_Translated = &translated;
    notice->_Argument = argument;
}

void SaveNotice::Update() {
    if (!engine().FindObjectOfType<MessageManager>()) {
        return;
    }
    std::string text = _Text;
    if (_Translated && !_Translated->empty()) {
        text = *_Translated;
        // Only the first "{0}" is replaced; a text without one is shown as it is.
        const std::size_t at = text.find("{0}");
        if (at != std::string::npos) {
            text.replace(at, 3, _Argument);
        }
    }
    MessageManagerExtension::ShowMessage(*this, text);
    engine().Destroy(gameObject());
}
