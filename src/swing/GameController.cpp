/*
 * Runs the end of a swing flight. A clear arrives through ClearedAllObstacles, while a crash
 * arrives from PlayerControllerSwing, which calls CallFinishLine, SaveFlightEndData and
 * ActivateGameOverMenu itself. Both paths share _Outcome, _Booked and _GameOverAsked, so the first
 * ending decides the result. Panels open through delayed named calls; the finish line and the
 * camera move in sequences that fetch their references again after each wait.
 */
#include "swing/GameController.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/sequence/Waits.h"
#include "platform/IPreferenceStore.h"
#include "swing/GameVariables.h"
#include "swing/ObjectFollow.h"
#include "swing/PlayerControllerSwing.h"
#include "swing/SwingFrames.h"
#include "swing/UIManagerSwing.h"

namespace {
constexpr float kZoomedOutSize = 30.0f;
}

void GameController::Start() {
    if (GameObject* ship = playerShipTrans.get(); ship && !pc) {
        pc = ship->GetComponent<PlayerControllerSwing>();
    }
    ActivateMenu(1.1f);
}

void GameController::ActivateMenu(float waitTime) {
    RegisterInvokable("CallMainMenu", [this] { CallMainMenu(); });
    Invoke("CallMainMenu", waitTime);
}

void GameController::ActivateGameOverMenu(float waitTime) {
    // The first request wins: a later one neither restarts the delay nor fades the panels a second
    // time.
    if (_GameOverAsked) {
        return;
    }
    _GameOverAsked = true;
    RegisterInvokable("CallGameOverMenu", [this] { CallGameOverMenu(); });
    Invoke("CallGameOverMenu", waitTime);
}

void GameController::CallMainMenu() {
    if (UIManagerSwing* ui = UIManagerSwing::Instance()) {
        ui->FadeTitlePanel();
        ui->FadeGamePanel();
    }
}

void GameController::CallGameOverMenu() {
    if (UIManagerSwing* ui = UIManagerSwing::Instance()) {
        ui->FadeGamePanel();
        ui->SetGameReward();
        ui->FadeGameOverPanel();
    }
}

void GameController::CallFinishLine(float height) {
    // The fraction is cut off, so a height of 37.8 puts the line at 37. Both sequences then run
    // side by side.
    StartSequence(MoveFinishLine(std::trunc(height)));
    StartSequence(MoveCamera());
}

Sequence GameController::MoveFinishLine(float target) {
    co_await WaitForSeconds(0.75f);
    float t = 0.0f;
    while (t < moveTimeFinishLine) {
        const float dt = Time::deltaTime();
        t += dt;
        if (GameObject* line = startAndFinishLine.get()) {
            const float y = line->transform().position().y;
            // Each step starts from the line's current height, not from where it began, and the
            // clamped share of elapsed time feeds the blend: 0.5 s of a 1 s move gives a share of
            // 0.5.
            const float blend = SwingFrames::Blend(Mathf::Clamp01(t / moveTimeFinishLine), dt);
            line->transform().SetPosition({0, Mathf::Lerp(y, target, blend), 0});
        }
        co_await NextFrame();
    }
    // Blending from the current height need not land exactly on the target, so the end position is
    // set outright.
    if (GameObject* line = startAndFinishLine.get()) {
        line->transform().SetPosition({0, target, 0});
    }
}

Sequence GameController::MoveCamera() {
    Camera* camera = shipAndBoundaryCamera.get();
    if (!camera) {
        co_return;
    }
    // The follower is switched off before the wait, since its LateUpdate would otherwise keep
    // moving the camera while this sequence slides it.
    ObjectFollow* follow = camera->gameObject().GetComponentInParent<ObjectFollow>();
    if (follow) {
        follow->SetEnabled(false);
    }
    const Vec3 p = camera->transform().position();
    // Only x is recentred; y and z are those the camera had before the wait.
    const Vec3 goal{0, p.y, p.z};
    co_await WaitForSeconds(1.0f);
    float t = 0.0f;
    while (t < moveTimeCameraPosAndZoom) {
        const float dt = Time::deltaTime();
        t += dt;
        Camera* cam = shipAndBoundaryCamera.get();
        if (!cam) {
            co_return;
        }
        const float blend = SwingFrames::Blend(Mathf::Clamp01(t / moveTimeCameraPosAndZoom), dt);
        cam->orthographicSize = Mathf::Lerp(cam->orthographicSize, kZoomedOutSize, blend);
        cam->transform().SetPosition(Vec3::Lerp(cam->transform().position(), goal, blend));
        co_await NextFrame();
    }
    if (Camera* cam = shipAndBoundaryCamera.get()) {
        cam->orthographicSize = kZoomedOutSize;
        cam->transform().SetPosition(goal);
    }
    _ZoomedOut = true;
}

void GameController::ClearedAllObstacles() {
    if (FlightEnded()) {
        return;
    }
    // This must precede SaveFlightEndData, which books a flight still marked Flying as crashed. It
    // also makes CollideWithObstacle ignore later touches.
    _Outcome = Outcome::Cleared;
    CallFinishLine(transform().position().y);
    SetEndHeightText(std::to_string(GameVariables::playerDistanceVar) + "m");
    SaveFlightEndData();
    // Without a target ObjectFollow returns early, so the boundaries and the camera no longer
    // chase the vehicle while it coasts.
    if (ObjectFollow* f = boundaryFollower.get()) {
        f->target = nullptr;
    }
    if (ObjectFollow* f = cameraFollower.get()) {
        f->target = nullptr;
    }
    if (PlayerControllerSwing* ship = pc.get()) {
        // The coasting vehicle keeps climbing, so the distance is frozen to stay equal to the
        // booked one.
        ship->stopUpdatingDistance = true;
        ship->DestroyShip();
    }
    ActivateGameOverMenu(1.5f);
}

void GameController::SaveFlightEndData() {
    // One booking per flight: a crash after a clear must not count a second round nor
    // replace the flight's gems with none.
    if (_Booked) {
        return;
    }
    _Booked = true;
    // No clear came first if the flight is still marked Flying, so this booking is a crash.
    if (_Outcome == Outcome::Flying) {
        _Outcome = Outcome::Crashed;
    }
    GameVariables::EnsureInitialised();
    IPreferenceStore* store = engine().HasPrefs() ? &engine().prefs() : nullptr;
    engine().Guarded([&] {
        GameVariables::numOfRoundsPlayed += 1;
        if (store) {
            store->SetInt("totalRoundsPlayed", GameVariables::numOfRoundsPlayed);
        }
        // Only a strictly longer flight replaces the record: with a record of 120, a flight of 120
        // writes nothing and one of 121 does.
        if (GameVariables::playerDistanceVar > GameVariables::playerHighestDistanceVar) {
            GameVariables::playerHighestDistanceVar = GameVariables::playerDistanceVar;
            if (store) {
                store->SetInt("farthestDistance", GameVariables::playerHighestDistanceVar);
            }
        }
        GameVariables::playerHighestGemScore = GameVariables::playerGemScore;
        if (store) {
            store->SetInt("highestGemScore", GameVariables::playerGemScore);
        }
    });
    if (UIManagerSwing* ui = UIManagerSwing::Instance()) {
        ui->SetGemScore();
    }
    // Zeroed last, because the copy, the save and the panel call above run while this flight's
    // gems are still counted.
    GameVariables::playerGemScore = 0;
}

void GameController::SetEndHeightText(const std::string& text) {
    if (TextMesh* label = endHeightText.get()) {
        label->text = text;
    }
}

void GameController::SpawnDebris(const Vec3& at) {
    if (ParticleBurst* burst = debris.get()) {
        burst->transform().SetPosition(at);
        burst->Play();
    }
}
