// ZIRGameController: runs one zig-zag run — the road built ahead of the car, the score and
// its speed-ups, pause, and the two ends of a run (victory and game over) with what a win
// hands back to the board.
//
// States: ready (the car waits for the first press) → playing ↔ paused → victory or
// gameover. A run ends once: after either end, score changes, a second victory and a
// late game over change nothing. The game clock runs at `gameSpeed`, which grows with
// every speed-up; it is 1 again at the scene's start and whenever the run is left.
//
// Operations are also named messages (ZIRMessages on the same object), so road objects
// reach them by name: ChangeScore, TurnPlayer, Pause, Unpause, LevelUp, Victory, GameOver,
// Restart, MainMenu.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/sequence/Sequence.h"
#include "foundation/Singleton.h"

class TextMesh;
class UIText;
class ZIRPlayer;

class ZIRGameController : public Singleton<ZIRGameController> {
public:
    enum class State { Ready, Playing, Paused, Victory, GameOver };

    struct ItemDrop {
        Template droppedObject;  // an empty template drops nothing on its piece
        int dropChance = 1;
    };
    // Builds the car of board level `level` (1-based); the scene supplies it.
    using CarBuilder = std::function<GameObject&(Engine&, int level)>;

    // ---- Settings -------------------------------------------------------------------------
    Ref<GameObject> cameraObject;
    Ref<GameObject> groundObject;
    std::vector<Template> groundDetails;
    float detailsOffset = 4.0f;
    Ref<GameObject> nextRoadSection;
    Template roadStraight;
    Template roadTurn;
    int defaultRoadSize = 2;
    Vec2 roadSectionLength{0.0f, 5.0f};
    int precreateRoads = 20;
    std::vector<float> turnDirections{0.0f, 90.0f};
    std::vector<ItemDrop> itemDrops;
    float itemDropOffset = 0.5f;
    Ref<UIText> scoreText;
    std::string scoreTextSuffix = "$";
    std::string moneyKey = "Money";
    float gameSpeed = 1.0f;
    int levelUpEveryScore = 500;
    float levelUpSpeedIncrease = 0.1f;
    std::vector<std::string> levelUpMessages;
    Ref<GameObject> messageObject;
    Ref<TextMesh> messageText;  // the message object's "Base/Text"
    Ref<GameObject> gameCanvas;
    Ref<GameObject> pauseCanvas;
    Ref<GameObject> gameOverCanvas;
    Ref<GameObject> victoryCanvas;
    Ref<UIText> gameOverScoreText;
    Ref<UIText> gameOverHighScoreText;
    Ref<UIText> victoryScoreText;
    Ref<UIText> victoryHighScoreText;
    Ref<UIText> victoryCoinText;
    std::string mainMenuLevelName = "MainMenu";
    // The end panels' lines; "{0}" is the number.
    std::string scoreFormat = "SCORE {0}";
    std::string highScoreFormat = "HIGH SCORE {0}";
    // Shown until the first press sets the car off (the start line, the garage button).
    Ref<GameObject> readyObject;
    // A panel over the road that takes the presses while it is open (the garage).
    Ref<GameObject> menuCanvas;
    AudioClip soundLevelUp;
    AudioClip soundGameOver;
    AudioClip soundVictory;
    std::string soundSourceTag = "GameController";
    CarBuilder carBuilder;
    // Seconds between the car's death and the game-over panel.
    float deathDelay = 2.0f;

    // ---- Run-time state (read by the dump and the tests) ---------------------------------
    int currentPlayer = 0;
    Ref<GameObject> curPlayerObj;
    int score = 0;
    int scoreToWin = 0;
    int highScore = 0;
    int increaseCount = 0;
    bool isGameOver = false;
    bool isPaused = false;
    float turnDirection = 0.0f;
    int turnDirectionIndex = 0;
    float roadDirection = 0.0f;
    bool previousWasATurn = false;
    std::vector<int> itemDropList;  // indices into itemDrops, each `dropChance` times
    Vec3 playerPos;
    Vec3 playerPrevPos;

    // ---- Operations -----------------------------------------------------------------------
    // The target score of zig-zag level `level`: trunc((L / 30 + 1) × 400) + 30 L.
    static int ScoreToWin(int level);
    // The coins a win of `score` with car model `player` (0-based) pays: score × (player
    // + 1) × 30, as a big value.
    static void Payout(int score, int player, double& value, int& unit);

    void ChangeScore(int changeValue);
    void TurnPlayer();
    void Pause();
    void Unpause();
    void LevelUp();
    void Victory();
    void GameOver(float delay);
    void Restart();
    void MainMenu();
    // Builds `count` road sections ahead of `nextRoadSection`.
    void CreateSection(int count);

    State state() const;
    static const char* StateName(State state);
    ZIRPlayer* player() const;
    // Distance along the car's heading to the middle of the next turn piece, or −1 when no
    // turn lies ahead (or there is no car).
    float DistanceToNextTurn() const;
    // What this run's win paid (0 before a win, and after a loss).
    double runPayoutValue() const { return _RunPayoutValue; }
    int runPayoutUnit() const { return _RunPayoutUnit; }
    // Pays this run's win once more (the double-coins advertisement); false when nothing
    // was won or it was already doubled.
    bool DoubleRunPayout();

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Sequence GameOverAfter(float delay);
    void SpeedUp();
    void PlayLevelUpEffect();
    void PlaySound(const AudioClip& clip) const;
    void ShowScore();
    void SetPlayer(int n);
    void HandleInput();
    bool TurnPressed() const;
    static bool PausePressed();
    void EndPanels();
    void ShowEnd(GameObject* canvas, UIText* scoreLabel, UIText* bestLabel);
    void StoreWin();
    void CreateTurn();
    void CreateStraightRun();
    GameObject* Place(const Template& piece, const Vec3& position, float yaw);
    void PlaceDecoration(const GameObject& piece);
    std::string HighScoreKey() const;

    bool _RunStarted = false;  // left the ready state
    bool _GameOverPending = false;
    bool _Won = false;
    bool _Doubled = false;
    double _RunPayoutValue = 0.0;
    int _RunPayoutUnit = 0;
    int _TurnsMade = 0;
    int _TurnsBuilt = 0;
    std::deque<Vec3> _TurnPieces;  // turn pieces not yet turned at, in road order
};
