#include "engine/tween/TweenTarget.h"

#include "engine/GameObject.h"

// Keyed by the complete object, so that every pointer type to one object finds its tweens.
TweenTarget::TweenTarget(const Object* object)
    : key(object ? dynamic_cast<const void*>(object) : nullptr),
      life(object ? object->LifeToken() : std::weak_ptr<void>{}),
      tracked(object != nullptr) {}

TweenTarget::TweenTarget(const Transform* transform)
    : key(transform),
      life(transform ? transform->gameObject().LifeToken() : std::weak_ptr<void>{}),
      tracked(transform != nullptr) {}
