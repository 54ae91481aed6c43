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

void SaveNotice::Update() {
    if (!engine().FindObjectOfType<MessageManager>()) {
        return;
    }
    MessageManagerExtension::ShowMessage(*this, _Text);
    engine().Destroy(gameObject());
}
