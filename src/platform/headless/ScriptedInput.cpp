/*
 * Turns queued calls into per-frame input state. The pointer has one queue and each key its own;
 * BeginFrame takes events from them until a second edge would show, and leaves the rest for later
 * frames. Text edits are handed over whole each frame, while app events wait until they are taken.
 * The getters only read what the last BeginFrame worked out.
 */
#include "platform/headless/ScriptedInput.h"

#include <utility>

ScriptedInput::ScriptedInput() : _SafeArea{0, 0, ReferenceWidth, ReferenceHeight} {}

void ScriptedInput::PointerDown(Vec2 position) {
    _PointerQueue.push_back({PointerEvent::Kind::Down, position});
}

void ScriptedInput::PointerMove(Vec2 position) {
    _PointerQueue.push_back({PointerEvent::Kind::Move, position});
}

void ScriptedInput::PointerUp(Vec2 position) {
    _PointerQueue.push_back({PointerEvent::Kind::Up, position});
}

void ScriptedInput::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void ScriptedInput::KeyDown(KeyCode key) {
    _Keys[key].queue.push_back(true);
}

void ScriptedInput::KeyUp(KeyCode key) {
    _Keys[key].queue.push_back(false);
}

void ScriptedInput::ReleaseAll() {
    if (_Pointer.held || !_PointerQueue.empty()) {
        // Lifts the finger where the queue will have left it, so the release causes no jump.
        Vec2 last = _PointerQueue.empty() ? _Pointer.position : _PointerQueue.back().position;
        PointerUp(last);
    }
    for (auto& [code, state] : _Keys) {
        // Judged by the state once the queue has run out: a key held now with its release already
        // queued gets no second one.
        bool willBeHeld = state.queue.empty() ? state.held : state.queue.back();
        if (willBeHeld) {
            state.queue.push_back(false);
        }
    }
}

void ScriptedInput::PushAppEvent(AppEvent::Type type) {
    _AppEvents.push_back(AppEvent{type});
}

void ScriptedInput::PushTextEdit(TextEdit edit) {
    _PendingText.push_back(std::move(edit));
}

void ScriptedInput::BeginFrame() {
    ApplyPointerEvents();
    for (auto& [code, state] : _Keys) {
        ApplyKeyEvents(state);
    }
    // Edits last one frame: the old ones go, and those pushed since the last BeginFrame take their
    // place.
    _TextEdits.clear();
    _TextEdits.swap(_PendingText);
}

void ScriptedInput::ApplyPointerEvents() {
    _Pointer.pressedThisFrame = false;
    _Pointer.releasedThisFrame = false;
    // Moves are taken freely until an edge has to wait, and then those behind it wait too. Down,
    // Move, Up, Down shows the press at the moved position in the first frame, the release in the
    // second and the new press in the third.
    while (!_PointerQueue.empty()) {
        const PointerEvent& e = _PointerQueue.front();
        bool edgeShown = _Pointer.pressedThisFrame || _Pointer.releasedThisFrame;
        if (e.kind == PointerEvent::Kind::Down) {
            if (edgeShown) {
                return;  // the second edge waits for the next frame
            }
            // A Down while already held makes no edge but still moves the finger.
            if (!_Pointer.held) {
                _Pointer.held = true;
                _Pointer.pressedThisFrame = true;
            }
        } else if (e.kind == PointerEvent::Kind::Up) {
            if (edgeShown) {
                return;
            }
            if (_Pointer.held) {
                _Pointer.held = false;
                _Pointer.releasedThisFrame = true;
            }
        }
        _Pointer.position = e.position;
        _PointerQueue.pop_front();
    }
}

void ScriptedInput::ApplyKeyEvents(KeyState& key) {
    key.down = false;
    key.up = false;
    while (!key.queue.empty()) {
        bool goesDown = key.queue.front();
        // Two PressKey calls in a row thus take four frames: down, up, down, up.
        if (key.down || key.up) {
            return;
        }
        // A repeated down or up changes nothing and is simply dropped from the queue.
        if (goesDown && !key.held) {
            key.held = true;
            key.down = true;
        } else if (!goesDown && key.held) {
            key.held = false;
            key.up = true;
        }
        key.queue.pop_front();
    }
}

bool ScriptedInput::GetKey(KeyCode key) const {
    // Uses find because operator[] would add an entry for a key never pressed, which a const
    // method cannot do.
    auto it = _Keys.find(key);
    return it != _Keys.end() && it->second.held;
}

bool ScriptedInput::GetKeyDown(KeyCode key) const {
    auto it = _Keys.find(key);
    return it != _Keys.end() && it->second.down;
}

bool ScriptedInput::GetKeyUp(KeyCode key) const {
    auto it = _Keys.find(key);
    return it != _Keys.end() && it->second.up;
}

std::vector<AppEvent> ScriptedInput::TakeAppEvents() {
    std::vector<AppEvent> out;
    // The swap empties the list, so each event is handed out once.
    out.swap(_AppEvents);
    return out;
}
