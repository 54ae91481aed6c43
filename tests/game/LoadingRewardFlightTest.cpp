/*
 * Checks the reward icons that fly from a start point to a counter, and the completion callback
 * that credits the reward. GameActionManager takes icons from the pools, scatters them, starts
 * them one stagger apart and calls the completion after the last landing. The tests run the clock
 * to just before and just after a computed landing time and compare the counts on both sides. The
 * effect pools are added by each test, so a reward can also be tried without them. A separate test
 * follows a decoration sliding between two points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LoadingFixture.h"
#include "app/FxMoving.h"
#include "app/FxTemplates.h"
#include "app/GameActionManager.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolManager.h"
#include "foundation/PoolRegister.h"

namespace {

class RewardFlight : public LoadingFixture {
protected:
    RewardFlight() {
        pools = engine->CreateObject("PoolManager").AddComponent<PoolManager>();
        actions = engine->CreateObject("GameActionManager").AddComponent<GameActionManager>();
    }
    // Kept out of the constructor so that a test can ask for a reward while no icon pool exists.
    void AddEffectPools() {
        engine->CreateObject("Pools").AddComponent<PoolRegister>(FxTemplates::PoolRows());
    }

    PoolManager* pools = nullptr;
    GameActionManager* actions = nullptr;
    const Vec3 origin{0, 0, 0};
    const Vec3 counter{3, 8, 0};
};

TEST_F(RewardFlight, FifteenDiamondsFlyAsTenIconsAndCompleteOnceAfterTheLast) {
    AddEffectPools();
    int completed = 0;
    actions->InstanceFxDiamonds(origin, counter, 15, [&] { completed += 1; });
    EXPECT_EQ(actions->IconsInFlight(), 10);
    // The last icon: 9 staggers of 0.2/3 s, 0.2 s of scale, 0.2 s pause, 1 s of flight.
    Run(1.95);
    // The last icon lands at 0.6 + 0.2 + 0.2 + 1 = 2.0 s and the one before it at about 1.93 s, so
    // at 1.95 s exactly one is still flying.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(actions->IconsInFlight(), 1);
    Run(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(actions->IconsInFlight(), 0);
    // All ten icons are back in the pool, so none was lost or left active.
    EXPECT_EQ(pools->IdleCount(PoolEnums::PoolId::FxItem_Diamond), 10);
    // A further second gives a repeated completion time to show up.
    Run(1.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(RewardFlight, CoinsAreNotCappedAndLandAtTheCounter) {
    AddEffectPools();
    int completed = 0;
    actions->InstanceFxCoins(origin, counter, 14, [&] { completed += 1; });
    EXPECT_EQ(actions->IconsInFlight(), 14);
    // Every icon pops up within two units of the start on each axis.
    int scattered = 0;
    // The scatter is read before a frame has run. Idle pooled icons can carry the same name, so
    // activeSelf picks out the flying ones.
    for (const auto& object : engine->objects()) {
        if (object->name() == "FxItem_Coins" && object->activeSelf()) {
            Vec3 p = object->transform().position();
            EXPECT_LE(std::fabs(p.x - origin.x), 2.0f);
            EXPECT_LE(std::fabs(p.y - origin.y), 2.0f);
            scattered += 1;
        }
    }
    EXPECT_EQ(scattered, 14);
    // The last coin: 13 staggers, 0.1 s of scale, 0.1 s pause, 0.5 s of flight.
    Run(13 * GameActionManager::StaggerSeconds + 0.1 + 0.1 + 0.5 - 0.05);
    // The two checks stand 0.05 s before and 0.05 s after the last landing.
    EXPECT_EQ(completed, 0);
    Run(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(pools->IdleCount(PoolEnums::PoolId::FxItem_Coins), 14);
}

// A reward is credited in the completion; it must arrive even when nothing can fly.
TEST_F(RewardFlight, ARewardWhoseIconsCannotFlyIsStillCredited) {
    struct Case {
        const char* name;
        bool pools;
        bool diamonds;
        int quantity;
    };
    const Case cases[] = {
        // Empty pools first: the effect pools join the scene afterwards.
        {"no coin pool", false, false, 10},     {"no diamond pool", false, true, 5},
        {"zero coins", true, false, 0},         {"zero diamonds", true, true, 0},
        {"negative quantity", true, false, -3},
    };
    // Pools stay in the scene once added, so they are registered for the first case that wants
    // them and not again for the later ones.
    bool registered = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pools && !registered) {
            AddEffectPools();
            registered = true;
        }
        // PlayerData is static and keeps the 7 diamonds of each earlier case, so the check is
        // relative to the present balance.
        const int before = PlayerData::Diamonds;
        auto credit = [] {
            PlayerData::Diamonds += 7;
            PlayerData::SaveDiamonds();
        };
        if (c.diamonds) {
            actions->InstanceFxDiamonds(origin, counter, c.quantity, credit);
        } else {
            actions->InstanceFxCoins(origin, counter, c.quantity, credit);
        }
        // No frame has run since the call, so the credit must have happened inside it.
        EXPECT_EQ(PlayerData::Diamonds, before + 7);
        // Longer than the 2.0 s that ten diamonds need, so a late second credit would be seen.
        Run(2.5);
        EXPECT_EQ(PlayerData::Diamonds, before + 7) << "credited twice";
    }
}

TEST_F(RewardFlight, AFireworkBurstsWhereAnIconLands) {
    AddEffectPools();
    // A single coin has no stagger and lands after 0.1 + 0.1 + 0.5 = 0.7 s, so 0.75 s looks just
    // after the burst begins. No completion is given, which the call has to accept.
    actions->InstanceFxCoins(origin, counter, 1, nullptr);
    Run(0.75);
    bool burstAtCounter = false;
    for (const auto& object : engine->objects()) {
        if (object->name() == "FxExplose_Firework" && object->activeSelf()) {
            burstAtCounter = Vec3::Distance(object->transform().position(), counter) < 0.01f;
        }
    }
    EXPECT_TRUE(burstAtCounter);
}

}  // namespace

namespace {

TEST_F(LoadingFixture, ASlidingDecorationTurnsAtBothEndsAndFacesItsWay) {
    GameObject& car = engine->CreateObject("Decoration");
    // Inactive while it is set up, so that both end points are in place before the slide is
    // activated.
    car.SetActive(false);
    auto* slide = car.AddComponent<FxMoving>();
    slide->_PositionStart = {-2, 0, 0};
    slide->_PositionEnd = {2, 0, 0};
    car.SetActive(true);
    EXPECT_GE(slide->_Speed, FxMoving::MinSpeed);
    EXPECT_LE(slide->_Speed, FxMoving::MaxSpeed);
    int turns = 0;
    bool direction = slide->_Direction;
    for (int i = 0; i < 60 * 20; ++i) {
        Frame();
        // The 0.02 margin allows for one frame's step past an end: about 1/60 = 0.017 units at 1
        // unit a second.
        float x = car.transform().localPosition().x;
        EXPECT_GE(x, -2.0f - 0.02f);
        EXPECT_LE(x, 2.0f + 0.02f);
        float yaw = car.transform().localEulerAngles().y;
        // The absolute value accepts 180 and -180 alike, since both face the same way.
        EXPECT_NEAR(std::fabs(yaw), slide->_Direction ? 0.0f : 180.0f, 0.5f);
        if (slide->_Direction != direction) {
            direction = slide->_Direction;
            turns += 1;
        }
    }
    EXPECT_GE(turns, 4);  // 20 s at about 1 unit a second over 4 units
}

}  // namespace
