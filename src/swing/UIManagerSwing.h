// UIManagerSwing: the swing scene's interface — the title, game, game-over, settings and
// back-question panels, their texts, the two volume sliders, the scene's sounds — and the
// flow of claiming the reward and going back to the board.
//
// Claiming (GetCoins, or GetCoinsXTimes once its advertisement was watched) stores the
// flight's gems, the claim mark and the multiplier window in one batch, so a game killed
// on the way back still pays the board at its next start. The steps of leaving run on the
// persistent screen fader, which outlives this scene.
//
// The back key asks whether to go back to the board: from the game-over panel the reward
// is claimed ×1 first (so the flight's gems and window are never lost by leaving); from
// anywhere else nothing is handed back.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceScheduler.h"
#include "foundation/ActionCallback.h"

class UICanvasGroup;
class UIText;
class UIImage;
class UISlider;
class AudioSource;

class UIManagerSwing : public Component {
public:
    static constexpr float SlowUpdateInterval = 0.1f;
    static constexpr int SliderSteps = 20;
    static constexpr const char* RewardPlacement = "FlightGetCoinsXTimes";

    static UIManagerSwing* Instance() { return _Instance.get(); }

    // Flow.
    int rewardData = 0;
    int gemAmtHolder = 0;
    // Display fields.
    Ref<UIText> gemText, playerDistanceText, titleMenuHighestScoreText, titleMenuRoundsPlayedText,
        labelMenuTapToPlay, labelMeneExtraChallenge, titleGameOver, roundScoreGOP, highestScoreGOP,
        rewardGemText, RewardText, btnRewardX3, btnOver, btnWatchAds, settingsTitle, sfxLabel,
        musicLabel, backMessage;
    Ref<GameObject> RewardGem;
    Ref<UIImage> FlySprite;
    Ref<UISlider> sFxVolumeSlider, musicVolumeSlider;
    Ref<UICanvasGroup> titleMenuCanvasGroup, gameOverCanvasGroup, gamePanelCanvasGroup,
        doubleBackButtonCanvasGroup, settingsCanvasGroup, rootCanvasGroup;
    std::vector<Ref<AudioSource>> sFxSources, musicSources;
    Ref<AudioSource> sfxSourceOne, sfxSourceThree, sfxSourceFour;
    std::string marketPlaceStoreAddress = "market://details?id=com.lapyard.game";
    std::string regularURLStoreAddress =
        "https://play.google.com/store/apps/details?id=com.lapyard.game";
    int tempMusicVol = 0;
    int tempSfxVol = 0;

    bool titleMenuIsOpaque = false;
    bool gamePanelIsOpaque = false;
    bool gameOverCanvasIsOpaque = false;
    bool settingsPanelIsOpaque = false;
    bool backButtonMessageIsOpaque = false;

    // Flow operations.
    void StartLevel();
    void RestartLevel();
    void GetCoins();
    void GetCoinsXTimes();
    void CoinsXTimesFromAds();
    void OnGetRewardComplete();
    void SetDoubleMultiRewardCoins();
    void SetGameReward();
    void SetGemScore();
    void FadeTitlePanel();
    void FadeGamePanel();
    void FadeGameOverPanel();
    void FadeSettingsPanel();
    void FadeBackButtonPanel();
    // Display and settings.
    void SlowUpdate();
    void OnRefreshLanguage(const std::any& param);
    void OnSfxValueChanged();
    void OnMusicValueChanged();
    void OnSettingsPanelButtonPress();
    void OnSettingsPanelBackButtonPress();
    void PlayButtonClickedSound();
    void PlayCoinSound();
    void PlayExplosionSound();
    void RateAppInGooglePlay();
    void PlayerSelectScreen();
    // The back key: asks, then goes back to the board (claiming ×1 from game over).
    void AskBackToBoard();

    bool IsClaimed() const { return _Claimed; }
    bool IsGameOverShown() const { return gameOverCanvasIsOpaque; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct FadeStep {
        float wait = 0.0f;
        float duration = 0.75f;
        float target = 1.0f;
        std::function<void()> atEnd;
    };
    Sequence Fade(Ref<UICanvasGroup> group, FadeStep step);
    Sequence BackMessage();
    static void SetGroup(UICanvasGroup* group, bool interactable, bool blocks);
    void ApplyVolumes();
    void BackToBoard(bool claim);

    static inline Ref<UIManagerSwing> _Instance;
    ActionCallback HandleStateRefreshLanguage;
    SequenceHandle _TitleFade, _GameFade, _GameOverFade, _SettingsFade;
    bool _Claimed = false;
    bool _AskingBack = false;
};
