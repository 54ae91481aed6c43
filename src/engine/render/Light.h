// Light: the scene's directional light (the sun), shining along its transform's forward
// axis, plus the ambient light that keeps faces turned away from it visible.
#pragma once

#include "base/DrawList.h"
#include "engine/Component.h"

class Engine;

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient = Color(0.35f, 0.35f, 0.4f);

    // The first enabled light, or null.
    static Light* main();
    static Light* main(const Engine& engine);
    LightDraw ToDraw() const;
};
