// SpriteRenderer: a flat picture in the world, facing the camera, centred on its object
// (or on its pivot). Its size is in world units and is multiplied by the object's scale;
// a negative x scale mirrors it like flipX.
#pragma once

#include <string>

#include "engine/render/RenderComponent.h"

class SpriteRenderer : public RenderComponent {
public:
    std::string sprite;  // picture name in the texture library; empty draws a plain rectangle
    Color color = Color::White();
    int sortingOrder = 0;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};  // (0, 0) bottom left, (1, 1) top right
    bool flipX = false;
    Rect uv{0, 0, 1, 1};  // part of the picture shown, (0, 0) at its bottom left; beyond 1 repeats

    void Submit(DrawList& list) const override;
};
