/*
 * Answers questions about touch, keys and screen by looking up the running engine's input on each
 * call. No state is kept here, and without an engine or input system the answers are false or
 * default values.
 */
#include "engine/ui/Input.h"

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"

namespace {

const IInput* Current() {
    Engine* engine = Engine::Current();
    InputSystem* system = engine ? engine->GetSystem<InputSystem>() : nullptr;
    return system ? &system->input() : nullptr;
}

PointerState Finger(int button) {
    const IInput* input = Current();
    // Button 0 alone stands for the finger; any other number, such as 1, gets a default
    // PointerState.
    return input && button == 0 ? input->Pointer() : PointerState{};
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return Finger(button).pressedThisFrame;
}

bool Input::GetMouseButton(int button) {
    return Finger(button).held;
}

bool Input::GetMouseButtonUp(int button) {
    return Finger(button).releasedThisFrame;
}

Vec2 Input::mousePosition() {
    return Finger(0).position;
}

bool Input::GetKeyDown(KeyCode key) {
    const IInput* input = Current();
    return input && input->GetKeyDown(key);
}

bool Input::GetKey(KeyCode key) {
    const IInput* input = Current();
    return input && input->GetKey(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const IInput* input = Current();
    return input && input->GetKeyUp(key);
}

Vec2 Input::screenSize() {
    const IInput* input = Current();
    return input ? input->ScreenSize() : Vec2{};
}

Rect Input::safeArea() {
    const IInput* input = Current();
    return input ? input->SafeArea() : Rect{};
}

bool Input::IsPointerOverUI() {
    EventSystem* events = EventSystem::current();
    // Without an event system no touch belongs to the interface, so the answer is false.
    return events && events->IsPointerOverUI();
}
