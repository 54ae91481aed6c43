// Camera: the eye the world is drawn through.
//
// Screen points are reference pixels of the 1080×1920 portrait screen, x right and y down
// (the same pixels the pointer reports), with z the distance in front of the camera.
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
// The camera looks along its transform's forward (+z) axis.
#pragma once

#include "base/DrawList.h"
#include "base/Ray.h"
#include "base/ViewProjection.h"
#include "engine/Component.h"

class Engine;

class Camera : public Component {
public:
    bool orthographic = true;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 9.6f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::FromHex(0x1E2A38);

    // The enabled camera on an object tagged "MainCamera", else the first enabled camera;
    // null when there is none (or no engine is running).
    static Camera* main();
    static Camera* main(const Engine& engine);

    float aspect() const { return ReferenceScreen::Aspect; }
    float pixelWidth() const { return ReferenceScreen::Width; }
    float pixelHeight() const { return ReferenceScreen::Height; }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;

    CameraDraw ToDraw() const;
    ViewProjection Projection() const { return ViewProjection(ToDraw()); }
};
