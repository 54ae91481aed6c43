// Render components and the system that gathers them into each frame's list.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "platform/SeededRandom.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for a real renderer: it counts draws, keeps the paths of requested screenshots, and
// lets a test choose whether it presents and whether saving succeeds.
class FakeRenderer : public IRenderer {
public:
    bool presents = true;
    bool saves = true;
    int draws = 0;
    std::vector<std::string> saved;

    bool PresentsEveryFrame() const override { return presents; }
    void Draw(const DrawList&) override { ++draws; }
    bool SaveScreenshot(const std::string& path) override {
        saved.push_back(path);
        return saves;
    }
    int OutputWidth() const override { return 1080; }
    int OutputHeight() const override { return 1920; }
};

class RenderComponentsTest : public ::testing::Test {
protected:
    // Services() runs while the members are still being built. It takes the address of random,
    // which is declared ahead of engine and so already exists.
    RenderComponentsTest() : engine(Services()), system(engine, renderer, pictures) {}
    Engine::Services Services() {
        Engine::Services s;
        s.random = &random;
        return s;
    }
    template <class T>
    T* Add(const char* name, Vec3 at = {}) {
        // The object is moved before the component is added, so a component that looks at its
        // position on arrival sees the final one.
        GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<T>();
    }
    // Steps the engine by a fixed sixtieth of a second, so frame counts below convert straight to
    // time: 30 frames are half a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kFrame);
        }
    }

    // The order of these members matters. The engine is handed a pointer to random, and the system
    // is built from the engine, the renderer and the pictures, so each must be declared after what
    // it uses; destruction then runs the other way round.
    SeededRandom random{11};
    FakeRenderer renderer;
    TextureLibrary pictures;
    Engine engine;
    RenderSystem system;
};

TEST_F(RenderComponentsTest, DrawsEachFrameOnlyForARendererThatPresents) {
    // No test code calls Draw: the system draws as part of the engine's frame once it has been
    // constructed.
    Frames(3);
    EXPECT_EQ(renderer.draws, 3);
    renderer.presents = false;
    Frames(3);
    EXPECT_EQ(renderer.draws, 3);
    // A screenshot draws for itself, even when the renderer doesn't present, so the count goes
    // from 3 to 4 without a frame passing.
    EXPECT_TRUE(system.Screenshot("shot.png"));
    EXPECT_EQ(renderer.draws, 4);
    EXPECT_EQ(renderer.saved, std::vector<std::string>{"shot.png"});
}

TEST_F(RenderComponentsTest, FailedScreenshotIsReported) {
    renderer.saves = false;
    int errors = 0;
    Log::SetCapture(
        [&](LogLevel level, std::string_view) { errors += level == LogLevel::Error ? 1 : 0; });
    // A failed save has to show up twice: as the false result and as one logged error.
    EXPECT_FALSE(system.Screenshot("nowhere/shot.png"));
    Log::SetCapture({});
    EXPECT_EQ(errors, 1);
}

TEST_F(RenderComponentsTest, ListHoldsActiveComponentsThenSubmitters) {
    auto* shown = Add<SpriteRenderer>("Shown", {1, 2, 0});
    shown->sprite = "car-1";
    // Two separate ways of being left out: the whole object inactive here, and only the component
    // disabled on the next line. The renderer without a mesh further down is active but has
    // nothing to draw.
    Add<SpriteRenderer>("Hidden")->gameObject().SetActive(false);
    Add<SpriteRenderer>("Off")->SetEnabled(false);
    auto* box = Add<MeshRenderer>("Box");
    box->mesh = MeshFactory::Box();
    Add<MeshRenderer>("No mesh");
    std::vector<std::string> ran;
    // The submitter runs inside BuildList, after the components have been gathered, so it finds
    // the one visible sprite and its own becomes the second.
    system.AddSubmitter([&](DrawList& l) {
        ran.push_back("ui");
        EXPECT_EQ(l.sprites.size(), 1u) << "components come first";
        l.Add(SpriteDraw{});
    });
    // A null submitter is turned away with id 0 and must not be called when the list is built.
    EXPECT_EQ(system.AddSubmitter(nullptr), 0);

    const DrawList& list = system.BuildList();
    ASSERT_EQ(list.sprites.size(), 2u);
    EXPECT_EQ(list.sprites[0].texture, "car-1");
    EXPECT_EQ(list.sprites[0].position, Vec3(1, 2, 0));
    EXPECT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(RenderComponentsTest, SubmitterMayRemoveItselfWhileRunning) {
    int runs = 0;
    int id = 0;
    // The id is captured by reference because it is assigned only after AddSubmitter returns; a
    // copy would still hold 0 when the lambda runs. Removal happens in the middle of the walk over
    // submitters, and it must not make the walk skip the next one, hence 2 runs for the other over
    // two builds.
    id = system.AddSubmitter([&](DrawList&) {
        ++runs;
        system.RemoveSubmitter(id);
    });
    int others = 0;
    system.AddSubmitter([&](DrawList&) { ++others; });
    system.BuildList();
    system.BuildList();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(others, 2);
}

TEST_F(RenderComponentsTest, CameraAndLightComeFromTheScene) {
    // Without a camera in the scene the list falls back to the defaults of CameraDraw.
    EXPECT_EQ(system.BuildList().camera.position, CameraDraw{}.position);
    GameObject& cam = engine.CreateObject("Cam");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({1, 2, -3});
    auto* camera = cam.AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 45;
    camera->backgroundColor = Color(0, 0, 1);
    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler(90, 0, 0));
    sun.AddComponent<Light>()->intensity = 0.5f;

    const DrawList& list = system.BuildList();
    EXPECT_EQ(list.camera.position, Vec3(1, 2, -3));
    EXPECT_FALSE(list.camera.orthographic);
    EXPECT_EQ(list.camera.fieldOfView, 45.0f);
    EXPECT_EQ(list.camera.background, Color(0, 0, 1));
    EXPECT_NEAR(list.light.direction.y, -1.0f, 1e-5f);  // pitched straight down
    EXPECT_EQ(list.light.intensity, 0.5f);
}

TEST_F(RenderComponentsTest, SpriteTakesTheObjectsScaleTurnAndMirror) {
    GameObject& parent = engine.CreateObject("Parent");
    // The child inherits this uneven scale: 0.5 × 2 = 1 wide and 2 × 3 = 6 high. Its own negative
    // x scale must come out as a flip, never as a negative size, and the turn of 30 degrees must
    // survive unchanged.
    parent.transform().SetLocalScale({2, 3, 1});
    GameObject& child = engine.CreateObject("Child", &parent.transform());
    child.transform().SetLocalScale({-1, 1, 1});
    child.transform().SetLocalEulerAngles({0, 0, 30});
    auto* s = child.AddComponent<SpriteRenderer>();
    s->size = {0.5f, 2};
    s->sortingOrder = 7;
    const SpriteDraw& d = system.BuildList().sprites.at(0);
    EXPECT_EQ(d.size, Vec2(1, 6));
    EXPECT_TRUE(d.flipX);
    EXPECT_NEAR(d.rotationDegrees, 30.0f, 1e-3f);
    EXPECT_EQ(d.sortingOrder, 7);
    // The sprite's flag and the negative scale cancel out, so the two are combined as an exclusive
    // or.
    s->flipX = true;  // mirrored twice
    EXPECT_FALSE(system.BuildList().sprites.at(0).flipX);
}

TEST_F(RenderComponentsTest, TextMeshSizesByCharacterSizeAndScale) {
    auto* t = Add<TextMesh>("Height");
    t->text = "12.5m";
    // Character size 2 and a vertical scale of 0.5 cancel each other, which is why the density
    // expected below is a round 100 pixels per unit.
    t->characterSize = 2;
    t->gameObject().transform().SetLocalScale({1, 0.5f, 1});
    t->anchor = TextAnchor::LowerLeft;
    const TextDraw& d = system.BuildList().texts.at(0);
    EXPECT_EQ(d.space, DrawSpace::World);
    EXPECT_NEAR(d.worldPixelsPerUnit, 100.0f, 1e-4f);
    EXPECT_EQ(d.boxSize, Vec2(0, 0));
    EXPECT_EQ(d.anchor, TextAnchor::LowerLeft);
    // An empty text adds no entry at all, rather than an entry with nothing in it.
    t->text.clear();
    EXPECT_TRUE(system.BuildList().texts.empty());
}

// ---------------------------------------------------------------------------
// Particles
// ---------------------------------------------------------------------------

TEST_F(RenderComponentsTest, EmitCountsAreBounded) {
    struct Case {
        int emit;
        int expected;
    };
    for (Case c : {Case{10, 10}, Case{0, 0}, Case{-5, 0},
                   Case{ParticleBurst::MaxParticles + 10, ParticleBurst::MaxParticles}}) {
        // Each case gets a burst of its own, so counts from earlier cases can't add up. Zero and
        // negative requests emit nothing, and ten more than the maximum is cut to the maximum.
        auto* burst = Add<ParticleBurst>("Burst");
        burst->Emit(c.emit);
        EXPECT_EQ(burst->particleCount(), c.expected) << "emit " << c.emit;
    }
}

TEST_F(RenderComponentsTest, ParticlesFlyFallFadeAndDie) {
    auto* burst = Add<ParticleBurst>("Gold", {0, 5, 0});
    burst->spreadDegrees = 0;  // straight up
    // Equal limits, no spread and no lifetime randomness take chance out of the motion, so the
    // checks can use plain formulas.
    burst->minSpeed = burst->maxSpeed = 2;
    burst->gravity = {0, -8, 0};
    burst->lifetime = 1.0f;
    burst->lifetimeRandomness = 0;
    burst->startColor = Color(1, 0, 0, 1);
    burst->endColor = Color(0, 0, 1, 0);
    burst->startSize = 1;
    burst->endSize = 0;
    burst->Emit(5);
    Frames(30);  // half a second
    const ParticleBatchDraw& batch = system.BuildList().particles.at(0);
    ASSERT_EQ(batch.particles.size(), 5u);
    const ParticleDraw& p = batch.particles[0];
    // y = 5 + 2t − 4t² at t = 0.5 → 5, within one step of the integration.
    EXPECT_NEAR(p.position.y, 5.0f, 0.1f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
    // Half of the one-second life has passed, so colour and size are midway between start and end:
    // red 1 to 0, alpha 1 to 0, size 1 to 0, each about 0.5.
    EXPECT_NEAR(p.color.r, 0.5f, 0.03f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.03f);
    EXPECT_NEAR(p.size, 0.5f, 0.03f);
    // With the 30 frames before, this makes 61, one more than the 60 that fill the lifetime, so
    // rounding in the summed steps can't keep a particle alive.
    Frames(31);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->IsAlive());
    EXPECT_TRUE(system.BuildList().particles.empty());
}

// Spent particles may wait in the burst for a later sweep; they must neither count, nor
// draw, nor take the room of new ones.
TEST_F(RenderComponentsTest, SpentParticlesNeitherCountNorDrawNorTakeRoom) {
    auto* burst = Add<ParticleBurst>("Short");
    burst->lifetime = 0.1f;
    burst->lifetimeRandomness = 0;
    burst->Emit(5);
    // Ten frames are about 0.17 seconds, well past the lifetime of 0.1.
    Frames(10);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->IsAlive());
    EXPECT_TRUE(system.BuildList().particles.empty());

    // Fills the burst to its limit and lets everything expire. If spent particles kept their
    // places, the second full emission would be cut short.
    burst->Emit(ParticleBurst::MaxParticles);
    Frames(10);
    // The longer life keeps the second batch alive through the frame that follows, so the number
    // drawn can be compared with the full maximum.
    burst->lifetime = 10.0f;
    burst->Emit(ParticleBurst::MaxParticles);
    EXPECT_EQ(burst->particleCount(), ParticleBurst::MaxParticles);
    Frames(1);
    ASSERT_EQ(system.BuildList().particles.size(), 1u);
    EXPECT_EQ(system.BuildList().particles[0].particles.size(),
              static_cast<size_t>(ParticleBurst::MaxParticles));
}

TEST_F(RenderComponentsTest, SameSeedSameSpray) {
    // Every call builds its own generator and engine, so nothing carries over between sprays and
    // only the seed can make a difference. The generator is declared first because the engine
    // keeps a pointer to it.
    auto spray = [](std::uint64_t seed) {
        SeededRandom rng(seed);
        Engine::Services s;
        s.random = &rng;
        Engine e(s);
        auto* burst = e.CreateObject("B").AddComponent<ParticleBurst>();
        burst->Emit(12);
        // One frame lets the particles move, so their positions reflect the random speeds and
        // directions.
        e.Frame(kFrame);
        DrawList list;
        burst->Submit(list);
        std::vector<Vec3> at;
        for (const ParticleDraw& p : list.particles.at(0).particles) {
            at.push_back(p.position);
        }
        return at;
    };
    EXPECT_EQ(spray(5), spray(5));
    EXPECT_NE(spray(5), spray(6));
}

TEST_F(RenderComponentsTest, PlayingEmitsAtItsRateUntilStopped) {
    auto* trail = Add<ParticleBurst>("Speed");
    // Play emits these 3 at once, before any frame. A second at 30 per second then adds 30, giving
    // 33; the margin of 1 allows for rounding in the summed frame times. The lifetime of 10
    // seconds keeps any from dying during the test.
    trail->burstCount = 3;
    trail->emissionRate = 30;
    trail->lifetime = 10;
    trail->Play();
    EXPECT_EQ(trail->particleCount(), 3);
    Frames(60);
    EXPECT_NEAR(trail->particleCount(), 33, 1);
    // Stopping ends emission only. The particles already out live on, so the burst still reports
    // itself alive.
    trail->Stop();
    Frames(30);
    EXPECT_NEAR(trail->particleCount(), 33, 1);
    EXPECT_TRUE(trail->IsAlive());
}

TEST(ParticleBurstTest, WorksWithoutARandomSource) {
    Engine engine(Engine::Services{});
    auto* burst = engine.CreateObject("B").AddComponent<ParticleBurst>();
    burst->Emit(8);
    engine.Frame(kFrame);
    DrawList list;
    burst->Submit(list);
    ASSERT_EQ(list.particles.at(0).particles.size(), 8u);
    // Without a random source the particles must still scatter; a fixed fallback value would put
    // them all in one place.
    EXPECT_NE(list.particles[0].particles[0].position, list.particles[0].particles[1].position);
}

// ---------------------------------------------------------------------------
// Trails
// ---------------------------------------------------------------------------

TEST_F(RenderComponentsTest, TrailFollowsThenFadesBehind) {
    auto* trail = Add<TrailRenderer>("Car");
    trail->time = 0.5f;
    trail->startWidth = 1.0f;
    trail->endWidth = 0.0f;
    Transform& t = trail->transform();
    // Twenty frames take a third of a second, less than the trail's half second, so no point has
    // aged out yet and nearly one per step must remain.
    for (int i = 0; i < 20; ++i) {
        t.SetPosition({i * 0.1f, 0, 0});
        engine.Frame(kFrame);
    }
    int points = trail->positionCount();
    EXPECT_GE(points, 19);
    const RibbonDraw& ribbon = system.BuildList().ribbons.at(0);
    // Points run from oldest to newest. The last one sits on the object itself at full start
    // width, and the width shrinks towards the older end.
    EXPECT_EQ(ribbon.points.back().position, t.position());
    EXPECT_NEAR(ribbon.points.back().width, 1.0f, 1e-4f);
    EXPECT_LT(ribbon.points.front().width, ribbon.points.back().width);

    // Standing still: nothing new, the old points age out.
    Frames(40);
    // Forty frames are two thirds of a second, longer than the trail lasts. At most one point may
    // remain, and one point makes no ribbon, so nothing is submitted.
    EXPECT_LE(trail->positionCount(), 1);
    EXPECT_TRUE(system.BuildList().ribbons.empty());
}

TEST_F(RenderComponentsTest, TrailStopsLayingWhenNotEmittingAndRestartsClean) {
    auto* trail = Add<TrailRenderer>("Car");
    // Five seconds is far longer than this test runs, so ageing can't alter the counts; only
    // laying and clearing can.
    trail->time = 5.0f;
    Transform& t = trail->transform();
    for (int i = 0; i < 5; ++i) {
        t.SetPosition({i * 1.0f, 0, 0});
        engine.Frame(kFrame);
    }
    ASSERT_EQ(trail->positionCount(), 5);
    trail->emitting = false;
    // Far enough from the last point at x = 4 that an emitting trail would add one.
    t.SetPosition({10, 0, 0});
    engine.Frame(kFrame);
    EXPECT_EQ(trail->positionCount(), 5);
    // Back from the pool somewhere else: no band across the jump.
    trail->gameObject().SetActive(false);
    trail->gameObject().SetActive(true);
    // Read without a frame in between: switching the object off and on must clear the points by
    // itself.
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
