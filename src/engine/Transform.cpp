/*
 * Keeps a tree of transforms, storing only local values and deriving world values by walking up
 * the parents. World rotation is the one derived value that is cached, so whatever turns a
 * transform or moves it to another parent has to drop the caches below it. World setters convert
 * into the parent's space first, then store local values. Parent and child links are raw pointers
 * changed in pairs, which keeps both directions in agreement.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace {
// Most objects are neither turned nor scaled against their parent; world values are asked
// for every frame through every level of the hierarchy, so those levels are passed through.
bool IsIdentity(const Quat& q) {
    // The comparison is exact, so a rotation that is merely close to identity still takes the full
    // calculation.
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f;
}

bool IsUnit(const Vec3& s) {
    return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;
}
}  // namespace

Vec3 Transform::position() const {
    return _Parent ? _Parent->TransformPoint(_LocalPosition) : _LocalPosition;
}

void Transform::SetPosition(const Vec3& world) {
    _LocalPosition = _Parent ? _Parent->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    if (!_Parent) {
        return _LocalRotation;
    }
    if (_WorldRotationKnown) {
        return _WorldRotation;
    }
    // This call fills the cache of each non-root ancestor before ours is set. ForgetWorldRotation
    // relies on that order when it stops at a transform that remembers nothing.
    const Quat parent = _Parent->rotation();
    if (IsIdentity(parent)) {
        _WorldRotation = _LocalRotation;
    } else if (IsIdentity(_LocalRotation)) {
        _WorldRotation = parent;
    } else {
        _WorldRotation = (parent * _LocalRotation).Normalized();
    }
    _WorldRotationKnown = true;
    return _WorldRotation;
}

void Transform::SetRotation(const Quat& world) {
    const Quat q = world.Normalized();
    const Quat parent = _Parent ? _Parent->rotation() : Quat::Identity();
    // Takes the parent's turn out of the wanted one: under a parent yawed 90 degrees, a world yaw
    // of 120 is stored as a local yaw of 30.
    ReplaceLocalRotation(IsIdentity(parent) ? q : (parent.Inverse() * q).Normalized());
}

void Transform::ForgetWorldRotation() {
    // A root hands out its local rotation and remembers nothing, but its children may.
    if (_Parent && !_WorldRotationKnown) {
        return;
    }
    ForgetWorldRotationHereAndBelow();
}

void Transform::ForgetWorldRotationHereAndBelow() {
    _WorldRotationKnown = false;
    for (Transform* child : _Children) {
        child->ForgetWorldRotation();
    }
}

Vec3 Transform::lossyScale() const {
    return _Parent ? Vec3::Scale(_Parent->lossyScale(), _LocalScale) : _LocalScale;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    Vec3 dir = worldTarget - position();
    // A target at our own position gives no direction to face, so the rotation stays as it is.
    if (dir.SqrLength() < Mathf::Epsilon) {
        return;
    }
    SetRotation(Quat::LookRotation(dir, up));
}

// Applies scale, then rotation, then position, and passes the result up. Without rotation, x = 1
// under scale 2 and position 5 becomes 2, then 7.
Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = IsUnit(_LocalScale) ? local : Vec3::Scale(_LocalScale, local);
    if (!IsIdentity(_LocalRotation)) {
        p = _LocalRotation * p;
    }
    p = _LocalPosition + p;
    return _Parent ? _Parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first: x = 7 becomes 2 after removing
    // position 5, then 1 after dividing by scale 2.
    Vec3 inParent = _Parent ? _Parent->InverseTransformPoint(world) : world;
    Vec3 offset = inParent - _LocalPosition;
    Vec3 unrotated = IsIdentity(_LocalRotation) ? offset : _LocalRotation.Inverse() * offset;
    if (IsUnit(_LocalScale)) {
        return unrotated;
    }
    // An axis scaled to about zero has lost its coordinate, so it answers 0 instead of dividing by
    // zero.
    auto safeDiv = [](float v, float s) { return std::fabs(s) < Mathf::Epsilon ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, _LocalScale.x), safeDiv(unrotated.y, _LocalScale.y),
            safeDiv(unrotated.z, _LocalScale.z)};
}

// Unlinks both directions and keeps the order of the remaining siblings. Cached rotations are left
// alone; SetParent drops them afterwards.
void Transform::DetachFromParent() {
    if (!_Parent) {
        return;
    }
    auto& siblings = _Parent->_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _Parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing our own descendants keeps the tree free of cycles, on which every walk up the
    // parents would never end.
    if (parent == _Parent || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    bool wasActive = _Owner.activeInHierarchy();
    // World values have to be read before the links change, because they are computed through the
    // old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    _Parent = parent;
    if (parent) {
        parent->_Children.push_back(this);
    }
    ForgetWorldRotationHereAndBelow();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides by the new parent's world scale: a world scale of 2 under a parent of 4 is
        // stored as 0.5. On a parent axis of about zero the world value itself is kept.
        Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        auto safeDiv = [](float v, float s) { return std::fabs(s) < Mathf::Epsilon ? v : v / s; };
        _LocalScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
    }
    _Owner.RefreshActiveInHierarchy();
    bool nowActive = _Owner.activeInHierarchy();
    // Activation is propagated only if the move changed the owner's active state.
    if (wasActive != nowActive) {
        _Owner.PropagateActivation(nowActive);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return _Children[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : _Children) {
        if (child->_Owner.name() == childName) {
            return child;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_Parent) {
        return 0;
    }
    const auto& s = _Parent->_Children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_Parent) {
        return;
    }
    auto& s = _Parent->_Children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the limit is the count of the other siblings. With three
    // children, index 3 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_Parent) {
        SetSiblingIndex(static_cast<int>(_Parent->_Children.size()));
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_Parent) {
        t = t->_Parent;
    }
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so each one counts as a child of itself; nullptr matches nothing.
    for (const Transform* t = this; t; t = t->_Parent) {
        if (t == other) {
            return true;
        }
    }
    return false;
}
