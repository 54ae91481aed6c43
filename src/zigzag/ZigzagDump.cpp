/*
 * Collects the current run into one JSON object. The game controller supplies the state and the
 * score, its player the car's place, and the preferences the level.
 */
#include "zigzag/ZigzagDump.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZIRPlayer.h"

namespace {
// Rounded so that the dump reads the same wherever the last bits of a float land.
double Round(double v, double step = 1000.0) {
    // With the default step, 1.23456 becomes 1235 / 1000 = 1.235.
    return std::round(v * step) / step;
}
}  // namespace

nlohmann::json ZigzagDump::Dump() {
    ZIRGameController* game = ZIRGameController::Instance();
    if (!game) {
        return nullptr;
    }
    // Stays null while the game has no player, so the "car" key is there in either case.
    nlohmann::json car = nullptr;
    if (ZIRPlayer* p = game->player()) {
        const Vec3 at = p->transform().position();
        car = {{"x", Round(at.x)}, {"z", Round(at.z)}, {"yaw", Round(p->yaw())}};
    }
    // Without a current engine there is no store to ask, and the level reads 1.
    const int level = Engine::Current() ? Engine::Current()->prefs().GetInt("Mode3Level", 1) : 1;
    return {{"state", ZIRGameController::StateName(game->state())},
            {"score", game->score},
            {"target", game->scoreToWin},
            {"level", level},
            {"timeScale", Round(Time::timeScale())},
            {"heading", Round(game->turnDirection)},
            {"nextTurn", Round(game->DistanceToNextTurn())},
            {"car", car},
            {"payout", {{"value", game->runPayoutValue()}, {"unit", game->runPayoutUnit()}}}};
}
