// PanelWidgets: the few pieces every panel of the board is built from — a bold label
// that shrinks to fit, a picture that lets touches through, and the amount colour — so
// that all panels look alike.
#pragma once

#include <string>

#include "base/Math.h"
#include "engine/Object.h"

class Engine;
class GameObject;
class Transform;
class UIText;
class UIImage;

class PanelWidgets {
public:
    // Amounts stand out on the light panel in deep orange.
    static Color AmountColour() { return Color::FromHex(0xD9730D); }

    // A panel's dark cover over the whole screen, which catches presses meant for the
    // board, with the framed panel of `size` in its middle: "<prefix>.Hud" and
    // "<prefix>.Panel".
    struct Frame {
        GameObject& hud;
        GameObject& panel;
    };
    static Frame AddFrame(Engine& engine, Transform& parent, const std::string& prefix, Vec2 size);

    static void SetText(const Ref<UIText>& label, const std::string& text);
    static UIText& AddText(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                           Vec2 size, int fontSize, Color color = Color::White());
    static UIImage& AddImage(Engine& engine, Transform& parent, const std::string& name,
                             Vec2 anchor, Vec2 size, const std::string& picture);
};
