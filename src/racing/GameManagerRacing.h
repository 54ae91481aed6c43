// GameManagerRacing: the controller of the race "Main". It owns the race's state and its
// change notification, works out the level's tuning, builds the road of recycled segments
// with its lamps and scenery, puts traffic and gold on recycled segments, shows how far the
// car has come, and leads out of the race: a restart of the scene, or back to the board
// with the run's coins.
//
// States: Prepare (start screen) → Playing (StartGame) → GameOver (a crash) or
// GameSuccess (the finish line). A restart reloads the scene and passes straight into
// Playing. Setting the state it already has raises nothing.
//
// Rules the road was first tuned with per frame at 30 frames a second are kept in time:
// at most one segment is recycled per thirtieth of a second, whatever the frame length.
//
// The scene's frame stays the game's (60 a second); `targetFrameRate` is applied at start.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/sequence/Sequence.h"
#include "racing/GameState.h"
#include "racing/RacingNotification.h"
#include "racing/RacingTuning.h"

class PlayerController;
class UIImage;
class UIText;
class CoinManager;

class GameManagerRacing : public Component {
public:
    static constexpr const char* LevelKey = "CarChallengeLevel";
    static constexpr double EPSILON = 1e-6;
    // Segments recycled per second at most: one a frame of the road's 30-a-second tuning.
    static constexpr float RecyclesPerSecond = 30.0f;
    // Lanes are this far apart, and the outer ones this far from the middle.
    static constexpr float LaneStep = 4.0f;
    static constexpr float OuterLane = 8.0f;

    // The live controller, or null.
    static GameManagerRacing* Instance();
    // (new state, old state).
    static RacingNotification<GameState, GameState> GameStateChanged;
    // Set by RestartGame: the next start skips the start screen.
    static bool isRestart;
    // Finished runs since the app started.
    static int GameCount;
    // The developers' level override may be offered (developers' runs only).
    static bool levelOverrideAllowed;

    // ---- Tuning ---------------------------------------------------------------------------
    int targetFrameRate = 60;
    Vec3 gravity{0.0f, -40.0f, 0.0f};
    int initialPathNumber = 12;
    // A swipe changes lane when it is longer than this share of the screen's width.
    float horizontalThresholdSwipe = 0.08f;
    float verticalThresholdSwipe = 50.0f;
    float rotateAngle = 15.0f;
    bool cameraAlwaysfollowPlayer = true;
    int initialCarNumber = 50;
    int initialGoldNumber = 15;
    float treeAndRockFrequency = 0.617f;
    float carFrequency = 0.0f;
    float reverseCarFrequency = 0.036f;
    float goldFrequency = 0.47f;
    float initialSpeed = 0.0f;
    float playerSpeed = 0.0f;
    float increaseSpeedFactor = 0.0f;
    float turnTime = 0.2f;
    int lengthValue = 0;
    int carChallengeLevel = 1;
    int carLevel = 1;
    int carRunTime = 30;
    float minCarSpeed = 0.0f;
    float maxCarSpeed = 0.0f;

    // ---- Scene references -----------------------------------------------------------------
    Ref<PlayerController> playerController;
    Ref<GameObject> mainCamera;
    Ref<GameObject> unactiveCarManager;
    Ref<GameObject> activeCarManager;
    Ref<GameObject> treeAndRockManager;
    Ref<GameObject> firstPath;
    Template pathTemplate;
    Template leftLampTemplate;
    Template rightLampTemplate;
    Template goldTemplate;
    std::vector<Template> treeAndRockArray;
    std::vector<Template> carArray;
    Ref<GameObject> endPath;
    Ref<UIImage> lengthScore;
    Ref<UIText> fillAmountText;

    // ---- Run-time -------------------------------------------------------------------------
    std::vector<Ref<GameObject>> listPath;
    int listPathIndex = 0;
    float zPathSize = 0.0f;
    Vec3 previousCarPos;
    int turn = 1;
    float lampCounter = 0.0f;

    // ---- Operations -----------------------------------------------------------------------
    GameState gameState() const { return _GameState; }
    void SetGameState(GameState state);

    void StartGame();
    void GameOver();
    void GameSuccess();
    // Reloads the race after `delay` seconds; the next start goes straight into Playing.
    // Coins of a won run that were not handed back yet go to the board first, as they are.
    void RestartGame(float delay);
    // Loads the board after `delay` seconds.
    void BackMainScene(float delay);
    // Hands the run's coins × `scale` back to the board (added to what still waits there)
    // and leaves. A crashed run hands back nothing; a run is handed back at most once.
    void BackWithCoins(float scale);
    // Leaves without handing anything back.
    void BackWithoutCoins();
    // The coins × `scale` added to "RacingCoin"/"RacingUnit", once; false when nothing was
    // paid (already paid, a crash, or the save refused: then the run may try again).
    bool HandBack(float scale);
    // The level override: `carLevel` has been set to the developer's value.
    void CarLevelChange();
    // The override from typed text; false (nothing changed) when it is not a whole number.
    bool CarLevelChange(const std::string& typed);
    void HidePlayer();
    void ShowPlayer();

    // Questions of the race, for the player car, the camera, the panels and the dump.
    RacingTuning tuning() const;
    // How far the car has come, 0 … 1 (0 without a finish line).
    float Progress() const;
    int LiveTrafficCount() const;
    // Input is read only while the game has the focus.
    bool HasFocus() const { return _Focused; }
    float finishZ() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void ApplyTuning();
    void PrepareGame();
    void BuildPools();
    void AddSegment();
    void AddLamp(GameObject& segment);
    void AddScenery(GameObject& segment);
    void PlaceFinishLine();
    Sequence CheckAndDisableMovePath();
    bool RecycleBehind(float destroyLine);
    void RecycleSegment(GameObject& segment);
    void SpawnTraffic(const std::vector<Vec3>& lanes, const Vec3& segmentPos);
    void SpawnGold(GameObject& segment, const std::vector<Vec3>& lanes);
    void ReturnTrafficBehind(float destroyLine);
    void ShowProgress();
    void AskBackToBoard();
    Sequence AfterSeconds(float delay, std::string scene, bool restart);
    float CameraZ() const;

    GameState _GameState = GameState::Prepare;
    int _DiedListener = 0;
    int _EndListener = 0;
    float _RecycleBudget = 1.0f;
    bool _Focused = true;
    float _TimeScaleBeforeFocusLoss = 1.0f;
    bool _Leaving = false;
    bool _AskingBack = false;
};
