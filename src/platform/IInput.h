// IInput: what the player's hands and the operating system tell the game each frame.
//
// Positions are in reference pixels of the 1080×1920 portrait screen (x right, y down),
// whatever the window's real size. The mouse is the finger on desktop; only the primary
// pointer counts (multi-touch off).
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"

enum class KeyCode { Back, Left, Right, Up, Down, Space, Fullscreen };

struct PointerState {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vec2 position;
};

// Events of the app's life that arrive with the input.
struct AppEvent {
    enum class Type { Quit, Pause, Resume, FocusLost, FocusGained, Resized };
    Type type = Type::Quit;
};

// Text typed into the focused text field, in the order it happened.
struct TextEdit {
    enum class Type { Insert, Backspace, Submit };
    Type type = Type::Insert;
    std::string text;  // UTF-8, for Insert
};

class IInput {
public:
    virtual ~IInput() = default;
    // Reads everything that happened since the previous frame.
    virtual void BeginFrame() = 0;

    virtual PointerState Pointer() const = 0;
    virtual bool GetKey(KeyCode key) const = 0;
    virtual bool GetKeyDown(KeyCode key) const = 0;
    virtual bool GetKeyUp(KeyCode key) const = 0;

    // The reference screen (1080×1920) and the part of it not covered by notches or bars.
    virtual Vec2 ScreenSize() const = 0;
    virtual Rect SafeArea() const = 0;

    // App events since the last call, oldest first.
    virtual std::vector<AppEvent> TakeAppEvents() = 0;

    // Text entry, asked for while a text field has the focus (shows the phone's keyboard).
    // While it is on, typing does not also count as key presses (except Back). Backends
    // without a keyboard keep the defaults.
    virtual void SetTextInputActive(bool /*active*/) {}
    // What was typed since the previous frame; read after BeginFrame.
    virtual std::vector<TextEdit> TextEdits() const { return {}; }
};
