/*
 * Drives the main HUD of the board: the currency, level and profit texts, the touch box with its
 * timed reward, the panel buttons and the offer that opens by itself. Awake prepares the
 * callbacks, Start sets the state, writes the texts and registers the callbacks, and destruction
 * takes them back. Currency events rewrite their texts from PlayerData, while the touch box dial
 * and the buy button are polled in LateUpdate. Panels open through callbacks in _Panels, and the
 * button paths share OpenPanel, which lets one dialog close before the next appears.
 */
#include "meta/UIGameManager.h"

#include <algorithm>
#include <any>

#include "app/ApplicationLanguage.h"
#include "app/IDialog.h"
#include "app/SceneEnums.h"
#include "app/SoundManagerExtension.h"
#include "base/Log.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/TimeManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/PlayerData.h"
#include "meta/TutorialManagerExtension.h"
#include "platform/IPreferenceStore.h"
#include "platform/IRandom.h"

namespace {
constexpr const char* kLog = "[UI Game Manager] ";

// The spot above the board where rewards land when the HUD lacks a counter.
constexpr Vec3 kFallbackHub{0.0f, 8.8f, 0.0f};

// Accepts the level as an int or a std::string: 7 and "7" both give "7". Any other payload, an
// empty one included, gives "1", the same default that Start uses.
std::string ChallengeLevelOf(const std::any& param) {
    if (const int* level = std::any_cast<int>(&param)) {
        return std::to_string(*level);
    }
    if (const std::string* text = std::any_cast<std::string>(&param)) {
        return *text;
    }
    return "1";
}
}  // namespace

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

std::string UIGameManager::FormatProfitPerSec(const std::string& format,
                                              const std::string& profit) {
    // Replaces the first "{0}" only: "{0}/sec" with "1.5K" gives "1.5K/sec". A format without it
    // gets the number put in front, so "/sec" reads the same.
    std::string out = format;
    const std::string placeholder = "{0}";
    size_t at = out.find(placeholder);
    if (at == std::string::npos) {
        // A translation that lost its placeholder still shows the number.
        return profit + out;
    }
    out.replace(at, placeholder.size(), profit);
    return out;
}

std::string UIGameManager::ExpText(int exp, int need) {
    // A need of 0 or less means there is no further level to reach. Otherwise 30 of 120 reads
    // "30/120".
    if (need <= 0) {
        return "MAX";
    }
    return std::to_string(exp) + "/" + std::to_string(need);
}

std::string UIGameManager::CoinsText() const {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        return app->GetPlayerCoinsText(PlayerData::Coins, PlayerData::CoinUnit);
    }
    // Without the application manager the number is plain: the cast drops the fraction, so 12.7
    // reads "12", and the unit is left out.
    return std::to_string(static_cast<long long>(PlayerData::Coins));
}

void UIGameManager::UpdateTextCoins(bool IsAnimation) {
    if (IsAnimation) {
        // The text is rewritten when the flying coins land (RefreshUICoins).
        _IsRunningAnimation = true;
        return;
    }
    TextMesh* coins = _TextCoins.get();
    if (!coins) {
        return;
    }
    coins->text = CoinsText();
    // The coin hub's copy is kept up only while that hub is on; EnableHubCoins writes it afresh
    // when it switches over.
    if (_IsEnableHubCoins) {
        if (UIText* hub = _TextCoinsHub.get()) {
            hub->text = coins->text;
        }
    }
}

void UIGameManager::UpdateTextDiamonds(bool) {
    if (UIText* text = _TextDiamonds.get()) {
        text->text = std::to_string(PlayerData::Diamonds);
    }
}

void UIGameManager::UpdateTextCoca(bool) {
    UIText* text = _TextCoca.get();
    if (!text) {
        return;
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        text->text = app->GetPlayerCocaText(PlayerData::Coca, PlayerData::CocaUnit);
    } else {
        text->text = std::to_string(static_cast<long long>(PlayerData::Coca));
    }
}

void UIGameManager::UpdateTextLevel() {
    if (UIText* text = _TextLevel.get()) {
        text->text = std::to_string(PlayerData::Level);
    }
}

void UIGameManager::UpdateTextExp() {
    UIText* text = _TextExp.get();
    // A missing text is logged but does not end the method, so the bar still moves.
    if (!text) {
        Log::Error(std::string(kLog) + "The experience text is missing from the scene");
    }
    UIImage* bar = _LevelProcess.get();
    int need = Contains::ExpNeedReach;
    if (need <= 0) {
        if (bar) {
            // A fill still running would go on writing its own values over the full bar, so it is
            // killed first.
            Tweens::KillTarget(bar);
            bar->SetFillAmount(1.0f);
        }
        if (text) {
            text->text = ExpText(PlayerData::Exp, need);
        }
        return;
    }
    if (bar) {
        // Jumps the running fill to its end before a new one starts, so two tweens never write the
        // bar together and the new one begins at the previous target.
        Tweens::CompleteTarget(bar);
        // Divided as double, since both are integers and 30 / 120 would give 0 instead of 0.25.
        // The value is clamped below because the experience can exceed the need.
        float end = static_cast<float>(static_cast<double>(PlayerData::Exp) / need);
        // The tween's lambdas hold a Ref, so a bar destroyed in mid-fill is skipped rather than
        // written to.
        Ref<UIImage> life = bar;
        Tweens::To([life] { return life ? life->fillAmount : 0.0f; },
                   [life](float value) {
                       if (UIImage* image = life.get()) {
                           image->SetFillAmount(value);
                       }
                   },
                   Mathf::Clamp01(end), ExpFillSeconds, bar);
    }
    if (text) {
        text->text = ExpText(PlayerData::Exp, need);
    }
}

void UIGameManager::UpdateTextProfitPerSec() {
    TextMesh* text = _TextProfitPerSec.get();
    if (!text) {
        return;
    }
    EarningManager* earning = EarningManager::Instance();
    // Shows "0" until there is an EarningManager to ask.
    std::string profit = earning ? earning->GetProfitPerSec() : "0";
    text->text = FormatProfitPerSec(ApplicationLanguage::Text_description_earning_each_sec, profit);
}

// ---------------------------------------------------------------------------
// Hubs and fly-to points
// ---------------------------------------------------------------------------

void UIGameManager::EnableHubCoins() {
    // The coin hub and the level hub take turns: each Enable method shows its own, hides the other
    // and sets the flag that UpdateTextCoins reads.
    if (GameObject* coin = _TransformHubCoin.get(); coin && !coin->activeSelf()) {
        coin->SetActive(true);
    }
    if (GameObject* level = _TransformHubLevel.get(); level && level->activeSelf()) {
        level->SetActive(false);
    }
    if (UIText* hub = _TextCoinsHub.get()) {
        // The hub's text is not updated while it is off, so it may be out of date and is written
        // again here.
        hub->text = CoinsText();
    }
    _IsEnableHubCoins = true;
}

void UIGameManager::EnableHubLevel() {
    if (GameObject* level = _TransformHubLevel.get()) {
        level->SetActive(true);
    }
    if (GameObject* coin = _TransformHubCoin.get()) {
        coin->SetActive(false);
    }
    _IsEnableHubCoins = false;
}

// Turns the centre of a screen widget into a point on the board's plane, where flying rewards can
// head for it. With no widget, camera or UIRect it returns the fallback spot, so callers need no
// check of their own.
Vec3 UIGameManager::WorldOfWidget(const GameObject* widget) const {
    Camera* camera = Camera::main(engine());
    if (!widget || !camera) {
        return kFallbackHub;
    }
    auto* rect = widget->GetComponent<UIRect>();
    if (!rect) {
        return kFallbackHub;
    }
    Vec2 centre = rect->ScreenRect().Center();
    // The depth handed over is the camera's distance to the plane z = 0: a camera at z = -10 gives
    // 10. The result's z is then set to exactly 0.
    Vec3 world =
        camera->ScreenToWorldPoint({centre.x, centre.y, -camera->transform().position().z});
    return {world.x, world.y, 0.0f};
}

Vec3 UIGameManager::GetPositionHubCoins() const {
    const TextMesh* coins = _TextCoins.get();
    // The coin counter is a TextMesh in the world, not a screen widget, so its position is used as
    // it is.
    return coins ? coins->transform().position() : kFallbackHub;
}

Vec3 UIGameManager::GetPositionHubDiamonds() const {
    return WorldOfWidget(_TransformHubDiamonds.get());
}

Vec3 UIGameManager::GetPositionHubCoca() const {
    return WorldOfWidget(_TransformHubCoca.get());
}

Vec3 UIGameManager::GetPositionHubExp() const {
    const UIText* level = _TextLevel.get();
    return WorldOfWidget(level ? &level->gameObject() : nullptr);
}

Vec3 UIGameManager::GetPositionTouchBox() const {
    const UIImage* box = _ImageProcessTimeGetReward.get();
    return WorldOfWidget(box ? &box->gameObject() : nullptr);
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

void UIGameManager::GetReward() {
    // Taps are ignored until Start has set the wait times.
    if (!_IsReady) {
        return;
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnCraft);
    // While the wait runs, each tap takes one second off it: 2.5 becomes 1.5, and 0.4 stops at 0.
    // Such a tap never pays out, even when it brings the wait to 0; the reward takes another tap.
    if (_CurrentProcessTimeGetReward > 0.0f) {
        _CurrentProcessTimeGetReward =
            std::clamp(_CurrentProcessTimeGetReward - 1.0f, 0.0f, _MaxTimeGetReward);
        return;
    }
    GameManager* board = GameManager::Instance();
    if (!board) {
        return;
    }
    if (!board->IsFreeIndexGrid()) {
        // The wait stays over, so the next tap tries again.
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            app->AlertNoMorePark();
        }
        return;
    }
    // The count of free cells is compared before and after, since the call returns nothing used
    // here. If it fell, a reward took a cell, and only then is the tutorial step reported as
    // completed.
    const std::size_t freeBefore = board->_FreeIndexXColumn.size();
    board->SetRandomTouchBoxReward();
    _CurrentProcessTimeGetReward = _MaxTimeGetReward;
    if (board->_FreeIndexXColumn.size() < freeBefore) {
        TutorialManagerExtension::PostCompletedTutorial(*this,
                                                        TutorialEnums::TutorialId::HowToPlayGame);
    }
}

// The common gate for the panel buttons. Returns false, with no sound and no call, when
// interaction is switched off or the open dialog stays open; returns true otherwise, also when
// `target` is empty.
bool UIGameManager::OpenPanel(const std::function<void()>& target) {
    if (!_IsInteractReady) {
        return false;
    }
    // A panel that cannot close yet (the wheel while it turns or shows its reward) keeps
    // the screen: a second panel over it would leave two open.
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        if (IDialog* open = app->OpenDialog()) {
            // The dialog is asked to close and then looked up again: if the same one is still
            // reported as open, it refused.
            open->DisableHud();
            if (app->OpenDialog() == open) {
                return false;
            }
        }
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    if (target) {
        target();
    }
    return true;
}

void UIGameManager::OpenShop() {
    OpenPanel(_Panels.shop);
}

void UIGameManager::OpenSpeedUp() {
    // The pending random offer is dropped first, so it does not come up on top of the panel the
    // player has asked for.
    CancelInvokeRandomOpen();
    OpenPanel(_Panels.speedUp);
}

void UIGameManager::OpenTradeCoca() {
    OpenPanel(_Panels.tradeCoca);
}

void UIGameManager::OpenDiamondsShop() {
    OpenPanel(_Panels.diamondsShop);
}

void UIGameManager::OpenWheelLucky() {
    OpenPanel(_Panels.wheelLucky);
}

void UIGameManager::OpenSettings() {
    OpenPanel(_Panels.settings);
}

void UIGameManager::OpenMission() {
    OpenPanel(_Panels.mission);
}

void UIGameManager::ShowChallenge() {
    if (GameObject* button = ChallengeBtn.get()) {
        button->SetActive(true);
    }
}

void UIGameManager::HideChallengeBtn() {
    // The challenge entry keeps the visibility the scene gives it.
}

void UIGameManager::ShowBuiltChallenges() {
    GameObject* entry = ChallengeBtn.get();
    if (!entry) {
        return;
    }
    // Asks which challenge scenes this build contains and shows only the buttons and labels that
    // lead to one of them. The entry itself is shown if at least one is there.
    const SceneManager& scenes = engine().scenes();
    const bool racing =
        scenes.HasScene(SceneEnums::GetSceneString(SceneEnums::SceneID::ChallengeMain));
    const bool swing = scenes.HasScene(SceneEnums::GetSceneString(SceneEnums::SceneID::Mode2));
    const bool zigzag = scenes.HasScene(SceneEnums::GetSceneString(SceneEnums::SceneID::Mode3));
    auto show = [entry](const char* child, bool shown) {
        // Looked up by name under the entry; a child the scene does not have is skipped.
        if (Transform* part = entry->transform().Find(child)) {
            part->gameObject().SetActive(shown);
        }
    };
    show("GameManager.OpenChallengeMode", racing);
    show("Hud.ChallengeLabel", racing);
    show("Hud.ChallengeLevel", racing);
    show("GameManager.OpenMode1", swing);
    show("Hud.Mode1Label", swing);
    show("GameManager.OpenMode3", zigzag);
    show("Hud.Mode3Label", zigzag);
    entry->SetActive(racing || swing || zigzag);
}

// ---------------------------------------------------------------------------
// Random offer
// ---------------------------------------------------------------------------

void UIGameManager::InvokeRandomOpen() {
    // The name is bound to RandomOpen in OnSingletonAwake, which has to run before this.
    // Scheduling by name is what lets CancelInvokeRandomOpen withdraw the offer.
    Invoke(RandomOpenName, RandomOpenDelay);
}

void UIGameManager::CancelInvokeRandomOpen() {
    CancelInvoke(RandomOpenName);
}

void UIGameManager::RandomOpen() {
    if (GameManager* board = GameManager::Instance(); board && board->_IsBeginDrag) {
        // Never pull a panel over a car the player is holding.
        Invoke(RandomOpenName, RandomOpenRetry);
        return;
    }
    // A pick of 1 takes the bonus panel and any other value the speed-up panel. Without a random
    // source the pick is 0, so the offer is then the speed-up.
    int pick = engine().HasRandom() ? engine().random().Range(0, 2) : 0;
    if (pick == 1) {
        if (_Panels.bonus) {
            _Panels.bonus();
            return;
        }
        // Without a bonus panel nothing would open, and nothing would close to schedule
        // the next offer.
        InvokeRandomOpen();
        return;
    }
    OpenSpeedUp();
}

// ---------------------------------------------------------------------------
// Time, language, events
// ---------------------------------------------------------------------------

void UIGameManager::OnUpdateTime(float deltaTime) {
    if (_CurrentProcessTimeGetReward < 0.0f) {
        return;
    }
    // Counts down and stops at exactly 0, the value at which GetReward pays out: 0.01 left with a
    // step of 0.02 gives 0, not a negative number.
    _CurrentProcessTimeGetReward = std::max(0.0f, _CurrentProcessTimeGetReward - deltaTime);
}

void UIGameManager::OnRefreshLanguage(const std::string& challengeLevel) {
    UpdateTextProfitPerSec();
    UIText* challenge = _Text_Challenge.get();
    UIText* level = _text_Level.get();
    UIText* mode1 = _text_Mode1.get();
    // The missing labels are reported together in one message; those that are there still get
    // their text below.
    if (!challenge || !level || !mode1) {
        Log::Error(std::string(kLog) + "A challenge label is missing from the scene");
    }
    if (challenge) {
        challenge->text = ApplicationLanguage::Text_label_Challenge;
    }
    if (level) {
        level->text = ApplicationLanguage::Text_label_ChallengeLv + challengeLevel;
    }
    if (mode1) {
        mode1->text = ApplicationLanguage::Text_label_Mode1;
    }
    if (UIText* mode3 = _text_Mode3.get()) {
        mode3->text = ApplicationLanguage::Text_label_Mode3;
    }
}

void UIGameManager::RegisterActions() {
    using ActionID = ActionEnums::ActionID;
    // Start calls this after OnSingletonAwake has filled the handlers. RemoveActions has to name
    // the same pairs, so an event added here needs its line there.
    ActionManagerExtension::RegisterActionEvent(*this, ActionID::RefreshUICoins,
                                                HandleOnRefreshCoins);
    ActionManagerExtension::RegisterActionEvent(*this, ActionID::RefreshUICoca,
                                                HandleOnRefreshCoca);
    ActionManagerExtension::RegisterActionEvent(*this, ActionID::RefreshUIDiamonds,
                                                HandleOnRefreshDiamonds);
    ActionManagerExtension::RegisterActionEvent(*this, ActionID::SetStateInteractUI,
                                                HandleStateInteractUi);
    ActionManagerExtension::RegisterActionEvent(*this, ActionID::RefreshLanguage,
                                                HandleStateRefreshLanguage);
    _ActionsRegistered = true;
}

void UIGameManager::RemoveActions() {
    // Makes a second call, or a destruction before Start, do nothing.
    if (!_ActionsRegistered) {
        return;
    }
    using ActionID = ActionEnums::ActionID;
    ActionManagerExtension::RemoveActionEvent(*this, ActionID::RefreshUICoins,
                                              HandleOnRefreshCoins);
    ActionManagerExtension::RemoveActionEvent(*this, ActionID::RefreshUICoca, HandleOnRefreshCoca);
    ActionManagerExtension::RemoveActionEvent(*this, ActionID::RefreshUIDiamonds,
                                              HandleOnRefreshDiamonds);
    ActionManagerExtension::RemoveActionEvent(*this, ActionID::SetStateInteractUI,
                                              HandleStateInteractUi);
    ActionManagerExtension::RemoveActionEvent(*this, ActionID::RefreshLanguage,
                                              HandleStateRefreshLanguage);
    _ActionsRegistered = false;
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void UIGameManager::OnSingletonAwake() {
    // The callbacks are only made here and are registered in Start. Most capture `this`, so they
    // must be taken back before the object goes, which OnSingletonDestroy does.
    RegisterInvokable(RandomOpenName, [this] { RandomOpen(); });
    HandleOnRefreshCoins = [this](const std::any&) { UpdateTextCoins(false); };
    HandleOnRefreshCoca = [this](const std::any&) { UpdateTextCoca(false); };
    HandleOnRefreshDiamonds = [this](const std::any&) { UpdateTextDiamonds(false); };
    HandleStateInteractUi = [](const std::any& param) {
        if (UIGameManager* hud = UIGameManager::Instance()) {
            // The current value is passed as the fallback for a payload without a bool.
            hud->_IsInteractReady = ActionParam<bool>(param, hud->_IsInteractReady);
        }
    };
    HandleStateRefreshLanguage = [this](const std::any& param) {
        OnRefreshLanguage(ChallengeLevelOf(param));
    };
    HandleOnUpdateTime =
        TimeManager::MakeCallback([this] { OnUpdateTime(engine().time().deltaTime); });
}

void UIGameManager::Start() {
    // The touch box starts with a full wait, so the first reward is not there at once.
    _CurrentProcessTimeGetReward = MaxTimeGetReward;
    _MaxTimeGetReward = MaxTimeGetReward;
    _IsReady = true;
    _IsRunningAnimation = false;
    _IsInteractReady = true;
    if (TimeManager* time = TimeManager::Instance()) {
        time->RegisterTimeUpdate(HandleOnUpdateTime);
        // Remembered so that Update does not count the same time twice and destruction knows
        // whether there is something to unregister.
        _TimeRegistered = true;
    }
    if (GameManager* board = GameManager::Instance()) {
        // The board keeps this callback, so it holds a Ref: should the board outlive the HUD, it
        // gets the fallback spot.
        Ref<UIGameManager> self = this;
        board->_PositionHubExp = [self] { return self ? self->GetPositionHubExp() : kFallbackHub; };
    }
    UpdateTextCoins(false);
    UpdateTextDiamonds(false);
    UpdateTextCoca(false);
    UpdateTextLevel();
    UpdateTextExp();
    EnableHubLevel();
    RegisterActions();
    int challengeLevel = 1;
    if (IPreferenceStore* store = PlayerData::Store()) {
        // The level defaults to 1 both without a store and with a store that has no entry.
        challengeLevel = store->GetInt(ChallengeLevelKey, 1);
    }
    OnRefreshLanguage(std::to_string(challengeLevel));
    ShowBuiltChallenges();
    InvokeRandomOpen();
}

void UIGameManager::Update() {
    // Without the board's clock the touch box still reloads by itself.
    if (!_TimeRegistered) {
        OnUpdateTime(engine().time().deltaTime);
    }
}

void UIGameManager::LateUpdate() {
    ShowTouchBoxWait();
    ShowMainBuyCar();
}

void UIGameManager::ShowTouchBoxWait() {
    UIImage* dial = _ImageTouchBoxWait.get();
    if (!dial) {
        return;
    }
    // The share of the wait still to go: 15 of 60 seconds fills a quarter of the dial, and 0
    // empties it when the reward is ready. A maximum of 0 is caught first to avoid dividing by it.
    float share =
        _MaxTimeGetReward > 0.0f ? _CurrentProcessTimeGetReward / _MaxTimeGetReward : 0.0f;
    dial->SetFillAmount(share);
}

void UIGameManager::ShowMainBuyCar() {
    GameManager* board = GameManager::Instance();
    if (!board) {
        return;
    }
    // The free marker and the price exclude each other: the marker is active exactly when the
    // offer is on, the price when it is off. This runs each frame, so each widget is compared
    // first and written only on a difference.
    bool free = board->IsFreeOfferOn();
    if (GameObject* marker = _MarkerFreeMainBuyCar.get(); marker && marker->activeSelf() != free) {
        marker->SetActive(free);
    }
    if (GameObject* price = _PriceMainBuyCar.get(); price && price->activeSelf() == free) {
        price->SetActive(!free);
    }
    if (UIText* price = _TextPriceMainBuyCar.get(); price && price->text != board->GetPriceText()) {
        price->text = board->GetPriceText();
    }
    if (UIImage* car = _ImageMainBuyCar.get();
        car && !board->GetShowCarPicture().empty() && car->texture != board->GetShowCarPicture()) {
        car->texture = board->GetShowCarPicture();
    }
}

void UIGameManager::OnSingletonDestroy() {
    if (_TimeRegistered) {
        // The TimeManager may already be gone when the scene is torn down, so it is looked up
        // again rather than assumed.
        if (TimeManager* time = TimeManager::Instance()) {
            time->UnregisterTimeUpdate(HandleOnUpdateTime);
        }
        _TimeRegistered = false;
    }
    RemoveActions();
}
