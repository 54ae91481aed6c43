// The bought abilities: owned levels, their values, and what they do to the earnings and
// the main buy button.
#include <cmath>

#include "EquipmentFixture.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ItemNodeGroupData.h"

namespace {

// Runs the merge scene over an in-memory save and follows a bought level to what it changes:
// earnings, icon labels and the price on the buy button. EquipmentManager keeps the levels and
// looks up the fraction a level is worth. After SetAbility a test posts the event that makes the
// displays take up the new value. A level owned from the start is written to the save before Open,
// and RestartGame shows that the values come back from there.
class EquipmentAbilityTest : public EquipmentTest {};

TEST(EquipmentEnumsTest, KeysAndIdsRoundTripAndUnknownKeysAreNone) {
    EXPECT_EQ(EquipmentEnums::GetLength(), 5);
    for (int i = 0; i < EquipmentEnums::GetLength(); ++i) {
        const auto id = static_cast<EquipmentEnums::AbilityId>(i);
        EXPECT_EQ(EquipmentEnums::GetId(EquipmentEnums::GetKey(id)), id);
    }
    EXPECT_EQ(EquipmentEnums::GetKey(EquipmentEnums::AbilityId::FlightMultiRewardCoins),
              "flightmulti_reward_coins");
    // "discount" is merely the start of the key "discount_buy"; a key has to match in full.
    EXPECT_EQ(EquipmentEnums::GetId("discount"), EquipmentEnums::AbilityId::None);
    EXPECT_EQ(EquipmentEnums::GetId(""), EquipmentEnums::AbilityId::None);
    // With five ids numbered from 0, 9 names no ability, and the lookup still has to return a
    // text.
    EXPECT_EQ(EquipmentEnums::GetKey(static_cast<EquipmentEnums::AbilityId>(9)), "none");
}

TEST_F(EquipmentAbilityTest, WithoutEquipmentEveryValueIsZeroAndTheIconsReadOne) {
    Open();
    EXPECT_EQ(Equipment().GetPercents(AbilityId::IncreaseEarnCoins), 0.0f);
    EXPECT_EQ(Equipment().GetPercents(AbilityId::DiscountBuy), 0.0f);
    EXPECT_EQ(Equipment().GetPercents(AbilityId::None), 0.0f);
    // The icon shows one plus the value, so 0 reads x1.00 and 0.1 reads x1.10.
    EXPECT_EQ(IconText(AbilityId::IncreaseEarnCoins), "x1.00");
    EXPECT_EQ(IconText(AbilityId::DiscountBuy), "x1.00");
    EXPECT_TRUE(IconShown(AbilityId::IncreaseEarnCoins));
    EXPECT_FALSE(IconShown(AbilityId::MultiRewardCoins));
    EXPECT_FALSE(IconShown(AbilityId::FlightMultiRewardCoins));
    EXPECT_DOUBLE_EQ(Pays100(), 100.0);
    EXPECT_EQ(Board()._DiscountBuy, 0.0f);
}

TEST_F(EquipmentAbilityTest, EarnCoinsLevelOneRaisesEveryEarningByTenPercentAtOnce) {
    Open();
    const double before = EarningManager::Instance()->ProfitPerSec();
    Equipment().SetAbility(AbilityId::IncreaseEarnCoins, 1);
    // As the shop does after a purchase.
    ActionEventDispatcher::Instance()->PostEvent(
        ActionEnums::ActionID::RefreshUIEquipments,
        EquipmentEnums::GetKey(AbilityId::IncreaseEarnCoins));
    EXPECT_FLOAT_EQ(Equipment().GetPercents(AbilityId::IncreaseEarnCoins), 0.1f);
    // The tolerance allows for 0.1 held as a float, which is not exactly a tenth: 100 coins come
    // out a little off 110.
    EXPECT_NEAR(Pays100(), 110.0, 1e-4);
    EXPECT_NEAR(EarningManager::Instance()->ProfitPerSec(), before * 1.1, 1e-4);
    EXPECT_EQ(IconText(AbilityId::IncreaseEarnCoins), "x1.10");
    EXPECT_EQ(StoredLevel(AbilityId::IncreaseEarnCoins), 1);

    RestartGame();
    EXPECT_EQ(Equipment().GetLevel(AbilityId::IncreaseEarnCoins), 1);
    EXPECT_NEAR(Pays100(), 110.0, 1e-4);
    EXPECT_EQ(IconText(AbilityId::IncreaseEarnCoins), "x1.10");
}

TEST_F(EquipmentAbilityTest, OnlyTheNextLevelIsForSaleAndOwnedLevelsStayBought) {
    store.SetInt("discount_buy", 2);
    Open();
    struct Case {
        AbilityId id;
        int level;
        bool completed;
        bool unlocked;
    };
    // With level 2 owned, levels up to 2 count as bought and levels up to 3 as unlocked; with
    // nothing owned, level 1 is open and level 2 is not.
    const Case cases[] = {
        {AbilityId::DiscountBuy, 1, true, true},
        {AbilityId::DiscountBuy, 2, true, true},
        {AbilityId::DiscountBuy, 3, false, true},
        {AbilityId::DiscountBuy, 4, false, false},
        {AbilityId::IncreaseEarnCoins, 1, false, true},
        {AbilityId::IncreaseEarnCoins, 2, false, false},
        {AbilityId::None, 1, false, false},  // no record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EquipmentEnums::GetKey(c.id) + " " + std::to_string(c.level));
        EXPECT_EQ(Equipment().IsBuyCompleted(c.id, c.level), c.completed);
        EXPECT_EQ(Equipment().IsUnlockedToBuy(c.id, c.level), c.unlocked);
    }
    EXPECT_FLOAT_EQ(Equipment().GetPercents(AbilityId::DiscountBuy), 0.15f);
}

TEST_F(EquipmentAbilityTest, ALevelWithoutADataRowIsWorthNothingAndNotStored) {
    Open();
    // Level 1 is set first so that the save holds something which level 99 must not replace; the
    // manager itself does take 99 in memory.
    Equipment().SetAbility(AbilityId::DiscountBuy, 1);
    Equipment().SetAbility(AbilityId::DiscountBuy, 99);
    EXPECT_EQ(Equipment().GetLevel(AbilityId::DiscountBuy), 99);
    EXPECT_EQ(Equipment().GetPercents(AbilityId::DiscountBuy), 0.0f);
    EXPECT_EQ(StoredLevel(AbilityId::DiscountBuy), 1);
}

TEST_F(EquipmentAbilityTest, ADamagedStoredLevelCountsAsNothingBought) {
    // Two kinds of damage, a negative number and a text where a number belongs, both read as level
    // 0, so level 1 is for sale again.
    store.SetInt("increase_earn_coins", -4);
    store.SetString("discount_buy", "lots");
    Open();
    EXPECT_EQ(Equipment().GetLevel(AbilityId::IncreaseEarnCoins), 0);
    EXPECT_TRUE(Equipment().IsUnlockedToBuy(AbilityId::IncreaseEarnCoins, 1));
    EXPECT_EQ(Equipment().GetLevel(AbilityId::DiscountBuy), 0);
    EXPECT_DOUBLE_EQ(Pays100(), 100.0);
}

TEST_F(EquipmentAbilityTest, TheMainBuyButtonRepricesWhenTheDiscountChanges) {
    // The first car bought seven times: 300 × 1.12^7 = 663.2 coins.
    PlayerData::SaveItemProfitCoefficient(1, 7);
    Open();
    EXPECT_EQ(Board().GetPriceText(), "663");
    Equipment().SetAbility(AbilityId::DiscountBuy, 1);
    // The board takes up the new discount with this event, which is a different one from the
    // icons' RefreshUIEquipments.
    ActionEventDispatcher::Instance()->PostEvent(ActionEnums::ActionID::UpdateDiscountBuy);
    EXPECT_FLOAT_EQ(Board()._DiscountBuy, 0.1f);
    // 663.2 less a tenth is 596.88, which the button rounds to 597 coins.
    EXPECT_NEAR(Board()._ShowBuyCarPrices, 596.88, 0.01);
    EXPECT_EQ(Board().GetPriceText(), "597");

    // A restart reads the discount before the button is first priced.
    RestartGame();
    EXPECT_EQ(Board().GetPriceText(), "597");
}

}  // namespace
