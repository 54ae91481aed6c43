/*
 * Fades one full-screen image and runs scene changes as delayed steps beside the fade. Instance
 * creates the canvas on first use and finds it afterwards. The fades share the _Fade handle, so
 * one replaces another, while each delayed step is a sequence of its own, timed from the call that
 * started it.
 */
#include "swing/ScreenFaderSingleton.h"

#include "app/SceneEnums.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/sequence/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "swing/GameVariables.h"
#include "swing/SwingScene.h"

ScreenFaderSingleton* ScreenFaderSingleton::Find(Engine& engine) {
    return engine.FindObjectOfType<ScreenFaderSingleton>(true);
}

ScreenFaderSingleton& ScreenFaderSingleton::Instance(Engine& engine) {
    if (ScreenFaderSingleton* found = Find(engine)) {
        return *found;
    }
    GameObject& canvas = engine.CreateObject(CanvasName);
    engine.DontDestroyOnLoad(canvas);
    auto* layer = canvas.AddComponent<Canvas>();
    layer->sortingOrder = 1000;
    canvas.AddComponent<UIRect>()->SetStretch();
    auto* image = canvas.AddComponent<UIImage>();
    image->color = Color(0.02f, 0.03f, 0.06f, 0.0f);
    // The image covers the whole screen even when clear, so it must not take presses.
    image->raycastTarget = false;
    auto* fader = canvas.AddComponent<ScreenFaderSingleton>();
    fader->screenFadeTexture = image;
    return *fader;
}

float ScreenFaderSingleton::alpha() const {
    const UIImage* image = screenFadeTexture.get();
    return image ? image->color.a : 0.0f;
}

Sequence ScreenFaderSingleton::FadeTo(float target, float seconds) {
    // Starts from the present alpha, so a fade that interrupts another continues without a jump.
    const float from = alpha();
    float t = 0.0f;
    while (t < seconds) {
        t += Time::unscaledDeltaTime();
        if (UIImage* image = screenFadeTexture.get()) {
            image->color.a = Mathf::Lerp(from, target, seconds > 0 ? t / seconds : 1.0f);
        }
        co_await NextFrame();
    }
    // Sets the exact end value after the last step, and is the only change when seconds is 0.
    if (UIImage* image = screenFadeTexture.get()) {
        image->color.a = target;
    }
}

void ScreenFaderSingleton::FadeIn() {
    StopSequence(_Fade);
    _Fade = StartSequence(FadeTo(fadeInAlpha, fadeInDuration));
}

void ScreenFaderSingleton::FadeOut() {
    StopSequence(_Fade);
    _Fade = StartSequence(FadeTo(fadeOutAlpha, fadeOutDuration));
}

Sequence ScreenFaderSingleton::At(float seconds, std::function<void()> step) {
    co_await WaitForSecondsRealtime(seconds);
    step();
}

// The fade starts at 0.25 s and lasts 0.95 s, so it is black at 1.20 s, just before the scene
// changes at 1.25 s.
void ScreenFaderSingleton::FadeAndLoadPlayerSelectScene() {
    StartSequence(At(0.25f, [this] { FadeOut(); }));
    StartSequence(At(1.25f, [this] {
        LoadPlayerSelect();
        FadeIn();
    }));
}

// Black is reached at 0.95 s, ahead of the reload at 1.25 s.
void ScreenFaderSingleton::FadeAndReloadLevel() {
    FadeOut();
    StartSequence(At(1.25f, [this] {
        ReloadCurrentLevel();
        ZeroOutPlayerScore();
    }));
    StartSequence(At(1.5f, [this] { FadeIn(); }));
}

void ScreenFaderSingleton::ReturnToBoard(float delay) {
    FadeOut();
    StartSequence(At(delay, [this] { engine().scenes().UnloadScene(SwingScene::kName); }));
    StartSequence(At(delay + 0.2f, [this] {
        engine().scenes().LoadScene(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev));
        GameVariables::playerDistanceVar = 0;
        GameVariables::gameHasStarted = false;
    }));
    // Comes last because the earlier steps run on this component and need it alive.
    StartSequence(At(delay + 0.4f, [this] { engine().Destroy(gameObject()); }));
}

void ScreenFaderSingleton::LoadPlayerSelect() {
    const std::string active = engine().scenes().GetActiveScene().name;
    if (active == SwingScene::kName) {
        engine().scenes().LoadScene(SwingScene::kPlayerSelectName);
    } else if (active == SwingScene::kPlayerSelectName) {
        engine().scenes().LoadScene(SwingScene::kName);
    }
}

void ScreenFaderSingleton::ReloadCurrentLevel() {
    engine().scenes().LoadScene(SwingScene::kName);
}

void ScreenFaderSingleton::ZeroOutPlayerScore() {
    GameVariables::playerGemScore = 0;
    GameVariables::playerDistanceVar = 0;
}
