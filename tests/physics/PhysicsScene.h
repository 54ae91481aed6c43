// A small scene for physics tests: an engine with the Bullet world, builders for
// floors and balls, and a component that writes down every contact notice it hears.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/bullet/BulletPhysicsWorld.h"

// Notes "CollisionEnter Floor", "TriggerExit Ball", … and keeps each Collision it got.
class Notices : public Component {
public:
    std::vector<std::string> log;
    // Runs parallel to log: entry i here belongs to log[i]. Trigger notices store an empty
    // Collision to keep the two in step.
    std::vector<Collision> collisions;
    // Optional hook that runs after the notice has been written down, so the entry exists even if
    // the hook removes either object.
    std::function<void(const Collision&)> onCollisionEnter;

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    int CountStartingWith(const std::string& prefix) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
    // Returns null if the entry was never heard. The pointer leads into the collisions vector, so
    // it holds only until the next notice is added; read it before running more frames.
    const Collision* First(const std::string& entry) const {
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i] == entry) {
                return &collisions[i];
            }
        }
        return nullptr;
    }

protected:
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other, {}); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other, {}); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other, {}); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", *c.collider, c);
        if (onCollisionEnter) {
            onCollisionEnter(c);
        }
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider, c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider, c); }

private:
    void Note(const std::string& what, Collider& other, const Collision& c) {
        // The name is stored as text at the time of the notice, so the entry can still be compared
        // after the other object is gone.
        log.push_back(what + " " + other.gameObject().name());
        collisions.push_back(c);
    }
};

// Counts fixed steps, so a test can say how long something fell.
class StepCounter : public Component {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

// The member order matters: physics refers to world, and engine is given physics. Members are
// destroyed in reverse, so the engine goes first, while the system and world it uses still exist.
class PhysicsScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BulletPhysicsWorld world;
    PhysicsSystem physics{world};
    Engine engine{Engine::Services{}};

    PhysicsScene() { engine.AddSystem(physics); }

    // Frames are not fixed steps: 60 frames make 1 s, about 50 steps of 0.02 s, and a single frame
    // may contain no step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kFrame);
        }
    }

    // The position is local when a parent is given and in world space otherwise. With the parent
    // at y = 3, a child placed at y = -0.5 starts at world y = 2.5.
    GameObject& Object(const std::string& name, Vec3 at, Transform* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent);
        if (parent) {
            o.transform().SetLocalPosition(at);
        } else {
            o.transform().SetPosition(at);
        }
        return o;
    }

    // A static 10 × 1 × 10 slab whose top is at y = 0.5.
    GameObject& Floor(const std::string& name = "Floor") {
        GameObject& o = Object(name, {0, 0, 0});
        // No Rigidbody is added, and that is what keeps the slab static.
        o.AddComponent<BoxCollider>()->size = {10, 1, 10};
        return o;
    }

    // A sphere with a Rigidbody, so it falls unless the test turns gravity off. It rests with its
    // centre one radius above whatever holds it.
    GameObject& Ball(const std::string& name, Vec3 at, float radius = 0.5f) {
        GameObject& o = Object(name, at);
        o.AddComponent<SphereCollider>()->radius = radius;
        o.AddComponent<Rigidbody>();
        return o;
    }
};
