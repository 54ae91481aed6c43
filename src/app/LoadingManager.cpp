/*
 * Runs a scene change as a sequence that is resumed frame by frame. Execute resets the screen and
 * starts Loading, which moves _State forward, drives _Operation and ends in EndLoading. The canvas
 * group's alpha is both what is drawn and the fade's own counter: the fade loops read back what
 * SetAlpha stored. Callbacks must be registered before Execute, because the sequence takes them
 * from the members. Create builds the screen and gives the manager its references to it.
 */
#include "app/LoadingManager.h"

#include <algorithm>
#include <utility>

#include "app/UILoadingInformation.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/sequence/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {
constexpr int kScreenSortingOrder = 10000;  // above every canvas of every scene
constexpr Vec2 kBarSize{760.0f, 40.0f};
constexpr float kBarAnchorY = 0.3f;
}  // namespace

LoadingManager::LoadingManager() {
    _IsPersistent = true;
}

// Replaces both callbacks, so passing null also clears one left from an earlier load.
void LoadingManager::RegisterEvent(Action onBegin, Action onEnd) {
    _OnBeginLoading = std::move(onBegin);
    _OnEndLoading = std::move(onEnd);
}

float LoadingManager::Alpha() const {
    const UICanvasGroup* group = _CanvasGroup.get();
    return group ? group->alpha : 0.0f;
}

float LoadingManager::Progress() const {
    return _Operation ? _Operation->progress : 0.0f;
}

bool LoadingManager::IsScreenShown() const {
    const GameObject* screen = _Screen.get();
    return screen && screen->activeSelf();
}

void LoadingManager::SetAlpha(float alpha) {
    if (UICanvasGroup* group = _CanvasGroup.get()) {
        group->alpha = Mathf::Clamp01(alpha);
    }
}

// Progress is scaled by the held value: 0.45 is shown as 0.5, and 0.9 as 1.
void LoadingManager::ShowProgress(float progress) {
    if (UILoadingInformation* info = _UILoadingInformation.get()) {
        // The load holds at 0.9 until it may activate; the bar shows that as full.
        info->SetProgress(progress / HeldProgress);
    }
}

void LoadingManager::Execute(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen,
                             const std::string& message) {
    // Two sequences would drive the same alpha, state and operation, so an earlier one is stopped
    // before the new one starts.
    StopSequence(_Sequence);
    if (GameObject* screen = _Screen.get()) {
        screen->SetActive(true);
    }
    if (UILoadingInformation* info = _UILoadingInformation.get()) {
        info->SetMessage(message);
        info->SetProgress(0.0f);
    }
    // The fade-in counts up from the stored alpha, so it has to start at 0 to take its full time.
    SetAlpha(0.0f);
    _State = LoadingState::FadingIn;
    _Sequence = StartSequence(Loading(sceneLoad, isFade, isUseSplashScreen));
}

void LoadingManager::RunBegin() {
    // The member is emptied before the call, so the callback runs once, and anything it registers
    // itself is not wiped afterwards. The explicit null is needed because a moved-from
    // std::function need not be empty.
    Action begin = std::move(_OnBeginLoading);
    _OnBeginLoading = nullptr;
    if (begin) {
        begin();
    }
}

// The scene name is taken by value: the sequence keeps its own copy across the waits, when the
// string given to Execute may be gone.
Sequence LoadingManager::Loading(std::string scene, bool isFade, bool isUseSplashScreen) {
    if (isUseSplashScreen && isFade) {
        // SetAlpha clamps to 1, so the loop ends on exactly 1. With frames of 0.016 s each step
        // adds 0.08: twelve steps reach 0.96 and the thirteenth completes the fade.
        while (Alpha() < 1.0f) {
            co_await NextFrame();
            SetAlpha(Alpha() + FadeSpeed * Time::unscaledDeltaTime());
        }
    } else if (isUseSplashScreen) {
        // Without a fade, the begin callback and the load still wait one frame.
        co_await NextFrame();
    }
    RunBegin();
    SceneManager& scenes = engine().scenes();
    // Without the splash screen nothing is faded or held back. Execute has activated the screen at
    // alpha 0, and EndLoading deactivates it again.
    if (!isUseSplashScreen) {
        scenes.LoadScene(scene);
        EndLoading();
        co_return;
    }
    _State = LoadingState::Loading;
    _Operation = scenes.LoadSceneAsync(scene);
    if (!_Operation) {
        // The scene manager has logged the unknown name; uncover what is there.
        Log::Error("[Loading Manager] Could not load \"" + scene + "\".");
        co_await FadeOut();
        EndLoading();
        co_return;
    }
    // Set before the first wait, so the new scene cannot take over while it loads. Progress then
    // stops at 0.9, which is where the loop below ends.
    _Operation->allowSceneActivation = false;
    const double t0 = Time::unscaledTime();
    while (_Operation->progress < HeldProgress) {
        ShowProgress(_Operation->progress);
        co_await NextFrame();
    }
    ShowProgress(_Operation->progress);
    // Without a fade the alpha is still 0 here, and the switch of scenes must happen behind a
    // fully covered screen.
    SetAlpha(1.0f);
    _State = LoadingState::Holding;
    if (isFade) {
        // Only the rest of the minimum is waited. A load of 0.3 s waits 0.7 s more; one of 1.4 s
        // gives -0.4, which is clamped to no wait.
        float covered = static_cast<float>(Time::unscaledTime() - t0);
        co_await WaitForSecondsRealtime(std::clamp(MinCoveredSeconds - covered, 0.0f, 1.0f));
    }
    _State = LoadingState::Activating;
    _Operation->allowSceneActivation = true;
    // Activation may take more frames, and fading out earlier would uncover a scene that is not
    // finished.
    while (!_Operation->isDone) {
        co_await NextFrame();
    }
    ShowProgress(1.0f);
    co_await FadeOut();
    EndLoading();
}

Sequence LoadingManager::FadeOut() {
    _State = LoadingState::FadingOut;
    // The clamp at 0 ends this loop. When the alpha is already 0, as after a failed load without a
    // fade, it ends without waiting a frame.
    while (Alpha() > 0.0f) {
        co_await NextFrame();
        SetAlpha(Alpha() - FadeSpeed * Time::unscaledDeltaTime());
    }
}

// Each return of Loading passes through here, the failed load included, so the end callback runs
// in all these cases. The state is Idle and the screen is off before the callback: it can then
// start another load without being refused as busy, and the screen that load shows is not switched
// off again.
void LoadingManager::EndLoading() {
    _Operation.reset();
    _State = LoadingState::Idle;
    if (GameObject* screen = _Screen.get()) {
        screen->SetActive(false);
    }
    if (_OnEndLoading) {
        // A copy: the callback may start the next load, which replaces the callbacks.
        Action end = _OnEndLoading;
        end();
    }
}

LoadingManager& LoadingManager::Create(Engine& engine) {
    // A second call gives back the first manager, so building the start-up scene again adds no
    // second screen.
    if (LoadingManager* existing = Instance()) {
        return *existing;
    }
    GameObject& root = engine.CreateObject("LoadingManager");
    auto* manager = root.AddComponent<LoadingManager>();

    GameObject& screen = engine.CreateObject("LoadingManager.Screen", &root.transform());
    screen.AddComponent<Canvas>()->sortingOrder = kScreenSortingOrder;
    screen.AddComponent<UIRect>()->SetStretch();
    auto* group = screen.AddComponent<UICanvasGroup>();

    GameObject& backdrop = engine.CreateObject("LoadingManager.Backdrop", &screen.transform());
    backdrop.AddComponent<UIRect>()->SetStretch();
    // Catches every touch, so nothing under the screen is pressed while it is up.
    backdrop.AddComponent<UIImage>()->color = Color::FromHex(0x1B2838);

    GameObject& title = engine.CreateObject("LoadingManager.Title", &screen.transform());
    title.AddComponent<UIRect>()->SetFixed({0.5f, 0.55f}, {900.0f, 200.0f});
    auto* titleText = title.AddComponent<UIText>();
    titleText->text = "Lapyard";
    titleText->fontSize = 120;
    titleText->bold = true;
    titleText->color = Color::FromHex(0xF4C542);

    GameObject& bar = engine.CreateObject("LoadingManager.Bar", &screen.transform());
    bar.AddComponent<UIRect>()->SetFixed({0.5f, kBarAnchorY}, kBarSize);
    auto* barBack = bar.AddComponent<UIImage>();
    barBack->color = Color::FromHex(0x0E1620);
    // The bar and its fill leave touches to the backdrop, which lies behind them across the whole
    // screen.
    barBack->raycastTarget = false;

    GameObject& fill = engine.CreateObject("LoadingManager.BarFill", &bar.transform());
    fill.AddComponent<UIRect>()->SetStretch(4, 4, 4, 4);
    auto* fillImage = fill.AddComponent<UIImage>();
    fillImage->color = Color::FromHex(0x5FD068);
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillAmount = 0.0f;
    fillImage->raycastTarget = false;

    GameObject& info = engine.CreateObject("LoadingManager.Information", &screen.transform());
    info.AddComponent<UIRect>()->SetFixed({0.5f, kBarAnchorY - 0.04f}, {900.0f, 80.0f});
    auto* infoText = info.AddComponent<UIText>();
    infoText->fontSize = 40;
    infoText->color = Color(1, 1, 1, 0.8f);

    auto* information = screen.AddComponent<UILoadingInformation>();
    information->_TextInformation = infoText;
    information->_ProgressFill = fillImage;

    manager->_CanvasGroup = group;
    manager->_UILoadingInformation = information;
    manager->_Screen = &screen;
    // The screen waits transparent and inactive until Execute turns it on.
    group->alpha = 0.0f;
    screen.SetActive(false);
    return *manager;
}
