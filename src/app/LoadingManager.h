// LoadingManager: changes scenes behind the loading screen. It lives for the whole
// process (the screen must outlast the scene it covers).
//
// Execute: the screen is shown and fades in (about 0.2 s), the begin callback runs once,
// the scene loads in the background with its activation held back while the progress bar
// fills, the screen stays fully covered until at least one second after the load began,
// then the scene is activated, the screen fades out and the end callback runs.
// Fades and the hold run on real time, so a load also finishes while the game is paused.
//
// States: Idle → FadingIn → Loading → Holding → Activating → FadingOut → Idle.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/sequence/Sequence.h"
#include "foundation/Singleton.h"

class AsyncOperation;
class Engine;
class GameObject;
class UICanvasGroup;
class UILoadingInformation;

class LoadingManager : public Singleton<LoadingManager> {
public:
    using Action = std::function<void()>;
    enum class LoadingState { Idle, FadingIn, Loading, Holding, Activating, FadingOut };

    static constexpr float FadeSpeed = 5.0f;          // alpha per second
    static constexpr float MinCoveredSeconds = 1.0f;  // from the start of the load
    static constexpr float HeldProgress = 0.9f;

    Ref<UICanvasGroup> _CanvasGroup;
    Ref<UILoadingInformation> _UILoadingInformation;  // optional
    Action _OnBeginLoading;
    Action _OnEndLoading;

    LoadingManager();

    void Execute(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen,
                 const std::string& message);
    void RegisterEvent(Action onBegin, Action onEnd);

    LoadingState State() const { return _State; }
    bool IsLoading() const { return _State != LoadingState::Idle; }
    float Alpha() const;
    // The background load's progress (0 … 1), 0 when none is running.
    float Progress() const;
    bool IsScreenShown() const;

    // The persistent loading manager with its screen (a canvas above everything else).
    static LoadingManager& Create(Engine& engine);

private:
    Sequence Loading(std::string scene, bool isFade, bool isUseSplashScreen);
    Sequence FadeOut();
    void SetAlpha(float alpha);
    void ShowProgress(float progress);
    void RunBegin();
    void EndLoading();

    Ref<GameObject> _Screen;
    std::shared_ptr<AsyncOperation> _Operation;
    LoadingState _State = LoadingState::Idle;
    SequenceHandle _Sequence;
};
