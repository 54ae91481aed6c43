/*
 * Drives the car: SetTurn only stores a heading, and Update then steers and moves toward it in
 * short steps, looks for road below and calls Die when there is none. `_Dead` and `isVictorious`
 * both end movement for good, and a zero time scale suspends it.
 */
#include "zigzag/ZIRPlayer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "platform/IRandom.h"
#include "zigzag/ZIRMessages.h"

// Turns a per-frame blend into one for any duration by compounding what remains. With a per-frame
// share of 0.1, two tuned frames give 1 - 0.9^2 = 0.19, the same as blending twice, so the turn
// does not depend on frame rate. A share of 1 or more turns at once.
float ZIRPlayer::TurnBlend(float turnSpeed, float seconds) {
    const float perFrame = turnSpeed * TunedFrame;
    if (perFrame >= 1.0f) {
        return 1.0f;
    }
    if (perFrame <= 0.0f || seconds <= 0.0f) {
        return 0.0f;
    }
    return 1.0f - std::pow(1.0f - perFrame, seconds / TunedFrame);
}

// DeltaAngle takes the short way round: from 350 to 10 the delta is +20, and a blend of 0.25 gives
// 355. Blending alone would only approach the target, so the last `SnapAngle` degrees are closed
// in one go.
float ZIRPlayer::SteerToward(float yaw, float target, float turnSpeed, float seconds) {
    const float delta = Mathf::DeltaAngle(yaw, target);
    if (std::fabs(delta) <= SnapAngle) {
        return target;
    }
    return yaw + delta * TurnBlend(turnSpeed, seconds);
}

void ZIRPlayer::Awake() {
    _Yaw = transform().eulerAngles().y;
    // Starting with the target equal to the yaw keeps the car straight until the first SetTurn.
    turnDirection = _Yaw;
}

void ZIRPlayer::SetTurn(float direction) {
    if (_Dead) {
        return;
    }
    // Stored ahead of the sound checks, so a car without turn sounds still turns.
    turnDirection = direction;
    if (soundTurn.empty() || !engine().HasRandom()) {
        return;
    }
    GameObject* source = engine().FindWithTag(soundSourceTag);
    AudioSource* audio = source ? source->GetComponent<AudioSource>() : nullptr;
    const AudioClip& clip =
        soundTurn[engine().random().Range(0, static_cast<int>(soundTurn.size()))];
    if (audio && clip) {
        audio->PlayOneShot(clip);
    }
}

void ZIRPlayer::Die(int deathType) {
    // A won car has stopped for good, and a car dies once.
    if (_Dead || isVictorious) {
        return;
    }
    // Set before the message goes out, so a call back into Die from its handler returns at once.
    _Dead = true;
    Log::Info("[Zigzag] The car is out (" + std::to_string(deathType) + ")");
    ZIRMessages::SendMessage(engine(), gameControllerTag, "GameOver", 2.0f);
    if (GameObject* effect = deathEffect.Instantiate(engine())) {
        effect->transform().SetPosition(transform().position());
        effect->transform().SetRotation(transform().rotation());
    }
    engine().Destroy(gameObject());
}

void ZIRPlayer::Victory() {
    isVictorious = true;
}

void ZIRPlayer::Update() {
    if (_Dead || isVictorious || Time::timeScale() <= 0.0f) {
        return;
    }
    const float frame = Time::deltaTime();
    if (frame <= 0.0f) {
        return;
    }
    // Rounds up so that no step exceeds `MoveStep` beyond a small tolerance: 2.5 steps' worth
    // becomes 3. The 1e-3 keeps float noise just above a whole number from adding a step.
    const int steps = std::max(1, static_cast<int>(std::ceil(frame / MoveStep - 1e-3f)));
    for (int i = 0; i < steps; ++i) {
        Step(frame / static_cast<float>(steps));
    }
    if (!OnRoad()) {
        Die(0);
    }
}

void ZIRPlayer::Step(float seconds) {
    _Yaw = SteerToward(_Yaw, turnDirection, turnSpeed, seconds);
    transform().SetRotation(Quat::Euler(0.0f, _Yaw, 0.0f));
    transform().SetPosition(transform().position() + transform().forward() * (speed * seconds));
    const std::size_t steered = std::min<std::size_t>(wheels.size(), 2);
    // The fill value reaches new entries only; existing wheels keep their own angle between steps.
    _WheelYaw.resize(steered, _Yaw);
    for (std::size_t i = 0; i < steered; ++i) {
        _WheelYaw[i] = SteerToward(_WheelYaw[i], turnDirection, turnSpeed, seconds);
        if (GameObject* wheel = wheels[i].get()) {
            wheel->transform().SetRotation(Quat::Euler(0.0f, _WheelYaw[i], 0.0f));
        }
    }
}

bool ZIRPlayer::OnRoad() const {
    // Starts one unit above the car, so a surface level with its origin still lies below the ray's
    // start.
    const Vec3 from = transform().position() + Vec3::Up();
    return Physics::Raycast(from, -Vec3::Up(), RoadProbe);
}
