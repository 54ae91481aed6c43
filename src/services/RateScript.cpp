/*
 * Runs the offer to rate the app, from the level check to the diamonds paid for it.
 * OfferAfterUnlock opens the panel when the stored level is high enough and the rating service can
 * still prompt. The rate button then requests the prompt and hides the panel, and the service's
 * callback pays the reward and starts the diamond flight. The service is static state shared by
 * all panels and has to be set through SetRatingService first. Build leaves the panel hidden until
 * one of the opening calls.
 */
#include "services/RateScript.h"

#include <string>

#include "app/GameActionManager.h"
#include "base/Log.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/PlayerData.h"
#include "meta/UIGameManager.h"
#include "platform/IPreferenceStore.h"
#include "platform/IRatingService.h"
#include "platform/PreferenceBatch.h"

namespace {
// Null until SetRatingService is called; meanwhile CanPrompt answers false and a press on the rate
// button does nothing.
IRatingService* g_Service = nullptr;

// A missing store and a level that was never saved both read as 0.
int StoredUnlockedLevel() {
    IPreferenceStore* store = PlayerData::Store();
    return store ? store->GetInt(RateScript::AmmountCarKey, 0) : 0;
}

Vec3 DiamondCounter() {
    if (UIGameManager* hud = UIGameManager::Instance()) {
        return hud->GetPositionHubDiamonds();
    }
    return Vec3(0.0f, 8.8f, 0.0f);  // the top of the screen, where the counter would be
}

GameObject& AddPicture(Engine& engine, Transform& parent, const std::string& name,
                       const std::string& picture, Vec2 anchor, Vec2 size) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<UIRect>()->SetFixed(anchor, size);
    auto* image = object.AddComponent<UIImage>();
    image->texture = picture;
    // Off so that a picture lying over a button, like the star on the rate button, does not catch
    // the press meant for it.
    image->raycastTarget = false;
    return object;
}

GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name,
                      const std::string& picture, Vec2 anchor, Vec2 size,
                      std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, size);
    button.AddComponent<UIImage>()->texture = picture;
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}
}  // namespace

void RateScript::EnableHub() {
    if (GameObject* hud = _TransformRatepHud.get()) {
        hud->SetActive(true);
    }
    IsEnable = true;
}

void RateScript::DisableHub() {
    if (GameObject* hud = _TransformRatepHud.get()) {
        hud->SetActive(false);
    }
    IsEnable = false;
}

// Shows the panel without touching IsEnable, which EnableHub and DisableHub keep.
void RateScript::OpenRateView() {
    if (GameObject* hud = _TransformRatepHud.get()) {
        hud->SetActive(true);
    }
}

void RateScript::ClickOpenRateView() {
    IRatingService* service = RatingService();
    if (!service || !service->CanPrompt()) {
        return;
    }
    // The answer may come after this scene is gone: the reward is then still paid, only
    // without the flight to the counter.
    Ref<RateScript> self = this;
    // Copied now because the member can't be read in the callback once the panel is gone.
    std::int32_t reward = rewardDiamond;
    service->RequestPrompt([self, reward] {
        if (RateScript* panel = self.get()) {
            panel->RateCallBack();
            return;
        }
        PayReward(reward);
    });
    if (GameObject* hud = _TransformRatepHud.get()) {
        hud->SetActive(false);
    }
}

// The payment comes before the check for the effects manager, so a scene without one loses only
// the flight and the counter refresh, not the diamonds.
void RateScript::RateCallBack() {
    PayReward(rewardDiamond);
    GameActionManager* effects = GameActionManager::Instance();
    if (!effects) {
        return;
    }
    // The flight may end after the manager is gone, so its callback holds a Ref and checks it
    // before posting the refresh.
    Ref<GameActionManager> poster = effects;
    effects->InstanceFxDiamonds(Vec3::Zero(), DiamondCounter(), rewardDiamond, [poster] {
        if (GameActionManager* live = poster.get()) {
            ActionManagerExtension::PostActionEvent(*live,
                                                    ActionEnums::ActionID::RefreshUIDiamonds);
        }
    });
}

void RateScript::PayReward(std::int32_t diamonds) {
    // The rating service runs this inside the batch that stores the answer, so the
    // diamonds and the end of the prompts reach the save together.
    PreferenceBatch paid(PlayerData::Store());
    // When the credit is refused, the method leaves before Commit and the log line, so the log
    // names only rewards that reached the commit.
    if (!PlayerData::CreditDiamonds(diamonds, paid)) {
        return;
    }
    paid.Commit();
    Log::Info("[Rating] Paid " + std::to_string(diamonds) + " diamonds for the rating");
}

// Returns true only when it has opened the panel. The comparison is strict: a stored level equal
// to OfferAboveLevel brings no offer yet, the next one does.
bool RateScript::OfferAfterUnlock() {
    if (StoredUnlockedLevel() <= OfferAboveLevel || !CanPrompt()) {
        return false;
    }
    EnableHub();
    return true;
}

// Asks for activity in the whole hierarchy, so a panel under a hidden parent does not count as
// shown.
bool RateScript::IsShown() const {
    GameObject* hud = _TransformRatepHud.get();
    return hud && hud->activeInHierarchy();
}

void RateScript::SetRatingService(IRatingService* service) {
    g_Service = service;
}

IRatingService* RateScript::RatingService() {
    return g_Service;
}

bool RateScript::CanPrompt() {
    return g_Service && g_Service->CanPrompt();
}

// The component sits on the root and the visible part on a separate hud object below it. Opening
// and closing switch only the hud, so the component's own object stays active while the panel is
// hidden.
RateScript* RateScript::Build(GameObject& canvas) {
    Engine& engine = canvas.engine();
    GameObject& root = engine.CreateObject("RateScript", &canvas.transform());
    root.AddComponent<UIRect>()->SetStretch();
    auto* rate = root.AddComponent<RateScript>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "Rate", Vec2{860, 820});
    GameObject& hud = frame.hud;
    GameObject& panel = frame.panel;
    Transform& p = panel.transform();

    // The panel speaks in pictures (stars, the diamond reward), so it reads the same in
    // every language.
    for (int i = 0; i < 5; ++i) {
        // Spaces the five stars evenly about the middle of the panel: i = 0 gives 0.16, i = 2
        // gives 0.5 and i = 4 gives 0.84.
        float x = 0.16f + 0.17f * static_cast<float>(i);
        AddPicture(engine, p, "Rate.Star" + std::to_string(i + 1), "star", {x, 0.74f}, {130, 130});
    }
    AddPicture(engine, p, "Rate.Diamond", "icon-diamond", {0.38f, 0.5f}, {120, 120});
    GameObject& amount = engine.CreateObject("Rate.Reward", &p);
    amount.AddComponent<UIRect>()->SetFixed({0.6f, 0.5f}, {240, 120});
    auto* text = amount.AddComponent<UIText>();
    // The label is written once, from the value the new component starts with; changing
    // rewardDiamond later does not update it.
    text->text = std::string("+").append(std::to_string(rate->rewardDiamond));
    text->fontSize = 80;
    text->bold = true;
    text->bestFit = true;
    text->maxSize = 80;

    // Both press handlers hold the raw component pointer. That relies on the buttons sitting below
    // the component's own object and going away with it.
    GameObject& rateButton =
        AddButton(engine, p, "RateScript.ClickOpenRateView", "button-green", {0.5f, 0.2f},
                  {520, 160}, [rate] { rate->ClickOpenRateView(); });
    AddPicture(engine, rateButton.transform(), "RateScript.ClickOpenRateView.Star", "star",
               {0.5f, 0.5f}, {110, 110});
    AddButton(engine, p, "RateScript.DisableHub", "icon-close", {0.93f, 0.94f}, {110, 110},
              [rate] { rate->DisableHub(); });

    rate->_TransformRatepHud = &hud;
    hud.SetActive(false);
    return rate;
}
