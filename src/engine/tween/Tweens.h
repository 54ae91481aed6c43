// Tweens: the ways to start a tween, on the engine that is running (Engine::Current()).
//
//   Tweens::DOScale(transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
//   Tweens::To([this] { return _Fill; }, [this](float v) { _Fill = v; }, 0.5f, 0.2f, this);
//   Tweens::CompleteTarget(&transform());   // finish whatever moves this object
//
// Transform tweens are keyed by the transform and die, without call-backs, when its object
// is destroyed. Getter/setter tweens die with their target when it is an engine Object;
// with a bare pointer (or none) the caller keeps the getter and setter valid.
// With no running engine every factory hands back an inactive handle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenTarget.h"

class Transform;
class TweenManager;

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // the Euler angles move one by one, so 360° or more turns fully
};

// How a path tween turns its object (rotation about Z, the drawing plane's axis).
enum class PathOrientation {
    None,            // the rotation is left alone
    UpAlongPath,     // the object's up axis (+Y) points along the direction of travel
    RightAlongPath,  // the object's right axis (+X) points along the direction of travel
};

struct PathOptions {
    bool closed = true;  // the last waypoint runs back into the first
    int samplesPerSegment = TweenPath::DefaultSamplesPerSegment;
    PathOrientation orientation = PathOrientation::UpAlongPath;
    // The waypoint the object starts from. It is put there at once (also during a delay);
    // the first loop ends when it is back at waypoint 0, later loops are whole laps.
    int startWaypoint = 0;
};

class Tweens {
public:
    // Transform.
    static Tween DOMove(Transform& t, const Vec3& end, float duration);
    static Tween DOLocalMove(Transform& t, const Vec3& end, float duration);
    static Tween DOMoveX(Transform& t, float end, float duration);
    static Tween DOMoveY(Transform& t, float end, float duration);
    static Tween DOLocalMoveX(Transform& t, float end, float duration);
    static Tween DOLocalMoveY(Transform& t, float end, float duration);
    static Tween DOScale(Transform& t, const Vec3& end, float duration);
    static Tween DOScale(Transform& t, float end, float duration);
    // Euler angles in degrees (Z, then X, then Y, as Quat::Euler).
    static Tween DORotate(Transform& t, const Vec3& endEuler, float duration,
                          RotateMode mode = RotateMode::Fast);
    static Tween DOLocalRotate(Transform& t, const Vec3& endEuler, float duration,
                               RotateMode mode = RotateMode::Fast);
    // Catmull-Rom path through the waypoints at constant speed; one loop is one pass (one
    // lap when closed). Linear ease by default. Fewer than two waypoints: a warning and an
    // inactive handle.
    static Tween DOPath(Transform& t, std::vector<Vec3> waypoints, float duration,
                        const PathOptions& options = {});
    static Tween DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float duration,
                             const PathOptions& options = {});
    // Shakes about the value at the start and ends exactly on it. `vibrato` is the number
    // of swings per second, `randomness` (0…180°) how far each swing may turn from the
    // opposite of the previous one; `fadeOut` lets the swings die down. Linear ease.
    static Tween DOShakePosition(Transform& t, float duration, float strength = 1.0f,
                                 int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween DOShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato,
                                 float randomness, bool fadeOut);
    static Tween DOShakeScale(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                              float randomness = 90.0f, bool fadeOut = true);
    static Tween DOShakeScale(Transform& t, float duration, const Vec3& strength, int vibrato,
                              float randomness, bool fadeOut);

    // Any value through a getter and a setter (fill amounts, volumes, colours).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration, TweenTarget target = {});
    static Tween ToVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                        const Vec3& end, float duration, TweenTarget target = {});
    static Tween ToColor(std::function<Color()> getter, std::function<void(Color)> setter,
                         const Color& end, float duration, TweenTarget target = {});
    // Fades only the alpha; the colour itself is read afresh at every step.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                         float endAlpha, float duration, TweenTarget target = {});

    // By target or id; see TweenManager.
    static int KillTarget(const TweenTarget& target, bool complete = false);
    static int CompleteTarget(const TweenTarget& target);
    static int KillById(const std::string& id, bool complete = false);
    static bool IsTweening(const TweenTarget& target);

private:
    static TweenManager* Manager();
};
