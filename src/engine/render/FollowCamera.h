// FollowCamera: keeps the camera rig it sits on trailing a target (the player's car).
//
// Every frame (LateUpdate, after the car has moved) the rig eases toward the target plus
// `offset` with SmoothDamp over `smoothTime`; with `followHeight` off the rig keeps its own
// height. Zoom scales the offset (how far back the camera sits) and, on an orthographic
// camera of the same object, its view size; it eases over `zoomTime`. A shake adds a
// random jolt that fades out over its duration, on top of the eased pose, so it never
// pushes the rig off its path. All of it runs on scaled time: a paused game holds still.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class FollowCamera : public Component {
public:
    // Settings.
    Ref<GameObject> target;
    Vec3 offset{0.0f, 10.0f, -8.0f};  // world axes, from the target to the rig
    float smoothTime = 0.15f;
    bool followHeight = true;
    float zoomTime = 0.3f;

    // Operations.
    // Jumps to the target's pose at once (start of a run, after a restart).
    void Snap();
    // 1 is the rest distance; 0.5 twice as close, 2 twice as far.
    void SetZoom(float zoom);
    float zoom() const { return _Zoom; }
    // Jolts of up to `amplitude` world units, fading to nothing over `seconds`.
    void Shake(float amplitude, float seconds);
    bool IsShaking() const { return _ShakeLeft > 0.0f; }
    // Where the rig eases to, without the shake.
    Vec3 goal() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void ApplyZoom();
    Vec3 ShakeOffset(float dt);

    Vec3 _Rest;  // the eased pose, before the shake
    Vec3 _Velocity;
    float _Height = 0.0f;
    float _Zoom = 1.0f;
    float _ZoomGoal = 1.0f;
    float _ZoomVelocity = 0.0f;
    float _BaseOrthographicSize = 0.0f;
    float _ShakeAmplitude = 0.0f;
    float _ShakeDuration = 0.0f;
    float _ShakeLeft = 0.0f;
    bool _Started = false;
};
