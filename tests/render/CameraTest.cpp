// Camera conversions between the world, the reference screen and the viewport.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace {

// Checks the camera's conversions by round trips under several lenses and by fixed expected
// points, then checks which camera Camera::main() picks. The parameterized fixture builds an
// engine and one camera from a kLenses row, and its tests carry points from one space to another
// and back. The remaining tests build their own engine and objects.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Lens {
    const char* name;
    bool orthographic;
    float fov;
    float size;
    Vec3 position;
    Vec3 euler;
};

const Lens kLenses[] = {
    {"board", true, 60, 9.6f, {0, 0, -10}, {0, 0, 0}},
    {"turned orthographic", true, 60, 5.0f, {3, 4, -5}, {30, 45, 0}},
    {"racing", false, 60, 5, {0, 2, -10}, {10, 0, 0}},
    {"side view", false, 35, 5, {-20, 3, 4}, {5, 90, 0}},
};

class CameraLensTest : public ::testing::TestWithParam<Lens> {
protected:
    CameraLensTest() : engine(Engine::Services{}) {
        const Lens& lens = GetParam();
        GameObject& o = engine.CreateObject("Camera");
        o.transform().SetPosition(lens.position);
        o.transform().SetRotation(Quat::Euler(lens.euler));
        camera = o.AddComponent<Camera>();
        camera->orthographic = lens.orthographic;
        camera->fieldOfView = lens.fov;
        camera->orthographicSize = lens.size;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_P(CameraLensTest, WorldAndScreenRoundTrip) {
    Transform& t = camera->transform();
    for (Vec3 local : {Vec3(0, 0, 5), Vec3(1.5f, -2, 12), Vec3(-3, 4, 30), Vec3(0.2f, 0.1f, 1)}) {
        // The local point is given in the camera's own axes, so its z is the depth in front of the
        // camera. screen.z must return that depth through either kind of lens: (1.5, -2, 12) comes
        // back with z 12.
        Vec3 world = t.position() + t.rotation() * local;
        Vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-3f);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f);
        Vec3 viewport = camera->WorldToViewportPoint(world);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world, 2e-3f);
    }
    for (Vec3 screen : {Vec3(0, 0, 3), Vec3(1080, 1920, 8), Vec3(300, 1400, 20)}) {
        // This trip ends in screen pixels instead of world units, hence the wider tolerance.
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, 0.02f);
    }
}

TEST_P(CameraLensTest, RayFromAScreenPointPassesThroughItsWorldPoints) {
    Vec3 screen{250, 1300, 0};
    Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
    for (float depth : {2.0f, 10.0f, 40.0f}) {
        Vec3 onScreen = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
        Vec3 toPoint = onScreen - ray.origin;
        // With a direction of unit length, the dot product is the distance along the ray to the
        // spot nearest the point. If that spot matches the point, the point lies on the ray.
        float along = Vec3::Dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), onScreen, 2e-3f);
    }
    // Orthographic rays are all parallel to the view direction, wherever on the screen they start;
    // perspective rays fan out, so this holds for the first kind only.
    if (camera->orthographic) {
        ExpectNear(ray.direction, camera->transform().forward(), 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Lenses, CameraLensTest, ::testing::ValuesIn(kLenses),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest does not accept spaces in parameter names, so "side
                             // view" becomes "side_view".
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(CameraTest, ScreenIsPortraitPixelsYDownAndViewportIsYUp) {
    Engine engine(Engine::Services{});
    GameObject& o = engine.CreateObject("Camera");
    o.transform().SetPosition({0, 0, -10});
    Camera* camera = o.AddComponent<Camera>();  // orthographic, 9.6 units half height
    // Seen from z -10, the plane z = 0 has depth 10. A half height of 9.6 units spans 960 pixels,
    // or 100 pixels per unit, so x 5.4 lands at 540 + 540 = 1080.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, 1e-3f);
    ExpectNear(camera->WorldToScreenPoint({0, 9.6f, 0}), {540, 0, 10}, 1e-3f);
    ExpectNear(camera->WorldToScreenPoint({5.4f, -9.6f, 0}), {1080, 1920, 10}, 1e-3f);
    ExpectNear(camera->WorldToViewportPoint({-5.4f, -9.6f, 0}), {0, 0, 10}, 1e-5f);
    ExpectNear(camera->WorldToViewportPoint({5.4f, 9.6f, 0}), {1, 1, 10}, 1e-5f);
    // A touch at the top left corner, on the board's plane.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-5.4f, 9.6f, 0}, 1e-4f);
}

TEST(CameraTest, PerspectiveShrinksWithDistance) {
    Engine engine(Engine::Services{});
    GameObject& o = engine.CreateObject("Camera");
    Camera* camera = o.AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 90.0f;
    // Half the view height is as far up as it is deep.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 4, 4}).y, 0.0f, 1e-3f);
    // At depth 8 the half height of the view is 8 units, so a height of 4 is halfway up from the
    // centre: 960 - 480 = 480.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 4, 8}).y, 480.0f, 1e-3f);
}

TEST(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    Engine engine(Engine::Services{});
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = engine.CreateObject("First").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    GameObject& mainObject = engine.CreateObject("Main");
    mainObject.SetTag("MainCamera");
    Camera* tagged = mainObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    // Disabling the component and deactivating its object must each take a camera out of the
    // choice, so main() falls back to the untagged one and then to null.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
