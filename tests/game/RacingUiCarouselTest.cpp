// The racing car carousel's unlocks: a locked car is bought with gold pieces, its mark and
// the price reach the save together, and nothing changes when the gold falls short.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "engine/GameObject.h"
#include "racing/Character.h"
#include "racing/CharacterScroller.h"

namespace {

// Runs car unlocking against a purse held by the fixture. The tests build cars or a whole carousel
// row, hand over a wallet that reads and spends the fixture's gold, and then compare the gold, the
// stored values and the visible buttons. Spending also writes the balance to the store, so a
// purchase shows up both in memory and in the save.
class CarouselTest : public FoundationTest {
protected:
    Character& Car(const std::string& name, int price, bool free = false) {
        GameObject& o = engine->CreateObject("Car");
        auto* c = o.AddComponent<Character>();
        c->characterName = name;
        c->price = price;
        c->isFree = free;
        return *c;
    }
    // Both functions capture the fixture, so a wallet handed out earlier sees later changes to the
    // gold.
    Character::Wallet Wallet() {
        return {[this] { return gold; },
                [this](int amount) {
                    gold -= amount;
                    store.SetInt("QUILB_COINS", gold);
                }};
    }
    int gold = 0;
};

TEST_F(CarouselTest, UnlockStoresTheMarkAndTakesThePrice) {
    Character& car = Car("car_3", 80);
    gold = 100;
    EXPECT_FALSE(car.IsUnlocked());
    ASSERT_TRUE(car.Unlock(Wallet()));
    EXPECT_TRUE(car.IsUnlocked());
    EXPECT_EQ(Stored("CAR_3"), "1");  // the name is upper-cased: it is the unlock key
    EXPECT_EQ(gold, 20);
    EXPECT_EQ(Stored("QUILB_COINS"), "20");
    // A second press pays nothing.
    EXPECT_FALSE(car.Unlock(Wallet()));
    EXPECT_EQ(gold, 20);
}

TEST_F(CarouselTest, RefusedUnlocksChangeNothing) {
    struct Case {
        const char* why;
        int gold;
        bool free;
        bool storedBefore;
    };
    // 79 is one short of the price of 80, the closest refusal. The other two cases have ample
    // gold, so only the car's state can refuse them.
    for (Case c : {Case{"too little gold", 79, false, false}, Case{"free car", 500, true, false},
                   Case{"already unlocked", 500, false, true}}) {
        // A separate name for each case gives a separate unlock key, so the mark stored for one
        // case does not count for another.
        Character& car = Car(std::string("car_") + c.why, 80, c.free);
        if (c.storedBefore) {
            store.SetInt(car.UnlockKey(), 1);
        }
        gold = c.gold;
        EXPECT_FALSE(car.Unlock(Wallet())) << c.why;
        EXPECT_EQ(gold, c.gold) << c.why;
        // A free car counts as unlocked with no stored mark, which is also why it cannot be
        // bought.
        EXPECT_EQ(car.IsUnlocked(), c.free || c.storedBefore) << c.why;
    }
}

TEST_F(CarouselTest, TheRowOffersUnlockOnlyWhenTheGoldSuffices) {
    GameObject& row = engine->CreateObject("Row");
    auto* scroller = row.AddComponent<CharacterScroller>();
    GameObject& select = engine->CreateObject("Select");
    GameObject& unlock = engine->CreateObject("Unlock");
    GameObject& lock = engine->CreateObject("Lock");
    scroller->selectButon = &select;
    scroller->unlockButton = &unlock;
    scroller->lockButton = &lock;
    scroller->wallet = Wallet();
    engine->Frame(1.0f / 60.0f);  // Start: the models of every car level
    ASSERT_GT(scroller->count(), 2);
    EXPECT_TRUE(select.activeSelf());  // the first car is free

    scroller->Next();
    const int price = scroller->CurrentCharacter()->price;
    ASSERT_GT(price, 0);
    // The gold changes without the scroller being told, so the test has to ask for the buttons to
    // be refreshed.
    gold = price - 1;
    scroller->UpdateButtons();
    EXPECT_FALSE(select.activeSelf());
    EXPECT_FALSE(unlock.activeSelf());
    EXPECT_TRUE(lock.activeSelf());

    gold = price;
    scroller->UpdateButtons();
    EXPECT_TRUE(unlock.activeSelf());
    // The purchase refreshes the buttons itself; no UpdateButtons call follows before they are
    // checked.
    scroller->UnlockCharacter();
    EXPECT_EQ(gold, 0);
    EXPECT_TRUE(select.activeSelf());
    EXPECT_FALSE(unlock.activeSelf());
}

}  // namespace
