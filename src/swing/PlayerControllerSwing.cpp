/*
 * Flies the vehicle: each Update reads the hold input, then moves the vehicle forward or turns it
 * around the anchor chosen by AnchorSeeking, and afterwards tilts its nose along its recent
 * motion. MonitorMouseOrTouchInput hands its decision to FlyOrRotate through ourShipMode, and
 * anchored tells AnchorSeeking to keep its choice during a swing. Touching an anchor or a boundary
 * leads to CollideWithObstacle, which ends the flight through the GameController.
 */
#include "swing/PlayerControllerSwing.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Input.h"
#include "foundation/GameData.h"
#include "platform/IPreferenceStore.h"
#include "swing/AnchorSeeking.h"
#include "swing/GameController.h"
#include "swing/GameVariables.h"
#include "swing/SimpleCameraShake.h"
#include "swing/SwingFrames.h"
#include "swing/SwingRope.h"
#include "swing/UIManagerSwing.h"

namespace {
const Vec3 kParked{0, -50, 0};
}  // namespace

// Looks up the swing speed factor by whole units of distance, so 6.9 reads entry 6. Outside the
// table the previous factor is returned and the swing keeps its last rate.
float PlayerControllerSwing::SpeedFactor(float distance, float previous) {
    const int whole = static_cast<int>(std::trunc(distance));
    const auto& table = GameData::Assets().swingData.rotationSpeedMulti;
    if (whole < 0 || whole >= static_cast<int>(table.size())) {
        return previous;
    }
    return table[static_cast<size_t>(whole)];
}

bool PlayerControllerSwing::IsHeld() {
    // The UI test applies to the pointer alone; the space key counts as a hold wherever the
    // pointer is.
    const bool finger = Input::GetMouseButton(0) && !Input::IsPointerOverUI();
    return finger || Input::GetKey(KeyCode::Space);
}

void PlayerControllerSwing::Start() {
    if (engine().HasPrefs() && engine().prefs().HasKey("selectedPlayer")) {
        currentPlayerSprite = engine().prefs().GetInt("selectedPlayer", 0);
    }
    for (size_t i = 0; i < playerSprites.size(); ++i) {
        if (SpriteRenderer* look = playerSprites[i].get()) {
            look->gameObject().SetActive(static_cast<int>(i) == currentPlayerSprite);
        }
    }
    ParkPathCirclingSprites();
    boundaryCollidersOn = true;
    ChangeBoundaryState();
    if (!anchSeeker) {
        anchSeeker = GetComponent<AnchorSeeking>();
    }
    // FlyOrRotate has no branch for ShipReady, so the vehicle stays put until gameHasStarted lets
    // the input choose a mode.
    ourShipMode = ShipModeId::ShipReady;
    ShowRope(false);
}

void PlayerControllerSwing::Update() {
    const float dt = Time::deltaTime();
    _Clock += dt;
    // The order matters: the input picks the mode, the mode moves the vehicle, the new position
    // joins the history, and the tilt is then taken from that history.
    MonitorMouseOrTouchInput();
    FlyOrRotate(dt);
    AddCurrentShipPosition();
    RotateTowardsDirection(dt);
    if (GameObject* marker = grabMarker.get()) {
        GameObject* target = anchSeeker ? anchSeeker->selectedTarget.get() : nullptr;
        // The distance limit is the same strict one that MonitorMouseOrTouchInput uses, so the
        // marker shows where a hold would catch.
        const bool reachable = target && GameVariables::gameHasStarted &&
                               Vec3::Distance(target->transform().position(),
                                              transform().position()) < maxSwingDistance;
        marker->SetActive(reachable);
        if (reachable) {
            const Vec3 at = target->transform().position();
            marker->transform().SetPosition({at.x, at.y, -1.0f});
        }
    }
}

GameObject* PlayerControllerSwing::AnchorHeld() const {
    // Both tests are needed: the mode is set as soon as a hold is in reach, anchored only once
    // FlyOrRotate has accepted the anchor.
    if (ourShipMode != ShipModeId::ShipRotating || !anchored || !anchSeeker) {
        return nullptr;
    }
    return anchSeeker->selectedTarget.get();
}

void PlayerControllerSwing::MonitorMouseOrTouchInput() {
    if (!GameVariables::gameHasStarted) {
        return;
    }
    if (!IsHeld()) {
        ourShipMode = ShipModeId::ShipFlyingForward;
        boundaryCollidersOn = true;
        ChangeBoundaryState();
        ParkPathCirclingSprites();
        releasedKey = true;
        return;
    }
    GameObject* target = anchSeeker ? anchSeeker->selectedTarget.get() : nullptr;
    // Holding without a target leaves the mode as it was, so a flying vehicle flies on.
    if (!target) {
        return;
    }
    const Vec3 anchor = target->transform().position();
    ComputeSwingDirection(anchor);
    const float d = Vec3::Distance(transform().position(), anchor);
    distanceToAnchor = d;
    if (d < maxSwingDistance) {
        ActivatePathCirclingSprites(d);
        ourShipMode = ShipModeId::ShipRotating;
        // The side walls are switched off for the swing, so its arc may cross them; letting go
        // arms them again.
        boundaryCollidersOn = false;
        ChangeBoundaryState();
    }
}

void PlayerControllerSwing::ComputeSwingDirection(const Vec3& anchor) {
    const Vec3 heading = transform().up();
    const Vec3 normal = transform().forward();
    const Vec3 toAnchor = anchor - transform().position();
    // The sign tells on which side of the heading the anchor lies. Heading (0, 1, 0) with the
    // anchor at (3, 0, 0) from the vehicle gives a cross product of (0, 0, -3); with forward on +z
    // that yields -1, a clockwise swing seen with x right and y up. An anchor exactly on the
    // heading line gives -1 too.
    anchorAndShipRotationDir =
        Vec3::Dot(Vec3::Cross(heading, toAnchor), normal) > 0.0f ? 1.0f : -1.0f;
}

void PlayerControllerSwing::FlyOrRotate(float dt) {
    if (ourShipMode == ShipModeId::ShipFlyingForward) {
        ShowRope(false);
        anchored = false;
        // The rotating branch leaves speed alone, so after a release the vehicle flies on from the
        // speed it had before the swing.
        speed = speed < topSpeed ? speed + accel * SwingFrames::Steps(dt) : topSpeed;
        direction = transform().up() * (speed * dt);
        transform().Translate(direction);
        if (!stopUpdatingDistance) {
            CheckDistanceCovered();
        }
        return;
    }
    if (ourShipMode != ShipModeId::ShipRotating) {
        return;
    }
    GameObject* target = anchSeeker ? anchSeeker->selectedTarget.get() : nullptr;
    const float d =
        target ? Vec3::Distance(transform().position(), target->transform().position()) : 0.0f;
    // Only the mode changes here; the forward movement begins with the next Update.
    if (!target || d >= maxSwingDistance) {
        ourShipMode = ShipModeId::ShipFlyingForward;
        return;
    }
    distanceToAnchor = d;
    const Vec3 anchor = target->transform().position();
    const Vec3 here = transform().position();
    if (SwingRope* rope = lR.get()) {
        rope->from = {here.x, here.y, -3.15f};
        rope->to = anchor;
    }
    ShowRope(true);
    if (GameObject* cap = lRSourceImage.get()) {
        cap->transform().SetPosition(here);
    }
    if (GameObject* cap = lRDestinationImage.get()) {
        cap->transform().SetPosition(anchor);
    }
    anchored = true;
    releasedKey = false;
    rotationSpeedMulti = SpeedFactor(d, rotationSpeedMulti);
    // The step is an angle in degrees for this frame: 100 degrees per second with a factor of 1.5
    // over 0.02 s gives 3, signed by the swing direction.
    const Quat turn =
        Quat::AngleAxis(anchorAndShipRotationDir * GameData::Assets().swingData.degreesPerSecond *
                            rotationSpeedMulti * dt,
                        {0, 0, 1});
    // Turning the offset from the anchor moves the vehicle along a circle and keeps its radius: an
    // offset of (3, 0) turned by 90 degrees becomes (0, 3). The next line gives the heading the
    // same turn, so it keeps its angle to the rope until the tilt is applied.
    transform().SetPosition(anchor + turn * (here - anchor));
    transform().SetRotation(turn * transform().rotation());
}

void PlayerControllerSwing::CheckDistanceCovered() {
    const float y = transform().position().y;
    if (y < 0.0f) {
        return;
    }
    literalDistanceTraveled = y;
    // The distance is updated only after a climb of more than 0.5 units above the last recorded
    // height, so sinking never lowers it. One metre is four units: a height of 42 gives 10.5,
    // stored as 10.
    if (y > previousDistance + 0.5f) {
        GameVariables::playerDistanceVar = static_cast<int>(std::trunc(y * 0.25f));
        previousDistance = y;
    }
}

void PlayerControllerSwing::AddCurrentShipPosition() {
    // The history covers the time of maxQueueSize tuned frames.
    const double window = static_cast<double>(maxQueueSize - 1) * SwingFrames::TunedFrame + 1e-6;
    while (!_PositionQueue.empty() && _Clock - _PositionQueue.front().time > window) {
        _PositionQueue.pop_front();
    }
    _PositionQueue.push_back({_Clock, transform().position()});
}

void PlayerControllerSwing::RotateTowardsDirection(float dt) {
    if (_PositionQueue.empty()) {
        return;
    }
    const Vec3 motion = transform().position() - _PositionQueue.front().position;
    // Without motion there is no direction to turn to, so the rotation stays. This is also the
    // case when the history holds just the current position.
    if (motion.x == 0.0f && motion.y == 0.0f && motion.z == 0.0f) {
        return;
    }
    // Forward stays on z and the motion serves as the up vector, so the vehicle turns within the
    // plane and its up axis points along its path.
    const Quat target = Quat::LookRotation({0, 0, 1}, motion);
    const float blend = SwingFrames::Blend(SwingFrames::TunedFrame * shipRotationSpeed, dt);
    transform().SetRotation(Quat::Slerp(transform().rotation(), target, blend));
}

// Applies boundaryCollidersOn to the first two children that have a collider, along with a
// matching colour. Children without a collider are passed over and do not count towards the two.
// Callers set the flag first, since nothing happens to the walls until this runs.
void PlayerControllerSwing::ChangeBoundaryState() {
    GameObject* holder = boundaryHolder.get();
    if (!holder) {
        return;
    }
    const Color armed = Color::FromHex(0xF2385A);
    const Color disarmed = Color(0.6f, 0.65f, 0.75f, 0.35f);
    int switched = 0;
    for (Transform* part : holder->transform().children()) {
        if (switched >= 2) {
            break;
        }
        Collider* wall = part->gameObject().GetComponent<Collider>();
        if (!wall) {
            continue;
        }
        ++switched;
        wall->SetEnabled(boundaryCollidersOn);
        if (auto* look = part->gameObject().GetComponent<SpriteRenderer>()) {
            look->color = boundaryCollidersOn ? armed : disarmed;
        }
    }
}

void PlayerControllerSwing::ActivatePathCirclingSprites(float radius) {
    GameObject* target = anchSeeker ? anchSeeker->selectedTarget.get() : nullptr;
    if (!target || anchorPathCircleSpriteObjects.empty()) {
        return;
    }
    const Vec3 anchor = target->transform().position();
    const int n = static_cast<int>(anchorPathCircleSpriteObjects.size());
    // The first dot sits at as many degrees as there are dots, and the rest follow at equal steps:
    // 12 dots start at 12 degrees and are 30 apart. Sine drives x and cosine y, so 0 degrees lies
    // straight above the anchor.
    float alpha = static_cast<float>(n);
    for (const Ref<GameObject>& dot : anchorPathCircleSpriteObjects) {
        if (GameObject* d = dot.get()) {
            const float rad = alpha * Mathf::Deg2Rad;
            d->transform().SetPosition(
                {std::sin(rad) * radius + anchor.x, std::cos(rad) * radius + anchor.y, -2.25f});
        }
        alpha += 360.0f / static_cast<float>(n);
    }
}

void PlayerControllerSwing::ParkPathCirclingSprites() {
    for (const Ref<GameObject>& dot : anchorPathCircleSpriteObjects) {
        if (GameObject* d = dot.get()) {
            // The dots are moved away rather than deactivated, so ActivatePathCirclingSprites only
            // has to set their positions to bring them back.
            d->transform().SetPosition(kParked);
        }
    }
}

void PlayerControllerSwing::ShowRope(bool shown) {
    if (SwingRope* rope = lR.get()) {
        rope->SetEnabled(shown);
    }
    if (GameObject* cap = lRSourceImage.get()) {
        cap->SetActive(shown);
    }
    if (GameObject* cap = lRDestinationImage.get()) {
        cap->SetActive(shown);
    }
}

void PlayerControllerSwing::OnTriggerEnter(Collider& other) {
    const GameObject& what = other.gameObject();
    if (what.CompareTag("AnchorPoint") || what.CompareTag("Boundary")) {
        CollideWithObstacle();
    }
}

void PlayerControllerSwing::CollideWithObstacle() {
    if (crashed || !gameObject().activeInHierarchy()) {
        return;
    }
    GameController* controller = gc.get();
    // After a clear the flight is booked: the vehicle only coasts until it is removed.
    if (controller && controller->FlightEnded()) {
        return;
    }
    // Set before the effects start, so another contact stops at the first test and cannot repeat
    // them.
    crashed = true;
    ShowRope(false);
    ParkPathCirclingSprites();
    if (controller) {
        controller->CallFinishLine(transform().position().y);
        controller->SetEndHeightText(std::to_string(GameVariables::playerDistanceVar) + "m");
    }
    if (UIManagerSwing* ui = UIManagerSwing::Instance()) {
        ui->PlayExplosionSound();
    }
    if (SimpleCameraShake* shake = camShake.get()) {
        shake->startPos = shake->transform().position();
        shake->StartShake();
    }
    if (controller) {
        controller->SpawnDebris(transform().position());
    }
    gameObject().SetActive(false);
    if (controller) {
        // This call is what turns the outcome into Crashed; until then FlightEnded stays false,
        // which is why crashed is needed as a guard of its own.
        controller->SaveFlightEndData();
        controller->ActivateGameOverMenu(1.5f);
    }
}

// Only schedules the removal. Update goes on running for those 4 seconds, so the vehicle keeps
// moving and still answers the input.
void PlayerControllerSwing::DestroyShip() {
    RegisterInvokable("DestroyShipNow", [this] { engine().Destroy(gameObject()); });
    Invoke("DestroyShipNow", 4.0f);
}
