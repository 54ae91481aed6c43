// SdlInput: the window's input. The mouse's left button is the finger (on a phone SDL
// turns the first finger into that mouse; further fingers are ignored). Escape and the
// phone's back key are Back; F11 asks for full screen.
//
// Window points become reference pixels the way the renderer draws the 1080×1920
// reference screen into the window: give it the renderer's own conversion
// (SetPointMapper, e.g. SdlRenderer::WindowToReference) or a View of where the screen
// sits. Without either, the whole window is taken as a letterboxed reference screen.
#pragma once

#include <SDL.h>

#include <functional>
#include <utility>

#include "platform/IInput.h"
#include "platform/headless/ScriptedInput.h"

class SdlInput : public IInput {
public:
    struct View {
        Vec2 windowSize;  // window coordinates, as mouse events report them
        Vec2 outputSize;  // real pixels of the drawing surface (more on dense screens)
        Rect viewport;    // where the reference screen is drawn, in real pixels

        // The reference screen as large as fits, centred, with bars on the long sides.
        static View Letterbox(Vec2 windowSize, Vec2 outputSize);
        // For a renderer whose logical size is the reference screen: SDL then reports
        // mouse points in reference pixels already.
        static View Identity();
        Vec2 ToReference(Vec2 windowPoint) const;
    };
    using ViewProvider = std::function<View()>;
    using PointMapper = std::function<Vec2(Vec2 windowPoint)>;

    // Sets the hints that make touches arrive as the mouse and keep the back key for the
    // game. Call before SDL_Init; the constructor sets them too.
    static void ApplyHints();

    explicit SdlInput(SDL_Window* window = nullptr);

    void SetViewProvider(ViewProvider provider) { _ViewProvider = std::move(provider); }
    // Takes precedence over the view.
    void SetPointMapper(PointMapper mapper) { _PointMapper = std::move(mapper); }
    void SetSafeArea(Rect area) { _Queue.SetSafeArea(area); }

    // One event from the window; BeginFrame reads them all from SDL's queue.
    void HandleEvent(const SDL_Event& event);

    // IInput.
    void BeginFrame() override;
    PointerState Pointer() const override { return _Queue.Pointer(); }
    bool GetKey(KeyCode key) const override { return _Queue.GetKey(key); }
    bool GetKeyDown(KeyCode key) const override { return _Queue.GetKeyDown(key); }
    bool GetKeyUp(KeyCode key) const override { return _Queue.GetKeyUp(key); }
    Vec2 ScreenSize() const override { return _Queue.ScreenSize(); }
    Rect SafeArea() const override { return _Queue.SafeArea(); }
    std::vector<AppEvent> TakeAppEvents() override { return _Queue.TakeAppEvents(); }
    void SetTextInputActive(bool active) override;
    std::vector<TextEdit> TextEdits() const override { return _Queue.TextEdits(); }

private:
    View CurrentView() const;
    Vec2 ToReference(int x, int y) const;
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleWindow(const SDL_WindowEvent& window);
    void SetPaused(bool paused);

    SDL_Window* _Window;
    ViewProvider _ViewProvider;
    PointMapper _PointMapper;
    ScriptedInput _Queue;  // the same one-edge-per-frame queue as headless runs
    bool _Paused = false;
    bool _Minimized = false;
    bool _TextInputActive = false;
};
