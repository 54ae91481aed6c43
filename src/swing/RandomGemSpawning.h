// RandomGemSpawning: places gems ahead of the vehicle during a flight, from a small pool
// that wraps around (a gem never collected is simply moved on). A gem lands 40 units above
// the spawner, lifted 3 units for every anchor it would sit in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class SeededRandom;

class RandomGemSpawning : public Component {
public:
    float timeTillSpawn = 0.0f;
    float minTimeTillSpawn = 0.6f;
    float maxTimeTillSpawn = 1.4f;
    std::function<GameObject&(Engine&)> gemTemplateToUse;
    std::vector<Ref<GameObject>> gemTrans;
    int numOfGemsToPool = 6;
    int currentGem = 0;

    RandomGemSpawning();
    ~RandomGemSpawning() override;
    // The spawn times come from a stream of their own, so the same seed spawns the same
    // gems whatever else draws numbers meanwhile.
    void SeedSpawns(std::uint64_t seed);
    void PlaceGem();

protected:
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<SeededRandom> _Spawns;
};
