// GameController: the life of one swing flight — the title at start, the end of the
// flight (crash or cleared level), the finish line and the zoom-out over the climbed
// column, the booking of the finished flight and the game-over panel.
//
// A flight ends once: whatever touches the vehicle after the flight was booked (the
// vehicle coasts for 4 s after a clear) changes nothing.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/sequence/Sequence.h"

class Camera;
class ObjectFollow;
class PlayerControllerSwing;
class TextMesh;
class ParticleBurst;

class GameController : public Component {
public:
    enum class Outcome { Flying, Cleared, Crashed };

    Ref<GameObject> startAndFinishLine;
    Ref<Camera> shipAndBoundaryCamera;
    float moveTimeFinishLine = 1.0f;
    float moveTimeCameraPosAndZoom = 1.5f;
    Ref<TextMesh> endHeightText;
    Ref<GameObject> playerShipTrans;
    Ref<ObjectFollow> boundaryFollower;
    Ref<ObjectFollow> cameraFollower;
    Ref<ParticleBurst> debris;
    Ref<PlayerControllerSwing> pc;

    void ActivateMenu(float waitTime);
    void ActivateGameOverMenu(float waitTime);
    void CallMainMenu();
    void CallGameOverMenu();
    void CallFinishLine(float height);
    void ClearedAllObstacles();
    void SaveFlightEndData();

    void SetEndHeightText(const std::string& text);
    void SpawnDebris(const Vec3& at);
    bool FlightEnded() const { return _Outcome != Outcome::Flying; }
    Outcome outcome() const { return _Outcome; }
    // The zoom-out has reached its end.
    bool IsZoomedOut() const { return _ZoomedOut; }

protected:
    void Start() override;

private:
    Sequence MoveFinishLine(float target);
    Sequence MoveCamera();

    Outcome _Outcome = Outcome::Flying;
    bool _Booked = false;
    bool _GameOverAsked = false;
    bool _ZoomedOut = false;
};
