// TweenTarget: what a tween animates, used as the key for "kill or complete every tween
// of this target", and, for engine objects, the way a tween notices that its object died.
//
// A Transform stands for its GameObject's life; any Object (components, game objects)
// for its own. A bare pointer is only a key: its tweens are not killed on their own.
#pragma once

#include <cstddef>
#include <memory>

class Object;
class Transform;

struct TweenTarget {
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}              // NOLINT: no target
    TweenTarget(const void* key) : key(key) {}  // NOLINT: a bare key
    TweenTarget(const Object* object);          // NOLINT: tracks the object's life
    TweenTarget(const Transform* transform);    // NOLINT: tracks its object's life
    TweenTarget(const void* key, std::weak_ptr<void> life)
        : key(key), life(std::move(life)), tracked(true) {}

    // False once the tracked object has been destroyed.
    bool Alive() const { return !tracked || !life.expired(); }

    const void* key = nullptr;
    std::weak_ptr<void> life;
    bool tracked = false;
};
