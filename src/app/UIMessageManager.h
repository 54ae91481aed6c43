// UIMessageManager: the view of the pop-up message, a rounded panel with one line of text
// near the top of the screen. It opens with an overshooting scale-up of 0.2 s on real
// time.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class Engine;
class GameObject;
class MessageManager;
class Transform;
class UIText;

class UIMessageManager : public Component {
public:
    static constexpr float OpenSeconds = 0.2f;

    Ref<GameObject> _TransformBonusHud;  // the pop-up
    Ref<UIText> _MessageText;

    void SetText(const std::string& text);
    std::string Text() const;
    void EnableHud();
    void DisableHud();
    bool IsShown() const;

    // The pop-up under `canvas` (an object of a canvas), with a MessageManager on its
    // own object beside it; returns the manager.
    static MessageManager& Create(Engine& engine, Transform& canvas);
};
