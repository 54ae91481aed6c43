// Tween: a handle to one running tween. Settings chain:
//
//   Tweens::DOScale(t, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([this] { _IsReady = true; });
//
// A handle stays safe after its tween has finished, was killed or its engine is gone: every
// operation then does nothing and the queries answer "not active". Settings made in the
// frame the tween was created apply from its first update; the default ease is OutQuad.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTarget.h"

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : _Core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops −1 plays for ever; 0 and 1 both play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // After every finished loop, the last one included.
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // True: runs on real time, unaffected by the game's time scale (menus while paused).
    Tween& SetUpdate(bool unscaledTime);
    // This tween's own speed factor on top of the game's time scale.
    Tween& SetTimeScale(float scale);
    // The end value is read as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(TweenTarget target);
    Tween& SetId(std::string id);
    Tween& Pause();
    Tween& Play();

    // Stops at once; with `complete`, first jumps to the end (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end value and calls OnComplete. No effect on endless loops.
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    float timeScale() const;
    // Seconds played, of all loops so far or of the current loop only.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // A tween of this tween's time scale to `end` over `duration` seconds (a soft start, a
    // speed-up). It shares this tween's target, and dies with this tween.
    Tween DOTimeScale(float end, float duration) const;

    bool operator==(const Tween& other) const;

private:
    std::weak_ptr<TweenCore> _Core;
};
