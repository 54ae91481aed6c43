/*
 * Offers a choice between a super merge, reached through an advertisement, and the normal merge.
 * Init sets the car picture and EnableHud shows the panel with the cars popping in. The
 * advertisement button goes straight to GameManager, while the other button calls Close, which
 * ends in the board's normal merge. Close and SuperMergeManager call each other, so the order in
 * which the manager clears its open state matters.
 */
#include "board/UISuperMergeManager.h"

#include "app/ApplicationLanguage.h"
#include "board/GameManager.h"
#include "board/PanelWidgets.h"
#include "board/SuperMergeManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/Durations.h"

namespace {
// Grows a picture from nothing to full size. A null image is skipped.
void PopIn(UIImage* image) {
    if (!image) {
        return;
    }
    Transform& t = image->transform();
    // A pop still running from an earlier showing is finished first. Done after the scale is set
    // to zero, this would put the old end value back and spoil the start.
    Tweens::CompleteTarget(&t);
    t.SetLocalScale(Vec3::Zero());
    Tween pop =
        Tweens::DOScale(t, 1.0f, Durations::DurationScale).SetEase(Ease::OutBack).SetUpdate(true);
    // If no tween is running, nothing would ever raise the scale again and the picture would stay
    // invisible at zero, so it is set to full size at once.
    if (!pop.IsActive()) {
        t.SetLocalScale(Vec3::One());
    }
}

UIText* AddLabel(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                 int fontSize) {
    GameObject& label = engine.CreateObject(name, &parent);
    label.AddComponent<UIRect>()->SetFixed(anchor, size);
    auto* text = label.AddComponent<UIText>();
    text->fontSize = fontSize;
    text->bold = true;
    text->bestFit = true;
    text->maxSize = fontSize;
    return text;
}

// Makes a square picture without a texture, which Init supplies later. It takes no touches.
UIImage* AddCar(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                float side) {
    GameObject& car = engine.CreateObject(name, &parent);
    car.AddComponent<UIRect>()->SetFixed(anchor, {side, side});
    auto* image = car.AddComponent<UIImage>();
    image->raycastTarget = false;
    return image;
}

// Returns the label and not the button, because the caller only needs the text that
// RefreshLanguage fills in. The label is a child named after the button with ".Label" added.
UIText* AddButton(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                  const std::string& picture, Color tint, std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, {560, 150});
    auto* image = button.AddComponent<UIImage>();
    image->texture = picture;
    image->color = tint;
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    GameObject& label = engine.CreateObject(name + ".Label", &button.transform());
    label.AddComponent<UIRect>()->SetStretch(20, 10, 20, 10);
    auto* text = label.AddComponent<UIText>();
    text->fontSize = 54;
    text->bold = true;
    text->bestFit = true;
    text->maxSize = 54;
    return text;
}
}  // namespace

// All three pictures show the same car, as a merge joins two equal ones. This does not show the
// panel, so call it before EnableHud, or the pop-in shows the previous car.
void UISuperMergeManager::Init(const std::string& curCarSprite) {
    for (UIImage* image : {_IconItem.get(), _curItemLeft.get(), _curItemRight.get()}) {
        if (image) {
            image->texture = curCarSprite;
        }
    }
}

// The hud is activated before the pops start, so the pictures are already active when their tweens
// are made.
void UISuperMergeManager::EnableHud() {
    if (GameObject* hud = _TransformMergeHud.get()) {
        hud->SetActive(true);
    }
    PopIn(_IconItem.get());
    PopIn(_curItemLeft.get());
    PopIn(_curItemRight.get());
    RefreshLanguage();
}

void UISuperMergeManager::RefreshLanguage() {
    if (UIText* label = _label_free.get()) {
        label->text = ApplicationLanguage::Text_label_free;
    }
    if (UIText* label = _label_WatchAds.get()) {
        label->text = ApplicationLanguage::Text_label_watch_ads;
    }
    if (UIText* label = _LabelSuperMerge.get()) {
        label->text = ApplicationLanguage::Text_label_super_merge;
    }
}

// Has two passes when the manager is open: the first hands over to DisableHud, which calls back
// here, and the second hides the panel and merges. Thus the normal merge runs once per closing.
// The manager must report itself closed before it calls back, or the two would call each other
// without end.
void UISuperMergeManager::Close() {
    // The free button may be pressed here directly: the dialog is then closed through its
    // manager first, so the board takes touches again and the panel is no longer the open one.
    SuperMergeManager* manager = SuperMergeManager::Instance();
    if (manager && manager->IsOpen()) {
        manager->DisableHud();  // comes back here once the manager is closed
        return;
    }
    // Reached with the manager closed or absent. The panel is hidden before the board starts its
    // merge.
    Hide();
    if (GameManager* board = GameManager::Instance()) {
        board->NormalMerge();
    }
}

// Hides the panel without merging. Use this and not Close when the choice has been settled another
// way, since Close also starts the normal merge.
void UISuperMergeManager::Hide() {
    if (GameObject* hud = _TransformMergeHud.get()) {
        hud->SetActive(false);
    }
}

bool UISuperMergeManager::IsShown() const {
    GameObject* hud = _TransformMergeHud.get();
    return hud && hud->activeSelf();
}

// Leaves the car pictures and the captions unset: Init and RefreshLanguage fill them through the
// references stored here.
UISuperMergeManager* UISuperMergeManager::Build(GameObject& canvas) {
    Engine& engine = canvas.engine();
    GameObject& root = engine.CreateObject("UISuperMergeManager", &canvas.transform());
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UISuperMergeManager>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "SuperMerge", Vec2{900, 1000});
    GameObject& hud = frame.hud;
    GameObject& panel = frame.panel;
    Transform& p = panel.transform();

    view->_TransformMergeHud = &hud;
    view->_LabelSuperMerge = AddLabel(engine, p, "SuperMerge.Title", {0.5f, 0.9f}, {800, 110}, 72);
    view->_curItemLeft = AddCar(engine, p, "SuperMerge.Left", {0.2f, 0.6f}, 200);
    view->_curItemRight = AddCar(engine, p, "SuperMerge.Right", {0.8f, 0.6f}, 200);
    view->_IconItem = AddCar(engine, p, "SuperMerge.Icon", {0.5f, 0.6f}, 340);
    // The press goes to the board without closing the panel here, so hiding it is left to the code
    // that handles the advertisement.
    view->_label_WatchAds = AddButton(engine, p, "GameManager.WatchAdsForSuperMerge", {0.5f, 0.3f},
                                      "button-green", Color::White(), [] {
                                          if (GameManager* board = GameManager::Instance()) {
                                              board->WatchAdsForSuperMerge();
                                          }
                                      });
    // Despite its name, this label belongs to the button that declines the super merge. Its
    // grey-blue tint sets it apart from the button above, which uses the same picture.
    view->_label_free =
        AddButton(engine, p, "UISuperMergeManager.Close", {0.5f, 0.12f}, "button-green",
                  Color(0.75f, 0.8f, 0.9f, 1.0f), [view] { view->Close(); });
    hud.SetActive(false);
    return view;
}
