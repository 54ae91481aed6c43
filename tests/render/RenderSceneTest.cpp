// One whole frame drawn headless: lit boxes, world sprites, a particle burst, a world
// label and interface texts in seven languages, checked pixel by pixel and through the
// saved picture.
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "RenderTestSupport.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "platform/SeededRandom.h"

namespace {

constexpr Color kBackground = Color::FromHex(0x1E2A38);
constexpr Color kNearColor{0.9f, 0.5f, 0.2f};
constexpr Color kFarColor{0.2f, 0.4f, 0.9f};

struct Line {
    const char* language;
    const char* text;
};
const Line kLines[] = {
    {"Chinese", "欢迎来到停车场"},
    {"English", "Merge two cars to earn coins"},
    {"French", "Fusionnez deux voitures, gagnez"},
    {"German", "Zwei Autos zusammenführen: Größe"},
    {"Russian", "Объедините две машины"},
    {"Japanese", "車を合体してコインを稼ごう"},
    {"Arabic", "ادمج سيارتين لتربح العملات"},
};
constexpr float kFirstLineY = 1240.0f;
constexpr float kLineStep = 100.0f;
constexpr Vec2 kLineBox{1000.0f, 90.0f};

// The threshold is an average of 150 per channel, a sum of 450. The background sums to 30 + 42 +
// 56 = 128 and white text to 765, so soft glyph edges count only when they are fairly bright.
bool IsInk(const Rgb& c) {
    return c.r + c.g + c.b > 3 * 150;
}

// The shade of a face with outward normal `n` under the scene's light.
Rgb Shaded(const Color& base, const Vec3& n, const LightDraw& light) {
    // The light's direction points the way the light travels, so it is negated to compare it with
    // a normal. The clamp leaves faces turned away with the ambient part only.
    float diffuse = std::max(0.0f, Vec3::Dot(n, -light.direction.Normalized())) * light.intensity;
    return Rgb::Of({base.r * (light.ambient.r + diffuse), base.g * (light.ambient.g + diffuse),
                    base.b * (light.ambient.b + diffuse)});
}

// For a convex outline, the point is inside when it lies on the same side of every edge. The first
// cross product that isn't zero sets the side, so the corners may run either way round; a point
// exactly on an edge counts as inside.
bool InsideConvex(Vec2 p, const std::vector<Vec2>& poly) {
    float sign = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (sign == 0.0f) {
            sign = cross;
        } else if (cross * sign < 0.0f) {
            return false;
        }
    }
    return true;
}

class RenderSceneTest : public ::testing::Test {
protected:
    // The output is half the reference size each way, so one output pixel spans two reference
    // pixels. That is why the scans below step by 2. The system is made in the body, ahead of
    // BuildScene, which registers a submitter with it.
    RenderSceneTest() : fixture(540, 960, true), engine(Services()) {
        system = std::make_unique<RenderSystem>(engine, *fixture.renderer, fixture.pictures);
        BuildScene();
    }

    Engine::Services Services() {
        Engine::Services s;
        s.random = &random;
        return s;
    }

    void BuildScene() {
        GameObject& camObject = engine.CreateObject("Main Camera");
        camObject.SetTag("MainCamera");
        // The camera stands back along −z, above the ground, and is pitched down by 10 degrees, so
        // smaller z means nearer to it.
        camObject.transform().SetPosition({0, 2, -10});
        camObject.transform().SetRotation(Quat::Euler(10, 0, 0));
        camera = camObject.AddComponent<Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 60.0f;
        camera->backgroundColor = kBackground;

        GameObject& sun = engine.CreateObject("Sun");
        sun.transform().SetRotation(Quat::Euler(50, -30, 0));
        light = sun.AddComponent<Light>();

        // The near box is made first: only depth sorting can put it in front.
        nearBox = AddBox("Near", {0, 1.5f, -2}, 2.0f, kNearColor);
        // This box's front face lies at z = 8 − 1.5 = 6.5 and covers x and y from 1 to 4. The near
        // box's front is at z = −2 − 1 = −3. The points sampled in the depth test come from these
        // numbers.
        farBox = AddBox("Far", {2.5f, 2.5f, 8}, 3.0f, kFarColor);

        red = AddSprite("Red", "white", {-2.5f, 4, 0}, Color(1, 0, 0));
        green = AddSprite("Green", "circle", {2.5f, 4, 0}, Color(0, 1, 0));

        GameObject& burstObject = engine.CreateObject("Burst");
        burstObject.transform().SetPosition({-2.2f, 1.5f, 0});
        burst = burstObject.AddComponent<ParticleBurst>();
        burst->minSpeed = 1.0f;
        burst->maxSpeed = 2.0f;
        burst->lifetime = 2.0f;
        // Start and end colours differ only in alpha, so the particles keep their warm hue at any
        // age and can be found by colour.
        burst->startColor = Color(1, 0.85f, 0.2f);
        burst->endColor = Color(1, 0.85f, 0.2f, 0.5f);

        GameObject& label = engine.CreateObject("Label");
        label.transform().SetPosition({0, -0.1f, -2});
        labelText = label.AddComponent<TextMesh>();
        labelText->text = "42 m";
        labelText->fontSize = 40;
        labelText->color = Color(1, 1, 0);

        // The interface lines belong to no object; they reach the list through a submitter, placed
        // in reference pixels around x = 540, the middle of the page.
        system->AddSubmitter([](DrawList& list) {
            for (std::size_t i = 0; i < std::size(kLines); ++i) {
                TextDraw t;
                t.text = kLines[i].text;
                t.position = {540.0f, kFirstLineY + kLineStep * i};
                t.boxSize = kLineBox;
                t.fontSize = 44;
                t.color = Color::White();
                list.Add(std::move(t));
            }
        });
    }

    MeshRenderer* AddBox(const char* name, Vec3 at, float size, Color color) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        auto* r = o.AddComponent<MeshRenderer>();
        // The size goes into the mesh and not into the transform's scale, so a face lies half of
        // it from the object's position.
        r->mesh = MeshFactory::Box(Vec3::One() * size);
        r->material.color = color;
        return r;
    }

    SpriteRenderer* AddSprite(const char* name, const char* picture, Vec3 at, Color tint) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        auto* s = o.AddComponent<SpriteRenderer>();
        s->sprite = picture;
        s->color = tint;
        s->size = {1.0f, 1.0f};
        return s;
    }

    // Output pixel of a world point, through the camera component.
    Rgb AtWorld(const Vec3& p) const {
        // The camera component answers in reference pixels, and the fixture turns those into a
        // pixel of the actual output.
        Vec3 s = camera->WorldToScreenPoint(p);
        return fixture.AtReference(s.x, s.y);
    }
    Vec2 Screen(const Vec3& p) const { return camera->WorldToScreenPoint(p).xy(); }

    // Emits 40 particles and gives them a quarter of a second to spread, well within their life of
    // 2 seconds. The frames themselves draw nothing on this headless renderer, so the list is
    // drawn and read back explicitly. The function has to stay void for ASSERT_TRUE to compile in
    // it.
    void DrawFrame() {
        burst->Emit(40);
        for (int i = 0; i < 15; ++i) {
            engine.Frame(1.0f / 60.0f);
        }
        fixture.renderer->Draw(system->BuildList());
        fixture.frame = fixture.renderer->ReadPixels();
        ASSERT_TRUE(fixture.frame);
    }

    // Declared in order of dependence: the engine points to random, and the system refers to the
    // engine and the fixture's renderer, so it must be destroyed first. The raw pointers below
    // belong to the engine's objects and are only borrowed.
    OffscreenFixture fixture;
    SeededRandom random{7};
    Engine engine;
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
    Light* light = nullptr;
    MeshRenderer* nearBox = nullptr;
    MeshRenderer* farBox = nullptr;
    SpriteRenderer* red = nullptr;
    SpriteRenderer* green = nullptr;
    ParticleBurst* burst = nullptr;
    TextMesh* labelText = nullptr;
};

TEST_F(RenderSceneTest, HeadlessRendererOnlyDrawsWhenAsked) {
    EXPECT_FALSE(fixture.renderer->PresentsEveryFrame());
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(system->framesDrawn(), 0);
}

TEST_F(RenderSceneTest, NearBoxCoversFarBoxWithItsShadedFront) {
    DrawFrame();
    // Expected shades are computed from the scene's own light, so a change to its angle or
    // strength doesn't break the test. Both front faces point to −z, towards the camera.
    LightDraw lightDraw = light->ToDraw();
    Rgb nearFront = Shaded(kNearColor, {0, 0, -1}, lightDraw);
    Rgb farFront = Shaded(kFarColor, {0, 0, -1}, lightDraw);

    // Where the far box's front face lies behind the near box's front face.
    std::vector<Vec2> nearFace = {Screen({-1, 0.5f, -3}), Screen({1, 0.5f, -3}),
                                  Screen({1, 2.5f, -3}), Screen({-1, 2.5f, -3})};
    // On the far box's front face, yet seen through the near box's outline. The assertion below
    // checks that overlap first, so a moved camera or box is reported as such and not as a depth
    // error.
    Vec3 hidden{1.4f, 2.2f, 6.5f};
    ASSERT_TRUE(InsideConvex(Screen(hidden), nearFace)) << "the test scene lost its overlap";
    EXPECT_TRUE(AtWorld(hidden).Near(nearFront)) << AtWorld(hidden) << " vs " << nearFront;

    // The same face of the far box, but outside the near box's outline, to show that the far box
    // is drawn at all.
    Vec3 visible{3.6f, 3.5f, 6.5f};
    ASSERT_FALSE(InsideConvex(Screen(visible), nearFace));
    EXPECT_TRUE(AtWorld(visible).Near(farFront)) << AtWorld(visible) << " vs " << farFront;
    // If both shades looked alike, the checks above would pass whichever box was in front.
    EXPECT_FALSE(nearFront.Near(farFront));
}

TEST_F(RenderSceneTest, SpritesParticlesAndLabelAppearWhereTheCameraPutsThem) {
    DrawFrame();
    Rgb background = Rgb::Of(kBackground);
    EXPECT_EQ(AtWorld({-2.5f, 4, 0}), (Rgb{255, 0, 0}));
    // The sprite is 1 unit wide, so its edge is 0.5 from the centre: 0.4 is still inside and 0.6
    // is already background.
    EXPECT_EQ(AtWorld({-2.5f + 0.4f, 4 - 0.4f, 0}), (Rgb{255, 0, 0}));
    EXPECT_EQ(AtWorld({-2.5f + 0.6f, 4, 0}), background);
    EXPECT_EQ(AtWorld({2.5f, 4, 0}), (Rgb{0, 255, 0}));
    // A disc, not a square: its corners stay clear.
    EXPECT_EQ(AtWorld({2.5f + 0.45f, 4 + 0.45f, 0}), background);

    EXPECT_EQ(burst->particleCount(), 40);
    Vec2 centre = Screen({-2.2f, 1.5f, 0});
    int sparks = 0;
    for (float dy = -140; dy <= 140; dy += 4) {
        for (float dx = -140; dx <= 140; dx += 4) {
            Rgb c = fixture.AtReference(centre.x + dx, centre.y + dy);
            // Warm means clearly more red than blue and also more green than blue. The background
            // has more blue than red, and the pure red sprite has no more green than blue, so
            // neither is counted.
            sparks += c.r > c.b + 40 && c.g > c.b ? 1 : 0;
        }
    }
    EXPECT_GT(sparks, 40) << "the burst left no warm pixels around its origin";

    Vec2 label = Screen({0, -0.1f, -2});
    int yellow = 0;
    for (float dy = -40; dy <= 40; dy += 2) {
        for (float dx = -120; dx <= 120; dx += 2) {
            Rgb c = fixture.AtReference(label.x + dx, label.y + dy);
            // The limit on blue separates the yellow label from white text.
            yellow += c.r > 200 && c.g > 200 && c.b < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 40) << "the world label is missing around its anchor";
}

TEST_F(RenderSceneTest, EveryLanguageLineInksItsOwnBox) {
    DrawFrame();
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        SCOPED_TRACE(kLines[i].language);
        float cy = kFirstLineY + kLineStep * i;
        int ink = 0;
        // Starting with the limits the wrong way round lets the first ink pixel set both of them.
        float minX = 1e9f, maxX = -1e9f;
        for (float y = cy - kLineBox.y / 2; y < cy + kLineBox.y / 2; y += 2) {
            for (float x = 540 - kLineBox.x / 2; x < 540 + kLineBox.x / 2; x += 2) {
                if (IsInk(fixture.AtReference(x, y))) {
                    ++ink;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
        EXPECT_GT(ink, 150);
        // Centred in its box, as its anchor asks.
        EXPECT_NEAR((minX + maxX) / 2, 540.0f, 40.0f);
    }
    // Nothing bright between the boxes or beside them.
    for (std::size_t i = 0; i + 1 < std::size(kLines); ++i) {
        // The middle of the free strip between two boxes: the first ends at 1285, the next begins
        // at 1295, and the row read is 1290.
        float gapY = kFirstLineY + kLineStep * i + kLineStep / 2;
        for (float x = 0; x < 1080; x += 2) {
            ASSERT_FALSE(IsInk(fixture.AtReference(x, gapY))) << "ink between lines at x " << x;
        }
    }
    // The boxes span x from 40 to 1040, so columns 20 and 1060 lie just outside them on either
    // side.
    for (float y = kFirstLineY; y < kFirstLineY + kLineStep * 6; y += 2) {
        ASSERT_FALSE(IsInk(fixture.AtReference(20, y)));
        ASSERT_FALSE(IsInk(fixture.AtReference(1060, y)));
    }
}

TEST_F(RenderSceneTest, ScreenshotFileHoldsTheFrame) {
    DrawFrame();
    // Guards the comparison below: two blank pictures would match as well, so the frame must first
    // prove to have many colours.
    std::set<std::uint32_t> colours;
    SDL_Surface* frame = fixture.frame.get();
    for (int y = 0; y < frame->h; y += 3) {
        for (int x = 0; x < frame->w; x += 3) {
            Rgb c = fixture.At(x, y);
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
        }
    }
    EXPECT_GT(colours.size(), 50u) << "the frame is (nearly) one colour";

    // The counter in the name keeps repeated runs from sharing a directory.
    auto dir = std::filesystem::temp_directory_path() /
               ("lapyard-render-" + std::to_string(SDL_GetPerformanceCounter()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(system->Screenshot(path));

    SdlSurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    // The file has the output's size, not the reference size.
    ASSERT_EQ(loaded->w, 540);
    ASSERT_EQ(loaded->h, 960);
    // Screenshot() drew the same scene again: the file must match the frame exactly.
    int differing = 0;
    // An exact match is possible only because no engine frame runs between the two draws; a frame
    // would have moved the particles.
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            differing += PixelOf(loaded.get(), x, y) == fixture.At(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    std::filesystem::remove_all(dir);
}

TEST(RenderScreenshotTest, FailsCleanlyForAnUnwritablePathOrAnEmptyFrame) {
    OffscreenFixture fixture(54, 96);
    ASSERT_TRUE(fixture.renderer);
    EXPECT_FALSE(fixture.renderer->SaveScreenshot("/nonexistent-dir/x.png"))
        << "nothing was drawn yet";
    // Even an empty list counts as a drawn frame, so from here on the path is the only reason left
    // for saving to fail.
    fixture.Draw(DrawList{});
    EXPECT_FALSE(fixture.renderer->SaveScreenshot("/nonexistent-dir/x.png"));
}

}  // namespace
