// GameMovingManager: drives every running car round the closed track and pays each lap.
// A scene singleton of the board scene.
//
// Each car gets one endless path tween through the waypoints (constant speed, facing along
// the track); every completed lap pays ProfitPerSec × PerCircleTime of the car's level with
// the earning multipliers, whatever the speed, so the speed-up (4.5×) pays by laps coming
// more often. Entry i of _TweenObject belongs to entry i of _IMovingObject.
#pragma once

#include <any>
#include <vector>

#include "base/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "foundation/ActionCallback.h"
#include "foundation/ItemNodeData.h"
#include "foundation/Singleton.h"

class GameObject;
class IMoving;

class GameMovingManager : public Singleton<GameMovingManager> {
public:
    static constexpr float SpeedNormal = 1.0f;
    static constexpr float SpeedFast = 4.5f;
    static constexpr float MaxStartDelay = 0.5f;

    std::vector<Ref<GameObject>> _TransformsPathMoving;  // waypoints in driving order
    int _StartIndexPoint = 0;                            // where a sent car enters
    std::vector<Vec3> _PositionPath;
    std::vector<Tween> _TweenObject;
    std::vector<IMoving*> _IMovingObject;
    float _Speed = SpeedNormal;
    bool _IsSpeedUp = false;

    // Starts a car whose lap lasts `time` seconds at speed 1; false (nothing changes) when
    // it already runs or the path has fewer than two waypoints.
    bool RegisterMoving(IMoving& iMoving, const ItemNodeData& itemNodeData, int indexPoint,
                        float time);
    // Stops a listed car; false for a car that is not on the track.
    bool UnRegisterMoving(IMoving& iMoving);
    bool IsMovingCars() const { return !_IMovingObject.empty(); }

    // One completed lap of a car of this data: effects, coin text and the credit.
    void OnLapCompleted(const ItemNodeData& data);
    // The listener of the SpeedUp action (also run once at creation).
    void OnSpeedUp(bool isSpeedUp);

    int IndexOf(const IMoving& iMoving) const;

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    ActionCallback _SpeedUpListener;
};
