// UIGameManager: the heads-up display of the merge scene. It shows the three balances,
// the player level with its experience bar and the profit per second; it carries the
// buttons of the scene's panels and the touch box; 90 seconds after the scene starts it
// offers the bonus reward or the speed-up panel on its own; it swaps the level header for
// the coin header while a panel is open; and it tells the flying rewards where to land.
//
// It owns no game data: every number is read from PlayerData, Contains and the
// EarningManager when it is written. Every reference may be absent and is checked before
// each write, except the experience text and the three challenge labels, which the scene
// must provide (without them the write is skipped with an error line rather than crash).
//
// The panels are other managers' singletons; each button reaches its panel through
// _Panels, which the panel's own scene code fills. A button whose panel the build lacks
// plays its sound and opens nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Math.h"
#include "engine/Object.h"
#include "foundation/ActionCallback.h"
#include "foundation/Singleton.h"

class GameObject;
class TextMesh;
class UIImage;
class UIText;

class UIGameManager : public Singleton<UIGameManager> {
public:
    static constexpr float MaxTimeGetReward = 8.0f;
    static constexpr float RandomOpenDelay = 90.0f;
    static constexpr float RandomOpenRetry = 10.0f;
    static constexpr float ExpFillSeconds = 0.2f;
    static constexpr const char* RandomOpenName = "RandomOpen";
    static constexpr const char* ChallengeLevelKey = "CarChallengeLevel";

    // Designer-set references.
    Ref<UIText> _TextDiamonds;
    Ref<UIText> _TextCoca;
    Ref<UIText> _TextLevel;  // its position is the experience hub point
    Ref<UIText> _TextCoinsHub;
    Ref<TextMesh> _TextCoins;  // on the board; its position is the coin hub point
    Ref<TextMesh> _TextProfitPerSec;
    Ref<UIImage> _ImageProcessTimeGetReward;  // the touch box; only its position is used
    Ref<UIImage> _LevelProcess;
    Ref<UIText> _TextExp;
    Ref<GameObject> _TransformHubCoin;
    Ref<GameObject> _TransformHubLevel;
    Ref<GameObject> _TransformHubDiamonds;
    Ref<GameObject> _TransformHubCoca;
    Ref<UIText> _Text_Challenge;
    Ref<UIText> _text_Level;
    Ref<UIText> _text_Mode1;
    Ref<UIText> _text_Mode3;
    Ref<GameObject> ChallengeBtn;
    Ref<UIImage> _ImageTouchBoxWait;  // the dial over the touch box: the share of the wait left

    // The main buy button, drawn here; the purchase and the price it shows belong to the
    // board's buying.
    Ref<GameObject> _ButtonMainBuyCar;
    Ref<UIImage> _ImageMainBuyCar;
    Ref<GameObject> _PriceMainBuyCar;  // shown unless the free offer is on
    Ref<UIText> _TextPriceMainBuyCar;
    Ref<GameObject> _MarkerFreeMainBuyCar;  // shown while the free offer is on

    // Where each panel button leads (the panel's opening call through its singleton).
    struct PanelTargets {
        std::function<void()> shop;          // ShopManager.EnableShop
        std::function<void()> speedUp;       // SpeedUpManager.EnableHud
        std::function<void()> tradeCoca;     // CocaManager.EnableHud
        std::function<void()> diamondsShop;  // DiamondManager.EnableHud
        std::function<void()> wheelLucky;    // WheelLuckyManager.EnableWheelLuckyManager
        std::function<void()> settings;      // SettingManager.EnableHud
        std::function<void()> mission;       // UIMissionManager.EnableHud
        std::function<void()> bonus;         // BonusManager.EnableBonusManager
    };
    PanelTargets _Panels;

    // State.
    float _CurrentProcessTimeGetReward = MaxTimeGetReward;
    float _MaxTimeGetReward = MaxTimeGetReward;
    bool _IsReady = false;
    bool _IsInteractReady = false;
    bool _IsEnableHubCoins = false;
    bool _IsRunningAnimation = false;

    std::shared_ptr<const std::function<void()>> HandleOnUpdateTime;
    ActionCallback HandleOnRefreshCoins;
    ActionCallback HandleOnRefreshCoca;
    ActionCallback HandleOnRefreshDiamonds;
    ActionCallback HandleStateInteractUi;
    ActionCallback HandleStateRefreshLanguage;

    // Display refreshers.
    void UpdateTextCoins(bool IsAnimation);
    void UpdateTextDiamonds(bool IsAnimation);
    void UpdateTextCoca(bool IsAnimation);
    void UpdateTextLevel();
    void UpdateTextExp();
    void UpdateTextProfitPerSec();

    // Hubs: the coin header while a panel is open, the level header otherwise.
    void EnableHubCoins();
    void EnableHubLevel();

    // Where flying rewards land, in world space.
    Vec3 GetPositionHubCoins() const;
    Vec3 GetPositionHubDiamonds() const;
    Vec3 GetPositionHubCoca() const;
    Vec3 GetPositionHubExp() const;
    Vec3 GetPositionTouchBox() const;

    // Button handlers.
    void GetReward();
    void OpenShop();
    void OpenSpeedUp();
    void OpenTradeCoca();
    void OpenDiamondsShop();
    void OpenWheelLucky();
    void OpenSettings();
    void OpenMission();
    void ShowChallenge();
    void HideChallengeBtn();
    // Shows the buttons of the challenges whose scene is in the build, hides the others.
    void ShowBuiltChallenges();

    // The offer of a panel 90 s after scheduling.
    void InvokeRandomOpen();
    void CancelInvokeRandomOpen();
    void RandomOpen();

    // The per-frame countdown of the touch box.
    void OnUpdateTime(float deltaTime);
    void OnRefreshLanguage(const std::string& challengeLevel);

    // Texts built the way the HUD writes them (also for the dump and tests).
    static std::string FormatProfitPerSec(const std::string& format, const std::string& profit);
    static std::string ExpText(int exp, int need);

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnSingletonDestroy() override;

private:
    void RegisterActions();
    void RemoveActions();
    bool OpenPanel(const std::function<void()>& target);
    std::string CoinsText() const;
    Vec3 WorldOfWidget(const GameObject* widget) const;
    void ShowTouchBoxWait();
    void ShowMainBuyCar();

    bool _ActionsRegistered = false;
    bool _TimeRegistered = false;
};
