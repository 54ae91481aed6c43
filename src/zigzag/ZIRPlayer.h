// ZIRPlayer: the car of a zig-zag run. It drives forward by itself and swings toward the
// heading it was last given (0 = +z, 90 = +x), easing by `turnSpeed`.
//
// Per-frame rules were tuned as steps of a 60 fps frame; the car moves in short steps of
// fixed length whatever the frame's length, so a slow phone drives the same path as a
// fast one. A car whose middle has no road under it has left the road and dies.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"

class ZIRPlayer : public Component {
public:
    // The tuned frame, and the longest step the car moves in one go.
    static constexpr float TunedFrame = 1.0f / 60.0f;
    static constexpr float MoveStep = 1.0f / 120.0f;
    // Headings closer than this (degrees) snap to the target.
    static constexpr float SnapAngle = 5.0f;
    // How far below its middle the car looks for road.
    static constexpr float RoadProbe = 3.0f;

    float speed = 0.1f;
    float turnSpeed = 100.0f;
    float turnDirection = 0.0f;
    std::vector<Ref<GameObject>> wheels;  // the first two steer
    Template deathEffect;
    std::string animationVictory = "PlayerVictory";
    bool isVictorious = false;
    std::vector<AudioClip> soundTurn;
    std::string soundSourceTag = "GameController";
    std::string gameControllerTag = "GameController";

    void SetTurn(float direction);
    void Die(int deathType);
    void Victory();

    float yaw() const { return _Yaw; }
    bool isDead() const { return _Dead; }
    // The share of the way to the target heading one step of `seconds` covers.
    static float TurnBlend(float turnSpeed, float seconds);
    // One step of the heading rule: eases `yaw` toward `target`, snapping when close.
    static float SteerToward(float yaw, float target, float turnSpeed, float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void Step(float seconds);
    bool OnRoad() const;

    float _Yaw = 0.0f;
    std::vector<float> _WheelYaw;
    bool _Dead = false;
};
