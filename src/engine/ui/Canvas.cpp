/*
 * Works out the rectangle a canvas fills from the screen size and safe area that the running
 * engine's input reports, falling back to a fixed 1080×1920 screen when there is no engine or
 * input system.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/ui/InputSystem.h"

namespace {
constexpr Vec2 kReferenceScreen{1080.0f, 1920.0f};

const IInput* CurrentInput() {
    Engine* engine = Engine::Current();
    InputSystem* system = engine ? engine->GetSystem<InputSystem>() : nullptr;
    return system ? &system->input() : nullptr;
}
}  // namespace

Rect Canvas::RectOnScreen(Vec2 screenSize, Rect safeArea) const {
    // A safe area with zero width or height is ignored in favour of the full screen.
    if (useSafeArea && safeArea.width > 0 && safeArea.height > 0) {
        return safeArea;
    }
    return {0, 0, screenSize.x, screenSize.y};
}

Rect Canvas::RectOnScreen() const {
    return RectOnScreen(CurrentScreenSize(), CurrentSafeArea());
}

Vec2 Canvas::CurrentScreenSize() {
    const IInput* input = CurrentInput();
    return input ? input->ScreenSize() : kReferenceScreen;
}

Rect Canvas::CurrentSafeArea() {
    const IInput* input = CurrentInput();
    if (input) {
        return input->SafeArea();
    }
    return {0, 0, kReferenceScreen.x, kReferenceScreen.y};
}
