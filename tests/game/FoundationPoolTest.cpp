// Object pools: designer sizes, first-in-first-out reuse, growth, returns, clean-up, and
// the calls without a pool manager.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "engine/Template.h"
#include "foundation/PoolComponent.h"
#include "foundation/PoolExtension.h"
#include "foundation/PoolManager.h"
#include "foundation/PoolRegister.h"

namespace {

using PoolId = PoolEnums::PoolId;

// Each test starts with a manager in place and a component to call from, then adds the registers
// it needs. The manager has to exist first, because a register fills its pools as soon as it is
// added.
class PoolTest : public FoundationTest {
protected:
    PoolTest() {
        manager = engine->CreateObject("pools").AddComponent<PoolManager>();
        caller = engine->CreateObject("user").AddComponent<User>();
    }

    class User : public Component {};

    // The copies are numbered across all templates of a test, in the order they are made: three
    // cars and one effect become car-1 to car-3 and fx-4. The lambda captures the fixture, so the
    // template must not outlive the test.
    Template Counted(const std::string& name) {
        return Template(name, [this, name](Engine& e, Transform* parent) -> GameObject& {
            made += 1;
            GameObject& copy = e.CreateObject(name + "-" + std::to_string(made), parent);
            return copy;
        });
    }

    PoolRegister* AddRegister(std::vector<PoolRegister::PoolData> rows) {
        return engine->CreateObject("register").AddComponent<PoolRegister>(std::move(rows));
    }

    PoolManager* manager = nullptr;
    User* caller = nullptr;
    int made = 0;
};

TEST_F(PoolTest, ARegisterStartsEachPoolWithItsSizeHiddenUnderItself) {
    // A row holds the pool id, the template, the number of copies made at the start and whether
    // the pool may grow. Here 3 + 1 = 4 copies exist before any frame has run.
    PoolRegister* source = AddRegister({{PoolId::BaseItemGrid, Counted("car"), 3, false},
                                        {PoolId::FxSunshine, Counted("fx"), 1, false}});
    EXPECT_EQ(made, 4);
    EXPECT_EQ(manager->IdleCount(PoolId::BaseItemGrid), 3);
    EXPECT_EQ(manager->IdleCount(PoolId::FxSunshine), 1);
    // This counts registers, not pools: one register with two rows gives 1.
    EXPECT_EQ(manager->m_Length, 1);
    for (Transform* child : source->transform().children()) {
        EXPECT_FALSE(child->gameObject().activeSelf());
    }
    EXPECT_EQ(manager->poolSaver.count("base_item_grid"), 1u);
}

TEST_F(PoolTest, AFixedPoolRunsDryAndReusesReturnsFirstInFirstOut) {
    AddRegister({{PoolId::BaseItemGrid, Counted("car"), 2, false}});
    // The last argument decides whether the object is handed out shown or still hidden.
    GameObject* a = PoolExtension::GetPool(*caller, PoolId::BaseItemGrid, true);
    GameObject* b = PoolExtension::GetPool(*caller, PoolId::BaseItemGrid, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(a->name(), "car-1");  // made first, handed out first
    // Both copies are out and the row may not grow, so the caller gets null and has to expect it.
    EXPECT_EQ(PoolExtension::GetPool(*caller, PoolId::BaseItemGrid, true), nullptr);

    // Returned in the order b, a, and therefore handed out as b, a below.
    PoolExtension::SetPool(*caller, PoolId::BaseItemGrid, *b);
    PoolExtension::SetPool(*caller, PoolId::BaseItemGrid, *a);
    PoolExtension::SetPool(*caller, PoolId::BaseItemGrid, *a);  // twice: still one entry
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(manager->IdleCount(PoolId::BaseItemGrid), 2);
    EXPECT_EQ(PoolExtension::GetPool(*caller, PoolId::BaseItemGrid, true), b);
    EXPECT_EQ(PoolExtension::GetPool(*caller, PoolId::BaseItemGrid, true), a);
    EXPECT_EQ(PoolExtension::GetPool(*caller, PoolId::BaseItemGrid, true), nullptr);
    EXPECT_EQ(made, 2);
}

TEST_F(PoolTest, AGrowingPoolMakesCopiesUnderTheFirstSourceThatMay) {
    // The first source has no copies and may not grow, so the search has to go past it to the
    // second one.
    PoolRegister* fixed = AddRegister({{PoolId::FxStarExp, Counted("fixed"), 0, false}});
    PoolRegister* growing = AddRegister({{PoolId::FxStarExp, Counted("grow"), 1, true}});
    EXPECT_NE(PoolExtension::GetPool(*caller, PoolId::FxStarExp, true), nullptr);
    GameObject* extra = PoolExtension::GetPool(*caller, PoolId::FxStarExp, true);
    ASSERT_NE(extra, nullptr);
    // grow-1 was made at the start and taken by the first call, so the copy made on demand is
    // number 2.
    EXPECT_EQ(extra->name(), "grow-2");
    EXPECT_EQ(extra->transform().parent(), &growing->transform());
    EXPECT_TRUE(fixed->transform().children().empty());
    // A pool nobody serves stays empty.
    EXPECT_EQ(PoolExtension::GetPool(*caller, PoolId::Mission_Layout, true), nullptr);
}

TEST_F(PoolTest, DestroyedIdleObjectsAreSkippedNotHandedOut) {
    AddRegister({{PoolId::BaseItemBox, Counted("box"), 2, false}});
    GameObject* first = manager->GetPool(PoolId::BaseItemBox, false);
    GameObject* second = manager->GetPool(PoolId::BaseItemBox, false);
    manager->SetPool(PoolId::BaseItemBox, *first);
    manager->SetPool(PoolId::BaseItemBox, *second);
    // Destroyed while still listed, and at the front of the queue, so the next request meets it
    // first and has to move on to the second.
    engine->Destroy(*first);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(manager->GetPool(PoolId::BaseItemBox, true), second);
}

TEST_F(PoolTest, RemovingAPoolDestroysItsIdleObjectsAndHidingLeavesThemListed) {
    AddRegister({{PoolId::BaseItemMoving, Counted("run"), 2, false},
                 {PoolId::FxRaiseGold, Counted("gold"), 1, false}});
    GameObject* out = manager->GetPool(PoolId::BaseItemMoving, true);
    // Taken and returned, so it is idle and hidden before it is shown again behind the pool's
    // back.
    GameObject* idle = manager->GetPool(PoolId::FxRaiseGold, true);
    manager->SetPool(PoolId::FxRaiseGold, *idle);
    idle->SetActive(true);  // shown by someone without taking it
    PoolExtension::DisablePoolKeyExtension(*caller, PoolId::FxRaiseGold);
    EXPECT_FALSE(idle->activeSelf());
    // Hiding does not take the object out of the list; it can still be handed out.
    EXPECT_EQ(manager->IdleCount(PoolId::FxRaiseGold), 1);

    PoolExtension::RemovePoolKeyExtension(*caller, PoolId::BaseItemMoving);
    // The pool's entry is gone at once, while its destroyed objects are counted only after the
    // next frame.
    EXPECT_EQ(manager->poolSaver.count("base_item_moving"), 0u);
    engine->Frame(1.0f / 60);
    int alive = 0;
    for (const auto& object : engine->objects()) {
        // A match at position 0 means the name begins with "run-". Two were made, and only the
        // idle one is destroyed.
        alive += object->name().rfind("run-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(alive, 1);  // the one in use survives
    EXPECT_FALSE(out->IsDestroyed());
}

TEST_F(PoolTest, ADestroyedRegisterUnregistersAndTakesItsIdleCopiesAlong) {
    // This pool may grow, so the null at the end shows that the template went with the register
    // and not just the idle copies.
    PoolRegister* source = AddRegister({{PoolId::Reward_Layout, Counted("row"), 2, true}});
    engine->Destroy(source->gameObject());
    engine->Frame(1.0f / 60);
    EXPECT_EQ(manager->m_Length, 0);
    EXPECT_EQ(manager->IdleCount(PoolId::Reward_Layout), 0);
    EXPECT_EQ(PoolExtension::GetPool(*caller, PoolId::Reward_Layout, true), nullptr);
}

TEST_F(PoolTest, TheTrashIdAndUnknownIdsAreNeverPooled) {
    GameObject& node = engine->CreateObject("trash");
    PoolExtension::SetPool(*caller, PoolId::Trash, node);
    // A return to a real pool hides the object; this one stays shown because it was not taken in.
    EXPECT_TRUE(node.activeSelf());
    EXPECT_EQ(PoolExtension::GetPool(*caller, PoolId::Trash, true), nullptr);
    EXPECT_EQ(PoolEnums::GetPoolKey(PoolId::Trash), "");
    EXPECT_NE(log.Find(LogLevel::Error, {"Pool id 13 has no pool"}), "");
}

TEST_F(PoolTest, RemoveAllDestroysEverythingBelowTheManager) {
    engine->CreateObject("a", &manager->transform());
    engine->CreateObject("b", &manager->transform());
    // Only the children go. The manager's own object has to survive, since it still serves the
    // pools.
    manager->Removeall();
    engine->Frame(1.0f / 60);
    EXPECT_TRUE(manager->transform().children().empty());
    EXPECT_FALSE(manager->gameObject().IsDestroyed());
}

TEST_F(PoolTest, WithoutAPoolManagerEveryCallDoesNothing) {
    engine->Destroy(manager->gameObject());
    engine->Frame(1.0f / 60);
    // Counted after the manager is gone, so that lines logged during its destruction do not
    // matter.
    const size_t linesBefore = log.Lines().size();
    GameObject& loose = engine->CreateObject("loose");
    EXPECT_EQ(PoolExtension::GetPool(*caller, PoolId::BaseItemGrid, true), nullptr);
    PoolExtension::SetPool(*caller, PoolId::BaseItemGrid, loose);
    PoolExtension::DisablePoolKeyExtension(*caller, PoolId::BaseItemGrid);
    PoolExtension::RemovePoolKeyExtension(*caller, PoolId::BaseItemGrid);
    EXPECT_TRUE(loose.activeSelf());
    EXPECT_EQ(log.Lines().size(), linesBefore);
}

TEST_F(PoolTest, AnEffectReturnsItselfAfterItsLifetime) {
    AddRegister({{PoolId::FxExplose_Firework,
                  Template("firework",
                           [](Engine& e, Transform* parent) -> GameObject& {
                               GameObject& fx = e.CreateObject("firework", parent);
                               auto* pooled = fx.AddComponent<PoolComponent>();
                               // The effect returns itself by this id, so it has to match the row
                               // it was made from.
                               pooled->poolID = PoolId::FxExplose_Firework;
                               pooled->duration = 0.5f;
                               return fx;
                           }),
                  1, false}});
    engine->Frame(1.0f / 60);
    GameObject* fx = manager->GetPool(PoolId::FxExplose_Firework, true);
    ASSERT_NE(fx, nullptr);
    // At 60 frames a second 0.5 seconds are 30 frames. After 20 the effect is still shown; 15 more
    // make 35, past the limit.
    for (int i = 0; i < 20; ++i) {
        engine->Frame(1.0f / 60);
    }
    EXPECT_TRUE(fx->activeSelf());
    for (int i = 0; i < 15; ++i) {
        engine->Frame(1.0f / 60);
    }
    EXPECT_FALSE(fx->activeSelf());
    // Back in the list as well as hidden, so it can be handed out again.
    EXPECT_EQ(manager->IdleCount(PoolId::FxExplose_Firework), 1);
}

}  // namespace
