/*
 * Plays a named strategy through a headless game session for a set number of play hours and
 * records how the car levels come along. Run starts the session and calls Play until the time is
 * up; Play lets the strategy stay away, act or wait, while the board's frame callback, OnFrame,
 * notes new car levels and closes each full minute with a row. WriteOutputs and Summary read what
 * those frames collected, so they come after a Run that succeeded.
 */
#include "sim/Simulator.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/GameStartup.h"
#include "app/host/GameHost.h"
#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "base/PixelCanvas.h"
#include "board/GameManager.h"
#include "sim/BalanceIntent.h"
#include "sim/ProgressPlot.h"
#include "sim/SimStrategy.h"

namespace {
// The loading screen and the board's start.
constexpr int kLongestStart = 900;

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", s);
    return text;
}

// Picks the unit by size: 1800 s prints as "30.0 min", 5400 s as "1.50 h", and 172800 s, exactly
// two days, as "2.00 d".
std::string Duration(double s) {
    char text[32];
    if (s < 3600.0) {
        std::snprintf(text, sizeof(text), "%.1f min", s / 60.0);
    } else if (s < 2.0 * 86400.0) {
        std::snprintf(text, sizeof(text), "%.2f h", s / 3600.0);
    } else {
        std::snprintf(text, sizeof(text), "%.2f d", s / 86400.0);
    }
    return text;
}
}  // namespace

// What a strategy reacts to besides the coins, as it stood when a quiet began.
struct Simulator::QuietWatch {
    bool touchBox = false;
    bool freeOffer = false;
    bool panel = false;
    bool ready = false;
    int playerLevel = 0;
    int bestCar = 0;
    int freeCells = 0;
    int offerLevel = 0;
    double offerPrice = 0.0;

    static QuietWatch Of(const SimBoard& board) {
        QuietWatch w;
        w.touchBox = board.TouchBoxReady();
        w.freeOffer = board.FreeOfferOn();
        w.panel = board.HasOpenPanel();
        w.ready = board.IsReady();
        w.playerLevel = SimBoard::PlayerLevel();
        w.bestCar = SimBoard::BestCarLevel();
        w.freeCells = board.FreeCells();
        // A cheaper car (a discount, the button's next level) is bought below the coins
        // the quiet waits for.
        const SimOffer offer = board.CheapestOffer();
        w.offerLevel = offer.valid ? offer.level : 0;
        w.offerPrice = offer.valid ? offer.price : 0.0;
        return w;
    }
    bool operator==(const QuietWatch&) const = default;
};

Simulator::Simulator(SimulatorSettings settings) : _Settings(std::move(settings)) {}

// The strategy is made first because the advertisement option depends on it; an unknown name
// therefore fails before a platform is created.
bool Simulator::Run(std::string& error) {
    std::unique_ptr<SimStrategy> strategy = SimStrategy::Create(_Settings.strategy);
    if (!strategy) {
        error = "unknown strategy \"" + _Settings.strategy + "\"";
        return false;
    }
    LaunchOptions options;
    options.headless = true;
    options.seed = _Settings.seed;
    options.pastTutorial = true;
    options.logLevel = LogLevel::Error;
    options.ads =
        !_Settings.ads.empty() ? _Settings.ads : (strategy->WatchesAds() ? "ready" : "none");
    auto platform = Platform::Create(options, error);
    if (!platform) {
        return false;
    }
    GameHost host(*platform, options);
    GameStartup::Extend(host, nullptr);
    if (!host.StartSession(error)) {
        return false;
    }
    SimBoard* current = nullptr;
    // The callback needs the board that is still being built, so it reaches it through `current`,
    // set on the next line; no frame may run before that.
    SimBoard board(host, _Settings.waitStep, [this, &current](double) { OnFrame(*current); });
    current = &board;
    // The passes are bounded so that a board that never gets ready ends in an error instead of an
    // endless loop.
    for (int i = 0; i < kLongestStart && !board.IsReady(); ++i) {
        board.ActionFrame();
        board.CloseOpenPanel();
    }
    if (!board.IsReady()) {
        error = "the board did not open";
        return false;
    }
    const double end = _Settings.hours * 3600.0;
    while (board.PlaySeconds() < end) {
        Play(board, *strategy, end, _Settings.askEveryFrame);
    }
    if (_Settings.progressBar) {
        std::fprintf(stderr, "\n");
    }
    _ChallengeVisits = strategy->ChallengeVisits();
    _StrategyReport = strategy->Report();
    host.EndSession();
    return true;
}

void Simulator::Play(SimBoard& board, SimStrategy& strategy, double end, bool askEveryFrame) {
    // Capped at the play time left: an absence of 8 h asked for with 1 h to go lasts 3600 s.
    const double away =
        std::min(strategy.AbsenceDue(board.PlaySeconds()), end - board.PlaySeconds());
    if (away > 0.0) {
        board.Absence(away);
        return;
    }
    if (strategy.Act(board)) {
        return;
    }
    // An empty SimQuiet has 0 seconds and 0 coins, so `until` is already now and the loop below
    // stops after its one frame.
    const SimQuiet quiet = askEveryFrame ? SimQuiet{} : strategy.Quiet(board);
    const double until = std::min(board.PlaySeconds() + quiet.seconds, end);
    // Anything a strategy reacts to besides the coins ends the quiet at once, and so does
    // the end of a session: the player leaves on the frame asking would have left.
    const QuietWatch watch = QuietWatch::Of(board);
    // The frame comes before the tests so that even an empty quiet moves play time on towards the
    // end Run waits for. The coin target may be infinity, as steady gives without a valid offer;
    // then only the other tests end the wait.
    do {
        board.WaitFrame();
    } while (board.PlaySeconds() < until && SimBoard::Coins() < quiet.coins &&
             strategy.AbsenceDue(board.PlaySeconds()) <= 0.0 && QuietWatch::Of(board) == watch);
}

bool Simulator::SleepsThroughQuiet(const std::string& strategy) {
    // Their quiet times are known to decide exactly as asking every frame (tested); the
    // others are asked every frame.
    return strategy == "steady" || strategy == "casual" || strategy == "idle";
}

// Car levels are noted before minutes are closed, so a level reached on the frame that crosses a
// minute lands in that minute's row.
void Simulator::OnFrame(SimBoard& board) {
    const int best = SimBoard::BestCarLevel();
    if (best > _BestSeen) {
        for (int level = _BestSeen + 1; level <= best; ++level) {
            _CarLevelTimes[level] = board.PlaySeconds();
            _NewLevelsThisMinute += (_NewLevelsThisMinute.empty() ? "" : " ") +
                                    std::to_string(level) + "@" + Seconds(board.PlaySeconds());
        }
        _BestSeen = best;
    }
    // A loop, since play time may have passed several minutes: going from 119 s to 300 s writes
    // rows 2 to 5, all with the state of this moment. The first of them takes the pending
    // purchases and new levels.
    while (board.PlaySeconds() >= static_cast<double>(_NextMinute) * 60.0) {
        RecordMinute(board, _NextMinute);
        ++_NextMinute;
    }
    if (_Settings.progressBar) {
        DrawProgressBar(board.PlaySeconds());
    }
}

void Simulator::RecordMinute(SimBoard& board, long long minute) {
    ProgressRow row;
    row.minute = minute;
    row.coins = SimBoard::Coins();
    row.profitPerSecond = SimBoard::ProfitPerSecond();
    row.bestCarLevel = SimBoard::BestCarLevel();
    row.playerLevel = SimBoard::PlayerLevel();
    row.diamonds = SimBoard::Diamonds();
    row.coca = SimBoard::Coca();
    row.purchasesTotal = SimBoard::PurchaseCount();
    const auto& bought = board.Purchases();
    // The index lives on between rows, so a purchase enters just one of them. In the row's text "3
    // 5s" is a level 3, then a level 5 from the shop.
    for (; _PurchasesRecorded < bought.size(); ++_PurchasesRecorded) {
        const SimPurchase& p = bought[_PurchasesRecorded];
        _Purchases.push_back(p);
        row.purchases +=
            (row.purchases.empty() ? "" : " ") + std::to_string(p.level) + (p.shop ? "s" : "");
    }
    row.newCarLevels = std::move(_NewLevelsThisMinute);
    // A moved-from string has no promised content, and OnFrame tests this one for empty to place
    // its separator, so it is cleared outright.
    _NewLevelsThisMinute.clear();
    _Rows.push_back(std::move(row));
}

void Simulator::DrawProgressBar(double playSeconds) const {
    constexpr int kWidth = 40;
    // The last frame can pass the end; the clamp keeps `filled` within 0 to 40, since a negative
    // count of spaces would become a huge string length.
    const double share = std::clamp(playSeconds / (_Settings.hours * 3600.0), 0.0, 1.0);
    const int percent = static_cast<int>(share * 100.0);
    if (percent == _LastPercent) {
        return;
    }
    _LastPercent = percent;
    const int filled = static_cast<int>(share * kWidth);
    std::fprintf(stderr, "\r[%s%s] %3d%%  %s  car %d", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), percent, Duration(playSeconds).c_str(),
                 _BestSeen);
    std::fflush(stderr);
}

bool Simulator::WriteOutputs(std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(_Settings.outDir, ec);
    const std::filesystem::path dir(_Settings.outDir);
    if (!ProgressCsv::Write((dir / "progress.csv").string(), _Rows, error)) {
        return false;
    }
    return ProgressPlot::Save(ProgressPlot::Draw(_Rows), (dir / "progress.png").string(), error);
}

// Two passes: the levels reached, in rising order from the map, then the bands whose level never
// came. Both feed `misses`, which the closing line names.
std::string Simulator::Summary() const {
    std::string out = "strategy " + _Settings.strategy + ", seed " +
                      std::to_string(_Settings.seed) + ", " + Duration(_Settings.hours * 3600.0) +
                      " of play, " + std::to_string(_Purchases.size()) + " cars bought\n";
    out += "car  reached        intent            player  miss\n";
    std::vector<int> misses;
    for (const auto& [level, at] : _CarLevelTimes) {
        const IntentBand* band = BalanceIntent::Find(level);
        char line[160];
        if (!band) {
            std::snprintf(line, sizeof(line), "%3d  %-13s\n", level, Duration(at).c_str());
            out += line;
            continue;
        }
        const double miss = BalanceIntent::MissFactor(*band, at);
        if (miss > 1.0) {
            misses.push_back(level);
        }
        std::snprintf(line, sizeof(line), "%3d  %-13s  %-16s  %2d      %s\n", level,
                      Duration(at).c_str(), band->text.c_str(), band->playerLevel,
                      miss > 1.0 ? ("x" + Seconds(miss)).c_str() : "in band");
        out += line;
    }
    for (const IntentBand& band : BalanceIntent::Bands()) {
        // An unreached level is a miss only if its band closes before the run ends: in a 24 h run
        // (86400 s) a band up to 80000 s counts, one up to 90000 s does not.
        if (!_CarLevelTimes.count(band.carLevel) && band.toSeconds < _Settings.hours * 3600.0) {
            misses.push_back(band.carLevel);
            out += "car " + std::to_string(band.carLevel) + " not reached (intent " + band.text +
                   ")\n";
        }
    }
    out += "levels outside the intent:";
    for (int level : misses) {
        out += " " + std::to_string(level);
    }
    out += misses.empty() ? " none\n" : "\n";
    return out + _StrategyReport;
}

// The caller must have set simulateHours. The bar and errors go to stderr and the summary to
// stdout, so the summary can be redirected by itself.
int Simulator::RunCommandLine(const LaunchOptions& options) {
    SimulatorSettings settings;
    settings.hours = *options.simulateHours;
    settings.strategy = options.strategy;
    settings.seed = options.seed.value_or(1);
    settings.outDir = options.outDir;
    settings.ads = options.ads;
    settings.waitStep = options.simulateStep.value_or(DefaultWaitStep);
    settings.askEveryFrame = !SleepsThroughQuiet(settings.strategy);
    settings.progressBar = true;
    Simulator simulator(settings);
    std::string error;
    if (!simulator.Run(error) || !simulator.WriteOutputs(error)) {
        std::fprintf(stderr, "lapyard: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s", simulator.Summary().c_str());
    return 0;
}

// One csv that cannot be read ends this with exit code 1 before a picture is drawn, so no run is
// left out silently.
int Simulator::PlotSpread(const std::string& out, const std::vector<std::string>& csvs) {
    std::vector<std::vector<ProgressRow>> runs;
    std::string error;
    for (const std::string& path : csvs) {
        std::vector<ProgressRow> rows;
        if (!ProgressCsv::Read(path, rows, error)) {
            std::fprintf(stderr, "lapyard: %s\n", error.c_str());
            return 1;
        }
        runs.push_back(std::move(rows));
    }
    if (!ProgressPlot::Save(ProgressPlot::DrawSpread(runs), out, error)) {
        std::fprintf(stderr, "lapyard: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
