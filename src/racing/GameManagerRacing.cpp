/*
 * Runs one race on a road that keeps renewing itself, from the wait before the start to the return
 * to the board. Start sets the tuning, fills pools of idle objects, lays the first segments and
 * launches a sequence that moves segments from behind the camera to the far end. Player events end
 * the run through GameOver or GameSuccess, and whichever comes first stands. The exits share
 * _Leaving, so one scene load is started, and HandBack pays the earnings at most once.
 */
#include "racing/GameManagerRacing.h"

#include <algorithm>

#include "app/AndroidBackButtonHandler.h"
#include "app/AppServices.h"
#include "app/ApplicationLanguage.h"
#include "app/SceneEnums.h"
#include "app/SoundManager.h"
#include "app/SoundManagerExtension.h"
#include "base/Log.h"
#include "board/ChallengeLaunch.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sequence/Waits.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "platform/IAlert.h"
#include "platform/IPreferenceStore.h"
#include "platform/IRandom.h"
#include "platform/PreferenceBatch.h"
#include "racing/CarController.h"
#include "racing/CoinManager.h"
#include "racing/PlayerController.h"
#include "services/VivoruDirer.h"

namespace {
Ref<GameManagerRacing> gInstance;

// Where scenery stands beside the road: the anchor and two more, 10 and 20 further out.
constexpr float kScenerySpacing = 10.0f;
constexpr float kLampHeight = 0.5f;
constexpr float kGoldHeight = 0.7f;
// A segment is recycled once it lies this far behind the camera.
constexpr float kBehindCamera = 15.0f;

// Looks at direct children only and returns a list of its own, in child order; the two helpers
// below take its last or first entry.
std::vector<Transform*> ChildrenTagged(const Transform& parent, const std::string& tag) {
    std::vector<Transform*> out;
    for (Transform* child : parent.children()) {
        if (child->gameObject().CompareTag(tag)) {
            out.push_back(child);
        }
    }
    return out;
}

Transform* LastChildTagged(const Transform& parent, const std::string& tag) {
    std::vector<Transform*> all = ChildrenTagged(parent, tag);
    return all.empty() ? nullptr : all.back();
}

Transform* FirstChildTagged(const Transform& parent, const std::string& tag) {
    std::vector<Transform*> all = ChildrenTagged(parent, tag);
    return all.empty() ? nullptr : all.front();
}

float SegmentLength(const GameObject& segment) {
    Transform* first = segment.transform().GetChild(0);
    const MeshRenderer* look = first ? first->gameObject().GetComponent<MeshRenderer>() : nullptr;
    if (!look || !look->mesh) {
        return 0.0f;
    }
    return look->mesh->bounds.extents.z * 2.0f * first->lossyScale().z;
}
}  // namespace

RacingNotification<GameState, GameState> GameManagerRacing::GameStateChanged;
// Static, because it must outlive the scene load: RestartGame sets it on the old controller and
// PrepareGame reads it on the new one.
bool GameManagerRacing::isRestart = false;
int GameManagerRacing::GameCount = 0;
bool GameManagerRacing::levelOverrideAllowed = false;

GameManagerRacing* GameManagerRacing::Instance() {
    return gInstance.get();
}

// ---- Life -----------------------------------------------------------------------------------

void GameManagerRacing::Awake() {
    // The newest controller takes over: an older one left behind goes.
    if (GameManagerRacing* old = gInstance.get(); old && old != this) {
        engine().Destroy(old->gameObject());
    }
    gInstance = this;
}

// The listeners capture `this`, so the ids are kept for OnDisable to remove them; one left behind
// would call into a controller that is gone.
void GameManagerRacing::OnEnable() {
    _DiedListener = PlayerController::PlayerDied.Subscribe([this] { GameOver(); });
    _EndListener = PlayerController::PlayerToEnd.Subscribe([this] { GameSuccess(); });
}

void GameManagerRacing::OnDisable() {
    PlayerController::PlayerDied.Unsubscribe(_DiedListener);
    PlayerController::PlayerToEnd.Unsubscribe(_EndListener);
    _DiedListener = 0;
    _EndListener = 0;
}

void GameManagerRacing::OnDestroy() {
    // An older controller may be destroyed after a newer one has registered, so only the
    // registered one clears the entry.
    if (gInstance.get() == this) {
        gInstance = nullptr;
    }
    // The time scale is global. A controller destroyed while the game is away would otherwise
    // leave the next scene standing still.
    if (!_Focused) {
        Time::SetTimeScale(_TimeScaleBeforeFocusLoss);
    }
    if (auto* exitQuestion = engine().FindObjectOfType<AndroidBackButtonHandler>(true)) {
        exitQuestion->SetEnabled(true);
    }
}

// The order matters here. The tuning comes first because PrepareGame may start the run at once and
// the finish line needs lengthValue. The segment length and the first list entry must exist before
// BuildPools, since AddSegment builds on both.
void GameManagerRacing::Start() {
    ApplyTuning();
    if (UIImage* bar = lengthScore.get()) {
        bar->SetFillAmount(0.0f);
    }
    if (UIText* text = fillAmountText.get()) {
        text->text = "0%";
    }
    Time::SetTargetFrameRate(targetFrameRate);
    PrepareGame();
    if (GameObject* first = firstPath.get()) {
        zPathSize = SegmentLength(*first);
        first->transform().SetParent(&transform());
        listPath.push_back(first);
    }
    BuildPools();
    if (GameObject* first = firstPath.get()) {
        // The first segment gets its scenery only now because the pool was empty before
        // BuildPools.
        AddScenery(*first);
    }
    PlaceFinishLine();
    StartSequence(CheckAndDisableMovePath());
    // The race answers the back key itself; the app's exit question waits until it ends.
    if (auto* exitQuestion = engine().FindObjectOfType<AndroidBackButtonHandler>()) {
        exitQuestion->SetEnabled(false);
    }
}

// ---- Tuning ---------------------------------------------------------------------------------

RacingTuning GameManagerRacing::tuning() const {
    RacingTuning t;
    t.speed = playerSpeed;
    t.ramp = increaseSpeedFactor;
    t.trafficChance = carFrequency;
    t.length = lengthValue;
    t.trafficSpeedMin = minCarSpeed;
    t.trafficSpeedMax = maxCarSpeed;
    t.turnTime = turnTime;
    return t;
}

// Feeds two levels into the tuning: the challenge level, which each win raises in the store, and
// the best board level. Both count as at least 1, and without a store the challenge level is 1.
void GameManagerRacing::ApplyTuning() {
    const int L = engine().HasPrefs() ? engine().prefs().GetInt(LevelKey, 1) : 1;
    const int U = std::max(PlayerData::LastLevelUnlocked, 1);
    carChallengeLevel = std::max(L, 1);
    carLevel = U;
    initialSpeed = 0.0f;
    const RacingTuning t = RacingTuning::ForLevel(carChallengeLevel, carLevel);
    playerSpeed = t.speed;
    increaseSpeedFactor = t.ramp;
    carFrequency = t.trafficChance;
    lengthValue = t.length;
    minCarSpeed = t.trafficSpeedMin;
    maxCarSpeed = t.trafficSpeedMax;
    turnTime = t.turnTime;
}

// Takes over speed, ramp, length and turn time only; traffic chance and traffic speeds keep the
// values from ApplyTuning. The finish line is placed again because the length may have changed.
void GameManagerRacing::CarLevelChange() {
    const RacingTuning t =
        RacingTuning::WithOverride(tuning(), carChallengeLevel, carLevel, carRunTime);
    carLevel = std::clamp(carLevel, 1, RacingTuning::MaxOverrideLevel);
    playerSpeed = t.speed;
    increaseSpeedFactor = t.ramp;
    lengthValue = t.length;
    turnTime = t.turnTime;
    PlaceFinishLine();
}

bool GameManagerRacing::CarLevelChange(const std::string& typed) {
    int level = carLevel;
    // Parses into a local, so text that is not a number leaves carLevel and the running tuning as
    // they were.
    if (!RacingTuning::ParseOverrideLevel(typed, level)) {
        Log::Warning("[Racing] The level override \"" + typed + "\" is not a whole number.");
        return false;
    }
    carLevel = level;
    CarLevelChange();
    return true;
}

// ---- States ---------------------------------------------------------------------------------

void GameManagerRacing::SetGameState(GameState state) {
    if (state == _GameState) {
        return;
    }
    const GameState old = _GameState;
    // Changed before the notification, so a listener that asks for the state already finds the new
    // one. Setting the same state again raises nothing.
    _GameState = state;
    GameStateChanged.Raise(state, old);
}

void GameManagerRacing::PrepareGame() {
    SetGameState(GameState::Prepare);
    Physics::SetGravity(gravity);
    if (isRestart) {
        // Cleared before the start, so the flag serves a single restart and the next ordinary load
        // waits in Prepare.
        isRestart = false;
        StartGame();
    }
}

void GameManagerRacing::StartGame() {
    // Only a waiting race can start; a second call while playing or after the end does nothing, so
    // the music and the first speed-up are not triggered twice.
    if (_GameState != GameState::Prepare) {
        return;
    }
    SetGameState(GameState::Playing);
    SoundManagerExtension::PlayAudioMusic(*this, AudioEnums::MusicId::ChallengeBackground, true,
                                          true);
    if (PlayerController* player = playerController.get()) {
        player->IncreasePlayerCurrentSpeed();
    }
}

// The first ending wins. A crash reported after the finish, or a finish after a crash, is ignored,
// which also keeps GameCount at one per run.
void GameManagerRacing::GameOver() {
    if (_GameState == GameState::GameOver || _GameState == GameState::GameSuccess) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::gameOver);
    SetGameState(GameState::GameOver);
    GameCount += 1;
}

void GameManagerRacing::GameSuccess() {
    if (_GameState == GameState::GameOver || _GameState == GameState::GameSuccess) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::rewarded);
    SetGameState(GameState::GameSuccess);
    GameCount += 1;
    if (engine().HasPrefs()) {
        IPreferenceStore& prefs = engine().prefs();
        engine().Guarded([&] {
            // A win at stored level 4 leaves 5 for the next controller's ApplyTuning;
            // carChallengeLevel of the present run stays unchanged.
            prefs.SetInt(LevelKey, prefs.GetInt(LevelKey, 1) + 1);
            prefs.Checkpoint();
        });
    }
}

// ---- Leaving --------------------------------------------------------------------------------

Sequence GameManagerRacing::AfterSeconds(float delay, std::string scene, bool restart) {
    // `scene` is taken by value because the sequence goes on after its caller has returned; a
    // reference could then point to a string that is gone.
    if (delay > 0.0f) {
        co_await WaitForSeconds(delay);
    }
    if (restart) {
        VivoruDirer::RecordEvent("RestartMode2");
    }
    // The scale outlives the scene, so a slowed or halted race must not pass its value on to the
    // next one.
    Time::SetTimeScale(1.0f);
    engine().scenes().LoadScene(scene);
}

void GameManagerRacing::RestartGame(float delay) {
    if (_Leaving) {
        return;
    }
    // Set before the delay begins, so other exits pressed during the wait are turned away.
    _Leaving = true;
    // A won run restarted from its end panel keeps what it earned.
    if (_GameState == GameState::GameSuccess) {
        HandBack(1.0f);
    }
    isRestart = true;
    StartSequence(AfterSeconds(delay, engine().scenes().GetActiveScene().name, true));
}

// Sets _Leaving itself. BackWithCoins and BackWithoutCoins must leave the flag alone before
// calling, or this method would return at once and the board would not load.
void GameManagerRacing::BackMainScene(float delay) {
    if (_Leaving) {
        return;
    }
    _Leaving = true;
    StartSequence(
        AfterSeconds(delay, SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev), false));
}

// Adds the run's board coins, times `scale`, to the board's store. True means that this very call
// stored them. False covers a lost run, a run already settled, nothing to pay and a failed save;
// handedBack() tells a settled run from one that can still be paid.
bool GameManagerRacing::HandBack(float scale) {
    CoinManager* coins = CoinManager::Instance();
    if (!coins || coins->handedBack() || _GameState == GameState::GameOver ||
        !engine().HasPrefs()) {
        return false;
    }
    // Written as a negated comparison so that a scale that is not a number also counts as nothing
    // to pay. The run is marked settled, which lets BackWithCoins leave.
    if (!(scale > 0.0f) || coins->coin_num <= 0.0) {
        coins->MarkHandedBack(true);
        return false;
    }
    IPreferenceStore& prefs = engine().prefs();
    bool stored = false;
    engine().Guarded([&] {
        // The coins and the mark that they were paid go together: a second press, or a
        // restart after it, finds the run paid.
        PreferenceBatch handBack(&prefs);
        // If the batch is undone, the mark must go too, or a second try would find the run paid
        // though no coins arrived. The Ref is checked because the manager may be gone by then.
        handBack.OnUndone([coins = Ref<CoinManager>(coins)] {
            if (CoinManager* c = coins.get()) {
                c->MarkHandedBack(false);
            }
        });
        coins->MarkHandedBack(true);
        // Only the number is scaled and the unit goes along unchanged: 2.5 in unit 1 at scale 2 is
        // handed over as 5 in unit 1.
        const double amount = static_cast<double>(static_cast<float>(coins->coin_num) * scale);
        ChallengeLaunch::AddCoins(prefs, ChallengeLaunch::RacingCoinKey,
                                  ChallengeLaunch::RacingUnitKey, amount, coins->coin_unit);
        handBack.Commit();
        // Reached only after Commit has returned, so a save that throws leaves `stored` false.
        stored = true;
    });
    if (!stored) {
        Log::Warning("[Racing] The save did not take the run's coins; they wait here.");
    }
    return stored;
}

void GameManagerRacing::BackWithCoins(float scale) {
    if (_Leaving) {
        return;
    }
    const bool paid = HandBack(scale);
    // The mark separates the two kinds of false: a settled run has nothing more to give and may
    // leave, an unsettled one stays on this screen.
    if (!paid && CoinManager::Instance() && !CoinManager::Instance()->handedBack()) {
        // The save refused: stay, so the player can try again.
        return;
    }
    VivoruDirer::RecordEvent(scale > 1.0f ? "Reward2Mode2" : "BackMode2");
    BackMainScene(0.2f);
}

void GameManagerRacing::BackWithoutCoins() {
    if (_Leaving) {
        return;
    }
    if (CoinManager* coins = CoinManager::Instance()) {
        // Gives the earnings up before the delay starts, so a HandBack during the wait pays
        // nothing.
        coins->MarkHandedBack(true);
    }
    VivoruDirer::RecordEvent("FailedMode2");
    BackMainScene(0.1f);
}

// One question at a time: _AskingBack turns away further presses of the back key until the alert
// is answered. With no alert service there is nothing to ask with, so the race is left at once
// without coins.
void GameManagerRacing::AskBackToBoard() {
    if (_AskingBack || _Leaving) {
        return;
    }
    IAlert* alert = AppServices::Alert();
    if (!alert) {
        BackWithoutCoins();
        return;
    }
    _AskingBack = true;
    // The answer can arrive after this controller has gone, so the callback holds a Ref and checks
    // it instead of capturing `this`.
    Ref<GameManagerRacing> self(this);
    alert->Show({ApplicationLanguage::Text_label_racing_back,
                 ApplicationLanguage::Text_description_racing_back_question,
                 {ApplicationLanguage::Text_label_yes, ApplicationLanguage::Text_label_no}},
                [self](int button) {
                    GameManagerRacing* game = self.get();
                    if (!game) {
                        return;
                    }
                    // Cleared for either answer, so after a No the question can be asked again.
                    // Button 0 is Yes, the first label in the list.
                    game->_AskingBack = false;
                    if (button == 0) {
                        game->BackWithoutCoins();
                    }
                });
}

void GameManagerRacing::HidePlayer() {
    if (PlayerController* player = playerController.get()) {
        player->gameObject().SetActive(false);
    }
}

void GameManagerRacing::ShowPlayer() {
    if (PlayerController* player = playerController.get()) {
        player->gameObject().SetActive(true);
    }
}

void GameManagerRacing::OnApplicationFocus(bool focused) {
    // A repeated notice must not get through: a second loss of focus would save the scale 0 set by
    // the first, and the race would stay frozen on return.
    if (focused == _Focused) {
        return;
    }
    _Focused = focused;
    // The race holds still while the game is away; its state stays what it was.
    if (!focused) {
        _TimeScaleBeforeFocusLoss = Time::timeScale();
        Time::SetTimeScale(0.0f);
    } else {
        Time::SetTimeScale(_TimeScaleBeforeFocusLoss);
    }
}

// ---- The road -------------------------------------------------------------------------------

void GameManagerRacing::BuildPools() {
    IRandom& random = engine().random();
    // One piece for each slot: AddScenery fills up to 6 per segment, and the road has
    // initialPathNumber segments plus the first. Ten segments need 66 pieces.
    const int sceneryCount = 6 * initialPathNumber + 6;
    if (GameObject* idle = treeAndRockManager.get(); idle && !treeAndRockArray.empty()) {
        for (int i = 0; i < sceneryCount; ++i) {
            const Template& t =
                treeAndRockArray[random.Range(0, static_cast<int>(treeAndRockArray.size()))];
            if (GameObject* o = t.Instantiate(engine(), &idle->transform())) {
                // Idle objects are inactive children of their pool object. The parent alone says
                // whether a piece is free, so taking one out means giving it another parent.
                o->SetActive(false);
            }
        }
    }
    if (GameObject* idle = unactiveCarManager.get(); idle && !carArray.empty()) {
        for (int i = 0; i < initialCarNumber; ++i) {
            const Template& t = carArray[random.Range(0, static_cast<int>(carArray.size()))];
            if (GameObject* o = t.Instantiate(engine(), &idle->transform())) {
                o->SetActive(false);
            }
        }
    }
    if (CoinManager* coins = CoinManager::Instance(); coins && goldTemplate.IsValid()) {
        for (int i = 0; i < initialGoldNumber; ++i) {
            if (GameObject* o = goldTemplate.Instantiate(engine(), &coins->transform())) {
                o->SetActive(false);
            }
        }
    }
    for (int i = 0; i < initialPathNumber && pathTemplate.IsValid(); ++i) {
        AddSegment();
    }
}

// Lays a segment one length beyond the last list entry: with the first at z 0 and a length of 30,
// the next stand at 30, 60 and 90. This relies on list order being road order, which holds while
// the road is built but not after recycling.
void GameManagerRacing::AddSegment() {
    if (listPath.empty() || !listPath.back()) {
        return;
    }
    const Vec3 at = listPath.back()->transform().position() + Vec3::Forward() * zPathSize;
    GameObject* segment = pathTemplate.Instantiate(engine());
    if (!segment) {
        return;
    }
    // The segment must stand in place before its lamp and scenery are added, since both read world
    // positions from its markers.
    segment->transform().SetPosition(at);
    segment->transform().SetRotation(Quat::Identity());
    AddLamp(*segment);
    segment->transform().SetParent(&transform());
    listPath.push_back(segment);
    AddScenery(*segment);
}

// Every third segment gets a lamp, on alternating sides: counts 3, 6 and 9 flip `turn` each time,
// and a negative value means left. Lamps are added only while the road is built; recycling a
// segment does not call this again.
void GameManagerRacing::AddLamp(GameObject& segment) {
    lampCounter += 1.0f;
    if (static_cast<int>(lampCounter) % 3 != 0) {
        return;
    }
    turn = -turn;
    const bool left = turn < 0;
    Transform* marker = LastChildTagged(segment.transform(), left ? "LeftBarrier" : "RightBarrier");
    const Template& lamp = left ? leftLampTemplate : rightLampTemplate;
    if (!marker || !lamp.IsValid()) {
        return;
    }
    const Vec3 m = marker->position();
    if (GameObject* o = lamp.Instantiate(engine())) {
        o->transform().SetPosition({m.x, kLampHeight, m.z});
        o->transform().SetRotation(Quat::Identity());
        o->transform().SetParent(&segment.transform());
    }
}

// Offers three slots outward from each land marker, for instance x -20, -30, -40 on the left and
// 20, 30, 40 on the right. Each slot is drawn separately, so treeAndRockFrequency is the chance
// per slot.
void GameManagerRacing::AddScenery(GameObject& segment) {
    GameObject* idle = treeAndRockManager.get();
    if (!idle) {
        return;
    }
    std::vector<Vec3> slots;
    if (Transform* left = FirstChildTagged(segment.transform(), "LeftLand")) {
        const Vec3 a = left->position();
        for (int i = 0; i < 3; ++i) {
            slots.push_back(a - Vec3::Right() * (kScenerySpacing * static_cast<float>(i)));
        }
    }
    if (Transform* right = FirstChildTagged(segment.transform(), "RightLand")) {
        const Vec3 b = right->position();
        for (int i = 0; i < 3; ++i) {
            slots.push_back(b + Vec3::Right() * (kScenerySpacing * static_cast<float>(i)));
        }
    }
    IRandom& random = engine().random();
    for (const Vec3& slot : slots) {
        if (random.Range(0.0f, 1.0f) > treeAndRockFrequency) {
            continue;
        }
        // Counted anew for each slot because every piece taken leaves the pool. Once it is empty
        // the remaining slots cannot be filled either, hence the return.
        const int waiting = idle->transform().childCount();
        if (waiting == 0) {
            return;
        }
        Transform* pick = idle->transform().GetChild(random.Range(0, waiting));
        pick->gameObject().SetActive(true);
        pick->SetPosition(slot);
        pick->SetParent(&segment.transform());
    }
}

// Answers 0 when no finish line stands, and Progress reads 0 or less as no line; a real line must
// therefore lie beyond z 0.
float GameManagerRacing::finishZ() const {
    const GameObject* end = endPath.get();
    return end && end->activeSelf() ? end->transform().position().z : 0.0f;
}

void GameManagerRacing::PlaceFinishLine() {
    GameObject* end = endPath.get();
    if (!end) {
        return;
    }
    // Switched off first, so a race without a length, or without a first segment to measure from,
    // keeps no stale line. With the first segment at z 0, a length of 600 puts the line at z 600.
    end->SetActive(false);
    const GameObject* first = firstPath.get();
    if (lengthValue > 0 && first) {
        end->transform().SetPosition(first->transform().position() +
                                     Vec3::Forward() * static_cast<float>(lengthValue));
        end->SetActive(true);
    }
}

float GameManagerRacing::CameraZ() const {
    if (const GameObject* eye = mainCamera.get()) {
        return eye->transform().position().z;
    }
    if (const PlayerController* player = playerController.get()) {
        return player->carZ();
    }
    return 0.0f;
}

// Runs every frame for as long as the sequence lives. The budget limits how often segments are
// rebuilt: at a rate of 10 a second and frames of 0.02 s it grows by 0.2, allowing one every five
// frames. The cap of 1 prevents a burst after a long frame, and nothing is spent when no segment
// was moved.
Sequence GameManagerRacing::CheckAndDisableMovePath() {
    while (true) {
        _RecycleBudget = std::min(_RecycleBudget + Time::deltaTime() * RecyclesPerSecond, 1.0f);
        const float destroyLine = CameraZ() - kBehindCamera;
        if (_RecycleBudget >= 1.0f && RecycleBehind(destroyLine)) {
            _RecycleBudget -= 1.0f;
        }
        ReturnTrafficBehind(destroyLine);
        co_await NextFrame();
    }
}

// Checks one segment per call, in turn. That is enough because segments fall behind in list order
// and each moved one becomes the farthest; with four entries the index runs 0, 1, 2, 3 and back to
// 0.
bool GameManagerRacing::RecycleBehind(float destroyLine) {
    if (listPath.empty()) {
        return false;
    }
    listPathIndex = std::clamp(listPathIndex, 0, static_cast<int>(listPath.size()) - 1);
    GameObject* segment = listPath[listPathIndex].get();
    if (!segment || segment->transform().position().z >= destroyLine) {
        return false;
    }
    RecycleSegment(*segment);
    listPathIndex = (listPathIndex + 1) % static_cast<int>(listPath.size());
    return true;
}

// Moves the segment one length past the farthest one: with segments at 0, 30, 60 and 90, the one
// at 0 goes to 120. The old load returns to the pools before new scenery is drawn, so the slots
// are not filled twice and the freed pieces can be used again.
void GameManagerRacing::RecycleSegment(GameObject& segment) {
    const GameObject* farthest = nullptr;
    for (const Ref<GameObject>& s : listPath) {
        if (const GameObject* o = s.get();
            o && (!farthest || o->transform().position().z > farthest->transform().position().z)) {
            farthest = o;
        }
    }
    const Vec3 at = (farthest ? farthest->transform().position() : segment.transform().position()) +
                    Vec3::Forward() * zPathSize;
    segment.transform().SetPosition(at);

    // What the segment carried goes back to its pool.
    std::vector<Transform*> carried(segment.transform().children().begin(),
                                    segment.transform().children().end());
    // Walks a copy, because SetParent changes the child list that would otherwise be iterated.
    for (Transform* child : carried) {
        GameObject& o = child->gameObject();
        if (o.CompareTag("TreeAndRock") && treeAndRockManager) {
            o.SetActive(false);
            child->SetParent(&treeAndRockManager->transform());
        } else if (o.CompareTag("Gold") && CoinManager::Instance()) {
            o.SetActive(false);
            child->SetParent(&CoinManager::Instance()->transform());
        }
    }
    AddScenery(segment);

    std::vector<Vec3> lanes;
    for (Transform* marker : ChildrenTagged(segment.transform(), "Path")) {
        lanes.push_back(marker->position() + Vec3::Up());
    }
    // Traffic goes before gold: SpawnGold keeps clear of previousCarPos, which this call may just
    // have set.
    SpawnTraffic(lanes, at);
    SpawnGold(segment, lanes);
}

void GameManagerRacing::SpawnTraffic(const std::vector<Vec3>& lanes, const Vec3& segmentPos) {
    IRandom& random = engine().random();
    if (random.Range(0.0f, 1.0f) > carFrequency) {
        return;
    }
    // In a race with a length, segments at or past the finish line stay free of cars; SpawnGold
    // applies the same limit.
    if (lengthValue >= 1 && !(segmentPos.z < finishZ())) {
        return;
    }
    // Two cars in a row never share a lane; a segment without another lane gets none.
    std::vector<Vec3> free;
    for (const Vec3& lane : lanes) {
        // Compares x only, since the last car usually stands on another segment. With lanes at -3,
        // 0 and 3 and the last car at 0, the choice is between -3 and 3.
        if (std::abs(lane.x - previousCarPos.x) >= EPSILON) {
            free.push_back(lane);
        }
    }
    GameObject* idle = unactiveCarManager.get();
    GameObject* live = activeCarManager.get();
    if (free.empty() || !idle || !live || idle->transform().childCount() == 0) {
        return;
    }
    const Vec3 lane = free[random.Range(0, static_cast<int>(free.size()))];
    // Remembered only after all early exits, so a segment that got no car does not change which
    // lane is barred next.
    previousCarPos = lane;
    Transform* pick = idle->transform().GetChild(random.Range(0, idle->transform().childCount()));
    GameObject& car = pick->gameObject();
    pick->SetParent(nullptr);
    pick->SetPosition(lane);
    pick->SetRotation(Quat::Identity());
    car.SetActive(true);
    auto* driver = car.GetComponent<CarController>();
    if (!driver) {
        driver = car.AddComponent<CarController>();
    }
    const float speed = random.Range(minCarSpeed, maxCarSpeed);
    const bool reverse = random.Range(0.0f, 1.0f) <= reverseCarFrequency;
    // Called on every trip, since a pooled car may still carry the speed and direction of its last
    // one.
    driver->PrepareForRoad(speed, 2.0f * turnTime, reverse);
    car.SetTag("Car");
    pick->SetParent(&live->transform());
}

void GameManagerRacing::SpawnGold(GameObject& segment, const std::vector<Vec3>& lanes) {
    IRandom& random = engine().random();
    if (random.Range(0.0f, 1.0f) > goldFrequency) {
        return;
    }
    if (lengthValue >= 1 && !(segment.transform().position().z < finishZ())) {
        return;
    }
    // Never on the spot of the car placed last.
    std::vector<Vec3> free;
    for (const Vec3& lane : lanes) {
        // Compares the whole position, unlike SpawnTraffic: only a car just placed on this segment
        // blocks its spot, while one on an earlier segment leaves the lane open.
        if ((lane - previousCarPos).Length() >= EPSILON) {
            free.push_back(lane);
        }
    }
    CoinManager* coins = CoinManager::Instance();
    if (free.empty() || !coins) {
        return;
    }
    const Vec3 lane = free[random.Range(0, static_cast<int>(free.size()))];
    Transform* piece = nullptr;
    // Searches by tag because the manager's object may have other children. With no idle piece
    // left, the segment simply gets no gold.
    for (Transform* child : coins->transform().children()) {
        if (child->gameObject().CompareTag("Gold")) {
            piece = child;
            break;
        }
    }
    if (!piece) {
        return;
    }
    piece->gameObject().SetActive(true);
    piece->SetPosition({lane.x, kGoldHeight, lane.z});
    piece->SetRotation(Quat::Euler(45.0f, 0.0f, 0.0f));
    piece->SetParent(&segment.transform());
}

// Puts cars behind the camera line back into the idle pool, whichever way they drive. The list is
// copied first because reparenting changes it, and stopMoving is cleared so that a halted car does
// not begin its next trip halted.
void GameManagerRacing::ReturnTrafficBehind(float destroyLine) {
    GameObject* live = activeCarManager.get();
    GameObject* idle = unactiveCarManager.get();
    if (!live || !idle) {
        return;
    }
    std::vector<Transform*> cars(live->transform().children().begin(),
                                 live->transform().children().end());
    for (Transform* car : cars) {
        if (car->position().z >= destroyLine) {
            continue;
        }
        car->gameObject().SetActive(false);
        if (auto* driver = car->gameObject().GetComponent<CarController>()) {
            driver->stopMoving = false;
        }
        car->SetParent(&idle->transform());
    }
}

int GameManagerRacing::LiveTrafficCount() const {
    const GameObject* live = activeCarManager.get();
    return live ? live->transform().childCount() : 0;
}

// ---- Every frame ----------------------------------------------------------------------------

float GameManagerRacing::Progress() const {
    // The share is the car's z over the line's z: a car at 150 with the line at 600 gives 0.25. A
    // won race counts as 1 even if the car stands slightly off the line.
    const float end = finishZ();
    const PlayerController* player = playerController.get();
    if (lengthValue <= 0 || end <= 0.0f || !player) {
        return 0.0f;
    }
    if (_GameState == GameState::GameSuccess) {
        return 1.0f;
    }
    return std::clamp(player->carZ() / end, 0.0f, 1.0f);
}

void GameManagerRacing::ShowProgress() {
    if (_GameState == GameState::GameSuccess) {
        if (UIImage* bar = lengthScore.get()) {
            bar->SetFillAmount(1.0f);
        }
        if (UIText* text = fillAmountText.get()) {
            text->text = "100%";
        }
        return;
    }
    // After a lost run the bar and text keep their last values, showing how far the car got.
    if (_GameState != GameState::Playing || lengthValue <= 0) {
        return;
    }
    const float f = Progress();
    if (UIImage* bar = lengthScore.get()) {
        bar->SetFillAmount(f);
    }
    if (UIText* text = fillAmountText.get()) {
        // The cast cuts the fraction off, so 99.9 reads 99% and 100% appears only at the line.
        text->text = std::to_string(std::min(static_cast<int>(100.0f * f), 100)) + "%";
    }
}

void GameManagerRacing::Update() {
    ShowProgress();
    // While the game is away the back key is ignored, so no question opens behind the player's
    // back.
    if (!_Focused) {
        return;
    }
    if (Input::GetKeyUp(KeyCode::Back)) {
        AskBackToBoard();
    }
}
