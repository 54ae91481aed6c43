/*
 * Drives the swing scene's panels, labels, sound volumes and the ways out of a flight. Start loads
 * the settings and begins a repeating SlowUpdate, which copies the GameVariables figures into the
 * labels. Panel methods flip a stored flag and start a Fade towards the new state, so callers must
 * know whether the panel is open. Both reward paths write an amount to PlayerData and meet in
 * OnGetRewardComplete, which saves it and returns to the board. _Claimed is shared by the claims
 * and the back key, so a flight ends only once.
 */
#include "swing/UIManagerSwing.h"

#include <algorithm>
#include <cmath>

#include "app/AndroidBackButtonHandler.h"
#include "app/AppServices.h"
#include "app/ApplicationLanguage.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/sequence/Waits.h"
#include "engine/ui/Input.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/Contains.h"
#include "foundation/FlightHandBack.h"
#include "foundation/ItemNodeImage.h"
#include "foundation/PlayerData.h"
#include "meta/EquipmentGrants.h"
#include "platform/IAlert.h"
#include "platform/IPreferenceStore.h"
#include "platform/PreferenceBatch.h"
#include "services/AppInfo.h"
#include "services/ReziAdManager.h"
#include "services/VivoruDirer.h"
#include "swing/GameVariables.h"
#include "swing/ScreenFaderSingleton.h"
#include "swing/SwingReward.h"
#include "swing/SwingScene.h"
#include "swing/TutorialCanvas.h"

namespace {
// Only the first "{0}" is replaced: "Best {0} m" with 12 gives "Best 12 m". A text without the
// marker gets the number appended, so "Best" becomes "Best 12".
std::string WithNumber(const std::string& format, long long value) {
    std::string out = format;
    const std::string number = std::to_string(value);
    const size_t at = out.find("{0}");
    return at == std::string::npos ? out + " " + number : out.replace(at, 3, number);
}

void Write(const Ref<UIText>& label, const std::string& text) {
    if (UIText* t = label.get()) {
        t->text = text;
    }
}
}  // namespace

// ---- Creation ----------------------------------------------------------------------------

void UIManagerSwing::Awake() {
    // Set in Awake so that code looking up the instance can find it before Start has run.
    _Instance = this;
}

void UIManagerSwing::Start() {
    // Must come first, because the gem labels and volumes set up below read GameVariables.
    GameVariables::EnsureInitialised();
    VivoruDirer::RecordEvent("Challenge", 1, false);
    Write(playerDistanceText, "0m");
    if (UIImage* picture = FlySprite.get()) {
        // The picture number never falls below 1, so a stored level of 0 still asks for "car-1".
        picture->texture = "car-" + std::to_string(std::max(1, PlayerData::LastLevelUnlocked));
    }
    _Instance = this;
    RegisterInvokable("SlowUpdate", [this] { SlowUpdate(); });
    InvokeRepeating("SlowUpdate", SlowUpdateInterval, SlowUpdateInterval);
    SetGemScore();
    // The stored volumes first, then the sliders as the save holds them.
    ApplyVolumes();
    const IPreferenceStore* store = engine().HasPrefs() ? &engine().prefs() : nullptr;
    if (UISlider* s = sFxVolumeSlider.get()) {
        // Set without notifying, so loading one slider does not trigger a change handler while the
        // other is still unset.
        s->SetValueWithoutNotify(static_cast<float>(store ? store->GetInt("sFxVol", 4) : 4));
    }
    if (UISlider* s = musicVolumeSlider.get()) {
        s->SetValueWithoutNotify(static_cast<float>(store ? store->GetInt("musicVol", 2) : 2));
    }
    // These copy the slider positions into GameVariables and apply them. They must follow the
    // loading above, or the sliders' earlier positions would replace the saved volumes.
    OnSfxValueChanged();
    OnMusicValueChanged();
    HandleStateRefreshLanguage = [this](const std::any& p) { OnRefreshLanguage(p); };
    // The language can only change on the board; the bus lives there.
    if (ActionEventDispatcher* bus = ActionEventDispatcher::Instance()) {
        bus->RegisterEvent(ActionEnums::ActionID::RefreshLanguage, HandleStateRefreshLanguage);
    }
    // The event argument is ignored, so an empty one does. This call also runs SlowUpdate, which
    // fills the number labels now instead of after the first interval.
    OnRefreshLanguage({});
    // The scene answers the back key itself; the app's exit question waits until it ends.
    if (auto* exitQuestion = engine().FindObjectOfType<AndroidBackButtonHandler>()) {
        exitQuestion->SetEnabled(false);
    }
    if (UICanvasGroup* root = rootCanvasGroup.get()) {
        SetGroup(root, true, true);
    }
}

void UIManagerSwing::OnDestroy() {
    if (ActionEventDispatcher* bus = ActionEventDispatcher::Instance()) {
        bus->RemoveEvent(ActionEnums::ActionID::RefreshLanguage, HandleStateRefreshLanguage);
    }
    // Undoes the disabling done in Start, so the app's exit question answers the back key again.
    if (auto* exitQuestion = engine().FindObjectOfType<AndroidBackButtonHandler>(true)) {
        exitQuestion->SetEnabled(true);
    }
    // Another manager may have registered itself by now; clearing only our own entry keeps its
    // registration intact.
    if (_Instance.get() == this) {
        _Instance = nullptr;
    }
}

void UIManagerSwing::Update() {
    if (Input::GetKeyUp(KeyCode::Back)) {
        AskBackToBoard();
    }
}

// ---- Flow --------------------------------------------------------------------------------

void UIManagerSwing::StartLevel() {
    IPreferenceStore* store = engine().HasPrefs() ? &engine().prefs() : nullptr;
    // Without a preference store the tutorial counts as unseen. When an overlay is created, this
    // method returns early and the overlay's confirm button does the title fade and sets
    // gameHasStarted. If none can be created, the flight starts directly below.
    if (!store || store->GetInt("showedTut", 0) != 1) {
        if (TutorialCanvas* tutorial = SwingScene::CreateTutorialCanvas(engine())) {
            tutorial->CallForTutorialCanvas();
            return;
        }
    }
    FadeTitlePanel();
    GameVariables::gameHasStarted = true;
}

void UIManagerSwing::RestartLevel() {
    // The panel flag is flipped, not set, so this expects the game over panel to be open.
    FadeGameOverPanel();
    GameVariables::gameHasStarted = false;
    ScreenFaderSingleton::Instance(engine()).FadeAndReloadLevel();
}

// Pays the plain reward computed by SetGameReward. The amount travels through PlayerData, where
// SetDoubleMultiRewardCoins picks it up, so it has to be stored before OnGetRewardComplete.
void UIManagerSwing::GetCoins() {
    if (_Claimed) {
        return;
    }
    PlayerData::TotalTimeFlightMultiRewardCoins = rewardData;
    VivoruDirer::RecordEvent("RewardMode1", false);
    OnGetRewardComplete();
}

void UIManagerSwing::GetCoinsXTimes() {
    if (_Claimed) {
        return;
    }
    GameVariables::gameHasStarted = false;
    ReziAdManager* ads = ReziAdManager::instance();
    if (!ads) {
        ReziAdManager::AlertNoAdsAvailable();
        return;
    }
    // The ad callback can arrive after this manager is gone, so it holds a Ref and checks it
    // instead of capturing this.
    Ref<UIManagerSwing> self(this);
    ads->ShowRewardedAd(RewardPlacement, [self] {
        if (UIManagerSwing* ui = self.get()) {
            ui->CoinsXTimesFromAds();
        }
    });
}

void UIManagerSwing::CoinsXTimesFromAds() {
    // Checked again because the plain reward may have been claimed, or the flight left, while the
    // ad was showing.
    if (_Claimed) {
        return;
    }
    // A rewardData of 40 becomes 120 here. The upper limit is applied later, to the tripled
    // amount.
    PlayerData::TotalTimeFlightMultiRewardCoins = rewardData * 3;
    VivoruDirer::RecordEvent("Reward2Mode1", false);
    OnGetRewardComplete();
}

void UIManagerSwing::OnGetRewardComplete() {
    // Set before anything else so that a further press or a late ad callback cannot grant a second
    // time.
    _Claimed = true;
    SetDoubleMultiRewardCoins();
    GameVariables::gameHasStarted = false;
    FadeGameOverPanel();
    ScreenFaderSingleton::Instance(engine()).ReturnToBoard(0.2f);
}

void UIManagerSwing::SetDoubleMultiRewardCoins() {
    // The reward is treated as seconds and held between 0 and LongestWindow, so a negative amount
    // grants nothing and a tripled one cannot exceed the longest window.
    const int seconds =
        std::clamp(PlayerData::TotalTimeFlightMultiRewardCoins, 0, SwingReward::LongestWindow);
    IPreferenceStore* store = engine().HasPrefs() ? &engine().prefs() : nullptr;
    const int gems = store ? store->GetInt(FlightHandBack::GemsKey, 0) : 0;
    // The gems, the claim mark and the window reach the save together.
    engine().Guarded([&] {
        // Commit comes last, after the gems are marked as claimed and the flight time is granted,
        // so the batch is not committed halfway through the claim.
        PreferenceBatch claim(PlayerData::Store());
        FlightHandBack::MarkClaimed(gems, claim);
        EquipmentGrants::GrantFlight(seconds);
        claim.Commit();
    });
}

// Turns the height reached and the unlocked level into rewardData. Both claim methods pay from
// that field, so this must run before either of them.
void UIManagerSwing::SetGameReward() {
    rewardData =
        SwingReward::ForHeight(GameVariables::playerDistanceVar, PlayerData::LastLevelUnlocked);
    Write(RewardText, WithNumber(ApplicationLanguage::Text_description_Reward, rewardData));
}

void UIManagerSwing::SetGemScore() {
    // Keeps the gem total as a base. SlowUpdate adds the current flight's gems to it: a base of 12
    // and 3 gathered shows "x15".
    gemAmtHolder = GameVariables::playerHighestGemScore;
    Write(gemText, "x" + std::to_string(gemAmtHolder));
    Write(rewardGemText, "x" + std::to_string(GameVariables::playerGemScore));
    if (GameObject* icon = RewardGem.get()) {
        icon->SetActive(GameVariables::playerGemScore != 0);
    }
}

// ---- Panels ------------------------------------------------------------------------------

void UIManagerSwing::SetGroup(UICanvasGroup* group, bool interactable, bool blocks) {
    if (group) {
        group->interactable = interactable;
        group->blocksRaycasts = blocks;
    }
}

// Moves a group's alpha to the target after an optional wait, then runs atEnd. The group is looked
// up again on each step because it can disappear while the sequence is suspended; the timing and
// atEnd still run in that case.
Sequence UIManagerSwing::Fade(Ref<UICanvasGroup> group, FadeStep step) {
    if (step.wait > 0.0f) {
        co_await WaitForSeconds(step.wait);
    }
    float t = 0.0f;
    // Read after the wait, so the fade begins from whatever alpha the group has by then and a
    // reversed fade does not jump.
    const float from = group ? group->alpha : 0.0f;
    while (t < 1.0f) {
        // Progress is a fraction of the duration. With 0.5 s and steps of 0.2 s, t goes 0.4, 0.8,
        // 1.2, and the last is capped at 1 for the Lerp. The small floor avoids dividing by zero
        // when the duration is 0.
        t += Time::deltaTime() / std::max(step.duration, 1e-4f);
        if (UICanvasGroup* g = group.get()) {
            g->alpha = Mathf::Lerp(from, step.target, std::min(t, 1.0f));
        }
        if (t >= 1.0f) {
            break;
        }
        co_await NextFrame();
    }
    if (UICanvasGroup* g = group.get()) {
        // Ends on exactly 0 or 1, whichever is nearer the target, so a partial target such as 0.6
        // would finish fully opaque.
        g->alpha = step.target >= 0.5f ? 1.0f : 0.0f;
    }
    if (step.atEnd) {
        step.atEnd();
    }
}

// Each call flips the panel, so two calls in a row bring it back. Input follows the new state at
// once, while alpha takes 0.75 s. The running fade is stopped first so that two sequences do not
// write the same alpha.
void UIManagerSwing::FadeTitlePanel() {
    titleMenuIsOpaque = !titleMenuIsOpaque;
    SetGroup(titleMenuCanvasGroup.get(), titleMenuIsOpaque, titleMenuIsOpaque);
    StopSequence(_TitleFade);
    _TitleFade = StartSequence(
        Fade(titleMenuCanvasGroup, {0.0f, 0.75f, titleMenuIsOpaque ? 1.0f : 0.0f, {}}));
}

void UIManagerSwing::FadeGamePanel() {
    gamePanelIsOpaque = !gamePanelIsOpaque;
    // This panel takes no input in either state; only its visibility changes.
    SetGroup(gamePanelCanvasGroup.get(), false, false);
    StopSequence(_GameFade);
    _GameFade = StartSequence(
        Fade(gamePanelCanvasGroup, {0.0f, 0.75f, gamePanelIsOpaque ? 1.0f : 0.0f, {}}));
}

void UIManagerSwing::FadeGameOverPanel() {
    gameOverCanvasIsOpaque = !gameOverCanvasIsOpaque;
    const bool show = gameOverCanvasIsOpaque;
    UICanvasGroup* group = gameOverCanvasGroup.get();
    if (group) {
        // Raycasts are blocked as soon as the panel is asked to show, but its buttons wait for the
        // fade's end, 0.5 s of delay plus 0.25 s of fading. This keeps early taps from claiming a
        // reward. When hiding, the buttons go dead immediately.
        group->blocksRaycasts = show;
        if (!show) {
            group->interactable = false;
        }
    }
    Ref<UICanvasGroup> ref = gameOverCanvasGroup;
    StopSequence(_GameOverFade);
    // Stopping a fade also drops its atEnd, so a show that is reversed midway never turns the
    // buttons on. The lambda holds a Ref because the group may be gone by then.
    _GameOverFade = StartSequence(Fade(ref, {0.5f, 0.25f, show ? 1.0f : 0.0f, [ref, show] {
                                                 if (UICanvasGroup* g = ref.get()) {
                                                     g->interactable = show;
                                                 }
                                             }}));
}

void UIManagerSwing::FadeSettingsPanel() {
    settingsPanelIsOpaque = !settingsPanelIsOpaque;
    SetGroup(settingsCanvasGroup.get(), settingsPanelIsOpaque, settingsPanelIsOpaque);
    StopSequence(_SettingsFade);
    _SettingsFade = StartSequence(
        Fade(settingsCanvasGroup, {0.0f, 0.75f, settingsPanelIsOpaque ? 1.0f : 0.0f, {}}));
}

// The message never takes input. It is fully visible after 0.5 s, starts to fade at 2.5 s through
// BackMessage, and is gone at about 3.25 s.
void UIManagerSwing::FadeBackButtonPanel() {
    SetGroup(doubleBackButtonCanvasGroup.get(), false, false);
    backButtonMessageIsOpaque = true;
    StartSequence(Fade(doubleBackButtonCanvasGroup, {0.0f, 0.5f, 1.0f, {}}));
    StartSequence(BackMessage());
}

Sequence UIManagerSwing::BackMessage() {
    co_await WaitForSeconds(2.5f);
    co_await Fade(doubleBackButtonCanvasGroup, {0.0f, 0.75f, 0.0f, {}});
    backButtonMessageIsOpaque = false;
}

// ---- The back key ------------------------------------------------------------------------

void UIManagerSwing::AskBackToBoard() {
    // Ignores the key while a question is already open, or once the flight has been claimed or
    // left.
    if (_AskingBack || _Claimed) {
        return;
    }
    IAlert* alert = AppServices::Alert();
    if (!alert) {
        Log::Warning("[Swing] No alert to ask whether to go back to the board");
        return;
    }
    // Set only after an alert is known to exist; otherwise no answer would ever clear it and the
    // back key would stay dead.
    _AskingBack = true;
    Write(backMessage, ApplicationLanguage::Text_description_swing_back);
    FadeBackButtonPanel();
    Ref<UIManagerSwing> self(this);
    alert->Show({ApplicationLanguage::Text_label_Mode1,
                 ApplicationLanguage::Text_description_swing_back,
                 {ApplicationLanguage::Text_label_yes, ApplicationLanguage::Text_label_no}},
                [self](int button) {
                    UIManagerSwing* ui = self.get();
                    if (!ui) {
                        return;
                    }
                    ui->_AskingBack = false;
                    // Button 0 is the yes label, first in the list above. Any other answer just
                    // closes the question. Leaving while the game over panel is open collects the
                    // plain reward instead of losing it.
                    if (button == 0) {
                        ui->BackToBoard(ui->gameOverCanvasIsOpaque);
                    }
                });
}

void UIManagerSwing::BackToBoard(bool claim) {
    if (claim) {
        GetCoins();
        return;
    }
    GameVariables::gameHasStarted = false;
    // Nothing is granted on this path, but the mark still blocks later claims and further back
    // questions while the board is loading.
    _Claimed = true;
    ScreenFaderSingleton::Instance(engine()).ReturnToBoard(0.0f);
}

// ---- Display and settings ----------------------------------------------------------------

void UIManagerSwing::SlowUpdate() {
    // Repeated on each tick, so the root group regains input even if something else turned it off.
    if (UICanvasGroup* root = rootCanvasGroup.get()) {
        SetGroup(root, true, true);
    }
    // Polls the sliders while the settings are open, so a drag is heard within one interval
    // without waiting for the panel to close.
    if (settingsPanelIsOpaque) {
        OnMusicValueChanged();
        OnSfxValueChanged();
    }
    Write(gemText, "x" + std::to_string(GameVariables::playerGemScore + gemAmtHolder));
    Write(playerDistanceText, std::to_string(GameVariables::playerDistanceVar) + "m");
    Write(titleMenuHighestScoreText, WithNumber(ApplicationLanguage::Text_description_BestScore,
                                                GameVariables::playerHighestDistanceVar));
    Write(titleMenuRoundsPlayedText, WithNumber(ApplicationLanguage::Text_description_RoundPlay,
                                                GameVariables::numOfRoundsPlayed));
    Write(roundScoreGOP, WithNumber(ApplicationLanguage::Text_description_Score,
                                    GameVariables::playerDistanceVar));
    Write(highestScoreGOP, WithNumber(ApplicationLanguage::Text_description_HighScore,
                                      GameVariables::playerHighestDistanceVar));
}

void UIManagerSwing::OnRefreshLanguage(const std::any&) {
    Write(labelMenuTapToPlay, ApplicationLanguage::Text_label_TapToPlay);
    Write(labelMeneExtraChallenge, ApplicationLanguage::Text_label_ExtraChallenge);
    Write(titleGameOver, ApplicationLanguage::Text_label_GameOver);
    Write(btnRewardX3, ApplicationLanguage::Text_label_get_three_reward);
    Write(btnOver, ApplicationLanguage::Text_description_Over);
    Write(btnWatchAds, ApplicationLanguage::Text_label_watch_ads);
    Write(settingsTitle, ApplicationLanguage::Text_label_settings);
    Write(sfxLabel, ApplicationLanguage::Text_label_sound);
    Write(musicLabel, ApplicationLanguage::Text_label_music);
    // The score labels mix translated text with numbers, so they are rebuilt here too.
    SlowUpdate();
}

void UIManagerSwing::ApplyVolumes() {
    // The board's sound and music switches silence this scene too.
    for (const Ref<AudioSource>& s : sFxSources) {
        if (AudioSource* source = s.get()) {
            // Each slider step is worth 0.05 of full volume: the default effects step of 4 gives
            // 0.2. Muting is separate, so the chosen volume survives the board's switch being off.
            source->volume = static_cast<float>(GameVariables::soundEffectsVolume) * 0.05f;
            source->mute = !Contains::IsSoundOn();
        }
    }
    for (const Ref<AudioSource>& s : musicSources) {
        if (AudioSource* source = s.get()) {
            source->volume = static_cast<float>(GameVariables::musicVolume) * 0.05f;
            source->mute = !Contains::IsMusicOn();
        }
    }
}

void UIManagerSwing::OnSfxValueChanged() {
    // Fractions are dropped, so 4.9 counts as 4. A missing slider gives 0, which silences the
    // effects.
    const int v = sFxVolumeSlider ? static_cast<int>(std::trunc(sFxVolumeSlider->value())) : 0;
    tempSfxVol = v;
    GameVariables::soundEffectsVolume = v;
    ApplyVolumes();
}

void UIManagerSwing::OnMusicValueChanged() {
    const int v = musicVolumeSlider ? static_cast<int>(std::trunc(musicVolumeSlider->value())) : 0;
    tempMusicVol = v;
    GameVariables::musicVolume = v;
    ApplyVolumes();
}

void UIManagerSwing::OnSettingsPanelButtonPress() {
    FadeSettingsPanel();
}

void UIManagerSwing::OnSettingsPanelBackButtonPress() {
    FadeSettingsPanel();
    // The final slider positions go into GameVariables before the save below reads them from
    // there. SlowUpdate no longer polls them, because the panel is already flagged as closed.
    OnMusicValueChanged();
    OnSfxValueChanged();
    engine().Guarded([&] {
        if (engine().HasPrefs()) {
            engine().prefs().SetInt("musicVol", GameVariables::musicVolume);
            engine().prefs().SetInt("sFxVol", GameVariables::soundEffectsVolume);
        }
    });
}

void UIManagerSwing::PlayButtonClickedSound() {
    if (AudioSource* s = sfxSourceThree.get()) {
        s->Play();
    }
}

void UIManagerSwing::PlayCoinSound() {
    if (AudioSource* s = sfxSourceFour.get()) {
        s->Play();
    }
}

void UIManagerSwing::PlayExplosionSound() {
    if (AudioSource* s = sfxSourceOne.get()) {
        s->Play();
    }
}

void UIManagerSwing::RateAppInGooglePlay() {
    AppInfo::OpenURL(regularURLStoreAddress);
}

void UIManagerSwing::PlayerSelectScreen() {
    // Both panels are flipped, so the result depends on their current state: with the title open
    // and the game panel hidden, they swap.
    FadeGamePanel();
    FadeTitlePanel();
    ScreenFaderSingleton::Instance(engine()).FadeAndLoadPlayerSelectScene();
}
