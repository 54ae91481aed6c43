// UISelectable: the base of the widgets a finger works (button, toggle, slider, text
// field). It is pressable over its whole rectangle, shows its state by tinting its target
// graphic, and reacts only while it and every canvas group above it are interactable.
//
// The event system calls, for one touch: OnPointerDown when the press lands on it, then
// OnPointerDrag while the finger moves (widgets that drag themselves), OnPointerUp when the
// finger lifts, and OnClick when it lifts still over the same widget.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"

class UIGraphic;

class UISelectable : public Component {
public:
    bool interactable = true;
    Ref<UIGraphic> targetGraphic;  // tinted by the state; unset: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    // Its own flag, enabled and shown, and every canvas group above it allowing it.
    bool IsInteractable() const;
    bool isPressed() const { return _IsPressed; }
    Color StateColor() const;
    // The graphic the state colour applies to (nullptr when there is none).
    const UIGraphic* TintedGraphic() const;

    // Whether a drag that starts on it moves it (a slider) rather than a list behind it.
    virtual bool DragsItself() const { return false; }

protected:
    friend class EventSystem;

    // `normalized`: where the finger is in the rectangle, (0, 0) top-left, (1, 1)
    // bottom-right; outside while dragging past the edge.
    virtual void OnPointerDown(Vec2 /*normalized*/) {}
    virtual void OnPointerDrag(Vec2 /*normalized*/) {}
    virtual void OnPointerUp() {}
    virtual void OnClick() {}
    void OnDisable() override { _IsPressed = false; }

private:
    bool _IsPressed = false;
};
