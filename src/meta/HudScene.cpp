/*
 * Builds the HUD's widgets in code and hands those that change to a UIGameManager, which most
 * buttons call back. Build creates that component first, because the builders store widget
 * pointers in its fields and capture a Ref to it in their press handlers. Positions are reference
 * pixels from the parent's top left, which Box turns into anchored offsets; the two texts on the
 * board go through WorldAt to world units instead. GameManager and the speed-up and settings
 * panels are looked up at the moment of use, so they may be created after the HUD.
 */
#include "meta/HudScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "app/SettingManager.h"
#include "art/ArtPanels.h"
#include "board/GameManager.h"
#include "board/PanelSlicing.h"
#include "board/SpeedUpManager.h"
#include "board/UISpeedUpHub.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "meta/HudLabel.h"
#include "meta/UIGameManager.h"

namespace {
// Reference pixels: the screen is 1080 × 1920, y down; the camera shows 100 px a world unit.
constexpr float kScreenWidth = 1080.0f;
constexpr float kScreenHeight = 1920.0f;
constexpr float kPixelsPerUnit = 100.0f;

// Button centres, mirrored about the middle of the screen: a 150 px button spans 15 to 165 px on
// the left and 915 to 1065 px on the right.
constexpr float kLeftColumn = 90.0f;    // left of the widest board
constexpr float kRightColumn = 990.0f;  // right of the widest board
// The 320 px buy button centred here spans 745 to 1065 px, so its right edge lines up with that of
// the right column's 150 px buttons.
constexpr float kRightStrip = 905.0f;   // right of the track, above the trash can
constexpr float kColumnTop = 1040.0f;
// The right column starts low enough to keep clear of the trash can, which stands above
// column 3 and comes down to 1260 px on the smallest boards.
constexpr float kRightColumnTop = 1440.0f;
// Room for a 150 px button and its name: the name ends 75 + 2 + 40 = 117 px below the button's
// centre and the next button starts at 200 - 75 = 125, which leaves 8 px between them.
constexpr float kColumnPitch = 200.0f;
constexpr float kLabelHeight = 40.0f;
// Labels may spread a little beyond their button, as far as the screen's edge allows.
constexpr float kLabelWidth = 180.0f;
constexpr float kCornerButton = 136.0f;
// The zig-zag entry under the swing: clear of the swing's name above it, its own name
// ending just above the screen's bottom edge.
constexpr float kZigzagButton = 116.0f;
constexpr float kZigzagDrop = -20.0f;

constexpr int kOrderBoardText = 65;  // above cars and coin bursts on the board

// The plus is 52 px wide and centred in this room, so 3 px stay free on each side of it.
constexpr float kPlusRoom = 58.0f;  // the shop's plus at the right end of a counter

const Color kGold = Color::FromHex(0xFFD34D);
const Color kHeaderBack{0.05f, 0.08f, 0.14f, 0.78f};
const Color kPillBack{0.08f, 0.1f, 0.18f, 1.0f};

// The fields stand in the order SetStretch takes its margins, so a braced list reads left, top,
// right, bottom.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Moves the origin from the top left corner to the screen's centre and flips y, as world y points
// up. The pixel (905, 225) becomes ((905 - 540) / 100, (960 - 225) / 100) = (3.65, 7.35).
Vec3 WorldAt(float x, float y) {
    return {(x - kScreenWidth * 0.5f) / kPixelsPerUnit, (kScreenHeight * 0.5f - y) / kPixelsPerUnit,
            0.0f};
}

// A box of `size` centred on the point (x, y) of the parent, measured from its top left.
GameObject& Box(Engine& engine, Transform& parent, const std::string& name, float x, float y,
                Vec2 size) {
    GameObject& box = engine.CreateObject(name, &parent);
    // The anchor is the parent's top left corner, where y points up, so a distance downwards has
    // to be negated.
    box.AddComponent<UIRect>()->SetFixed({0.0f, 1.0f}, size, {x, -y});
    return box;
}

// Touches are off unless asked for, so that icons and other decoration laid over a button do not
// take the press meant for it.
UIImage& Picture(GameObject& object, const std::string& picture, Color tint = Color::White(),
                 bool catchesTouches = false) {
    auto* image = object.AddComponent<UIImage>();
    image->texture = picture;
    image->color = tint;
    image->raycastTarget = catchesTouches;
    return *image;
}

// Makes one bold line that never wraps: best fit starts from `fontSize` and shrinks towards 14
// when a long number or translation would not fit the box.
UIText& Text(GameObject& object, int fontSize, TextAnchor align, Color color = Color::White()) {
    auto* text = object.AddComponent<UIText>();
    text->fontSize = fontSize;
    text->maxSize = fontSize;
    text->minSize = 14;
    text->bestFit = true;
    text->bold = true;
    text->wrap = false;
    text->alignment = align;
    text->color = color;
    return *text;
}

// A text filling `parent`, inset by the margins.
UIText& FillText(Engine& engine, Transform& parent, const std::string& name, int fontSize,
                 TextAnchor align, Insets insets, Color color = Color::White()) {
    GameObject& label = engine.CreateObject(name, &parent);
    label.AddComponent<UIRect>()->SetStretch(insets.left, insets.top, insets.right, insets.bottom);
    return Text(label, fontSize, align, color);
}

UIButton& Button(GameObject& object, UIImage& graphic, std::function<void()> press) {
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &graphic;
    button->AddListener(std::move(press));
    return *button;
}

// HudLabel reads both fields in its Start, so they are set right after the component is added. The
// label then follows language changes by itself, and the text should not be written from elsewhere
// as well.
void Localise(UIText& text, const std::string& key) {
    auto* label = text.gameObject().AddComponent<HudLabel>();
    label->_Key = key;
    label->_Text = &text;
}

// A round button of the side columns: the picture on a coloured block, its name under it.
GameObject& SideButton(Engine& engine, Transform& parent, const std::string& name, float x, float y,
                       const std::string& block, const std::string& icon,
                       const std::string& labelKey, std::function<void()> press,
                       float size = HudScene::ButtonSize) {
    GameObject& button = Box(engine, parent, name, x, y, {size, size});
    UIImage& back = Picture(button, block, Color::White(), true);
    NineSlice slice;
    // Only blocks that ArtPanels has a slice for are drawn nine-sliced, which keeps their corners
    // in shape at the different button sizes; others stay a plain stretched picture.
    if (ArtPanels::SliceOf(block, slice)) {
        back.SetSliced(block, slice);
    }
    Button(button, back, std::move(press));
    // The margins add up to 44 px both ways, so the icon stays square, 106 px on a 150 px button,
    // and sits 4 px above the centre. An empty name leaves the block bare for the caller to fill.
    if (!icon.empty()) {
        GameObject& picture = engine.CreateObject(name + ".Icon", &button.transform());
        picture.AddComponent<UIRect>()->SetStretch(22, 18, 22, 26);
        Picture(picture, icon);
    }
    // The name is a child of `parent`, not of the button, so hiding the button alone leaves it on
    // screen. Its width is the button's plus 20 px, capped at kLabelWidth: 170 px for a 150 px
    // button and 156 px for a 136 px one.
    if (!labelKey.empty()) {
        GameObject& label =
            Box(engine, parent, name + ".Label", x, y + size * 0.5f + kLabelHeight * 0.5f + 2.0f,
                {std::min(kLabelWidth, size + 20.0f), kLabelHeight});
        UIText& text = Text(label, 30, TextAnchor::MiddleCenter);
        Localise(text, labelKey);
    }
    return button;
}

// Created without a parent, so the text stands in the world beside the track and not on a canvas.
// Its position is still given in reference pixels, like the rest of the layout.
TextMesh& BoardText(Engine& engine, const std::string& name, float x, float y, int fontSize,
                    Color color) {
    GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(WorldAt(x, y));
    auto* text = object.AddComponent<TextMesh>();
    text->fontSize = fontSize;
    text->bold = true;
    text->color = color;
    text->sortingOrder = kOrderBoardText;
    return *text;
}

// A counter of the header: a dark pill with the icon on its left and the number beside it.
UIText& Counter(Engine& engine, GameObject& pill, const std::string& icon, Color color,
                float rightInset = 14.0f) {
    Picture(pill, "hud-pill", kPillBack);
    // The layout below is worked out from the pill's own size, so the pill must come from Box with
    // its size set. For 250 × 96 the icon is 96 - 16 = 80 px and spans 10 to 90, and the number
    // starts at 94; with kPlusRoom on the right it ends at 192, which gives it 98 px.
    Vec2 size = pill.GetComponent<UIRect>()->sizeDelta;
    float side = size.y - 16.0f;
    GameObject& picture = Box(engine, pill.transform(), pill.name() + ".Icon", side * 0.5f + 10.0f,
                              size.y * 0.5f, {side, side});
    Picture(picture, icon);
    return FillText(engine, pill.transform(), pill.name() + ".Text", 46, TextAnchor::MiddleCenter,
                    {side + 14.0f, 6.0f, rightInset, 6.0f}, color);
}

void BuildHeader(Engine& engine, Transform& canvas, UIGameManager& hud) {
    GameObject& header = engine.CreateObject("Hud.Header", &canvas);
    auto* rect = header.AddComponent<UIRect>();
    // Anchored to both top corners with a width delta of 0, the header is as wide as its canvas;
    // the pivot on the top edge makes the height extend downwards only.
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {0.0f, HudScene::HeaderHeight};
    Picture(header, "", kHeaderBack);
    Transform& top = header.transform();
    const float middle = HudScene::HeaderHeight * 0.5f;

    // Level hub: the level in a ring, the experience bar beside it.
    GameObject& level = Box(engine, top, "Hud.HubLevel", 240, middle, {440, 120});
    GameObject& ring = Box(engine, level.transform(), "Hud.Level", 60, 60, {120, 120});
    Picture(ring, "ring");
    hud._TextLevel = &FillText(engine, ring.transform(), "Hud.LevelText", 52,
                               TextAnchor::MiddleCenter, {14, 14, 14, 14});
    GameObject& bar = Box(engine, level.transform(), "Hud.ExpBar", 280, 60, {300, 56});
    Picture(bar, "bar-bg");
    // The fill lies 5 px inside the 300 × 56 bar, so it is 290 × 46 px when full. Progress is
    // shown through fillAmount and not by resizing, and it starts empty until the UIGameManager
    // sets it.
    GameObject& fill = engine.CreateObject("Hud.ExpFill", &bar.transform());
    fill.AddComponent<UIRect>()->SetStretch(5, 5, 5, 5);
    UIImage& fillImage = Picture(fill, "bar-fill");
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.fillAmount = 0.0f;
    hud._LevelProcess = &fillImage;
    hud._TextExp = &FillText(engine, bar.transform(), "Hud.ExpText", 32, TextAnchor::MiddleCenter,
                             {10, 4, 10, 4});
    hud._TransformHubLevel = &level;

    // Coin hub, in the level hub's place while a panel is open.
    GameObject& coins = Box(engine, top, "Hud.HubCoin", 240, middle, {440, 100});
    hud._TextCoinsHub = &Counter(engine, coins, "icon-coin", kGold);
    // Both hubs are centred on 240 and both are left active here; showing one and hiding the other
    // is up to the UIGameManager, which gets the two objects for that.
    hud._TransformHubCoin = &coins;

    // Diamonds and coca: each counter opens its shop.
    GameObject& diamonds = Box(engine, top, "Hud.HubDiamonds", 620, middle, {250, 96});
    hud._TextDiamonds =
        &Counter(engine, diamonds, "icon-diamond", Color::FromHex(0x8FE3FF), kPlusRoom);
    hud._TransformHubDiamonds = &diamonds;
    GameObject& coca = Box(engine, top, "Hud.HubCoca", 900, middle, {250, 96});
    hud._TextCoca = &Counter(engine, coca, "icon-coca", Color::FromHex(0xFF9AC8), kPlusRoom);
    hud._TransformHubCoca = &coca;

    // The handlers hold a Ref and not a plain pointer, so a press that comes when the HUD is gone
    // finds null and does nothing.
    Ref<UIGameManager> self = &hud;
    for (auto [hub, name, open] :
         {std::tuple{&diamonds, "UIGameManager.OpenDiamondsShop", &UIGameManager::OpenDiamondsShop},
          std::tuple{&coca, "UIGameManager.OpenTradeCoca", &UIGameManager::OpenTradeCoca}}) {
        Vec2 size = hub->GetComponent<UIRect>()->sizeDelta;
        // The press area is a transparent image stretched over the whole hub with touches switched
        // on, since the pill and its icon are built with touches off. A tap on the number
        // therefore opens the shop just as the plus does.
        GameObject& press = engine.CreateObject(name, &hub->transform());
        press.AddComponent<UIRect>()->SetStretch();
        UIImage& area = Picture(press, "", Color(1, 1, 1, 0), true);
        Button(press, area, [self, open] {
            if (UIGameManager* h = self.get()) {
                (h->*open)();
            }
        });
        // The press area fills the hub, so the hub's size serves for positions inside it: on a 250
        // px pill the plus is centred at 221 and spans 195 to 247, clear of the number that ends
        // at 192.
        GameObject& plus = Box(engine, press.transform(), std::string(name) + ".Plus",
                               size.x - kPlusRoom * 0.5f, size.y * 0.5f, {52, 52});
        Picture(plus, "icon-plus");
    }
}

// Wraps a UIGameManager method as a press handler that checks the Ref at each press.
std::function<void()> Call(Ref<UIGameManager> hud, void (UIGameManager::*operation)()) {
    return [hud, operation] {
        if (UIGameManager* h = hud.get()) {
            (h->*operation)();
        }
    };
}

// Looks the board up at each press and not while building, so the HUD does not depend on
// GameManager existing yet; without a board the press does nothing.
std::function<void()> CallBoard(void (GameManager::*operation)()) {
    return [operation] {
        if (GameManager* board = GameManager::Instance()) {
            (board->*operation)();
        }
    };
}

// Builds the buy button with two rows in the same place at its foot, the coin price and the free
// offer. The UIGameManager gets both objects and must keep just one of them active, or they
// overlap.
void BuildMainBuyCar(Engine& engine, Transform& canvas, UIGameManager& hud) {
    GameObject& button =
        Box(engine, canvas, "GameManager.MainBuyCar", kRightStrip, 425, {320, 190});
    UIImage& back = Picture(button, "button-green", Color::White(), true);
    Button(button, back, CallBoard(&GameManager::MainBuyCar));
    GameObject& car =
        Box(engine, button.transform(), "GameManager.MainBuyCar.Car", 160, 72, {160, 120});
    // No texture is given here; the picture of the car on sale is left to the UIGameManager
    // through this pointer.
    hud._ImageMainBuyCar = &Picture(car, "");

    GameObject& price =
        Box(engine, button.transform(), "GameManager.MainBuyCar.Price", 160, 152, {290, 52});
    GameObject& coin =
        Box(engine, price.transform(), "GameManager.MainBuyCar.Coin", 28, 26, {46, 46});
    Picture(coin, "icon-coin");
    hud._TextPriceMainBuyCar =
        &FillText(engine, price.transform(), "GameManager.MainBuyCar.PriceText", 40,
                  TextAnchor::MiddleCenter, {56, 0, 8, 0});
    hud._PriceMainBuyCar = &price;

    GameObject& free =
        Box(engine, button.transform(), "GameManager.MainBuyCar.Free", 160, 152, {290, 52});
    GameObject& ad = Box(engine, free.transform(), "GameManager.MainBuyCar.Ad", 28, 26, {46, 46});
    Picture(ad, "icon-ad");
    UIText& freeText = FillText(engine, free.transform(), "GameManager.MainBuyCar.FreeText", 40,
                                TextAnchor::MiddleCenter, {56, 0, 8, 0});
    Localise(freeText, "Text_label_free");
    // The price is the state to start from. HudDump reports this marker's visibility as
    // `buyFreeOffer`.
    free.SetActive(false);
    hud._MarkerFreeMainBuyCar = &free;
    hud._ButtonMainBuyCar = &button;
}

// Speed-up and settings, side by side under the buy button.
void BuildCornerButtons(Engine& engine, Transform& canvas, UIGameManager& hud) {
    Ref<UIGameManager> self = &hud;
    // The buy button ends at 425 + 95 = 520 px and these 136 px buttons start at 532. Their
    // centres are 156 px apart, exactly the width of a name, so the two names meet at 906 px
    // without overlapping.
    const float y = 600.0f;
    GameObject& speedUp =
        SideButton(engine, canvas, "UIGameManager.OpenSpeedUp", 828, y, "button-blue", "",
                   "Text_label_speed_up", Call(self, &UIGameManager::OpenSpeedUp), kCornerButton);
    // SideButton got no icon name for this one, because UISpeedUpHub builds the button's content
    // itself.
    UISpeedUpHub::Build(speedUp.transform());
    SideButton(engine, canvas, "UIGameManager.OpenSettings", 984, y, "button-grey", "icon-settings",
               "Text_label_settings", Call(self, &UIGameManager::OpenSettings), kCornerButton);
}

// The touch box stands level with the missions button, at 1440 px, one pitch above the swing
// entry. Moving kRightColumnTop down without moving the challenge row would push its name into
// that button.
void BuildTouchBox(Engine& engine, Transform& canvas, UIGameManager& hud) {
    Ref<UIGameManager> self = &hud;
    GameObject& touch =
        SideButton(engine, canvas, "UIGameManager.GetReward", kRightColumn, kRightColumnTop,
                   "button-purple", "", "Text_label_box", Call(self, &UIGameManager::GetReward));
    GameObject& box = engine.CreateObject("Hud.TouchBox", &touch.transform());
    box.AddComponent<UIRect>()->SetStretch(12, 10, 12, 14);
    // The picture and the dial are separate widgets, so the UIGameManager can drive the countdown
    // on the dial without touching the box.
    hud._ImageProcessTimeGetReward = &Picture(box, "touch-box");
    GameObject& dial = engine.CreateObject("Hud.TouchBoxWait", &touch.transform());
    dial.AddComponent<UIRect>()->SetStretch(6, 6, 6, 6);
    // The button's own shape, darkened, so the dial follows its rounded outline.
    UIImage& wait = Picture(dial, "button-purple", Color(0.05f, 0.05f, 0.12f, 0.6f));
    // A radial fill lets the dark cover sweep round the button as fillAmount changes, which shows
    // the wait as a clock face.
    wait.fillMethod = FillMethod::Radial360;
    hud._ImageTouchBoxWait = &wait;
}

void BuildLeftColumn(Engine& engine, Transform& canvas, UIGameManager& hud) {
    Ref<UIGameManager> self = &hud;
    float y = kColumnTop;
    SideButton(engine, canvas, "UIGameManager.OpenShop", kLeftColumn, y, "button-orange",
               "icon-shop", "Text_label_shop", Call(self, &UIGameManager::OpenShop));
    y += kColumnPitch;
    SideButton(engine, canvas, "UIGameManager.OpenWheelLucky", kLeftColumn, y, "button-red",
               "icon-wheel", "Text_label_wheel_lucky", Call(self, &UIGameManager::OpenWheelLucky));
    y += kColumnPitch;
    SideButton(engine, canvas, "UIGameManager.OpenMission", kLeftColumn, y, "button-green",
               "icon-missions", "Text_label_missions", Call(self, &UIGameManager::OpenMission));
}

// The challenge entry: the racing challenge with its level on the left, the swing flight
// and the zig-zag on the right.
void BuildChallenge(Engine& engine, Transform& canvas, UIGameManager& hud) {
    // The row after the three left column buttons: 1040 + 3 × 200 = 1640 px.
    const float y = kColumnTop + 3.0f * kColumnPitch;
    GameObject& challenge = engine.CreateObject("Hud.ChallengeBtn", &canvas);
    // The holder fills its parent and has no image, so positions inside it equal canvas positions
    // and it takes no touches. All the entries and their names hang under it, which lets the
    // UIGameManager show or hide them with one switch.
    challenge.AddComponent<UIRect>()->SetStretch();
    hud.ChallengeBtn = &challenge;
    Transform& entry = challenge.transform();
    SideButton(engine, entry, "GameManager.OpenChallengeMode", kLeftColumn, y, "button-orange",
               "icon-challenge", "", CallBoard(&GameManager::OpenChallengeMode));
    float under = y + HudScene::ButtonSize * 0.5f;
    GameObject& title =
        Box(engine, entry, "Hud.ChallengeLabel", kLeftColumn, under + 22, {kLabelWidth, 40});
    // These entries pass SideButton no label key; their texts are built by hand, without a
    // HudLabel, because the UIGameManager writes them.
    hud._Text_Challenge = &Text(title, 30, TextAnchor::MiddleCenter);
    GameObject& level =
        Box(engine, entry, "Hud.ChallengeLevel", kLeftColumn, under + 58, {180, 34});
    hud._text_Level = &Text(level, 26, TextAnchor::MiddleCenter, kGold);
    SideButton(engine, entry, "GameManager.OpenMode1", kRightColumn, y, "button-blue",
               "icon-flight", "", CallBoard(&GameManager::OpenMode1));
    GameObject& mode1 =
        Box(engine, entry, "Hud.Mode1Label", kRightColumn, under + 22, {kLabelWidth, 40});
    hud._text_Mode1 = &Text(mode1, 30, TextAnchor::MiddleCenter);
    // The zig-zag sits under the swing, a little smaller, so its name still fits above the
    // screen's bottom edge.
    const float zigzagY = y + kColumnPitch + kZigzagDrop;
    // The centre is 1640 + 200 - 20 = 1820 px, so the button spans 1762 to 1878, just below the
    // swing's name that ends at 1757. Its own name runs from 1880 to 1916, 4 px above the screen's
    // bottom edge.
    SideButton(engine, entry, "GameManager.OpenMode3", kRightColumn, zigzagY, "button-green",
               "icon-zigzag", "", CallBoard(&GameManager::OpenMode3), kZigzagButton);
    GameObject& mode3 = Box(engine, entry, "Hud.Mode3Label", kRightColumn,
                            zigzagY + kZigzagButton * 0.5f + 20.0f, {kLabelWidth, 36});
    hud._text_Mode3 = &Text(mode3, 28, TextAnchor::MiddleCenter);
}

// Gives the UIGameManager functions for opening the two panels, so that it need not know their
// classes. The instance is looked up per call, and a panel that does not exist is skipped.
void WirePanels(UIGameManager& hud) {
    hud._Panels.speedUp = [] {
        if (SpeedUpManager* panel = SpeedUpManager::Instance()) {
            panel->EnableHud();
        }
    };
    hud._Panels.settings = [] {
        if (SettingManager* panel = SettingManager::Instance()) {
            panel->EnableHud();
        }
    };
}
}  // namespace

UIGameManager* HudScene::Build(Engine& engine, Transform& canvas) {
    GameObject& root = engine.CreateObject("UIGameManager", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    auto* hud = root.AddComponent<UIGameManager>();
    Transform& layer = root.transform();

    // The header has a canvas of its own above the panels, so the coin hub stays in sight
    // over every open panel.
    GameObject& header = engine.CreateObject("Hud.HeaderCanvas");
    // This object has no parent, so the canvas stands on its own: hiding the HUD root does not
    // hide the header, and its sorting order is compared with those of the other canvases.
    header.AddComponent<Canvas>()->sortingOrder = HudScene::HeaderSortingOrder;
    header.AddComponent<UIRect>()->SetStretch();
    BuildHeader(engine, header.transform(), *hud);
    // The text positions continue the right strip from the top: the balance at 225 px and the
    // profit at 292, between the header's lower edge at 150 and the buy button's upper edge at
    // 330.
    hud->_TextCoins = &BoardText(engine, "Hud.TextCoins", kRightStrip, 225, 56, kGold);
    hud->_TextProfitPerSec =
        &BoardText(engine, "Hud.TextProfitPerSec", kRightStrip, 292, 34, Color::White());
    BuildMainBuyCar(engine, layer, *hud);
    BuildCornerButtons(engine, layer, *hud);
    BuildLeftColumn(engine, layer, *hud);
    BuildTouchBox(engine, layer, *hud);
    BuildChallenge(engine, layer, *hud);
    WirePanels(*hud);
    engine.CreateObject("Hud.PanelSlicing").AddComponent<PanelSlicing>();
    return hud;
}
