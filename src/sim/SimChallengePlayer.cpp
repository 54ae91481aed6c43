#include "sim/SimChallengePlayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "app/SceneEnums.h"
#include "app/host/GameHost.h"
#include "app/host/Platform.h"
#include "base/ReferenceScreen.h"
#include "board/ChallengeLaunch.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"
#include "platform/headless/ScriptedInput.h"
#include "racing/CarController.h"
#include "racing/GameManagerRacing.h"
#include "racing/PlayerController.h"
#include "sim/SimBoard.h"
#include "swing/AnchorSeeking.h"
#include "swing/GameVariables.h"
#include "swing/PlayerControllerSwing.h"
#include "swing/SwingReward.h"
#include "swing/UIManagerSwing.h"
#include "zigzag/ZIRGameController.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kSceneSeconds = 10.0;
// The board leaves within a frame of the press, or once an advertisement still playing
// has ended; a board that has not left by then refused (the visit is tried again later).
constexpr double kLeaveSeconds = 10.0;
constexpr double kBackSeconds = 30.0;
// An advertisement plays for a few seconds before its reward.
constexpr double kAdSeconds = 10.0;
constexpr double kLongestSwing = 180.0;
constexpr double kLongestZigzag = 240.0;
constexpr double kLongestRace = 240.0;
// The race's end panel shows its buttons a few seconds after the end.
constexpr double kRaceEndPanelSeconds = 3.0;

// The swing (walls at x = ±5.15): a rope is caught to an anchor in reach in front that is
// no more than kGrabBelow under the car, or to any anchor in reach when the car heads for
// a wall within kWallAlarm of it. It is let go heading upward (more than about 17° above
// level), within kLetGoInside of the middle, and leaning inward unless within kMiddle.
constexpr float kGrabBelow = 2.0f;
constexpr float kWallAlarm = 1.15f;
constexpr float kWallX = 5.15f;
constexpr float kUpward = 0.3f;
constexpr float kLetGoInside = 3.0f;
constexpr float kMiddle = 1.0f;
// A rope held this long is let go at the first upward heading wherever the car is: some
// circles never pass the middle heading up.
constexpr double kLongestHold = 2.0;

// The race: lanes at x = −8 … 8, four apart; a car within this of a lane's middle is in it.
constexpr float kLaneWidth = 4.0f;
constexpr float kInLane = 3.0f;
constexpr int kOuterLane = 2;
// A car this close behind, or level, blocks a lane change into its lane.
constexpr float kBehind = 6.0f;

double Flat(const ChallengeLaunch::Coins& coins) {
    return coins.value * std::pow(1000.0, coins.unit);
}

double Waiting(const char* coinKey, const char* unitKey) {
    IPreferenceStore* store = PlayerData::Store();
    ChallengeLaunch::Coins waiting;
    if (!store || !ChallengeLaunch::ReadCoins(*store, coinKey, unitKey, waiting)) {
        return 0.0;
    }
    return Flat(waiting);
}

// The coins the challenges left for the board to collect.
double WaitingForBoard() {
    return Waiting(ChallengeLaunch::RacingCoinKey, ChallengeLaunch::RacingUnitKey) +
           Waiting(ChallengeLaunch::Mode3CoinKey, ChallengeLaunch::Mode3UnitKey);
}

std::string SceneName(SceneEnums::SceneID id) {
    return SceneEnums::GetSceneString(id);
}
}  // namespace

const char* SimChallengeVisit::Name(Challenge challenge) {
    switch (challenge) {
        case Challenge::Swing:
            return "swing";
        case Challenge::Zigzag:
            return "zig-zag";
        case Challenge::Race:
            return "race";
    }
    return "";
}

SimChallengeVisit SimChallengePlayer::Play(SimChallengeVisit::Challenge challenge) {
    SimChallengeVisit visit;
    visit.challenge = challenge;
    visit.at = _Board.PlaySeconds();
    const int diamondsBefore = SimBoard::Diamonds();
    const double coinsBefore = SimBoard::Coins();
    const double waitingBefore = WaitingForBoard();
    _MostWaiting = waitingBefore;
    // An advertisement still covering the board holds its clock; the button waits for it.
    Engine& engine = _Board.host().engine();
    if (!WaitFor(kAdSeconds, [&engine] { return engine.time().timeScale > 0.0f; })) {
        return visit;
    }
    switch (challenge) {
        case SimChallengeVisit::Challenge::Swing:
            PlaySwing(visit);
            break;
        case SimChallengeVisit::Challenge::Zigzag:
            PlayZigzag(visit);
            break;
        case SimChallengeVisit::Challenge::Race:
            PlayRace(visit);
            break;
    }
    HoldSwing(false);
    ComeBack(visit);
    visit.diamonds = SimBoard::Diamonds() - diamondsBefore;
    visit.coins = _MostWaiting - waitingBefore;
    visit.boardGain = SimBoard::Coins() - coinsBefore;
    return visit;
}

// ---- Getting there and back ----------------------------------------------------------------

std::string SimChallengePlayer::ActiveScene() const {
    return _Board.host().engine().scenes().GetActiveScene().name;
}

bool SimChallengePlayer::WaitFor(double seconds, const std::function<bool()>& done) {
    for (double t = 0.0; t < seconds; t += kFrame) {
        if (done()) {
            return true;
        }
        _Board.ActionFrame();
        // The win is written when the run ends and collected when the board starts; the
        // most seen waiting in between is what the visit handed back.
        _MostWaiting = std::max(_MostWaiting, WaitingForBoard());
    }
    return done();
}

bool SimChallengePlayer::WaitForScene(const std::string& scene, double seconds) {
    return WaitFor(seconds, [&] { return ActiveScene() == scene; });
}

void SimChallengePlayer::Frames(double seconds) {
    WaitFor(seconds, [] { return false; });
}

bool SimChallengePlayer::Leave(const char* button, const std::string& scene) {
    _Board.Press(button);
    return WaitForScene(scene, kLeaveSeconds);
}

// Back on the board, which credits what the visit left waiting as it starts; the coins
// fly to the balance first.
void SimChallengePlayer::ComeBack(SimChallengeVisit& visit) {
    const std::string board = SceneName(SceneEnums::SceneID::SceneDev);
    visit.back = WaitFor(kBackSeconds, [&] {
        if (ActiveScene() == board && _Board.HasOpenPanel()) {
            _Board.CloseOpenPanel();
        }
        return ActiveScene() == board && _Board.IsReady() && WaitingForBoard() == 0.0;
    });
}

// ---- Swing ---------------------------------------------------------------------------------

void SimChallengePlayer::HoldSwing(bool held) {
    ScriptedInput* input = _Board.host().platform().scriptedInput();
    if (!input || held == _Held) {
        return;
    }
    _Held = held;
    if (held) {
        input->KeyDown(KeyCode::Space);
    } else {
        input->KeyUp(KeyCode::Space);
    }
}

void SimChallengePlayer::PlaySwing(SimChallengeVisit& visit) {
    const std::string scene = SceneName(SceneEnums::SceneID::Mode2);
    if (!Leave("GameManager.OpenMode1", scene)) {
        return;
    }
    visit.opened = true;
    Engine& engine = _Board.host().engine();
    if (!WaitFor(kSceneSeconds, [] {
            UIManagerSwing* ui = UIManagerSwing::Instance();
            return ui && ui->titleMenuIsOpaque;
        })) {
        return;
    }
    _Board.Press("UIManagerSwing.StartLevel");
    if (!GameVariables::gameHasStarted) {
        // The first flight shows how to play; "got it" starts it.
        Frames(0.5);
        _Board.Press("TutorialCanvas.GotItButtonPressed");
    }
    if (!WaitFor(kSceneSeconds, [] { return GameVariables::gameHasStarted; })) {
        return;
    }
    visit.played = true;
    double heldFor = 0.0;
    WaitFor(kLongestSwing, [&] {
        UIManagerSwing* ui = UIManagerSwing::Instance();
        if (!ui || ui->IsGameOverShown() || ActiveScene() != scene) {
            return true;
        }
        PlayerControllerSwing* ship = engine.FindObjectOfType<PlayerControllerSwing>();
        if (!ship || ship->crashed || GameVariables::playerDistanceVar >= SwingTargetHeight) {
            HoldSwing(false);
            return false;
        }
        const Vec3 here = ship->transform().position();
        const Vec3 heading = ship->transform().up();
        if (!_Held) {
            GameObject* target =
                ship->anchSeeker ? ship->anchSeeker->selectedTarget.get() : nullptr;
            const Vec3 to = target ? target->transform().position() - here : Vec3::Zero();
            if (target &&
                Vec3::Distance(target->transform().position(), here) < ship->maxSwingDistance &&
                ((Vec3::Dot(heading, to) > 0.0f && to.y > -kGrabBelow) ||
                 (std::abs(here.x) > kWallX - kWallAlarm && heading.x * here.x > 0.0f))) {
                HoldSwing(true);
                heldFor = 0.0;
            }
            return false;
        }
        heldFor += kFrame;
        if (ship->ourShipMode != PlayerControllerSwing::ShipModeId::ShipRotating) {
            return false;
        }
        const bool upright = heading.y > kUpward;
        const bool inside = std::abs(here.x) < kLetGoInside;
        const bool inward = std::abs(here.x) < kMiddle || heading.x * here.x < 0.0f;
        if (upright && ((inside && inward) || heldFor > kLongestHold)) {
            HoldSwing(false);
        }
        return false;
    });
    HoldSwing(false);
    WaitFor(kSceneSeconds, [] {
        UIManagerSwing* ui = UIManagerSwing::Instance();
        return !ui || ui->IsGameOverShown();
    });
    UIManagerSwing* ui = UIManagerSwing::Instance();
    if (!ui || ActiveScene() != scene) {
        return;
    }
    visit.score = GameVariables::playerDistanceVar;
    visit.won = visit.score >= SwingTargetHeight;
    Frames(1.5);
    _Board.Press("UIManagerSwing.GetCoinsXTimes");
    if (!WaitFor(kAdSeconds, [&] {
            UIManagerSwing* shown = UIManagerSwing::Instance();
            return ActiveScene() != scene || !shown || shown->IsClaimed();
        })) {
        _Board.Press("UIManagerSwing.GetCoins");
    }
    visit.flightSeconds =
        std::clamp(PlayerData::TotalTimeFlightMultiRewardCoins, 0, SwingReward::LongestWindow);
}

// ---- Zig-zag -------------------------------------------------------------------------------

void SimChallengePlayer::PlayZigzag(SimChallengeVisit& visit) {
    using State = ZIRGameController::State;
    if (!Leave("GameManager.OpenMode3", SceneName(SceneEnums::SceneID::Mode3))) {
        return;
    }
    visit.opened = true;
    ScriptedInput* input = _Board.host().platform().scriptedInput();
    if (!input || !WaitFor(kSceneSeconds, [] { return ZIRGameController::Instance(); })) {
        return;
    }
    Frames(3 * kFrame);
    input->PressKey(KeyCode::Space);
    _Board.ActionFrame();
    visit.played = true;
    WaitFor(kLongestZigzag, [&] {
        ZIRGameController* game = ZIRGameController::Instance();
        if (!game || game->state() == State::Victory || game->state() == State::GameOver) {
            return true;
        }
        const float next = game->DistanceToNextTurn();
        if (game->state() == State::Playing && next >= 0.0f && next <= ZigzagTurnDistance) {
            input->PressKey(KeyCode::Space);
        }
        return false;
    });
    ZIRGameController* game = ZIRGameController::Instance();
    if (!game) {
        return;
    }
    visit.score = game->score;
    visit.won = game->state() == State::Victory;
    if (visit.won) {
        _Board.Press("ZIRLoadLevel.BtnBackDoubleCoin");
        WaitFor(kAdSeconds, [&] { return ActiveScene() != SceneName(SceneEnums::SceneID::Mode3); });
    }
    if (ActiveScene() == SceneName(SceneEnums::SceneID::Mode3)) {
        _Board.Press("ZIRLoadLevel.BackToMain");
    }
}

// ---- Race ----------------------------------------------------------------------------------

void SimChallengePlayer::Swipe(bool right) {
    ScriptedInput* input = _Board.host().platform().scriptedInput();
    if (!input) {
        return;
    }
    // A finger swipe across a third of the screen, as a player makes it.
    const float w = static_cast<float>(ReferenceScreen::Width);
    const float y = static_cast<float>(ReferenceScreen::Height) * 0.55f;
    const float half = 0.15f * w;
    const float sign = right ? 1.0f : -1.0f;
    const Vec2 from{0.5f * w - sign * half, y};
    const Vec2 to{0.5f * w + sign * half, y};
    input->PointerDown(from);
    _Board.ActionFrame();
    input->PointerMove(to);
    _Board.ActionFrame();
    input->PointerUp(to);
    _Board.ActionFrame();
}

void SimChallengePlayer::PlayRace(SimChallengeVisit& visit) {
    const std::string scene = SceneName(SceneEnums::SceneID::ChallengeMain);
    if (!Leave("GameManager.OpenChallengeMode", scene)) {
        return;
    }
    visit.opened = true;
    Engine& engine = _Board.host().engine();
    if (!WaitFor(kSceneSeconds, [] { return GameManagerRacing::Instance(); })) {
        return;
    }
    Frames(10 * kFrame);
    _Board.Press("UIManager.StartGame");
    visit.played = true;
    // Seconds until the car meets the nearest traffic car in a lane (a car level with it or
    // just behind counts as met now); infinity when none is coming.
    auto timeToMeet = [&engine](int lane, float x, float z, float speed, bool changing) {
        double nearest = std::numeric_limits<double>::infinity();
        const float middle = static_cast<float>(lane) * kLaneWidth;
        for (CarController* car : engine.FindObjectsOfType<CarController>()) {
            const Vec3 at = car->transform().position();
            if (std::abs(at.x - middle) > kInLane && std::abs(at.x - x) > kInLane) {
                continue;
            }
            const double dz = at.z - z;
            if (dz < -kBehind || (!changing && dz < -kInLane)) {
                continue;
            }
            const double closing = speed - (car->isReverseCar ? -car->speed : car->speed);
            const double t = dz <= kInLane ? 0.0 : (closing > 0.0 ? dz / closing : 1e9);
            nearest = std::min(nearest, t);
        }
        return nearest;
    };
    WaitFor(kLongestRace, [&] {
        GameManagerRacing* game = GameManagerRacing::Instance();
        if (!game || game->gameState() != GameState::Playing) {
            return true;
        }
        PlayerController* me = game->playerController.get();
        if (!me || me->isTilting()) {
            return false;
        }
        const float x = me->carX();
        const float z = me->carZ();
        const float speed = std::max(me->currentSpeed, 1.0f);
        const int lane =
            std::clamp(static_cast<int>(std::lround(x / kLaneWidth)), -kOuterLane, kOuterLane);
        const double here = timeToMeet(lane, x, z, speed, false);
        if (here > RaceLookAheadSeconds) {
            return false;
        }
        int best = lane;
        double bestRoom = here;
        for (int side : {-1, 1}) {
            const int next = lane + side;
            if (next < -kOuterLane || next > kOuterLane) {
                continue;
            }
            const double room = timeToMeet(next, x + side * kLaneWidth, z, speed, true);
            if (room > bestRoom) {
                best = next;
                bestRoom = room;
            }
        }
        if (best != lane) {
            Swipe(best > lane);
        }
        return false;
    });
    GameManagerRacing* game = GameManagerRacing::Instance();
    if (!game) {
        return;
    }
    visit.won = game->gameState() == GameState::GameSuccess;
    visit.score = std::min(static_cast<int>(100.0f * game->Progress()), 100);
    Frames(kRaceEndPanelSeconds);
    if (visit.won) {
        _Board.Press("UIManager.DoubleRewardByWatchAds");
        if (!WaitFor(kAdSeconds, [&] { return ActiveScene() != scene; })) {
            _Board.Press("UIManager.ClaimReward");
        }
    }
    if (ActiveScene() == scene) {
        _Board.Press("UIManager.BackMainGame");
    }
    WaitFor(kSceneSeconds, [&] { return ActiveScene() != scene; });
}
