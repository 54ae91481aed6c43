/*
 * Builds tweens on the running engine: a factory wraps a getter and a setter, or a transform, in a
 * plugin and hands it to the tween manager with a target and a duration. From then on the plugin
 * works alone: Begin reads the start value and Apply turns the eased time of a step into a value
 * and writes it. Plain values use ValueTween; rotations, alpha, paths and shakes have their own
 * plugins here. Paths and shakes do part of their work during the call itself, since a path places
 * its object and a shake draws its offsets before the manager gets the plugin.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPlugin.h"
#include "platform/IRandom.h"

namespace {

// ---------------------------------------------------------------------------
// Plugins
// ---------------------------------------------------------------------------

class RotationTween : public TweenPlugin {
public:
    RotationTween(std::function<Quat()> getter, std::function<void(Quat)> setter,
                  const Vec3& endEuler, RotateMode mode)
        : _Getter(std::move(getter)),
          _Setter(std::move(setter)),
          _EndEuler(endEuler),
          _Mode(mode) {}

    // Works out the end rotation and, from it, one axis and one angle, so that Apply only has to
    // scale the angle. Until this has run, `_EndEuler` may still be an offset from the start.
    void Begin(bool relative) override {
        _Start = _Getter();
        _StartEuler = _Start.EulerAngles();
        if (relative) {
            _EndEuler = _StartEuler + _EndEuler;
        }
        _End = Quat::Euler(_EndEuler);
        // The turn from start to end about one axis, the short way round.
        Quat delta = (_End * _Start.Inverse()).Normalized();
        // A quaternion and its negative are the same rotation, but the one with w below zero
        // describes the long way round. With w = -0.7071 the angle would come out as 270°;
        // negated, w = 0.7071 gives 90°.
        if (delta.w < 0.0f) {
            delta = {-delta.x, -delta.y, -delta.z, -delta.w};
        }
        // Rounding can leave w slightly above 1, for which acos returns NaN; hence the clamp. As w
        // is not negative here, the turn is between 0° and 180°.
        _TurnDegrees = 2.0f * std::acos(Mathf::Clamp(delta.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        _Axis = Vec3{delta.x, delta.y, delta.z}.Normalized();
    }

    // FastBeyond360 blends the Euler angles, the other mode turns about the fixed axis. Both
    // compute the rotation from the start each time, so rounding errors do not add up over the
    // frames.
    void Apply(const TweenStep& step) override {
        if (_Mode == RotateMode::FastBeyond360) {
            // Each incremental loop moves the whole range on by its own size: from 0° to 360°,
            // loop 1 runs from 360° to 720°.
            Vec3 from = TweenBlend::Shift(_StartEuler, _EndEuler, step.loop);
            Vec3 to = TweenBlend::Shift(_StartEuler, _EndEuler, step.loop + 1);
            _Setter(Quat::Euler(TweenBlend::Mix(from, to, step.eased)));
            return;
        }
        // The ends of the first loop are written as they were read or given, not rebuilt from axis
        // and angle, which could be off by a rounding step.
        if (step.loop == 0 && step.eased == 1.0f) {
            _Setter(_End);
            return;
        }
        if (step.loop == 0 && step.eased == 0.0f) {
            _Setter(_Start);
            return;
        }
        // Without a usable axis there is nothing to turn about, so the start rotation stays.
        if (_Axis.SqrLength() < Mathf::Epsilon) {
            _Setter(_Start);
            return;
        }
        // Earlier loops count as whole turns of the same size: with a turn of 90°, loop 2 at eased
        // 0.5 gives 2.5 turns, or 225° from the start. An eased value above 1 swings past the end
        // about the same axis.
        float turns = static_cast<float>(step.loop) + step.eased;
        // The turn stands on the left because Begin took it as end times inverse start; swapping
        // the factors would miss the end rotation.
        _Setter((Quat::AngleAxis(_TurnDegrees * turns, _Axis) * _Start).Normalized());
    }

private:
    std::function<Quat()> _Getter;
    std::function<void(Quat)> _Setter;
    // The end as given; Begin adds the start angles to it for a relative tween.
    Vec3 _EndEuler;
    RotateMode _Mode;
    Quat _Start;
    Quat _End;
    Vec3 _StartEuler;
    float _TurnDegrees = 0.0f;
    Vec3 _Axis;
};

class AlphaTween : public TweenPlugin {
public:
    AlphaTween(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha)
        : _Getter(std::move(getter)), _Setter(std::move(setter)), _End(endAlpha) {}

    // Keeps only the alpha of the start colour, since Apply takes the other channels from the
    // getter.
    void Begin(bool relative) override {
        _Start = _Getter().a;
        if (relative) {
            _End += _Start;
        }
    }
    // With a start of 0.2 and an end of 0.5, incremental loop 1 runs from 0.5 to 0.8.
    void Apply(const TweenStep& step) override {
        float from = TweenBlend::Shift(_Start, _End, step.loop);
        float to = TweenBlend::Shift(_Start, _End, step.loop + 1);
        // Reading the colour again lets something else change red, green and blue while the fade
        // runs; a colour kept from Begin would overwrite those changes.
        Color c = _Getter();
        c.a = TweenBlend::Mix(from, to, step.eased);
        _Setter(c);
    }

private:
    std::function<Color()> _Getter;
    std::function<void(Color)> _Setter;
    float _Start = 0.0f;
    float _End;
};

// Rotation about Z, in degrees, that turns the chosen axis of the object along `dir`.
float FacingDegrees(const Vec3& dir, PathOrientation orientation) {
    // The right axis (+X) has angle 0, so the plain angle of the direction will do: (0, 1) gives
    // 90°.
    if (orientation == PathOrientation::RightAlongPath) {
        return std::atan2(dir.y, dir.x) * Mathf::Rad2Deg;
    }
    // Measured from +Y instead: (0, 1) gives 0° and (1, 0) gives -90°, a clockwise quarter turn.
    return std::atan2(-dir.x, dir.y) * Mathf::Rad2Deg;
}

// Same bits, so that 0 and -0 (which turn a facing half a circle apart) stay apart.
template <typename T>
bool SameBits(const T& a, const T& b) {
    // Compares padding bytes too, so use it only with types made of nothing but their values, such
    // as Vec3 and Quat here.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class PathTween : public TweenPlugin {
public:
    PathTween(Transform& t, TweenPath path, bool local, PathOrientation orientation)
        : _Transform(t), _Path(std::move(path)), _Local(local), _Orientation(orientation) {}

    void Begin(bool /*relative*/) override {}  // the waypoints are where the object goes

    // The loop count is not used: every loop runs over the same waypoints, and incremental loops
    // do not shift the path.
    void Apply(const TweenStep& step) override { Place(step.eased, step.backwards); }

    // Sets position and facing for a fraction of the path's length. StartPath calls it once before
    // the tween exists, so it must not depend on Begin.
    void Place(float fraction, bool backwards) {
        Vec3 p;
        Vec3 dir;
        _Path.Sample(fraction, p, dir);
        if (_Local) {
            _Transform.SetLocalPosition(p);
        } else {
            _Transform.SetPosition(p);
        }
        if (_Orientation == PathOrientation::None || dir.SqrLength() < Mathf::Epsilon) {
            return;  // a path of no length has no direction: keep the last facing
        }
        // The path reports its direction from first to last waypoint. On the way back of a yoyo
        // the object travels against it, so it is turned round to face where it is going.
        if (backwards) {
            dir = -dir;
        }
        Turn(Facing(dir));
    }

    const TweenPath& path() const { return _Path; }

private:
    // Along a straight stretch the direction repeats to the bit frame after frame, and
    // the angle and its sine and cosine with it.
    Quat Facing(const Vec3& dir) {
        // The orientation never changes after construction, so the direction alone decides whether
        // the kept facing still holds.
        if (_KnowsFacing && SameBits(dir, _FacingDir)) {
            return _Facing;
        }
        _Facing = Quat::AngleAxis(FacingDegrees(dir, _Orientation), Vec3::Forward());
        _FacingDir = dir;
        _KnowsFacing = true;
        return _Facing;
    }

    // Writing the facing written last frame again changes nothing while the object and
    // its parent have not turned since.
    void Turn(const Quat& facing) {
        // A local rotation does not depend on the parent, so for local paths the parent counts as
        // none and its turning forces no new write.
        const Transform* parent = _Local ? nullptr : _Transform.parent();
        const Quat parentRotation = parent ? parent->rotation() : Quat::Identity();
        // Five things must match: a facing was written before, it is the same one, the parent is
        // the same, the parent has not turned, and nobody else has changed the object's own
        // rotation. Dropping one of them would leave a stale facing in place.
        if (_Turned && SameBits(facing, _TurnedTo) && parent == _TurnedParent &&
            SameBits(parentRotation, _TurnedParentRotation) &&
            SameBits(_Transform.localRotation(), _TurnedLocal)) {
            return;
        }
        if (_Local) {
            _Transform.SetLocalRotation(facing);
        } else {
            _Transform.SetRotation(facing);
        }
        _Turned = true;
        _TurnedTo = facing;
        _TurnedParent = parent;
        _TurnedParentRotation = parentRotation;
        // Read back after the write, because for a world rotation under a parent the local
        // rotation is a different value from `facing`.
        _TurnedLocal = _Transform.localRotation();
    }

    // A reference, so the tween must end before the transform does; StartPath passes the transform
    // as the target for that.
    Transform& _Transform;
    TweenPath _Path;
    bool _Local;
    PathOrientation _Orientation;

    // False until the first facing is worked out; `_FacingDir` and `_Facing` mean nothing before
    // that.
    bool _KnowsFacing = false;
    Vec3 _FacingDir;
    Quat _Facing;

    bool _Turned = false;
    Quat _TurnedTo;
    // Only compared, never dereferenced; null for a local path or an object without a parent.
    const Transform* _TurnedParent = nullptr;
    Quat _TurnedParentRotation;
    Quat _TurnedLocal;
};

class ShakeTween : public TweenPlugin {
public:
    ShakeTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
               std::vector<Vec3> offsets)
        : _Getter(std::move(getter)), _Setter(std::move(setter)), _Offsets(std::move(offsets)) {}

    void Begin(bool /*relative*/) override { _Start = _Getter(); }

    // Splits the eased time evenly among the swings and blends from the end of the previous swing
    // to the end of this one. With 5 swings, eased 0.5 gives u = 2.5: halfway from offset 1 to
    // offset 2.
    void Apply(const TweenStep& step) override {
        const int n = static_cast<int>(_Offsets.size());
        float u = step.eased * static_cast<float>(n);
        // At eased 1, u equals n and would index past the end; the clamp keeps the last swing,
        // with `within` at 1, which lands on the zero offset and so on the start value. The list
        // must not be empty, or the upper bound falls below the lower.
        int swing = std::clamp(static_cast<int>(u), 0, n - 1);
        float within = u - static_cast<float>(swing);
        // The first swing sets out from the start value itself.
        Vec3 from = swing == 0 ? Vec3{} : _Offsets[static_cast<size_t>(swing - 1)];
        Vec3 to = _Offsets[static_cast<size_t>(swing)];
        _Setter(_Start + TweenBlend::Mix(from, to, within));
    }

private:
    std::function<Vec3()> _Getter;
    std::function<void(Vec3)> _Setter;
    std::vector<Vec3> _Offsets;  // the end of every swing; the last one is zero
    Vec3 _Start;
};

// The end points of the swings of a shake. Each swing heads roughly opposite to the one
// before; without a random source the turn alternates by half the randomness.
std::vector<Vec3> ShakeOffsets(float duration, const Vec3& strength, int vibrato, float randomness,
                               bool fadeOut, IRandom* random) {
    // 10 swings per second over 0.5 s make 5. At least two are needed: one to move away and one to
    // come back, which also keeps the divisor of the fade above zero.
    const int swings = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    std::vector<Vec3> offsets;
    offsets.reserve(static_cast<size_t>(swings));
    float angle = random ? random->Range(0.0f, 360.0f) : 0.0f;
    for (int i = 0; i < swings - 1; ++i) {
        if (i > 0) {
            // Without a random source and with a randomness of 90, the turns are +45° and -45° by
            // turns, so the angles run 0°, 225°, 360° and the shake is the same every time.
            float turn = random ? random->Range(-randomness, randomness)
                                : (i % 2 == 1 ? 0.5f : -0.5f) * randomness;
            angle += 180.0f + turn;
        }
        // Depth is drawn only when there is strength along Z; otherwise it would shorten the X and
        // Y part of the unit direction for nothing.
        float lift = (random && strength.z != 0.0f) ? random->Range(-1.0f, 1.0f) : 0.0f;
        float rad = angle * Mathf::Deg2Rad;
        Vec3 dir = Vec3{std::cos(rad), std::sin(rad), lift}.Normalized();
        // With 5 swings the factors are 1, 0.75, 0.5 and 0.25, and the closing zero offset
        // completes the row.
        float fade =
            fadeOut ? static_cast<float>(swings - 1 - i) / static_cast<float>(swings - 1) : 1.0f;
        offsets.push_back(Vec3::Scale(dir, strength) * fade);
    }
    // Brings the shake back to its start value, with or without fading.
    offsets.push_back(Vec3{});
    return offsets;
}

// ---------------------------------------------------------------------------
// Transform accessors
// ---------------------------------------------------------------------------

std::function<Vec3()> WorldPosition(Transform& t) {
    // This and the accessors below capture the transform by reference, so they may only be called
    // while it lives.
    return [&t] { return t.position(); };
}
std::function<void(Vec3)> SetWorldPosition(Transform& t) {
    return [&t](Vec3 v) { t.SetPosition(v); };
}
std::function<Vec3()> LocalPosition(Transform& t) {
    return [&t] { return t.localPosition(); };
}
std::function<void(Vec3)> SetLocalPosition(Transform& t) {
    return [&t](Vec3 v) { t.SetLocalPosition(v); };
}
std::function<Vec3()> LocalScale(Transform& t) {
    return [&t] { return t.localScale(); };
}
std::function<void(Vec3)> SetLocalScale(Transform& t) {
    return [&t](Vec3 v) { t.SetLocalScale(v); };
}

}  // namespace

// ---------------------------------------------------------------------------
// Factories
// ---------------------------------------------------------------------------

TweenManager* Tweens::Manager() {
    // Looked up on every call rather than kept, so the answer follows whichever engine is current.
    Engine* engine = Engine::Current();
    return engine ? &engine->tweens() : nullptr;
}

Tween Tweens::DOMove(Transform& t, const Vec3& end, float duration) {
    // `&t` converts to the TweenTarget that tracks the game object's life, not to a bare key.
    return ToVec3(WorldPosition(t), SetWorldPosition(t), end, duration, &t);
}

Tween Tweens::DOLocalMove(Transform& t, const Vec3& end, float duration) {
    return ToVec3(LocalPosition(t), SetLocalPosition(t), end, duration, &t);
}

Tween Tweens::DOMoveX(Transform& t, float end, float duration) {
    return To([&t] { return t.position().x; },
              [&t](float v) {
                  // Reads the whole position at each step and replaces one coordinate, so a tween
                  // on Y can run on the same transform at the same time.
                  Vec3 p = t.position();
                  p.x = v;
                  t.SetPosition(p);
              },
              end, duration, &t);
}

Tween Tweens::DOMoveY(Transform& t, float end, float duration) {
    return To([&t] { return t.position().y; },
              [&t](float v) {
                  Vec3 p = t.position();
                  p.y = v;
                  t.SetPosition(p);
              },
              end, duration, &t);
}

Tween Tweens::DOLocalMoveX(Transform& t, float end, float duration) {
    return To([&t] { return t.localPosition().x; },
              [&t](float v) {
                  // As in DOMoveX, but in the parent's space, so the object still follows a moving
                  // parent.
                  Vec3 p = t.localPosition();
                  p.x = v;
                  t.SetLocalPosition(p);
              },
              end, duration, &t);
}

Tween Tweens::DOLocalMoveY(Transform& t, float end, float duration) {
    return To([&t] { return t.localPosition().y; },
              [&t](float v) {
                  Vec3 p = t.localPosition();
                  p.y = v;
                  t.SetLocalPosition(p);
              },
              end, duration, &t);
}

Tween Tweens::DOScale(Transform& t, const Vec3& end, float duration) {
    return ToVec3(LocalScale(t), SetLocalScale(t), end, duration, &t);
}

Tween Tweens::DOScale(Transform& t, float end, float duration) {
    return DOScale(t, Vec3{end, end, end}, duration);
}

Tween Tweens::DORotate(Transform& t, const Vec3& endEuler, float duration, RotateMode mode) {
    TweenManager* m = Manager();
    if (!m) {
        return {};
    }
    // The rotation is not read here but in Begin, so a delayed tween starts from wherever the
    // object has turned to by then.
    return m->Add(
        &t, duration,
        std::make_unique<RotationTween>([&t] { return t.rotation(); },
                                        [&t](Quat q) { t.SetRotation(q); }, endEuler, mode));
}

Tween Tweens::DOLocalRotate(Transform& t, const Vec3& endEuler, float duration, RotateMode mode) {
    TweenManager* m = Manager();
    if (!m) {
        return {};
    }
    return m->Add(
        &t, duration,
        std::make_unique<RotationTween>([&t] { return t.localRotation(); },
                                        [&t](Quat q) { t.SetLocalRotation(q); }, endEuler, mode));
}

namespace {
// Shared by the world and local paths. The order matters: the path must be valid before the start
// waypoint is clamped, and the fraction must be read before the path is moved into the plugin.
Tween StartPath(TweenManager* m, Transform& t, std::vector<Vec3> waypoints, float duration,
                const PathOptions& options, bool local) {
    if (!m) {
        return {};
    }
    TweenPath path(std::move(waypoints), options.closed, options.samplesPerSegment);
    if (!path.IsValid()) {
        Log::Warning("[Tween] A path needs at least two waypoints");
        return {};
    }
    // A valid path has at least two waypoints, so the upper bound is 1 or more; an index outside
    // the range goes to the nearest end.
    const int start = std::clamp(options.startWaypoint, 0, path.WaypointCount() - 1);
    const float startFraction = path.FractionOfWaypoint(start);
    auto plugin = std::make_unique<PathTween>(t, std::move(path), local, options.orientation);
    // On its waypoint from the moment it is sent out, also while a delay holds it there.
    plugin->Place(startFraction, false);
    // Place takes its point from a fraction, which may be a rounding step off; this writes the
    // waypoint as given and leaves the facing set by Place.
    Vec3 exact = plugin->path().waypoints()[static_cast<size_t>(start)];
    if (local) {
        t.SetLocalPosition(exact);
    } else {
        t.SetPosition(exact);
    }
    auto core = m->AddCore(&t, duration, std::move(plugin));
    // With linear ease the share of time equals the share of length, which the start offset below
    // relies on.
    core->SetEase(Ease::Linear);
    // Skips the time the path would have needed to reach the start waypoint: at fraction 0.25 of a
    // 4 s lap the tween begins 1 s in, leaving 3 s of the first loop.
    core->SetStartOffset(static_cast<double>(startFraction) * duration);
    return Tween(core);
}
}  // namespace

Tween Tweens::DOPath(Transform& t, std::vector<Vec3> waypoints, float duration,
                     const PathOptions& options) {
    return StartPath(Manager(), t, std::move(waypoints), duration, options, false);
}

Tween Tweens::DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float duration,
                          const PathOptions& options) {
    return StartPath(Manager(), t, std::move(waypoints), duration, options, true);
}

namespace {
Tween StartShake(TweenManager* m, Transform& t, float duration, const Vec3& strength, int vibrato,
                 float randomness, bool fadeOut, std::function<Vec3()> getter,
                 std::function<void(Vec3)> setter) {
    if (!m) {
        return {};
    }
    // The random source is optional; ShakeOffsets has a fixed pattern for when it is null.
    Engine& engine = m->engine();
    IRandom* random = engine.HasRandom() ? &engine.random() : nullptr;
    // Drawn now and kept, so all loops of this tween repeat the same swings, while the value they
    // swing about is read later, in Begin.
    auto offsets = ShakeOffsets(duration, strength, vibrato, randomness, fadeOut, random);
    auto core = m->AddCore(
        &t, duration,
        std::make_unique<ShakeTween>(std::move(getter), std::move(setter), std::move(offsets)));
    // Gives each swing the same share of the duration.
    core->SetEase(Ease::Linear);
    return Tween(core);
}
}  // namespace

Tween Tweens::DOShakePosition(Transform& t, float duration, float strength, int vibrato,
                              float randomness, bool fadeOut) {
    return DOShakePosition(t, duration, Vec3{strength, strength, strength}, vibrato, randomness,
                           fadeOut);
}

Tween Tweens::DOShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato,
                              float randomness, bool fadeOut) {
    // Shakes the local position, so an object can shake while its parent moves.
    return StartShake(Manager(), t, duration, strength, vibrato, randomness, fadeOut,
                      LocalPosition(t), SetLocalPosition(t));
}

Tween Tweens::DOShakeScale(Transform& t, float duration, float strength, int vibrato,
                           float randomness, bool fadeOut) {
    return DOShakeScale(t, duration, Vec3{strength, strength, strength}, vibrato, randomness,
                        fadeOut);
}

Tween Tweens::DOShakeScale(Transform& t, float duration, const Vec3& strength, int vibrato,
                           float randomness, bool fadeOut) {
    return StartShake(Manager(), t, duration, strength, vibrato, randomness, fadeOut, LocalScale(t),
                      SetLocalScale(t));
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration, TweenTarget target) {
    TweenManager* m = Manager();
    // Calling an empty std::function throws, so a missing getter or setter is turned away here
    // rather than failing later during an update.
    if (!m || !getter || !setter) {
        return {};
    }
    return m->Add(std::move(target), duration,
                  std::make_unique<ValueTween<float>>(std::move(getter), std::move(setter), end));
}

Tween Tweens::ToVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                     const Vec3& end, float duration, TweenTarget target) {
    TweenManager* m = Manager();
    if (!m || !getter || !setter) {
        return {};
    }
    return m->Add(std::move(target), duration,
                  std::make_unique<ValueTween<Vec3>>(std::move(getter), std::move(setter), end));
}

Tween Tweens::ToColor(std::function<Color()> getter, std::function<void(Color)> setter,
                      const Color& end, float duration, TweenTarget target) {
    TweenManager* m = Manager();
    if (!m || !getter || !setter) {
        return {};
    }
    return m->Add(std::move(target), duration,
                  std::make_unique<ValueTween<Color>>(std::move(getter), std::move(setter), end));
}

// The getter is needed at every step, not just at the start, so it must stay valid as long as the
// setter.
Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                      float endAlpha, float duration, TweenTarget target) {
    TweenManager* m = Manager();
    if (!m || !getter || !setter) {
        return {};
    }
    return m->Add(std::move(target), duration,
                  std::make_unique<AlphaTween>(std::move(getter), std::move(setter), endAlpha));
}

int Tweens::KillTarget(const TweenTarget& target, bool complete) {
    TweenManager* m = Manager();
    // With no engine there is no manager to ask, so the answer is 0; the calls below treat that
    // case the same way.
    return m ? m->KillTarget(target, complete) : 0;
}

int Tweens::CompleteTarget(const TweenTarget& target) {
    TweenManager* m = Manager();
    return m ? m->CompleteTarget(target) : 0;
}

int Tweens::KillById(const std::string& id, bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillById(id, complete) : 0;
}

bool Tweens::IsTweening(const TweenTarget& target) {
    TweenManager* m = Manager();
    return m && m->IsTweening(target);
}
