// CarController: one traffic car of the race. The road hands it a lane, a speed, a lane
// change time and a direction; it drives straight at that speed and, when something is
// close ahead, may change lane around it after probing the lanes beside it. A hit stops
// it and knocks it away; it lies as a free body until the road takes it back.
//
// Probe rules: a ray of 15 ahead finds an obstacle; in an outer lane the car only moves
// inward, when the inward side (4 long) is clear; in a middle lane it moves away from the
// side that is blocked when only one is; a target lane is taken only when rays of 10 ahead
// and behind, 4 toward it, meet nothing. A car driving against the traffic never changes
// lane. Probes start just outside the car's own body, half a unit up.
//
// Taken from the pool, a car is reset in every field (PrepareForRoad): direction and yaw
// follow the new draw, constraints and motion are put back, a lane change in progress is
// forgotten.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/sequence/Sequence.h"

class AudioSource;
class Rigidbody;
class TrailRenderer;

class CarController : public Component {
public:
    static constexpr float AheadProbe = 15.0f;
    static constexpr float SideProbe = 4.0f;
    static constexpr float LaneProbe = 10.0f;
    static constexpr float ProbeHeight = 0.5f;
    static constexpr float LaneStep = 4.0f;

    // ---- Settings (set by the road) -------------------------------------------------------
    float speed = 0.0f;
    float turnTime = 0.4f;
    bool isReverseCar = false;

    // ---- Run-time -------------------------------------------------------------------------
    Ref<Rigidbody> rigid;
    bool stopMoving = false;
    bool stopTurn = false;
    Ref<AudioSource> audioSource;
    Ref<TrailRenderer> leftTR;
    Ref<TrailRenderer> rightTR;
    Vec3 movingDirection{0.0f, 0.0f, 1.0f};
    bool isTurning = false;

    // ---- Operations -----------------------------------------------------------------------
    // Every field as a fresh car of the road: `reverse` turns it to face and drive back.
    void PrepareForRoad(float newSpeed, float newTurnTime, bool reverse);
    void Turn(float dx);
    void Rotate(float angle);
    void AddForce(Vec3 d);
    // The hit: no more motion and no lane change; pushed along `d`.
    void Hit(const Vec3& d);
    // Half the car's size along x and z, from its collider.
    Vec2 HalfSize() const;

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void FindParts();
    void LaneChangeCheck();
    bool Probe(const Vec3& origin, const Vec3& direction, float length) const;
    bool LaneFree(const Vec3& origin, float side) const;
    Sequence TurnSequence(float dx);
    Sequence RotateSequence(float angle);
    Sequence ForceSequence(Vec3 d);

    bool _Started = false;
    int _TurnRuns = 0;
};
