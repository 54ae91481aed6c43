/*
 * Builds the racing interface in code: small helpers create the rects, images, labels and buttons,
 * one function per screen arranges them, and Build runs those functions in turn. Each screen
 * function stores the parts that change later in fields of UIManager or of the controller behind
 * that screen, and this is how those classes reach them. Presses travel the other way, mostly
 * through On, which holds a Ref to the target and looks it up at the moment of the press. The
 * UIManager, its coin counter and the screenshot sharer have to exist before the screens that use
 * them are built.
 */
#include "racing/RacingUiBuilder.h"

#include <functional>
#include <string>

#include "app/ApplicationLanguage.h"
#include "art/ArtPanels.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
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
#include "racing/UIManager.h"
#include "services/AdsManager.h"

namespace {

const Color kInk = Color::FromHex(0x2B2D42);
const Color kGold = Color::FromHex(0xFFC627);
// The carousel stands far below the road, out of the race camera's sight.
const Vec3 kCarouselCentre = {0.0f, -200.0f, 0.0f};

using L = ApplicationLanguage;

GameObject& Node(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size) {
    // Layouts below read top-down; the interface's anchors count from the bottom.
    GameObject& o = e.CreateObject(name, &parent);
    // A y of 0.2 in a layout becomes 0.8 here, a fifth of the way down from the parent's top edge.
    o.AddComponent<UIRect>()->SetFixed({anchor.x, 1.0f - anchor.y}, size);
    return o;
}

// Makes a bold text whose fontSize is also its upper limit: best fit may shrink a long caption,
// but not below 14. Keep fontSize at 14 or more, or the limits cross; the smallest used below is
// 28.
UIText& Label(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
              int fontSize, Color color = Color::White(), const std::string& text = "") {
    GameObject& o = Node(e, parent, name, anchor, size);
    auto* t = o.AddComponent<UIText>();
    t->fontSize = fontSize;
    t->maxSize = fontSize;
    t->minSize = 14;
    t->bestFit = true;
    t->bold = true;
    t->color = color;
    t->text = text;
    return *t;
}

// Makes an image that can be pressed, with its caption as a child object. The caption is the
// button's first child, and several callers fetch it with GetChild(0), so nothing may be added to
// the button before it.
GameObject& Button(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                   const std::string& caption, std::function<void()> press,
                   const char* look = "button-green") {
    GameObject& o = Node(e, parent, name, anchor, size);
    o.AddComponent<UIImage>()->SetSliced(look, ArtPanels::ButtonSlice());
    o.AddComponent<UIButton>()->AddListener(std::move(press));
    // The caption box is 40 narrower and 24 lower than the button, which keeps text off the
    // border: a 255 by 100 button leaves 215 by 76.
    Label(e, o.transform(), name + ".Label", {0.5f, 0.5f}, {size.x - 40, size.y - 24}, 48,
          Color::White(), caption);
    return o;
}

// Makes a tinted sheet stretched over the parent with a framed box on it, and returns the sheet,
// so switching the result on or off takes the box along. Contents belong in the box, reached with
// BaseOf. centreY counts from the top, like the other layout anchors.
GameObject& Panel(Engine& e, Transform& parent, const std::string& name, Vec2 size,
                  float centreY = 0.5f) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<UIRect>()->SetStretch();
    o.AddComponent<UIImage>()->color = Color(0.02f, 0.06f, 0.08f, 0.55f);
    // The box has to stay the sheet's first child, because BaseOf finds it by position.
    GameObject& frame = Node(e, o.transform(), name + ".Base", {0.5f, centreY}, size);
    frame.AddComponent<UIImage>()->SetSliced("panel", ArtPanels::PanelSlice());
    return o;
}

// Makes an empty object stretched over its parent. Anchors inside it therefore read as they would
// in the parent, while the whole set can be switched with one SetActive.
GameObject& Group(Engine& e, Transform& parent, const std::string& name) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<UIRect>()->SetStretch();
    return o;
}

// Binds a method without arguments to a button press. The lambda keeps its own copy of the Ref and
// asks it for the object on each press, so a button that outlives its target does nothing instead
// of calling through a dangling pointer.
template <class T, class F>
std::function<void()> On(Ref<T> target, F operation) {
    return [target, operation] {
        if (T* t = target.get()) {
            (t->*operation)();
        }
    };
}

// Valid only for objects made by Panel, whose first child is the framed box. On a Group or a Node
// it would return whatever was added first.
Transform& BaseOf(GameObject& panel) {
    return *panel.transform().GetChild(0);
}

// The side controls of the start screen: a row of panels and services along the top, and
// below the level the rating and the publisher's pages. They go with the menu while racing.
void BuildSideButtons(Engine& e, Transform& menu, UIManager& ui, Ref<UIManager> u) {
    // Short captions on narrow buttons: one line, shrunk to fit, never broken inside a word.
    const auto oneLine = [](GameObject& button) -> GameObject& {
        // Child 0 is the label that Button created. The button itself is handed back, so the call
        // can wrap a Button expression and its result can still be stored.
        if (auto* label = button.transform().GetChild(0)->gameObject().GetComponent<UIText>()) {
            label->wrap = false;
        }
        return button;
    };
    // The four buttons are centred at 0.125, 0.375, 0.625 and 0.875, the middles of four equal
    // columns.
    const Vec2 top{255, 100};
    oneLine(Button(e, menu, "UIManager.ShowSettingsUI", {0.125f, 0.115f}, top,
                   L::Text_label_settings, On(u, &UIManager::ShowSettingsUI), "button-blue"));
    oneLine(Button(e, menu, "UIManager.ShowStoreUI", {0.375f, 0.115f}, top, L::Text_label_shop,
                   On(u, &UIManager::ShowStoreUI), "button-blue"));
    // This button and the next are kept in the UIManager so that they can be switched one by one;
    // the others in this function are reachable only through the menu group.
    ui.leaderboardBtn = &oneLine(Button(e, menu, "UIManager.ShowLeaderboardUI", {0.625f, 0.115f},
                                        top, L::Text_label_racing_leaderboard,
                                        On(u, &UIManager::ShowLeaderboardUI), "button-blue"));
    ui.achievementBtn = &oneLine(Button(e, menu, "UIManager.ShowAchievementsUI", {0.875f, 0.115f},
                                        top, L::Text_label_racing_achievements,
                                        On(u, &UIManager::ShowAchievementsUI), "button-blue"));
    const Vec2 links{300, 90};
    oneLine(Button(e, menu, "UIManager.RateApp", {0.2f, 0.3f}, links, L::Text_label_swing_rate,
                   On(u, &UIManager::RateApp), "button-orange"));
    oneLine(Button(e, menu, "UIManager.OpenFacebookPage", {0.5f, 0.3f}, links, "Facebook",
                   On(u, &UIManager::OpenFacebookPage), "button-blue"));
    oneLine(Button(e, menu, "UIManager.OpenTwitterPage", {0.8f, 0.3f}, links, "Twitter",
                   On(u, &UIManager::OpenTwitterPage), "button-blue"));

    // Developers' runs: the race's level typed in (UIManager shows it only for them).
    GameObject& box = Node(e, menu, "UIManager.OnValueChange", {0.5f, 0.38f}, {520, 90});
    box.AddComponent<UIImage>()->SetSliced("panel", ArtPanels::PanelSlice());
    auto* field = box.AddComponent<UIInputField>();
    // Four characters are enough for a sign and 100, the highest override level in RacingTuning.
    field->characterLimit = 4;
    field->textComponent =
        &Label(e, box.transform(), "Racing.LevelOverride.Text", {0.5f, 0.5f}, {480, 70}, 44, kInk);
    // The hint has the same anchor and box as the typed text, so it appears exactly where the
    // entry will. The placeholder field takes the object, not the text component.
    field->placeholder =
        &Label(e, box.transform(), "Racing.LevelOverride.Hint", {0.5f, 0.5f}, {480, 70}, 36,
               Color(0.4f, 0.4f, 0.45f, 1.0f), L::Text_label_racing_override)
             .gameObject();
    // On does not fit here because this callback receives the text. The text is dropped, since
    // OnValueChange takes no argument; the UIManager can reach the field through carLevelInput,
    // set below.
    field->onEndEdit.push_back([u](const std::string&) {
        if (UIManager* me = u.get()) {
            me->OnValueChange();
        }
    });
    ui.carLevelInput = field;
}

// Lays out what is seen before a race. The play, daily reward and ad buttons hang directly from
// the canvas and not from the menu group, so switching the group off leaves them alone and each
// has its own field in the UIManager.
void BuildStartScreen(Engine& e, Transform& canvas, UIManager& ui, Ref<UIManager> u) {
    GameObject& titleGroup = Group(e, canvas, "Racing.Title");
    ui.LevelText =
        &Label(e, titleGroup.transform(), "Racing.Level", {0.5f, 0.2f}, {800, 150}, 110, kGold);
    ui.title = &titleGroup;
    ui.playBtn = &Button(e, canvas, "UIManager.StartGame", {0.5f, 0.62f}, {560, 170},
                         L::Text_label_racing_play, On(u, &UIManager::StartGame));
    GameObject& menu = Group(e, canvas, "Racing.MenuButtons");
    ui.menuButtons = &menu;
    // No field is kept for this button: it comes and goes with the menu group.
    Button(e, menu.transform(), "UIManager.ShowCharacterSelectionScene", {0.5f, 0.74f}, {560, 130},
           L::Text_label_racing_cars, On(u, &UIManager::ShowCharacterSelectionScene),
           "button-blue");
    // Created with an empty caption; the label is stored two lines down so that its text can be
    // filled in while the game runs.
    GameObject& daily = Button(e, canvas, "UIManager.GrabDailyReward", {0.5f, 0.84f}, {760, 120},
                               "", On(u, &UIManager::GrabDailyReward), "button-orange");
    ui.dailyRewardBtn = &daily;
    ui.dailyRewardBtnText = daily.transform().GetChild(0)->gameObject().GetComponent<UIText>();
    GameObject& watch =
        Button(e, canvas, "UIManager.WatchRewardedAd", {0.5f, 0.93f}, {560, 110},
               L::Text_label_watch_ads, On(u, &UIManager::WatchRewardedAd), "button-blue");
    ui.watchRewardedAdBtn = &watch;
    // The amount is added after the button's caption and so becomes its second child, leaving the
    // caption at index 0. Being a child, it also disappears together with the button.
    ui.watchAdsRewardText =
        &Label(e, watch.transform(), "Racing.WatchAmount", {0.9f, 0.5f}, {120, 60}, 36, kGold);
    BuildSideButtons(e, menu.transform(), ui, u);
    GameObject& tutorial = Group(e, canvas, "Racing.Tutorial");
    GameObject& swipe = Group(e, tutorial.transform(), "Racing.SwipeLR");
    Label(e, swipe.transform(), "Racing.SwipeLR.Text", {0.5f, 0.45f}, {900, 110}, 52,
          Color::White(), "<  " + L::Text_description_racing_tutorial + "  >");
    GameObject& up = Group(e, tutorial.transform(), "Racing.SwipeUp");
    ui.tutorial = &tutorial;
    ui.swipeLR = &swipe;
    ui.swipeUp = &up;
}

// Builds the speed read-out. It has no buttons, so unlike most of the other screens it needs no
// Ref to the UIManager.
void BuildDriving(Engine& e, Transform& canvas, UIManager& ui) {
    GameObject& board = Node(e, canvas, "Racing.VelocityBoard", {0.84f, 0.13f}, {300, 140});
    board.AddComponent<UIImage>()->color = Color(0.0f, 0.0f, 0.0f, 0.45f);
    // Anchors are fractions of the board and not of the screen: 0.42 of its height of 140 puts the
    // number's centre about 59 units below the board's top edge.
    ui.velocityText = &Label(e, board.transform(), "Racing.Velocity", {0.5f, 0.42f}, {260, 90}, 72);
    // The unit never changes after this, so no reference to its label is kept.
    Label(e, board.transform(), "Racing.VelocityUnit", {0.5f, 0.85f}, {260, 40}, 28, Color::White(),
          L::Text_label_speed);
    ui.velocityBoard = &board;
}

// Builds the victory and crash panels with the back button and speed note that go with them. Both
// boxes are centred at 0.37 instead of the middle, which leaves the lower part of the screen to
// the share panel at 0.7 and the back button at 0.9.
void BuildEndPanels(Engine& e, Transform& canvas, UIManager& ui, Ref<UIManager> u) {
    GameObject& win = Panel(e, canvas, "Racing.VictoryUI", {860, 700}, 0.37f);
    Transform& winBase = BaseOf(win);
    Label(e, winBase, "Racing.VictoryTitle", {0.5f, 0.14f}, {700, 120}, 84, kInk,
          L::Text_label_racing_victory);
    ui.SuccessText =
        &Label(e, winBase, "Racing.VictoryCoins", {0.5f, 0.33f}, {700, 100}, 70, kGold);
    // Positions are fractions of the 700 high box: from 0.56 to 0.79 is 161 units, so two buttons
    // 130 high keep a gap of 31.
    Button(e, winBase, "UIManager.ClaimReward", {0.5f, 0.56f}, {600, 130},
           L::Text_label_racing_claim, On(u, &UIManager::ClaimReward));
    Button(e, winBase, "UIManager.DoubleRewardByWatchAds", {0.5f, 0.79f}, {600, 130},
           L::Text_label_racing_double, On(u, &UIManager::DoubleRewardByWatchAds), "button-blue");
    ui.VictoryUI = &win;

    GameObject& fail = Panel(e, canvas, "Racing.FailUI", {860, 520}, 0.37f);
    Transform& failBase = BaseOf(fail);
    Label(e, failBase, "Racing.FailTitle", {0.5f, 0.22f}, {700, 120}, 84, kInk,
          L::Text_label_racing_failure);
    ui.restartBtn = &Button(e, failBase, "UIManager.RestartGameByAds", {0.5f, 0.66f}, {600, 130},
                            L::Text_label_racing_restart, On(u, &UIManager::RestartGameByAds));
    ui.FailUI = &fail;

    // One back button for both panels: from a victory it hands the plain amount back, from
    // a crash nothing (the race controller pays nothing for a crashed run).
    ui.backBtn = &Button(
        e, canvas, "UIManager.BackMainGame", {0.5f, 0.9f}, {420, 120}, L::Text_label_racing_back,
        [u] {
            // Looked up once, so the test and the call that follows use the same object, and a
            // press after the UIManager is gone does nothing.
            UIManager* me = u.get();
            if (!me) {
                return;
            }
            // The choice is made at the press and not when the button is built. activeSelf reads
            // the victory panel's own flag; a missing or inactive victory panel leads to the crash
            // branch.
            if (me->VictoryUI && me->VictoryUI->activeSelf()) {
                me->BackMainGame(1.0f);
            } else {
                me->FaidToBackMain();
            }
        },
        "button-orange");
    // The speed text sits in a group of its own, so the note can be switched without touching the
    // text component.
    GameObject& note = Group(e, canvas, "Racing.VelocityNote");
    ui.maxSpeedText = &Label(e, note.transform(), "Racing.MaxSpeed", {0.5f, 0.115f}, {760, 80}, 48);
    ui.velocityNote = &note;
}

// Builds the sound and music switches from a small table, so both rows share one layout and differ
// only in names, captions, height and the methods they call.
void BuildSettings(Engine& e, Transform& canvas, UIManager& ui, Ref<UIManager> u) {
    GameObject& panel = Panel(e, canvas, "Racing.SettingsUI", {860, 640});
    Transform& base = BaseOf(panel);
    Label(e, base, "Racing.SettingsTitle", {0.5f, 0.13f}, {700, 100}, 72, kInk,
          L::Text_label_settings);
    struct Row {
        const char* name;
        const std::string& caption;
        float y;
        const char* on;
        const char* off;
        // Pointers to UIManager methods, passed on to On, which calls them on the live object.
        void (UIManager::*turnOn)();
        void (UIManager::*turnOff)();
        // These point at the UIManager's own fields, so the loop stores each button straight into
        // its place: for the sound row, *r.onBtn is ui.soundOnBtn.
        Ref<GameObject>* onBtn;
        Ref<GameObject>* offBtn;
    };
    for (const Row& r : {Row{"Racing.SoundLabel", L::Text_label_sound, 0.37f, "UIManager.SoundOn",
                             "UIManager.SoundOff", &UIManager::SoundOn, &UIManager::SoundOff,
                             &ui.soundOnBtn, &ui.soundOffBtn},
                         Row{"Racing.MusicLabel", L::Text_label_music, 0.6f, "UIManager.MusicOn",
                             "UIManager.MusicOff", &UIManager::MusicOn, &UIManager::MusicOff,
                             &ui.musicOnBtn, &ui.musicOffBtn}}) {
        // Each row gets a label and two separate buttons, on at 0.58 and off at 0.83 of the box's
        // width. A third setting needs only another Row and a free height.
        Label(e, base, r.name, {0.25f, r.y}, {300, 90}, 56, kInk, r.caption);
        *r.onBtn = &Button(e, base, r.on, {0.58f, r.y}, {200, 100}, L::Text_label_racing_on,
                           On(u, r.turnOn));
        *r.offBtn = &Button(e, base, r.off, {0.83f, r.y}, {200, 100}, L::Text_label_racing_off,
                            On(u, r.turnOff), "button-orange");
    }
    Button(e, base, "UIManager.HideSettingsUI", {0.5f, 0.85f}, {420, 110},
           L::Text_label_racing_back, On(u, &UIManager::HideSettingsUI));
    // The component goes on the outer sheet, because EnableHud and DisableHud switch the object
    // they sit on; on the inner box it would leave the tint covering the screen.
    panel.AddComponent<RacingSidePanel>();
    ui.settingsUI = &panel;
}

// The store sells cars for the race gold; the cars themselves are bought in the carousel.
void BuildStore(Engine& e, Transform& canvas, UIManager& ui, Ref<UIManager> u) {
    GameObject& panel = Panel(e, canvas, "Racing.StoreUI", {860, 700});
    Transform& base = BaseOf(panel);
    Label(e, base, "Racing.StoreTitle", {0.5f, 0.12f}, {700, 100}, 72, kInk, L::Text_label_shop);
    // Starts empty; the amount is written through storeCoinText.
    ui.storeCoinText = &Label(e, base, "Racing.StoreGold", {0.5f, 0.3f}, {700, 90}, 72, kGold);
    Label(e, base, "Racing.StoreText", {0.5f, 0.5f}, {760, 160}, 40, kInk,
          L::Text_description_racing_store);
    Button(e, base, "UIManager.ShowCarsFromStore", {0.5f, 0.72f}, {520, 120},
           L::Text_label_racing_cars, On(u, &UIManager::ShowCarsFromStore), "button-blue");
    Button(e, base, "UIManager.HideStoreUI", {0.5f, 0.9f}, {420, 100}, L::Text_label_racing_back,
           On(u, &UIManager::HideStoreUI));
    // The same dialog component as on the settings panel, which is what keeps the two from being
    // open together.
    panel.AddComponent<RacingSidePanel>();
    ui.storeUI = &panel;
}

void BuildNotice(Engine& e, Transform& canvas, UIManager& ui) {
    UIText& notice = Label(e, canvas, "Racing.Notice", {0.5f, 0.53f}, {960, 100}, 40);
    ui.noticeText = &notice;
    // Starts hidden, so showing a notice takes two steps: setting the text and activating its
    // object.
    notice.gameObject().SetActive(false);
}

// Builds the reward pop-up and hands its parts to RewardUIController, which then decides what is
// visible in each phase. The controller sits on the pop-up's outer object.
void BuildReward(Engine& e, Transform& canvas, UIManager& ui, Ref<UIManager> u) {
    GameObject& popup = Panel(e, canvas, "Racing.RewardUI", {800, 700});
    Transform& base = BaseOf(popup);
    auto* reward = popup.AddComponent<RewardUIController>();
    GameObject& box = Node(e, base, "Racing.GiftBox", {0.5f, 0.45f}, {220, 220});
    box.AddComponent<UIImage>()->color = kGold;
    // The number is wrapped in a group because the controller needs both: it switches the group
    // and writes the text.
    GameObject& amount = Group(e, base, "Racing.RewardAmount");
    reward->rewardText =
        &Label(e, amount.transform(), "Racing.RewardText", {0.5f, 0.45f}, {600, 160}, 120, kGold);
    GameObject& sun = Node(e, base, "Racing.Sunburst", {0.5f, 0.45f}, {420, 420});
    sun.AddComponent<UIImage>()->texture = "soft-dot";
    GameObject& congrats = Group(e, base, "Racing.Congrats");
    Label(e, congrats.transform(), "Racing.CongratsText", {0.5f, 0.15f}, {700, 100}, 64, kInk,
          L::Text_label_racing_congrats);
    Button(e, base, "UIManager.HideRewardUI", {0.5f, 0.85f}, {420, 110}, "OK",
           On(u, &UIManager::HideRewardUI));
    // Each part listed here is switched by the controller during the show. The OK button is not
    // among them, so it is visible the whole time; RewardUIController::Close turns down a call
    // that comes too early.
    reward->animatedGiftBox = &box;
    reward->reward = &amount;
    reward->sunburst = &sun;
    reward->congratsText = &congrats;
    // This is the object the controller itself sits on, so opening and closing the pop-up switches
    // the controller's own object.
    reward->panel = &popup;
    ui.rewardUI = &popup;
    ui.rewardController = reward;
}

// Builds the share box and its status line. It uses Node and not Panel, so there is no sheet over
// the screen and its contents hang directly from the box, without BaseOf.
void BuildShare(Engine& e, Transform& canvas, UIManager& ui, ScreenshotSharer& sharer) {
    GameObject& panel = Node(e, canvas, "Racing.ShareUI", {0.5f, 0.7f}, {700, 340});
    panel.AddComponent<UIImage>()->color = Color(0.0f, 0.0f, 0.0f, 0.5f);
    auto* share = panel.AddComponent<ShareUIController>();
    // The buttons here act on the share controller and not on the UIManager, so they need a Ref of
    // their own kind.
    Ref<ShareUIController> s(share);
    GameObject& preview =
        Node(e, panel.transform(), "Racing.SharePreview", {0.2f, 0.5f}, {160, 290});
    share->staticImage = preview.AddComponent<UIImage>();
    // Has the same anchor as the preview image, so the message takes the picture's place.
    share->noImageMsg = &Label(e, panel.transform(), "Racing.ShareNothing", {0.2f, 0.5f},
                               {200, 200}, 28, Color::White(), L::Text_description_racing_nothing)
                             .gameObject();
    GameObject& png =
        Button(e, panel.transform(), "ShareUIController.SwitchFormat", {0.64f, 0.27f}, {380, 110},
               L::Text_label_racing_still, On(s, &ShareUIController::SwitchFormat), "button-blue");
    // One button supplies two fields: its image, and just below, its caption, which is child 0. It
    // starts with the still name; both names are given to the controller for later changes.
    share->pngButton = png.GetComponent<UIImage>();
    share->formatText = png.transform().GetChild(0)->gameObject().GetComponent<UIText>();
    share->stillName = L::Text_label_racing_still;
    share->clipName = L::Text_label_racing_clip;
    Button(e, panel.transform(), "ShareUIController.Share", {0.64f, 0.68f}, {380, 120},
           L::Text_label_racing_share, On(s, &ShareUIController::Share));
    // The status line is attached to the canvas and not to the share box, so it can stay on screen
    // after the box is hidden.
    GameObject& bar = Node(e, canvas, "Racing.ShareStatus", {0.5f, 0.832f}, {1000, 120});
    bar.AddComponent<UIImage>()->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    share->statusText =
        &Label(e, bar.transform(), "Racing.ShareStatusText", {0.5f, 0.5f}, {960, 110}, 30);
    share->statusbar = &bar;
    bar.SetActive(false);
    share->container = &panel;
    ui.shareUI = &panel;
    ui.shareUIController = share;
    ui.screenshotSharer = &sharer;
}

// Builds the car carousel in two halves: a row of objects in the world with its own camera, and a
// group of controls on the canvas. The CharacterScroller on the row ties them together and reaches
// the gold only through two wallet functions.
void BuildCarousel(Engine& e, Transform& canvas, UIManager& ui, CoinManager* coins,
                   Ref<UIManager> u) {
    GameObject& eyeObject = e.CreateObject("Racing.CarouselCamera");
    // Works out to a camera at y -197, 13 units in front of the row, aimed at y -199.4, so it
    // looks down at the cars by roughly ten degrees.
    eyeObject.transform().SetPosition(kCarouselCentre + Vec3{0.0f, 3.0f, -13.0f});
    eyeObject.transform().LookAt(kCarouselCentre + Vec3{0.0f, 0.6f, 0.0f});
    auto* eye = eyeObject.AddComponent<Camera>();
    eye->orthographic = false;
    eye->fieldOfView = 45.0f;
    eye->backgroundColor = Color::FromHex(0x243447);
    // Starts disabled so that it does not draw during the race; opening the carousel has to enable
    // it.
    eye->SetEnabled(false);

    GameObject& rowObject = e.CreateObject("Racing.Carousel");
    auto* row = rowObject.AddComponent<CharacterScroller>();
    row->centerPoint = kCarouselCentre;
    row->characterScrollerCamera = eye;
    // coins may be null. The lambdas hold a Ref and check it on each call, so without a counter
    // the wallet reads 0 and removing gold does nothing.
    Ref<CoinManager> c(coins);
    row->wallet.coins = [c] { return c ? c->Coins() : 0; };
    row->wallet.removeCoins = [c](int amount) {
        if (CoinManager* m = c.get()) {
            m->RemoveCoins(amount);
        }
    };

    GameObject& panel = Group(e, canvas, "Racing.CharacterSelectionUI");
    Ref<CharacterScroller> r(row);
    Label(e, panel.transform(), "Racing.CarsTitle", {0.5f, 0.1f}, {800, 120}, 90, kGold,
          L::Text_label_racing_cars);
    row->totalCoins =
        &Label(e, panel.transform(), "Racing.TotalGold", {0.5f, 0.2f}, {600, 80}, 56, kGold);
    Button(e, panel.transform(), "CharacterScroller.Previous", {0.12f, 0.5f}, {150, 150}, "<",
           On(r, &CharacterScroller::Previous), "button-blue");
    Button(e, panel.transform(), "CharacterScroller.Next", {0.88f, 0.5f}, {150, 150}, ">",
           On(r, &CharacterScroller::Next), "button-blue");
    row->priceText =
        &Label(e, panel.transform(), "Racing.Price", {0.5f, 0.68f}, {500, 80}, 56, kGold);
    // The select button, the unlock button and the locked sign share one anchor and size, because
    // they are alternatives for the car in view.
    row->selectButon = &Button(e, panel.transform(), "CharacterScroller.SelectCharacter",
                               {0.5f, 0.78f}, {520, 130}, L::Text_label_racing_select,
                               On(r, &CharacterScroller::SelectCharacter));
    row->unlockButton = &Button(e, panel.transform(), "CharacterScroller.UnlockCharacter",
                                {0.5f, 0.78f}, {520, 130}, L::Text_label_racing_unlock,
                                On(r, &CharacterScroller::UnlockCharacter), "button-orange");
    // A plain node with a grey image and no UIButton, so it looks like the other two but takes no
    // press.
    row->lockButton = &Node(e, panel.transform(), "Racing.Locked", {0.5f, 0.78f}, {520, 130});
    row->lockButton->AddComponent<UIImage>()->color = Color(0.3f, 0.3f, 0.3f, 0.8f);
    Label(e, row->lockButton->transform(), "Racing.Locked.Label", {0.5f, 0.5f}, {480, 100}, 40,
          Color::White(), L::Text_label_racing_locked);
    // Leaving goes through the UIManager and not the scroller, since the UIManager holds the panel
    // and the row, both stored just below.
    Button(e, panel.transform(), "UIManager.CloseCharacterSelectionScene", {0.5f, 0.9f}, {420, 120},
           L::Text_label_racing_back, On(u, &UIManager::CloseCharacterSelectionScene));
    ui.characterSelectionUI = &panel;
    ui.characterScroller = row;
    // Switched off last, after its fields have been filled.
    rowObject.SetActive(false);
}

}  // namespace

// Creates the services first, then the canvas with its UIManager, then the screens. The order
// matters: the builders write into the UIManager, and two of them also take the sharer and the
// coin counter made or looked up before them.
void RacingUiBuilder::Build(Engine& e, GameManagerRacing& game) {
    DailyRewardController::Ensure(e);
    // Made only when none exists, so building the scene again while one is alive does not add a
    // second.
    if (!AdsManager::Instance()) {
        e.CreateObject("AdsManager").AddComponent<AdsManager>();
    }
    // One object outside the canvas carries the components that have no place on screen.
    GameObject& hooks = e.CreateObject("Racing.UiHooks");
    hooks.AddComponent<PremiumFeaturesManager>();
    auto* ads = hooks.AddComponent<AdDisplayer>();
    auto* sharer = hooks.AddComponent<ScreenshotSharer>();

    GameObject& canvasObject = e.CreateObject("Racing.Canvas");
    canvasObject.AddComponent<Canvas>()->useSafeArea = true;
    canvasObject.AddComponent<UIRect>()->SetStretch();
    auto* ui = canvasObject.AddComponent<UIManager>();
    // Each button handler gets a copy of this Ref, so none of them keeps a bare pointer to the
    // UIManager.
    Ref<UIManager> u(ui);
    ui->game = &game;
    ui->playerController = e.FindObjectOfType<PlayerController>();
    // Has to be set before the screens are built, because BuildCarousel below receives this
    // counter for its wallet.
    ui->coins = CoinManager::InstanceAwake();
    ui->adDisplayer = ads;

    // The race screens share this group, while the reward pop-up and the carousel hang from the
    // canvas itself. Switching the group off clears the former without hiding the latter.
    GameObject& main = Group(e, canvasObject.transform(), "Racing.MainCanvas");
    ui->mainCanvas = &main;
    BuildStartScreen(e, main.transform(), *ui, u);
    BuildDriving(e, main.transform(), *ui);
    BuildEndPanels(e, main.transform(), *ui, u);
    BuildShare(e, main.transform(), *ui, *sharer);
    BuildSettings(e, main.transform(), *ui, u);
    BuildStore(e, main.transform(), *ui, u);
    BuildNotice(e, main.transform(), *ui);
    BuildReward(e, canvasObject.transform(), *ui, u);
    BuildCarousel(e, canvasObject.transform(), *ui, ui->coins.get(), u);
}
