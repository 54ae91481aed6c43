/*
 * Turns SDL events into calls on one input queue, which the class's getters read. BeginFrame
 * drains SDL's events through HandleEvent and then starts the queue's frame, so it has to run
 * before a frame's input is read. Mouse points are converted to reference pixels on the way in,
 * and keys are narrowed to the few the game knows. Flags for paused, minimised and typing decide
 * which events are passed on.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <optional>

namespace {

// Works on key symbols, not key positions, so the letters follow the user's keyboard layout. An
// unmapped key gives nullopt, which HandleKey drops.
std::optional<KeyCode> GameKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        // A and D steer as the arrows do, for a hand on the left of the keyboard.
        case SDLK_LEFT:
        case SDLK_a:
            return KeyCode::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_F11:
            return KeyCode::Fullscreen;
        default:
            return std::nullopt;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// View
// ---------------------------------------------------------------------------

SdlInput::View SdlInput::View::Letterbox(Vec2 windowSize, Vec2 outputSize) {
    View v;
    v.windowSize = windowSize;
    v.outputSize = outputSize;
    // The smaller ratio lets the whole reference screen fit. A 1920×1080 output gives min(1.78,
    // 0.5625) = 0.5625, so the viewport is 607.5×1080 and starts at x = 656.25.
    float scale = std::min(outputSize.x / ScriptedInput::ReferenceWidth,
                           outputSize.y / ScriptedInput::ReferenceHeight);
    float w = ScriptedInput::ReferenceWidth * scale;
    float h = ScriptedInput::ReferenceHeight * scale;
    v.viewport = {(outputSize.x - w) * 0.5f, (outputSize.y - h) * 0.5f, w, h};
    return v;
}

SdlInput::View SdlInput::View::Identity() {
    Vec2 size{ScriptedInput::ReferenceWidth, ScriptedInput::ReferenceHeight};
    return {size, size, {0, 0, size.x, size.y}};
}

Vec2 SdlInput::View::ToReference(Vec2 windowPoint) const {
    // A window being created or minimised can report a zero size: keep the point.
    if (windowSize.x <= 0 || windowSize.y <= 0 || viewport.width <= 0 || viewport.height <= 0) {
        return windowPoint;
    }
    // First window coordinates to real pixels, then out of the viewport. With a 960×540 window on
    // that 1920×1080 output, (480, 270) becomes pixel (960, 540) and then reference (540, 960),
    // the centre. Points on the bars are not clamped: they land below 0 or past the reference
    // size.
    Vec2 pixel{windowPoint.x * outputSize.x / windowSize.x,
               windowPoint.y * outputSize.y / windowSize.y};
    return {(pixel.x - viewport.x) * ScriptedInput::ReferenceWidth / viewport.width,
            (pixel.y - viewport.y) * ScriptedInput::ReferenceHeight / viewport.height};
}

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

void SdlInput::ApplyHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // HandleEvent has no case for finger events, so touches count solely through the mouse events
    // SDL makes from them.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

SdlInput::SdlInput(SDL_Window* window) : _Window(window) {
    ApplyHints();
    // Desktop SDL starts with text input on, which would turn every key into typing.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
}

SdlInput::View SdlInput::CurrentView() const {
    if (_ViewProvider) {
        return _ViewProvider();
    }
    if (!_Window) {
        return View::Identity();
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_Window, &w, &h);
    Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    // The window size serves as the output size too. Only proportions matter here, so a denser
    // surface of the same shape would give the same reference point.
    return View::Letterbox(size, size);
}

Vec2 SdlInput::ToReference(int x, int y) const {
    Vec2 point{static_cast<float>(x), static_cast<float>(y)};
    return _PointMapper ? _PointMapper(point) : CurrentView().ToReference(point);
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

void SdlInput::BeginFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    // Comes after the loop, so everything that arrived since the last frame is already queued when
    // the new one starts.
    _Queue.BeginFrame();
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                _Queue.PointerDown(ToReference(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                _Queue.PointerUp(ToReference(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            _Queue.PointerMove(ToReference(event.motion.x, event.motion.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            // Text that still arrives after typing was switched off is dropped.
            if (_TextInputActive) {
                _Queue.PushTextEdit({TextEdit::Type::Insert, event.text.text});
            }
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _Queue.PushAppEvent(AppEvent::Type::Quit);
            break;
        default:
            break;
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
    bool down = key.type == SDL_KEYDOWN;
    // A held key repeats its down event; skipping repeats gives one KeyDown, or one deleted
    // character, per press.
    if (down && key.repeat != 0) {
        return;
    }
    // Backspace and Enter do not arrive as SDL_TEXTINPUT, so they are picked out here. Their
    // releases fall through and are dropped, as GameKey does not map them.
    if (_TextInputActive && down) {
        if (key.keysym.sym == SDLK_BACKSPACE) {
            _Queue.PushTextEdit({TextEdit::Type::Backspace, {}});
            return;
        }
        if (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) {
            _Queue.PushTextEdit({TextEdit::Type::Submit, {}});
            return;
        }
    }
    std::optional<KeyCode> code = GameKey(key.keysym.sym);
    if (!code) {
        return;
    }
    if (!down) {
        _Queue.KeyUp(*code);  // always: a key held when typing began must still come up
        return;
    }
    // While typing, a letter also arrives as text: without this, entering "a" would steer left as
    // well. Back still gets through.
    if (_TextInputActive && *code != KeyCode::Back) {
        return;
    }
    _Queue.KeyDown(*code);
}

void SdlInput::HandleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release would go to another window: let go now, or the finger sticks.
            _Queue.ReleaseAll();
            _Queue.PushAppEvent(AppEvent::Type::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _Queue.PushAppEvent(AppEvent::Type::FocusGained);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            _Minimized = true;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // Restored also follows an un-maximise; only a minimised window resumes.
            if (_Minimized) {
                _Minimized = false;
                SetPaused(false);
            }
            break;
        // SDL sends this for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _Queue.PushAppEvent(AppEvent::Type::Resized);
            break;
        default:
            break;
    }
}

// Minimising and then entering the background queues one Pause; whichever return event comes first
// queues the one Resume, and the other finds the flag already cleared.
void SdlInput::SetPaused(bool paused) {
    // A phone going to the background reports both the app and the window event.
    if (_Paused == paused) {
        return;
    }
    _Paused = paused;
    _Queue.PushAppEvent(paused ? AppEvent::Type::Pause : AppEvent::Type::Resume);
}

void SdlInput::SetTextInputActive(bool active) {
    if (_TextInputActive == active) {
        return;
    }
    _TextInputActive = active;
    _Queue.SetTextInputActive(active);
    // The flag and the queue have changed by now, so typing events handed to HandleEvent are
    // accepted even when SDL video is not running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}
