// The save: first-start defaults, what each save writes, the dirty checks of the big
// balances and how long they may hold income back, rewards credited exactly in one batch,
// shop purchase counts, tutorials, board cells and damaged values.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "FoundationTestSupport.h"
#include "engine/Time.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/LanguageEnums.h"
#include "foundation/NumberText.h"
#include "platform/PreferenceBatch.h"

namespace {

// Most tests here measure a save by comparing the store before and after it. Two things stay
// unseen that way: writing a value equal to the stored one, and removing a key, because only the
// keys present afterwards are visited.
class PlayerDataTest : public FoundationTest {
protected:
    // Keys written by `action`, as a fresh store sees them.
    std::map<std::string, PreferenceValue> WritesOf(const std::function<void()>& action) {
        // Held as a copy, so the writes made by the action cannot change what they are compared
        // with.
        const auto before = store.Snapshot();
        action();
        std::map<std::string, PreferenceValue> changed;
        for (const auto& [key, value] : store.Snapshot()) {
            auto old = before.find(key);
            if (old == before.end() || old->second.type != value.type ||
                old->second.intValue != value.intValue ||
                old->second.stringValue != value.stringValue) {
                changed[key] = value;
            }
        }
        return changed;
    }
};

TEST_F(PlayerDataTest, AFirstStartGivesTheStartingDefaults) {
    // The override makes the language of a first start predictable on any machine. It outlives the
    // test, so it is cleared as soon as Load has read it.
    LanguageEnums::SetLocaleOverride("de_DE");
    PlayerData::Load();
    LanguageEnums::SetLocaleOverride("");

    EXPECT_EQ(PlayerData::Coins, 5000.0);
    EXPECT_EQ(PlayerData::CoinUnit, 0);
    EXPECT_EQ(PlayerData::Coca, 0.0);
    EXPECT_EQ(PlayerData::CocaUnit, 0);
    EXPECT_EQ(PlayerData::Diamonds, 0);
    EXPECT_EQ(PlayerData::Level, 1);
    EXPECT_EQ(PlayerData::Exp, 0);
    EXPECT_EQ(PlayerData::LastLevelUnlocked, 1);
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3);
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 0);
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0);
    EXPECT_EQ(PlayerData::TotalTimeFlightMultiRewardCoins, 0);
    EXPECT_EQ(PlayerData::ShowCarLv, 0);
    EXPECT_TRUE(PlayerData::ShopItemProfitPercent.empty());
    // Six tutorials, ids 0 to 5, all open.
    EXPECT_EQ(PlayerData::TutorialId, std::vector<int>(6, 0));
    EXPECT_EQ(PlayerData::DefaultLanguage, "de");
    // The start moment itself, so a first start finds no time away.
    EXPECT_EQ(PlayerData::_LastTimeOnline, "03/07/2024 18:05:09");
    // These moments begin more than two decades before the start moment checked above, unlike the
    // online time, which begins at the start itself.
    for (const std::string* moment :
         {&PlayerData::_LastTimeSpinLucky, &PlayerData::_LastTimeWatchAdsForFreeDiamonds,
          &PlayerData::_LastTimeAppearBonusReward, &PlayerData::_LastTimeMultiRewardCoins,
          &PlayerData::_LastTimeFlightMultiRewardCoins}) {
        EXPECT_EQ(*moment, "01/01/2000");
    }
    // Loading writes nothing.
    EXPECT_TRUE(store.Snapshot().empty());
}

// Each row changes one field, saves it and later tests that field after a reload. A new save
// function fits in as one more row, provided it writes exactly one key.
TEST_F(PlayerDataTest, EverySaveWritesItsKeyAtOnceAndLoadReadsItBack) {
    struct Case {
        const char* key;
        std::function<void()> change;
        std::function<void()> save;
        std::function<bool()> restored;
    };
    const std::vector<Case> cases = {
        {"PlayerDiamonds", [] { PlayerData::Diamonds = 42; }, PlayerData::SaveDiamonds,
         [] { return PlayerData::Diamonds == 42; }},
        {"PlayerLevel", [] { PlayerData::Level = 7; }, PlayerData::SaveLevel,
         [] { return PlayerData::Level == 7; }},
        {"PlayerExp", [] { PlayerData::Exp = 33; }, PlayerData::SaveExp,
         [] { return PlayerData::Exp == 33; }},
        {"PlayerLevelUnlocked", [] { PlayerData::LastLevelUnlocked = 9; },
         PlayerData::SaveUnlockItemLevel, [] { return PlayerData::LastLevelUnlocked == 9; }},
        {"PlayerTime", [] { PlayerData::TotalTimeSpeedUp = 450; }, PlayerData::SaveTime,
         [] { return PlayerData::TotalTimeSpeedUp == 450; }},
        {"PlayerTotalTimeMultiRewardCoins", [] { PlayerData::TotalTimeMultiRewardCoins = 120; },
         PlayerData::SaveTotalTimeMultiRewardCoins,
         [] { return PlayerData::TotalTimeMultiRewardCoins == 120; }},
        {"PlayerTotalTimeFlightMultiRewardCoins",
         [] { PlayerData::TotalTimeFlightMultiRewardCoins = 300; },
         PlayerData::SaveTotalTimeFlightMultiRewardCoins,
         [] { return PlayerData::TotalTimeFlightMultiRewardCoins == 300; }},
        {"PlayerTimeOnline", [] { PlayerData::_LastTimeOnline = "01/02/2024 10:00:00"; },
         PlayerData::SaveLastTimeOnline,
         [] { return PlayerData::_LastTimeOnline == "01/02/2024 10:00:00"; }},
        {"PlayerTimeSpin", [] { PlayerData::_LastTimeSpinLucky = "01/03/2024 10:00:00"; },
         PlayerData::SaveLastTimeSpinLucky,
         [] { return PlayerData::_LastTimeSpinLucky == "01/03/2024 10:00:00"; }},
        {"PlayerNumberTurnSpin", [] { PlayerData::_LastNumberTurnSpin = 1; },
         PlayerData::SaveNumberTurnSpin, [] { return PlayerData::_LastNumberTurnSpin == 1; }},
        {"PlayerTimeWatchAdsFreeDiamonds",
         [] { PlayerData::_LastTimeWatchAdsForFreeDiamonds = "01/04/2024 10:00:00"; },
         PlayerData::SaveLastTimeWatchAdsForFreeDiamonds,
         [] { return PlayerData::_LastTimeWatchAdsForFreeDiamonds == "01/04/2024 10:00:00"; }},
        {"PlayerAppearBonus",
         [] { PlayerData::_LastTimeAppearBonusReward = "01/05/2024 10:00:00"; },
         PlayerData::SaveLastTimeAppearBonusReward,
         [] { return PlayerData::_LastTimeAppearBonusReward == "01/05/2024 10:00:00"; }},
        {"PlayerMultiRewardCoins",
         [] { PlayerData::_LastTimeMultiRewardCoins = "01/06/2024 10:00:00"; },
         PlayerData::SaveLastTimeMultiRewardCoins,
         [] { return PlayerData::_LastTimeMultiRewardCoins == "01/06/2024 10:00:00"; }},
        {"PlayerFlightMultiRewardCoins",
         [] { PlayerData::_LastTimeFlightMultiRewardCoins = "01/07/2024 10:00:00"; },
         PlayerData::SaveLastTimeFlightMultiRewardCoins,
         [] { return PlayerData::_LastTimeFlightMultiRewardCoins == "01/07/2024 10:00:00"; }},
        {"PlayerLanguage", [] { PlayerData::DefaultLanguage = "ja"; },
         PlayerData::SaveDefaultLanguage, [] { return PlayerData::DefaultLanguage == "ja"; }},
        {"ShowCarLv", [] { PlayerData::ShowCarLv = 4; }, PlayerData::SaveShowCarLv,
         [] { return PlayerData::ShowCarLv == 4; }},
    };
    for (const Case& c : cases) {
        // The change stays outside WritesOf, so the measured writes come from the save function
        // alone.
        c.change();
        const auto writes = WritesOf(c.save);
        // This has to be an ASSERT: the next check reads the first entry of the map, which does
        // not exist when nothing was written.
        ASSERT_EQ(writes.size(), 1u) << c.key;
        EXPECT_EQ(writes.begin()->first, c.key);
    }
    // Loading from an empty store first wipes the fields in memory. Without it the restored checks
    // would pass on leftovers; with it Diamonds goes from 42 to 0 and can be 42 again only by
    // being read from the store.
    MemoryPreferenceStore fresh;
    PlayerData::Bind(&fresh);
    PlayerData::Load();  // first-start values everywhere
    // The fixture's store has to be bound again before the second Load, and before the local store
    // goes out of scope at the end of the test.
    PlayerData::Bind(&store);
    PlayerData::Load();
    for (const Case& c : cases) {
        EXPECT_TRUE(c.restored()) << c.key;
    }
}

TEST_F(PlayerDataTest, CoinsAreWrittenOnlyWhenTheWholePartOrTheUnitChanges) {
    EXPECT_TRUE(WritesOf(PlayerData::SaveCoins).empty());  // nothing changed since load

    // The whole part moves from 5000 to 999 while the unit stays 0, so the balance is written and
    // the unit key is not.
    PlayerData::Coins = 999.6;
    auto writes = WritesOf(PlayerData::SaveCoins);
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_EQ(Stored("PlayerCoins"), "999.6");

    // Both parts differ now, 999 against 1 and unit 0 against 1, hence two keys. The number alone
    // would be ambiguous: 1.0002 in unit 1 is 1000.2 coins.
    PlayerData::Coins = 1.0002;
    PlayerData::CoinUnit = 1;
    writes = WritesOf(PlayerData::SaveCoins);
    EXPECT_EQ(writes.size(), 2u);
    EXPECT_EQ(Stored("PlayerCoins"), "1.0002");
    EXPECT_EQ(Stored("PlayerCoinsUnit"), "1");

    PlayerData::Coins = 1.5;  // same whole part, same unit
    EXPECT_TRUE(WritesOf(PlayerData::SaveCoins).empty());

    // Pausing the app keeps the fraction.
    GameObject& holder = engine->CreateObject("app");
    holder.AddComponent<ApplicationManager>();
    engine->Frame(1.0f / 60);
    writes = WritesOf([&] { engine->SendApplicationPause(true); });
    EXPECT_EQ(Stored("PlayerTimeOnline"), "03/07/2024 18:05:09");
    EXPECT_EQ(writes.count("PlayerTimeOnline"), 1u);
    // SaveCoins3f compares in steps of 0.001 instead of whole parts. From the saved 1.0002 to 1.5
    // is a move of 0.4998, so it writes what SaveCoins has just held back; the unit is unchanged
    // and adds no second key.
    writes = WritesOf(PlayerData::SaveCoins3f);
    EXPECT_EQ(Stored("PlayerCoins"), "1.5");
    EXPECT_EQ(writes.size(), 1u);

    PlayerData::Coins = 1.5004;  // below the 0.001 step
    EXPECT_TRUE(WritesOf(PlayerData::SaveCoins3f).empty());

    // A reload brings back 1.5, so a difference smaller than the step is lost when the app ends
    // before a later save.
    PlayerData::Load();
    EXPECT_EQ(PlayerData::Coins, 1.5);
    EXPECT_EQ(PlayerData::CoinUnit, 1);
}

// A lap that pays less than one whole coin is held back, but not for longer than five
// seconds of the game's unscaled clock: a paused or sped-up game waits as long.
TEST_F(PlayerDataTest, IncomeInsideOneWholeCoinReachesTheSaveWithinFiveSeconds) {
    // Normal speed, a stopped game and a sped-up one must all give the same waiting time. A wait
    // counted in scaled time would never end at 0 and would end far too early at 4.5.
    for (const float timeScale : {1.0f, 0.0f, 4.5f}) {
        SCOPED_TRACE(timeScale);
        // Storing 5.268 exactly gives each round the same saved balance and a new wait, although
        // the round before ended with a whole part of 6 and six idle seconds.
        PlayerData::Coins = 5.268;
        PlayerData::CoinUnit = 1;
        PlayerData::SaveCoins3f();
        Time::SetTimeScale(timeScale);
        auto runSeconds = [&](double seconds) {
            // Adding 0.5 rounds to the nearest frame, since a product such as 4.9 * 60 may land
            // just below 294 and the cast would cut a frame off.
            for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
                engine->Frame(1.0f / 60);
            }
        };

        // Unit 1 counts thousands, so the step from 5.268 to 5.289 is 0.021 * 1000 = 21 coins. The
        // whole part stays 5 and the save is held back.
        PlayerData::Coins = 5.289;  // 21 coins
        EXPECT_TRUE(WritesOf(PlayerData::SaveCoins).empty());
        runSeconds(4.9);
        EXPECT_TRUE(WritesOf(PlayerData::SaveCoins).empty());
        runSeconds(0.2);
        // After 294 + 12 = 306 frames, 5.1 seconds, the limit has passed. The write happens inside
        // the SaveCoins call: had a frame done it, WritesOf would find no change here.
        EXPECT_EQ(WritesOf(PlayerData::SaveCoins).size(), 1u);
        EXPECT_EQ(Stored("PlayerCoins"), "5.289");

        // The interval starts again with that write.
        PlayerData::Coins = 5.3;
        runSeconds(4.9);
        EXPECT_TRUE(WritesOf(PlayerData::SaveCoins).empty());
        // A new whole part is written at once, as before.
        PlayerData::Coins = 6.001;
        EXPECT_EQ(WritesOf(PlayerData::SaveCoins).size(), 1u);
        EXPECT_EQ(Stored("PlayerCoins"), "6.001");
        // Nothing unsaved: nothing to write however long it waits.
        runSeconds(6.0);
        EXPECT_TRUE(WritesOf(PlayerData::SaveCoins).empty());
    }
    // The time scale is static state and would carry over into later tests.
    Time::SetTimeScale(1.0f);
}

// A reward paid once stores the exact balance beside what marks it paid, whatever the
// dirty copies say, and both reach the save with the batch or neither does.
TEST_F(PlayerDataTest, ACreditStoresTheExactBalanceInTheCallersBatch) {
    // A known saved balance to start from. The credit that follows leaves the whole part at 5, so
    // SaveCoins would not write it straight away; the credit has to store it regardless.
    PlayerData::Coins = 5.268;
    PlayerData::CoinUnit = 1;
    PlayerData::SaveCoins3f();
    {
        PreferenceBatch paid(&store);
        // The amount comes in its own unit and is converted to the balance's unit: 21 in unit 0 is
        // 0.021 in unit 1, which makes 5.268 + 0.021 = 5.289.
        ASSERT_TRUE(PlayerData::CreditCoins(21.0, 0, paid));
        PlayerData::_LastTimeOnline = "03/07/2024 18:06:00";
        // This save is not handed the batch, yet it belongs to it because both work on the same
        // store. The refused case below shows it: once this write fails, Commit throws as well.
        PlayerData::SaveLastTimeOnline();
        paid.Commit();
    }
    EXPECT_NEAR(PlayerData::Coins, 5.289, 1e-12);
    // The stored text is compared with the text of the balance in memory, not with "5.289",
    // because the floating-point sum may differ from 5.289 in its last digits.
    EXPECT_EQ(Stored("PlayerCoins"), NumberText::General(PlayerData::Coins));
    EXPECT_EQ(Stored("PlayerCoinsUnit"), "1");
    EXPECT_EQ(Stored("PlayerTimeOnline"), "03/07/2024 18:06:00");
    EXPECT_TRUE(WritesOf(PlayerData::SaveCoins3f).empty()) << "the credit was noted as saved";

    // A batch the save does not take pays nothing: the balance is back as stored.
    const std::string storedCoins = Stored("PlayerCoins");
    const double before = PlayerData::Coins;
    // Only the key of the online time fails. The write of the coins would succeed by itself, so
    // finding the old balance afterwards proves that the two stand or fall together.
    store.FailWritesTo("PlayerTimeOnline");
    {
        PreferenceBatch paid(&store);
        ASSERT_TRUE(PlayerData::CreditCoins(500.0, 0, paid));
        // The balance in memory rises at once, before any commit: 500 in unit 0 is 0.5 here, and
        // 5.289 + 0.5 = 5.789. Code running inside the batch therefore already sees the credited
        // amount.
        EXPECT_NEAR(PlayerData::Coins, 5.789, 1e-12);
        EXPECT_THROW(PlayerData::SaveLastTimeOnline(), PreferenceStoreError);
        EXPECT_THROW(paid.Commit(), PreferenceStoreError);
    }
    // An empty key name ends the failing, so that the saves further down work again.
    store.FailWritesTo("");
    // Compared exactly on purpose: the old balance has to be put back as it was. Subtracting the
    // credit again could leave a rounding error.
    EXPECT_EQ(PlayerData::Coins, before);
    EXPECT_EQ(Stored("PlayerCoins"), storedCoins);
    // And the dirty copies still describe the save.
    PlayerData::Coins = before + 0.01;
    EXPECT_EQ(WritesOf(PlayerData::SaveCoins3f).size(), 1u);

    // A batch left without a commit (an exception on the way) is undone the same way.
    const double left = PlayerData::Coins;
    {
        PreferenceBatch paid(&store);
        // The batch goes out of scope uncommitted, and its destructor takes the credit back from
        // memory and store alike. The 0.007 added is more than the 0.001 step, so a leftover would
        // show in both checks.
        ASSERT_TRUE(PlayerData::CreditCoins(7.0, 0, paid));
    }
    EXPECT_EQ(PlayerData::Coins, left);
    EXPECT_EQ(Stored("PlayerCoins"), NumberText::General(left));
}

TEST_F(PlayerDataTest, CreditsRefuseDamagedAmountsAndKeepDiamondsWithinTheirRange) {
    struct Case {
        double quantity;
        int unit;
    };
    // NaN needs a test of its own in the code, because every ordered comparison with it is false
    // and a plain check for less than zero lets it pass. The last row has a good amount with a
    // negative unit.
    const Case refused[] = {{std::numeric_limits<double>::quiet_NaN(), 0},
                            {std::numeric_limits<double>::infinity(), 0},
                            {-1.0, 0},
                            {10.0, -1}};
    // Refused and accepted credits share one batch, so the commit at the end also shows that a
    // refusal leaves nothing behind in it.
    PreferenceBatch paid(&store);
    for (const Case& c : refused) {
        SCOPED_TRACE(c.quantity);
        EXPECT_FALSE(PlayerData::CreditCoins(c.quantity, c.unit, paid));
        EXPECT_EQ(PlayerData::Coins, 5000.0);
        EXPECT_EQ(PlayerData::CoinUnit, 0);
    }
    EXPECT_NE(log.Find(LogLevel::Error, {"Refused a credit"}), "");
    EXPECT_FALSE(PlayerData::CreditDiamonds(-5, paid));
    EXPECT_EQ(PlayerData::Diamonds, 0);

    // Ten below the largest value plus 50 would overflow by 40. The credit stops at the maximum
    // and still counts as accepted, so a caller cannot tell from the result that 40 diamonds were
    // cut off.
    PlayerData::Diamonds = std::numeric_limits<std::int32_t>::max() - 10;
    EXPECT_TRUE(PlayerData::CreditDiamonds(50, paid));
    EXPECT_EQ(PlayerData::Diamonds, std::numeric_limits<std::int32_t>::max());
    paid.Commit();
    EXPECT_EQ(Stored("PlayerDiamonds"), std::to_string(std::numeric_limits<std::int32_t>::max()));
    // No coin credit was accepted, so the committed batch must not have created the key of the
    // coins.
    EXPECT_EQ(Stored("PlayerCoins"), "<absent>");
}

TEST_F(PlayerDataTest, ResumingWritesNothing) {
    GameObject& holder = engine->CreateObject("app");
    holder.AddComponent<ApplicationManager>();
    engine->Frame(1.0f / 60);
    // False means the app comes back. Unlike a pause, which stores the online time, a resume must
    // leave that stored moment alone.
    EXPECT_TRUE(WritesOf([&] { engine->SendApplicationPause(false); }).empty());
}

TEST_F(PlayerDataTest, CocaUsesTheWholePartCheckAndLogsTheSavedPair) {
    PlayerData::Coca = 0.7;
    // 0.7 has the whole part 0, the same as the saved 0, so nothing is written. The log line
    // appears all the same.
    EXPECT_TRUE(WritesOf(PlayerData::SaveCoca).empty());
    EXPECT_NE(log.Find(LogLevel::Info, {"SaveCoca=> _LastCocaSaved:0 _LastCocaUnitSaved:0"}), "");

    PlayerData::Coca = 12.25;
    PlayerData::CocaUnit = 2;
    EXPECT_EQ(WritesOf(PlayerData::SaveCoca).size(), 2u);
    EXPECT_EQ(Stored("PlayerCoca"), "12.25");
    EXPECT_EQ(Stored("PlayerCocaUnit"), "2");
    // The line shows the pair as it stands after the write, so the saved copies are updated before
    // it is logged.
    EXPECT_NE(log.Find(LogLevel::Info, {"SaveCoca=> _LastCocaSaved:12.25 _LastCocaUnitSaved:2"}),
              "");
}

// The copy of the last saved balance may be updated only after the store has taken the write. Set
// any earlier, it would already say 7000 at the second SaveCoins, which would find no change, and
// the balance would never reach the store.
TEST_F(PlayerDataTest, ARefusedWriteLeavesTheDirtyCopyForTheNextSave) {
    PlayerData::Coins = 7000;
    store.SetFailWrites(true);
    EXPECT_THROW(PlayerData::SaveCoins(), PreferenceStoreError);
    store.SetFailWrites(false);
    PlayerData::SaveCoins();
    EXPECT_EQ(Stored("PlayerCoins"), "7000");
}

TEST_F(PlayerDataTest, ShopCountsPadTheListAndKeepOneKeyPerLevel) {
    // The level is the index into the list, so level 4 needs five entries. Levels 0 to 3 are
    // filled with 0 and the length 5 is stored, because Load needs it to know how many keys to
    // read.
    PlayerData::SaveItemProfitCoefficient(4, 2);
    EXPECT_EQ(PlayerData::ShopItemProfitPercent, (std::vector<int>{0, 0, 0, 0, 2}));
    EXPECT_EQ(Stored("ShopTotalBuyTimeSaved"), "5");
    EXPECT_EQ(Stored("ShopBuyTimeItem-4"), "2");
    // Filled-up levels get no key of their own; Load reads a missing one as 0.
    EXPECT_EQ(Stored("ShopBuyTimeItem-1"), "<absent>");
    // A level beyond the list, or a negative one, counts as never bought.
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(7), 0);
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(-1), 0);

    // Inside the list: only the level's own key.
    const auto writes = WritesOf([] { PlayerData::SaveItemProfitCoefficient(1, 3); });
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_EQ(Stored("ShopBuyTimeItem-1"), "3");

    PlayerData::SaveItemProfitCoefficient(-2, 1);  // refused, nothing written
    PlayerData::Load();
    EXPECT_EQ(PlayerData::ShopItemProfitPercent, (std::vector<int>{0, 3, 0, 0, 2}));
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(4), 2);
}

TEST_F(PlayerDataTest, TutorialsAreSavedPerIdAndUnknownIdsAreRefused) {
    PlayerData::SaveTutorial(3, true);
    EXPECT_TRUE(PlayerData::IsTutorialCompleted(3));
    EXPECT_EQ(Stored("TutorialId-3"), "1");
    PlayerData::SaveTutorial(3, false);
    EXPECT_FALSE(PlayerData::IsTutorialCompleted(3));
    EXPECT_EQ(Stored("TutorialId-3"), "0");
    // 5 is the highest valid id and 6, tried next, the first one refused.
    PlayerData::SaveTutorial(5, true);

    EXPECT_TRUE(WritesOf([] { PlayerData::SaveTutorial(6, true); }).empty());
    EXPECT_FALSE(PlayerData::IsTutorialCompleted(-1));
    EXPECT_NE(log.Find(LogLevel::Error, {"tutorial id 6"}), "");

    PlayerData::Load();
    // Id 3 was saved as done and then as open, so after the reload only id 5 is done.
    EXPECT_EQ(PlayerData::TutorialId, (std::vector<int>{0, 0, 0, 0, 0, 1}));
}

TEST_F(PlayerDataTest, BoardCellsUseColumnThenRowKeys) {
    // A cell without a key reads as -1, the mark for an empty cell, since 0 could be mistaken for
    // a level.
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 0), -1);
    EXPECT_EQ(PlayerData::LoadItemMoving(2, 0), -1);
    EXPECT_EQ(PlayerData::LoadTotalItemMoving(), 0);

    // The value comes first, then column and row, so this puts 5 into column 2, row 0. All three
    // are integers and the compiler will not notice a swap.
    PlayerData::SaveItemStatic(5, 2, 0);
    PlayerData::SaveItemMoving(5, 2, 0);
    PlayerData::SaveTotalItemMoving(1);
    EXPECT_EQ(Stored("ItemStatic-2-0"), "5");
    EXPECT_EQ(Stored("ItemMoving-2-0"), "5");
    EXPECT_EQ(Stored("PlayerTotalItemMoving"), "1");
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 0), 5);
    // The same two numbers the other way round name another cell, which is still empty.
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(0, 2), -1);

    // Saving -1 is how a cell is emptied: afterwards it reads the same as one that was never
    // saved.
    PlayerData::SaveItemMoving(-1, 2, 0);
    EXPECT_EQ(PlayerData::LoadItemMoving(2, 0), -1);
}

TEST_F(PlayerDataTest, DamagedBalancesFallBackToTheFirstStartAmounts) {
    // Text with a comma must be refused as a whole, not read as 12 up to the comma. The other
    // balance is a well-formed number, refused for being negative.
    store.SetString("PlayerCoins", "12,5");
    store.SetString("PlayerCoca", "-3");
    store.SetInt("ShopTotalBuyTimeSaved", 2000000000);
    PlayerData::Load();  // must come back, not read two billion keys
    EXPECT_EQ(PlayerData::Coins, 5000.0);
    // The copy used by the dirty check takes the fallback too, so it agrees with the balance in
    // memory.
    EXPECT_EQ(PlayerData::_LastCoinSaved, 5000.0);
    EXPECT_EQ(PlayerData::Coca, 0.0);
    // The stored length is cut to 1024 entries, which bounds the work of Load whatever the key
    // says.
    EXPECT_EQ(PlayerData::ShopItemProfitPercent.size(), 1024u);
    EXPECT_NE(log.Find(LogLevel::Warning, {"PlayerCoins", "12,5"}), "");

    // Blanks around the number and an exponent are accepted: 1.25e3 is 1250.
    store.SetString("PlayerCoins", " 1.25e3 ");
    PlayerData::Load();
    EXPECT_EQ(PlayerData::Coins, 1250.0);
}

TEST_F(PlayerDataTest, TheSoundSwitchesLiveInTheSameStore) {
    // Both switches are on while they have no key, and changing one writes only its own key.
    EXPECT_TRUE(Contains::IsSoundOn());
    EXPECT_TRUE(Contains::IsMusicOn());
    Contains::SetIsMusicOn(false);
    EXPECT_FALSE(Contains::IsMusicOn());
    EXPECT_EQ(Stored("IsMusicOn"), "0");
    EXPECT_EQ(Stored("IsSoundOn"), "<absent>");
}

TEST_F(PlayerDataTest, WithoutABoundStoreTheRunningEnginesStoreIsUsed) {
    // With nothing bound, saves go to the store of the running engine. Stored reads the fixture's
    // store, so finding the 9 there shows that the two are the same.
    PlayerData::Bind(nullptr);
    PlayerData::Diamonds = 9;
    PlayerData::SaveDiamonds();
    EXPECT_EQ(Stored("PlayerDiamonds"), "9");
}

}  // namespace
