/*
 * Moves the rig in two eased layers each frame: the zoom first, then the resting pose toward a
 * goal that already uses the new zoom. The resting pose feeds the next step, while the shake is
 * added only to what is written to the transform. Start records the height and view size that
 * later frames build on, then snaps.
 */
#include "engine/render/FollowCamera.h"

#include <algorithm>

#include "base/SmoothDamp.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "platform/IRandom.h"

void FollowCamera::Start() {
    _Height = transform().position().y;
    if (Camera* camera = gameObject().GetComponent<Camera>()) {
        _BaseOrthographicSize = camera->orthographicSize;
    }
    _Started = true;
    Snap();
}

Vec3 FollowCamera::goal() const {
    GameObject* followed = target.get();
    // With no target the goal is the resting pose itself, so the rig is given nowhere new to go.
    if (!followed) {
        return _Rest;
    }
    Vec3 at = followed->transform().position() + offset * _Zoom;
    if (!followHeight) {
        at.y = _Height;
    }
    return at;
}

void FollowCamera::Snap() {
    if (!_Started) {
        _Height = transform().position().y;
    }
    // The zoom has to settle before goal() is called, because the offset is scaled by it; clearing
    // both velocities keeps old motion from leaking into the next frame.
    _Zoom = _ZoomGoal;
    _ZoomVelocity = 0.0f;
    _Rest = target ? goal() : transform().position();
    _Velocity = {};
    _ShakeLeft = 0.0f;
    ApplyZoom();
    transform().SetPosition(_Rest);
}

void FollowCamera::SetZoom(float zoom) {
    _ZoomGoal = std::max(zoom, 0.01f);
}

void FollowCamera::Shake(float amplitude, float seconds) {
    if (seconds <= 0.0f || amplitude <= 0.0f) {
        return;
    }
    _ShakeAmplitude = amplitude;
    _ShakeDuration = seconds;
    _ShakeLeft = seconds;
}

void FollowCamera::LateUpdate() {
    float dt = Time::deltaTime();
    if (dt <= 0.0f) {
        return;
    }
    _Zoom = Mathf::SmoothDamp(_Zoom, _ZoomGoal, _ZoomVelocity, zoomTime, dt);
    ApplyZoom();
    _Rest = Mathf::SmoothDamp(_Rest, goal(), _Velocity, smoothTime, dt);
    transform().SetPosition(_Rest + ShakeOffset(dt));
}

void FollowCamera::ApplyZoom() {
    Camera* camera = gameObject().GetComponent<Camera>();
    // Scaling from the recorded base, not the current size, keeps repeated calls from compounding.
    // The base stays 0 until Start finds a camera, and then nothing is scaled.
    if (camera && camera->orthographic && _BaseOrthographicSize > 0.0f) {
        camera->orthographicSize = _BaseOrthographicSize * _Zoom;
    }
}

Vec3 FollowCamera::ShakeOffset(float dt) {
    if (_ShakeLeft <= 0.0f) {
        return {};
    }
    _ShakeLeft = std::max(0.0f, _ShakeLeft - dt);
    // Linear fade: amplitude 2 over 1 second with 0.25 seconds left gives 0.5. The time is reduced
    // first, so the last frame of a shake adds nothing.
    float strength = _ShakeAmplitude * (_ShakeLeft / _ShakeDuration);
    if (!engine().HasRandom() || strength <= 0.0f) {
        return {};
    }
    IRandom& random = engine().random();
    return Vec3{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)} *
           strength;
}
