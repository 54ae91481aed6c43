/*
 * Runs the screens of the racing scene: start menu, speed read-out, end panel, side panels, car
 * selection, rewards and notices. Start lays out the opening screen and subscribes to the game's
 * state, the player's end events and the ad results; OnDestroy takes the subscriptions back.
 * Events and button presses switch panels, while Update counts down the delayed steps, a negative
 * timer meaning that nothing is pending. The end of a run passes through two such timers, first
 * for the end panel and then for its back button. The methods that leave a run share _Leaving, so
 * only the first of them takes effect.
 */
#include "racing/UIManager.h"

#include <cmath>

#include "app/ApplicationLanguage.h"
#include "app/SoundManagerExtension.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "foundation/Contains.h"
#include "platform/PreferenceBatch.h"
#include "racing/AdDisplayer.h"
#include "racing/CharacterScroller.h"
#include "racing/CoinManager.h"
#include "racing/DailyRewardController.h"
#include "racing/GameManagerRacing.h"
#include "racing/PlayerController.h"
#include "racing/PremiumFeaturesManager.h"
#include "racing/RacingSidePanel.h"
#include "racing/RewardUIController.h"
#include "racing/ScreenshotSharer.h"
#include "racing/ShareUIController.h"
#include "services/AppInfo.h"
#include "services/Utilities.h"

namespace {
// An empty reference is skipped, so callers can switch panels that a scene leaves unset.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) {
        g->SetActive(on);
    }
}
bool Shown(const Ref<GameObject>& o) {
    return o && o->activeSelf();
}
void Write(const Ref<UIText>& t, const std::string& text) {
    if (UIText* label = t.get()) {
        label->text = text;
    }
}
// The button of the switch's current state stands out; the other is dimmed.
void Mark(const Ref<GameObject>& chosen, const Ref<GameObject>& other) {
    // Compares the addresses of the two parameters, not the objects behind them, to tell which one
    // was chosen.
    for (const Ref<GameObject>* o : {&chosen, &other}) {
        if (GameObject* g = o->get()) {
            if (auto* image = g->GetComponent<UIImage>()) {
                image->color = o == &chosen ? Color::White() : Color(0.45f, 0.45f, 0.45f, 1.0f);
            }
        }
    }
}
// Replaces only the first "{0}": "Level {0}" with "7" gives "Level 7". A pattern without the mark
// comes back unchanged.
std::string Fill(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    const auto at = out.find("{0}");
    if (at != std::string::npos) {
        out.replace(at, 3, value);
    }
    return out;
}
}  // namespace

void UIManager::Start() {
    // Reset.
    Show(mainCanvas, true);
    for (auto* o : {&characterSelectionUI, &title, &playBtn, &velocityBoard, &storeUI, &settingsUI,
                    &shareUI, &watchRewardedAdBtn, &rewardUI}) {
        Show(*o, false);
    }
    Show(leaderboardBtn, PremiumFeaturesManager::Enabled());
    if (UIInputField* field = carLevelInput.get()) {
        field->gameObject().SetActive(GameManagerRacing::levelOverrideAllowed);
    }
    RefreshSoundButtons();
    ShowNotice("");
    // Start screen: the swipe tutorial once per installation.
    IPreferenceStore& prefs = engine().prefs();
    if (prefs.GetInt(FirstTimeKey, 0) == 0) {
        Show(tutorial, true);
        Show(swipeLR, true);
        Show(swipeUp, false);
        // Stored as soon as the tutorial is shown, not when it is completed, so leaving early does
        // not bring it back at the next start.
        engine().Guarded([&] { prefs.SetInt(FirstTimeKey, 1); });
    } else {
        Show(tutorial, false);
    }
    for (auto* o : {&settingsUI, &VictoryUI, &backBtn, &FailUI, &shareUI, &velocityBoard}) {
        Show(*o, false);
    }
    Show(title, true);
    Show(playBtn, true);
    Show(menuButtons, true);
    // A stored level below 1 is shown as 1.
    const int level = std::max(1, prefs.GetInt(GameManagerRacing::LevelKey, 1));
    Write(LevelText, Fill(ApplicationLanguage::Text_label_racing_level, std::to_string(level)));
    ShowDailyRewardBtn();
    ShowWatchForCoinsBtn();

    // The listeners hold this Ref and test it on each call, so an event that comes after the
    // component is gone does nothing.
    Ref<UIManager> self(this);
    // One subscription passes the change on in a fixed order: the ads, then the sharer, then the
    // panels here.
    _StateListener =
        GameManagerRacing::GameStateChanged.Subscribe([self](GameState now, GameState old) {
            if (UIManager* me = self.get()) {
                if (AdDisplayer* ads = me->adDisplayer.get()) {
                    ads->OnGameStateChanged(now, old);
                }
                if (ScreenshotSharer* sharer = me->screenshotSharer.get()) {
                    sharer->OnGameStateChanged(now, old);
                }
                me->OnGameStateChanged(now, old);
            }
        });
    // A crash and a finish are treated alike, as the sharer only needs to know that the run is
    // over.
    auto ended = [self] {
        if (UIManager* me = self.get(); me && me->screenshotSharer) {
            me->screenshotSharer->OnRunEnded();
        }
    };
    _DiedListener = PlayerController::PlayerDied.Subscribe(ended);
    _EndListener = PlayerController::PlayerToEnd.Subscribe(ended);
    // These listeners are added only if the ad displayer is already set when Start runs; one
    // assigned later is not heard.
    if (AdDisplayer* ads = adDisplayer.get()) {
        _EarnListener = ads->CompleteRewardedAdToEarnCoins.Subscribe([self] {
            if (UIManager* me = self.get()) {
                me->BackMainGame(2.0f);
            }
        });
        _RecoverListener = ads->CompleteRewardedAdToRecoverLostGame.Subscribe([self] {
            if (UIManager* me = self.get(); me && me->game) {
                me->game->RestartGame(0.2f);
            }
        });
        _GoldListener = ads->CompleteRewardedAdForGold.Subscribe([self] {
            if (UIManager* me = self.get()) {
                // Read once, so that the amount paid and the amount shown in the popup are the
                // same.
                const int gold = me->adDisplayer ? me->adDisplayer->rewardedCoins : 0;
                me->PayGold(gold);
                me->ShowRewardUI(gold);
            }
        });
    }
}

void UIManager::OnDestroy() {
    // These events belong to the classes and not to this scene's objects, so without this step the
    // listeners would stay registered after the component is gone.
    GameManagerRacing::GameStateChanged.Unsubscribe(_StateListener);
    PlayerController::PlayerDied.Unsubscribe(_DiedListener);
    PlayerController::PlayerToEnd.Unsubscribe(_EndListener);
    if (AdDisplayer* ads = adDisplayer.get()) {
        ads->CompleteRewardedAdToEarnCoins.Unsubscribe(_EarnListener);
        ads->CompleteRewardedAdToRecoverLostGame.Unsubscribe(_RecoverListener);
        ads->CompleteRewardedAdForGold.Unsubscribe(_GoldListener);
    }
}

void UIManager::OnGameStateChanged(GameState now, GameState) {
    switch (now) {
        case GameState::Playing:
            for (auto* o : {&title, &playBtn, &menuButtons, &dailyRewardBtn, &watchRewardedAdBtn,
                            &shareUI, &velocityNote, &tutorial, &settingsUI, &storeUI}) {
                Show(*o, false);
            }
            Show(velocityBoard, true);
            // Restarts the speed sampling, so the top speed of an earlier run does not carry over.
            timeCount = 0.0f;
            maxSpeed = 0.0f;
            break;
        case GameState::GameOver:
        case GameState::GameSuccess:
            // The panel does not open yet. The result is kept for ShowEndPanel, which Update calls
            // once EndPanelDelay has run out.
            _EndState = now;
            _EndPanelIn = EndPanelDelay;
            break;
        default:
            break;
    }
}

void UIManager::ShowEndPanel(GameState state) {
    _EndPanelShown = true;
    Show(title, false);
    Show(playBtn, false);
    Show(VictoryUI, state == GameState::GameSuccess);
    Show(FailUI, state == GameState::GameOver);
    // The back button gets its own delay, counted from the opening of the end panel and not from
    // the end of the run.
    _BackButtonIn = BackButtonDelay;
    Show(settingsUI, false);
    // The top speed takes the live read-out's place.
    Show(velocityBoard, false);
    // The cast cuts the fraction, as in the live read-out: 187.9 shows as 187.
    Write(maxSpeedText, Fill(ApplicationLanguage::Text_description_racing_max_speed,
                             std::to_string(static_cast<int>(maxSpeed))));
    Show(velocityNote, true);
    if (CoinManager* c = coins.get()) {
        Write(SuccessText, c->EarningsText());
    }
    ShowShareUI();
}

void UIManager::ShowShareUI() {
    ScreenshotSharer* sharer = screenshotSharer.get();
    ShareUIController* panel = shareUIController.get();
    // With sharing switched off or premium features disabled, the end panel simply comes without
    // the share panel.
    if (!sharer || !panel || !sharer->SharingAllowed()) {
        return;
    }
    const CoinManager* c = coins.get();
    // The panel is given this run's pictures and count before shareUI is switched on. Without a
    // coin manager the count is 0.
    panel->Show(*sharer, c ? c->runPieces() : 0);
    Show(shareUI, true);
}

void UIManager::Update() {
    const float dt = Time::deltaTime();
    const GameState state = game ? game->gameState() : GameState::Prepare;
    // Both objects are tested because Shown reads only an object's own flag: while car selection
    // hides the canvas, the play button inside it may still be marked active.
    if (state == GameState::Prepare && !_Leaving && Shown(playBtn) && Shown(mainCanvas) &&
        Input::GetKeyDown(KeyCode::Space)) {
        StartGame();
    }
    if (state == GameState::Playing) {
        timeCount += dt;
        // The top speed is taken from these samples only, so a peak between two readings does not
        // count. The timer restarts from zero without carrying over the excess.
        if (timeCount > SpeedReadInterval) {
            const float speed = playerController ? playerController->currentSpeed : 0.0f;
            Write(velocityText, std::to_string(static_cast<int>(speed)));
            maxSpeed = std::max(maxSpeed, speed);
            timeCount = 0.0f;
        }
    }
    if (_EndPanelIn >= 0.0f) {
        _EndPanelIn -= dt;
        // The small tolerance lets a remainder left by float subtraction count as zero, so the
        // panel does not come a frame late.
        if (_EndPanelIn <= 1e-4f) {
            // Disarmed before the call so that the panel opens once. ShowEndPanel arms the back
            // button's timer, and the block below already takes this frame's time off it.
            _EndPanelIn = -1.0f;
            ShowEndPanel(_EndState);
        }
    }
    if (_BackButtonIn >= 0.0f) {
        _BackButtonIn -= dt;
        if (_BackButtonIn <= 1e-4f) {
            _BackButtonIn = -1.0f;
            ShowBackBtn();
        }
    }
    UpdateDailyRewardButton();
    if (_NoticeLeft >= 0.0f) {
        _NoticeLeft -= dt;
        if (_NoticeLeft <= 0.0f) {
            // ShowNotice returns early when there is no label, so the timer is also disarmed here.
            _NoticeLeft = -1.0f;
            ShowNotice("");
        }
    }
}

void UIManager::UpdateDailyRewardButton() {
    DailyRewardController* daily = DailyRewardController::Instance();
    // The countdown text is rebuilt on each update, but only while the button is on show.
    if (!daily || daily->disable || !Shown(dailyRewardBtn)) {
        return;
    }
    const double wait = daily->TimeUntilReward();
    Write(dailyRewardBtnText, wait <= 0.0
                                  ? ApplicationLanguage::Text_description_racing_grab_reward
                                  : Fill(ApplicationLanguage::Text_description_racing_reward_in,
                                         DailyRewardController::WaitText(wait)));
}

void UIManager::StartGame() {
    // Only a game still in Prepare can be started, so a repeated press or a key arriving together
    // with a click has no further effect.
    if (game && game->gameState() == GameState::Prepare) {
        game->StartGame();
    }
}

void UIManager::EndGame() {
    if (game) {
        game->GameOver();
    }
}

void UIManager::RestartGameByAds() {
    if (game && !_Leaving) {
        // Set before the call, so anything the restart triggers already finds the way out closed.
        _Leaving = true;
        game->RestartGame(0.2f);
    }
}

void UIManager::FaidToBackMain() {
    if (!game || _Leaving) {
        return;
    }
    _Leaving = true;
    game->BackWithoutCoins();
}

// Both the claim button and the finished ad end up here. Only the first call gets through, so the
// run's coins are handed over once; _HandBacks counts the calls that did.
void UIManager::BackMainGame(float scale) {
    if (!game || _Leaving) {
        return;
    }
    _Leaving = true;
    ++_HandBacks;
    game->BackWithCoins(scale);
}

void UIManager::ClaimReward() {
    BackMainGame(2.0f);
}

void UIManager::DoubleRewardByWatchAds() {
    if (AdDisplayer* ads = adDisplayer.get(); ads && !_Leaving) {
        // This only starts the ad. The coins follow when its completion event reaches the listener
        // from Start, which calls BackMainGame.
        ads->ShowRewardedAdToEarnCoins();
    }
}

void UIManager::WatchRewardedAd() {
    AdDisplayer* ads = adDisplayer.get();
    // The button is hidden only if the ad could be shown; otherwise the offer stays. The gold
    // itself is paid by the listener for the completed ad.
    if (!ads || !ads->ShowRewardedAdForGold()) {
        return;
    }
    Show(watchRewardedAdBtn, false);
}

void UIManager::PayGold(int value) {
    // Zero and negative amounts are ignored, so this method can never take coins away.
    if (CoinManager* c = coins.get(); c && value > 0) {
        engine().Guarded([&] { c->AddCoins(value); });
    }
}

void UIManager::GrabDailyReward() {
    DailyRewardController* daily = DailyRewardController::Instance();
    RewardUIController* popup = rewardController.get();
    // A popup still handing out a reward blocks the next one, whatever the reward's timer says.
    if (!daily || !daily->CanRewardNow() || (popup && popup->isRewarding())) {
        return;
    }
    // Drawn once, since a second draw for the popup could show a different amount from the one
    // paid.
    const int value = daily->GetRandomReward();
    engine().Guarded([&] {
        // The coins and the next reward time are changed under one batch and committed together.
        // Coins stored without the new time would let the same reward be claimed again.
        PreferenceBatch batch(&engine().prefs());
        if (CoinManager* c = coins.get()) {
            c->AddCoins(value);
        }
        daily->ResetNextRewardTime();
        batch.Commit();
    });
    ShowRewardUI(value);
}

void UIManager::ShowRewardUI(int value) {
    Show(rewardUI, true);
    if (RewardUIController* popup = rewardController.get()) {
        popup->Reward(value);
    }
}

void UIManager::HideRewardUI() {
    if (RewardUIController* popup = rewardController.get()) {
        popup->Close();
        // The popup decides whether closing is possible. If it is still rewarding after Close, the
        // panel stays up and a later call can hide it.
        if (!popup->isRewarding()) {
            Show(rewardUI, false);
        }
    }
}

void UIManager::ShowSidePanel(const Ref<GameObject>& panel, bool on) {
    GameObject* g = panel.get();
    if (!g) {
        return;
    }
    // A panel with its own dialog component opens and closes through that component; one without
    // it is just switched on or off.
    if (auto* dialog = g->GetComponent<RacingSidePanel>()) {
        if (on) {
            dialog->EnableHud();
        } else {
            dialog->DisableHud();
        }
        return;
    }
    g->SetActive(on);
}

// One side panel at a time, also where the game keeps no record of its dialogs.
void UIManager::ShowSettingsUI() {
    ShowSidePanel(storeUI, false);
    // Done before the panel opens, so the marks match the stored settings from the start.
    RefreshSoundButtons();
    ShowSidePanel(settingsUI, true);
}
void UIManager::HideSettingsUI() {
    ShowSidePanel(settingsUI, false);
}
void UIManager::ShowStoreUI() {
    ShowSidePanel(settingsUI, false);
    if (const CoinManager* c = coins.get()) {
        // The balance is read at each opening, as coins may have changed since the last one.
        Write(storeCoinText, std::to_string(c->Coins()));
    }
    ShowSidePanel(storeUI, true);
}
void UIManager::HideStoreUI() {
    ShowSidePanel(storeUI, false);
}
void UIManager::ShowCarsFromStore() {
    // The store closes in any case, but outside Prepare the next call returns at once and no car
    // selection opens.
    ShowSidePanel(storeUI, false);
    ShowCharacterSelectionScene();
}
void UIManager::HideShareUI() {
    Show(shareUI, false);
}

void UIManager::ShowProgressBar(bool on) {
    UIImage* fill = game ? game->lengthScore.get() : nullptr;
    // The bar is the parent of the fill image, so switching the parent takes the frame and the
    // fill together.
    if (Transform* bar = fill ? fill->transform().parent() : nullptr) {
        bar->gameObject().SetActive(on);
    }
}

void UIManager::ShowCharacterSelectionScene() {
    // Cars can be chosen only before a run. A missing game object does not block the screen.
    if (game && game->gameState() != GameState::Prepare) {
        return;
    }
    Show(mainCanvas, false);
    ShowProgressBar(false);
    Show(characterSelectionUI, true);
    // The carousel has its own camera; the road's steps aside meanwhile.
    if (Camera* road = Camera::main(); road && road->gameObject().CompareTag("MainCamera")) {
        road->SetEnabled(false);
        // Remembered so that closing turns on exactly the camera switched off here, and none if
        // none was.
        _HiddenCamera = road;
    }
    if (CharacterScroller* s = characterScroller.get()) {
        s->gameObject().SetActive(true);
        s->UpdateButtons();
        if (Camera* eye = s->characterScrollerCamera.get()) {
            eye->SetEnabled(true);
        }
    }
}

void UIManager::CloseCharacterSelectionScene() {
    Show(characterSelectionUI, false);
    Show(mainCanvas, true);
    ShowProgressBar(true);
    if (CharacterScroller* s = characterScroller.get()) {
        s->gameObject().SetActive(false);
        if (Camera* eye = s->characterScrollerCamera.get()) {
            eye->SetEnabled(false);
        }
    }
    if (Component* road = _HiddenCamera.get()) {
        road->SetEnabled(true);
    }
    // Forgotten after use, so a second close without an opening in between leaves the cameras
    // alone.
    _HiddenCamera.reset();
}

void UIManager::ShowSwipeup() {
    // Moves the tutorial from the left and right hint, which Start shows first, to the upward one.
    Show(swipeLR, false);
    Show(swipeUp, true);
}

void UIManager::ShowWatchForCoinsBtn() {
    AdDisplayer* ads = adDisplayer.get();
    // The offer needs premium features, the displayer's own switch and an ad that can be shown
    // now.
    const bool offer = PremiumFeaturesManager::Enabled() && ads && ads->watchAdToEarnCoins &&
                       ads->CanShowRewardedAd();
    Show(watchRewardedAdBtn, offer);
    if (offer && ads) {
        // Uses the same field the completed ad pays from, so the label promises what is paid.
        Write(watchAdsRewardText, "+" + std::to_string(ads->rewardedCoins));
    }
}

void UIManager::ShowDailyRewardBtn() {
    DailyRewardController* daily = DailyRewardController::Instance();
    Show(dailyRewardBtn, daily && !daily->disable);
}

void UIManager::ShowBackBtn() {
    Show(backBtn, true);
}

void UIManager::ButtonClickSound() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::button);
}

// ---- Side controls --------------------------------------------------------------------------

void UIManager::SoundOn() {
    // The stored setting is changed before the buttons are refreshed, because RefreshSoundButtons
    // reads it back. The other three switches keep the same order.
    Contains::SetIsSoundOn(true);
    SoundManagerExtension::SetStateSound(true);
    RefreshSoundButtons();
}

void UIManager::SoundOff() {
    Contains::SetIsSoundOn(false);
    SoundManagerExtension::SetStateSound(false);
    RefreshSoundButtons();
}

void UIManager::MusicOn() {
    Contains::SetIsMusicOn(true);
    SoundManagerExtension::SetStateMusic(true);
    RefreshSoundButtons();
}

void UIManager::MusicOff() {
    Contains::SetIsMusicOn(false);
    SoundManagerExtension::SetStateMusic(false);
    RefreshSoundButtons();
}

void UIManager::RefreshSoundButtons() {
    const bool sound = Contains::IsSoundOn();
    const bool music = Contains::IsMusicOn();
    Mark(sound ? soundOnBtn : soundOffBtn, sound ? soundOffBtn : soundOnBtn);
    Mark(music ? musicOnBtn : musicOffBtn, music ? musicOffBtn : musicOnBtn);
}

namespace {
// Returns a reference to the pointer, so the setter and the getter work on one slot shared by all
// instances. It is null until the host sets it, and nothing here deletes the services.
IGameServices*& GameServicesSlot() {
    static IGameServices* services = nullptr;
    return services;
}
}  // namespace

void UIManager::SetGameServices(IGameServices* services) {
    GameServicesSlot() = services;
}

IGameServices* UIManager::GameServices() {
    return GameServicesSlot();
}

void UIManager::ShowLeaderboardUI() {
    if (!PremiumFeaturesManager::Enabled()) {
        return;
    }
    // The view is passed as a member function pointer, so both views share the checks and the
    // sign-in below.
    OpenGameServicesView(&IGameServices::ShowLeaderboard);
}

void UIManager::ShowAchievementsUI() {
    OpenGameServicesView(&IGameServices::ShowAchievements);
}

void UIManager::OpenGameServicesView(GameServicesResult (IGameServices::*view)()) {
    IGameServices* services = GameServices();
    if (!services) {
        ShowNotice(ApplicationLanguage::Text_description_racing_services_unavailable);
        return;
    }
    // Not signed in yet: this press signs in; the next one opens the view. Where there
    // are no game services the sign-in fails at once and the player is told.
    if (!services->IsReady()) {
        Ref<UIManager> self(this);
        services->Initialise([self](bool ready) {
            if (UIManager* me = self.get(); me && !ready) {
                me->ShowNotice(ApplicationLanguage::Text_description_racing_services_unavailable);
            }
        });
        return;
    }
    // Each result other than Shown leads to the same notice, whatever the cause.
    if ((services->*view)() != GameServicesResult::Shown) {
        ShowNotice(ApplicationLanguage::Text_description_racing_services_unavailable);
    }
}

void UIManager::RateApp() {
    Utilities::RateApp();
}

void UIManager::OpenFacebookPage() {
    Utilities::OpenFacebookPage();
}

void UIManager::OpenTwitterPage() {
    Utilities::OpenTwitterPage();
}

void UIManager::OnValueChange() {
    UIInputField* field = carLevelInput.get();
    // The override is checked again here, not just when Start hides the field, and the level can
    // change only before a run has begun.
    if (!field || !game || !GameManagerRacing::levelOverrideAllowed ||
        game->gameState() != GameState::Prepare) {
        return;
    }
    if (!game->CarLevelChange(field->text())) {
        ShowNotice(ApplicationLanguage::Text_description_racing_override_refused);
    }
}

void UIManager::ShowNotice(const std::string& text) {
    UIText* label = noticeText.get();
    if (!label) {
        return;
    }
    label->text = text;
    label->gameObject().SetActive(!text.empty());
    // A new notice replaces the one on show and gets the full time again. An empty text hides the
    // label and stops the timer.
    _NoticeLeft = text.empty() ? -1.0f : NoticeSeconds;
}

std::string UIManager::notice() const {
    const UIText* label = noticeText.get();
    // A hidden label may still hold a text, so its text counts only while the label is active.
    return label && label->gameObject().activeSelf() ? label->text : std::string();
}
