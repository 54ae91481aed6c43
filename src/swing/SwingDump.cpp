/*
 * Takes a read-only snapshot of the swing challenge as JSON. The active scene's name decides the
 * shape of the result: a short shop record, the full flight record, or null. Scene objects are
 * looked up on each call and may be absent, in which case their entries get a neutral value, while
 * the counters come from the static GameVariables.
 */
#include "swing/SwingDump.h"

#include "engine/Engine.h"
#include "swing/AnchorCreation.h"
#include "swing/GameController.h"
#include "swing/GameVariables.h"
#include "swing/PlayerControllerSwing.h"
#include "swing/PlayerSelectCanvas.h"
#include "swing/SwingScene.h"
#include "swing/UIManagerSwing.h"

namespace {
// The order of the tests matters. An outcome wins over the ship's mode, so a crashed vehicle reads
// "dead" whatever mode it was left in, and a flight that has not started reads "ready".
std::string FlightState(const GameController* gc, const PlayerControllerSwing* pc) {
    if (gc && gc->outcome() == GameController::Outcome::Cleared) {
        return "cleared";
    }
    if (gc && gc->outcome() == GameController::Outcome::Crashed) {
        return "dead";
    }
    if (!pc || !GameVariables::gameHasStarted ||
        pc->ourShipMode == ShipMode::ShipModeId::ShipReady) {
        return "ready";
    }
    return pc->ourShipMode == ShipMode::ShipModeId::ShipRotating ? "swinging" : "flying";
}
}  // namespace

nlohmann::json SwingDump::Dump(Engine& engine) {
    const std::string scene = engine.scenes().GetActiveScene().name;
    if (scene == SwingScene::kPlayerSelectName) {
        const auto* shop = engine.FindObjectOfType<PlayerSelectCanvas>(true);
        return {{"state", "select"},
                {"purse", shop ? shop->Purse() : 0},
                {"selected", GameVariables::selectedPlayer}};
    }
    if (scene != SwingScene::kName) {
        return nullptr;
    }
    const auto* gc = engine.FindObjectOfType<GameController>(true);
    const auto* pc = engine.FindObjectOfType<PlayerControllerSwing>(true);
    const auto* anchors = engine.FindObjectOfType<AnchorCreation>(true);
    const UIManagerSwing* ui = UIManagerSwing::Instance();
    nlohmann::json out;
    out["state"] = FlightState(gc, pc);
    out["height"] = pc ? pc->literalDistanceTraveled : 0.0f;
    out["d"] = GameVariables::playerDistanceVar;
    out["gems"] = GameVariables::playerGemScore;
    out["lastGems"] = GameVariables::playerHighestGemScore;
    out["reward"] = ui ? ui->rewardData : 0;
    out["speed"] = pc ? pc->speed : 0.0f;
    // The vehicle may hold no anchor; the key is then written as null, so a reader finds it in
    // each flight record.
    const GameObject* held = pc ? pc->AnchorHeld() : nullptr;
    if (held) {
        const Vec3 at = held->transform().position();
        out["anchorHeld"] = {at.x, at.y};
    } else {
        out["anchorHeld"] = nullptr;
    }
    out["anchorsAlive"] = anchors ? static_cast<int>(anchors->anchors().size()) : 0;
    out["anchorsDrawn"] = anchors ? anchors->AnchorsDrawn() : 0;
    out["rounds"] = GameVariables::numOfRoundsPlayed;
    out["best"] = GameVariables::playerHighestDistanceVar;
    // A missing UIManagerSwing reports the panels as closed and, below, the reward as unclaimed.
    out["panels"] = {{"title", ui && ui->titleMenuIsOpaque},
                     {"game", ui && ui->gamePanelIsOpaque},
                     {"gameOver", ui && ui->gameOverCanvasIsOpaque},
                     {"settings", ui && ui->settingsPanelIsOpaque},
                     {"backMessage", ui && ui->backButtonMessageIsOpaque}};
    out["claimed"] = ui && ui->IsClaimed();
    return out;
}
