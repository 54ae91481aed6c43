/*
 * Converts points between world, camera, screen and viewport space for one camera. The constructor
 * cleans the camera values once, so the methods can divide by the focal length and the half height
 * without testing them. World points pass through ToView, then ViewToNdc, then the pixel scaling;
 * ScreenToWorld undoes those steps in reverse. The viewport and ray methods are built on top of
 * these two.
 */
#include "base/ViewProjection.h"

#include <cmath>

namespace {
constexpr float kMinFov = 1.0f;
constexpr float kMaxFov = 179.0f;
constexpr float kMinOrthoSize = 1e-4f;
}  // namespace

ViewProjection::ViewProjection(const CameraDraw& camera)
    : _Camera(camera), _InverseRotation(camera.rotation.Normalized().Inverse()) {
    // Stored normalised, like the inverse above, so that FromView undoes ToView.
    _Camera.rotation = camera.rotation.Normalized();
    float fov = Mathf::Clamp(camera.fieldOfView, kMinFov, kMaxFov);
    // A field of 60 degrees gives 1 / tan(30°), about 1.73. The clamp keeps out 0, which would
    // divide by zero, and 180, where the tangent blows up.
    _Focal = 1.0f / std::tan(fov * 0.5f * Mathf::Deg2Rad);
    // A negative size loses its sign and zero becomes 1e-4, which keeps later divisions finite.
    _Camera.orthographicSize = std::max(std::fabs(camera.orthographicSize), kMinOrthoSize);
}

Vec3 ViewProjection::ViewToNdc(const Vec3& view) const {
    if (_Camera.orthographic) {
        float size = _Camera.orthographicSize;
        return {view.x / (size * ReferenceScreen::Aspect), view.y / size, view.z};
    }
    // A point this close to the eye or behind it cannot be divided by its depth. It comes back at
    // the middle of the screen, so check z before using x and y.
    if (view.z <= Mathf::Epsilon) {
        return {0, 0, view.z};
    }
    return {view.x * _Focal / (ReferenceScreen::Aspect * view.z), view.y * _Focal / view.z, view.z};
}

Vec3 ViewProjection::WorldToScreen(const Vec3& world) const {
    Vec3 ndc = ViewToNdc(ToView(world));
    // The y axis flips here: ndc y 1 becomes pixel 0, and -1 becomes 1920.
    return {(ndc.x + 1.0f) * 0.5f * ReferenceScreen::Width,
            (1.0f - ndc.y) * 0.5f * ReferenceScreen::Height, ndc.z};
}

Vec3 ViewProjection::ScreenToWorld(const Vec3& screen) const {
    float ndcX = screen.x / ReferenceScreen::Width * 2.0f - 1.0f;
    float ndcY = 1.0f - screen.y / ReferenceScreen::Height * 2.0f;
    float depth = screen.z;
    Vec3 view;
    if (_Camera.orthographic) {
        float size = _Camera.orthographicSize;
        view = {ndcX * size * ReferenceScreen::Aspect, ndcY * size, depth};
    } else {
        // At depth 0 all pixels collapse onto the camera position.
        view = {ndcX * ReferenceScreen::Aspect * depth / _Focal, ndcY * depth / _Focal, depth};
    }
    return FromView(view);
}

Vec3 ViewProjection::WorldToViewport(const Vec3& world) const {
    Vec3 s = WorldToScreen(world);
    return {s.x / ReferenceScreen::Width, 1.0f - s.y / ReferenceScreen::Height, s.z};
}

Vec3 ViewProjection::ViewportToWorld(const Vec3& viewport) const {
    return ScreenToWorld({viewport.x * ReferenceScreen::Width,
                          (1.0f - viewport.y) * ReferenceScreen::Height, viewport.z});
}

Ray ViewProjection::ScreenPointToRay(Vec2 screen) const {
    Vec3 nearPoint = ScreenToWorld({screen.x, screen.y, _Camera.nearClip});
    if (_Camera.orthographic) {
        return Ray(nearPoint, forward());
    }
    Vec3 unitDepth = ScreenToWorld({screen.x, screen.y, 1.0f});
    return Ray(nearPoint, unitDepth - _Camera.position);
}

float ViewProjection::PixelsPerUnit(float depth) const {
    if (_Camera.orthographic) {
        return ReferenceScreen::Height * 0.5f / _Camera.orthographicSize;
    }
    if (depth <= Mathf::Epsilon) {
        return 0.0f;
    }
    // With a focal length of 1 and depth 10 this gives 960 / 10 = 96 pixels per unit.
    return ReferenceScreen::Height * 0.5f * _Focal / depth;
}

float ViewProjection::ClipDistance(int plane, const Vec3& view, float guard) const {
    float halfW = 0.0f;
    float halfH = 0.0f;
    if (_Camera.orthographic) {
        halfH = guard * _Camera.orthographicSize;
        halfW = halfH * ReferenceScreen::Aspect;
    } else {
        // Behind the eye both half extents turn negative for a positive guard, so a point there
        // cannot be inside left and right at once.
        halfH = guard * view.z / _Focal;
        halfW = halfH * ReferenceScreen::Aspect;
    }
    switch (plane) {
        case 0:
            return view.z - _Camera.nearClip;
        case 1:
            return _Camera.farClip - view.z;
        case 2:
            return halfW + view.x;
        case 3:
            return halfW - view.x;
        case 4:
            return halfH + view.y;
        default:
            return halfH - view.y;
    }
}
