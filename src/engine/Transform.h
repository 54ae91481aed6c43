// Transform: position, rotation and scale of a GameObject relative to its parent.
// World values are computed through the parent chain on request.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _Owner; }

    // Local values.
    Vec3 localPosition() const { return _LocalPosition; }
    void SetLocalPosition(const Vec3& p) { _LocalPosition = p; }
    Quat localRotation() const { return _LocalRotation; }
    void SetLocalRotation(const Quat& q) { ReplaceLocalRotation(q.Normalized()); }
    Vec3 localEulerAngles() const { return _LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& deg) { ReplaceLocalRotation(Quat::Euler(deg)); }
    Vec3 localScale() const { return _LocalScale; }
    void SetLocalScale(const Vec3& s) { _LocalScale = s; }

    // World values.
    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(Quat::Euler(deg)); }
    // Product of the scales up the chain (ignores skew from rotated parents).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vec3& eulerDeg) {
        ReplaceLocalRotation((_LocalRotation * Quat::Euler(eulerDeg)).Normalized());
    }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3::Up());

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    // Hierarchy.
    Transform* parent() const { return _Parent; }
    // Keeps the world position, rotation and scale when `worldPositionStays`.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _Children; }
    int childCount() const { return static_cast<int>(_Children.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    void DetachFromParent();
    void ReplaceLocalRotation(const Quat& q) {
        _LocalRotation = q;
        ForgetWorldRotation();
    }
    // Drops the remembered world rotation here and below. Anything that remembers it has a
    // parent that remembers its own, so a subtree already forgotten needs no walk.
    void ForgetWorldRotation();
    // The same, walking on also where nothing is remembered here: for a change of parent,
    // after which a former root (which remembers nothing) may have children that do.
    void ForgetWorldRotationHereAndBelow();

    GameObject& _Owner;
    Transform* _Parent = nullptr;
    std::vector<Transform*> _Children;
    Vec3 _LocalPosition;
    Quat _LocalRotation;
    Vec3 _LocalScale = Vec3::One();
    // The world rotation as rotation() last worked it out, kept until this or a parent
    // turns or the parent changes: moving a car asks for its parent's every frame.
    mutable Quat _WorldRotation;
    mutable bool _WorldRotationKnown = false;
};
