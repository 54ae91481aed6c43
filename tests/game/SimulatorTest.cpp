// The balance bot: repeatable records, the bound on its wait step, the record's columns,
// what each strategy does, and the intent bands it is judged by.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/host/LaunchOptions.h"
#include "sim/BalanceIntent.h"
#include "sim/ProgressCsv.h"
#include "sim/Simulator.h"
#include "swing/GameVariables.h"

namespace {

// Everything the tests read from one run, held by value because the simulator it comes from is a
// local of Simulate and is gone once that returns.
struct SimRun {
    std::vector<ProgressRow> rows;
    // Keyed by car level. The value is in seconds of play, which is why the record test divides it
    // by 60 to find the row of the minute.
    std::map<int, double> carLevelTimes;
    std::vector<SimPurchase> purchases;
};

// Plays one run to its end and gathers its records. A failed run is only reported with EXPECT, so
// the caller still gets a SimRun, which may hold too few rows. Check the sizes before reading
// front(), back() or an index.
SimRun Simulate(const std::string& strategy, double minutes, double waitStep,
                std::uint64_t seed = 1, bool askEveryFrame = false) {
    SimulatorSettings settings;
    // The settings take hours while the tests think in minutes: 8 minutes go in as 8 / 60, about
    // 0.133.
    settings.hours = minutes / 60.0;
    settings.strategy = strategy;
    settings.seed = seed;
    settings.waitStep = waitStep;
    settings.askEveryFrame = askEveryFrame;
    Simulator simulator(settings);
    std::string error;
    EXPECT_TRUE(simulator.Run(error)) << error;
    return {simulator.Rows(), simulator.CarLevelTimes(), simulator.Purchases()};
}

// Joins the rows as the record's own text, one line per row, so two runs can be compared in one
// check. Equal means equal as Format prints it; a difference too small for Format to print does
// not show.
std::string Csv(const std::vector<ProgressRow>& rows) {
    std::string text;
    for (const ProgressRow& row : rows) {
        text += ProgressCsv::Format(row) + "\n";
    }
    return text;
}

// ---- Repeatable ----------------------------------------------------------------------------

TEST(SimulatorRun, TheSameSeedWritesTheSameRecord) {
    const SimRun first = Simulate("steady", 8.0, Simulator::DefaultWaitStep);
    // Both runs share one process, so anything the first leaves behind that changes play would
    // show up as different text.
    const SimRun second = Simulate("steady", 8.0, Simulator::DefaultWaitStep);
    // ASSERT, because the checks below read back(), which needs at least one row.
    ASSERT_EQ(first.rows.size(), 8u);
    EXPECT_EQ(Csv(first.rows), Csv(second.rows));
    // And the run really played: cars were bought and merged up.
    EXPECT_GT(first.rows.back().purchasesTotal, 5);
    EXPECT_GE(first.rows.back().bestCarLevel, 5);
}

// ---- The wait step -------------------------------------------------------------------------

TEST(SimulatorOptions, TheWaitStepIsBoundedOnTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // The accepted 0.25 and the refused 0.3 hold the step's upper limit between them, and 0 is
    // refused at the other end. The length of the run must be a number above 0, and the plot
    // option needs input files after its output file.
    const std::vector<Case> cases{
        {{"--simulate", "24"}, true},
        {{"--simulate", "0.5", "--strategy", "idle", "--seed", "3", "--out", "x"}, true},
        {{"--simulate", "1", "--simulate-step", "0.25"}, true},
        {{"--simulate", "1", "--simulate-step", "0.3"}, false},
        {{"--simulate", "1", "--simulate-step", "0"}, false},
        {{"--simulate", "0"}, false},
        {{"--simulate", "-2"}, false},
        {{"--simulate", "lots"}, false},
        {{"--simulate"}, false},
        {{"--simulate", "1", "--strategy", "lazy"}, false},
        {{"--plot-spread", "out.png"}, false},
        {{"--plot-spread", "out.png", "a.csv", "b.csv"}, true},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that neither a parsed value nor an error text carries over into
        // the next one.
        LaunchOptions options;
        std::string error;
        // The result and the error text have to agree: a text with each refusal, none with a
        // success.
        EXPECT_EQ(LaunchOptions::Parse(c.args, options, error), c.ok) << c.args[0] << " " << error;
        if (c.ok) {
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    LaunchOptions options;
    std::string error;
    // The list of inputs has to end at the next option: "--seed" and "2" must not be taken for two
    // more files, and the 2 must still arrive as the seed.
    ASSERT_TRUE(LaunchOptions::Parse({"--plot-spread", "o.png", "a.csv", "b.csv", "--seed", "2"},
                                     options, error));
    EXPECT_EQ(options.plotSpreadInputs, (std::vector<std::string>{"a.csv", "b.csv"}));
    EXPECT_EQ(options.seed, 2u);
}

// ---- The record ----------------------------------------------------------------------------

TEST(ProgressRecord, ColumnsAndRoundTrip) {
    // The names and their order are compared as exact text. A new or moved column has to be
    // changed here, in Format and in Read together.
    EXPECT_EQ(ProgressCsv::Header(),
              "minute,coins,profit_per_second,best_car_level,player_level,diamonds,coca,"
              "purchases_total,purchases,new_car_levels");
    // The numbers all differ from each other, so a column swapped on only one side, writing or
    // reading, changes the text compared below.
    ProgressRow row;
    row.minute = 7;
    // Far above what a 64-bit integer holds (about 9.2e18), so the coins must be written and read
    // as floating point.
    row.coins = 1.5e42;
    row.profitPerSecond = 12.25;
    row.bestCarLevel = 9;
    row.playerLevel = 11;
    row.diamonds = 3;
    row.coca = 0;
    row.purchasesTotal = 40;
    row.purchases = "7 8s";
    // A level, "@" and its time. Taken as seconds, 412.50 / 60 is 6.875, which falls in the
    // seventh minute and so agrees with the row's minute of 7.
    row.newCarLevels = "9@412.50";
    const auto dir = std::filesystem::temp_directory_path() / "lapyard-sim-csv";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "progress.csv").string();
    std::string error;
    // The default row ends in two empty text columns, which must be read back as empty and not as
    // missing.
    ASSERT_TRUE(ProgressCsv::Write(path, {row, ProgressRow{}}, error)) << error;
    std::vector<ProgressRow> back;
    ASSERT_TRUE(ProgressCsv::Read(path, back, error)) << error;
    ASSERT_EQ(back.size(), 2u);
    // Comparing the formatted lines covers all ten columns in one check.
    EXPECT_EQ(ProgressCsv::Format(back[0]), ProgressCsv::Format(row));
    EXPECT_DOUBLE_EQ(back[0].coins, 1.5e42);
    EXPECT_EQ(back[1].purchases, "");
}

TEST(ProgressRecord, AMalformedFileIsRefusedNamingTheLine) {
    const auto dir = std::filesystem::temp_directory_path() / "lapyard-sim-csv";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "broken.csv").string();
    std::ofstream(path) << ProgressCsv::Header() << "\n"
                        << "1,5000,0,1,1,0,0,0,,\n"
                        << "2,lots,0,1,1,0,0,0,,\n";
    std::vector<ProgressRow> rows;
    std::string error;
    EXPECT_FALSE(ProgressCsv::Read(path, rows, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    std::ofstream(path) << "a,b\n";
    EXPECT_FALSE(ProgressCsv::Read(path, rows, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

// Every minute has its row, and the moments of new car levels are in the minute they fell.
TEST(ProgressRecord, OneRowPerMinuteWithTheNewLevelsInTheirMinute) {
    const SimRun run = Simulate("steady", 5.0, Simulator::DefaultWaitStep);
    ASSERT_EQ(run.rows.size(), 5u);
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        // Minutes count from 1 and the index from 0.
        EXPECT_EQ(run.rows[i].minute, static_cast<long long>(i + 1));
    }
    for (const auto& [level, at] : run.carLevelTimes) {
        // Cutting off the fraction gives the row's index: 59.9 s is index 0, the row of minute 1,
        // and 60.0 s is index 1, the row of minute 2.
        const auto minute = static_cast<std::size_t>(at / 60.0);
        ASSERT_LT(minute, run.rows.size());
        // The "@" closes the number, so level 1 is not found in an entry such as "12@".
        EXPECT_NE(run.rows[minute].newCarLevels.find(std::to_string(level) + "@"),
                  std::string::npos)
            << "car " << level << " at " << at;
    }
}

// ---- Strategies ----------------------------------------------------------------------------

TEST(SimulatorStrategy, IdleOnlyCollects) {
    const SimRun run = Simulate("idle", 3.0, Simulator::DefaultWaitStep);
    ASSERT_EQ(run.rows.size(), 3u);
    EXPECT_TRUE(run.purchases.empty());
    for (const ProgressRow& row : run.rows) {
        EXPECT_EQ(row.purchasesTotal, 0);
        // Nothing runs on the track, so nothing is earned or spent.
        EXPECT_EQ(row.profitPerSecond, 0.0);
        EXPECT_EQ(row.coins, run.rows.front().coins);
    }
}

TEST(SimulatorStrategy, SteadyBuysMergesAndRuns) {
    const SimRun run = Simulate("steady", 3.0, Simulator::DefaultWaitStep);
    ASSERT_FALSE(run.purchases.empty());
    EXPECT_GT(run.rows.back().profitPerSecond, 0.0);
    EXPECT_GE(run.rows.back().bestCarLevel, 5);
}

// ---- Greedy plays the challenges -----------------------------------------------------------

// Long enough for one turn of each challenge (one every ten minutes of play, from minute 10).
class GreedyChallenges : public ::testing::Test {
protected:
    // Turns at minutes 10, 20 and 30 leave the third challenge two minutes to be played and handed
    // back.
    static constexpr double kMinutes = 32.0;

    struct GreedyRun {
        std::string csv;
        std::vector<SimChallengeVisit> visits;
    };
    static GreedyRun Run() {
        // A run of its own process starts the swing's variables from the save; so does each
        // run here.
        GameVariables::Reset();
        SimulatorSettings settings;
        settings.hours = kMinutes / 60.0;
        settings.strategy = "greedy";
        settings.seed = 1;
        Simulator simulator(settings);
        std::string error;
        EXPECT_TRUE(simulator.Run(error)) << error;
        return {Csv(simulator.Rows()), simulator.ChallengeVisits()};
    }
    // The long run is played once, on the first call, and shared by the tests of this fixture.
    // They may only read it. It lives until the program ends, so the pointers Find returns into it
    // stay valid.
    static const GreedyRun& First() {
        static const GreedyRun run = Run();
        return run;
    }
    // The first visit to the given challenge, or null if the run never got there; callers check
    // for null before they read it.
    static const SimChallengeVisit* Find(SimChallengeVisit::Challenge c) {
        for (const SimChallengeVisit& v : First().visits) {
            if (v.challenge == c) {
                return &v;
            }
        }
        return nullptr;
    }
};

TEST_F(GreedyChallenges, EachChallengeIsPlayedFromTheBoardAndTheBoardIsBackAfterwards) {
    using C = SimChallengeVisit::Challenge;
    // Three visits in all, and the loop finds one of each kind, so no challenge was visited twice.
    ASSERT_EQ(First().visits.size(), 3u);
    for (C c : {C::Swing, C::Zigzag, C::Race}) {
        const SimChallengeVisit* visit = Find(c);
        ASSERT_NE(visit, nullptr) << SimChallengeVisit::Name(c);
        EXPECT_TRUE(visit->played) << SimChallengeVisit::Name(c);
        EXPECT_TRUE(visit->back) << SimChallengeVisit::Name(c);
        EXPECT_GT(visit->score, 0) << SimChallengeVisit::Name(c);
    }
}

// The wins reach the board's balance through its own collection: what the challenge left
// waiting is on the balance once the board is up again (nothing is spent in between).
TEST_F(GreedyChallenges, TheHandBackIsCreditedOnTheBoard) {
    using C = SimChallengeVisit::Challenge;
    for (C c : {C::Zigzag, C::Race}) {
        const SimChallengeVisit* visit = Find(c);
        ASSERT_NE(visit, nullptr);
        // The coin checks below mean nothing after a loss, so a change of balance that makes seed
        // 1 lose stops the test here.
        ASSERT_TRUE(visit->won) << SimChallengeVisit::Name(c) << " this seed's run wins";
        EXPECT_GT(visit->coins, 0.0) << SimChallengeVisit::Name(c);
        // The margin is relative, one part in a million, because adding to a large double balance
        // rounds. A gain above the challenge's coins is accepted.
        EXPECT_GE(visit->boardGain, visit->coins * (1.0 - 1e-6)) << SimChallengeVisit::Name(c);
    }
    // The swing's flight earns the board's multiplier window, tripled by the advertisement
    // up to the longest the board honours, and its gems come back as diamonds.
    const SimChallengeVisit* swing = Find(C::Swing);
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->flightSeconds, 120);
    EXPECT_GT(swing->diamonds, 0);
}

// The constructor takes any name; it is Run that refuses it and names it in the error. This covers
// settings filled in by code, which do not pass through the command line's own check.
TEST(SimulatorStrategy, AnUnknownStrategyIsRefused) {
    SimulatorSettings settings;
    settings.strategy = "lazy";
    Simulator simulator(settings);
    std::string error;
    EXPECT_FALSE(simulator.Run(error));
    EXPECT_NE(error.find("lazy"), std::string::npos);
}

// ---- The intent ----------------------------------------------------------------------------

TEST(BalanceIntentBands, MissFactorOutsideTheBand) {
    const IntentBand* ten = BalanceIntent::Find(10);
    ASSERT_NE(ten, nullptr);
    struct Case {
        double seconds;
        double factor;
    };
    // The band of car 10 runs from 600 to 1200 seconds, both ends included, and gives 1 inside.
    // Below it the factor is 600 / 300 = 2; above it 2400 / 1200 = 2 and 3600 / 1200 = 3.
    for (const Case c : {Case{600, 1.0}, Case{900, 1.0}, Case{1200, 1.0}, Case{300, 2.0},
                         Case{2400, 2.0}, Case{3600, 3.0}}) {
        EXPECT_DOUBLE_EQ(BalanceIntent::MissFactor(*ten, c.seconds), c.factor) << c.seconds;
    }
    // A level without a band gives null and not the nearest band.
    EXPECT_EQ(BalanceIntent::Find(11), nullptr);
    EXPECT_EQ(BalanceIntent::Bands().size(), 8u);
}

}  // namespace
