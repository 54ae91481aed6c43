/*
 * Drives the player's car along z, changes its lane and settles how a run ends. FixedUpdate sweeps
 * ahead for traffic before each move, while Update turns keys and swipes into two sequences, one
 * sliding x and one tilting the body. finishTurn, while false, holds back input; _Crashed, set on
 * the first contact, stops the driving and leaves the body to physics. Contacts come from the
 * sweep or from PlayerContactRelay, and the outcome leaves through PlayerDied or PlayerToEnd.
 * Driving and input depend on the state of GameManagerRacing, so without a live one the car stands
 * still.
 */
#include "racing/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/SoundManager.h"
#include "app/SoundManagerExtension.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/sequence/Waits.h"
#include "engine/ui/Input.h"
#include "racing/CameraController.h"
#include "racing/CarController.h"
#include "racing/CoinManager.h"
#include "racing/GameManagerRacing.h"
#include "racing/PlayerContactRelay.h"

namespace {
constexpr float kParticleAhead = 30.0f;
constexpr float kKnockSide = 40.0f;
constexpr float kKnockAhead = 200.0f;
constexpr float kSpinTorque = 500.0f;
constexpr float kSlowDownAfter = 1.0f;

GameManagerRacing* Game() {
    return GameManagerRacing::Instance();
}

bool InState(GameState state) {
    const GameManagerRacing* game = Game();
    return game && game->gameState() == state;
}

bool TaggedOrParent(const GameObject& o, const std::string& tag) {
    if (o.CompareTag(tag)) {
        return true;
    }
    const Transform* parent = o.transform().parent();
    return parent && parent->gameObject().CompareTag(tag);
}

// Half extents on x and z, with abs for mirrored scales: a box 2 wide at an x scale of -1.5 gives
// 1.5. Without a BoxCollider the body counts as 1 wide and 2 long.
Vec2 HalfSizeOf(const GameObject& body) {
    if (const auto* box = body.GetComponent<BoxCollider>()) {
        const Vec3 s = body.transform().lossyScale();
        return {0.5f * box->size.x * std::abs(s.x), 0.5f * box->size.z * std::abs(s.z)};
    }
    return {0.5f, 1.0f};
}
}  // namespace

RacingNotification<> PlayerController::PlayerDied;
RacingNotification<> PlayerController::PlayerToEnd;

float PlayerController::RoundHalfEven(float x) {
    return std::nearbyint(x);
}

// ---- Life -----------------------------------------------------------------------------------

void PlayerController::OnEnable() {
    _StateListener = GameManagerRacing::GameStateChanged.Subscribe([](GameState, GameState) {});
}

void PlayerController::OnDisable() {
    GameManagerRacing::GameStateChanged.Unsubscribe(_StateListener);
    _StateListener = 0;
}

void PlayerController::Start() {
    // The body must exist before the searches below, which look for the rigidbody and the trails
    // among the children.
    if (carBuilder) {
        GameObject& body = carBuilder(engine(), transform());
        body.SetTag("Player");
        targetPlayer = &body;
    }
    rigid = gameObject().GetComponentInChildren<Rigidbody>();
    if (Rigidbody* r = rigid.get()) {
        r->gameObject().AddComponent<PlayerContactRelay>()->controller = this;
        // Driving, the body goes where the road takes it; after a crash it is free.
        r->SetIsKinematic(true);
        r->SetUseGravity(false);
        r->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        r->SetMaxAngularVelocity(maxAngularVelocity);
    }
    finishTurn = true;
    const GameManagerRacing* game = Game();
    currentSpeed = game ? game->initialSpeed : 0.0f;
    if (GameObject* p = particle.get()) {
        p->SetActive(false);
    }
    if (GameObject* p = particleVictory.get()) {
        p->SetActive(false);
    }
    if (CameraController* eye = cameraController.get(); eye && targetPlayer) {
        eye->SetTargetPlayer(*targetPlayer);
    }
    for (TrailRenderer* trail : gameObject().GetComponentsInChildren<TrailRenderer>(true)) {
        // A trail with any name but "LeftDrift" is taken as the right one, and the last one found
        // wins.
        if (trail->gameObject().name() == "LeftDrift") {
            leftTR = trail;
        } else {
            rightTR = trail;
        }
    }
    SetTrails(false);
}

float PlayerController::carX() const {
    const GameObject* body = targetPlayer.get();
    return body ? body->transform().position().x : 0.0f;
}

float PlayerController::carZ() const {
    const GameObject* body = targetPlayer.get();
    return body ? body->transform().position().z : 0.0f;
}

// ---- Driving --------------------------------------------------------------------------------

void PlayerController::IncreasePlayerCurrentSpeed() {
    // A second ramp beside the first would add speed twice per step, so a call during a ramp does
    // nothing.
    if (_Accelerating) {
        return;
    }
    StartSequence(IncreaseCurrentSpeed());
}

Sequence PlayerController::IncreaseCurrentSpeed() {
    _Accelerating = true;
    // State and target are read again after each wait, so the ramp ends when the race leaves
    // Playing and follows a changed playerSpeed.
    while (Game() && currentSpeed < Game()->playerSpeed && InState(GameState::Playing)) {
        currentSpeed += Game()->increaseSpeedFactor / TunedFrameRate;
        if (currentSpeed >= Game()->playerSpeed) {
            currentSpeed = Game()->playerSpeed;
            break;
        }
        co_await WaitForSeconds(SpeedStepSeconds);
    }
    _Accelerating = false;
}

void PlayerController::FixedUpdate() {
    GameObject* body = targetPlayer.get();
    if (!body || _Crashed) {
        return;
    }
    const float dt = Time::fixedDeltaTime();
    if (InState(GameState::Playing)) {
        DriveForward(currentSpeed * dt);
    } else if (InState(GameState::GameSuccess) && currentSpeed > 0.0f) {
        // After the finish the car rolls on at half speed until StopMoveAfter clears currentSpeed:
        // at 40 it covers about 20 units in that second.
        body->transform().Translate(Vec3::Forward() * (0.5f * currentSpeed * dt));
    } else {
        return;
    }
    if (GameObject* p = particle.get()) {
        p->transform().SetPosition(body->transform().position() + Vec3(0.0f, 0.0f, kParticleAhead));
    }
}

void PlayerController::DriveForward(float step) {
    float reachable = step;
    CarController* met = SweepTraffic(step, reachable);
    targetPlayer->transform().Translate(Vec3::Forward() * reachable);
    if (met) {
        OnCarContact(met->gameObject());
    }
}

// Finds the live car met earliest within this step, counting the movement of both. `reachable` is
// written only when a car is met, so the caller must preset it to the full step.
CarController* PlayerController::SweepTraffic(float step, float& reachable) const {
    const GameManagerRacing* game = Game();
    const GameObject* body = targetPlayer.get();
    const GameObject* live = game ? game->activeCarManager.get() : nullptr;
    if (!body || !live) {
        return nullptr;
    }
    const Vec2 mine = HalfSizeOf(rigid ? rigid->gameObject() : *body);
    const Vec3 at = body->transform().position();
    const float dt = Time::fixedDeltaTime();
    CarController* first = nullptr;
    float firstT = std::numeric_limits<float>::infinity();
    for (const Transform* child : live->transform().children()) {
        auto* car = child->gameObject().GetComponent<CarController>();
        if (!car || !child->gameObject().activeInHierarchy()) {
            continue;
        }
        const Vec3 other = child->position();
        const Vec2 theirs = car->HalfSize();
        if (std::abs(at.x - other.x) >= mine.x + theirs.x) {
            continue;
        }
        const float carStep = car->stopMoving ? 0.0f : car->movingDirection.z * car->speed * dt;
        const float reach = mine.y + theirs.y;
        // Signed distance between the centres at the start and end of the step, negative while the
        // other car is ahead. With reach 4, r0 -5, step 2 and an oncoming carStep of -0.5, r1 is
        // -2.5, t is 1 / 2.5 = 0.4 and the player moves 0.8.
        const float r0 = at.z - other.z;
        const float r1 = r0 + step - carStep;
        float t = std::numeric_limits<float>::infinity();
        if (std::abs(r0) < reach) {
            t = 0.0f;
        } else if (r0 <= -reach && r1 > -reach) {
            t = (-reach - r0) / (r1 - r0);
        } else if (r0 >= reach && r1 < reach) {
            // The other car comes from behind, moving faster than the player.
            t = (reach - r0) / (r1 - r0);
        }
        if (t < firstT) {
            firstT = t;
            first = car;
        }
    }
    if (first) {
        reachable = step * std::clamp(firstT, 0.0f, 1.0f);
    }
    return first;
}

void PlayerController::StopMove() {
    currentSpeed = 0.0f;
}

Sequence PlayerController::StopMoveAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    StopMove();
}

// ---- Input ----------------------------------------------------------------------------------

void PlayerController::Update() {
    const GameManagerRacing* game = Game();
    if (!game || !InState(GameState::Playing) || !game->HasFocus()) {
        return;
    }
    if (finishTurn) {
        SetTrails(false);
        ReadKeys();
    }
    // Tested again because a key read above may just have begun a lane change, and a swipe in the
    // same frame must not start a second.
    if (finishTurn) {
        ReadPointer();
    }
    currentTime = Time::time();
    if (currentTime - timeAtMouseUp < kSlowDownAfter) {
        return;
    }
    // Speed above playerSpeed drains by a tenth of increaseSpeedFactor per second, so a factor of
    // 20 takes off 2 each second. The particle goes off once the excess is gone.
    if (currentSpeed > game->playerSpeed) {
        currentSpeed -= game->increaseSpeedFactor * Time::deltaTime() / 10.0f;
    } else if (GameObject* p = particle.get(); p && p->activeSelf()) {
        p->SetActive(false);
    }
}

void PlayerController::ReadKeys() {
    if (Input::GetKeyDown(KeyCode::Right)) {
        SwipeRight();
    } else if (Input::GetKeyDown(KeyCode::Left)) {
        SwipeLeft();
    }
}

void PlayerController::ReadPointer() {
    if (Input::GetMouseButtonDown(0)) {
        mouseDownPosition = Input::mousePosition();
        _PressRecorded = true;
    }
    if (!Input::GetMouseButtonUp(0)) {
        // Update does not call this during a lane change, so the drift sound plays on through it;
        // the first later call without a release stops it.
        if (AudioSource* drift = audioSource.get()) {
            drift->Stop();
        }
        return;
    }
    mouseUpPosition = Input::mousePosition();
    const Vec2 screen = Input::screenSize();
    // Share of the screen's width, negative when the pointer moved right: a press at 200 released
    // at 320 on a width of 1000 gives -0.12, past the default threshold of 0.08, so the car goes
    // right.
    xDistance = screen.x > 0.0f ? (mouseDownPosition.x - mouseUpPosition.x) / screen.x : 0.0f;
    yDistance = screen.y > 0.0f ? (mouseDownPosition.y - mouseUpPosition.y) / screen.y : 0.0f;
    timeAtMouseUp = Time::time();
    const GameManagerRacing* game = Game();
    // A press made during a lane change is not recorded, and its release must not be measured
    // against an older position.
    if (_PressRecorded && game && std::abs(xDistance) > game->horizontalThresholdSwipe) {
        StartLaneChange(xDistance < 0.0f);
    }
    _PressRecorded = false;
    if (AudioSource* drift = audioSource.get(); drift && !drift->isPlaying() && !SoundOff()) {
        drift->Play();
    }
}

bool PlayerController::SoundOff() const {
    const SoundManager* sound = SoundManager::Instance();
    return sound && sound->IsSoundOff();
}

void PlayerController::SwipeRight() {
    if (finishTurn && InState(GameState::Playing) && !_Crashed) {
        timeAtMouseUp = Time::time();
        StartLaneChange(true);
    }
}

void PlayerController::SwipeLeft() {
    if (finishTurn && InState(GameState::Playing) && !_Crashed) {
        timeAtMouseUp = Time::time();
        StartLaneChange(false);
    }
}

void PlayerController::StartLaneChange(bool right) {
    const GameManagerRacing* game = Game();
    const float angle = game ? game->rotateAngle : 15.0f;
    if (right) {
        // The slide is started before the tilt because Rotate refuses a body standing on an outer
        // lane; a turn inward tilts only if the slide has already moved it off.
        StartSequence(TurnRight());
        StartSequence(Rotate(angle));
    } else {
        StartSequence(TurnLeft());
        StartSequence(Rotate(-angle));
    }
    if (CameraController* eye = cameraController.get()) {
        if (right) {
            eye->MoveRight();
        } else {
            eye->MoveLeft();
        }
    }
}

Sequence PlayerController::TurnRight() {
    co_await Turn(1.0f);
}

Sequence PlayerController::TurnLeft() {
    co_await Turn(-1.0f);
}

Sequence PlayerController::Turn(float direction) {
    finishTurn = false;
    _Turning = true;
    SetTrails(true);
    co_await WaitForFixedUpdate();
    GameObject* body = targetPlayer.get();
    if (!body) {
        finishTurn = true;
        _Turning = false;
        co_return;
    }
    // Snapping to a whole number keeps small errors from adding up: 3.9998 becomes 4 and a right
    // turn ends at 8. From 8 the next would end at 12 and is refused.
    const float start = RoundHalfEven(body->transform().position().x);
    const float end = start + GameManagerRacing::LaneStep * direction;
    if (end > GameManagerRacing::OuterLane || end < -GameManagerRacing::OuterLane) {
        finishTurn = true;
        _Turning = false;
        co_return;
    }
    const float length = Game() ? Game()->turnTime : 0.2f;
    float t = 0.0f;
    // A crash ends the slide where it is. Otherwise the min below makes the last frame land
    // exactly on `end`.
    while (t < length && !_Crashed) {
        t += Time::deltaTime();
        // Read afresh each frame, because FixedUpdate keeps moving z during the slide.
        Vec3 p = body->transform().position();
        p.x = start + (end - start) * std::min(t / length, 1.0f);
        body->transform().SetPosition(p);
        co_await NextFrame();
    }
    finishTurn = true;
    _Turning = false;
}

Sequence PlayerController::Rotate(float angle) {
    finishTurn = false;
    co_await WaitForFixedUpdate();
    GameObject* body = targetPlayer.get();
    const float x = body ? body->transform().position().x : 0.0f;
    if (!body || !(x > -GameManagerRacing::OuterLane && x < GameManagerRacing::OuterLane)) {
        finishTurn = true;
        co_return;
    }
    _Tilting = true;
    const float half = (Game() ? Game()->turnTime : 0.2f) * 0.5f;
    const Quat start = body->transform().rotation();
    const Quat end = Quat::Euler(0.0f, angle, 0.0f);
    // Turns to the given yaw in half of turnTime, then back to the starting rotation: 0.1 seconds
    // each at the default 0.2. A crash breaks off both phases, so physics alone turns the body
    // afterwards.
    for (int phase = 0; phase < 2 && !_Crashed; ++phase) {
        const Quat from = phase == 0 ? start : end;
        const Quat to = phase == 0 ? end : start;
        float t = 0.0f;
        while (t < half && !_Crashed) {
            t += Time::deltaTime();
            body->transform().SetRotation(Quat::Slerp(from, to, std::min(t / half, 1.0f)));
            co_await NextFrame();
        }
    }
    _Tilting = false;
    finishTurn = true;
}

void PlayerController::SetTrails(bool emitting) {
    if (TrailRenderer* t = leftTR.get()) {
        t->emitting = emitting;
    }
    if (TrailRenderer* t = rightTR.get()) {
        t->emitting = emitting;
    }
}

// ---- Outcomes -------------------------------------------------------------------------------

void PlayerController::Die() {
    if (PlayerDied.HasListeners()) {
        PlayerDied.Raise();
    }
}

void PlayerController::ToEnd() {
    if (PlayerToEnd.HasListeners()) {
        PlayerToEnd.Raise();
    }
}

void PlayerController::OnCarContact(GameObject& other) {
    GameObject* body = targetPlayer.get();
    if (_Crashed || !body || !InState(GameState::Playing) || !TaggedOrParent(other, "Car")) {
        return;
    }
    // Set before Die, so that neither a listener nor a further contact can start a second crash;
    // the sweep and the relay may report the same car.
    _Crashed = true;
    if (auto* car = other.GetComponentInParent<CarController>()) {
        car->stopMoving = true;
        car->stopTurn = true;
    }
    const Vec3 d = (other.transform().position() - transform().position()).Normalized();
    Rigidbody* theirs = other.GetComponent<Rigidbody>();
    // The rigidbody may sit on the part that was hit, on the root or elsewhere below the root; the
    // first one found is freed from its constraints.
    if (!theirs) {
        Transform* root = other.transform().root();
        theirs = root->gameObject().GetComponent<Rigidbody>();
        if (!theirs) {
            theirs = root->gameObject().GetComponentInChildren<Rigidbody>();
        }
    }
    if (theirs) {
        theirs->SetConstraints(RigidbodyConstraints::None);
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::gameOver);
    Die();
    if (CameraController* eye = cameraController.get()) {
        eye->ShakeCamera();
    }
    if (GameObject* p = particle.get(); p && p->activeSelf()) {
        p->SetActive(false);
    }
    SetTrails(false);
    Rigidbody* r = rigid.get();
    // Without a rigidbody the crash still counts; only the knock is left out.
    if (!r) {
        return;
    }
    r->SetIsKinematic(false);
    r->SetUseGravity(true);
    r->SetConstraints(RigidbodyConstraints::None);
    StartSequence(AddForce(d));
    // Traffic to the left pushes the car right with +40, otherwise the push is -40. The forward
    // part shrinks with speed: at 60 it is (200 - 60) * 2 = 280.
    const float side =
        other.transform().position().x < body->transform().position().x ? kKnockSide : -kKnockSide;
    r->AddForce({side, 0.0f, (kKnockAhead - currentSpeed) * 2.0f}, ForceMode::Impulse);
}

Sequence PlayerController::AddForce(Vec3 d) {
    for (int i = 0; i < 2; ++i) {
        co_await WaitForFixedUpdate();
        if (Rigidbody* r = rigid.get()) {
            r->AddTorque(d * -kSpinTorque, ForceMode::Force);
        }
    }
    co_await WaitForEndOfFrame();
    Rigidbody* r = rigid.get();
    if (!r) {
        co_return;
    }
    // Each turning axis goes to the full limit with its sign kept, and a still axis stays still:
    // with a limit of 7, (0.3, 0, -2) becomes (7, 0, -7).
    const Vec3 w = r->angularVelocity();
    auto limit = [this](float v) {
        return v > 0.0f ? maxAngularVelocity : (v < 0.0f ? -maxAngularVelocity : 0.0f);
    };
    r->SetAngularVelocity({limit(w.x), limit(w.y), limit(w.z)});
}

void PlayerController::OnCarTrigger(Collider& other) {
    if (!InState(GameState::Playing)) {
        return;
    }
    GameObject& o = other.gameObject();
    if (o.CompareTag("Gold")) {
        // Without a CoinManager the gold stays in place uncounted. A counted piece is switched off
        // and moved under the manager, away from its former parent.
        if (CoinManager* coins = CoinManager::Instance()) {
            coins->AddCoins(1);
            SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::hitGold);
            o.SetActive(false);
            o.transform().SetParent(&coins->transform());
        }
        return;
    }
    if (o.CompareTag("EndPath")) {
        SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::rewarded);
        if (GameObject* p = particleVictory.get()) {
            p->SetActive(true);
        }
        // A listener has to move the state to GameSuccess for the slower roll-out; in Playing the
        // car would keep full speed until the stop.
        ToEnd();
        StartSequence(StopMoveAfter(1.0f));
    }
}
