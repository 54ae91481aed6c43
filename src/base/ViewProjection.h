// ViewProjection: how a camera maps the world onto the reference screen, shared by the
// Camera component (touch → world) and the renderer (world → pixels) so both always agree.
//
// Screen points are reference pixels of the 1080×1920 portrait canvas, x right, y down,
// and z the distance in front of the camera along its forward axis. Viewport points run
// from (0, 0) at the bottom left to (1, 1) at the top right.
#pragma once

#include "base/DrawList.h"
#include "base/Math.h"
#include "base/Ray.h"
#include "base/ReferenceScreen.h"

class ViewProjection {
public:
    explicit ViewProjection(const CameraDraw& camera);

    const CameraDraw& camera() const { return _Camera; }
    Vec3 forward() const { return _Camera.rotation * Vec3::Forward(); }

    // World ↔ camera space (x right, y up, z forward).
    Vec3 ToView(const Vec3& world) const { return _InverseRotation * (world - _Camera.position); }
    Vec3 FromView(const Vec3& view) const { return _Camera.position + _Camera.rotation * view; }

    // Camera space → normalised device coordinates in [−1, 1] (y up), z kept as depth.
    // Perspective points at or behind the eye come back with depth ≤ 0.
    Vec3 ViewToNdc(const Vec3& view) const;

    Vec3 WorldToScreen(const Vec3& world) const;
    Vec3 ScreenToWorld(const Vec3& screen) const;
    Vec3 WorldToViewport(const Vec3& world) const;
    Vec3 ViewportToWorld(const Vec3& viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    // Reference pixels per world unit for something `depth` in front of the camera.
    float PixelsPerUnit(float depth) const;

    // The six faces of the view volume (near, far, left, right, bottom, top), widened
    // sideways by `guard` (1 is the exact edge of the screen): how far inside face `plane`
    // a camera-space point lies, negative outside. Geometry is cut along these before it
    // is projected.
    static constexpr int ClipPlaneCount = 6;
    float ClipDistance(int plane, const Vec3& view, float guard) const;

private:
    CameraDraw _Camera;
    Quat _InverseRotation;
    float _Focal = 1.0f;  // 1 / tan(fov / 2)
};
