/*
 * Finds the main camera and converts points between world, screen and viewport space. Each
 * conversion builds a new projection from ToDraw(), which copies the public fields and the
 * transform's pose. Nothing is cached, so a moved or changed camera counts from the next call.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    return engine ? main(*engine) : nullptr;
}

Camera* Camera::main(const Engine& engine) {
    std::vector<Camera*> cameras = engine.FindObjectsOfType<Camera>();
    for (Camera* c : cameras) {
        if (c->gameObject().CompareTag("MainCamera")) {
            return c;
        }
    }
    // No camera carries the tag, so the first one found stands in.
    return cameras.empty() ? nullptr : cameras.front();
}

CameraDraw Camera::ToDraw() const {
    CameraDraw d;
    d.orthographic = orthographic;
    d.fieldOfView = fieldOfView;
    d.orthographicSize = orthographicSize;
    d.nearClip = nearClipPlane;
    d.farClip = farClipPlane;
    d.position = transform().position();
    d.rotation = transform().rotation();
    d.background = backgroundColor;
    return d;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return Projection().WorldToScreen(world);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return Projection().ScreenToWorld(screen);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    return Projection().WorldToViewport(world);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    return Projection().ViewportToWorld(viewport);
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    // Only x and y choose the ray; the depth in screen.z is ignored, unlike in ScreenToWorldPoint.
    return Projection().ScreenPointToRay(screen.xy());
}
