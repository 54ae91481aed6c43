/*
 * Moves the race camera from several sources that all write the same transform. Record takes the
 * offset, view and angles once, when both car and camera are known, and the follow in LateUpdate
 * does nothing before that. Lane slides, the shake and the crash zoom run as sequences beside the
 * follow, each changing the current position or angles instead of restoring a stored one. A change
 * to Playing puts the recorded view and angles back.
 */
#include "racing/CameraController.h"

#include <cmath>

#include "base/SmoothDamp.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/sequence/Waits.h"
#include "platform/IRandom.h"
#include "racing/GameManagerRacing.h"
#include "racing/PlayerController.h"

namespace {
constexpr float kLooseSmoothTime = 0.5f;
constexpr float kTiltRate = 0.8f;

// Without a race manager the state reads as Prepare, so the follow rests and a slide makes no
// step.
GameState CurrentState() {
    const GameManagerRacing* game = GameManagerRacing::Instance();
    return game ? game->gameState() : GameState::Prepare;
}
}  // namespace

float CameraController::ZoomedFov(float start, float goal) {
    float fov = start;
    // From 60 to 40 this takes ten steps and ends at 40; from 61 it passes 41 and ends at 39. A
    // start not above the goal comes back unchanged.
    while (fov > goal) {
        fov -= ZoomStepDegrees;
    }
    return fov;
}

void CameraController::SetTargetPlayer(GameObject& target) {
    playerTransform = &target;
    // Before Start there is no camera yet, and Start records instead. A later target keeps the
    // first recorded offset, since recording again could capture a camera already moved or zoomed.
    if (mainCam && !_Recorded) {
        Record();
    }
}

void CameraController::Start() {
    mainCam = GetComponent<Camera>();
    _StateListener = GameManagerRacing::GameStateChanged.Subscribe(
        [this](GameState now, GameState before) { OnStateChanged(now, before); });
    _DiedListener = PlayerController::PlayerDied.Subscribe([this] {
        // CrashZoom goes on until a run is being played, so a second death meanwhile must not
        // start another one that would narrow and tilt at double rate.
        if (!_Zoom.IsRunning()) {
            _Zoom = StartSequence(CrashZoom());
        }
    });
    if (playerTransform) {
        Record();
    }
}

void CameraController::OnDestroy() {
    GameManagerRacing::GameStateChanged.Unsubscribe(_StateListener);
    PlayerController::PlayerDied.Unsubscribe(_DiedListener);
}

void CameraController::Record() {
    const GameObject* car = playerTransform.get();
    Camera* eye = mainCam.get();
    if (!car || !eye) {
        return;
    }
    _Recorded = true;
    defaultFOV = eye->fieldOfView;
    defaultPlayerInViewport = eye->WorldToViewportPoint(car->transform().position());
    defaultEulerAngles = transform().localEulerAngles();
    // Camera minus car: LateUpdate adds this to the car's position to get the point it heads for.
    originalDistance = transform().position() - car->transform().position();
}

void CameraController::OnStateChanged(GameState now, GameState) {
    if (now != GameState::Playing || !_Recorded) {
        return;
    }
    if (Camera* eye = mainCam.get()) {
        eye->fieldOfView = defaultFOV;
    }
    transform().SetLocalEulerAngles(defaultEulerAngles);
}

void CameraController::LateUpdate() {
    const GameObject* car = playerTransform.get();
    if (!car || !_Recorded) {
        return;
    }
    const GameState state = CurrentState();
    // Tested before `always`, so the follow setting cannot override the stop after a win.
    if (state == GameState::GameSuccess) {
        return;
    }
    const GameManagerRacing* game = GameManagerRacing::Instance();
    const bool always = game && game->cameraAlwaysfollowPlayer;
    if (state != GameState::Playing && !always) {
        return;
    }
    const float smoothing = state == GameState::Playing ? smoothTime : kLooseSmoothTime;
    // `velocity` is carried from frame to frame by the smoothing and must not be reset or shared
    // with another movement.
    transform().SetPosition(Mathf::SmoothDamp(transform().position(),
                                              car->transform().position() + originalDistance,
                                              velocity, smoothing, Time::deltaTime()));
}

// ---- Slide ----------------------------------------------------------------------------------

void CameraController::MoveLeft() {
    StartSequence(Slide(-GameManagerRacing::LaneStep));
}

void CameraController::MoveRight() {
    StartSequence(Slide(GameManagerRacing::LaneStep));
}

Sequence CameraController::Slide(float dx) {
    // Rounding removes the small remainder the smoothing leaves in x, so the lane limit below is
    // tested against a whole number.
    const float start = PlayerController::RoundHalfEven(transform().position().x);
    const float end = start + dx;
    if (end < -GameManagerRacing::OuterLane || end > GameManagerRacing::OuterLane) {
        co_return;
    }
    const GameManagerRacing* game = GameManagerRacing::Instance();
    const float length = game ? game->turnTime : 0.2f;
    float t = 0.0f;
    while (t < length && CurrentState() == GameState::Playing) {
        t += Time::deltaTime();
        Vec3 p = transform().position();
        // Only x is written; y and z stay as the follow left them. The cap at 1 makes a long last
        // frame land on `end` and not beyond it.
        p.x = start + (end - start) * std::min(t / length, 1.0f);
        transform().SetPosition(p);
        co_await NextFrame();
    }
}

// ---- Crash ----------------------------------------------------------------------------------

void CameraController::ShakeCamera() {
    const bool running = currentShakeDuration > 0.0f;
    // A crash during a shake only refills the time, so one sequence does all the shaking. With the
    // defaults a shake lasts about a third of a second: 0.1 drained at 0.3 a second.
    currentShakeDuration = shakeDuration;
    if (!running) {
        StartSequence(Shake());
    }
}

Sequence CameraController::Shake() {
    IRandom& random = engine().random();
    while (currentShakeDuration > 0.0f) {
        originalPos = transform().position();
        Vec3 jolt;
        // Draws again until the point lies inside the unit sphere, so no direction is favoured and
        // the jolt is never longer than `shakeAmount`. A plain draw from the cube could reach 1.73
        // times that in its corners.
        do {
            jolt = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                    random.Range(-1.0f, 1.0f)};
        } while (jolt.SqrLength() > 1.0f);
        transform().SetPosition(originalPos + jolt * shakeAmount);
        currentShakeDuration -= Time::deltaTime() * decreaseFactor;
        co_await NextFrame();
        // The jolt is undone before the next one: the follow moves from where it was.
        transform().SetPosition(transform().position() - jolt * shakeAmount);
    }
    currentShakeDuration = 0.0f;
}

Sequence CameraController::CrashZoom() {
    // 2° of view each thirtieth of a second, down to the first value not above the goal.
    float steps = 0.0f;
    while (mainCam && mainCam->fieldOfView > zoomInFov) {
        co_await NextFrame();
        // Counts time in thirtieths of a second and keeps the fraction. At 60 frames a second each
        // frame adds 0.5, so the view narrows every second frame; at 15 it narrows twice a frame.
        steps += Time::deltaTime() * TunedFrameRate;
        while (steps >= 1.0f && mainCam && mainCam->fieldOfView > zoomInFov) {
            mainCam->fieldOfView -= ZoomStepDegrees;
            steps -= 1.0f;
        }
    }
    // Then the camera leans toward the tumbling car until a new run begins.
    while (CurrentState() != GameState::Playing) {
        const GameObject* car = playerTransform.get();
        Camera* eye = mainCam.get();
        if (car && eye) {
            const float y = eye->WorldToViewportPoint(car->transform().position()).y;
            Vec3 angles = transform().localEulerAngles();
            // The lean is proportional to how far the car has left its recorded height in the
            // view. A car 0.1 of the view too low adds 0.1 * 0.8 * 30 = 2.4 degrees a second.
            angles.x +=
                (defaultPlayerInViewport.y - y) * kTiltRate * TunedFrameRate * Time::deltaTime();
            transform().SetLocalEulerAngles(angles);
        }
        co_await NextFrame();
    }
}
