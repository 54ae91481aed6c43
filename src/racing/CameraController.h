// CameraController: the race's camera. It follows the car at the offset it starts with,
// smoothed; slides sideways with a lane change; shakes on a crash; and after a crash
// slowly narrows its view and tilts to keep the wrecked car in frame.
//
// It follows in Playing (smoothing `smoothTime`) and, when the race's
// `cameraAlwaysfollowPlayer` is set, in the other states too with 0.5 s smoothing; never
// in GameSuccess, where the car drives away from it. The crash zoom and tilt were tuned
// at 30 frames a second (2° of view a frame): they run at that rate in time.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "racing/GameState.h"

class Camera;

class CameraController : public Component {
public:
    static constexpr float TunedFrameRate = 30.0f;
    static constexpr float ZoomStepDegrees = 2.0f;

    // ---- Settings -------------------------------------------------------------------------
    Ref<GameObject> playerTransform;
    float smoothTime = 0.1f;
    float shakeDuration = 0.1f;
    float shakeAmount = 0.2f;
    float decreaseFactor = 0.3f;
    float zoomInFov = 40.0f;

    // ---- Recorded at start ----------------------------------------------------------------
    Vec3 originalDistance;
    float defaultFOV = 60.0f;
    Vec3 defaultPlayerInViewport;
    Vec3 defaultEulerAngles;
    Vec3 velocity;
    Vec3 originalPos;
    float currentShakeDuration = 0.0f;
    Ref<Camera> mainCam;

    // ---- Operations -----------------------------------------------------------------------
    void SetTargetPlayer(GameObject& target);
    void MoveLeft();
    void MoveRight();
    void ShakeCamera();

    // The field of view the zoom reaches from `start`: the first value not above `goal`
    // in steps of 2°.
    static float ZoomedFov(float start, float goal);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Record();
    void OnStateChanged(GameState now, GameState before);
    Sequence Slide(float dx);
    Sequence Shake();
    Sequence CrashZoom();

    int _StateListener = 0;
    int _DiedListener = 0;
    bool _Recorded = false;
    SequenceHandle _Zoom;
};
