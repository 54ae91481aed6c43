/*
 * Takes a JSON snapshot of the race by reading its managers, its player and its screens.
 * GameManagerRacing is the one object it cannot do without; a missing player, coin counter or
 * UIManager gives zero, false or empty text, and a missing share panel leaves its entry out.
 */
#include "racing/RacingDump.h"

#include <cmath>

#include "racing/CoinManager.h"
#include "racing/GameManagerRacing.h"
#include "racing/PlayerController.h"
#include "racing/ShareUIController.h"
#include "racing/UIManager.h"

namespace {
// Rounded so that the dump reads the same wherever the last bits of a float land.
double Round(double v, double step = 1000.0) {
    // Keeps three decimals by default, so 12.3456 becomes 12.346; z passes a step of 10 and
    // becomes 12.3.
    return std::round(v * step) / step;
}
}  // namespace

nlohmann::json RacingDump::Dump() {
    const GameManagerRacing* game = GameManagerRacing::Instance();
    if (!game) {
        return nullptr;
    }
    const RacingTuning t = game->tuning();
    const PlayerController* player = game->playerController.get();
    const CoinManager* coins = CoinManager::Instance();
    const float x = player ? player->carX() : 0.0f;
    // Lanes count from 0 at x = -8 to 4 at x = 8. During a change x is rounded first: 1.6 becomes
    // 2, (2 + 8) / 4 is 2.5, and lround makes it lane 3. Without a player x is 0, which reads as
    // lane 2. The percent is cut, not rounded, so 99.9 shows as 99.
    nlohmann::json out = {
        {"state", GameStateWord(game->gameState())},
        {"L", game->carChallengeLevel},
        {"U", game->carLevel},
        {"tuning",
         {{"speed", Round(t.speed)},
          {"ramp", Round(t.ramp)},
          {"trafficChance", Round(t.trafficChance)},
          {"length", t.length},
          {"trafficSpeedMin", Round(t.trafficSpeedMin)},
          {"trafficSpeedMax", Round(t.trafficSpeedMax)},
          {"turnTime", Round(t.turnTime)}}},
        {"speed", Round(player ? player->currentSpeed : 0.0f)},
        {"lane", static_cast<int>(std::lround((PlayerController::RoundHalfEven(x) + 8.0f) / 4.0f))},
        {"x", Round(x)},
        {"z", Round(player ? player->carZ() : 0.0f, 10.0)},
        {"percent", std::min(static_cast<int>(100.0f * game->Progress()), 100)},
        {"gold", coins ? coins->runPieces() : 0},
        {"coins",
         {{"value", coins ? Round(coins->coin_num) : 0.0}, {"unit", coins ? coins->coin_unit : 0}}},
        {"handedBack", coins && coins->handedBack()},
        {"crashed", player && player->crashed()},
        {"tilting", player && player->isTilting()},
        {"traffic", game->LiveTrafficCount()},
        {"focused", game->HasFocus()}};
    const UIManager* ui = game->engine().FindObjectOfType<UIManager>();
    out["notice"] = ui ? ui->notice() : std::string();
    if (const ShareUIController* share = game->engine().FindObjectOfType<ShareUIController>()) {
        out["share"] = {
            {"preview", share->imageType == ShareUIController::ImageType::Still ? "still" : "clip"},
            {"clipFrame", share->clipFrame()}};
    }
    return out;
}
