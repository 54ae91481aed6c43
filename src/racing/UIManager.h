// UIManager: the racing scene's screens — the start screen (level, the swipe tutorial on
// the first visit, play, the daily reward, the ad-for-gold), the speed read-out while
// driving, the victory and failure panels with their buttons, the car carousel and the
// side panels — and the hand-back of the run's coins.
//
// Timing: the end panel shows 1.2 s after the race ends and its back button 1.5 s after
// that (2.7 s after the crash or the finish). Space starts the race from the start screen.
//
// Hand-back: ClaimReward and DoubleRewardByWatchAds (once its advertisement was watched)
// hand the run's coins × 2 to the board, BackMainGame(1) the plain amount; the race
// controller adds them to what the board has still to collect, once. The start screen's
// ad-for-gold completes on a notification of its own and only shows its gold in the
// reward pop-up: it never leaves the scene nor hands anything back.
//
// Side controls of the start screen: settings (sound and music on/off, through the game's
// own sound switches), the store (the race gold and the way to the cars it buys), the
// platform's leaderboard (premium features only) and achievements (signing in first when
// the service is not ready; where there are none the screen says so), rating the app (its
// store page on Android, nothing elsewhere) and the publisher's social pages. Developers'
// runs also get a field that overrides the race's level.
//
// Rewards are paid before their pop-up opens: the daily reward's gold and its next moment
// are stored in one batch, so leaving during the show, or a kill, never loses or repeats it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "platform/IGameServices.h"
#include "racing/GameState.h"

class AdDisplayer;
class CharacterScroller;
class CoinManager;
class GameManagerRacing;
class IGameServices;
class PlayerController;
class RewardUIController;
class ScreenshotSharer;
class ShareUIController;
class UIInputField;
class UIText;

class UIManager : public Component {
public:
    static constexpr float EndPanelDelay = 1.2f;
    static constexpr float BackButtonDelay = 1.5f;
    static constexpr float SpeedReadInterval = 0.25f;
    static constexpr const char* FirstTimeKey = "firstTime";
    static constexpr float NoticeSeconds = 2.5f;

    Ref<GameManagerRacing> game;
    Ref<PlayerController> playerController;
    Ref<CoinManager> coins;
    Ref<AdDisplayer> adDisplayer;
    Ref<ScreenshotSharer> screenshotSharer;
    Ref<ShareUIController> shareUIController;
    Ref<RewardUIController> rewardController;
    Ref<CharacterScroller> characterScroller;

    Ref<GameObject> mainCanvas, characterSelectionUI, header, title, menuButtons, rewardUI,
        settingsUI, storeUI, shareUI, tutorial, swipeLR, swipeUp, velocityBoard, velocityNote,
        VictoryUI, FailUI;
    Ref<UIText> coinText, dailyRewardBtnText, velocityText, maxSpeedText, watchAdsRewardText,
        SuccessText, LevelText;
    Ref<GameObject> playBtn, dailyRewardBtn, restartBtn, backBtn, watchRewardedAdBtn,
        leaderboardBtn, achievementBtn, soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn;
    // The store's gold balance, and the short notice line (a refused leaderboard, say).
    Ref<UIText> storeCoinText, noticeText;
    // The level override; shown in developers' runs only.
    Ref<UIInputField> carLevelInput;

    float timeCount = 0.0f;
    float maxSpeed = 0.0f;

    // Operations bound to the controls.
    void StartGame();
    void EndGame();
    void RestartGameByAds();
    void FaidToBackMain();
    void BackMainGame(float scale);
    void BackMainGamePlain() { BackMainGame(1.0f); }
    void ClaimReward();
    void DoubleRewardByWatchAds();
    void WatchRewardedAd();
    void GrabDailyReward();
    void HideRewardUI();
    void ShowSettingsUI();
    void HideSettingsUI();
    void ShowStoreUI();
    void HideStoreUI();
    void ShowCarsFromStore();
    void HideShareUI();
    void ShowShareUI();
    void ShowCharacterSelectionScene();
    void CloseCharacterSelectionScene();
    void ShowSwipeup();
    void ShowWatchForCoinsBtn();
    void ShowDailyRewardBtn();
    void ShowBackBtn();
    void ButtonClickSound();
    void SoundOn();
    void SoundOff();
    void MusicOn();
    void MusicOff();
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    void RateApp();
    void OpenFacebookPage();
    void OpenTwitterPage();
    void OnValueChange();

    // The platform's game services (the host's); null: none.
    static void SetGameServices(IGameServices* services);
    static IGameServices* GameServices();

    void OnGameStateChanged(GameState now, GameState old);

    // For the dump and tests.
    bool endPanelShown() const { return _EndPanelShown; }
    bool leaving() const { return _Leaving; }
    int handBacks() const { return _HandBacks; }
    // The notice on screen ("" when none).
    std::string notice() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowEndPanel(GameState state);
    void UpdateDailyRewardButton();
    void ShowRewardUI(int value);
    void PayGold(int value);
    void RefreshSoundButtons();
    void ShowNotice(const std::string& text);
    // The road's progress bar, which has no place over the car carousel.
    void ShowProgressBar(bool on);
    // Opens a game-services view, signing in first when the service is not ready.
    void OpenGameServicesView(GameServicesResult (IGameServices::*view)());
    // Opens or closes a side panel, as the game's one open dialog where it is one.
    static void ShowSidePanel(const Ref<GameObject>& panel, bool on);

    float _EndPanelIn = -1.0f;
    float _BackButtonIn = -1.0f;
    GameState _EndState = GameState::Prepare;
    bool _EndPanelShown = false;
    bool _Leaving = false;
    int _HandBacks = 0;
    int _StateListener = 0;
    int _DiedListener = 0;
    int _EndListener = 0;
    int _EarnListener = 0;
    int _GoldListener = 0;
    int _RecoverListener = 0;
    Ref<Component> _HiddenCamera;
    float _NoticeLeft = -1.0f;
};
