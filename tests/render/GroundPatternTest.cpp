// The ground: one flat colour with marks on a fixed grid of the world. The ground object
// follows the camera, and its texture offset (−camera / repeat) slides the marks back, so
// they stay where they are in the world however far and however oddly the camera moves.
#include "RenderTestSupport.h"
#include "base/ViewProjection.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr Color kGround{0.2f, 0.6f, 0.3f};
constexpr Color kMark{0.95f, 0.9f, 0.5f};
constexpr float kRepeat = 2.5f;

struct GroundCase {
    const char* name;
    bool takesOffset;  // the game's rule: offset = −camera / repeat
    bool staysInPlace;
};

class GroundPattern : public ::testing::TestWithParam<GroundCase> {
protected:
    GroundPattern() {
        GameObject& eye = engine.CreateObject("Camera");
        eye.transform().SetRotation(Quat::Euler(50, 0, 0));
        camera = &eye.transform();
        auto* c = eye.AddComponent<Camera>();
        c->orthographic = false;
        c->fieldOfView = 55.0f;
        GameObject& ground = engine.CreateObject("Ground");
        look = ground.AddComponent<MeshRenderer>();
        look->mesh = MeshFactory::Ground({80, 80}, kGround, kMark, kRepeat);
        look->lit = false;
        look->sortingOrder = -1;
        groundObject = &ground.transform();
    }

    // Puts the camera above `at` and the ground under it, as the game does every frame,
    // then draws the frame.
    void Look(Vec2 at) {
        camera->SetPosition({at.x, 9.0f, at.y - 7.0f});
        groundObject->SetPosition({at.x, 0.0f, at.y});
        if (GetParam().takesOffset) {
            look->material.mainTextureOffset = {-at.x / kRepeat, -at.y / kRepeat};
        }
        list = system.BuildList();
        f.Draw(list);
    }

    // How many points of the world grid near the camera's aim show a mark, and how many
    // cell middles show bare ground, out of those on screen.
    struct Seen {
        int marks = 0;
        int bare = 0;
        int samples = 0;
    };
    Seen Sample(Vec2 around) const {
        ViewProjection view(list.camera);
        Seen seen;
        const int i0 = static_cast<int>(std::floor(around.x / kRepeat));
        const int j0 = static_cast<int>(std::floor(around.y / kRepeat));
        for (int j = j0 - 3; j <= j0 + 3; ++j) {
            for (int i = i0 - 3; i <= i0 + 3; ++i) {
                Vec3 mark = view.WorldToScreen({i * kRepeat, 0, j * kRepeat});
                Vec3 cell = view.WorldToScreen({(i + 0.5f) * kRepeat, 0, (j + 0.5f) * kRepeat});
                if (!OnScreen(mark) || !OnScreen(cell)) {
                    continue;
                }
                ++seen.samples;
                seen.marks += f.AtReference(mark.x, mark.y).Near(Rgb::Of(kMark), 3) ? 1 : 0;
                seen.bare += f.AtReference(cell.x, cell.y).Near(Rgb::Of(kGround), 3) ? 1 : 0;
            }
        }
        return seen;
    }
    static bool OnScreen(const Vec3& s) {
        return s.z > 0 && s.x > 20 && s.x < 1060 && s.y > 20 && s.y < 1900;
    }

    Engine engine{Engine::Services{}};
    OffscreenFixture f;
    TextureLibrary pictures;
    RenderSystem system{engine, *f.renderer, pictures};
    Transform* camera = nullptr;
    Transform* groundObject = nullptr;
    MeshRenderer* look = nullptr;
    DrawList list;
};

TEST_P(GroundPattern, MarksStayOnTheWorldGridWhileTheCameraMoves) {
    // Steps that are no whole number of repeats, forward, sideways and back.
    const Vec2 stops[] = {{0, 0}, {0.9f, 1.7f}, {-3.3f, 7.45f}, {12.6f, 4.05f}};
    for (const Vec2& at : stops) {
        SCOPED_TRACE(testing::Message() << "camera over " << at.x << ", " << at.y);
        Look(at);
        Seen seen = Sample({at.x, at.y + 6.0f});
        ASSERT_GE(seen.samples, 12);
        bool onGrid = seen.marks == seen.samples && seen.bare == seen.samples;
        if (GetParam().staysInPlace || (at.x == 0 && at.y == 0)) {
            EXPECT_TRUE(onGrid) << seen.marks << " marks and " << seen.bare << " bare of "
                                << seen.samples;
        } else {
            // Without the offset the marks ride along with the camera, off the grid.
            EXPECT_LT(seen.marks, seen.samples / 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, GroundPattern,
                         ::testing::Values(GroundCase{"OffsetFollowsTheCamera", true, true},
                                           GroundCase{"OffsetLeftAlone", false, false}),
                         [](const ::testing::TestParamInfo<GroundCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(GroundMesh, IsOneColourUnderItsMarksAndPaintedInOrder) {
    auto ground = MeshFactory::Ground({20, 20}, kGround, kMark, kRepeat, 6.0f);
    EXPECT_TRUE(ground->paintInOrder);
    EXPECT_FLOAT_EQ(ground->patternRepeat, kRepeat);
    ASSERT_TRUE(ground->HasFaceColors());
    // The base comes first, so every mark is painted over it whatever the view.
    EXPECT_EQ(ground->faceColors[0], kGround);
    EXPECT_EQ(ground->faceColors[1], kGround);
    for (std::size_t t = 2; t < ground->faceColors.size(); ++t) {
        EXPECT_EQ(ground->faceColors[t], kMark);
    }
    // Marks out to the reach only: the 5 × 5 grid around the middle, less its 4 corners
    // (7.07 units out), two triangles each.
    EXPECT_EQ(ground->faceColors.size(), 2u + 2u * 21u);
    auto bare = MeshFactory::Ground({20, 20}, kGround, kMark, 0.0f);
    EXPECT_EQ(bare->faceColors.size(), 2u);
    EXPECT_EQ(bare->patternRepeat, 0.0f);
}

}  // namespace
