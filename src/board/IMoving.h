// IMoving: a car that drives laps on the track. The board sends one out, calls it back,
// and the track manager drives it; the operations are listed in the order a car meets them.
#pragma once

class Transform;

class IMoving {
public:
    virtual ~IMoving() = default;

    // Onto the track at waypoint `indexPoint`; below 0 picks a random waypoint and a short
    // random delay, so cars restored together spread over the track.
    virtual void Register(int indexPoint) = 0;
    // Off the track at once (the same as UnRegister).
    virtual void Stop() = 0;
    virtual void UnRegister() = 0;
    // The speed trail, shown while the speed-up runs.
    virtual void EnableFx() = 0;
    virtual void DisableFx() = 0;
    virtual Transform& GetTransform() = 0;
};
