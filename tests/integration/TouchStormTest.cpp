// Touch storm: the real game, headless and in this process, under a seeded stream of
// random presses, drags and releases anywhere on the screen, gestures on the board's
// cells, presses of every shown control and the back key, with a restart now and then.
//
// Checked every few frames: the save mirrors the board, no item stands on two cells, the
// pools hold no more objects than the board can use, at most one panel is open, and the
// balances are finite and not negative. Checked whenever the finger has lifted and the
// board has settled: the touch gates are open, no drag is left over and every item stands
// on its own cell. Checked after each restart: the board is the one that was saved.
//
// LAPYARD_STORM_FRAMES sets the length (default 100000), LAPYARD_STORM_SEED the stream.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "app/SettingManager.h"
#include "app/UIComfortSettings.h"
#include "app/UILanguageManager.h"
#include "app/UISaveBackups.h"
#include "app/host/GameHost.h"
#include "app/host/GameSystems.h"
#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "base/Log.h"
#include "board/BasePlaneComponent.h"
#include "board/BoardAutomation.h"
#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "board/OfflineManager.h"
#include "board/SpeedUpManager.h"
#include "board/SuperMergeManager.h"
#include "board/UnlockManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "foundation/ApplicationManager.h"
#include "foundation/NumberText.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolComponent.h"
#include "foundation/TypeName.h"
#include "meta/BonusManager.h"
#include "meta/CocaManager.h"
#include "meta/DiamondManager.h"
#include "meta/ShopManager.h"
#include "meta/UIMissionManager.h"
#include "meta/WheelLuckyManager.h"
#include "platform/IPreferenceStore.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ScriptedAlert.h"
#include "platform/headless/ScriptedInput.h"
#include "racing/RacingSidePanel.h"

namespace {

constexpr long long kDefaultFrames = 100000;
constexpr std::uint64_t kDefaultSeed = 20240307;
constexpr int kCheckEvery = 10;
constexpr int kSettleEvery = 600;
constexpr int kRestartEvery = kSettleEvery * 20;
// Long enough for any board animation (a merge with its pop, a snap-back, a swap).
constexpr int kSettleFrames = 90;
// The loading scene and the board's start.
constexpr int kLongestStart = 900;
// Effects live a second or two; a pool above this has lost objects that never came back.
constexpr int kEffectPoolBound = 200;

long long EnvNumber(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) {
        return fallback;
    }
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return end && *end == '\0' && value > 0 ? value : fallback;
}

// "nan", "inf", "-inf", "infinity"…: a text a number reader would take for a number that
// is not finite.
bool IsNonFiniteNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && !std::isfinite(value);
}

std::string CellName(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// What the storm found; the first few of each kind are kept with their frame.
class Findings {
public:
    void Add(long long frame, const std::string& kind, const std::string& detail) {
        if (++_Counts[kind] <= 3) {
            _Examples.push_back("frame " + std::to_string(frame) + ": " + kind + ": " + detail);
        }
    }
    bool empty() const { return _Counts.empty(); }
    std::string Report() const {
        std::string out;
        for (const auto& [kind, count] : _Counts) {
            out += kind + " x" + std::to_string(count) + "\n";
        }
        for (const std::string& example : _Examples) {
            out += "  " + example + "\n";
        }
        return out;
    }

private:
    std::map<std::string, int> _Counts;
    std::vector<std::string> _Examples;
};

// What the storm got the game to do, so that a run that touched nothing cannot pass
// unnoticed.
struct StormActivity {
    int boardChanges = 0;
    long long checks = 0;
    long long openBoardChecks = 0;  // the board took touches
    int restarts = 0;
    int breaks = 0;  // pauses of the app
    int rests = 0;   // settles that found the board idle with no panel open
    int presses = 0;
    std::set<std::string> controls;
    std::map<std::string, int> poolPeak;

    std::string Summary() const {
        const long long open = checks ? openBoardChecks * 100 / checks : 0;
        std::string out = std::to_string(boardChanges) + " board changes, board open to touches " +
                          std::to_string(open) + "% of the time, " + std::to_string(rests) +
                          " rests, " + std::to_string(restarts) + " restarts, " +
                          std::to_string(breaks) + " pauses, " + std::to_string(presses) +
                          " presses of " + std::to_string(controls.size()) + " controls; pools:";
        for (const auto& [pool, peak] : poolPeak) {
            out += " " + pool + " " + std::to_string(peak);
        }
        return out;
    }
};

class TouchStorm {
public:
    explicit TouchStorm(std::uint64_t seed) : _Random(seed) {
        _Options.headless = true;
        _Options.seed = seed;
        // Advertisements are there and short, so their rewards arrive in the storm too.
        _Options.ads = "ready";
        _Options.adSeconds = 0.5;
        std::string error;
        _Platform = Platform::Create(_Options, error);
        EXPECT_NE(_Platform, nullptr) << error;
        if (!_Platform) {
            return;
        }
        SeedPlayer(_Platform->prefs());
        _Host = std::make_unique<GameHost>(*_Platform, _Options);
        GameStartup::Extend(*_Host, nullptr);
        _Started = StartAndWaitForBoard();
    }
    ~TouchStorm() {
        if (_Host) {
            _Host->EndSession();
        }
    }
    TouchStorm(const TouchStorm&) = delete;
    TouchStorm& operator=(const TouchStorm&) = delete;

    bool started() const { return _Started; }
    const Findings& findings() const { return _Findings; }
    const StormActivity& activity() const { return _Activity; }
    long long frames() const { return _Frame; }

    void Run(long long frames) {
        while (_Started && _Frame < frames && !_Host->QuitRequested()) {
            Step();
            Frame();
            if (_Frame % kCheckEvery == 0) {
                CheckAlways();
            }
            if (_Frame % kRestartEvery == 0) {
                Restart();
            } else if (_Frame % kSettleEvery == 0) {
                Settle();
            }
        }
        if (_Started) {
            Settle();
        }
    }

private:
    // ---- The session -----------------------------------------------------------------

    ScriptedInput& input() { return *_Platform->scriptedInput(); }

    void Frame() {
        _Host->RunFrame();
        ++_Frame;
    }

    // A player some way in: a bigger board mostly full of cheap cars (pairs to merge),
    // money to buy and speed up with, the tutorial done.
    void SeedPlayer(IPreferenceStore& prefs) {
        constexpr int kLevel = 19;  // sixteen cells, five cars on the track
        constexpr int kCells = 16;
        constexpr int kColumns = 4;
        prefs.SetInt("PlayerLevel", kLevel);
        prefs.SetString("PlayerCoins", "500");
        prefs.SetInt("PlayerCoinsUnit", 2);
        prefs.SetInt("PlayerDiamonds", 2000);
        // Past the tutorial, so its steps do not hold the board's gates by design.
        for (int id = 0; id < PlayerData::NumberTutorialIds; ++id) {
            prefs.SetInt("TutorialId-" + std::to_string(id), 1);
        }
        for (int i = 0; i < kCells; ++i) {
            if (_Random.Range(0, 4) != 0) {
                prefs.SetInt(CellKey(i % kColumns, i / kColumns), _Random.Range(1, 6));
            }
        }
    }

    static std::string CellKey(int x, int y) {
        return "ItemStatic-" + std::to_string(x) + "-" + std::to_string(y);
    }

    bool StartAndWaitForBoard() {
        std::string error;
        if (!_Host->StartSession(error)) {
            ADD_FAILURE() << "the game did not start: " << error;
            return false;
        }
        for (int i = 0; i < kLongestStart; ++i) {
            Frame();
            GameManager* board = GameManager::Instance();
            if (board && board->_IsReady && board->_Column > 0) {
                return true;
            }
        }
        ADD_FAILURE() << "the board did not open within " << kLongestStart << " frames";
        return false;
    }

    // The player leaves and comes back: the board must be the one that was saved, with
    // the cars the refill parked on empty cells meanwhile (as a purchase would have).
    void Restart() {
        Settle();
        GameManager* board = GameManager::Instance();
        if (!board) {
            return;
        }
        std::map<std::pair<int, int>, int> expected;
        for (int x = 0; x < board->_Column; ++x) {
            for (int y = 0; y < board->_Row; ++y) {
                if (!board->IsInPlay(x, y)) {
                    continue;
                }
                const NodeComponent* node = board->GetNodeInGrid(x, y);
                expected[{x, y}] = node ? node->GetLevel() : -1;
            }
        }
        _Host->EndSession();
        for (auto& [cell, level] : expected) {
            if (level < 0 && _Random.Range(0, 2) == 0) {
                level = _Random.Range(1, 6);
                _Platform->prefs().SetInt(CellKey(cell.first, cell.second), level);
            }
        }
        ++_Activity.restarts;
        _Started = StartAndWaitForBoard();
        if (!_Started) {
            return;
        }
        board = GameManager::Instance();
        for (const auto& [cell, level] : expected) {
            const NodeComponent* node = board->GetNodeInGrid(cell.first, cell.second);
            const int now = node ? node->GetLevel() : -1;
            if (now != level) {
                _Findings.Add(_Frame, "restart lost the board",
                              "cell " + CellName(cell.first, cell.second) + " was " +
                                  std::to_string(level) + ", is " + std::to_string(now));
            }
        }
    }

    // ---- The hands -------------------------------------------------------------------

    Vec2 AnyPoint() {
        return {_Random.Range(0.0f, ScriptedInput::ReferenceWidth),
                _Random.Range(0.0f, ScriptedInput::ReferenceHeight)};
    }

    // One frame's worth: the next step of a gesture on the board, or a random finger.
    void Step() {
        AnswerAlerts();
        if (!_Gesture.empty()) {
            const PointerStep step = _Gesture.front();
            _Gesture.erase(_Gesture.begin());
            Apply(step);
            return;
        }
        const int roll = _Random.Range(0, 1000);
        if (_Down) {
            if (roll < 150) {
                Apply({PointerStep::Kind::Up, _At});
            } else if (roll < 700) {
                Apply(
                    {PointerStep::Kind::Move,
                     {_At.x + _Random.Range(-60.0f, 60.0f), _At.y + _Random.Range(-60.0f, 60.0f)}});
            } else if (roll < 750) {
                Apply({PointerStep::Kind::Move, AnyPoint()});
            }
            return;
        }
        if (roll < 120) {
            Apply({PointerStep::Kind::Down, AnyPoint()});
        } else if (roll < 150) {
            PressSomeControl();
        } else if (roll < 152) {
            input().PressKey(KeyCode::Back);
        } else if (roll < 200) {
            StartBoardGesture();
        } else if (roll == 200 && _Random.Range(0, 4) == 0) {
            StepAway();
        }
    }

    // A call comes in: the app is paused and loses the focus for a moment, then returns.
    void StepAway() {
        input().PushAppEvent(AppEvent::Type::Pause);
        input().PushAppEvent(AppEvent::Type::FocusLost);
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
        input().PushAppEvent(AppEvent::Type::Resume);
        input().PushAppEvent(AppEvent::Type::FocusGained);
        ++_Activity.breaks;
    }

    void Apply(const PointerStep& step) {
        switch (step.kind) {
            case PointerStep::Kind::Down:
                input().PointerDown(step.position);
                _Down = true;
                break;
            case PointerStep::Kind::Move:
                input().PointerMove(step.position);
                break;
            case PointerStep::Kind::Up:
                input().PointerUp(step.position);
                _Down = false;
                break;
            case PointerStep::Kind::Wait:
                return;
        }
        _At = step.position;
    }

    // A press on a cell, then a drag to another cell, the track or the trash, a tap, or
    // a drag that stops half-way and leaves the finger down.
    void StartBoardGesture() {
        GameManager* board = GameManager::Instance();
        if (!board || board->_Column <= 0 || board->_Row <= 0) {
            return;
        }
        const int x = _Random.Range(0, board->_Column);
        const int y = _Random.Range(0, board->_Row);
        const int kind = _Random.Range(0, 20);
        if (kind < 11) {
            _Gesture = BoardAutomation::DragCell(*board, x, y, _Random.Range(0, board->_Column),
                                                 _Random.Range(0, board->_Row));
        } else if (kind < 15) {
            _Gesture = BoardAutomation::DragCellToTrack(*board, x, y);
        } else if (kind < 16) {
            _Gesture = BoardAutomation::DragCellToTrash(*board, x, y);
        } else if (kind < 18) {
            _Gesture = BoardAutomation::TapCell(*board, x, y);
        } else {
            _Gesture = BoardAutomation::DragCell(*board, x, y, _Random.Range(0, board->_Column),
                                                 _Random.Range(0, board->_Row));
            _Gesture.resize(_Gesture.size() / 2);
        }
    }

    void PressSomeControl() {
        EventSystem& events = _Host->systems().events();
        std::vector<std::string> names;
        for (const WidgetInfo& widget : events.Snapshot()) {
            if (widget.interactable && (widget.kind == "button" || widget.kind == "toggle")) {
                names.push_back(widget.name);
            }
        }
        if (names.empty()) {
            return;
        }
        const std::string& name =
            names[static_cast<size_t>(_Random.Range(0, static_cast<int>(names.size())))];
        if (events.PressNamed(name) == PressResult::Pressed) {
            _Activity.controls.insert(name);
            ++_Activity.presses;
        }
    }

    // The exit question (and any other platform alert) gets "no" after a while: its
    // first button would end the run.
    void AnswerAlerts() {
        ScriptedAlert* alert = _Platform->scriptedAlert();
        if (alert && alert->IsOpen() && _Random.Range(0, 30) == 0) {
            alert->Answer(1);
        }
    }

    // ---- At rest -----------------------------------------------------------------------

    // Lifts the finger, closes the open panel as its close button would, lets the board
    // come to rest and checks that it is ready for the next touch.
    void Settle() {
        _Gesture.clear();
        if (_Down) {
            Apply({PointerStep::Kind::Up, _At});
        }
        for (int i = 0; i < kSettleFrames; ++i) {
            if (i == kSettleFrames / 3) {
                CloseOpenPanel();
            }
            Frame();
        }
        CheckAlways();
        GameManager* board = GameManager::Instance();
        if (!board || OpenPanels() > 0) {
            return;
        }
        ++_Activity.rests;
        if (!board->_IsReady) {
            _Findings.Add(_Frame, "board gate stays closed", "_IsReady is false at rest");
        }
        if (!board->_IsTouchReady) {
            _Findings.Add(_Frame, "touch gate stays closed", "_IsTouchReady is false at rest");
        }
        if (!board->_IsInteractGame) {
            _Findings.Add(_Frame, "interaction gate stays closed",
                          "_IsInteractGame is false at rest");
        }
        if (board->_IsBeginDrag || board->_IsDrag) {
            _Findings.Add(_Frame, "drag outlives the finger", "a drag is still on at rest");
        }
        CheckItemsAtHome(*board);
    }

    void CloseOpenPanel() {
        ApplicationManager* app = ApplicationManager::Instance();
        if (IDialog* open = app ? app->OpenDialog() : nullptr) {
            open->DisableHud();
        }
    }

    // At rest every item knows its cell and stands on it: none is left where the finger
    // let go of it.
    void CheckItemsAtHome(GameManager& board) {
        constexpr float kTolerance = 0.05f;
        for (int x = 0; x < board._Column; ++x) {
            for (int y = 0; y < board._Row; ++y) {
                const NodeComponent* node = board.GetNodeInGrid(x, y);
                if (!node) {
                    continue;
                }
                if (node->GetIndexX() != x || node->GetIndexY() != y) {
                    _Findings.Add(_Frame, "item does not know its cell",
                                  "cell " + CellName(x, y) + " holds the item of cell " +
                                      CellName(node->GetIndexX(), node->GetIndexY()));
                }
                const Vec3 at = node->GetPosition();
                const Vec3 home = board.PositionOfIndex(x, y);
                if (std::abs(at.x - home.x) > kTolerance || std::abs(at.y - home.y) > kTolerance) {
                    _Findings.Add(_Frame, "item off its cell at rest",
                                  "cell " + CellName(x, y) + ": item at " + std::to_string(at.x) +
                                      "," + std::to_string(at.y));
                }
            }
        }
    }

    // ---- Always ------------------------------------------------------------------------

    void CheckAlways() {
        CheckBalances();
        const int open = OpenPanels();
        if (open > 1) {
            _Findings.Add(_Frame, "several panels open", std::to_string(open) + " at once");
        }
        // The application's record of the open panel agrees with the panels themselves.
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            const bool recorded = app->OpenDialog() != nullptr;
            if (recorded != (open > 0) || app->IsDialogEnable != recorded) {
                _Findings.Add(
                    _Frame, "open panel not recorded",
                    std::to_string(open) + " open, recorded " +
                        (recorded ? DemangledTypeName(typeid(*app->OpenDialog())) : "none") +
                        ", IsDialogEnable " + (app->IsDialogEnable ? "true" : "false"));
            }
        }
        ++_Activity.checks;
        if (GameManager* board = GameManager::Instance()) {
            _Activity.openBoardChecks += board->_IsReady && board->_IsTouchReady ? 1 : 0;
            CheckBoard(*board);
        }
        CheckPools();
    }

    // Panels tell whether they are shown by IsOpen(), IsShown() or their IsEnable flag.
    template <class T>
    static bool Shown(const T& panel) {
        if constexpr (requires { panel.IsShown(); }) {
            return panel.IsShown();
        } else if constexpr (requires { panel.IsOpen(); }) {
            return panel.IsOpen();
        } else {
            return panel.IsEnable;
        }
    }

    template <class T>
    int OpenOf() const {
        int open = 0;
        for (T* panel : _Host->engine().FindObjectsOfType<T>(true)) {
            open += Shown(*panel) ? 1 : 0;
        }
        return open;
    }

    int OpenPanels() const {
        return OpenOf<SettingManager>() + OpenOf<UILanguageManager>() + OpenOf<SpeedUpManager>() +
               OpenOf<SuperMergeManager>() + OpenOf<OfflineManager>() + OpenOf<UnlockManager>() +
               OpenOf<DiamondManager>() + OpenOf<CocaManager>() + OpenOf<ShopManager>() +
               OpenOf<BonusManager>() + OpenOf<WheelLuckyManager>() + OpenOf<UIComfortSettings>() +
               OpenOf<UIMissionManager>() + OpenOf<UISaveBackups>() +
               OpenOf<RacingSidePanel>();
    }

    void CheckBalances() {
        struct Balance {
            const char* name;
            double value;
            int unit;
        };
        const double diamonds = static_cast<double>(PlayerData::Diamonds);
        for (const Balance& b : {Balance{"Coins", PlayerData::Coins, PlayerData::CoinUnit},
                                 Balance{"Coca", PlayerData::Coca, PlayerData::CocaUnit},
                                 Balance{"Diamonds", diamonds, 0}}) {
            if (!std::isfinite(b.value) || b.value < 0.0 || b.unit < 0) {
                _Findings.Add(_Frame, "bad balance",
                              std::string(b.name) + " = " + NumberText::General(b.value) +
                                  " at unit " + std::to_string(b.unit));
            }
        }
        for (const auto& [key, value] : _Platform->prefs().Snapshot()) {
            const bool badFloat =
                value.type == PreferenceValue::Type::Float && !std::isfinite(value.floatValue);
            const bool badText =
                value.type == PreferenceValue::Type::String && IsNonFiniteNumber(value.stringValue);
            if (badFloat || badText) {
                _Findings.Add(_Frame, "stored number not finite", key);
            }
        }
    }

    void CheckBoard(GameManager& board) {
        std::map<const NodeComponent*, std::string> seen;
        std::vector<int> layout;
        for (int x = 0; x < board._Column; ++x) {
            for (int y = 0; y < board._Row; ++y) {
                const NodeComponent* node = board.GetNodeInGrid(x, y);
                const int level = node ? node->GetLevel() : -1;
                const int stored = PlayerData::LoadLevelItemStatic(x, y);
                layout.push_back(level);
                // A merge stores its result at once, before its animation ends, so that a
                // stop half-way keeps the merged car.
                const bool merging = !board._IsReady && node &&
                                     node == board._NodeComponentMerge.get() && stored == level + 1;
                if (stored != level && !merging) {
                    _Findings.Add(_Frame, "save differs from board",
                                  "cell " + CellName(x, y) + " holds " + std::to_string(level) +
                                      ", the save " + std::to_string(stored));
                }
                if (!node) {
                    if (PlayerData::LoadItemMoving(x, y) > 0) {
                        _Findings.Add(_Frame, "save differs from the track",
                                      "empty cell " + CellName(x, y) + " is stored running");
                    }
                    continue;
                }
                auto [first, fresh] = seen.emplace(node, CellName(x, y));
                if (!fresh) {
                    _Findings.Add(_Frame, "item on two cells",
                                  "cells " + first->second + " and " + CellName(x, y));
                }
                if (!node->gameObject().activeInHierarchy()) {
                    _Findings.Add(_Frame, "hidden item on the board", "cell " + CellName(x, y));
                }
                CheckRunning(x, y, *node);
            }
        }
        if (layout != _LastLayout) {
            ++_Activity.boardChanges;
            _LastLayout = std::move(layout);
        }
    }

    // A car out on the track is stored as running on its cell, and only such a car is:
    // a restart brings back exactly the cars that were running.
    void CheckRunning(int x, int y, const NodeComponent& node) {
        const auto* plane = dynamic_cast<const BasePlaneComponent*>(&node);
        const bool running = plane && plane->IsRunning();
        const int stored = PlayerData::LoadItemMoving(x, y);
        if (running ? stored != node.GetLevel() : stored > 0) {
            _Findings.Add(_Frame, "save differs from the track",
                          "cell " + CellName(x, y) + (running ? " runs " : " parks ") +
                              std::to_string(node.GetLevel()) + ", stored running " +
                              std::to_string(stored));
        }
    }

    // Every pooled object there is, idle or in use, per pool: parked cars and boxes can
    // never need more than the board has cells.
    void CheckPools() {
        Engine& engine = _Host->engine();
        std::map<PoolEnums::PoolId, std::set<const GameObject*>> copies;
        for (const PoolComponent* pooled : engine.FindObjectsOfType<PoolComponent>(true)) {
            copies[pooled->poolID].insert(&pooled->gameObject());
        }
        for (const NodeComponent* node : engine.FindObjectsOfType<NodeComponent>(true)) {
            copies[node->GetPoolId()].insert(&node->gameObject());
        }
        const GameManager* board = GameManager::Instance();
        const int cells = board ? board->_MaxColumn * board->_MaxRow : 0;
        for (const auto& [pool, objects] : copies) {
            if (pool == PoolEnums::PoolId::None || pool == PoolEnums::PoolId::Trash) {
                continue;
            }
            const bool onBoard =
                pool == PoolEnums::PoolId::BaseItemGrid || pool == PoolEnums::PoolId::BaseItemBox;
            const int bound = onBoard ? cells : kEffectPoolBound;
            const int count = static_cast<int>(objects.size());
            const std::string name = PoolEnums::GetPoolKey(pool);
            if (count > bound) {
                _Findings.Add(_Frame, "pool grew past its use",
                              name + " has " + std::to_string(count) + " objects, at most " +
                                  std::to_string(bound) + " can be in use");
            }
            _Activity.poolPeak[name] = std::max(_Activity.poolPeak[name], count);
        }
    }

    LaunchOptions _Options;
    std::unique_ptr<Platform> _Platform;
    std::unique_ptr<GameHost> _Host;
    SeededRandom _Random;
    Findings _Findings;
    StormActivity _Activity;
    bool _Started = false;
    long long _Frame = 0;
    bool _Down = false;
    Vec2 _At;
    std::vector<PointerStep> _Gesture;
    std::vector<int> _LastLayout;
};

TEST(TouchStorm, TheGameHoldsTogetherUnderRandomTouches) {
    const long long frames = EnvNumber("LAPYARD_STORM_FRAMES", kDefaultFrames);
    const auto seed = static_cast<std::uint64_t>(EnvNumber("LAPYARD_STORM_SEED", kDefaultSeed));
    const LogLevel level = Log::Level();
    Log::SetLevel(LogLevel::Error);
    {
        TouchStorm storm(seed);
        ASSERT_TRUE(storm.started());
        storm.Run(frames);
        EXPECT_GE(storm.frames(), frames) << "the game quit after " << storm.frames() << " frames";
        EXPECT_TRUE(storm.findings().empty())
            << "seed " << seed << "\n"
            << storm.findings().Report() << storm.activity().Summary();
        EXPECT_GT(storm.activity().boardChanges, 0) << storm.activity().Summary();
        std::printf("touch storm, seed %llu: %lld frames, %s\n",
                    static_cast<unsigned long long>(seed), storm.frames(),
                    storm.activity().Summary().c_str());
    }
    Log::SetLevel(level);
}

}  // namespace
