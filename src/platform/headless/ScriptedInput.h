// ScriptedInput: input told by a script (headless runs, tests) instead of a window.
//
// Calls are queued and take effect at the next BeginFrame, in the order they were made.
// A control shows at most one edge per frame: when a press and its release are queued
// for the same frame, the press shows this frame and the release the next, so code that
// looks at one edge per frame sees both. A key press (PressKey) therefore lasts exactly
// one frame: down this frame, up the next.
//
// The window backend feeds its events through the same queue, so a quick tap behaves the
// same on screen and in a script.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/IInput.h"

class ScriptedInput : public IInput {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    ScriptedInput();

    // The finger, in reference pixels.
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);

    void PressKey(KeyCode key);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    // Lets go of every key and of the finger (the window lost the focus mid-press).
    void ReleaseAll();

    void PushAppEvent(AppEvent::Type type);
    void PushTextEdit(TextEdit edit);
    bool textInputActive() const { return _TextInputActive; }

    void SetSafeArea(Rect area) { _SafeArea = area; }

    // IInput.
    void BeginFrame() override;
    PointerState Pointer() const override { return _Pointer; }
    bool GetKey(KeyCode key) const override;
    bool GetKeyDown(KeyCode key) const override;
    bool GetKeyUp(KeyCode key) const override;
    Vec2 ScreenSize() const override { return {ReferenceWidth, ReferenceHeight}; }
    Rect SafeArea() const override { return _SafeArea; }
    std::vector<AppEvent> TakeAppEvents() override;
    void SetTextInputActive(bool active) override { _TextInputActive = active; }
    std::vector<TextEdit> TextEdits() const override { return _TextEdits; }

private:
    struct PointerEvent {
        enum class Kind { Down, Move, Up };
        Kind kind = Kind::Move;
        Vec2 position;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
        std::deque<bool> queue;  // true: goes down, false: comes up
    };

    void ApplyPointerEvents();
    static void ApplyKeyEvents(KeyState& key);

    PointerState _Pointer;
    std::deque<PointerEvent> _PointerQueue;
    std::map<KeyCode, KeyState> _Keys;
    std::vector<AppEvent> _AppEvents;
    std::vector<TextEdit> _PendingText;
    std::vector<TextEdit> _TextEdits;
    Rect _SafeArea;
    bool _TextInputActive = false;
};
