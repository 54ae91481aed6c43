// Input: what the game's components ask about the finger and the keys this frame.
// Answers come from the running engine's InputSystem; with none, everything is false or
// zero. Positions are reference pixels, y down.
#pragma once

#include "base/Math.h"
#include "platform/IInput.h"

class Input {
public:
    // Only button 0 (the finger, or the mouse's left button) exists.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static Vec2 screenSize();
    static Rect safeArea();

    // Whether this frame's touch belongs to the interface, so the world should ignore it:
    // during a touch (and in the frame it ends), whether it began on a widget; otherwise,
    // whether the pointer is over one.
    static bool IsPointerOverUI();
};
