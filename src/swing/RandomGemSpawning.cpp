/*
 * Fills a pool of inactive gems at the start, then counts down during the flight and places the
 * next one each time the timer runs out.
 */
#include "swing/RandomGemSpawning.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "platform/SeededRandom.h"
#include "swing/GameVariables.h"

RandomGemSpawning::RandomGemSpawning() : _Spawns(std::make_unique<SeededRandom>(2)) {}
RandomGemSpawning::~RandomGemSpawning() = default;

void RandomGemSpawning::SeedSpawns(std::uint64_t seed) {
    _Spawns->Seed(seed);
}

void RandomGemSpawning::Start() {
    for (int i = 0; i < numOfGemsToPool && gemTemplateToUse; ++i) {
        GameObject& gem = gemTemplateToUse(engine());
        gem.transform().SetPosition({0, -60, 0});
        gem.SetActive(false);
        gemTrans.emplace_back(&gem);
    }
    // The first gem takes a fixed wait: 1.5 × 0.6 = 0.9 s with the default.
    timeTillSpawn = 1.5f * minTimeTillSpawn;
}

void RandomGemSpawning::Update() {
    // The countdown stands still until the flight begins.
    if (!GameVariables::gameHasStarted) {
        return;
    }
    timeTillSpawn -= Time::deltaTime();
    if (timeTillSpawn > 0.0f) {
        return;
    }
    PlaceGem();
    timeTillSpawn = _Spawns->Range(minTimeTillSpawn, maxTimeTillSpawn);
}

void RandomGemSpawning::PlaceGem() {
    if (gemTrans.empty()) {
        return;
    }
    if (currentGem >= static_cast<int>(gemTrans.size())) {
        currentGem = 0;
    }
    GameObject* gem = gemTrans[static_cast<size_t>(currentGem)].get();
    currentGem += 1;
    if (!gem) {
        return;
    }
    Vec3 at{0, transform().position().y + 40.0f, 0};
    // The overlaps are taken once, at the first position; two anchors there lift the gem by 6, and
    // the new place is not tested again.
    for (Collider* c : Physics::OverlapSphere(at, 2.0f)) {
        if (c->gameObject().CompareTag("AnchorPoint")) {
            at.y += 3.0f;
        }
    }
    gem->transform().SetPosition(at);
    gem->SetActive(true);
}
