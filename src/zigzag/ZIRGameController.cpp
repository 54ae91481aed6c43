/*
 * Runs one zig-zag drive from the stored level and starting score to a win or a game over. Start
 * reads the save, places the car and lays the first road; then Update turns presses into turns,
 * pauses or scene changes, while LateUpdate extends the road and moves the camera after the car.
 * Score arrives through messages registered at awake and leads to speed-ups or Victory, while
 * GameOver ends the run after a delay. isGameOver closes the run for both ends, so the first one
 * to set it decides. gameSpeed is the time scale of play, and pausing, ending and leaving set the
 * scale anew.
 */
#include "zigzag/ZIRGameController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/SceneEnums.h"
#include "base/Log.h"
#include "board/ChallengeLaunch.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/sequence/Waits.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "foundation/TextFormat.h"
#include "platform/IRandom.h"
#include "platform/PreferenceBatch.h"
#include "zigzag/ZIRMessages.h"
#include "zigzag/ZIRPlayer.h"

namespace {
constexpr const char* LevelKey = "Mode3Level";
constexpr const char* StartCoinKey = "Mode3StartCoin";
// The road is extended while the car is closer than this to its last piece.
constexpr float BuildAhead = 20.0f;
// Headings in degrees: 0 drives along +z, 90 along +x.
Vec3 Heading(float degrees) {
    // Heading 0 gives (0, 0, 1) and 90 gives (1, 0, 0), so a dot product with the result measures
    // distance along the drive.
    const float r = degrees * Mathf::Deg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}
}  // namespace

// ---- Rules that need no scene --------------------------------------------------------------

int ZIRGameController::ScoreToWin(int level) {
    // The goal grows by about 43 points a level: level 1 gives 413.33, cut to 413, plus 30, so
    // 443; level 30 gives 800 plus 900, so 1700.
    const double target = (static_cast<double>(level) / 30.0 + 1.0) * 400.0;
    return static_cast<int>(std::trunc(target)) + 30 * level;
}

void ZIRGameController::Payout(int score, int player, double& value, int& unit) {
    // In 64 bits: a long run with a late car passes what 32 bits hold.
    const std::int64_t coins = static_cast<std::int64_t>(std::max(score, 0)) *
                               (static_cast<std::int64_t>(std::max(player, 0)) + 1) * 30;
    // A score of 443 with player 2 pays 443 × 3 × 30 = 39870 coins before FixUnit adjusts value
    // and unit together. A negative score pays nothing, and a negative player counts as 0.
    value = static_cast<double>(coins);
    unit = 0;
    Helper::FixUnit(value, unit);
}

const char* ZIRGameController::StateName(State state) {
    switch (state) {
        case State::Ready:
            return "ready";
        case State::Playing:
            return "playing";
        case State::Paused:
            return "paused";
        case State::Victory:
            return "victory";
        case State::GameOver:
            return "gameover";
    }
    return "ready";
}

ZIRGameController::State ZIRGameController::state() const {
    // The end is tested first, then the pause, so a run paused before its first press reports
    // Paused and returns to Ready afterwards.
    if (isGameOver) {
        return _Won ? State::Victory : State::GameOver;
    }
    if (isPaused) {
        return State::Paused;
    }
    return _RunStarted ? State::Playing : State::Ready;
}

// Gives null for a car that is unset, destroyed or without a ZIRPlayer, so callers test the result
// before using it.
ZIRPlayer* ZIRGameController::player() const {
    GameObject* car = curPlayerObj.get();
    if (!car || car->IsDestroyed()) {
        return nullptr;
    }
    return car->GetComponent<ZIRPlayer>();
}

// ---- Start ----------------------------------------------------------------------------------

void ZIRGameController::OnSingletonAwake() {
    auto* messages = gameObject().GetComponent<ZIRMessages>();
    if (!messages) {
        messages = gameObject().AddComponent<ZIRMessages>();
    }
    // The handlers hold this Ref and ask it again at each message, doing nothing once it gives
    // null.
    Ref<ZIRGameController> self(this);
    // Wraps an operation without arguments as a message handler; the number sent with the message
    // is dropped.
    auto on = [self](void (ZIRGameController::*op)()) {
        return [self, op](float) {
            if (ZIRGameController* c = self.get()) {
                (c->*op)();
            }
        };
    };
    messages->Register("ChangeScore", [self](float v) {
        if (ZIRGameController* c = self.get()) {
            // The number is cut toward zero, so 100.9 adds 100. A ZIRBlock's default message,
            // ChangeScore with 100, can arrive here.
            c->ChangeScore(static_cast<int>(v));
        }
    });
    messages->Register("GameOver", [self](float delay) {
        if (ZIRGameController* c = self.get()) {
            c->GameOver(delay);
        }
    });
    messages->Register("TurnPlayer", on(&ZIRGameController::TurnPlayer));
    messages->Register("Pause", on(&ZIRGameController::Pause));
    messages->Register("Unpause", on(&ZIRGameController::Unpause));
    messages->Register("LevelUp", on(&ZIRGameController::LevelUp));
    messages->Register("Victory", on(&ZIRGameController::Victory));
    messages->Register("Restart", on(&ZIRGameController::Restart));
    messages->Register("MainMenu", on(&ZIRGameController::MainMenu));
}

void ZIRGameController::Start() {
    // A run always starts at normal speed, whatever the last one left behind.
    Time::SetTimeScale(1.0f);
    IPreferenceStore& prefs = engine().prefs();
    // The lower bound makes a stored level of 0 or less play as level 1; StoreWin applies the same
    // bound before raising it.
    const int level = std::max(1, prefs.GetInt(LevelKey, 1));
    scoreToWin = ScoreToWin(level);
    score = std::max(0, prefs.GetInt(StartCoinKey, 0));
    // The starting score serves one run: it is read first and then cleared in the save, so a
    // restart begins from 0 unless it is set again.
    engine().Guarded([&] { prefs.SetInt(StartCoinKey, 0); });
    increaseCount = 0;
    for (Ref<GameObject>* panel : {&gameOverCanvas, &victoryCanvas, &pauseCanvas}) {
        if (GameObject* p = panel->get()) {
            p->SetActive(false);
        }
    }
    highScore = prefs.GetInt(HighScoreKey(), 0);
    itemDropList.clear();
    // Each drop's index is repeated dropChance times, so an even pick from the list is weighted:
    // chances 3 and 1 give 0, 0, 0, 1, and the first drop comes up three times in four.
    for (int i = 0; i < static_cast<int>(itemDrops.size()); ++i) {
        for (int n = 0; n < itemDrops[i].dropChance; ++n) {
            itemDropList.push_back(i);
        }
    }
    // A LastLevelUnlocked of 3 gives index 2 here, car number 3 from carBuilder and a payout
    // factor of 3.
    currentPlayer = std::max(0, PlayerData::LastLevelUnlocked - 1);
    SetPlayer(currentPlayer);
    if (GameObject* car = curPlayerObj.get()) {
        playerPos = car->transform().position();
        playerPrevPos = playerPos;
    }
    // Adding 0 draws the starting score and also tests it against the goal, so a start at or above
    // scoreToWin is won right here. Victory needs highScore and currentPlayer, which is why they
    // are set above.
    ChangeScore(0);
    if (!cameraObject) {
        cameraObject = engine().FindWithTag("MainCamera");
    }
    // The count is in sections, each either a single turn or a whole straight run, not in pieces.
    CreateSection(precreateRoads);
    PlayLevelUpEffect();
}

void ZIRGameController::SetPlayer(int n) {
    if (!carBuilder) {
        Log::Warning("[Zigzag] No car to drive");
        return;
    }
    GameObject& car = carBuilder(engine(), n + 1);
    car.transform().SetPosition({0.0f, 0.0f, -6.0f});
    car.transform().SetRotation(Quat::Identity());
    car.SetTag("Player");
    curPlayerObj = &car;
    // The car waits on the start until the first press.
    if (auto* driver = car.GetComponent<ZIRPlayer>()) {
        driver->SetEnabled(false);
    }
}

// Start reads the best score and ShowEnd writes it through this key, so both must keep using the
// same one.
std::string ZIRGameController::HighScoreKey() const {
    return SceneEnums::GetSceneString(SceneEnums::SceneID::Mode3) + "_HighScore";
}

// ---- Frames ---------------------------------------------------------------------------------

bool ZIRGameController::TurnPressed() const {
    // Only the pointer is checked against the interface, so pressing a button does not also turn
    // the car; the keys count regardless.
    const bool finger = Input::GetMouseButtonDown(0) && !Input::IsPointerOverUI();
    return finger || Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Left) ||
           Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::Up);
}

bool ZIRGameController::PausePressed() {
    return Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::Back);
}

void ZIRGameController::HandleInput() {
    // An active menu swallows all input. The returns below let a press act in one state only: the
    // Space that ends a pause does not also turn the car.
    if (GameObject* menu = menuCanvas.get(); menu && menu->activeInHierarchy()) {
        return;
    }
    if (isGameOver) {
        // The panels' own buttons lead on; the keys act as the confirm and pause buttons.
        if (Input::GetKeyDown(KeyCode::Space)) {
            Restart();
        } else if (PausePressed()) {
            MainMenu();
        }
        return;
    }
    if (isPaused) {
        if (Input::GetKeyDown(KeyCode::Space) || PausePressed()) {
            Unpause();
        }
        return;
    }
    if (PausePressed()) {
        Pause();
        return;
    }
    if (TurnPressed()) {
        TurnPlayer();
    }
}

void ZIRGameController::Update() {
    HandleInput();
    GameObject* ground = groundObject.get();
    GameObject* rig = cameraObject.get();
    if (!ground || !rig) {
        return;
    }
    const Vec3 eye = rig->transform().position();
    const Vec3 at = ground->transform().position();
    // The ground follows the camera in x and z but keeps its own height, while its texture is
    // shifted with the camera's position: at x 10 the offset is -4.
    ground->transform().SetPosition({eye.x, at.y, eye.z});
    if (auto* look = ground->GetComponent<MeshRenderer>()) {
        look->material.mainTextureOffset = {-0.4f * eye.x, -0.4f * eye.z};
    }
}

void ZIRGameController::LateUpdate() {
    GameObject* car = curPlayerObj.get();
    if (!car || car->IsDestroyed()) {
        return;
    }
    // Saved before playerPos is refreshed, so it holds the position from the previous LateUpdate.
    playerPrevPos = playerPos;
    playerPos = car->transform().position();
    // The distance is taken to the newest piece, so at 19 units another section is laid, and at 20
    // not yet. At most one section is added a frame.
    if (GameObject* last = nextRoadSection.get();
        last && Vec3::Distance(playerPos, last->transform().position()) < BuildAhead) {
        CreateSection(1);
    }
    if (GameObject* rig = cameraObject.get()) {
        const Vec3 p = rig->transform().position();
        rig->transform().SetPosition({playerPos.x, p.y, playerPos.z});
    }
    if (GameObject* message = messageObject.get()) {
        message->transform().SetPosition(playerPos);
    }
}

// ---- Turning --------------------------------------------------------------------------------

void ZIRGameController::TurnPlayer() {
    ZIRPlayer* car = player();
    if (isPaused || isGameOver || !car || car->isDead()) {
        return;
    }
    if (!_RunStarted) {
        // The first press sets the car off; it does not turn it.
        _RunStarted = true;
        car->SetEnabled(true);
        if (GameObject* ready = readyObject.get()) {
            ready->SetActive(false);
        }
        return;
    }
    if (turnDirections.empty()) {
        // Without a list the car swaps between 0 and 90 degrees. With one, the index steps on
        // before it is read and wraps, so in a list of three entry 0 follows entry 2.
        turnDirection = turnDirection == 0.0f ? 90.0f : 0.0f;
    } else {
        turnDirectionIndex = (turnDirectionIndex + 1) % static_cast<int>(turnDirections.size());
        turnDirection = turnDirections[turnDirectionIndex];
    }
    ++_TurnsMade;
    // Each turn made uses up the front corner, wherever the car actually turned, so the front is
    // the corner meant for the next press.
    if (!_TurnPieces.empty()) {
        _TurnPieces.pop_front();
    }
    car->SetTurn(turnDirection);
}

float ZIRGameController::DistanceToNextTurn() const {
    ZIRPlayer* car = player();
    if (!car || _TurnPieces.empty()) {
        return -1.0f;
    }
    // Projecting onto the heading ignores sideways drift: a car at z -6 and a corner at z 14 on
    // heading 0 give 20. The result falls below 0 once the corner is passed, and -1 is also the
    // answer without a car or a queued corner.
    const Vec3 to = _TurnPieces.front() - car->transform().position();
    return Vec3::Dot(to, Heading(turnDirection));
}

// ---- Road -----------------------------------------------------------------------------------

GameObject* ZIRGameController::Place(const Template& piece, const Vec3& position, float yaw) {
    GameObject* made = piece.Instantiate(engine());
    // A template that yields nothing gives null, and the road builders then keep nextRoadSection
    // as it was.
    if (!made) {
        return nullptr;
    }
    made->transform().SetPosition(position);
    made->transform().SetRotation(Quat::Euler(0.0f, yaw, 0.0f));
    return made;
}

void ZIRGameController::CreateSection(int count) {
    for (int i = 0; i < count; ++i) {
        // New pieces are placed from the last one, so nextRoadSection must already hold a first
        // piece before any building.
        if (!nextRoadSection) {
            Log::Warning("[Zigzag] No road piece to build on");
            return;
        }
        // previousWasATurn makes turns and straight runs alternate. Without a valid turn template
        // the road is straight runs only; without a valid straight one, building stops after a
        // turn.
        if (!previousWasATurn && roadTurn.IsValid()) {
            CreateTurn();
        } else if (roadStraight.IsValid()) {
            CreateStraightRun();
        } else {
            return;
        }
    }
}

void ZIRGameController::CreateTurn() {
    const Vec3 last = nextRoadSection->transform().position();
    const float size = static_cast<float>(defaultRoadSize);
    GameObject* turn = nullptr;
    // The turn takes the next place in the present direction, and the direction is then swapped.
    // With a road size of 10, a road along z whose last piece is at z 30 gets its corner at z 40
    // and goes on along x.
    if (roadDirection == 0.0f) {
        turn = Place(roadTurn, last + Vec3(0, 0, size), 0.0f);
        roadDirection = 90.0f;
    } else {
        turn = Place(roadTurn, last + Vec3(size, 0, 0), 180.0f);
        roadDirection = 0.0f;
    }
    if (!turn) {
        return;
    }
    nextRoadSection = turn;
    // Corners are queued in building order, which is the order the road meets them; TurnPlayer
    // takes them off the front.
    _TurnPieces.push_back(turn->transform().position());
    ++_TurnsBuilt;
    previousWasATurn = true;
}

void ZIRGameController::CreateStraightRun() {
    IRandom& random = engine().random();
    // The length is drawn as a real number and rounded, so 3.6 gives 4 pieces.
    const int pieces =
        static_cast<int>(std::lround(random.Range(roadSectionLength.x, roadSectionLength.y)));
    // Drawn once for the whole run, so its drops lie in one line along the road instead of jumping
    // from side to side.
    const float offset = random.Range(-itemDropOffset, itemDropOffset);
    const float size = static_cast<float>(defaultRoadSize);
    for (int i = 0; i < pieces; ++i) {
        const Vec3 last = nextRoadSection->transform().position();
        const bool alongZ = roadDirection == 0.0f;
        GameObject* piece =
            Place(roadStraight, last + (alongZ ? Vec3(0, 0, size) : Vec3(size, 0, 0)),
                  alongZ ? 0.0f : 90.0f);
        if (!piece) {
            // A failed piece leaves previousWasATurn as it was, so after a turn the next section
            // tries a straight run again.
            return;
        }
        nextRoadSection = piece;
        if (!itemDropList.empty()) {
            const int pick = itemDropList[random.Range(0, static_cast<int>(itemDropList.size()))];
            const Vec3 at = piece->transform().position() + piece->transform().right() * offset;
            Place(itemDrops[pick].droppedObject, at, piece->transform().eulerAngles().y);
        }
        // The first and last pieces stay bare, which keeps decoration away from the corners:
        // counting from 0, a run of 5 decorates pieces 1 to 3, and a run of 2 none.
        if (i > 0 && i < pieces - 1) {
            PlaceDecoration(*piece);
        }
    }
    previousWasATurn = false;
}

void ZIRGameController::PlaceDecoration(const GameObject& piece) {
    if (groundDetails.empty()) {
        return;
    }
    IRandom& random = engine().random();
    const Template& pick = groundDetails[random.Range(0, static_cast<int>(groundDetails.size()))];
    GameObject* detail = pick.Instantiate(engine());
    if (!detail) {
        return;
    }
    float width = 0.0f;
    if (auto* look = detail->GetComponentInChildren<MeshRenderer>(true); look && look->mesh) {
        // Extents are half sizes, so an extent of 1.5 at scale 2 makes a width of 6; with a road
        // size of 10 the detail is then pushed at least 16 sideways. Without a mesh the width
        // counts as 0.
        width = look->mesh->bounds.extents.x * 2.0f * look->transform().lossyScale().x;
    }
    const float h = width + static_cast<float>(defaultRoadSize);
    const float push = random.Range(h, h + detailsOffset);
    const Transform& at = piece.transform();
    // Pieces along x use their right side and pieces along z their left. roadDirection still
    // belongs to this piece, because CreateTurn alone changes it while building.
    const Vec3 side = roadDirection == 90.0f ? at.right() : -at.right();
    const float groundHeight = groundObject ? groundObject->transform().position().y : 0.0f;
    detail->transform().SetPosition(at.position() + Vec3(0, groundHeight, 0) + side * push);
    detail->transform().SetRotation(
        Quat::Euler(0.0f, static_cast<float>(random.Range(0, 360)), 0.0f));
}

// ---- Score and speed ------------------------------------------------------------------------

void ZIRGameController::ShowScore() {
    if (UIText* text = scoreText.get()) {
        text->text = std::to_string(score) + scoreTextSuffix;
    }
}

void ZIRGameController::ChangeScore(int changeValue) {
    if (isGameOver) {
        return;
    }
    // The score and increaseCount move by the same amount but serve different goals. The win is
    // tested first, so the points that win the run do not also speed it up.
    score += changeValue;
    ShowScore();
    increaseCount += changeValue;
    if (scoreToWin > 0 && score >= scoreToWin) {
        Victory();
        return;
    }
    if (increaseCount >= levelUpEveryScore && levelUpEveryScore > 0) {
        // Subtracting instead of clearing keeps the surplus: with a step of 1000, a count of 1050
        // leaves 50 toward the next one. A single call speeds the game up at most once, however
        // large the change.
        increaseCount -= levelUpEveryScore;
        SpeedUp();
    }
}

void ZIRGameController::LevelUp() {
    if (isGameOver) {
        return;
    }
    SpeedUp();
}

void ZIRGameController::SpeedUp() {
    gameSpeed += levelUpSpeedIncrease;
    // During a pause only gameSpeed grows, since setting the scale would start the clock again;
    // Unpause puts the new speed into effect.
    if (!isPaused) {
        Time::SetTimeScale(gameSpeed);
    }
    PlayLevelUpEffect();
}

void ZIRGameController::PlayLevelUpEffect() {
    if (TextMesh* text = messageText.get(); text && !levelUpMessages.empty()) {
        text->text =
            levelUpMessages[engine().random().Range(0, static_cast<int>(levelUpMessages.size()))];
    }
    PlaySound(soundLevelUp);
}

void ZIRGameController::PlaySound(const AudioClip& clip) const {
    if (!clip) {
        return;
    }
    GameObject* source = engine().FindWithTag(soundSourceTag);
    if (AudioSource* audio = source ? source->GetComponent<AudioSource>() : nullptr) {
        audio->PlayOneShot(clip);
    }
}

// ---- Pause ----------------------------------------------------------------------------------

void ZIRGameController::Pause() {
    if (isGameOver || isPaused) {
        return;
    }
    isPaused = true;
    Time::SetTimeScale(0.0f);
    if (GameObject* p = pauseCanvas.get()) {
        p->SetActive(true);
    }
    if (GameObject* g = gameCanvas.get()) {
        g->SetActive(false);
    }
}

void ZIRGameController::Unpause() {
    if (!isPaused) {
        return;
    }
    isPaused = false;
    // Goes back to gameSpeed rather than 1, so speed gained before or during the pause is kept.
    Time::SetTimeScale(gameSpeed);
    if (GameObject* p = pauseCanvas.get()) {
        p->SetActive(false);
    }
    if (GameObject* g = gameCanvas.get()) {
        g->SetActive(true);
    }
}

// ---- The two ends ---------------------------------------------------------------------------

void ZIRGameController::EndPanels() {
    // The ends hide the playing panels for good; the road keeps its look behind the panel.
    if (isPaused) {
        isPaused = false;
    }
    for (Ref<GameObject>* panel : {&pauseCanvas, &gameCanvas}) {
        if (GameObject* p = panel->get()) {
            p->SetActive(false);
        }
    }
    // A run that ends during a pause would otherwise stay frozen at scale 0.
    Time::SetTimeScale(gameSpeed);
}

void ZIRGameController::ShowEnd(GameObject* canvas, UIText* scoreLabel, UIText* bestLabel) {
    if (!canvas) {
        return;
    }
    canvas->SetActive(true);
    if (scoreLabel) {
        scoreLabel->text = TextFormat::Format(scoreFormat, {std::to_string(score)});
    }
    // The record is raised before its label is written, so a score of 500 against a best of 430
    // stores and shows 500. An equal score writes nothing.
    if (score > highScore) {
        highScore = score;
        engine().Guarded([&] { engine().prefs().SetInt(HighScoreKey(), highScore); });
    }
    if (bestLabel) {
        bestLabel->text = TextFormat::Format(highScoreFormat, {std::to_string(highScore)});
    }
}

void ZIRGameController::Victory() {
    if (isGameOver) {
        return;
    }
    // Closes the run before the rest: score changes, turns, pauses and a GameOverAfter still
    // waiting all stop at this flag.
    isGameOver = true;
    _Won = true;
    if (ZIRPlayer* car = player()) {
        car->Victory();
    }
    EndPanels();
    // Must come before StoreWin, which adds these values to the save; DoubleRunPayout uses them
    // again later.
    Payout(score, currentPlayer, _RunPayoutValue, _RunPayoutUnit);
    StoreWin();
    ShowEnd(victoryCanvas.get(), victoryScoreText.get(), victoryHighScoreText.get());
    if (UIText* coins = victoryCoinText.get()) {
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            coins->text = app->AppendFromUnit(_RunPayoutValue, _RunPayoutUnit, true);
        } else {
            coins->text = std::to_string(static_cast<long long>(_RunPayoutValue));
        }
    }
    PlaySound(soundVictory);
}

void ZIRGameController::StoreWin() {
    IPreferenceStore& prefs = engine().prefs();
    // The coins, the zig-zag money and the next level reach the save together: a stop
    // between them must neither pay a win without raising the level nor the reverse.
    bool stored = false;
    engine().Guarded([&] {
        PreferenceBatch win(&prefs);
        // The plain score goes to moneyKey, while the payout, already multiplied, goes to the
        // challenge coins below.
        prefs.SetInt(moneyKey, prefs.GetInt(moneyKey, 0) + score);
        ChallengeLaunch::AddCoins(prefs, ChallengeLaunch::Mode3CoinKey,
                                  ChallengeLaunch::Mode3UnitKey, _RunPayoutValue, _RunPayoutUnit);
        prefs.SetInt(LevelKey, std::max(1, prefs.GetInt(LevelKey, 1)) + 1);
        win.Commit();
        // Reached only after Commit returns, so a block cut short leaves this false and the
        // warning is logged.
        stored = true;
    });
    if (!stored) {
        Log::Warning("[Zigzag] The save did not take the win");
    }
}

bool ZIRGameController::DoubleRunPayout() {
    if (!_Won || _Doubled || _RunPayoutValue <= 0.0) {
        return false;
    }
    // Marked before the write, so the payout is added a second time at most once. If the save
    // fails the call returns false, and so does any later one.
    _Doubled = true;
    bool stored = false;
    engine().Guarded([&] {
        ChallengeLaunch::AddCoins(engine().prefs(), ChallengeLaunch::Mode3CoinKey,
                                  ChallengeLaunch::Mode3UnitKey, _RunPayoutValue, _RunPayoutUnit);
        stored = true;
    });
    return stored;
}

void ZIRGameController::GameOver(float delay) {
    // Repeated GameOver messages must not start a second sequence during the delay. The run is not
    // over yet in that time, so the score can still change and Victory can still come first.
    if (isGameOver || _GameOverPending) {
        return;
    }
    _GameOverPending = true;
    StartSequence(GameOverAfter(delay));
}

Sequence ZIRGameController::GameOverAfter(float delay) {
    if (delay > 0.0f) {
        co_await WaitForSeconds(delay);
    }
    // Tested again after the wait, because Victory may have ended the run meanwhile; its panel and
    // reward then stand.
    if (isGameOver) {
        co_return;
    }
    isGameOver = true;
    EndPanels();
    engine().Guarded([&] {
        IPreferenceStore& prefs = engine().prefs();
        // A lost run banks the score as it is after the delay, and leaves the challenge coins and
        // the level unchanged.
        prefs.SetInt(moneyKey, prefs.GetInt(moneyKey, 0) + score);
    });
    ShowEnd(gameOverCanvas.get(), gameOverScoreText.get(), gameOverHighScoreText.get());
    PlaySound(soundGameOver);
}

// ---- Leaving --------------------------------------------------------------------------------

void ZIRGameController::Restart() {
    // Set before loading, since a scale of 0 left by a pause, or one raised by gameSpeed, would
    // carry over into the next scene.
    Time::SetTimeScale(1.0f);
    engine().scenes().LoadScene(SceneEnums::GetSceneString(SceneEnums::SceneID::Mode3));
}

void ZIRGameController::MainMenu() {
    Time::SetTimeScale(1.0f);
    std::string target = mainMenuLevelName;
    if (!engine().scenes().HasScene(target)) {
        // The way out always leads somewhere: the board.
        Log::Warning("[Zigzag] \"" + target + "\" is not in this build; back to the board.");
        target = SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev);
    }
    engine().scenes().LoadScene(target);
}
