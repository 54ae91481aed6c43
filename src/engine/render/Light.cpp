/*
 * Looks up the scene's light through an engine, giving null when there is no current one, and
 * copies its settings plus the transform's forward axis into a draw record.
 */
#include "engine/render/Light.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

Light* Light::main() {
    Engine* engine = Engine::Current();
    return engine ? main(*engine) : nullptr;
}

Light* Light::main(const Engine& engine) {
    return engine.FindObjectOfType<Light>();
}

LightDraw Light::ToDraw() const {
    LightDraw d;
    d.direction = transform().forward();
    d.color = color;
    d.intensity = intensity;
    d.ambient = ambient;
    return d;
}
