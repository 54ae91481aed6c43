/*
 * Runs rigid bodies on Bullet behind ids and plain value types. CreateBody checks and builds the
 * shapes, gathers them in one compound centred on the centre of mass, and keeps everything in a
 * Body that Bullet's object points back to. The world outside speaks of a body's own origin while
 * Bullet works at the centre of mass, so poses are converted on the way in and out. Step applies
 * pending kinematic targets, advances Bullet once and lets CollectPairs compare the touching shape
 * pairs with those of the step before, which gives begin, stay and end events. Raycast and
 * OverlapSphere query the same world between steps.
 */
#include "platform/bullet/BulletPhysicsWorld.h"

#include <LinearMath/btQuickprof.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"

namespace {

// Broad-phase groups, one bit per kind of collision object, so that masks can say
// exactly which kinds meet (see IPhysicsWorld.h).
constexpr int kDynamicSolid = 1;
constexpr int kStaticSolid = 2;
constexpr int kKinematicSolid = 4;
constexpr int kStaticTrigger = 8;
constexpr int kMovingTrigger = 16;
// The sum of the five bits above, 1 + 2 + 4 + 8 + 16; a new group must be added here too, or the
// queries and the dynamic bodies will miss it.
constexpr int kAllGroups = 31;
constexpr int kTriggerGroups = kStaticTrigger | kMovingTrigger;

// Bullet reads mass 0 as immovable, so a dynamic body needs at least a trace of mass.
constexpr float kMinMass = 1e-4f;
constexpr float kHullMargin = 0.01f;
// A body without shapes still needs one for Bullet; it never meets anything.
constexpr float kPlaceholderRadius = 0.05f;

// Bullet times every stage of every step for its own profiler, which the game never reads;
// on a board stepped sixty times a second that timing costs more than the bodies.
void SkipProfileZone(const char* /*name*/) {}
// Enter and leave hooks come as a pair, so both are replaced.
void SkipProfileZoneEnd() {}

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

btTransform ToBt(const PhysicsPose& pose) {
    // Normalised first, so a rotation that has drifted from unit length is still handed over as a
    // pure turn.
    return btTransform(ToBt(pose.rotation.Normalized()), ToBt(pose.position));
}

PhysicsPose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Picks the broad-phase group, with the tests in order of rank: having no shapes beats being a
// trigger, and being a trigger beats the kind. A kinematic trigger thus lands in kMovingTrigger,
// and a body without shapes gets group 0, for which MaskOf returns 0, so it meets nothing.
int GroupOf(BodyKind kind, bool trigger, bool empty) {
    if (empty) {
        return 0;
    }
    if (trigger) {
        return kind == BodyKind::Static ? kStaticTrigger : kMovingTrigger;
    }
    switch (kind) {
        case BodyKind::Static:
            return kStaticSolid;
        case BodyKind::Kinematic:
            return kKinematicSolid;
        case BodyKind::Dynamic:
            return kDynamicSolid;
    }
    return kDynamicSolid;
}

// Bullet pairs two bodies only if each one's group is in the other's mask, so a change here
// usually needs its mirror in the other case. Static solids get 1 + 16 = 17, which lacks the
// kinematic bit 4, so those two do not meet. Every non-zero mask contains kDynamicSolid, which the
// queries rely on when they pose as that group.
int MaskOf(int group) {
    switch (group) {
        case kStaticSolid:
            return kDynamicSolid | kMovingTrigger;
        case kKinematicSolid:
            return kDynamicSolid | kTriggerGroups;
        case kStaticTrigger:
            return kDynamicSolid | kKinematicSolid | kMovingTrigger;
        case kDynamicSolid:
        case kMovingTrigger:
            return kAllGroups;
        default:
            return 0;
    }
}

// Bullet keeps (1 - d) of the speed per second, which is what the settings say.
float DampingOf(float value) {
    return Mathf::Clamp(value, 0.0f, 1.0f);
}

// What AssembleCompound needs to know about one shape. Volume serves as its weight, which amounts
// to one density for the whole body.
struct ShapeMeasure {
    float volume = 0.0f;
    btVector3 centroid{0, 0, 0};     // in the shape's own frame
    btVector3 unitInertia{0, 0, 0};  // about the shape's own origin, for mass 1
};

// The type must be the one MakeShape reported, because the casts below trust it. Spheres and
// capsules get their true volume, and everything else gets that of its bounding box: right for a
// box, generous for a hull.
ShapeMeasure Measure(const btCollisionShape& shape, int shapeType) {
    ShapeMeasure m;
    btTransform identity;
    identity.setIdentity();
    btVector3 lo;
    btVector3 hi;
    shape.getAabb(identity, lo, hi);
    btVector3 extent = hi - lo;
    if (shapeType == SPHERE_SHAPE_PROXYTYPE) {
        float r = static_cast<const btSphereShape&>(shape).getRadius();
        m.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
    } else if (shapeType == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        float r = c.getRadius();
        // A cylinder plus two half spheres. Bullet's half height covers the cylinder only: radius
        // 0.5 and half height 0.5 give about 0.785 + 0.524 = 1.309.
        m.volume =
            Mathf::PI * r * r * (2.0f * c.getHalfHeight()) + 4.0f / 3.0f * Mathf::PI * r * r * r;
    } else {
        m.volume = extent.x() * extent.y() * extent.z();
    }
    if (shapeType == CONVEX_HULL_SHAPE_PROXYTYPE) {
        // The mean of the points: exact for symmetric hulls and close for the rest.
        const auto& hull = static_cast<const btConvexHullShape&>(shape);
        btVector3 sum(0, 0, 0);
        for (int i = 0; i < hull.getNumPoints(); ++i) {
            sum += hull.getScaledPoint(i);
        }
        // Without points the sum is still zero and is used as it is, which avoids dividing by
        // zero.
        m.centroid = hull.getNumPoints() > 0 ? sum / static_cast<float>(hull.getNumPoints()) : sum;
    } else if (shapeType == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        m.centroid = (lo + hi) * 0.5f;
    }
    // For bounds of 2 by 1 by 1 this gives (1 + 1) / 12 = 0.167 about x and (4 + 1) / 12 = 0.417
    // about y and z.
    if (shapeType == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        // Concave shapes have no inertia of their own; a box of their bounds stands in.
        m.unitInertia = btVector3(extent.y() * extent.y() + extent.z() * extent.z(),
                                  extent.x() * extent.x() + extent.z() * extent.z(),
                                  extent.x() * extent.x() + extent.y() * extent.y()) /
                        12.0f;
    } else {
        shape.calculateLocalInertia(1.0f, m.unitInertia);
    }
    return m;
}

}  // namespace

// All that belongs to one body id. The parts hold raw pointers to each other: the rigid body to
// the compound and back to this Body, the compound to its children, a mesh shape to its MeshData.
// A Body must therefore stay at one address while it lives, which the unique_ptr in _Bodies
// provides.
struct BulletPhysicsWorld::Body {
    // Bullet reads the triangles straight from these vectors through the array, so they must not
    // grow or be freed while the shape exists.
    struct MeshData {
        std::vector<btScalar> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
    };

    PhysicsBodyId id = kNoPhysicsBody;
    BodySettings settings;
    bool isTrigger = false;
    bool empty = false;
    // Counts the shapes the caller described. It is 0 for an empty body, although children then
    // holds the placeholder.
    int shapeCount = 0;
    btTransform centerOfMass;  // centre-of-mass frame in the body's own frame
    // Stays in use if the shapes have no total volume to work an inertia out of.
    btVector3 unitInertia{0.1f, 0.1f, 0.1f};
    // A target set by MoveKinematic waits here until the next step. It is stored at the centre of
    // mass, ready for Bullet.
    bool hasTarget = false;
    btTransform target;
    bool inWorld = false;
    // Destroyed bottom-up: the rigid body before the shapes, the shapes before the meshes.
    std::vector<std::unique_ptr<MeshData>> meshes;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;

    // With the centre of mass at (0, 1, 0), an unturned pose at (5, 0, 0) becomes a Bullet
    // transform at (5, 1, 0), and BodyToPose leads back to (5, 0, 0).
    btTransform PoseToBody(const btTransform& pose) const { return pose * centerOfMass; }
    btTransform BodyToPose(const btTransform& body) const { return body * centerOfMass.inverse(); }
    // Bullet's index may be -1 or a triangle number instead of a child number. Anything outside
    // the caller's shapes falls back to 0: with 3 shapes, 2 stays 2 while -1 and 7 become 0.
    int ShapeIndex(int raw) const {
        return shapeCount <= 1 || raw < 0 || raw >= shapeCount ? 0 : raw;
    }
};

namespace {

std::unique_ptr<btCollisionShape> MakeHull(const ShapeDesc& desc) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : desc.vertices) {
        // The false postpones the bounds, which would otherwise be worked out again for each
        // point; recalcLocalAabb below makes up for it once and must not be left out.
        hull->addPoint(ToBt(Vec3::Scale(v, desc.meshScale)), false);
    }
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    // Face data lets hulls rest on several points at once instead of rocking on one.
    hull->initializePolyhedralFeatures();
    return hull;
}

// Why the shape cannot be built, or empty when it can.
std::string ShapeProblem(const ShapeDesc& desc) {
    // Boxes, spheres and capsules are settled inside the switch. Both mesh types leave it and
    // share the vertex checks below.
    switch (desc.type) {
        case ShapeDesc::Type::Box:
            // NaN would slip through the comparisons with zero, which is why finiteness is tested
            // as well.
            if (!IsFinite(desc.halfExtents) || desc.halfExtents.x <= 0 || desc.halfExtents.y <= 0 ||
                desc.halfExtents.z <= 0) {
                return "a box size is zero, negative or not a number";
            }
            return {};
        case ShapeDesc::Type::Sphere:
        case ShapeDesc::Type::Capsule:
            // The height only has to be finite, since MakeShape copes with one too small for the
            // radius.
            if (!std::isfinite(desc.radius) || desc.radius <= 0 || !std::isfinite(desc.height)) {
                return "a radius is zero, negative or not a number";
            }
            return {};
        case ShapeDesc::Type::ConvexHull:
        case ShapeDesc::Type::TriangleMesh:
            break;
    }
    if (desc.vertices.empty()) {
        return "a mesh has no vertices";
    }
    for (const Vec3& v : desc.vertices) {
        if (!IsFinite(v)) {
            return "a mesh vertex is not a number";
        }
    }
    // A hull is built from points alone, so its indices do not matter. A triangle mesh has them
    // checked even when the body is dynamic and will get a hull.
    if (desc.type == ShapeDesc::Type::ConvexHull) {
        return {};
    }
    if (desc.indices.empty() || desc.indices.size() % 3 != 0) {
        return "a mesh index count is not a whole number of triangles";
    }
    const int n = static_cast<int>(desc.vertices.size());
    for (int i : desc.indices) {
        // Bullet looks vertices up by these numbers, so a stray one would make it read outside the
        // array.
        if (i < 0 || i >= n) {
            return "a mesh index points past its vertices";
        }
    }
    return {};
}

// Builds the concave shape and leaves its data with the body, because Bullet's shape only refers
// to it.
std::unique_ptr<btCollisionShape> MakeMesh(const ShapeDesc& desc, BulletPhysicsWorld::Body& body) {
    auto mesh = std::make_unique<BulletPhysicsWorld::Body::MeshData>();
    for (const Vec3& v : desc.vertices) {
        Vec3 s = Vec3::Scale(v, desc.meshScale);
        // The scale is worked into the copied vertices, so the shape itself needs none.
        mesh->vertices.insert(mesh->vertices.end(), {s.x, s.y, s.z});
    }
    mesh->indices.assign(desc.indices.begin(), desc.indices.end());
    // Both vectors are complete by now; the array keeps their addresses and would dangle if they
    // grew later. The strides are the bytes from one triangle or vertex to the next, three values
    // each.
    mesh->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(desc.vertices.size()),
        mesh->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
    // Moving the unique_ptr leaves the MeshData where it is, so the pointers just handed to Bullet
    // stay good.
    body.meshes.push_back(std::move(mesh));
    return shape;
}

// `type` receives Bullet's shape type of what was made.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, bool dynamic,
                                            BulletPhysicsWorld::Body& body, int& type) {
    switch (desc.type) {
        case ShapeDesc::Type::Box:
            type = BOX_SHAPE_PROXYTYPE;
            // Bullet also takes half extents, so 0.5 makes a box 1 wide.
            return std::make_unique<btBoxShape>(ToBt(desc.halfExtents));
        case ShapeDesc::Type::Sphere:
            type = SPHERE_SHAPE_PROXYTYPE;
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeDesc::Type::Capsule:
            type = CAPSULE_SHAPE_PROXYTYPE;
            // The description gives the height from tip to tip, Bullet wants the part between the
            // caps: radius 0.5 and height 2 leave 1. A height of 0.6 would leave less than nothing
            // and is held at 0, which makes a ball.
            return std::make_unique<btCapsuleShape>(
                desc.radius, std::max(0.0f, desc.height - 2.0f * desc.radius));
        case ShapeDesc::Type::TriangleMesh:
            // Bullet cannot move a concave mesh; its hull is the closest it can do.
            if (!dynamic) {
                type = TRIANGLE_MESH_SHAPE_PROXYTYPE;
                return MakeMesh(desc, body);
            }
            [[fallthrough]];
        case ShapeDesc::Type::ConvexHull:
            break;
    }
    // Reached by hulls and by the triangle meshes of dynamic bodies. The reported type has to say
    // hull for both, or Measure would cast to the wrong class.
    type = CONVEX_HULL_SHAPE_PROXYTYPE;
    return MakeHull(desc);
}

// Puts the shapes into the body's compound around the centre of mass, which (with the
// inertia) comes from their volumes: parallel axes, turns of the shapes ignored.
void AssembleCompound(BulletPhysicsWorld::Body& body, const std::vector<btTransform>& locals,
                      const std::vector<ShapeMeasure>& measures) {
    float totalVolume = 0.0f;
    btVector3 weighted(0, 0, 0);
    std::vector<btVector3> centres;
    for (size_t i = 0; i < measures.size(); ++i) {
        // Each centroid is carried from the frame of its shape into that of the body, so that they
        // can be averaged.
        centres.push_back(locals[i] * measures[i].centroid);
        totalVolume += measures[i].volume;
        weighted += centres[i] * measures[i].volume;
    }
    // The average weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 balance at x = 12 /
    // 4 = 3. Without volume the body's origin is taken.
    btVector3 com = totalVolume > 0.0f ? weighted / totalVolume : btVector3(0, 0, 0);
    body.centerOfMass.setIdentity();
    body.centerOfMass.setOrigin(com);
    if (totalVolume > 0.0f) {
        btVector3 inertia(0, 0, 0);
        for (size_t i = 0; i < measures.size(); ++i) {
            // Shares add up to 1, so the result is the inertia for mass 1 and can be scaled by any
            // mass later. In the example above, the distances -3 and 1 add 9 * 1/4 + 1 * 3/4 = 3
            // about y and z, on top of the inertia of the shapes themselves.
            float share = measures[i].volume / totalVolume;
            btVector3 d = centres[i] - com;
            btVector3 offset(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                             d.x() * d.x() + d.y() * d.y());
            inertia += (measures[i].unitInertia + offset) * share;
        }
        body.unitInertia = inertia;
    }
    body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(locals.size()));
    // Children are added in the order of the description, so Bullet's child number is the caller's
    // shape index. The lists locals and children must run in step.
    for (size_t i = 0; i < body.children.size(); ++i) {
        btTransform local = locals[i];
        // Bullet turns a body about its origin, so the shapes are shifted until the centre of mass
        // lies there.
        local.setOrigin(local.getOrigin() - com);
        body.compound->addChildShape(local, body.children[i].get());
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

BulletPhysicsWorld::BulletPhysicsWorld()
    : _Configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _Dispatcher(std::make_unique<btCollisionDispatcher>(_Configuration.get())),
      _Broadphase(std::make_unique<btDbvtBroadphase>()),
      _Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _World(std::make_unique<btDiscreteDynamicsWorld>(_Dispatcher.get(), _Broadphase.get(),
                                                       _Solver.get(), _Configuration.get())) {
    // These hooks are global to Bullet, not part of this world, so they hold for every world in
    // the process.
    btSetCustomEnterProfileZoneFunc(SkipProfileZone);
    btSetCustomLeaveProfileZoneFunc(SkipProfileZoneEnd);
    _World->setGravity(ToBt(_Gravity));
    // Several contact points per touching pair from the first step on, so boxes and hulls
    // land flat instead of tipping on the first corner that touches.
    _Configuration->setConvexConvexMultipointIterations(3, 3);
    _Configuration->setPlaneConvexMultipointIterations(3, 3);
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    // Bullet's world keeps raw pointers to the rigid bodies, so each leaves it before the Body
    // that owns it is freed.
    for (auto& [id, body] : _Bodies) {
        RemoveFromWorld(*body);
    }
    _Bodies.clear();
}

// ---------------------------------------------------------------------------
// Bodies
// ---------------------------------------------------------------------------

PhysicsBodyId BulletPhysicsWorld::CreateBody(const BodyDesc& desc) {
    // All shapes are checked before the first is built, so a refusal leaves nothing half made. The
    // first problem found is the one logged.
    for (const ShapeDesc& shape : desc.shapes) {
        if (std::string why = ShapeProblem(shape); !why.empty()) {
            Log::Error("[Physics] Body not created: " + why);
            return kNoPhysicsBody;
        }
    }
    auto body = std::make_unique<Body>();
    body->settings = desc.settings;
    // The raised mass is what gets stored, so later sums with settings.mass agree with what Bullet
    // was given.
    body->settings.mass = std::max(desc.settings.mass, kMinMass);
    body->isTrigger = desc.isTrigger;

    std::vector<btTransform> locals;
    std::vector<ShapeMeasure> measures;
    for (const ShapeDesc& shape : desc.shapes) {
        int type = 0;
        body->children.push_back(
            MakeShape(shape, desc.settings.kind == BodyKind::Dynamic, *body, type));
        // The type filled in by MakeShape goes straight on to Measure, which depends on it for its
        // casts.
        measures.push_back(Measure(*body->children.back(), type));
        locals.push_back(ToBt(shape.local));
    }
    // Taken before the placeholder is added, so that it does not count as a shape.
    body->shapeCount = static_cast<int>(body->children.size());
    body->empty = body->children.empty();
    // The placeholder is measured like any other shape, which gives an empty body a sensible
    // centre and inertia. It can thus be moved and pushed although it touches nothing.
    if (body->empty) {
        body->children.push_back(std::make_unique<btSphereShape>(kPlaceholderRadius));
        measures.push_back(Measure(*body->children.back(), SPHERE_SHAPE_PROXYTYPE));
        locals.push_back(btTransform::getIdentity());
    }
    AssembleCompound(*body, locals, measures);

    // Mass 0 is provisional, as ConfigureKind sets the real one below. There is no motion state,
    // so poses are read from and written to the rigid body directly.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body->compound.get());
    info.m_startWorldTransform = body->PoseToBody(ToBt(desc.pose));
    body->rigid = std::make_unique<btRigidBody>(info);
    // This is how CollectPairs, Raycast and OverlapSphere get from a Bullet object back to its
    // Body.
    body->rigid->setUserPointer(body.get());

    body->id = _NextId++;
    // The unique_ptr is empty after the move into the map, so the rest works through this
    // reference.
    Body& ref = *body;
    _Bodies.emplace(ref.id, std::move(body));
    // Kind comes before adding, because Bullet looks at the static flag when it takes a body in
    // and treats static ones differently.
    ConfigureKind(ref);
    ApplyMotionSettings(ref);
    AddToWorld(ref);
    return ref.id;
}

void BulletPhysicsWorld::DestroyBody(PhysicsBodyId id) {
    auto it = _Bodies.find(id);
    if (it == _Bodies.end()) {
        return;
    }
    // Must precede the erase, which frees the rigid body that Bullet's world still points to.
    RemoveFromWorld(*it->second);
    _Bodies.erase(it);
    // The pairs are forgotten on the spot, so no End event follows for a destroyed body, and the
    // next step does not look for it.
    std::erase_if(_Touching, [id](const PairKey& k) { return k.bodyA == id || k.bodyB == id; });
}

bool BulletPhysicsWorld::HasBody(PhysicsBodyId id) const {
    return Find(id) != nullptr;
}

BulletPhysicsWorld::Body* BulletPhysicsWorld::Find(PhysicsBodyId id) const {
    auto it = _Bodies.find(id);
    return it == _Bodies.end() ? nullptr : it->second.get();
}

// Accepts null, so callers can pass the result of Find straight in and cover unknown ids with the
// same test.
bool BulletPhysicsWorld::IsDynamic(const Body* body) const {
    return body && body->settings.kind == BodyKind::Dynamic;
}

void BulletPhysicsWorld::AddToWorld(Body& body) {
    int group = GroupOf(body.settings.kind, body.isTrigger, body.empty);
    _World->addRigidBody(body.rigid.get(), group, MaskOf(group));
    body.inWorld = true;
    // Comes after adding because addRigidBody may hand the body the world's gravity; this call has
    // the last word for bodies that should have none.
    ApplyGravity(body);
}

void BulletPhysicsWorld::RemoveFromWorld(Body& body) {
    // Makes a second removal harmless, so callers need not keep track.
    if (!body.inWorld) {
        return;
    }
    _World->removeRigidBody(body.rigid.get());
    body.inWorld = false;
}

// Gives Bullet's object the flags, mass and activation of the current kind. It also serves a
// change of kind, so it first clears what the former kind may have left behind. SetSettings takes
// the body out of the world around this call.
void BulletPhysicsWorld::ConfigureKind(Body& body) {
    btRigidBody& rb = *body.rigid;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Such bodies still report contacts but push nothing and are not pushed.
    if (body.isTrigger || body.empty) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    // Forced, because the plain setter refuses to leave the DISABLE_DEACTIVATION state that a
    // formerly kinematic body is in.
    rb.forceActivationState(ACTIVE_TAG);
    switch (body.settings.kind) {
        case BodyKind::Dynamic:
            // Inertia grows in step with mass, so the value for mass 1 is simply multiplied: 0.1
            // at mass 5 becomes 0.5.
            rb.setMassProps(body.settings.mass, body.unitInertia * body.settings.mass);
            rb.setCollisionFlags(flags);
            break;
        case BodyKind::Kinematic:
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
            // setMassProps marks a massless body static; a kinematic one must stay movable.
            rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyKind::Static:
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
            rb.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            break;
    }
    rb.updateInertiaTensor();
    // Left-over speed from a dynamic past would still count in contacts and shove whatever touches
    // the body.
    if (body.settings.kind != BodyKind::Dynamic) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    // A waiting target belongs to the former kind and would also hide the real pose in GetPose.
    body.hasTarget = false;
}

void BulletPhysicsWorld::ApplyMotionSettings(Body& body) {
    btRigidBody& rb = *body.rigid;
    const BodySettings& s = body.settings;
    rb.setDamping(DampingOf(s.linearDamping), DampingOf(s.angularDamping));
    // The factors scale motion per axis: 0 locks an axis, 1 leaves it free.
    rb.setLinearFactor(ToBt(s.linearFactor));
    rb.setAngularFactor(ToBt(s.angularFactor));
    rb.setFriction(s.friction);
    rb.setRestitution(s.restitution);
    if (s.continuous) {
        btVector3 lo;
        btVector3 hi;
        btTransform identity;
        identity.setIdentity();
        body.compound->getAabb(identity, lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // A quarter of the smallest side: for bounds of 1 by 0.4 by 1 the smallest half is 0.2 and
        // r is 0.1. A body that moves farther than this in one step is swept with a sphere of that
        // radius, so that it does not jump through thin things.
        float r = 0.5f * std::min({half.x(), half.y(), half.z()});
        rb.setCcdMotionThreshold(r);
        rb.setCcdSweptSphereRadius(r);
    } else {
        // Threshold 0 switches the sweep off, which matters if the body was continuous before.
        rb.setCcdMotionThreshold(0.0f);
        rb.setCcdSweptSphereRadius(0.0f);
    }
}

void BulletPhysicsWorld::ApplyGravity(Body& body) {
    btRigidBody& rb = *body.rigid;
    if (body.settings.kind == BodyKind::Dynamic && body.settings.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(_Gravity));
    } else {
        // Without the flag, the next setGravity on the world would give this body gravity again.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

BodySettings BulletPhysicsWorld::GetSettings(PhysicsBodyId id) const {
    const Body* body = Find(id);
    return body ? body->settings : BodySettings{};
}

void BulletPhysicsWorld::SetSettings(PhysicsBodyId id, const BodySettings& wanted) {
    Body* body = Find(id);
    if (!body) {
        return;
    }
    BodySettings next = wanted;
    // Raised before the comparison, so asking for mass 0 again and again counts as no change and
    // does not wake the body each time.
    next.mass = std::max(wanted.mass, kMinMass);
    if (next == body->settings) {
        return;
    }
    const bool kindChanged = next.kind != body->settings.kind;
    const bool massChanged = next.mass != body->settings.mass;
    body->settings = next;
    if (kindChanged) {
        // The broad phase keeps a body's group from when it was added.
        RemoveFromWorld(*body);
        // Flags and mass must be right before AddToWorld, which sorts the body into the group of
        // its new kind.
        ConfigureKind(*body);
        ApplyMotionSettings(*body);
        AddToWorld(*body);
    } else {
        // For other kinds the new mass is only stored; ConfigureKind uses it once the body turns
        // dynamic.
        if (massChanged && next.kind == BodyKind::Dynamic) {
            body->rigid->setMassProps(next.mass, body->unitInertia * next.mass);
            body->rigid->updateInertiaTensor();
        }
        ApplyMotionSettings(*body);
        ApplyGravity(*body);
    }
    // A sleeping body is left out of the simulation and would not react to its new settings.
    if (next.kind == BodyKind::Dynamic) {
        body->rigid->activate(true);
    }
}

// ---------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------

PhysicsPose BulletPhysicsWorld::GetPose(PhysicsBodyId id) const {
    const Body* body = Find(id);
    if (!body) {
        return {};
    }
    // A kinematic body already reports the pose it was told to take, although Bullet gets it only
    // in the next step.
    if (body->hasTarget) {
        return FromBt(body->BodyToPose(body->target));
    }
    return FromBt(body->BodyToPose(body->rigid->getWorldTransform()));
}

// Puts the body there at once, without passing through the space between; MoveKinematic is the way
// to push things.
void BulletPhysicsWorld::SetPose(PhysicsBodyId id, const PhysicsPose& pose) {
    Body* body = Find(id);
    if (!body || !IsFinite(pose.position)) {
        return;
    }
    btTransform t = body->PoseToBody(ToBt(pose));
    body->rigid->setWorldTransform(t);
    // Bullet derives the speed of a kinematic body from this transform to the current one. Setting
    // both alike makes the jump count as no motion.
    body->rigid->setInterpolationWorldTransform(t);
    // An older target would otherwise pull the body away again in the next step.
    body->hasTarget = false;
    if (body->inWorld) {
        // Refreshes the broad-phase box, so that queries made before the next step find the body
        // in its new place.
        _World->updateSingleAabb(body->rigid.get());
    }
    if (IsDynamic(body)) {
        body->rigid->activate(true);
    }
}

void BulletPhysicsWorld::MoveKinematic(PhysicsBodyId id, const PhysicsPose& target) {
    Body* body = Find(id);
    if (!body || !IsFinite(target.position)) {
        return;
    }
    // Other kinds have no use for a target, so they are simply placed.
    if (body->settings.kind != BodyKind::Kinematic) {
        SetPose(id, target);
        return;
    }
    // Only the latest target is kept; several calls between two steps make one motion from the old
    // pose to the last one.
    body->target = body->PoseToBody(ToBt(target));
    body->hasTarget = true;
}

void BulletPhysicsWorld::SetShapeLocalPose(PhysicsBodyId id, int shapeIndex,
                                           const PhysicsPose& local) {
    Body* body = Find(id);
    if (!body || shapeIndex < 0 || shapeIndex >= body->shapeCount) {
        return;
    }
    btTransform t = ToBt(local);
    // Children are stored relative to the centre of mass. That centre and the inertia stay as they
    // were at creation, however far the shape is moved.
    t.setOrigin(t.getOrigin() - body->centerOfMass.getOrigin());
    body->compound->updateChildTransform(shapeIndex, t, true);
    if (body->inWorld) {
        _World->updateSingleAabb(body->rigid.get());
    }
}

// ---------------------------------------------------------------------------
// Motion
// ---------------------------------------------------------------------------

Vec3 BulletPhysicsWorld::GetLinearVelocity(PhysicsBodyId id) const {
    const Body* body = Find(id);
    // Kinematic bodies report zero too, even while a target moves them.
    return IsDynamic(body) ? FromBt(body->rigid->getLinearVelocity()) : Vec3{};
}

void BulletPhysicsWorld::SetLinearVelocity(PhysicsBodyId id, const Vec3& velocity) {
    Body* body = Find(id);
    // A single NaN would spread through contacts to other bodies, so such input is dropped.
    if (!IsDynamic(body) || !IsFinite(velocity)) {
        return;
    }
    body->rigid->setLinearVelocity(ToBt(velocity));
    // A sleeping body would keep the new speed without moving.
    body->rigid->activate(true);
}

Vec3 BulletPhysicsWorld::GetAngularVelocity(PhysicsBodyId id) const {
    const Body* body = Find(id);
    return IsDynamic(body) ? FromBt(body->rigid->getAngularVelocity()) : Vec3{};
}

void BulletPhysicsWorld::SetAngularVelocity(PhysicsBodyId id, const Vec3& velocity) {
    Body* body = Find(id);
    if (!IsDynamic(body) || !IsFinite(velocity)) {
        return;
    }
    body->rigid->setAngularVelocity(ToBt(velocity));
    body->rigid->activate(true);
}

// Forces gather until the next step and act over its duration, while impulses change the speed at
// once. The two modes that ignore mass multiply by it first, because Bullet divides by it: an
// acceleration of 3 at mass 2 becomes a force of 6 and gives 3 again.
void BulletPhysicsWorld::ApplyForce(PhysicsBodyId id, const Vec3& force, ForceMode mode) {
    Body* body = Find(id);
    if (!IsDynamic(body) || !IsFinite(force)) {
        return;
    }
    btRigidBody& rb = *body->rigid;
    const float mass = body->settings.mass;
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            rb.applyCentralForce(ToBt(force * mass));
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            rb.applyCentralImpulse(ToBt(force * mass));
            break;
    }
    rb.activate(true);
}

void BulletPhysicsWorld::ApplyForceAtPosition(PhysicsBodyId id, const Vec3& force,
                                              const Vec3& worldPoint, ForceMode mode) {
    Body* body = Find(id);
    if (!IsDynamic(body) || !IsFinite(force) || !IsFinite(worldPoint)) {
        return;
    }
    btRigidBody& rb = *body->rigid;
    const float mass = body->settings.mass;
    // Bullet wants the lever from the centre of mass in world axes, not the point itself. A point
    // right at the centre gives no turn.
    btVector3 arm = ToBt(worldPoint) - rb.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rb.applyForce(ToBt(force), arm);
            break;
        // Mass cancels out for the straight part only; how fast the body turns still depends on
        // its inertia.
        case ForceMode::Acceleration:
            rb.applyForce(ToBt(force * mass), arm);
            break;
        case ForceMode::Impulse:
            rb.applyImpulse(ToBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            rb.applyImpulse(ToBt(force * mass), arm);
            break;
    }
    rb.activate(true);
}

void BulletPhysicsWorld::ApplyTorque(PhysicsBodyId id, const Vec3& torque, ForceMode mode) {
    Body* body = Find(id);
    if (!IsDynamic(body) || !IsFinite(torque)) {
        return;
    }
    btRigidBody& rb = *body->rigid;
    // Torque that gives the angular acceleration `a`: I·a in world axes.
    auto inertiaTimes = [&](const btVector3& a) {
        const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
        // The inertia is known along the body's own axes. The vector is therefore turned into
        // them, multiplied component by component and turned back; the transpose of a rotation is
        // its inverse.
        btVector3 local = basis.transpose() * a;
        btVector3 inertia = body->unitInertia * body->settings.mass;
        return basis * (local * inertia);
    };
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            rb.applyTorque(inertiaTimes(ToBt(torque)));
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            // Writing the speed directly goes past Bullet's own use of the angular factor, so it
            // is applied here to keep locked axes locked.
            rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(torque) * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

bool BulletPhysicsWorld::IsSleeping(PhysicsBodyId id) const {
    const Body* body = Find(id);
    // A body that merely wants to sleep is still simulated and counts as awake.
    return IsDynamic(body) && body->rigid->getActivationState() == ISLAND_SLEEPING;
}

void BulletPhysicsWorld::SetSleeping(PhysicsBodyId id, bool sleeping) {
    Body* body = Find(id);
    if (!IsDynamic(body)) {
        return;
    }
    btRigidBody& rb = *body->rigid;
    if (sleeping) {
        // Speeds are cleared first, or the body would carry on with its old motion when something
        // wakes it.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(ISLAND_SLEEPING);
    } else {
        rb.activate(true);
    }
}

// ---------------------------------------------------------------------------
// The world
// ---------------------------------------------------------------------------

Vec3 BulletPhysicsWorld::GetGravity() const {
    return _Gravity;
}

void BulletPhysicsWorld::SetGravity(const Vec3& gravity) {
    if (!IsFinite(gravity)) {
        return;
    }
    _Gravity = gravity;
    _World->setGravity(ToBt(gravity));
    // Bullet hands the new gravity only to awake bodies; sleeping ones must get it too.
    for (auto& [id, body] : _Bodies) {
        // Bodies without gravity keep zero here, because ApplyGravity looks at their settings.
        // Sleeping bodies get the new value without being woken.
        ApplyGravity(*body);
    }
}

// Shortens the angular velocity to the limit but keeps its axis: (0, 6, 8) has length 10, and with
// a limit of 5 it becomes (0, 3, 4). A limit of zero or less means there is none.
void BulletPhysicsWorld::ClampAngularSpeed(Body& body) {
    const float limit = body.settings.maxAngularSpeed;
    if (body.settings.kind != BodyKind::Dynamic || limit <= 0.0f) {
        return;
    }
    btVector3 w = body.rigid->getAngularVelocity();
    float speed = w.length();
    if (speed > limit) {
        body.rigid->setAngularVelocity(w * (limit / speed));
    }
}

void BulletPhysicsWorld::MoveKinematicBodies() {
    for (auto& [id, body] : _Bodies) {
        if (body->settings.kind != BodyKind::Kinematic || !body->hasTarget) {
            continue;
        }
        // Bullet gives a kinematic body the speed from its last pose to this one over the
        // step, which is what pushes the bodies in its way.
        body->rigid->setWorldTransform(body->target);
        // With no new target the pose stays the same in the next step, so Bullet works out a speed
        // of zero and the body stands still.
        body->hasTarget = false;
    }
}

void BulletPhysicsWorld::Step(float dt) {
    // Cleared before the checks, so a refused or skipped step leaves no old events to be read
    // twice.
    _Events.clear();
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    // With no body and no pair left to end, a step changes nothing, yet Bullet would still
    // run every stage of it: a board without physics steps an empty world all day.
    if (_Bodies.empty() && _Touching.empty() && _World->getNumCollisionObjects() == 0) {
        return;
    }
    // Targets have to be in place before Bullet runs, since it takes the kinematic speeds from
    // them.
    MoveKinematicBodies();
    // Clamped on both sides of the step: before it for impulses and speeds set since the last one,
    // after it for the spin that collisions add.
    for (auto& [id, body] : _Bodies) {
        ClampAngularSpeed(*body);
    }
    // No sub-steps: exactly one step of dt, so a run repeats bit for bit.
    _World->stepSimulation(dt, 0, dt);
    for (auto& [id, body] : _Bodies) {
        ClampAngularSpeed(*body);
    }
    CollectPairs();
}

void BulletPhysicsWorld::CollectPairs() {
    // Every touching point, keyed by its pair of shapes.
    _Found.clear();
    const int manifolds = _Dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = _Dispatcher->getManifoldByIndexInternal(m);
        const auto* a = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
        const auto* b = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
        // Objects without a Body behind them are passed over, as are bodies without shapes.
        if (!a || !b || a->empty || b->empty) {
            continue;
        }
        const bool trigger = a->isTrigger || b->isTrigger;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            // Solids count from the contact margin on; triggers only once they overlap.
            if (trigger && pt.getDistance() > 0.0f) {
                continue;
            }
            FoundPoint found{{a->id, a->ShapeIndex(pt.m_index0), b->id, b->ShapeIndex(pt.m_index1)},
                             trigger,
                             _Found.size(),
                             {FromBt(pt.m_positionWorldOnA), FromBt(pt.m_positionWorldOnB),
                              FromBt(pt.m_normalWorldOnB), pt.getDistance(), pt.m_appliedImpulse}};
            // Bullet may list two bodies either way round. The lower id always goes first, so a
            // pair keeps one key from step to step: bodies 7 and 3 are stored as 3 and 7, with
            // shapes and points swapped and the normal turned round to match.
            if (found.key.bodyA > found.key.bodyB) {
                std::swap(found.key.bodyA, found.key.bodyB);
                std::swap(found.key.shapeA, found.key.shapeB);
                std::swap(found.point.pointOnA, found.point.pointOnB);
                found.point.normalOnB = -found.point.normalOnB;
            }
            _Found.push_back(found);
        }
    }
    // Sorted by pair (in manifold order within a pair), so reports come in a fixed order.
    std::sort(_Found.begin(), _Found.end(), [](const FoundPoint& x, const FoundPoint& y) {
        // std::sort does not keep equal elements in place, so the order number settles ties
        // between points of one pair.
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    _Points.clear();
    _Pairs.clear();
    for (const FoundPoint& f : _Found) {
        if (_Pairs.empty() || !(_Pairs.back().key == f.key)) {
            // Only the start and count are noted, because _Points is still growing and could move
            // in memory.
            _Pairs.push_back({f.key, f.trigger, _Points.size(), 0});
        }
        // Trigger pairs are reported without points, so their count stays 0.
        if (!f.trigger) {
            _Points.push_back(f.point);
            ++_Pairs.back().count;
        }
    }

    // Walk both sorted lists: new pairs begin, kept pairs stay, missing pairs end.
    auto emit = [&](PairPhase phase, const PairKey& key, bool trigger,
                    std::span<const PhysicsContactPoint> points) {
        _Events.push_back({phase, trigger, key.bodyA, key.shapeA, key.bodyB, key.shapeB, points});
    };
    auto ended = [&](const PairKey& key) {
        // A key does not say whether a trigger was involved, so the bodies are asked again.
        const Body* a = Find(key.bodyA);
        const Body* b = Find(key.bodyB);
        emit(PairPhase::End, key, (a && a->isTrigger) || (b && b->isTrigger), {});
    };
    _NowTouching.clear();
    size_t j = 0;
    for (const FoundPair& pair : _Pairs) {
        // Old keys smaller than the current one have no match left. With A and C touching before
        // and B and C now, A ends, B begins and C stays. This works only because both lists are
        // sorted the same way.
        while (j < _Touching.size() && _Touching[j] < pair.key) {
            ended(_Touching[j++]);
        }
        const bool kept = j < _Touching.size() && _Touching[j] == pair.key;
        if (kept) {
            ++j;
        }
        // The points can be viewed now that _Points is complete. The next CollectPairs refills
        // that storage, so the views are good until then.
        emit(kept ? PairPhase::Stay : PairPhase::Begin, pair.key, pair.trigger,
             std::span<const PhysicsContactPoint>(_Points.data() + pair.first, pair.count));
        // Keys arrive in sorted order, so the list is ready for the next comparison as it is.
        _NowTouching.push_back(pair.key);
    }
    // Whatever remains sorts after the last current pair, so it has ended too.
    while (j < _Touching.size()) {
        ended(_Touching[j++]);
    }
    // Swapping keeps the memory of both lists for later steps.
    _Touching.swap(_NowTouching);
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

namespace {

// Bullet's own callback forgets which part of a compound was hit, so this one notes it before
// passing the result on. The base call must stay: it stores the hit and shortens the ray for those
// that follow.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int rawShape = 0;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        // Bullet calls this only for hits nearer than the nearest so far.
        rawShape = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
};

// Collects the bodies that really overlap the probe. It may list the same shape several times,
// once for each contact point, and OverlapSphere sorts that out.
struct SphereOverlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<PhysicsOverlap> found;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Contacts within the margin are reported with a positive gap; they are near, not
        // overlapping.
        if (cp.getDistance() > 0.0f) {
            return 0;
        }
        // The probe can be on either side of the contact, so the other object and its index are
        // picked accordingly.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const auto* body = static_cast<const BulletPhysicsWorld::Body*>(other->getUserPointer());
        if (body && !body->empty) {
            found.push_back({body->id, body->ShapeIndex(probeFirst ? index1 : index0)});
        }
        return 0;
    }
};

}  // namespace

bool BulletPhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                 bool includeTriggers, PhysicsRayHit& hit) const {
    Vec3 dir = direction.Normalized();
    // Without a usable direction there is no ray. The negated comparison also refuses a NaN
    // distance.
    if (!IsFinite(origin) || !IsFinite(dir) || dir.SqrLength() == 0.0f || !(maxDistance > 0.0f)) {
        return false;
    }
    // An infinite maxDistance passes the check above and is cut down here, before the end point is
    // worked out.
    const float length = std::min(maxDistance, kMaxRayDistance);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * length);
    ClosestRay ray(from, to);
    // The ray poses as a dynamic solid because every body with shapes accepts that group. Without
    // triggers the mask is 31 less 24, that is 7: the three solid groups. Bodies without shapes
    // have mask 0 and are not hit.
    ray.m_collisionFilterGroup = kDynamicSolid;
    ray.m_collisionFilterMask = includeTriggers ? kAllGroups : kAllGroups & ~kTriggerGroups;
    _World->rayTest(from, to, ray);
    if (!ray.hasHit()) {
        return false;
    }
    const auto* body = static_cast<const Body*>(ray.m_collisionObject->getUserPointer());
    if (!body) {
        return false;
    }
    // The result is written only on success; after false the caller's hit is unchanged.
    hit.body = body->id;
    hit.shapeIndex = body->ShapeIndex(ray.rawShape);
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = FromBt(ray.m_hitNormalWorld).Normalized();
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a length of 100 is a distance of 25.
    hit.distance = ray.m_closestHitFraction * length;
    return true;
}

std::vector<PhysicsOverlap> BulletPhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                              bool includeTriggers) const {
    if (!IsFinite(center) || !(radius > 0.0f) || !std::isfinite(radius)) {
        return {};
    }
    btSphereShape shape(radius);
    // A temporary object that is not added to the world; contactTest only compares it with what is
    // there.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    btTransform at;
    at.setIdentity();
    at.setOrigin(ToBt(center));
    probe.setWorldTransform(at);

    SphereOverlaps result;
    result.probe = &probe;
    result.m_collisionFilterGroup = kDynamicSolid;
    result.m_collisionFilterMask = includeTriggers ? kAllGroups : kAllGroups & ~kTriggerGroups;
    _World->contactTest(&probe, result);

    std::vector<PhysicsOverlap>& found = result.found;
    // Sorting puts repeats side by side, which std::unique needs, and makes the answer independent
    // of the order Bullet found them in. A shape met at four points comes out once.
    std::sort(found.begin(), found.end(), [](const PhysicsOverlap& x, const PhysicsOverlap& y) {
        return x.body != y.body ? x.body < y.body : x.shapeIndex < y.shapeIndex;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}
