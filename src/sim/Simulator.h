// Simulator: a balance bot that plays the real game headless, through the same board,
// controls and save as every scripted run, for a number of hours of play time. It records
// a row per minute (ProgressCsv), the moment each car level is first reached and every
// purchase, and writes progress.csv and progress.png.
//
// Frames that act (a gesture, a press) are the normal 1/60 s; while the bot waits for
// coins, frames are `waitStep` long (1/60 s unless asked otherwise: longer frames change the
// game's random stream, which the effects draw from every frame).

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/ProgressCsv.h"
#include "sim/SimBoard.h"
#include "sim/SimChallengePlayer.h"

struct LaunchOptions;
class SimStrategy;

struct SimulatorSettings {
    double hours = 24.0;
    std::string strategy = "steady";
    std::uint64_t seed = 1;
    std::string outDir = ".";
    std::string ads;               // empty: "ready" for a strategy that watches them, else "none"
    double waitStep = 1.0 / 60.0;  // Simulator::DefaultWaitStep
    // Asks the strategy every frame instead of sleeping through its quiet times. Sleeping is
    // faster; the command line sleeps for the strategies where it decides exactly alike
    // (SleepsThroughQuiet), and asking stays the default here.
    bool askEveryFrame = true;
    bool progressBar = false;
};

class Simulator {
public:
    static constexpr double ActionStep = 1.0 / 60.0;
    // The normal frame. Longer waits, measured against it over a day of steady and casual
    // play (fixed waits of 1/30 to 0.25 s, and long waits only deep in a quiet that still
    // ended on its own frame), moved the worst car level's time by 3-21 %: a lap's coins landing
    // a frame later send the game's one random stream another way (where the next car starts
    // on the track, whether a merge offers the super merge), as far as another seed does.
    static constexpr double DefaultWaitStep = ActionStep;

    explicit Simulator(SimulatorSettings settings);

    // Plays the hours. False with a message when the game could not start.
    bool Run(std::string& error);
    bool WriteOutputs(std::string& error) const;
    // Time to each car level against the designer's intent, the misses named.
    std::string Summary() const;

    const std::vector<ProgressRow>& Rows() const { return _Rows; }
    // Play seconds at which each car level was first the best.
    const std::map<int, double>& CarLevelTimes() const { return _CarLevelTimes; }
    const std::vector<SimPurchase>& Purchases() const { return _Purchases; }
    // The challenges the strategy played, and its own lines for the summary.
    const std::vector<SimChallengeVisit>& ChallengeVisits() const { return _ChallengeVisits; }

    // One decision of the strategy, or the absence it asks for, or (when it does nothing)
    // wait frames: one when asking every frame, else through its quiet time.
    static void Play(SimBoard& board, SimStrategy& strategy, double end, bool askEveryFrame);
    // The strategies whose quiet times decide exactly as asking every frame; the command
    // line sleeps through them.
    static bool SleepsThroughQuiet(const std::string& strategy);

    // `lapyard --simulate`: runs, writes, prints the summary. The process exit code.
    static int RunCommandLine(const LaunchOptions& options);
    // `lapyard --plot-spread OUT CSV…`: merges runs into one picture with their spread.
    static int PlotSpread(const std::string& out, const std::vector<std::string>& csvs);

private:
    struct QuietWatch;
    void OnFrame(SimBoard& board);
    void RecordMinute(SimBoard& board, long long minute);
    void DrawProgressBar(double playSeconds) const;

    SimulatorSettings _Settings;
    std::vector<ProgressRow> _Rows;
    std::map<int, double> _CarLevelTimes;
    std::vector<SimPurchase> _Purchases;
    std::vector<SimChallengeVisit> _ChallengeVisits;
    std::string _StrategyReport;
    std::size_t _PurchasesRecorded = 0;
    std::string _NewLevelsThisMinute;
    long long _NextMinute = 1;
    int _BestSeen = 0;
    mutable int _LastPercent = -1;
};
