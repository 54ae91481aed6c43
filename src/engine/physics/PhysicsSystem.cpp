/*
 * Keeps a physics world in step with the registered colliders and rigidbodies, and carries motion
 * and contacts back to them. Refresh groups colliders by rigidbody, makes a plan for each body and
 * compares it with the record of the body already built, so an unchanged body is kept and a
 * changed one replaced. FixedStep refreshes, pushes poses in, steps the world, pulls poses out and
 * delivers the pair events; AfterFixedSteps then eases the shown poses. _Records holds what each
 * body was built from, and _ByOwner finds a body by its rigidbody or collider. Registering only
 * marks the set dirty, so queries refresh first when needed.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The contact hooks are protected so that game code cannot call them by mistake; the
// physics system is the one caller that must, and reaches them through a derived class.
struct ContactHooks : Component {
    // Naming a hook through ContactHooks gives access to the protected member, yet the pointer has
    // the type of a Component member, so it can be applied to a component that is no ContactHooks.
    static void Trigger(PairPhase phase, Component& c, Collider& other) {
        switch (phase) {
            case PairPhase::Begin:
                (c.*&ContactHooks::OnTriggerEnter)(other);
                break;
            case PairPhase::Stay:
                (c.*&ContactHooks::OnTriggerStay)(other);
                break;
            case PairPhase::End:
                (c.*&ContactHooks::OnTriggerExit)(other);
                break;
        }
    }
    static void Contact(PairPhase phase, Component& c, const Collision& collision) {
        switch (phase) {
            case PairPhase::Begin:
                (c.*&ContactHooks::OnCollisionEnter)(collision);
                break;
            case PairPhase::Stay:
                (c.*&ContactHooks::OnCollisionStay)(collision);
                break;
            case PairPhase::End:
                (c.*&ContactHooks::OnCollisionExit)(collision);
                break;
        }
    }
};

PhysicsPose PoseOf(const Transform& t) {
    return {t.position(), t.rotation()};
}

// Mesh data is compared by address and length, not point by point; the version in SameStructure
// catches new data at an old address. The local pose is left out because Apply can change it
// without a rebuild.
bool SameShape(const ShapeDesc& a, const ShapeDesc& b) {
    return a.type == b.type && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.height == b.height && a.meshScale == b.meshScale &&
           a.vertices.data() == b.vertices.data() && a.vertices.size() == b.vertices.size() &&
           a.indices.data() == b.indices.data() && a.indices.size() == b.indices.size();
}

// Calls `notify` on every component of the objects that hear about `side`: the collider's
// object and, when another, its rigidbody's object.
template <class F>
void ForEachListener(Collider& collider, Rigidbody* rigidbody, F&& notify) {
    // The second slot stays null when the rigidbody sits on the collider's own object, so that
    // object is not told twice.
    GameObject* objects[2] = {&collider.gameObject(), nullptr};
    if (rigidbody && &rigidbody->gameObject() != objects[0]) {
        objects[1] = &rigidbody->gameObject();
    }
    for (GameObject* object : objects) {
        if (!object) {
            continue;
        }
        // Components added by a notice wait for the next one.
        const size_t count = object->components().size();
        // The size is read again each round because a notice may change the list. With 3
        // components at the start, a notice that adds one still ends the loop at 3, and a notice
        // that removes one ends it at 2.
        for (size_t i = 0; i < count && i < object->components().size(); ++i) {
            // An earlier notice may have switched the object off.
            if (!object->activeInHierarchy() || object->IsDestroyed()) {
                break;
            }
            Component& c = *object->components()[i];
            c.engine().Guarded([&] { notify(c); });
        }
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(IPhysicsWorld& world) : _World(world) {}

// The world is held by reference and used here, so it must outlive this system. Components may
// outlive it too: clearing their back pointers keeps a later Collider::OnDisable from calling into
// a system that is gone.
PhysicsSystem::~PhysicsSystem() {
    for (auto& [id, record] : _Records) {
        _World.DestroyBody(id);
    }
    for (Rigidbody* r : _Rigidbodies) {
        r->_System = nullptr;
        r->_Body = kNoPhysicsBody;
    }
    for (Collider* c : _Colliders) {
        c->_System = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

void PhysicsSystem::Register(Rigidbody& body) {
    // A second call changes nothing, so the list holds no duplicates.
    if (body._System == this) {
        return;
    }
    body._System = this;
    _Rigidbodies.push_back(&body);
    // The body itself is built at the next refresh, once the colliders that belong to it are
    // known.
    _Dirty = true;
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    if (body._System != this) {
        return;
    }
    std::erase(_Rigidbodies, &body);
    // The ids are gathered first because DestroyRecord erases from the map being walked. Followers
    // name the rigidbody in their plans too, so its separate trigger bodies go with it. The
    // colliders stay registered, and the next refresh hands them to a rigidbody further up or
    // makes them static.
    std::vector<PhysicsBodyId> gone;
    for (const auto& [id, record] : _Records) {
        if (record.plan.rigidbody == &body) {
            gone.push_back(id);
        }
    }
    for (PhysicsBodyId id : gone) {
        DestroyRecord(id);
    }
    body._System = nullptr;
    body._Body = kNoPhysicsBody;
    _Dirty = true;
}

void PhysicsSystem::Register(Collider& collider) {
    if (collider._System == this) {
        return;
    }
    collider._System = this;
    _Colliders.push_back(&collider);
    _Dirty = true;
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider._System != this) {
        return;
    }
    std::erase(_Colliders, &collider);
    // Finds a body made for this collider alone, static or follower. A collider that is one shape
    // of a rigidbody's body is not an owner and is dealt with below.
    if (auto owned = _ByOwner.find(&collider); owned != _ByOwner.end()) {
        DestroyRecord(owned->second);
    }
    // A rigidbody's body is reshaped at the next refresh, keeping its motion; until then
    // nothing may reach the collider through it.
    for (auto& [id, record] : _Records) {
        for (ShapePlan& shape : record.plan.shapes) {
            if (shape.collider == &collider) {
                // The slot is blanked, not erased, so the world's shape indices still match the
                // plan. Resolve turns a blank slot away, and SameStructure sees the difference at
                // the next refresh and has the body rebuilt.
                shape.collider = nullptr;
            }
        }
    }
    collider._System = nullptr;
    _Dirty = true;
}

PhysicsBodyId PhysicsSystem::BodyOf(const Rigidbody& body) {
    if (body._System != this) {
        return kNoPhysicsBody;
    }
    // A rigidbody registered a moment ago has no body yet; this builds it before the id is read.
    RefreshIfDirty();
    return body._Body;
}

// Walks from the collider's own object up through its parents, and the nearest match wins. A
// rigidbody not registered here is passed over, so the next one above it takes the collider.
Rigidbody* PhysicsSystem::AttachedRigidbody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* r = dynamic_cast<Rigidbody*>(c.get());
            if (r && r->_System == this) {
                return r;
            }
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Bodies from components
// ---------------------------------------------------------------------------

void PhysicsSystem::RefreshIfDirty() {
    if (_Dirty) {
        Refresh();
    }
}

void PhysicsSystem::Refresh() {
    _Dirty = false;
    // Apply stamps the bodies it keeps or builds with this number, and an older number marks a
    // leftover. A static collider that becomes a solid shape of a rigidbody, for example, is now
    // part of that body, so its former body keeps the old number and is removed below.
    ++_Generation;
    GroupColliders();
    for (size_t i = 0; i < _Rigidbodies.size(); ++i) {
        PlanRigidbody(i);
    }
    for (Collider* c : _Statics) {
        PlanSingle(Role::Static, nullptr, *c);
    }
    // Whatever no plan asked for any more leaves the world.
    std::vector<PhysicsBodyId> unwanted;
    for (const auto& [id, record] : _Records) {
        if (record.generation != _Generation) {
            unwanted.push_back(id);
        }
    }
    for (PhysicsBodyId id : unwanted) {
        DestroyRecord(id);
    }
}

void PhysicsSystem::GroupColliders() {
    // Positions in _Rigidbodies shift when one is unregistered, so the index is rebuilt on every
    // refresh.
    _IndexOf.clear();
    for (size_t i = 0; i < _Rigidbodies.size(); ++i) {
        _IndexOf[_Rigidbodies[i]] = i;
    }
    // The inner lists are cleared, not replaced, so they keep their room between refreshes.
    _Solids.resize(_Rigidbodies.size());
    _Triggers.resize(_Rigidbodies.size());
    for (size_t i = 0; i < _Rigidbodies.size(); ++i) {
        _Solids[i].clear();
        _Triggers[i].clear();
    }
    _Statics.clear();
    for (Collider* c : _Colliders) {
        Rigidbody* r = AttachedRigidbody(*c);
        if (!r) {
            _Statics.push_back(c);
            continue;
        }
        // The lookup finds an entry because AttachedRigidbody returns only rigidbodies registered
        // with this system.
        size_t i = _IndexOf.at(r);
        (c->isTrigger ? _Triggers[i] : _Solids[i]).push_back(c);
    }
}

// A body is a trigger as a whole or not at all, so solids and triggers cannot share one. Two
// solids and a trigger give one body of two shapes plus a follower for the trigger; two triggers
// and no solids give a single trigger body of two shapes.
void PhysicsSystem::PlanRigidbody(size_t index) {
    Rigidbody* r = _Rigidbodies[index];
    const std::vector<Collider*>& solids = _Solids[index];
    const std::vector<Collider*>& triggers = _Triggers[index];
    // PlanSingle fills the same _Scratch, so this plan must be applied before the followers are
    // planned.
    BodyPlan& main = _Scratch;
    main.role = Role::Rigidbody;
    main.rigidbody = r;
    main.poseSource = &r->transform();
    main.isTrigger = solids.empty() && !triggers.empty();
    main.shapes.clear();
    for (Collider* c : main.isTrigger ? triggers : solids) {
        AddShape(main, *c);
    }
    // Applied even with no shapes, so a rigidbody without colliders is still offered to the world
    // as a body.
    Apply(main);
    if (solids.empty()) {
        return;
    }
    for (Collider* c : triggers) {
        PlanSingle(Role::Follower, r, *c);
    }
}

void PhysicsSystem::PlanSingle(Role role, Rigidbody* rigidbody, Collider& collider) {
    BodyPlan& plan = _Scratch;
    plan.role = role;
    plan.rigidbody = rigidbody;
    plan.poseSource = &collider.transform();
    plan.isTrigger = role == Role::Follower || collider.isTrigger;
    plan.shapes.clear();
    // Apply takes the owner from the first shape of such a plan, so an empty one must not reach
    // it. If the collider had a body before, that body is not stamped and Refresh removes it.
    if (AddShape(plan, collider)) {
        Apply(plan);
    }
}

bool PhysicsSystem::AddShape(BodyPlan& plan, Collider& collider) const {
    Transform& own = collider.transform();
    ShapeDesc shape;
    // Followers ask for a shape a moving body can carry as well, so a mesh trigger on a rigidbody
    // becomes a hull.
    if (!collider.DescribeShape(own.lossyScale(), plan.role != Role::Static, shape)) {
        return false;
    }
    if (&own != plan.poseSource) {
        // A collider on a child: place its shape in the rigidbody's frame.
        const Transform& body = *plan.poseSource;
        Quat toBody = body.rotation().Inverse();
        Quat ownRotation = own.rotation();
        // No scale is applied here because DescribeShape has already put it into the local pose.
        // With no rotations, a body at (10, 0, 0), a child at (12, 0, 0) and a shape offset of (0,
        // 1, 0) give (12, 1, 0) in the world and (2, 1, 0) in the body's frame.
        Vec3 world = own.position() + ownRotation * shape.local.position;
        shape.local.position = toBody * (world - body.position());
        shape.local.rotation = (toBody * ownRotation * shape.local.rotation).Normalized();
    }
    plan.shapes.push_back({&collider, shape, collider.shapeVersion()});
    return true;
}

void PhysicsSystem::Apply(const BodyPlan& plan) {
    // Rigidbody bodies are keyed by the rigidbody, the others by their single collider.
    const void* owner = plan.role == Role::Rigidbody ? static_cast<const void*>(plan.rigidbody)
                                                     : plan.shapes.front().collider;
    Vec3 linear;
    Vec3 angular;
    if (auto found = _ByOwner.find(owner); found != _ByOwner.end()) {
        BodyRecord& record = _Records.at(found->second);
        if (SameStructure(record.plan, plan)) {
            // Child colliders may have moved within the body.
            for (size_t i = 0; i < plan.shapes.size(); ++i) {
                PhysicsPose& local = record.plan.shapes[i].shape.local;
                if (!(local == plan.shapes[i].shape.local)) {
                    local = plan.shapes[i].shape.local;
                    _World.SetShapeLocalPose(record.id, static_cast<int>(i), local);
                }
            }
            record.generation = _Generation;
            return;
        }
        // Reshaped: a new body that carries on moving like the old one.
        linear = _World.GetLinearVelocity(record.id);
        angular = _World.GetAngularVelocity(record.id);
        // `record` refers into the map and dangles after this call, so the velocities are read
        // first.
        DestroyRecord(record.id);
    }

    BodySettings settings;
    if (plan.role == Role::Rigidbody) {
        // Settings are read when a body is built. SameStructure does not compare them, so a change
        // to them alone causes no rebuild here.
        settings = plan.rigidbody->Settings();
    } else if (plan.role == Role::Follower) {
        // A follower goes where its transform goes, so forces and gravity must not move it.
        settings.kind = BodyKind::Kinematic;
        settings.useGravity = false;
    }
    PhysicsPose pose = PoseOf(*plan.poseSource);
    PhysicsBodyId id = Build(plan, settings, pose);
    // No record is kept on failure, so the next refresh tries again.
    if (!id) {
        return;
    }
    _World.SetLinearVelocity(id, linear);
    _World.SetAngularVelocity(id, angular);
    if (plan.role == Role::Rigidbody) {
        plan.rigidbody->_Body = id;
    }
    _ByOwner[owner] = id;
    // The plan is copied because _Scratch is soon reused. The stored poses start out equal, so the
    // new body does not look moved to PushPoses and is not eased before its first step.
    _Records.emplace(id, BodyRecord{id, owner, plan, pose, _Generation, pose, pose, std::nullopt});
}

// The order of shapes counts, since the world's events name a shape by its index. A trigger
// switch, another collider or a new mesh version leads to a rebuild; a changed local pose does
// not.
bool PhysicsSystem::SameStructure(const BodyPlan& a, const BodyPlan& b) {
    if (a.role != b.role || a.rigidbody != b.rigidbody || a.isTrigger != b.isTrigger ||
        a.shapes.size() != b.shapes.size()) {
        return false;
    }
    for (size_t i = 0; i < a.shapes.size(); ++i) {
        if (a.shapes[i].collider != b.shapes[i].collider ||
            a.shapes[i].version != b.shapes[i].version ||
            !SameShape(a.shapes[i].shape, b.shapes[i].shape)) {
            return false;
        }
    }
    return true;
}

PhysicsBodyId PhysicsSystem::Build(const BodyPlan& plan, const BodySettings& settings,
                                   const PhysicsPose& pose) {
    BodyDesc desc;
    desc.settings = settings;
    desc.isTrigger = plan.isTrigger;
    desc.pose = pose;
    // Shapes go in plan order; Resolve relies on the index meaning the same on both sides.
    for (const ShapePlan& shape : plan.shapes) {
        desc.shapes.push_back(shape.shape);
    }
    return _World.CreateBody(desc);
}

void PhysicsSystem::DestroyRecord(PhysicsBodyId id) {
    auto it = _Records.find(id);
    if (it == _Records.end()) {
        return;
    }
    _World.DestroyBody(id);
    // The id is cleared only if the rigidbody still points at this body; a follower's record
    // leaves it alone.
    if (it->second.plan.role == Role::Rigidbody && it->second.plan.rigidbody->_Body == id) {
        it->second.plan.rigidbody->_Body = kNoPhysicsBody;
    }
    // The owner is read from the record, so the record is erased last.
    _ByOwner.erase(it->second.owner);
    _Records.erase(it);
}

// ---------------------------------------------------------------------------
// The step
// ---------------------------------------------------------------------------

void PhysicsSystem::FixedStep(float dt) {
    // Runs whether dirty or not: public fields such as a collider's center can change without
    // setting _Dirty.
    Refresh();
    PushPoses();
    // Taken before the step because contacts change velocities during it; Deliver uses these for
    // relativeVelocity.
    _VelocityBeforeStep.clear();
    for (const auto& [id, record] : _Records) {
        if (record.plan.role == Role::Rigidbody) {
            _VelocityBeforeStep[id] = _World.GetLinearVelocity(id);
        }
    }
    _World.Step(dt);
    // Transforms are brought up to date before the notices, so hooks see where objects ended up.
    PullPoses();
    // Notices may switch objects off and so change the world's lists: work on a copy.
    _Delivering = _World.PairEvents();
    Deliver(_Delivering);
}

void PhysicsSystem::PushPoses() {
    for (auto& [id, record] : _Records) {
        Transform& source = *record.plan.poseSource;
        // An exact match with the eased pose means game code left the object alone, so the
        // simulated pose is put back. Without this, easing would look like a move and drag the
        // body backwards.
        if (record.shown && *record.shown == PoseOf(source)) {
            // Still the eased pose shown between steps: the body has not been moved.
            source.SetPosition(record.lastPose.position);
            source.SetRotation(record.lastPose.rotation);
            record.lastPose = PoseOf(source);
        }
        record.shown.reset();
        const PhysicsPose now = PoseOf(source);
        Rigidbody* r = record.plan.role == Role::Rigidbody ? record.plan.rigidbody : nullptr;
        if (r && (r->_MoveTarget || r->_RotateTarget)) {
            // A target may give just a position or just a rotation; the other half comes from the
            // current pose.
            PhysicsPose target{r->_MoveTarget.value_or(now.position),
                               r->_RotateTarget.value_or(now.rotation)};
            // A target serves one step and is then cleared.
            r->_MoveTarget.reset();
            r->_RotateTarget.reset();
            if (r->isKinematic()) {
                _World.MoveKinematic(id, target);
            } else {
                _World.SetPose(id, target);
            }
        } else if (!(now == record.lastPose)) {
            // Game code moved the object: a dynamic body jumps there, a kinematic one
            // travels there during the step and pushes what is in the way.
            if (r && r->isKinematic()) {
                _World.MoveKinematic(id, now);
            } else {
                // Static and follower bodies come here as well, since `r` is null for them.
                _World.SetPose(id, now);
            }
        }
        // This is the pose before the step, even when a move target was given, so PullPoses sees
        // the travel as a change.
        record.lastPose = now;
    }
}

void PhysicsSystem::PullPoses() {
    for (auto& [id, record] : _Records) {
        // For static and follower bodies poses flow one way, from the transform into the world.
        if (record.plan.role != Role::Rigidbody) {
            continue;
        }
        const PhysicsPose pose = _World.GetPose(id);
        // Both ends start at the pose before the step. A body that did not move keeps them equal,
        // and AfterFixedSteps skips it.
        record.stepFrom = record.lastPose;
        record.stepTo = record.lastPose;
        if (pose == record.lastPose) {
            continue;
        }
        Transform& t = *record.plan.poseSource;
        t.SetPosition(pose.position);
        t.SetRotation(pose.rotation);
        // Kept as the transform reads back, so only a real move by game code differs.
        record.lastPose = PoseOf(t);
        record.stepTo = record.lastPose;
    }
}

void PhysicsSystem::AfterFixedSteps(float stepFraction) {
    for (auto& [id, record] : _Records) {
        Rigidbody* r = record.plan.role == Role::Rigidbody ? record.plan.rigidbody : nullptr;
        // With a step from x = 1 to x = 3 and a fraction of 0.25, the object is shown at 1.5; the
        // next PushPoses returns it to 3 before stepping.
        if (!r || r->interpolation() != RigidbodyInterpolation::Interpolate ||
            record.stepFrom == record.stepTo) {
            continue;
        }
        Transform& t = *record.plan.poseSource;
        const PhysicsPose now = PoseOf(t);
        // Two poses count as untouched, the simulated one and the last eased one, because this can
        // run several times between steps.
        if (!(now == record.lastPose) && !(record.shown && now == *record.shown)) {
            continue;  // moved by game code since the step: its own pose wins
        }
        // One step behind the simulation: from the pose before the last step toward it.
        t.SetPosition(
            Vec3::LerpUnclamped(record.stepFrom.position, record.stepTo.position, stepFraction));
        t.SetRotation(Quat::Slerp(record.stepFrom.rotation, record.stepTo.rotation, stepFraction));
        // Stored as the transform reads back, since PushPoses compares for an exact match.
        record.shown = PoseOf(t);
    }
}

// ---------------------------------------------------------------------------
// Notices
// ---------------------------------------------------------------------------

bool PhysicsSystem::Resolve(PhysicsBodyId body, int shape, Side& side) const {
    // An event can name a body that a notice earlier in the same batch has removed; such events
    // are dropped.
    auto it = _Records.find(body);
    if (it == _Records.end()) {
        return false;
    }
    const BodyPlan& plan = it->second.plan;
    if (shape < 0 || shape >= static_cast<int>(plan.shapes.size()) ||
        !plan.shapes[shape].collider) {
        return false;
    }
    side.collider = plan.shapes[shape].collider;
    side.rigidbody = plan.rigidbody;
    return true;
}

void PhysicsSystem::Deliver(const std::vector<PhysicsPairEvent>& events) {
    auto velocityOf = [this](const Side& side) {
        if (!side.rigidbody) {
            return Vec3{};
        }
        // Looked up by the rigidbody's main body, so a follower trigger uses its carrier's
        // velocity. A rigidbody that has lost its body during delivery reads as zero.
        auto it = _VelocityBeforeStep.find(side.rigidbody->_Body);
        return it == _VelocityBeforeStep.end() ? Vec3{} : it->second;
    };
    // Filled in place: the contact lists keep their room from step to step.
    auto describe = [&](const PhysicsPairEvent& e, const Side& self, const Side& other,
                        bool selfIsA, Collision& c) {
        c.collider = other.collider;
        c.rigidbody = other.rigidbody;
        c.gameObject = &other.collider->gameObject();
        c.transform = &c.gameObject->transform();
        // A ball falling at (0, -5, 0) onto a static floor gets 0 - (-5) = 5 along y, while the
        // floor gets -5.
        c.relativeVelocity = velocityOf(other) - velocityOf(self);
        c.impulse = Vec3{};
        c.contacts.clear();
        for (const PhysicsContactPoint& p : e.points) {
            // normalOnB points toward A, so it is flipped when B is the one being told.
            Vec3 normal = selfIsA ? p.normalOnB : -p.normalOnB;
            c.contacts.push_back({(p.pointOnA + p.pointOnB) * 0.5f, normal, p.separation,
                                  self.collider, other.collider});
            // Two contacts with impulses 2 and 3 along (0, 1, 0) add up to (0, 5, 0) for A and (0,
            // -5, 0) for B.
            c.impulse += normal * p.impulse;
        }
    };

    for (const PhysicsPairEvent& e : events) {
        Side a;
        Side b;
        if (!Resolve(e.bodyA, e.shapeA, a) || !Resolve(e.bodyB, e.shapeB, b)) {
            continue;
        }
        // A body's own trigger overlaps its own solids all the time; that is no news.
        if (a.rigidbody && a.rigidbody == b.rigidbody) {
            continue;
        }
        // Trigger hooks receive just the other collider, so no Collision is filled in.
        if (e.trigger) {
            ForEachListener(*a.collider, a.rigidbody,
                            [&](Component& c) { ContactHooks::Trigger(e.phase, c, *b.collider); });
            ForEachListener(*b.collider, b.rigidbody,
                            [&](Component& c) { ContactHooks::Trigger(e.phase, c, *a.collider); });
            continue;
        }
        // Both sides are described before either is told, so nothing A's hooks do to bodies or
        // velocities alters what B receives.
        describe(e, a, b, true, _ForA);
        describe(e, b, a, false, _ForB);
        ForEachListener(*a.collider, a.rigidbody,
                        [&](Component& c) { ContactHooks::Contact(e.phase, c, _ForA); });
        ForEachListener(*b.collider, b.rigidbody,
                        [&](Component& c) { ContactHooks::Contact(e.phase, c, _ForB); });
    }
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

bool PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                            float maxDistance, QueryTriggerInteraction triggers) {
    // Picks up colliders and rigidbodies that came or went since the last refresh; edits to
    // collider fields alone do not set the flag and wait for the next step.
    RefreshIfDirty();
    PhysicsRayHit found;
    if (!_World.Raycast(origin, direction, maxDistance,
                        triggers == QueryTriggerInteraction::Collide, found)) {
        return false;
    }
    Side side;
    if (!Resolve(found.body, found.shapeIndex, side)) {
        return false;
    }
    // `hit` is written once nothing can fail any more, so it is unchanged when the result is
    // false.
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    hit.collider = side.collider;
    hit.rigidbody = side.rigidbody;
    hit.transform = &side.collider->transform();
    return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vec3& center, float radius,
                                                    QueryTriggerInteraction triggers) {
    RefreshIfDirty();
    std::vector<Collider*> out;
    for (const PhysicsOverlap& o :
         _World.OverlapSphere(center, radius, triggers == QueryTriggerInteraction::Collide)) {
        Side side;
        // A collider already listed is not added again, however many overlaps name it.
        if (Resolve(o.body, o.shapeIndex, side) &&
            std::find(out.begin(), out.end(), side.collider) == out.end()) {
            out.push_back(side.collider);
        }
    }
    return out;
}
