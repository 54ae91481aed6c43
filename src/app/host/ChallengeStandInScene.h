// ChallengeStandInScene: a stand-in for the three challenge scenes ("Main", "1_GameScene",
// "CS_Game") in developers' runs and tests, where the challenges themselves are not built.
// It pays out the way a challenge does and goes back to the board after a short visit:
//
//   "Main", "CS_Game": adds "ChallengeStandIn.Coin" (float, default 12.5) at unit
//       "ChallengeStandIn.Unit" (int, default 2) to the racing or zig-zag coin keys;
//   "1_GameScene": adds "ChallengeStandIn.Gems" (int, default 3) to "highestGemScore"
//       and marks the flight as paid out (PlayerData::HasFlightTime);
//
// then loads "Scene-Dev" after "ChallengeStandIn.Seconds" (float, default 1) of game time.
// Never part of the shipped scene table.
#pragma once

#include <string>

class Engine;
class Scene;

class ChallengeStandInScene {
public:
    static constexpr const char* CoinKey = "ChallengeStandIn.Coin";
    static constexpr const char* UnitKey = "ChallengeStandIn.Unit";
    static constexpr const char* GemsKey = "ChallengeStandIn.Gems";
    static constexpr const char* SecondsKey = "ChallengeStandIn.Seconds";

    // Registers the stand-in under the names of the challenges not registered yet.
    static void RegisterAll(Engine& engine);
    static void Build(Engine& engine, Scene& scene, const std::string& name);
};
