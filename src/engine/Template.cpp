/*
 * Runs the stored builder for each copy, handing out its object's address.
 */
#include "engine/Template.h"

#include "engine/GameObject.h"

GameObject* Template::Instantiate(Engine& engine, Transform* parent) const {
    if (!_Builder) {
        return nullptr;
    }
    return &_Builder(engine, parent);
}
