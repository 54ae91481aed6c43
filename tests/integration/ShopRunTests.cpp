// The shop through the real binary: the HUD opens it, rows are pressed and the lists
// dragged by name as a finger would, and the dump shows what each row offers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "GameProcess.h"

namespace {

// Writes the script to shop.txt, plays it in a headless game and returns the dump taken when the
// script has ended. The run goes out through a reference because gtest's ASSERT macros need a
// function returning void, so the exit code is left for the caller to assert. Check that code
// before using the result: after a failed run the dump may not hold what the test reads.
nlohmann::json RunShop(const ScratchFolder& dir, const std::string& script, GameRun& run,
                       std::vector<std::string> extra = {}) {
    std::string scriptPath = dir.Write("shop.txt", script);
    std::vector<std::string> args{"--headless", "--log-level", "error",          "--script",
                                  scriptPath,   "--dump",      dir / "dump.json"};
    // Extra options go behind the value of --dump, so no option is cut off from its value.
    args.insert(args.end(), extra.begin(), extra.end());
    run = RunGame(args, dir / "errors.txt");
    // With the last argument false the parser does not throw. A missing or broken dump gives a
    // discarded value, and the test can still print the game's errors.
    return nlohmann::json::parse(ScratchFolder::Read(dir / "dump.json"), nullptr, false);
}

// Parses a dump that the script wrote midway with a `dump` line, as opposed to the closing one
// that RunShop returns.
nlohmann::json Read(const ScratchFolder& dir, const std::string& name) {
    return nlohmann::json::parse(ScratchFolder::Read(dir / name), nullptr, false);
}

// Finds a row of the open tab by its key. The key is JSON, so one function serves car levels (1)
// and names ("discount_buy"). The pointer leads into `dump`, which must outlive it, and it is null
// when the key is not among the rows dumped.
const nlohmann::json* Row(const nlohmann::json& dump, const nlohmann::json& key) {
    for (const auto& row : dump["shop"]["rows"]) {
        if (row["key"] == key) {
            return &row;
        }
    }
    return nullptr;
}

// Counts the board cells holding a box of this level, which is how the tests see that a bought car
// was delivered. The comparisons and the && bind before the ?:, so a cell adds 1 or 0.
int Boxes(const nlohmann::json& dump, int level) {
    int count = 0;
    for (const auto& cell : dump["board"]["board"]["cells"]) {
        count += cell["kind"] == "box" && cell["level"] == level ? 1 : 0;
    }
    return count;
}

// Balances are dumped as a value and a power of 1000, so both parts are needed: 20 with unit 1 is
// 20 * 1000 = 20000. Comparing the values alone would miss a change of unit.
double Coins(const nlohmann::json& dump) {
    return dump["player"]["Coins"]["value"].get<double>() *
           std::pow(1000.0, dump["player"]["Coins"]["unit"].get<int>());
}

// A plain C string, so it has to be wrapped in std::string before another literal can be added to
// it. The two frames after the tap let the game act on it before the next script line.
const char* kOpen =
    "seconds 3\n"
    "tap-ui UIGameManager.OpenShop\n"
    "frames 2\n";

// Takes one dump before the purchase and one after it, so price, balance, board and counter can be
// compared across a single tap.
TEST(ShopRun, AFreshSaveBuysTheFirstCarForTheShownPrice) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunShop(dir,
                                  std::string(kOpen) + "dump " + (dir / "before.json") +
                                      "\n"
                                      "tap-ui UIItemView.TouchDown/1\n"
                                      "frames 2\n",
                                  run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json before = Read(dir, "before.json");
    ASSERT_TRUE(before["shop"]["open"].get<bool>());
    EXPECT_EQ(before["shop"]["tab"], "item");
    EXPECT_EQ(before["shop"]["first"], 1);
    const nlohmann::json* first = Row(before, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["price"], "300");
    EXPECT_EQ((*first)["currency"], "cash");
    EXPECT_EQ((*first)["state"], "buyable");
    // The next levels are not revealed yet.
    EXPECT_EQ((*Row(before, 2))["state"], "locked");
    EXPECT_EQ((*Row(before, 2))["price"], "????");
    EXPECT_EQ(Coins(before), 5000.0);

    // The price shown before the tap was 300, and 5000 - 300 = 4700.
    EXPECT_EQ(Coins(dump), 4700.0);
    EXPECT_EQ(Boxes(dump, 1), 1);
    // One purchase raises the price by 12%: 300 * 1.12 = 336.
    EXPECT_EQ((*Row(dump, 1))["price"], "336");
    // The main buy button now offers the car just bought, at the same new price.
    EXPECT_EQ(dump["buy"]["showCarLevel"], 1);
    EXPECT_EQ(dump["buy"]["price"], "336");
    // The counter under this key drives the next price, which is why the next test can set it
    // directly instead of buying seven times.
    EXPECT_EQ(dump["prefs"]["ShopBuyTimeItem-1"], 1);
}

// Prices a row from a stored count of purchases, then buys the discount and prices it again. The
// set-pref lines come before `restart`, so the shop is opened by a game that started with them.
// The script returns to the item tab at the end because the dump lists the rows of the open tab,
// and row 1 is looked up there.
TEST(ShopRun, SevenPurchasesAndATenPercentDiscountPriceTheRowAndTheMainButton) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunShop(dir,
                                  "set-pref int ShopBuyTimeItem-1 7\n"
                                  "set-pref int ShopTotalBuyTimeSaved 2\n"
                                  "set-pref string PlayerCoins 20000\n"
                                  "set-pref int ShowCarLv 1\n"
                                  "restart\n" +
                                      std::string(kOpen) + "dump " + (dir / "seven.json") +
                                      "\n"
                                      "tap-ui UIShopManager.EnableTabOther\n"
                                      "frames 2\n"
                                      // The first discount level is the seventh equipment row.
                                      "drag-ui UIShopManager.ContentViewOther 0 -300\n"
                                      "seconds 2\n"
                                      "dump " +
                                      (dir / "other.json") +
                                      "\n"
                                      "tap-ui UIOtherView.OnBuyOther/discount_buy\n"
                                      "frames 2\n"
                                      "tap-ui UIShopManager.EnableTabItem\n"
                                      "frames 2\n",
                                  run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json seven = Read(dir, "seven.json");
    // Seven steps of 12% give 300 * 1.12^7 = 663.204. The value keeps two decimals, 663.20, while
    // the label shows whole cash, 663.
    EXPECT_EQ((*Row(seven, 1))["price"], "663");
    EXPECT_DOUBLE_EQ((*Row(seven, 1))["value"].get<double>(), 663.20);

    nlohmann::json other = Read(dir, "other.json");
    EXPECT_EQ(other["shop"]["tab"], "other");
    bool offered = false;
    // Row() compares the key alone and stops at the first match. Here the level has to match as
    // well, so the rows are searched by hand.
    for (const auto& row : other["shop"]["rows"]) {
        if (row["key"] == "discount_buy" && row["level"] == 1) {
            offered = true;
            EXPECT_EQ(row["state"], "buyable");
        }
    }
    EXPECT_TRUE(offered) << other["shop"].dump();

    EXPECT_EQ(dump["shop"]["tab"], "item");
    // Ten percent off 663.20 is 596.88, which the label rounds up to 597. No car was bought in
    // between, so the count is still seven and the whole difference comes from the discount.
    EXPECT_EQ((*Row(dump, 1))["price"], "597");
    EXPECT_DOUBLE_EQ((*Row(dump, 1))["value"].get<double>(), 596.88);
    EXPECT_EQ(dump["buy"]["price"], "597");
    EXPECT_EQ(Coins(dump), 5000.0);  // 20 000 less the 15K of the discount
    EXPECT_EQ(dump["prefs"]["discount_buy"], 1);
}

// Walks across the edge of the buying range in one dump: cash at level 7, diamonds at 8 and 9,
// question marks at 10. The drag has to bring these four rows into the window, since a row outside
// it is not in the dump.
TEST(ShopRun, TheTwoLevelsAboveTheBuyingRangeSellForDiamondsAndThenQuestionMarks) {
    ScratchFolder dir;
    GameRun run;
    // The best car unlocked is level 10, whose buying range ends at level 7.
    nlohmann::json dump = RunShop(dir,
                                  "set-pref int PlayerLevelUnlocked 10\n"
                                  "set-pref int PlayerDiamonds 30\n"
                                  "restart\n" +
                                      std::string(kOpen) +
                                      "drag-ui UIShopManager.ContentViewItem 0 -600\n"
                                      "seconds 2\n"
                                      "dump " +
                                      (dir / "band.json") +
                                      "\n"
                                      "tap-ui UIItemView.TouchDown/8\n"
                                      "frames 2\n",
                                  run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json band = Read(dir, "band.json");
    // A null price means that the row's price is not compared. Level 7 uses it, because there only
    // the currency and the state matter.
    struct Case {
        int level;
        const char* price;
        const char* currency;
        const char* state;
    };
    for (Case c : {Case{7, nullptr, "cash", "too-dear"}, Case{8, "25", "diamonds", "buyable"},
                   Case{9, "28", "diamonds", "buyable"}, Case{10, "????", "cash", "unknown"}}) {
        const nlohmann::json* row = Row(band, c.level);
        // Stops with the dumped shop in the message when the drag left this level outside the
        // window, rather than reading through a null pointer.
        ASSERT_NE(row, nullptr) << "level " << c.level << " in " << band["shop"].dump();
        if (c.price) {
            EXPECT_EQ((*row)["price"], c.price) << c.level;
        }
        EXPECT_EQ((*row)["currency"], c.currency) << c.level;
        EXPECT_EQ((*row)["state"], c.state) << c.level;
    }
    // A diamond purchase takes the fixed price and never raises the count.
    EXPECT_EQ(dump["player"]["Diamonds"], 5);
    // The level 8 car cost 25 of the 30 diamonds, which leaves the 5 checked above, and its box is
    // on the board.
    EXPECT_EQ(Boxes(dump, 8), 1);
    EXPECT_EQ((*Row(dump, 8))["price"], "25");
    // Both an absent counter and a stored 0 pass. The contains() call must come first: on a
    // non-const object operator[] would insert a null, and null != 0 is true, so the check would
    // fail for an absent key.
    EXPECT_FALSE(dump["prefs"].contains("ShopBuyTimeItem-8") &&
                 dump["prefs"]["ShopBuyTimeItem-8"] != 0);
}

// Four purchases fill the board and the fifth tap must change nothing. Money is not the reason for
// the refusal: at 12% a step the four cars cost about 1434 of the 5000, and the fifth would cost
// about 472.
TEST(ShopRun, AFullBoardBuysNothingAndChargesNothing) {
    ScratchFolder dir;
    GameRun run;
    std::string script = kOpen;
    for (int i = 0; i < 4; ++i) {
        script += "tap-ui UIItemView.TouchDown/1\nframes 2\n";
    }
    // The dump sits between the fourth and the fifth tap, so the later checks compare the refused
    // purchase with the state just before it.
    script += "dump " + (dir / "full.json") + "\ntap-ui UIItemView.TouchDown/1\nframes 2\n";
    nlohmann::json dump = RunShop(dir, script, run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json full = Read(dir, "full.json");
    EXPECT_EQ(full["board"]["board"]["freeCells"], 0);
    EXPECT_EQ(Boxes(full, 1), 4);
    EXPECT_EQ(Coins(dump), Coins(full));
    EXPECT_EQ(Boxes(dump, 1), 4);
    // A refused purchase must not count either, or the next price would rise without a car.
    EXPECT_EQ(dump["prefs"]["ShopBuyTimeItem-1"], 4);
    EXPECT_FALSE(dump["board"]["message"].is_null());
}

// Every row object of the car list, by the name its buy button carries now.
std::set<std::string> ItemButtons(const nlohmann::json& dump) {
    // A set drops duplicates, so two row objects showing the same level would leave fewer than
    // five names and fail the comparison.
    std::set<std::string> names;
    for (const auto& widget : dump["ui"]) {
        const std::string name = widget.value("name", "");
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        if (name.rfind("UIItemView.TouchDown/", 0) == 0) {
            names.insert(name);
        }
    }
    return names;
}

// Twelve long drags are meant to run the list to its end, and three seconds let it come to rest.
// With 40 levels and five rows the last window starts at 40 - 5 + 1 = 36.
TEST(ShopRun, DraggingThroughAllFortyLevelsRebindsTheSameFiveRows) {
    ScratchFolder dir;
    GameRun run;
    std::string script = kOpen;
    for (int i = 0; i < 12; ++i) {
        script += "drag-ui UIShopManager.ContentViewItem 0 -1200\n";
    }
    script += "seconds 3\n";
    nlohmann::json dump = RunShop(dir, script, run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(dump["shop"]["rowObjects"], 5);
    EXPECT_EQ(dump["shop"]["first"], 36);
    std::vector<int> keys;
    for (const auto& row : dump["shop"]["rows"]) {
        keys.push_back(row["key"].get<int>());
        EXPECT_EQ(row["state"], "locked");
    }
    EXPECT_EQ(keys, (std::vector<int>{36, 37, 38, 39, 40}));
    // The same five buttons, named after the levels they show now.
    EXPECT_EQ(ItemButtons(dump),
              (std::set<std::string>{"UIItemView.TouchDown/36", "UIItemView.TouchDown/37",
                                     "UIItemView.TouchDown/38", "UIItemView.TouchDown/39",
                                     "UIItemView.TouchDown/40"}));
}

// Looks at the rows twice, one frame after the finger lets go and again three seconds later, so a
// row left unbound while the list is moving shows up as well as one at rest.
TEST(ShopRun, AFastFlickLeavesEveryRowOfTheWindowBound) {
    ScratchFolder dir;
    GameRun run;
    // One long move in two frames: the list coasts on after the finger lets go.
    nlohmann::json dump = RunShop(dir,
                                  std::string(kOpen) +
                                      "pointer down 540 900\n"
                                      "frames 1\n"
                                      "pointer move 540 300\n"
                                      "frames 1\n"
                                      "pointer up 540 300\n"
                                      "frames 1\n"
                                      "dump " +
                                      (dir / "flick.json") + "\nseconds 3\n",
                                  run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const nlohmann::json& d : {Read(dir, "flick.json"), dump}) {
        const auto& rows = d["shop"]["rows"];
        ASSERT_EQ(rows.size(), 5u) << d["shop"].dump();
        const int first = d["shop"]["first"].get<int>();
        // Proves that the flick moved the list. Without it an ignored gesture would pass, since
        // levels 1 to 5 are consecutive too.
        EXPECT_GT(first, 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Rows must follow on without gap or repeat: a window starting at 4 has to hold 4, 5,
            // 6, 7, 8.
            EXPECT_EQ(rows[i]["key"], first + static_cast<int>(i));
        }
    }
}

TEST(ShopRun, TheForcedAdvertisementWaitsForTheFifthClosingAndTwoMinutes) {
    ScratchFolder dir;
    GameRun run;
    std::string cycle =
        "tap-ui UIGameManager.OpenShop\nframes 2\ntap-ui UIShopManager.Close\nframes 2\n";
    std::string script = "seconds 3\n";
    for (int i = 0; i < 4; ++i) {
        script += cycle;
    }
    // The fifth closing, within two minutes of the start, only counts.
    script += cycle + "dump " + (dir / "early.json") + "\n";
    // After 120 more seconds both conditions are met, so the sixth closing is the one expected to
    // bring the advertisement. The last eight seconds leave room for the one-second advertisement
    // to run.
    script += "seconds 120\n" + cycle + "seconds 8\n";
    nlohmann::json dump = RunShop(dir, script, run, {"--ads", "ready", "--ad-seconds", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json early = Read(dir, "early.json");
    EXPECT_FALSE(early["shop"]["open"].get<bool>());
    // The count at the fifth closing is the baseline, and the final dump must show more than that.
    const int before = early["ads"]["shown"].get<int>();
    EXPECT_GT(dump["ads"]["shown"].get<int>(), before) << dump["ads"].dump();
}

}  // namespace
