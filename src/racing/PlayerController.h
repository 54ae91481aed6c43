// PlayerController: the player's car in the race. It makes the car body from the best car
// of the board, drives it forward on a speed ramp that steps up every half second to the
// level's cruising speed, turns swipes and the arrow keys into lane changes with a tilt,
// drift trails and sound, collects gold, notices the finish line, and turns a touch of a
// traffic car into a crash with a knock-back.
//
// The car body is a kinematic body while it drives: each physics step it is moved ahead,
// and the stretch it covers is first swept against the traffic (each car where it stands
// and where it will be after the step), so a car met between two steps is still a crash at
// any speed. After the crash the body is a free physics body, swept continuously.
//
// Lanes lie at x = −8, −4, 0, 4, 8; a lane change moves 4 from the rounded x. A change
// toward a side with no lane is refused and shows no tilt. Input is read only while no
// tilt runs, in Playing, while the game has the focus.
//
// The speed ramp was tuned at 30 frames a second: each half-second step adds
// `increaseSpeedFactor` / 30 whatever the frame length.
#pragma once

#include <functional>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "racing/RacingNotification.h"

class AudioSource;
class CameraController;
class CarController;
class Collider;
class Rigidbody;
class TrailRenderer;

class PlayerController : public Component {
public:
    // Frames a second the per-frame rules of the car were tuned at.
    static constexpr float TunedFrameRate = 30.0f;
    static constexpr float SpeedStepSeconds = 0.5f;

    static RacingNotification<> PlayerDied;
    static RacingNotification<> PlayerToEnd;

    // Makes the car body under `parent` (the best board car); the scene supplies it.
    using CarBuilder = std::function<GameObject&(Engine&, Transform& parent)>;

    // ---- Settings -------------------------------------------------------------------------
    Ref<CameraController> cameraController;
    CarBuilder carBuilder;
    Ref<GameObject> particle;
    Ref<GameObject> particleVictory;
    float maxAngularVelocity = 25.0f;
    Ref<AudioSource> audioSource;

    // ---- Run-time -------------------------------------------------------------------------
    Ref<GameObject> targetPlayer;
    Ref<Rigidbody> rigid;
    float currentSpeed = 0.0f;
    Vec2 mouseDownPosition;
    Vec2 mouseUpPosition;
    float xDistance = 0.0f;
    float yDistance = 0.0f;
    double timeAtMouseUp = 0.0;
    double currentTime = 0.0;
    bool finishTurn = true;
    Ref<TrailRenderer> leftTR;
    Ref<TrailRenderer> rightTR;

    // ---- Operations -----------------------------------------------------------------------
    void IncreasePlayerCurrentSpeed();
    void Die();
    void ToEnd();
    void StopMove();
    // What a swipe to that side does (also the arrow keys and the script's swipe).
    void SwipeRight();
    void SwipeLeft();
    // A touch of another body's collider (forwarded from the car body).
    void OnCarContact(GameObject& other);
    // A trigger the car body entered (forwarded from the car body).
    void OnCarTrigger(Collider& other);

    bool crashed() const { return _Crashed; }
    // The car body's x (0 without a body).
    float carX() const;
    float carZ() const;
    // A tilt of a lane change is running.
    bool isTilting() const { return _Tilting; }

    // x rounded to the nearest whole number, halves to the even one.
    static float RoundHalfEven(float x);

protected:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

private:
    void ReadPointer();
    void ReadKeys();
    void StartLaneChange(bool right);
    Sequence IncreaseCurrentSpeed();
    Sequence TurnRight();
    Sequence TurnLeft();
    Sequence Turn(float direction);
    Sequence Rotate(float angle);
    Sequence AddForce(Vec3 d);
    Sequence StopMoveAfter(float seconds);
    void DriveForward(float step);
    // The first traffic car the car body would meet moving `step` ahead this physics step.
    CarController* SweepTraffic(float step, float& reachable) const;
    void SetTrails(bool emitting);
    bool SoundOff() const;

    int _StateListener = 0;
    bool _Crashed = false;
    bool _PressRecorded = false;
    bool _Tilting = false;
    bool _Turning = false;
    bool _Accelerating = false;
};
