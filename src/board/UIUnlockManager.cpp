/*
 * Builds the popup for a newly unlocked car and drives it. Build creates the object tree, stores
 * the widgets that change later in the view's Ref fields and leaves the hud inactive. After that
 * Init fills in the picture, name and bars, EnableHud switches the hud on, pops the car and
 * refreshes the captions, and Close switches it off. The close button goes to
 * UnlockManager::DisableHud, which calls back into Close, so game state and view change together.
 * The methods that work on widgets test their Refs first and skip the ones that are unset.
 */
#include "board/UIUnlockManager.h"

#include "app/ApplicationLanguage.h"
#include "art/ArtStyle.h"
#include "board/PanelWidgets.h"
#include "board/UnlockManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/Durations.h"

namespace {
constexpr Vec2 PanelSize{920, 1180};
constexpr Vec2 LabelSize{300, 80};
constexpr Vec2 BarSize{420, 56};
// Used as horizontal anchors: across a panel 920 wide, 0.22 falls at about 202 and 0.7 at 644, so
// a new PanelSize moves both columns.
constexpr float LabelColumn = 0.22f;  // the bar labels end where the bars begin
constexpr float BarColumn = 0.7f;

UIText* AddLabel(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                 int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject& label = engine.CreateObject(name, &parent);
    label.AddComponent<UIRect>()->SetFixed(anchor, size);
    auto* text = label.AddComponent<UIText>();
    text->fontSize = fontSize;
    text->bold = true;
    // With maxSize equal to fontSize, long translations can shrink to fit the box while short ones
    // do not grow past the design size.
    text->bestFit = true;
    text->maxSize = fontSize;
    text->alignment = alignment;
    text->color = color;
    return text;
}

// A frame with a bar inside that fills from the left.
UIImage* AddBar(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                const std::string& fillPicture) {
    GameObject& frame = engine.CreateObject(name, &parent);
    frame.AddComponent<UIRect>()->SetFixed(anchor, BarSize);
    auto* back = frame.AddComponent<UIImage>();
    back->texture = "bar-bg";
    back->raycastTarget = false;
    GameObject& fill = engine.CreateObject(name + ".Fill", &frame.transform());
    // The inset of 6 on each side leaves the frame picture visible around the fill: 408 x 44
    // inside 420 x 56.
    fill.AddComponent<UIRect>()->SetStretch(6, 6, 6, 6);
    auto* bar = fill.AddComponent<UIImage>();
    bar->texture = fillPicture;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    bar->raycastTarget = false;
    // Returns the fill and not the frame, because Init sets the fill amount on what the view
    // stores.
    return bar;
}
}  // namespace

// Changes contents only and does not show the popup, so it can run while the hud is hidden. Both
// floats have the same type and speed comes first; the compiler will not catch a swap.
void UIUnlockManager::Init(const std::string& icon, float speed, float earning,
                           const std::string& name_item, bool isShare) {
    if (UIImage* image = _IconItem.get()) {
        image->texture = icon;
    }
    if (UIImage* bar = _ProcessBarEarning.get()) {
        bar->SetFillAmount(earning);
    }
    if (UIImage* bar = _ProcessBarSpeed.get()) {
        bar->SetFillAmount(speed);
    }
    if (UIText* name = _NameItem.get()) {
        name->text = name_item;
    }
    _IsShare = isShare;
}

void UIUnlockManager::EnableHud() {
    if (GameObject* hud = _TransformUnlockHud.get()) {
        hud->SetActive(true);
    }
    if (UIImage* icon = _IconItem.get()) {
        Transform& t = icon->transform();
        // Finishes a pop left over from an earlier opening, so that two tweens do not drive the
        // same scale. It has to come before the zero scale below, which completing the old tween
        // would overwrite.
        Tweens::CompleteTarget(&t);
        t.SetLocalScale(Vec3::Zero());
        Tween pop = Tweens::DOScale(t, 1.0f, Durations::DurationScale)
                        .SetEase(Ease::OutBack)
                        .SetUpdate(true);
        // If no tween took hold, the scale would stay at the zero set above and the car would be
        // invisible, so it gets its full size at once.
        if (!pop.IsActive()) {
            t.SetLocalScale(Vec3::One());
        }
    }
    // Done at every opening, so a language change made while the popup was hidden shows up now.
    RefreshLanguage();
}

// Covers the three fixed captions; the car name is set by Init and stays as it was passed in.
void UIUnlockManager::RefreshLanguage() {
    if (UIText* label = _LabelEarning.get()) {
        label->text = ApplicationLanguage::Text_label_earning;
    }
    if (UIText* label = _LabelSpeed.get()) {
        label->text = ApplicationLanguage::Text_label_speed;
    }
    if (UIText* label = _LabelUnlocked.get()) {
        label->text = ApplicationLanguage::Text_label_unlocked;
    }
}

// Hides the hud and nothing more. Giving touches back to the board and leaving the dialog slot is
// the work of UnlockManager::DisableHud.
void UIUnlockManager::Close() {
    if (GameObject* hud = _TransformUnlockHud.get()) {
        hud->SetActive(false);
    }
}

// Reads the hud's own switch, not the state of its parents; a missing hud counts as hidden.
bool UIUnlockManager::IsShown() const {
    GameObject* hud = _TransformUnlockHud.get();
    return hud && hud->activeSelf();
}

UIUnlockManager* UIUnlockManager::Build(GameObject& canvas) {
    Engine& engine = canvas.engine();
    GameObject& root = engine.CreateObject("UIUnlockManager", &canvas.transform());
    root.AddComponent<UIRect>()->SetStretch();
    // The view sits on the root, outside the hud, so hiding the hud does not deactivate the view
    // itself.
    auto* view = root.AddComponent<UIUnlockManager>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "Unlock", PanelSize);
    GameObject& hud = frame.hud;
    GameObject& panel = frame.panel;
    Transform& p = panel.transform();
    view->_TransformUnlockHud = &hud;

    GameObject& ribbon = engine.CreateObject("Unlock.Ribbon", &p);
    ribbon.AddComponent<UIRect>()->SetFixed({0.5f, 0.92f}, {820, 140});
    auto* ribbonImage = ribbon.AddComponent<UIImage>();
    ribbonImage->texture = "panel-title";
    ribbonImage->raycastTarget = false;
    view->_LabelUnlocked = AddLabel(engine, ribbon.transform(), "Unlock.Title", {0.5f, 0.5f},
                                    {760, 110}, 72, Color::White());

    // Shares the car's anchor and is created before it; at 520 against 420 it reaches 50 units
    // past the car picture on each side.
    GameObject& shine = engine.CreateObject("Unlock.Shine", &p);
    shine.AddComponent<UIRect>()->SetFixed({0.5f, 0.64f}, {520, 520});
    auto* shineImage = shine.AddComponent<UIImage>();
    shineImage->texture = "shine";
    shineImage->raycastTarget = false;
    GameObject& car = engine.CreateObject("Unlock.Icon", &p);
    car.AddComponent<UIRect>()->SetFixed({0.5f, 0.64f}, {420, 420});
    auto* icon = car.AddComponent<UIImage>();
    icon->raycastTarget = false;
    view->_IconItem = icon;
    const Color ink = ArtStyle::Ink();
    view->_NameItem = AddLabel(engine, p, "Unlock.Name", {0.5f, 0.44f}, {820, 100}, 64, ink);

    // A caption and its bar share the vertical anchor, 0.33 for speed and 0.24 for earning; move
    // them in pairs.
    view->_LabelSpeed = AddLabel(engine, p, "Unlock.LabelSpeed", {LabelColumn, 0.33f}, LabelSize,
                                 48, ink, TextAnchor::MiddleRight);
    view->_ProcessBarSpeed = AddBar(engine, p, "Unlock.BarSpeed", {BarColumn, 0.33f}, "bar-fill");
    view->_LabelEarning = AddLabel(engine, p, "Unlock.LabelEarning", {LabelColumn, 0.24f},
                                   LabelSize, 48, ink, TextAnchor::MiddleRight);
    view->_ProcessBarEarning =
        AddBar(engine, p, "Unlock.BarEarning", {BarColumn, 0.24f}, "bar-fill-gold");

    GameObject& close = engine.CreateObject("UnlockManager.DisableHud", &p);
    close.AddComponent<UIRect>()->SetFixed({0.5f, 0.09f}, {420, 150});
    close.AddComponent<UIImage>()->texture = "button-green";
    // The manager is looked up at the moment of the click, so the button holds no pointer that
    // could outlive it; without a manager the click does nothing.
    close.AddComponent<UIButton>()->AddListener([] {
        if (UnlockManager* manager = UnlockManager::Instance()) {
            manager->DisableHud();
        }
    });
    GameObject& check = engine.CreateObject("UnlockManager.DisableHud.Icon", &close.transform());
    check.AddComponent<UIRect>()->SetFixed({0.5f, 0.5f}, {96, 96});
    auto* checkImage = check.AddComponent<UIImage>();
    checkImage->texture = "icon-check";
    // The check mark lies over the button and must not take the tap meant for it.
    checkImage->raycastTarget = false;

    hud.SetActive(false);
    return view;
}
