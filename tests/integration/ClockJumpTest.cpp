// The device clock moved back and forward, by up to ten years, between runs and during a
// run, while cars earn on the track: the absence pay is never negative, is paid once,
// stops at the longest absence the offline table pays, and is nothing for a clock set back;
// the speed-up stock counts down with play whatever the clock says, never below zero; every
// stored moment stays readable.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "GameChild.h"
#include "SaveInspection.h"

namespace {

constexpr double kYear = 365.25 * 24 * 3600;
constexpr double kHour = 3600;
// Board starts measure the absence up to the end of their loading; the moment a dump is
// taken is this much later at most.
constexpr double kLoadingSlack = 3.0;

const char* kStart = "01/01/2026 00:00:00";
const char* kCollect = "tap-ui OfflineManager.DisableOfflineManager\n";

// Two cars of level 10 out on the track of a level-16 board, a speed-up stock of 16 s.
const char* kYard =
    "set-pref int PlayerLevel 16\n"
    "set-pref int ItemStatic-0-0 10\n"
    "set-pref int ItemMoving-0-0 10\n"
    "set-pref int ItemStatic-1-0 10\n"
    "set-pref int ItemMoving-1-0 10\n"
    "set-pref int PlayerTime 16\n"
    "restart\n"
    "seconds 2\n";

struct OfflineRow {
    int minHours;
    int maxHours;
    int percent;
};

std::vector<OfflineRow> OfflineTable() {
    std::ifstream in(std::string(LAPYARD_SOURCE_DIR) + "/data/OfflineData.json");
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    std::vector<OfflineRow> rows;
    if (!table.is_object() || !table["_OfflineProperties"].is_array()) {
        ADD_FAILURE() << "data/OfflineData.json cannot be read";
        return rows;
    }
    for (const auto& row : table["_OfflineProperties"]) {
        rows.push_back({row["Min_Time"], row["Max_time"], row["PercentProfit"]});
    }
    EXPECT_FALSE(rows.empty()) << "the offline table has no row";
    return rows;
}

// The share of the profit an absence of `seconds` earns, and the seconds it is paid for.
void OfflineTerms(double seconds, double& paidSeconds, double& share) {
    const std::vector<OfflineRow> rows = OfflineTable();
    int longest = 0;
    for (const OfflineRow& r : rows) {
        longest = std::max(longest, r.maxHours);
    }
    paidSeconds = std::min(seconds, longest * kHour);
    const int hours = static_cast<int>(paidSeconds / kHour);
    size_t chosen = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].minHours <= hours) {
            chosen = i;
        }
        if (rows[i].maxHours >= hours) {
            break;
        }
    }
    share = rows.empty() ? 0.0 : rows[chosen].percent / 100.0;
}

double Amount(const nlohmann::json& pair) {
    if (!pair.is_object() || !pair["value"].is_number()) {
        return std::nan("");
    }
    return pair["value"].get<double>() * std::pow(1000.0, pair.value("unit", 0));
}

double Coins(const nlohmann::json& dump) {
    return Amount(dump["player"]["Coins"]);
}

double Revenue(const nlohmann::json& dump) {
    return Amount(dump["offline"]["revenue"]);
}

double Profit(const nlohmann::json& dump) {
    return Amount(dump["earning"]["realProfitPerSec"]);
}

DateTime Utc(const nlohmann::json& dump) {
    DateTime at;
    DateTime::TryParse(dump.value("utc", ""), at);
    return at;
}

std::string Shifted(const DateTime& at, double seconds) {
    return at.AddSeconds(seconds).ToText();
}

// Every stored moment of a dump reads back as a moment.
std::vector<std::string> UnreadableMomentsIn(const nlohmann::json& dump) {
    std::vector<std::string> found;
    for (const std::string& key : MomentKeys()) {
        DateTime parsed;
        if (dump["prefs"].contains(key) &&
            (!dump["prefs"][key].is_string() ||
             !DateTime::TryParse(dump["prefs"][key].get<std::string>(), parsed))) {
            found.push_back(key + " = " + dump["prefs"][key].dump());
        }
    }
    return found;
}

void ExpectSane(const nlohmann::json& dump, const std::string& what) {
    ASSERT_TRUE(dump.is_object()) << what;
    EXPECT_TRUE(std::isfinite(Coins(dump)) && Coins(dump) >= 0.0) << what << dump["player"];
    const double revenue = Revenue(dump);
    EXPECT_TRUE(std::isfinite(revenue) && revenue >= 0.0) << what << dump["offline"];
    EXPECT_TRUE(UnreadableMomentsIn(dump).empty()) << what << ":\n"
                                                   << JoinLines(UnreadableMomentsIn(dump));
    const int stock = dump["speedUp"].value("secondsLeft", -1);
    EXPECT_GE(stock, 0) << what;
}

struct Yard {
    nlohmann::json dump;  // at the end of the run that set it up
    std::string errors;
};

// Sets up the yard in dir/save.db, collects the absence of its own restart and leaves.
Yard MakeYard(const ScratchFolder& dir) {
    BoardRun run = RunBoard(dir, "yard", std::string(kYard) + kCollect + "seconds 2\n",
                            dir / "save.db", {"--utc", kStart});
    return {run.dump, run.exitCode == 0 ? "" : run.errors};
}

// Laps that may pay between two dumps `seconds` apart: every car a lap more than the time
// allows, with the track at its speed-up pace.
double LapAllowance(double profit, double seconds) {
    constexpr double kFastestPace = 4.5;
    constexpr double kLongestLap = 8.0;
    return profit * kFastestPace * (seconds + kLongestLap);
}

struct Jump {
    const char* name;
    double seconds;
};

class ClockJumpBetweenRuns : public ::testing::TestWithParam<Jump> {};

TEST_P(ClockJumpBetweenRuns, AbsenceIsPaidOnceAndNeverNegative) {
    ScratchFolder dir;
    const Yard yard = MakeYard(dir);
    ASSERT_TRUE(yard.errors.empty()) << yard.errors;
    ASSERT_GT(Profit(yard.dump), 1.0) << yard.dump["earning"];
    const double jump = GetParam().seconds;
    const std::string start = Shifted(Utc(yard.dump), jump);
    const std::string script =
        "seconds 2\ndump " + dir / "b1.json\n" + kCollect + "seconds 2\ndump " + dir / "b2.json\n" +
        "restart\nseconds 2\ndump " + dir / "b3.json\n" + kCollect + "seconds 2\n";
    BoardRun run = RunBoard(dir, "back", script, dir / "save.db", {"--utc", start});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<nlohmann::json> d;
    for (const char* name : {"b1.json", "b2.json", "b3.json"}) {
        d.push_back(nlohmann::json::parse(ScratchFolder::Read(dir / name), nullptr, false));
    }
    d.push_back(run.dump);
    for (size_t i = 0; i < d.size(); ++i) {
        ExpectSane(d[i], "dump " + std::to_string(i + 1));
    }
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    // Nothing is ever taken away.
    EXPECT_GE(Coins(d[0]), Coins(yard.dump));
    for (size_t i = 1; i < d.size(); ++i) {
        EXPECT_GE(Coins(d[i]), Coins(d[i - 1])) << "between dump " << i << " and " << i + 1;
    }

    // The first start pays the absence by the offline table, or nothing for a clock set back.
    const double profit = Profit(yard.dump);
    const double revenue = Revenue(d[0]);
    if (jump < -kLoadingSlack) {
        EXPECT_EQ(revenue, 0.0) << d[0]["offline"];
        EXPECT_FALSE(d[0]["offline"]["shown"].get<bool>());
        // The stored moment starts again from now, not from a moment in the future.
        DateTime online;
        ASSERT_TRUE(
            DateTime::TryParse(d[0]["prefs"]["PlayerTimeOnline"].get<std::string>(), online));
        EXPECT_LE(online, Utc(d[0]));
        EXPECT_GE(online.SecondsSince(Utc(d[0])), -kLoadingSlack);
    } else {
        // A clock set forward is an absence: the panel must offer it.
        if (jump > kLoadingSlack) {
            EXPECT_TRUE(d[0]["offline"]["shown"].get<bool>()) << d[0]["offline"];
            EXPECT_GT(revenue, 0.0) << d[0]["offline"];
        }
        double fewest = 0.0;
        double most = 0.0;
        double share = 0.0;
        OfflineTerms(std::max(0.0, jump), fewest, share);
        OfflineTerms(jump + kLoadingSlack, most, share);
        EXPECT_GE(revenue, profit * fewest * share * (1 - 1e-6)) << d[0]["offline"];
        EXPECT_LE(revenue, profit * most * share * (1 + 1e-6)) << d[0]["offline"];
    }
    // Collected once, for the amount offered.
    const double paid = Coins(d[1]) - Coins(d[0]);
    if (jump > kLoadingSlack || d[0]["offline"]["shown"].get<bool>()) {
        EXPECT_TRUE(d[1]["offline"]["collected"].get<bool>());
        EXPECT_GE(paid, revenue * (1 - 1e-6));
    }
    EXPECT_LE(paid, revenue + LapAllowance(profit, 2));
    // The next start, a few seconds later, pays those seconds and not the absence again.
    const double since = Utc(d[2]).SecondsSince(Utc(d[1])) + kLoadingSlack;
    EXPECT_LE(Revenue(d[2]), profit * since) << d[2]["offline"];
    EXPECT_LE(Coins(d[3]) - Coins(d[1]), profit * since + LapAllowance(profit, since + 2));

    SaveContents save = InspectSave(dir / "save.db", dir / "inspect");
    EXPECT_EQ(save.integrity, "ok");
    EXPECT_TRUE(BrokenRules(save, CarLevels()).empty())
        << JoinLines(BrokenRules(save, CarLevels()));
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, ClockJumpBetweenRuns,
    ::testing::Values(Jump{"TenYearsBack", -10 * kYear}, Jump{"ADayBack", -24 * kHour},
                      Jump{"AnHourBack", -kHour}, Jump{"FiveSecondsBack", -5}, Jump{"None", 0},
                      Jump{"HalfAnHour", 0.5 * kHour}, Jump{"TwoHours", 2 * kHour},
                      Jump{"ThirteenHours", 13 * kHour}, Jump{"TenYears", 10 * kYear}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockJump, DuringPlayTheClockPaysNothingAndTheStockCountsDown) {
    ScratchFolder dir;
    const Yard yard = MakeYard(dir);
    ASSERT_TRUE(yard.errors.empty()) << yard.errors;
    const double profit = Profit(yard.dump);
    ASSERT_GT(profit, 1.0);
    auto dump = [&dir](int n) { return "dump " + dir / ("d" + std::to_string(n) + ".json\n"); };
    const std::string tenYears = std::to_string(static_cast<long long>(10 * kYear));
    const std::string script =
        // 1: playing, the few seconds since the set-up collected; 2: ten years back.
        std::string("seconds 2\n") + kCollect + "seconds 2\n" + dump(1) + "clock -" + tenYears +
        "\nseconds 3\n" + dump(2) +
        // 3: a pause stores a moment of the past; 4: twenty years forward while playing.
        "pause\nframes 2\nresume\nseconds 1\n" + dump(3) + "clock +" + tenYears + "\nclock +" +
        tenYears + "\nseconds 3\n" + dump(4) +
        // 5: a start after the twenty years spent playing; 6: its few seconds collected.
        "restart\nseconds 2\n" + dump(5) + kCollect + "seconds 2\n" + dump(6) +
        // 7: twenty years back again, then a start.
        "clock -" + tenYears + "\nclock -" + tenYears + "\nrestart\nseconds 2\n" + dump(7) +
        kCollect + "seconds 6\n";
    BoardRun run =
        RunBoard(dir, "play", script, dir / "save.db", {"--utc", Utc(yard.dump).ToText()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<nlohmann::json> d;
    for (int n = 1; n <= 7; ++n) {
        d.push_back(nlohmann::json::parse(
            ScratchFolder::Read(dir / ("d" + std::to_string(n) + ".json")), nullptr, false));
    }
    d.push_back(run.dump);
    for (size_t i = 0; i < d.size(); ++i) {
        ExpectSane(d[i], "dump " + std::to_string(i + 1));
    }
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    for (size_t i = 1; i < d.size(); ++i) {
        EXPECT_GE(Coins(d[i]), Coins(d[i - 1])) << "between dump " << i << " and " << i + 1;
    }
    // Years passing while the board is played pay laps only, by the frames.
    EXPECT_LE(Coins(d[3]) - Coins(d[0]), LapAllowance(profit, 8));
    // Neither start counts the jumps as an absence: the pause on leaving stored the moment.
    for (int start : {4, 6}) {
        EXPECT_LE(Revenue(d[static_cast<size_t>(start)]), profit * kLoadingSlack)
            << "dump " << start + 1 << ": " << d[static_cast<size_t>(start)]["offline"];
        DateTime online;
        ASSERT_TRUE(DateTime::TryParse(
            d[static_cast<size_t>(start)]["prefs"]["PlayerTimeOnline"].get<std::string>(), online));
        EXPECT_LE(online, Utc(d[static_cast<size_t>(start)]));
    }
    EXPECT_LE(Coins(d[5]) - Coins(d[4]), Revenue(d[4]) + LapAllowance(profit, 2));

    // The speed-up stock follows play, not the clock: it ran through every jump and ended.
    const nlohmann::json& first = d[0]["speedUp"];
    EXPECT_TRUE(first["running"].get<bool>()) << first;
    EXPECT_GT(first["secondsLeft"].get<int>(), 0) << first;
    for (size_t i = 1; i < d.size(); ++i) {
        EXPECT_LE(d[i]["speedUp"]["secondsLeft"].get<int>(),
                  d[i - 1]["speedUp"]["secondsLeft"].get<int>())
            << "between dump " << i << " and " << i + 1;
    }
    const int usedAcrossTheJump =
        d[0]["speedUp"]["secondsLeft"].get<int>() - d[1]["speedUp"]["secondsLeft"].get<int>();
    EXPECT_GE(usedAcrossTheJump, 2);
    EXPECT_LE(usedAcrossTheJump, 4);
    EXPECT_EQ(d.back()["speedUp"]["secondsLeft"], 0);
    EXPECT_FALSE(d.back()["speedUp"]["running"].get<bool>());

    SaveContents save = InspectSave(dir / "save.db", dir / "inspect");
    EXPECT_EQ(save.integrity, "ok");
    EXPECT_TRUE(BrokenRules(save, CarLevels()).empty())
        << JoinLines(BrokenRules(save, CarLevels()));
}

// The offer of an absence left open while the cars run on: the laps pay the time played,
// so the next start may pay the offer still owed and the time away after leaving, but not
// the time played again.
TEST(ClockJump, AnOfferLeftOpenIsNotPaidAgainForTheTimePlayed) {
    ScratchFolder dir;
    const Yard yard = MakeYard(dir);
    ASSERT_TRUE(yard.errors.empty()) << yard.errors;
    const double profit = Profit(yard.dump);
    // An hour away; the offer is shown and left open while ten hours are played.
    BoardRun open =
        RunBoard(dir, "open",
                 "seconds 2\ndump " + dir / "offer.json\n" + "seconds 2\nclock +36000\nseconds 2\n",
                 dir / "save.db", {"--utc", Shifted(Utc(yard.dump), kHour)});
    ASSERT_EQ(open.exitCode, 0) << open.errors;
    const nlohmann::json offer =
        nlohmann::json::parse(ScratchFolder::Read(dir / "offer.json"), nullptr, false);
    ASSERT_TRUE(offer["offline"]["shown"].get<bool>()) << offer["offline"];
    // Back at once.
    BoardRun back =
        RunBoard(dir, "back", "seconds 2\n", dir / "save.db", {"--utc", Utc(open.dump).ToText()});
    ASSERT_EQ(back.exitCode, 0) << back.errors;
    EXPECT_LE(Revenue(back.dump), Revenue(offer) * 1.01 + profit * kLoadingSlack)
        << "offered after an hour: " << offer["offline"]["revenue"]
        << "; offered again: " << back.dump["offline"]["revenue"];
}

}  // namespace
