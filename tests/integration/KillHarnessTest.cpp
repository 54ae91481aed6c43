// The kill harness: busy sessions of the real game (cars placed, merged, moved, sent to the
// track and called back, laps paying, time passing, panels opened, restarts) killed with
// SIGKILL at a random moment, as a phone kills an app in the background. After every kill
// the save must pass SQLite's integrity check, keep the game's rules (see BrokenRules) and
// load in the game again, board and track as stored.
//
// LAPYARD_KILLS=N runs N kills instead of the default; LAPYARD_KILL_SEED=S picks another
// seeded series. A failing kill keeps its folder (script, save, logs) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameChild.h"
#include "SaveInspection.h"

namespace {

constexpr int kDefaultKills = 50;
constexpr std::uint64_t kDefaultSeed = 20260101;
// Sessions on one save before the harness starts a fresh one: later sessions start from a
// save that was killed before.
constexpr int kChainLength = 5;
// Most kills fall while the board is played: up to this long after the session reached it.
constexpr int kLatestKillInPlayMs = 1500;
// The others fall in the start-up and the loading, this long after the start at most.
constexpr int kStartUpKillPercent = 15;
constexpr int kLatestStartUpKillMs = 800;
// How long a session may take to reach the board before the harness gives up on it.
constexpr int kReadyTimeoutMs = 60000;
// Steps of a session: enough that every session is still busy when it is killed.
constexpr int kSessionSteps = 20000;
// A level with a board of many cells and several places on the track.
constexpr int kPlayerLevel = 16;
constexpr int kTopStartLevel = 4;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return end != text && *end == '\0' ? value : fallback;
}

int Workers() {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp(cores / 2, 2u, 8u));
}

// Runs job(i) for i in [0, count) on a few threads.
template <typename Job>
void ParallelFor(int count, const Job& job) {
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < std::min(Workers(), count); ++w) {
        threads.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                job(i);
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
}

struct Cell {
    int column = 0;
    int row = 0;
    std::string Key(const char* prefix) const {
        return prefix + std::to_string(column) + "-" + std::to_string(row);
    }
};

// What the harness learns of the game before killing it: the cells in play at its level
// and the controls a player can press without leaving the board.
struct Yard {
    std::vector<Cell> cells;
    std::vector<std::string> controls;
    std::string problem;
};

const char* kStartAtLevel =
    "set-pref int PlayerLevel 16\n"
    "restart\n"
    "seconds 2\n";

// A challenge launch leaves the board once its loading screen is done, which may take
// longer than a probe waits; in the saved-games panel a random tap can restore a kept
// copy, which starts the game again on another save: the sessions never press them.
bool LeavesTheBoard(const std::string& name) {
    static const std::set<std::string> launches = {"GameManager.OpenChallengeMode",
                                                   "GameManager.OpenMode1", "GameManager.OpenMode3",
                                                   "UISettingManager.OpenSavedGames"};
    return launches.count(name) > 0;
}

std::vector<std::string> PressableControls(const nlohmann::json& dump) {
    std::vector<std::string> names;
    if (!dump.is_object() || !dump.contains("ui") || !dump["ui"].is_array()) {
        return names;
    }
    for (const auto& widget : dump["ui"]) {
        const std::string kind = widget.value("kind", "");
        const std::string name = widget.value("name", "");
        if ((kind == "button" || kind == "toggle") && widget.value("interactable", false) &&
            !LeavesTheBoard(name)) {
            names.push_back(name);
        }
    }
    return names;
}

// A press is kept for the sessions when, after it (and the presses that lead to it), the
// game still runs and still shows the board.
Yard LearnYard() {
    Yard yard;
    ScratchFolder dir;
    BoardRun first = RunBoard(dir, "probe", kStartAtLevel, dir / "save.db");
    if (first.exitCode != 0 || !first.dump.is_object() || first.dump["scene"] != "Scene-Dev") {
        yard.problem = "the game did not reach the board: " + first.errors;
        return yard;
    }
    for (const auto& cell : BoardCells(first.dump)) {
        if (cell.value("inPlay", false)) {
            yard.cells.push_back({cell.value("column", 0), cell.value("row", 0)});
        }
    }
    std::vector<std::vector<std::string>> paths;
    for (const std::string& name : PressableControls(first.dump)) {
        paths.push_back({name});
    }
    std::set<std::string> kept;
    std::mutex lock;
    // Two rounds: the controls of the board, then those of the panels they open.
    for (int round = 0; round < 2 && !paths.empty(); ++round) {
        std::vector<std::vector<std::string>> found;
        ParallelFor(static_cast<int>(paths.size()), [&](int i) {
            ScratchFolder probeDir;
            std::string script = kStartAtLevel;
            for (const std::string& name : paths[static_cast<size_t>(i)]) {
                script += "tap-ui " + name + "\nseconds 3\n";
            }
            BoardRun run = RunBoard(probeDir, "press", script, probeDir / "save.db");
            if (run.exitCode != 0 || !run.dump.is_object() || run.dump["scene"] != "Scene-Dev") {
                return;
            }
            std::lock_guard<std::mutex> guard(lock);
            kept.insert(paths[static_cast<size_t>(i)].back());
            for (const std::string& name : PressableControls(run.dump)) {
                if (kept.count(name) == 0) {
                    std::vector<std::string> longer = paths[static_cast<size_t>(i)];
                    longer.push_back(name);
                    found.push_back(longer);
                }
            }
        });
        paths.clear();
        std::set<std::string> queued;
        for (auto& path : found) {
            if (kept.count(path.back()) == 0 && queued.insert(path.back()).second) {
                paths.push_back(path);
            }
        }
    }
    // The panels the board opens by itself are closed by these.
    for (const char* closer : {"UnlockManager.DisableHud", "UISuperMergeManager.Close",
                               "OfflineManager.DisableOfflineManager", "UISpeedUpManager.Close"}) {
        kept.insert(closer);
    }
    yard.controls.assign(kept.begin(), kept.end());
    return yard;
}

// Polls for `path` while the child runs.
bool WaitForFile(const std::string& path, GameChild& child) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(path)) {
            return true;
        }
        if (child.HasEnded()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool HasParkedCar(const SaveContents& save, const Cell& cell) {
    return save.Int(cell.Key("ItemStatic-")).value_or(-1) != -1;
}

bool HasRunningCar(const SaveContents& save, const Cell& cell) {
    return save.Int(cell.Key("ItemMoving-")).value_or(-1) != -1;
}

// A session script: cars put on the empty cells of the save, then a long, random mix of
// everything a player does on the board.
std::string SessionScript(std::mt19937_64& random, const Yard& yard, const SaveContents& save,
                          bool fresh, const std::string& readyFile) {
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto cell = [&] {
        const Cell& c = yard.cells[static_cast<size_t>(pick(static_cast<int>(yard.cells.size())))];
        return std::to_string(c.column) + " " + std::to_string(c.row);
    };
    std::ostringstream s;
    // A kill before the first session's own writes leaves a save that holds no game, and
    // the next start goes on from the copy kept at the very first start: the level is set
    // again whenever the save does not hold it, so the cells in play stay those learnt.
    const bool levelMissing = !save.Int("PlayerLevel").has_value();
    if (fresh || levelMissing) {
        s << "set-pref int PlayerLevel " << kPlayerLevel << "\n";
    }
    if (fresh) {
        s << "set-pref string PlayerCoins 250000\n";
    }
    for (const Cell& c : yard.cells) {
        if (!HasParkedCar(save, c) && !HasRunningCar(save, c) && chance(60)) {
            s << "set-pref int " << c.Key("ItemStatic-") << " " << 1 + pick(kTopStartLevel) << "\n";
        }
    }
    if (fresh || levelMissing) {
        s << "restart\n";
    }
    s << "seconds 2\n";
    // Tells the harness that the board is in play.
    s << "dump " << readyFile << "\n";
    for (int step = 0; step < kSessionSteps; ++step) {
        const int roll = pick(100);
        if (roll < 30) {
            s << "drag-cell " << cell() << " " << cell() << "\n";
        } else if (roll < 45) {
            s << "drag-cell-to-track " << cell() << "\n";
        } else if (roll < 60) {
            s << "tap-cell " << cell() << "\n";
        } else if (roll < 62) {
            s << "drag-cell-to-trash " << cell() << "\n";
        } else if (roll < 74) {
            s << "seconds " << (1 + pick(30)) / 10.0 << "\n";
        } else if (roll < 78) {
            s << "clock +" << 1 + pick(7200) << "\n";
        } else if (roll < 82) {
            s << "pause\nframes " << 1 + pick(10) << "\nresume\n";
        } else if (roll < 84) {
            s << "focus off\nframes 2\nfocus on\n";
        } else if (roll < 97) {
            if (!yard.controls.empty()) {
                s << "tap-ui "
                  << yard.controls[static_cast<size_t>(
                         pick(static_cast<int>(yard.controls.size())))]
                  << "\nframes " << 5 + pick(30) << "\n";
            }
        } else if (roll < 99) {
            s << "frames " << 1 + pick(20) << "\n";
        } else {
            s << "restart\nseconds 2\n";
        }
    }
    return s.str();
}

// What the game shows after loading the save must be what the save holds.
std::vector<std::string> LoadedAsStored(const nlohmann::json& dump, const SaveContents& save) {
    std::vector<std::string> problems;
    int runningCells = 0;
    for (const auto& entry : BoardCells(dump)) {
        if (!entry.value("inPlay", false)) {
            continue;
        }
        const Cell c{entry.value("column", 0), entry.value("row", 0)};
        const int stored = save.Int(c.Key("ItemStatic-")).value_or(-1);
        const bool isCar = entry.value("kind", "") == "car";
        const std::string where = "cell " + c.Key("");
        if (stored != -1 && (!isCar || entry.value("level", -1) != stored)) {
            problems.push_back(where + " holds " + entry.dump() + ", the save a car of level " +
                               std::to_string(stored));
        }
        if (stored == -1 && isCar) {
            problems.push_back(where + " shows a car the save does not hold");
        }
        const bool running = entry.value("running", false);
        if (running != (stored != -1 && HasRunningCar(save, c))) {
            problems.push_back(where + (running ? " runs a car the save does not send out"
                                                : " keeps a car home the save sends out"));
        }
        runningCells += running ? 1 : 0;
    }
    const nlohmann::json& track = dump.contains("track") ? dump["track"] : nlohmann::json();
    if (!track.is_object() || !track.contains("running") ||
        static_cast<int>(track["running"].size()) != runningCells) {
        problems.push_back("the track does not run one car per cell that sends one out");
    }
    return problems;
}

struct KillOutcome {
    int delayMs = 0;
    bool inStartUp = false;
    bool journalLeft = false;  // the kill left writes in the journal for the next start
    int exitCode = 0;
    bool killed = false;
    std::vector<std::string> problems;
    std::string kept;
};

class KillChain {
public:
    KillChain(const Yard& yard, const std::set<int>& levels, std::uint64_t seed)
        : _Yard(yard), _Levels(levels), _Random(seed) {}

    KillOutcome Kill(int index, bool fresh) {
        KillOutcome out;
        const std::string save = _Dir / "save.db";
        if (fresh) {
            _Saved = SaveContents();
        }
        const std::string ready = _Dir / "ready.json";
        std::filesystem::remove(ready);
        const std::string script = SessionScript(_Random, _Yard, _Saved, fresh, ready);
        const std::string scriptPath = _Dir.Write("session.txt", script);
        out.inStartUp = std::uniform_int_distribution<int>(0, 99)(_Random) < kStartUpKillPercent;
        out.delayMs = std::uniform_int_distribution<int>(
            0, out.inStartUp ? kLatestStartUpKillMs : kLatestKillInPlayMs)(_Random);
        {
            GameChild child({"--headless", "--log-level", "warning", "--seed",
                             std::to_string(index + 1), "--script", scriptPath, "--save", save},
                            _Dir / "session.errors.txt");
            if (!child.Started()) {
                out.problems.push_back("the game could not be started");
                return out;
            }
            if (!out.inStartUp && !WaitForFile(ready, child)) {
                out.problems.push_back("the session did not reach the board");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(out.delayMs));
            child.Kill();
            out.exitCode = child.Wait();
        }
        out.killed = out.exitCode == 128 + SIGKILL;
        std::error_code noJournal;
        out.journalLeft = std::filesystem::file_size(save + "-wal", noJournal) > 0 && !noJournal;
        if (!out.killed && out.exitCode != 0) {
            out.problems.push_back("the session ended by itself with code " +
                                   std::to_string(out.exitCode) + ": " +
                                   ScratchFolder::Read(_Dir / "session.errors.txt"));
        }
        CheckSave(save, out);
        if (!out.problems.empty()) {
            out.kept = Keep(index);
        }
        return out;
    }

private:
    void CheckSave(const std::string& save, KillOutcome& out) {
        SaveContents stored;
        if (std::filesystem::exists(save)) {
            stored = InspectSave(save, _Dir / "inspect");
            if (!stored.opened || stored.integrity != "ok" || !stored.error.empty()) {
                out.problems.push_back("the save fails its check: " + stored.error + " " +
                                       stored.integrity);
                return;
            }
            for (const std::string& rule : BrokenRules(stored, _Levels)) {
                out.problems.push_back("stored: " + rule);
            }
        }
        BoardRun load = RunBoard(_Dir, "load", "seconds 2\n", save);
        if (load.exitCode != 0 || !load.dump.is_object()) {
            out.problems.push_back("the game did not load the save (code " +
                                   std::to_string(load.exitCode) + "): " + load.errors);
            return;
        }
        if (load.dump["scene"] != "Scene-Dev") {
            out.problems.push_back("the game did not reach the board after loading");
        }
        if (!load.dump["notice"].is_null()) {
            out.problems.push_back("a killed save was taken for a damaged one: " +
                                   load.dump["notice"].dump());
        }
        for (const std::string& line : ErrorLines(load.errors)) {
            out.problems.push_back("loading logged: " + line);
        }
        for (const std::string& problem : LoadedAsStored(load.dump, stored)) {
            out.problems.push_back("loaded: " + problem);
        }
        _Saved = InspectSave(save, _Dir / "inspect");
    }

    std::string Keep(int index) const {
        namespace fs = std::filesystem;
        const fs::path kept = fs::temp_directory_path() / ("lapyard-kill-" + std::to_string(index));
        std::error_code ignored;
        fs::remove_all(kept, ignored);
        fs::copy(fs::path(_Dir / "."), kept, fs::copy_options::recursive, ignored);
        return kept.string();
    }

    const Yard& _Yard;
    const std::set<int>& _Levels;
    std::mt19937_64 _Random;
    ScratchFolder _Dir;
    SaveContents _Saved;
};

TEST(KillHarness, KilledSessionsLeaveASaveThatLoadsAsStored) {
    const int kills = static_cast<int>(EnvNumber("LAPYARD_KILLS", kDefaultKills));
    const std::uint64_t seed = EnvNumber("LAPYARD_KILL_SEED", kDefaultSeed);
    const std::set<int> levels = CarLevels();
    ASSERT_FALSE(levels.empty());
    const Yard yard = LearnYard();
    ASSERT_TRUE(yard.problem.empty()) << yard.problem;
    ASSERT_GE(yard.cells.size(), 4u);

    const int chains = (kills + kChainLength - 1) / kChainLength;
    std::vector<KillOutcome> outcomes(static_cast<size_t>(kills));
    ParallelFor(chains, [&](int chain) {
        KillChain sessions(yard, levels, seed * 7919 + static_cast<std::uint64_t>(chain));
        for (int step = 0; step < kChainLength; ++step) {
            const int index = chain * kChainLength + step;
            if (index >= kills) {
                break;
            }
            outcomes[static_cast<size_t>(index)] = sessions.Kill(index, step == 0);
        }
    });

    int killed = 0;
    int survived = 0;
    int journals = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const KillOutcome& o = outcomes[i];
        killed += o.killed ? 1 : 0;
        journals += o.journalLeft ? 1 : 0;
        survived += o.problems.empty() ? 1 : 0;
        EXPECT_TRUE(o.problems.empty())
            << "kill " << i << " of series " << seed << ", " << o.delayMs
            << (o.inStartUp ? " ms after the start" : " ms into play") << " (kept in " << o.kept
            << "):\n"
            << JoinLines(o.problems);
    }
    // Sessions are long enough that the kill, not the end of the script, stops them.
    EXPECT_EQ(killed, kills);
    std::cout << "[ kills    ] " << kills << " run, " << killed << " killed mid-session ("
              << journals << " with writes left in the journal), " << survived
              << " saves survived; " << yard.controls.size() << " controls pressed at random:";
    for (const std::string& name : yard.controls) {
        std::cout << " " << name;
    }
    std::cout << "\n";
}

}  // namespace
