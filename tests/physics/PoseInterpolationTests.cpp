// The pose a body shows between fixed steps. Physics steps every 0.02 s while frames come
// every 1/60 s, so some frames see no step and others see one: a body shown at its last
// stepped pose stands still one frame in six and then jumps. An interpolated body is shown
// eased between its last two steps, so what is drawn advances evenly frame after frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace {

struct ShownPoseCase {
    const char* name;
    RigidbodyInterpolation mode;
    bool even;  // every frame advances by the same amount
};

class ShownPose : public PhysicsScene, public ::testing::WithParamInterface<ShownPoseCase> {
protected:
    static constexpr float kSpeed = 3.0f;    // units per second along x
    static constexpr float kSpin = 90.0f;    // degrees per second about y
    static constexpr int kSettleFrames = 4;  // until two steps have been taken
    static constexpr int kWatchedFrames = 60;

    // A free body coasting at a steady speed and spin; returns its transform's x and yaw,
    // frame by frame.
    void Coast(std::vector<float>& xs, std::vector<float>& yaws) {
        GameObject& puck = Ball("Puck", {0, 0, 0});
        auto* rb = puck.GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetDrag(0.0f);
        rb->SetAngularDrag(0.0f);
        rb->SetInterpolation(GetParam().mode);
        Frames(1);
        rb->SetVelocity({kSpeed, 0, 0});
        rb->SetAngularVelocity({0, kSpin * Mathf::Deg2Rad, 0});
        Frames(kSettleFrames);
        for (int i = 0; i < kWatchedFrames; ++i) {
            Frames(1);
            xs.push_back(puck.transform().position().x);
            yaws.push_back(puck.transform().eulerAngles().y);
        }
    }
};

TEST_P(ShownPose, AdvancesEvenlyWhenStepsAndFramesDoNotLineUp) {
    std::vector<float> xs;
    std::vector<float> yaws;
    Coast(xs, yaws);

    const float stepPerFrame = kSpeed * kFrame;
    const float turnPerFrame = kSpin * kFrame;
    int uneven = 0;
    int repeated = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const float moved = xs[i] - xs[i - 1];
        float turned = yaws[i] - yaws[i - 1];
        turned -= 360.0f * std::round(turned / 360.0f);
        if (moved == 0.0f) {
            ++repeated;
        }
        if (std::fabs(moved - stepPerFrame) > 1e-3f || std::fabs(turned - turnPerFrame) > 0.05f) {
            ++uneven;
        }
    }
    if (GetParam().even) {
        EXPECT_EQ(uneven, 0) << "the drawn pose skipped or repeated";
        EXPECT_EQ(repeated, 0);
    } else {
        // The fixture itself shows the judder it guards against: 5 steps to 6 frames.
        EXPECT_GE(repeated, kWatchedFrames / 6 - 1);
    }
    // However it is shown, the body keeps pace with time: at most one step behind.
    const float elapsed = (kSettleFrames + kWatchedFrames) * kFrame;
    EXPECT_NEAR(xs.back(), kSpeed * elapsed, kSpeed * 0.04f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ShownPose,
    ::testing::Values(ShownPoseCase{"Interpolated", RigidbodyInterpolation::Interpolate, true},
                      ShownPoseCase{"AtItsLastStep", RigidbodyInterpolation::None, false}),
    [](const ::testing::TestParamInfo<ShownPoseCase>& info) {
        return std::string(info.param.name);
    });

using PoseEasing = PhysicsScene;

TEST_F(PoseEasing, GameCodeThatMovesTheBodyBetweenStepsKeepsItsPose) {
    GameObject& puck = Ball("Puck", {0, 0, 0});
    auto* rb = puck.GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    Frames(1);
    rb->SetVelocity({3, 0, 0});
    Frames(5);
    puck.transform().SetPosition({20, 0, 0});
    Frames(1);
    // The teleport is taken as it is, not eased back toward the old path.
    EXPECT_GE(puck.transform().position().x, 20.0f - 1e-4f);
    Frames(3);
    EXPECT_GT(puck.transform().position().x, 20.0f);
    EXPECT_LT(puck.transform().position().x, 20.0f + 3.0f * 4 * kFrame + 0.1f);
}

}  // namespace
