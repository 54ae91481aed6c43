// Tweens: exact end values, ease shapes, delays, loops, the closed path the track cars drive,
// time-scale ramps, shakes, kill and complete by target, and safety when targets die or
// call-backs rearrange the tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/memory/MemoryPreferenceStore.h"

namespace {

// Creates tweens, advances an engine by fixed frames of 1/60 s and checks the values written, the
// state of the handles and the frames on which call-backs came. The TweenTest fixture supplies the
// engine and its transforms; ease shapes and path sampling are plain functions of their input and
// are tested without one. A duration of d seconds is expected to end on frame 60·d, which the
// frame numbers in the checks rely on. End values are mostly compared exactly and values on the
// way with a tolerance.
constexpr float kFrame = 1.0f / 60.0f;

// Holds what the engine needs to run without a display, with a fixed random seed so that shakes
// repeat. The engine is declared last and therefore destroyed first, while the clock, random
// source and store it points to still exist.
class TweenTest : public ::testing::Test {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
        }
    }
    // Sets the world position before any tween exists, so that it becomes the start value. The
    // reference is valid only while the object lives.
    Transform& Make(const std::string& name, Vec3 position = {}) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition(position);
        return o.transform();
    }

    ManualClock clock{DateTime::FromFields(2024, 3, 7, 18, 5, 9)};
    SeededRandom random{20240307};
    MemoryPreferenceStore prefs;
    Engine engine{{&clock, &random, &prefs}};
};

// Captures log lines between construction and the end of the scope, so it has to be created before
// the action whose message is checked. It must not be moved or copied, as the capture lambda
// points to it.
class LogLines {
public:
    LogLines() {
        Log::SetStderr(false);
        Log::SetCapture([this](LogLevel level, std::string_view line) {
            lines.emplace_back(std::string(level == LogLevel::Error     ? "E "
                                           : level == LogLevel::Warning ? "W "
                                                                        : "I ") +
                               std::string(line));
        });
    }
    ~LogLines() {
        // The capture goes first: after the destructor the lambda would append to a destroyed
        // vector.
        Log::SetCapture({});
        Log::SetStderr(true);
    }
    // Looks for a part of a line, so a check may include the level prefix, as in "W [Tween] ...",
    // or leave it out.
    bool Has(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::vector<std::string> lines;
};

// ---------------------------------------------------------------------------
// Easing
// ---------------------------------------------------------------------------

const Ease kAllEases[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                          Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                          Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,    Ease::OutBack,
                          Ease::InOutBack, Ease::OutBounce,  Ease::OutElastic};

// A new ease has to be added to kAllEases by hand to be covered here. The comparison is exact
// because a shape that ends one rounding step away from 1 would do the same to a tween's last
// value.
TEST(EasingTest, EveryShapeStartsAtZeroAndEndsAtExactlyOne) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Out of range times are clamped, not extrapolated.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
    }
}

TEST(EasingTest, ShapeAtTheMiddleAndAQuarter) {
    struct Case {
        Ease ease;
        float atQuarter;
        float atHalf;
    };
    // Expected values follow from the formulas. OutQuad at 0.25 is 1 − 0.75² = 0.4375, and
    // InOutCubic is 4·0.25³ = 0.0625. An Out shape is the In shape mirrored, 1 − In(1 − t), so
    // OutBack at one half is 1 + 0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InSine, 1.0f - std::cos(Mathf::PI / 8.0f), 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, std::sin(Mathf::PI / 8.0f), std::sqrt(0.5f)},
        {Ease::InOutSine, (1.0f - std::cos(Mathf::PI / 4.0f)) * 0.5f, 0.5f},
        // Back with the 1.70158 overshoot: c3·t³ − c1·t².
        {Ease::InBack, 2.70158f * 0.015625f - 1.70158f * 0.0625f, -0.0876975f},
        {Ease::OutBack, 1.0f - 2.70158f * 0.421875f + 1.70158f * 0.5625f, 1.0876975f},
        {Ease::InOutBack, -0.0996818f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-4f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-4f);
    }
}

TEST(EasingTest, BackOutOvershootsAndBackInDipsBelowZero) {
    float highest = 0.0f;
    float lowest = 0.0f;
    // Samples 0.01 to 0.99 and leaves out the ends, whose values are fixed at 0 and 1.
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, t));
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, t));
    }
    // The classic overshoot peaks about 10 % beyond the end.
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    // InBack is OutBack turned round, so its dip is as deep as the other's overshoot is high.
    EXPECT_NEAR(lowest, -0.1f, 0.01f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.2f), 1.0f);
}

// ---------------------------------------------------------------------------
// End values and timing
// ---------------------------------------------------------------------------

TEST_F(TweenTest, LastStepSetsExactlyTheEndValue) {
    // Awkward ends and durations that are no whole number of frames: a + (b − a)·t style
    // blending or a missed last step would leave the value one rounding step off.
    struct Case {
        const char* name;
        float duration;
        Ease ease;
    };
    const Case cases[] = {{"linear 0.1 s", 0.1f, Ease::Linear},
                          {"out-back 0.25 s", 0.25f, Ease::OutBack},
                          {"in-back 1/3 s", 1.0f / 3.0f, Ease::InBack},
                          {"out-quad 0.35 s", 0.35f, Ease::OutQuad},
                          {"elastic 0.7 s", 0.7f, Ease::OutElastic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name, {0.1f, -2.3f, 0.0f});
        t.SetLocalScale({0.3f, 0.3f, 0.3f});
        float fill = 0.13f;
        Color color{0.9f, 0.2f, 0.4f, 1.0f};
        const Vec3 endPosition{7.77f, 0.3f, -1.1f};
        const Color endColor{0.1f, 0.7f, 0.33f, 0.05f};

        Tweens::DOMove(t, endPosition, c.duration).SetEase(c.ease);
        Tweens::DOScale(t, 1.3f, c.duration).SetEase(c.ease);
        Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 0.7f, c.duration)
            .SetEase(c.ease);
        Tweens::ToColor([&] { return color; }, [&](Color v) { color = v; }, endColor, c.duration)
            .SetEase(c.ease);
        // Rounds up to whole frames and adds one: 0.25 s gives 15 + 1 = 16. The spare frame covers
        // a product that rounding has put just below or above a whole number.
        Step(static_cast<int>(std::ceil(c.duration * 60.0f)) + 1);

        // Compared without a tolerance, which holds only if the last step writes the end value
        // itself and not a blend that comes close to it.
        EXPECT_EQ(t.position(), endPosition);
        EXPECT_EQ(t.localScale(), (Vec3{1.3f, 1.3f, 1.3f}));
        EXPECT_EQ(fill, 0.7f);
        EXPECT_EQ(color, endColor);
        // The setters refer to fill and color, which go out of scope with this pass of the loop,
        // so no tween may be left over to call them.
        EXPECT_EQ(engine.tweens().ActiveCount(), 0);
    }
}

TEST_F(TweenTest, CompletesOnTheFrameItsDurationIsReached) {
    Transform& t = Make("car");
    int completedAt = 0;
    // Storing the frame number tells a late call-back from a missing one, which would leave 0.
    Tweens::DOMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        completedAt = engine.time().frameCount;
    });
    Step(15);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    Step(20);
    // 30 frames of 1/60 s make 0.5 s; float frame times must not push it to frame 31.
    EXPECT_EQ(completedAt, 30);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndTheStartValueIsReadWhenItEnds) {
    Transform& t = Make("box");
    int completedAt = 0;
    Tween tween =
        Tweens::DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
            completedAt = engine.time().frameCount;
        });
    Step(10);
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    // Moved by someone else during the delay: the tween starts from here.
    t.SetPosition({5.0f, 0.0f, 0.0f});
    Step(50);  // 0.5 s delay + 0.5 s of the tween
    EXPECT_NEAR(t.position().x, 7.5f, 1e-3f);
    Step(40);
    EXPECT_EQ(completedAt, 90);
    EXPECT_EQ(t.position().x, 10.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = Make("hand", {3.0f, 1.0f, 0.0f});
    Tweens::DOMoveY(t, -2.0f, 0.2f).SetRelative();
    Step(20);
    // The end is 1 + (−2) = −1. Taken as an absolute value it would be −2. The other two axes must
    // come through unchanged.
    EXPECT_EQ(t.position(), (Vec3{3.0f, -1.0f, 0.0f}));
}

// ---------------------------------------------------------------------------
// Loops
// ---------------------------------------------------------------------------

TEST_F(TweenTest, RestartLoopsCallBackOncePerLoopThenComplete) {
    Transform& t = Make("pulse");
    std::vector<int> steps;
    int completes = 0;
    Tweens::DOLocalMoveX(t, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { steps.push_back(engine.time().frameCount); })
        .OnComplete([&] { ++completes; });
    Step(45);
    // Mid-way through the second loop, started again from 0.
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3f);
    Step(60);
    // The last loop reports its step as well as the completion, so three loops give three steps
    // and one complete.
    EXPECT_EQ(steps, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(TweenTest, YoyoRunsBackAndAnEvenCountEndsExactlyOnTheStart) {
    Transform& t = Make("bob", {0.0f, 0.25f, 0.0f});
    Tween tween =
        Tweens::DOMoveY(t, 0.75f, 0.5f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Step(30);
    EXPECT_NEAR(t.position().y, 0.75f, 1e-4f);
    Step(15);
    // Backwards with the ease mirrored in time: at the middle of the way back the
    // value is the one the forward pass had at its middle.
    EXPECT_NEAR(t.position().y, 0.25f + 0.5f * Easing::Evaluate(Ease::OutQuad, 0.5f), 1e-3f);
    Step(20);
    // Two loops last 60 frames, so the tween has finished by now and must have written the start
    // value to the bit.
    EXPECT_EQ(t.position().y, 0.25f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, IncrementalLoopsContinueFromTheLastEnd) {
    float v = 1.0f;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 2.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    Step(20);
    // Each loop adds the same distance: 1 to 2, 2 to 3, 3 to 4. A loop has 15 frames, so frame 20
    // is a third of the way through the second, at about 2.333.
    EXPECT_NEAR(v, 2.333f, 1e-2f);
    Step(30);
    EXPECT_NEAR(v, 4.0f, 1e-5f);
}

TEST_F(TweenTest, EndlessLoopsIgnoreCompleteButStopOnKill) {
    Transform& t = Make("hand");
    int steps = 0;
    Tween tween = Tweens::DOMoveX(t, 1.0f, 1.0f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    EXPECT_TRUE(std::isinf(tween.Duration()));
    Step(150);
    EXPECT_EQ(steps, 2);
    // An endless tween has no last value to jump to, so the request is ignored and the tween goes
    // on.
    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // Without the kill, steps would have followed on frames 180 and 240.
    Step(100);
    EXPECT_EQ(steps, 2);
}

// ---------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesGoOn) {
    Transform& game = Make("game");
    Transform& menu = Make("menu");
    Tweens::DOMoveX(game, 1.0f, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time, so it finishes on frame 30 although the
    // time scale is 0.
    Tweens::DOMoveX(menu, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Step(40);
    EXPECT_EQ(game.position().x, 0.0f);
    EXPECT_EQ(menu.position().x, 1.0f);
    Time::SetTimeScale(2.0f);
    // At scale 2 a frame counts as 1/30 s, so 15 frames play the whole 0.5 s.
    Step(15);
    EXPECT_EQ(game.position().x, 1.0f);
}

TEST_F(TweenTest, OwnTimeScaleMultipliesAndCanBeTweened) {
    float v = 0.0f;
    Tween tween = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetTimeScale(0.0f);
    Tween ramp = tween.DOTimeScale(2.0f, 0.5f).SetEase(Ease::Linear);
    Step(30);
    // The ramp from 0 to 2 over 0.5 s plays 0.5 s of the tween on average.
    EXPECT_NEAR(tween.timeScale(), 2.0f, 1e-4f);
    // The tolerance covers the order within a frame. If the ramp moves first, the 30 scales add up
    // to about 0.517 s; if the tween moves first, to about 0.483 s.
    EXPECT_NEAR(v, 0.5f, 0.05f);
    EXPECT_FALSE(ramp.IsActive());
    // 20 frames at double speed play about 0.67 s, more than the half second that is left.
    Step(20);  // the other half at double speed
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, TimeScaleTweenDiesWithItsTween) {
    Transform& t = Make("car");
    Tween path = Tweens::DOLocalPath(t, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 4.0f).SetLoops(-1);
    path.SetTimeScale(0.0f);
    Tween ramp = path.DOTimeScale(1.0f, 1.0f);
    Step(5);
    path.Kill();
    Step(2);
    // The ramp alone would last 60 frames. Only seven have passed, so it ended because the tween
    // it drives was killed.
    EXPECT_FALSE(ramp.IsActive());
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

// ---------------------------------------------------------------------------
// The closed path of the track
// ---------------------------------------------------------------------------

std::vector<Vec3> SquareTrack() {
    // Corners of a square with sides of 4, anticlockwise. On a closed path the leg from the last
    // corner back to the first is added, which puts waypoint 2 half way round.
    return {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
}

TEST_F(TweenTest, PathLapCallsBackAtTheLapTime) {
    Transform& car = Make("car");
    std::vector<int> laps;
    Tweens::DOLocalPath(car, SquareTrack(), 4.0f).SetLoops(-1).OnStepComplete([&] {
        laps.push_back(engine.time().frameCount);
    });
    Step(240 * 3);
    // A lap of 4 s takes 240 frames. Whatever is left over at the end of a lap must not pile up,
    // or later laps would slip by a frame.
    EXPECT_EQ(laps, (std::vector<int>{240, 480, 720}));
}

TEST_F(TweenTest, PathLapTimeHalvesWhenTheTimeScaleIsRampedToTwo) {
    Transform& car = Make("car");
    std::vector<int> laps;
    Tween path = Tweens::DOLocalPath(car, SquareTrack(), 4.0f).SetLoops(-1).OnStepComplete([&] {
        laps.push_back(engine.time().frameCount);
    });
    Step(240);
    ASSERT_EQ(laps.size(), 1u);
    path.DOTimeScale(2.0f, 0.25f).SetEase(Ease::Linear);
    Step(600);
    ASSERT_GE(laps.size(), 5u);
    // The first lap after the ramp is a little longer; the ones after it take 2 s.
    EXPECT_GT(laps[1] - laps[0], 120);
    EXPECT_LT(laps[1] - laps[0], 128);
    for (size_t i = 2; i < laps.size(); ++i) {
        EXPECT_EQ(laps[i] - laps[i - 1], 120);
    }
}

TEST_F(TweenTest, PathRunsAtConstantSpeedOverUnevenWaypoints) {
    // Short and long segments: moving the curve parameter evenly would cover the long
    // ones five times faster than the short ones.
    const std::vector<Vec3> track = {{0, 0, 0}, {1, 0, 0}, {6, 0.5f, 0},
                                     {7, 5, 0}, {2, 6, 0}, {0, 3, 0}};
    Transform& car = Make("car");
    Tweens::DOPath(car, track, 6.0f).SetLoops(-1);
    Vec3 last = car.position();
    float shortest = 1e9f;
    float longest = 0.0f;
    // 360 frames are one full lap of 6 s, so both the short and the long segments are measured.
    for (int i = 0; i < 360; ++i) {
        Step();
        float d = Vec3::Distance(last, car.position());
        last = car.position();
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
    }
    // Shows that the car moved in every frame, and keeps the division below from having a zero
    // divisor.
    EXPECT_GT(shortest, 0.0f);
    // The distances are straight lines between two positions and fall a little short of the arc
    // where the path bends, so 5 % is allowed.
    EXPECT_LT(longest / shortest, 1.05f);
}

TEST_F(TweenTest, PathObjectFacesAlongItsTravelInTheDrawingPlane) {
    for (PathOrientation o : {PathOrientation::UpAlongPath, PathOrientation::RightAlongPath}) {
        SCOPED_TRACE(static_cast<int>(o));
        Transform& car = Make("car");
        PathOptions options;
        options.orientation = o;
        Tween tween = Tweens::DOLocalPath(car, SquareTrack(), 4.0f, options).SetLoops(-1);
        Vec3 last = car.position();
        for (int i = 0; i < 240; ++i) {
            Step();
            Vec3 travel = (car.position() - last).Normalized();
            last = car.position();
            Vec3 axis = o == PathOrientation::UpAlongPath ? car.up() : car.right();
            // The facing belongs to one point of the curve, while travel is the chord since the
            // last frame, so on a bend the two differ slightly. A dot product of 0.97 allows about
            // 14 degrees.
            ASSERT_GT(Vec3::Dot(axis, travel), 0.97f) << "frame " << i;
            // Only turned about Z: the car stays flat in the drawing plane.
            ASSERT_NEAR(car.forward().z, 1.0f, 1e-4f);
        }
        // Both orientations run in one engine, so the endless tween of the first is ended before
        // the second begins.
        tween.Kill();
    }
}

// A straight run up the Y axis: the direction is the same to the bit all the way, so the
// tween writes the same facing frame after frame.
std::vector<Vec3> StraightRun() {
    return {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}, {0, 30, 0}};
}

// The twin is the yardstick: same run, same frames, but never turned. One frame after the
// disturbance the car must face as the twin does, which fails if a facing equal to the last one
// written is skipped without looking at the object.
TEST_F(TweenTest, PathTurnsTheObjectBackWhenItOrItsParentWasTurnedOnAStraight) {
    struct Case {
        const char* name;
        bool turnParent;
    };
    for (const Case& c : {Case{"object turned", false}, Case{"parent turned", true}}) {
        SCOPED_TRACE(c.name);
        Transform& yard = Make("yard");
        Transform& twinYard = Make("twin yard");
        Transform& car = Make("car");
        Transform& twin = Make("twin");
        car.SetParent(&yard);
        twin.SetParent(&twinYard);
        PathOptions options;
        // Left open, since a closed run would have to turn back to its first point.
        options.closed = false;
        Tween a = Tweens::DOPath(car, StraightRun(), 8.0f, options);
        Tween b = Tweens::DOPath(twin, StraightRun(), 8.0f, options);
        Step(30);
        ASSERT_TRUE(car.rotation() == twin.rotation());
        if (c.turnParent) {
            // Turning the parent changes the world rotation of the car while its local rotation
            // stays the same, so a check of the local value alone would notice nothing.
            yard.SetLocalRotation(Quat::AngleAxis(70.0f, Vec3::Forward()));
        } else {
            car.SetRotation(Quat::AngleAxis(-40.0f, Vec3::Forward()));
        }
        Step();
        // Facing along the run again, whichever way its parent now stands.
        EXPECT_GT(Vec3::Dot(car.up(), Vec3::Up()), 0.9999f);
        EXPECT_NEAR(Quat::Dot(car.rotation(), twin.rotation()), 1.0f, 1e-5f);
        // Under a turned parent the local rotation has to differ from the twin's to give the same
        // world rotation, so the local values are comparable only in the other case.
        if (!c.turnParent) {
            EXPECT_TRUE(car.localRotation() == twin.localRotation());
        }
        a.Kill();
        b.Kill();
    }
}

TEST_F(TweenTest, PathStartsAtTheChosenWaypointAfterItsDelay) {
    Transform& car = Make("car");
    PathOptions options;
    options.startWaypoint = 2;  // half way round the square
    std::vector<int> laps;
    Tweens::DOLocalPath(car, SquareTrack(), 4.0f, options)
        .SetLoops(-1)
        .SetDelay(0.5f)
        .OnStepComplete([&] { laps.push_back(engine.time().frameCount); });
    // Put there at once, and held there through the delay.
    EXPECT_EQ(car.localPosition(), (Vec3{4, 4, 0}));
    // One frame short of the 30-frame delay, so the path has not begun to move the car.
    Step(29);
    EXPECT_EQ(car.localPosition(), (Vec3{4, 4, 0}));
    Step(500);
    // The first lap is the remaining half, ending back at waypoint 0 (the finish line).
    ASSERT_GE(laps.size(), 2u);
    // 30 frames of delay and half a lap of 120. Later laps start at waypoint 0 and take the full
    // 240 frames.
    EXPECT_EQ(laps[0], 30 + 120);
    EXPECT_EQ(laps[1] - laps[0], 240);
}

TEST_F(TweenTest, FiniteClosedPathEndsExactlyOnItsFirstWaypoint) {
    Transform& car = Make("car");
    Tweens::DOPath(car, {{0.3f, 0.1f, 0}, {5, 0.2f, 0}, {2.2f, 3.3f, 0}}, 1.0f).SetLoops(2);
    // Two laps of 60 frames and one spare. The path is closed by default here, so the last value
    // has to be the first waypoint itself, with no rounding from the curve.
    Step(121);
    EXPECT_EQ(car.position(), (Vec3{0.3f, 0.1f, 0}));
}

TEST(TweenPathTest, MeasuresAndFindsWaypoints) {
    TweenPath square(SquareTrack(), true);
    EXPECT_NEAR(square.Length(), 4.0f * 4.0f, 1.0f);  // corners are rounded
    EXPECT_NEAR(square.FractionOfWaypoint(2), 0.5f, 1e-3f);
    EXPECT_EQ(square.PointAt(0.0f), (Vec3{0, 0, 0}));
    // On a closed path both ends of the range are the first waypoint; on the open one below,
    // fraction 1 is the last waypoint.
    EXPECT_EQ(square.PointAt(1.0f), (Vec3{0, 0, 0}));
    TweenPath open(SquareTrack(), false);
    EXPECT_EQ(open.PointAt(1.0f), (Vec3{0, 4, 0}));
    EXPECT_FALSE(TweenPath({{1, 1, 1}}, true).IsValid());
}

// Bit for bit: 0 and -0, or one rounding apart, would turn up in a replay.
bool SameBits(const Vec3& a, const Vec3& b) {
    // Stricter than ==, which takes 0 and -0 as equal. It needs Vec3 to hold nothing but its
    // floats, as padding bytes would be compared as well.
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

TEST(TweenPathTest, SamplesDoNotDependOnWhatWasAskedBefore) {
    // Uneven spacing, so that samples differ in length and a wrong span shows.
    const std::vector<Vec3> track = {{0, 0, 0}, {7, 0.5f, 0}, {8, 6, 0}, {1.5f, 9, 0}, {-2, 4, 0}};
    struct Case {
        const char* name;
        std::vector<float> fractions;
    };
    std::vector<float> creeping;
    for (int i = 0; i <= 600; ++i) {
        creeping.push_back(static_cast<float>(i) / 600.0f);
    }
    // Made from the same fractions, so both directions ask for identical values and only the order
    // differs.
    std::vector<float> reversing(creeping.rbegin(), creeping.rend());
    const Case cases[] = {
        {"forwards frame by frame", creeping},
        {"backwards frame by frame", reversing},
        {"jumps both ways", {0.9f, 0.1f, 0.55f, 0.54f, 0.99f, 0.0f, 0.37f, 0.38f, 0.2f}},
        {"ends and beyond", {1.0f, 0.0f, 1.5f, -0.5f, 0.999999f, 0.000001f, 1.0f}},
        {"lap after lap", {0.97f, 0.99f, 0.01f, 0.03f, 0.98f, 0.02f}},
    };
    for (bool closed : {true, false}) {
        // One path answers all the cases in turn, while a new path is built for each single
        // question below. If the old one carries anything over from an earlier question into a
        // result, the bits differ.
        TweenPath asked(track, closed);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (float f : c.fractions) {
                TweenPath fresh(track, closed);
                Vec3 point;
                Vec3 dir;
                Vec3 freshPoint;
                Vec3 freshDir;
                asked.Sample(f, point, dir);
                fresh.Sample(f, freshPoint, freshDir);
                ASSERT_TRUE(SameBits(point, freshPoint)) << "closed " << closed << " at " << f;
                ASSERT_TRUE(SameBits(dir, freshDir)) << "closed " << closed << " at " << f;
                // PointAt and DirectionAt are checked against new paths too, because they might
                // find their place on the curve differently from Sample.
                ASSERT_TRUE(SameBits(asked.PointAt(f), TweenPath(track, closed).PointAt(f)));
                ASSERT_TRUE(
                    SameBits(asked.DirectionAt(f), TweenPath(track, closed).DirectionAt(f)));
            }
        }
    }
}

TEST_F(TweenTest, PathWithTooFewWaypointsWarnsAndDoesNothing) {
    LogLines log;
    Transform& car = Make("car", {1, 2, 0});
    Tween tween = Tweens::DOPath(car, {{5, 5, 0}}, 1.0f);
    // A refused path still returns a handle, which is simply inactive, so chained calls on it need
    // no check first.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Has("W [Tween] A path needs at least two waypoints"));
    Step(70);
    EXPECT_EQ(car.position(), (Vec3{1, 2, 0}));
}

// ---------------------------------------------------------------------------
// Rotation and shakes
// ---------------------------------------------------------------------------

TEST_F(TweenTest, RotateTakesTheShortWayAndEndsOnTheEulerRotation) {
    Transform& t = Make("knob");
    t.SetEulerAngles({0, 0, 350});
    Tweens::DORotate(t, {0, 0, 20}, 0.5f).SetEase(Ease::Linear);
    Step(15);
    // 350° → 20° is a 30° turn through 0°, not 330° back.
    EXPECT_NEAR(Mathf::DeltaAngle(t.eulerAngles().z, 5.0f), 0.0f, 0.1f);
    Step(20);
    // The end is the rotation built from the Euler angles, normalised, and not the last blend on
    // the way there.
    EXPECT_EQ(t.rotation(), Quat::Euler(0, 0, 20).Normalized());
}

TEST_F(TweenTest, RotateBeyond360TurnsAllTheWay) {
    Transform& t = Make("wheel");
    // As an orientation 360 degrees equals 0, so a turn by the shorter way would not move at all.
    // This mode blends the angle itself, which is 180 at half time.
    Tweens::DOLocalRotate(t, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(t.localEulerAngles().z, 180.0f, 0.1f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsOnTheStart) {
    Transform& line = Make("end line");
    line.SetLocalScale({1, 1, 1});
    Tween shake = Tweens::DOShakeScale(line, 0.2f, 0.2f, 10, 90.0f, true);
    float widest = 0.0f;
    // The shake lasts 0.2 s or 12 frames, so these 11 all fall inside it. The two steps further
    // down carry it past its end.
    for (int i = 0; i < 11; ++i) {
        Step();
        widest = std::max(widest, (line.localScale() - Vec3::One()).Length());
    }
    EXPECT_GT(widest, 0.01f);
    EXPECT_LE(widest, 0.2f + 1e-4f);
    Step(2);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(line.localScale(), Vec3::One());
}

TEST_F(TweenTest, ShakeOfPositionRepeatsForTheSameSeed) {
    // Each run has its own engine and generator, so the fixture's random source cannot influence
    // the trace. The 20 frames stay within the 0.5 s shake, and the traces are compared exactly.
    auto run = [](std::uint64_t seed) {
        SeededRandom rng(seed);
        Engine e({nullptr, &rng, nullptr});
        Transform& t = e.CreateObject("cam").transform();
        Tweens::DOShakePosition(t, 0.5f, Vec3{0.3f, 0.3f, 0.0f}, 10, 90.0f, true);
        std::vector<Vec3> trace;
        for (int i = 0; i < 20; ++i) {
            e.Frame(kFrame);
            trace.push_back(t.localPosition());
        }
        return trace;
    };
    std::vector<Vec3> a = run(5);
    EXPECT_EQ(a, run(5));
    EXPECT_NE(a, run(6));
    for (const Vec3& p : a) {
        EXPECT_EQ(p.z, 0.0f);  // no strength on z: it stays in the drawing plane
    }
}

TEST(TweenNoRandomTest, ShakeWithoutARandomSourceStillShakes) {
    Engine e({nullptr, nullptr, nullptr});
    Transform& t = e.CreateObject("cam").transform();
    Tweens::DOShakePosition(t, 0.3f, 0.5f);
    bool moved = false;
    for (int i = 0; i < 25; ++i) {
        e.Frame(kFrame);
        // Remembers any movement, because at the end the shake puts the position back and a last
        // look alone would show nothing.
        moved = moved || t.localPosition() != Vec3{};
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(t.localPosition(), Vec3{});
}

// ---------------------------------------------------------------------------
// By target
// ---------------------------------------------------------------------------

TEST_F(TweenTest, CompleteTargetFinishesOnlyThatTargetsTweens) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    int doneA = 0;
    int doneB = 0;
    Tweens::DOMove(a, {5, 5, 0}, 1.0f).OnComplete([&] { ++doneA; });
    Tweens::DOScale(a, 2.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { ++doneA; });
    Tweens::DOMove(b, {5, 5, 0}, 1.0f).OnComplete([&] { ++doneB; });
    Step(10);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // The result is the number of tweens completed. The move is at frame 10 of 60 and the scale
    // still in its 3 s delay, yet both write their end values and call back.
    EXPECT_EQ(Tweens::CompleteTarget(&a), 2);
    // Even the one still in its delay lands on its end.
    EXPECT_EQ(a.position(), (Vec3{5, 5, 0}));
    EXPECT_EQ(a.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(doneA, 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(Tweens::IsTweening(&b));
    EXPECT_EQ(doneB, 0);
}

TEST_F(TweenTest, KillTargetStopsWhereItIsUnlessAskedToComplete) {
    Transform& hand = Make("hand");
    Transform& box = Make("box");
    int done = 0;
    Tweens::DOMoveX(hand, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Tweens::DOMoveX(box, 10.0f, 1.0f).OnComplete([&] { ++done; });
    Step(30);
    // A plain kill leaves the value where it was and makes no OnComplete call; with true, as for
    // the box below, the tween goes to its end and calls back. So done ends at 1.
    EXPECT_EQ(Tweens::KillTarget(&hand), 1);
    float stoppedAt = hand.position().x;
    EXPECT_NEAR(stoppedAt, 5.0f, 1e-3f);
    EXPECT_EQ(Tweens::KillTarget(&box, true), 1);
    EXPECT_EQ(box.position().x, 10.0f);
    Step(60);
    EXPECT_EQ(hand.position().x, stoppedAt);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::KillTarget(&hand), 0);
}

// Its virtual functions give this base a size of its own, which moves the Component part of Gauge
// away from the start of the object.
struct IFillable {
    virtual ~IFillable() = default;
    virtual float Fill() const { return 0.0f; }
};

// The component base sits after another base, so its address differs from the object's.
class Gauge : public IFillable, public Component {
public:
    float _Fill = 0.0f;
};

TEST_F(TweenTest, EveryPointerToOneComponentFindsItsTweensAndItsDeathEndsThem) {
    GameObject& o = engine.CreateObject("bar");
    Gauge* gauge = o.AddComponent<Gauge>();
    Component* asComponent = gauge;
    // The casts compare raw addresses. Without them gauge would first be converted to Component*,
    // and the two would come out equal.
    ASSERT_NE(static_cast<const void*>(asComponent), static_cast<const void*>(gauge));
    int writes = 0;
    Tween fill = Tweens::To([gauge] { return gauge->_Fill; },
                            [gauge, &writes](float v) {
                                gauge->_Fill = v;
                                ++writes;
                            },
                            1.0f, 1.0f, gauge);
    EXPECT_TRUE(Tweens::IsTweening(asComponent));
    // As const void* the pointer cannot be adjusted by the compiler, so this lookup arrives with a
    // different address from the one above and must still find the same tween.
    EXPECT_TRUE(Tweens::IsTweening(static_cast<const void*>(gauge)));
    Step(3);
    engine.Destroy(*asComponent);
    Step();
    // Taken after the frame in which the component is destroyed, since the tween may still write
    // during it. A later write would go through a dangling gauge pointer.
    int before = writes;
    Step(60);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(fill.IsActive());
}

TEST_F(TweenTest, KillByIdStopsTaggedTweens) {
    Transform& t = Make("coin");
    Tween tagged = Tweens::DOMoveX(t, 1.0f, 1.0f).SetId("coins");
    // Has the same target as the tagged one, so the check below shows that the id decides and not
    // the target.
    Tween other = Tweens::DOMoveY(t, 1.0f, 1.0f);
    EXPECT_EQ(Tweens::KillById("coins"), 1);
    EXPECT_FALSE(tagged.IsActive());
    EXPECT_TRUE(other.IsActive());
}

// ---------------------------------------------------------------------------
// Lifetime and call-back safety
// ---------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
    GameObject& o = engine.CreateObject("car");
    int calls = 0;
    Tween move =
        Tweens::DOMoveX(o.transform(), 5.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
            ++calls;
        });
    Tween path = Tweens::DOLocalPath(o.transform(), SquareTrack(), 4.0f).SetLoops(-1);
    // Depends on the object at second hand: the ramp drives the path tween, and that one drives
    // the transform. Destroying the object has to end both.
    Tween ramp = path.DOTimeScale(3.0f, 2.0f);
    Step(5);
    engine.Destroy(o);
    Step();  // the object goes at the end of this frame
    int before = calls;
    Step(90);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(path.IsActive());
    EXPECT_FALSE(ramp.IsActive());
    // Every handle operation on a dead tween is harmless.
    move.Complete();
    move.Kill(true);
    path.SetTimeScale(2.0f).SetLoops(3).OnComplete([] {});
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, HandleOutlivesItsEngine) {
    Tween kept;
    {
        Engine e({nullptr, nullptr, nullptr});
        Transform& t = e.CreateObject("box").transform();
        kept = Tweens::DOMoveX(t, 1.0f, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    // The engine that held the tween is gone, so the handle has to notice this without reaching
    // into it.
    EXPECT_FALSE(kept.IsActive());
    kept.Complete();
    kept.Kill();
    EXPECT_FALSE(kept.DOTimeScale(1.0f, 1.0f).IsActive());
}

TEST_F(TweenTest, CallBacksMayStartKillAndCompleteTweens) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Transform& c = Make("c");
    std::vector<std::string> order;
    // Declared ahead so that the call-back can refer to it. The first update comes in Step, by
    // which time the assignment has been made.
    Tween self;
    // a: chains a second tween on itself when done.
    Tweens::DOMoveX(a, 1.0f, 0.1f).OnComplete([&] {
        order.push_back("a done");
        // This lambda refers to the test's own locals, not to the outer closure, so it stays valid
        // after the first tween and its call-back are gone.
        Tweens::DOMoveX(a, 2.0f, 0.1f).OnComplete([&] { order.push_back("a again"); });
    });
    // b: kills itself on its third update.
    int bUpdates = 0;
    self = Tweens::DOMoveX(b, 1.0f, 1.0f).OnUpdate([&] {
        if (++bUpdates == 3) {
            self.Kill();
        }
    });
    // c: completes itself from inside its first step call-back, mid-way through its loops.
    Tweens::DOMoveX(c, 1.0f, 0.05f)
        .SetLoops(3)
        .OnStepComplete([&] {
            order.push_back("c step");
            // Ends the tween in the middle of its own call-back. There is one "c step" although
            // three loops were asked for, and "c done" follows at once.
            Tweens::CompleteTarget(&c);
        })
        .OnComplete([&] { order.push_back("c done"); });
    Step(30);
    EXPECT_EQ(bUpdates, 3);
    EXPECT_EQ(a.position().x, 2.0f);
    EXPECT_EQ(c.position().x, 1.0f);
    // The order follows the durations: c takes its first step on frame 3, a finishes after 0.1 s
    // on frame 6, and the tween chained to it ends later still.
    EXPECT_EQ(order, (std::vector<std::string>{"c step", "c done", "a done", "a again"}));
}

TEST_F(TweenTest, RefusedPreferenceWriteInACallBackIsLoggedAndTheRestGoOn) {
    LogLines log;
    prefs.SetFailWrites(true);
    Transform& a = Make("a");
    Transform& b = Make("b");
    Tweens::DOMoveX(a, 1.0f, 0.1f).OnUpdate([&] { prefs.SetInt("PlayerLevel", 2); });
    Tweens::DOMoveX(b, 1.0f, 0.1f);
    EXPECT_NO_THROW(Step(10));
    EXPECT_TRUE(log.Has("E [Engine] Could not store preference value"));
    // The call-back throws after an update, but the tween goes on to its exact end, and b, which
    // comes after it, is moved as usual.
    EXPECT_EQ(a.position().x, 1.0f);
    EXPECT_EQ(b.position().x, 1.0f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Transform& t = Make("t");
    Tween tween = Tweens::DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear);
    Step(15);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Step(60);
    // Half of the 30 frames had played before the pause. The 60 frames since then change neither
    // the position nor the elapsed time, so 15 more finish the tween.
    EXPECT_NEAR(t.position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-4f);
    tween.Play();
    Step(15);
    EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenTest, AlphaFadeKeepsTheColourAndWritesOnlyAlpha) {
    Color c{0.2f, 0.4f, 0.6f, 1.0f};
    Tweens::ToAlpha([&] { return c; }, [&](Color v) { c = v; }, 0.0f, 0.35f);
    Step(10);
    // The colour is read afresh for each step and only its alpha replaced. Blending from a colour
    // stored at the start would bring red back to 0.2.
    c.r = 0.9f;  // someone tints it mid-fade
    Step(20);
    EXPECT_EQ(c, (Color{0.9f, 0.4f, 0.6f, 0.0f}));
}

}  // namespace
