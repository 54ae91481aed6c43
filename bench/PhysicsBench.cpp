// Cost of one physics step for a challenge-sized scene: 100 boxes and balls on a floor,
// stepped through the physics system (transform sync, the Bullet step, write-back and
// contact notices), as the engine does at every fixed step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/bullet/BulletPhysicsWorld.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kBodies = 100;

// Hears every contact, as game components do, so delivery is part of the cost.
class ContactCounter : public Component {
public:
    long contacts = 0;

protected:
    void OnCollisionStay(const Collision&) override { ++contacts; }
};

struct Pile {
    BulletPhysicsWorld world;
    PhysicsSystem physics{world};
    Engine engine{Engine::Services{}};
    Rigidbody* floor = nullptr;

    explicit Pile(bool rockingFloor) {
        engine.AddSystem(physics);
        GameObject& ground = engine.CreateObject("Floor");
        ground.AddComponent<BoxCollider>()->size = {30, 1, 30};
        if (rockingFloor) {
            floor = ground.AddComponent<Rigidbody>();
            floor->SetIsKinematic(true);
        }
        // Walls keep rolling balls in the scene.
        for (int side = 0; side < 4; ++side) {
            GameObject& wall =
                engine.CreateObject("Wall" + std::to_string(side), &ground.transform());
            float offset = side < 2 ? 15.0f : -15.0f;
            bool alongX = side % 2 == 0;
            wall.transform().SetLocalPosition(alongX ? Vec3(0, 1.5f, offset)
                                                     : Vec3(offset, 1.5f, 0));
            wall.AddComponent<BoxCollider>()->size = alongX ? Vec3(30, 2, 1) : Vec3(1, 2, 30);
        }
        for (int i = 0; i < kBodies; ++i) {
            GameObject& o = engine.CreateObject("Body" + std::to_string(i));
            o.transform().SetPosition(
                {(i % 10) * 1.2f - 5.4f, 1.5f + (i % 3) * 0.5f, (i / 10) * 1.2f - 5.4f});
            if (i % 2) {
                o.AddComponent<SphereCollider>()->radius = 0.4f;
            } else {
                o.AddComponent<BoxCollider>()->size = {0.8f, 0.6f, 0.8f};
            }
            o.AddComponent<Rigidbody>();
            o.AddComponent<ContactCounter>();
        }
        for (int f = 0; f < 300; ++f) {
            engine.Frame(1.0f / 60.0f);
        }
    }
};

// Settled: the pile has come to rest, as most of a scene is most of the time.
void BM_PhysicsStepSettled(benchmark::State& state) {
    Pile pile(false);
    for (auto _ : state) {
        pile.physics.FixedStep(kStep);
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_PhysicsStepSettled);

// Busy: the floor rocks, so every body keeps sliding and touching its neighbours.
void BM_PhysicsStepBusy(benchmark::State& state) {
    Pile pile(true);
    int step = 0;
    for (auto _ : state) {
        float tilt = 8.0f * std::sin(0.05f * static_cast<float>(step++));
        pile.floor->MoveRotation(Quat::Euler(tilt, 0, 0.5f * tilt));
        pile.physics.FixedStep(kStep);
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_PhysicsStepBusy);

}  // namespace
