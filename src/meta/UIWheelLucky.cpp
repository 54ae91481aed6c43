/*
 * Builds the lucky wheel's panel, turns the wheel and plays the reward card, while the choice and
 * payment of the reward stay with WheelLuckyManager. Build creates the hidden objects and fills
 * the references the other methods use, InitIcons puts the data on the slots, and SetRotation
 * starts a turn. Update then moves the angle, and LateUpdate applies it to the picture and reports
 * the stop to the manager, which answers with EnableAnimationReward. RewardAppears plays the card
 * and ends by telling the manager that it may be collected.
 */
#include "meta/UIWheelLucky.h"

#include <cmath>

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "art/ArtStyle.h"
#include "base/Log.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/sequence/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/PlayerData.h"
#include "foundation/WheelLuckyData.h"
#include "meta/WheelLuckyManager.h"

namespace {
constexpr float WheelSide = 780.0f;
constexpr float IconRadius = 270.0f;
constexpr float TextRadius = 160.0f;

GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                      Vec2 size, const std::string& picture, std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, size);
    button.AddComponent<UIImage>()->texture = picture;
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}

WheelLuckyManager* Manager() {
    return WheelLuckyManager::Instance();
}

// The middle of slot i on the wheel art: slot 0 is centred under the pointer at the top,
// the others follow clockwise. Local pixels from the wheel's centre, y up.
Vec2 SlotPoint(int index, int slots, float radius) {
    // With 8 slots, index 2 gives 90 degrees: sine 1 and cosine 0 put it at (radius, 0), right of
    // the centre. Sine goes to x and cosine to y because the angle starts at the top.
    const float degrees = 360.0f / static_cast<float>(slots) * static_cast<float>(index);
    const float radians = degrees * Mathf::Deg2Rad;
    return {radius * std::sin(radians), radius * std::cos(radians)};
}
}  // namespace

void UIWheelLucky::Start() {
    // The callback holds a bare this, so OnDestroy has to stop the listener before the view is
    // gone.
    _Language.Listen([this] { RefreshLanguage(); });
    RefreshLanguage();
}

void UIWheelLucky::OnDestroy() {
    _Language.Stop();
}

void UIWheelLucky::EnableHud() {
    if (GameObject* hud = _TransformWheelLuckyHud.get()) {
        hud->SetActive(true);
    }
    RefreshLanguage();
}

void UIWheelLucky::DisableHud() {
    if (GameObject* hud = _TransformWheelLuckyHud.get()) {
        hud->SetActive(false);
    }
}

bool UIWheelLucky::IsShown() const {
    const GameObject* hud = _TransformWheelLuckyHud.get();
    return hud && hud->activeSelf();
}

void UIWheelLucky::RefreshLanguage() {
    PanelWidgets::SetText(_LabelWheelLucky, ApplicationLanguage::Text_label_wheel_lucky);
    PanelWidgets::SetText(_LabelFree, ApplicationLanguage::Text_label_free);
    PanelWidgets::SetText(_LabelTapClose, ApplicationLanguage::Text_label_tap_to_close);
    PanelWidgets::SetText(_LabelWatchAds, ApplicationLanguage::Text_label_watch_ads);
}

void UIWheelLucky::InitIcons(const WheelLuckyData& data, int slotCount) {
    (void)slotCount;
    // Entry i of the data lands on the picture and text that Build made for slot i. With fewer
    // entries than slots, the remaining slots keep what they had.
    for (int i = 0; i < data.GetSize(); ++i) {
        if (i >= static_cast<int>(_ImageIcons.size()) ||
            i >= static_cast<int>(_TextRenderer.size())) {
            Log::Warning("The Icons size Is smaller than data size");
            return;
        }
        if (UIImage* icon = _ImageIcons[i].get()) {
            icon->texture = data.GetIconAt(i);
        }
        // The plain number is what shows when there is no ApplicationManager.
        std::string amount = std::to_string(data.GetQuantityAt(i));
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            amount = app->AppendFromUnit(data.GetQuantityAt(i), 0);
        }
        PanelWidgets::SetText(_TextRenderer[i], amount);
    }
}

// ---- Turning ------------------------------------------------------------------------------

void UIWheelLucky::SetRotation(float angle, float speed) {
    _TargetAngleRotation = Vec3(0.0f, 0.0f, angle);
    _TargetSpeedRotation = speed;
    // Dropping the full rounds of the last turn lets the new ones count from below 360: a wheel
    // resting at 1957.5 goes on from 157.5. Otherwise a target of similar size could lie at or
    // below the current angle, and Update would stop at once. The picture does not jump, as
    // ApplyAngle works modulo 360 too.
    _AngleRotation.z = std::fmod(_AngleRotation.z, 360.0f);
    IsReadyRotation = true;
    // A stop of the previous turn that was not reported yet must not pass for the end of this one.
    _FinishPending = false;
}

void UIWheelLucky::Update() {
    if (!IsReadyRotation) {
        return;
    }
    // The test comes before the step, so a step that passes the target shows for one frame and the
    // next Update sets the angle exactly on it. A target at or below the starting angle ends the
    // turn right here, without any turning.
    if (_TargetAngleRotation.z <= _AngleRotation.z) {
        _AngleRotation.z = _TargetAngleRotation.z;
        IsReadyRotation = false;
        _FinishPending = true;
    } else {
        // Real time: the wheel turns at its pace whatever the game's time scale.
        _AngleRotation.z += _TargetSpeedRotation * SpeedFramesPerSecond * Time::unscaledDeltaTime();
    }
    // Raised for the stopping frame too, so LateUpdate shows the final angle before it reports the
    // end.
    IsReadyRenderer = true;
}

void UIWheelLucky::LateUpdate() {
    if (!IsReadyRenderer) {
        return;
    }
    IsReadyRenderer = false;
    ApplyAngle();
    if (_FinishPending) {
        // The flag falls before the call, so one stop is reported once whatever the manager starts
        // from there.
        _FinishPending = false;
        if (WheelLuckyManager* manager = Manager()) {
            manager->OnRotationFinished();
        }
    }
}

void UIWheelLucky::ApplyAngle() {
    GameObject* wheel = _TransformLuckyWheel.get();
    if (!wheel) {
        return;
    }
    // The stopping angle aims at the start of a slot plus half a slot; the art centres
    // slot 0 under the pointer, so the picture turns half a slot less.
    const int slot = _SlotCount > 0 ? 360 / _SlotCount : 360;
    // With 8 slots, a stop at 1957.5 (5 rounds, slot 3) shows as 1935 modulo 360 = 135 degrees,
    // which brings the slot drawn 135 degrees clockwise up to the pointer. TargetAngle adds the
    // half slot that is taken off here, so both need the same slot count and the same whole-number
    // division.
    const float shown = std::fmod(_AngleRotation.z - static_cast<float>(slot) / 2.0f, 360.0f);
    wheel->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, shown));
}

// ---- The reward card ----------------------------------------------------------------------

void UIWheelLucky::EnableAnimationReward(const std::string& icon) {
    if (UIImage* picture = _SpriteReward.get()) {
        picture->texture = icon;
    }
    if (GameObject* card = _TransformReward.get()) {
        card->SetActive(true);
    }
    // Two sequences on one card would set its scales against each other, so one still running ends
    // first.
    StopSequence(_CardHandle);
    _CardHandle = StartSequence(RewardAppears());
}

// Plays the card in steps counted from its start: the backdrop fades in until 0.35 s, then the
// picture and the glow grow, the tap control follows at 1.35 s, and the manager hears of it at
// 1.55 s. The steps follow waits, not the ends of the tweens, so a wait and its tween have to
// share one constant.
Sequence UIWheelLucky::RewardAppears() {
    UIImage* backdrop = _PanelImageReward.get();
    GameObject* glow = _FxTransformReward.get();
    GameObject* tap = _TransformTapCloseReward.get();
    GameObject* card = _SpriteReward ? &_SpriteReward->gameObject() : nullptr;
    for (GameObject* part : {glow, tap, card}) {
        if (part) {
            // A tween left from an earlier card is brought to its end first; still running, it
            // would write over the zero scale this one starts from.
            Tweens::CompleteTarget(&part->transform());
            part->transform().SetLocalScale(Vec3::Zero());
        }
    }
    if (backdrop) {
        Tweens::CompleteTarget(backdrop);
        backdrop->color.a = 0.0f;
        // The image may go before the tween ends, so both callbacks hold a Ref and check it at
        // each call. The backdrop is also passed as the tween's target, which is how
        // CompleteTarget above finds it when the next card opens.
        Ref<UIImage> fading(backdrop);
        Tweens::ToAlpha([fading] { return fading ? fading->color : Color::White(); },
                        [fading](Color c) {
                            if (UIImage* image = fading.get()) {
                                image->color = c;
                            }
                        },
                        _BackdropColour.a, BackdropFadeSeconds, backdrop);
    }
    co_await WaitForSeconds(BackdropFadeSeconds);
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::LuckyRewardAppear);
    if (card) {
        Tweens::DOScale(card->transform(), 1.0f, CardGrowSeconds).SetEase(Ease::OutBack);
    }
    if (glow) {
        Tweens::DOScale(glow->transform(), _GlowScale, CardGrowSeconds).SetEase(Ease::OutBack);
    }
    co_await WaitForSeconds(TapControlDelaySeconds);
    if (tap) {
        Tweens::DOScale(tap->transform(), 1.0f, CardGrowSeconds).SetEase(Ease::OutBack);
    }
    co_await WaitForSeconds(CardGrowSeconds);
    // Comes last because TapToGetReward turns taps down until the card is ready: a tap on the
    // control while it still grows does nothing.
    if (WheelLuckyManager* manager = Manager()) {
        manager->SetReadyToGetReward();
    }
}

void UIWheelLucky::CloseReward() {
    // Stopped before the card is hidden, otherwise a sequence still under way would go on and
    // report a closed card as ready.
    StopSequence(_CardHandle);
    if (GameObject* card = _TransformReward.get()) {
        card->SetActive(false);
    }
}

bool UIWheelLucky::IsRewardShown() const {
    // Reads the card's own switch, so the answer does not depend on whether the panel around it is
    // shown.
    const GameObject* card = _TransformReward.get();
    return card && card->activeSelf();
}

// ---- The clock ----------------------------------------------------------------------------

void UIWheelLucky::RefreshTimeSpin(bool show) {
    if (UIText* text = _TextNextTime.get()) {
        // The text and the clock picture are children of the pill, so switching the parent covers
        // all three; the text itself is not switched.
        if (Transform* pill = text->transform().parent()) {
            pill->gameObject().SetActive(show);
        }
    }
}

void UIWheelLucky::UpdateTimeNextSpin(const std::string& text) {
    PanelWidgets::SetText(_TextNextTime, text);
}

void UIWheelLucky::RefreshUINumberSpin() {
    PanelWidgets::SetText(_TextNumberSpin, std::to_string(PlayerData::_LastNumberTurnSpin) + "/" +
                                               std::to_string(WheelLuckyManager::MaxSpins));
}

std::string UIWheelLucky::NextTimeText() const {
    const UIText* text = _TextNextTime.get();
    return text ? text->text : "";
}

bool UIWheelLucky::IsNextTimeShown() const {
    const UIText* text = _TextNextTime.get();
    // Asks about the whole hierarchy, since RefreshTimeSpin switches the parent and the text's own
    // flag would still read true. The answer is also false while the panel is hidden.
    return text && text->gameObject().activeInHierarchy();
}

std::string UIWheelLucky::NumberSpinText() const {
    const UIText* text = _TextNumberSpin.get();
    return text ? text->text : "";
}

// ---- Building -----------------------------------------------------------------------------

UIWheelLucky* UIWheelLucky::Build(Transform& canvas, int slotCount) {
    Engine& engine = canvas.gameObject().engine();
    GameObject& root = engine.CreateObject("UIWheelLucky", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UIWheelLucky>();
    // At least one slot, because SlotPoint and the turn of each picture divide by this number.
    view->_SlotCount = std::max(1, slotCount);

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "Wheel", Vec2{980, 1560});
    // Showing and hiding act on this object, not on the root that carries the view.
    view->_TransformWheelLuckyHud = &frame.hud;
    Transform& p = frame.panel.transform();

    PanelWidgets::AddImage(engine, p, "Wheel.TitleBar", {0.5f, 0.955f}, {720, 130}, "panel-title");
    view->_LabelWheelLucky =
        &PanelWidgets::AddText(engine, p, "Wheel.Title", {0.5f, 0.955f}, {660, 110}, 66);
    PanelWidgets::AddImage(engine, p, "Wheel.SpinsBack", {0.25f, 0.865f}, {300, 90}, "hud-pill");
    view->_TextNumberSpin =
        &PanelWidgets::AddText(engine, p, "Wheel.Spins", {0.25f, 0.865f}, {260, 80}, 56);
    // The countdown's pill, clock and text show and hide together.
    UIImage& timeBack =
        PanelWidgets::AddImage(engine, p, "Wheel.TimeBack", {0.72f, 0.865f}, {330, 90}, "hud-pill");
    Transform& t = timeBack.transform();
    PanelWidgets::AddImage(engine, t, "Wheel.TimeIcon", {0.14f, 0.5f}, {70, 70}, "icon-timer");
    view->_TextNextTime =
        &PanelWidgets::AddText(engine, t, "Wheel.NextTime", {0.6f, 0.5f}, {220, 80}, 52);

    GameObject& wheel = engine.CreateObject("Wheel.Disc", &p);
    wheel.AddComponent<UIRect>()->SetFixed({0.5f, 0.53f}, {WheelSide, WheelSide});
    auto* disc = wheel.AddComponent<UIImage>();
    disc->texture = "wheel-disc";
    disc->raycastTarget = false;
    view->_TransformLuckyWheel = &wheel;
    for (int i = 0; i < view->_SlotCount; ++i) {
        const std::string index = std::to_string(i);
        // Each picture is turned back by its own place on the wheel, so it stands upright under
        // the pointer: slot 2 of 8 gets -90 degrees, and the wheel shows 90 when it stops there.
        const float turn = -360.0f / static_cast<float>(view->_SlotCount) * static_cast<float>(i);
        UIImage& icon = PanelWidgets::AddImage(engine, wheel.transform(), "Wheel.Icon" + index,
                                               {0.5f, 0.5f}, {128, 128}, "");
        // The anchor is the wheel's centre and the offset carries the picture out to its slot.
        // Pictures and amounts are children of the wheel, so they turn with it.
        icon.gameObject().GetComponent<UIRect>()->SetAnchoredPosition(
            SlotPoint(i, view->_SlotCount, IconRadius));
        icon.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, turn));
        view->_ImageIcons.emplace_back(&icon);
        UIText& amount = PanelWidgets::AddText(engine, wheel.transform(), "Wheel.Amount" + index,
                                               {0.5f, 0.5f}, {150, 64}, 48, ArtStyle::Ink());
        amount.gameObject().GetComponent<UIRect>()->SetAnchoredPosition(
            SlotPoint(i, view->_SlotCount, TextRadius));
        amount.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, turn));
        view->_TextRenderer.emplace_back(&amount);
    }
    // Half the wheel's side over the panel's height of 1560 is 390 / 1560 = 0.25, so the pointer
    // sits at 0.78, on the wheel's upper rim. It hangs on the panel, not on the wheel, and so
    // stays still during a turn.
    PanelWidgets::AddImage(engine, p, "Wheel.Pointer", {0.5f, 0.53f + WheelSide / 2.0f / 1560.0f},
                           {128, 128}, "wheel-pointer");

    // The manager is looked up at each press instead of being captured, so the panel can be built
    // without one and a press then does nothing.
    GameObject& spin = AddButton(engine, p, "WheelLuckyManager.DoSpinLuckyWheel", {0.5f, 0.1f},
                                 {560, 200}, "button-green", [] {
                                     if (WheelLuckyManager* manager = Manager()) {
                                         manager->DoSpinLuckyWheel();
                                     }
                                 });
    Transform& s = spin.transform();
    view->_LabelFree =
        &PanelWidgets::AddText(engine, s, "Wheel.Free", {0.5f, 0.68f}, {500, 84}, 60);
    PanelWidgets::AddImage(engine, s, "Wheel.AdIcon", {0.16f, 0.28f}, {70, 70}, "icon-ad");
    view->_LabelWatchAds =
        &PanelWidgets::AddText(engine, s, "Wheel.WatchAds", {0.58f, 0.28f}, {380, 64}, 40);

    AddButton(engine, p, "WheelLuckyManager.DisableWheelLuckyManager", {0.94f, 0.965f}, {110, 110},
              "icon-close", [] {
                  if (WheelLuckyManager* manager = Manager()) {
                      manager->DisableWheelLuckyManager();
                  }
              });

    // The reward card over the whole screen: a dark backdrop, the glow, the card, and the
    // control that collects the reward.
    GameObject& card = engine.CreateObject("Wheel.Reward", &frame.hud.transform());
    card.AddComponent<UIRect>()->SetStretch();
    view->_TransformReward = &card;
    auto* backdrop = card.AddComponent<UIImage>();
    backdrop->color = Color(0.02f, 0.04f, 0.08f, 0.75f);
    view->_PanelImageReward = backdrop;
    // RewardAppears sets the backdrop's alpha to 0 for each card, so the designed 0.75 is kept
    // apart as the value to fade back to.
    view->_BackdropColour = backdrop->color;
    UIImage& glow = PanelWidgets::AddImage(engine, card.transform(), "Wheel.RewardGlow",
                                           {0.5f, 0.56f}, {720, 720}, "shine");
    view->_FxTransformReward = &glow.gameObject();
    view->_GlowScale = Vec3::One();
    view->_SpriteReward = &PanelWidgets::AddImage(engine, card.transform(), "Wheel.RewardIcon",
                                                  {0.5f, 0.56f}, {360, 360}, "");
    GameObject& tap = AddButton(engine, card.transform(), "WheelLuckyManager.TapToGetReward",
                                {0.5f, 0.3f}, {600, 180}, "button-orange", [] {
                                    if (WheelLuckyManager* manager = Manager()) {
                                        manager->TapToGetReward();
                                    }
                                });
    view->_TransformTapCloseReward = &tap;
    view->_LabelTapClose = &PanelWidgets::AddText(engine, tap.transform(), "Wheel.TapClose",
                                                  {0.5f, 0.5f}, {540, 120}, 56);
    // The card is switched apart from the panel, so EnableHud opens the wheel without a card and
    // EnableAnimationReward brings it up later.
    card.SetActive(false);
    frame.hud.SetActive(false);
    return view;
}
