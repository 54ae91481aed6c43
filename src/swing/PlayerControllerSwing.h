// PlayerControllerSwing: the vehicle of the swing challenge, moved by the game as a
// kinematic body in the x–y plane (the physics only reports what it touches).
//
// While the touch is held and the chosen anchor is within maxSwingDistance it circles
// that anchor on a rope, at 230 × rotationSpeedMulti degrees a second (short ropes swing
// fast); otherwise it flies straight along its heading, gaining speed up to topSpeed.
// The heading trails the path of the last maxQueueSize tuned frames, so a released
// vehicle leaves the circle along its tangent. The side boundaries are armed only while
// it flies straight. Touching an anchor or an armed boundary is a crash.
//
// Per frame, in order: MonitorMouseOrTouchInput, FlyOrRotate, AddCurrentShipPosition,
// RotateTowardsDirection. Input: the finger (mouse button) or Space.
#pragma once

#include <deque>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "swing/ShipMode.h"

class GameController;
class AnchorSeeking;
class Collider;
class SpriteRenderer;
class SwingRope;
class SimpleCameraShake;

class PlayerControllerSwing : public Component {
public:
    using ShipModeId = ShipMode::ShipModeId;

    // Designer values.
    Ref<GameController> gc;
    float maxSwingDistance = 9.0f;
    Ref<GameObject> boundaryHolder;
    float shipRotationSpeed = 9.0f;
    float speed = 6.0f;
    float topSpeed = 12.0f;
    float accel = 0.25f;  // per tuned frame
    int maxQueueSize = 8;
    int anchorPathCirclesCount = 24;
    std::vector<Ref<GameObject>> anchorPathCircleSpriteObjects;
    Ref<SimpleCameraShake> camShake;
    Ref<SwingRope> lR;
    Ref<GameObject> lRSourceImage;
    Ref<GameObject> lRDestinationImage;
    Ref<GameObject> grabMarker;  // shows the anchor a press would grab
    std::vector<Ref<SpriteRenderer>> playerSprites;

    // State.
    float previousDistance = 0.0f;
    float literalDistanceTraveled = 0.0f;
    float anchorAndShipRotationDir = 1.0f;
    bool boundaryCollidersOn = true;
    ShipModeId ourShipMode = ShipModeId::ShipReady;
    Ref<AnchorSeeking> anchSeeker;
    bool releasedKey = false;
    bool anchored = false;
    float rotationSpeedMulti = 3.0f;
    float distanceToAnchor = 0.0f;
    int currentPlayerSprite = 0;
    bool stopUpdatingDistance = false;
    bool crashed = false;
    Vec3 direction;

    // The speed factor of a rope of `distance` units; `previous` beyond the table.
    static float SpeedFactor(float distance, float previous);
    // The finger, the mouse button or Space is down.
    static bool IsHeld();

    void CollideWithObstacle();
    void DestroyShip();
    GameObject* AnchorHeld() const;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    struct Sample {
        double time = 0.0;
        Vec3 position;
    };
    void MonitorMouseOrTouchInput();
    void FlyOrRotate(float dt);
    void AddCurrentShipPosition();
    void RotateTowardsDirection(float dt);
    void CheckDistanceCovered();
    void ChangeBoundaryState();
    void ActivatePathCirclingSprites(float radius);
    void ParkPathCirclingSprites();
    void ShowRope(bool shown);
    void ComputeSwingDirection(const Vec3& anchor);

    std::deque<Sample> _PositionQueue;
    double _Clock = 0.0;
};
