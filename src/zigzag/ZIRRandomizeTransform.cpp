/*
 * Draws angles, scale and one tint once at start and writes them to the local transform and the
 * meshes; without a random source the object stays as built.
 */
#include "zigzag/ZIRRandomizeTransform.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "platform/IRandom.h"

void ZIRRandomizeTransform::Start() {
    if (!engine().HasRandom()) {
        return;
    }
    IRandom& random = engine().random();
    auto draw = [&random](const Vec2& range) { return random.Range(range.x, range.y); };
    // Braces evaluate their entries left to right, so the x, y and z draws leave the random source
    // in a fixed order.
    const Vec3 angles{draw(rotationRangeX), draw(rotationRangeY), draw(rotationRangeZ)};
    transform().SetLocalRotation(Quat::Euler(angles.x, angles.y, angles.z));
    const Vec2& ySpan = uniformScale ? scaleRangeX : scaleRangeY;
    const Vec2& zSpan = uniformScale ? scaleRangeX : scaleRangeZ;
    transform().SetLocalScale({draw(scaleRangeX), draw(ySpan), draw(zSpan)});
    if (colorList.empty()) {
        return;
    }
    const Color colour = colorList[random.Range(0, static_cast<int>(colorList.size()))];
    for (MeshRenderer* look : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        look->material.color = colour;
    }
}
