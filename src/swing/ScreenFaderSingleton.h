// ScreenFaderSingleton: the full-screen fade of the swing scenes, on a persistent canvas
// that survives their loads, and the owner of every delayed scene step (the way back to
// the board must finish after the swing scene is gone).
//
// Fades ignore the game clock's speed: in 0.85 s to clear, out in 0.95 s to black.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceScheduler.h"

class UIImage;

class ScreenFaderSingleton : public Component {
public:
    static constexpr const char* CanvasName = "ScreenFader.Canvas";
    float fadeInDuration = 0.85f;
    float fadeOutDuration = 0.95f;
    float fadeInAlpha = 0.0f;
    float fadeOutAlpha = 1.0f;
    Ref<UIImage> screenFadeTexture;

    // Finds the fader, or makes it (with its persistent canvas) when there is none.
    static ScreenFaderSingleton& Instance(Engine& engine);
    static ScreenFaderSingleton* Find(Engine& engine);

    void FadeIn();
    void FadeOut();
    void FadeAndLoadPlayerSelectScene();
    void FadeAndReloadLevel();
    // Hands the screen back to the board: after `delay` the swing scene is unloaded, 0.2 s
    // later the board loads as the only scene, 0.2 s after that the fader goes away.
    void ReturnToBoard(float delay);
    // "1_GameScene" when the player-select scene shows, else the player-select scene.
    void LoadPlayerSelect();
    void ReloadCurrentLevel();
    static void ZeroOutPlayerScore();
    float alpha() const;

private:
    Sequence FadeTo(float target, float seconds);
    Sequence At(float seconds, std::function<void()> step);

    SequenceHandle _Fade;
};
