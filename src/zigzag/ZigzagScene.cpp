/*
 * Builds the zig-zag scene in code: camera, suns, ground, first stretch of road, game controller,
 * exits and interface. Build creates the fixed objects itself and hands the controller recipes for
 * the rest: templates for road, drops and trees, and BuildCar for the car. The interface comes
 * last, because its buttons are wired to the controller and the exits and its labels are handed
 * back to the controller. Button handlers and messages hold Refs, which they test at each call, so
 * one whose target is gone does nothing.
 */
#include "zigzag/ZigzagScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/SceneEnums.h"
#include "art/ArtPanels.h"
#include "art/ArtZigzag.h"
#include "art/GamePictures.h"
#include "art/SoundLibrary.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/CarData.h"
#include "racing/CharacterManager.h"
#include "zigzag/ZIRAnimateUI.h"
#include "zigzag/ZIRBlock.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZIRLoadLevel.h"
#include "zigzag/ZIRMessages.h"
#include "zigzag/ZIRPlaySound.h"
#include "zigzag/ZIRPlayer.h"
#include "zigzag/ZIRRandomizeTransform.h"
#include "zigzag/ZIRRemoveAfterDistance.h"
#include "zigzag/ZIRRemoveAfterTime.h"
#include "zigzag/ZIRShop.h"
#include "zigzag/ZIRSwitchObjects.h"
#include "zigzag/ZIRTextByPlatform.h"
#include "zigzag/ZIRToggleSound.h"

namespace {

// Road pieces and what lies on them are cleared this far behind the camera.
constexpr float kClearBehind = 10.0f;
// Rocks stand just off the road's edge: only a car that cuts a corner meets one.
constexpr float kRockSide = 1.45f;
// The start road's mesh and its collider are both made from this length, so they stay in agreement
// when it changes.
constexpr float kStartLength = 10.0f;
// Words on the cream panels.
const Color kInk = Color::FromHex(0x2B2D42);
// The car models are made to the board's scale; on the road they are shown smaller.
constexpr float kCarScale = 0.6f;
// Every sound of the run plays on the one source the sound button turns down.
constexpr const char* kSoundTag = "Sound";
// Panels fade their cover in over this many real seconds, also while the clock stands.
constexpr float kPanelFade = 0.25f;
// The opacity the cover ends at. The fade in Panel multiplies it by its progress, so it is never
// exceeded.
constexpr float kCoverAlpha = 0.55f;

// ---- The world -------------------------------------------------------------------------------

MeshRenderer& Look(GameObject& o, std::shared_ptr<const Mesh> mesh, int order = 0) {
    // The renderer is returned so that a caller can change more of it, as Build does when it makes
    // the ground unlit.
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    // The scene's orders are 0 for the ground, 1 for the road, 2 for what lies on or beside it, 3
    // for the car and its wreck, and 10 for the message words.
    r->sortingOrder = order;
    return *r;
}

// Shared by the straight and the turn piece, which differ only in name and mesh. Both pass a
// length of PieceSize and a centre of 0, so their colliders are the same square slab around the
// piece's origin.
GameObject& Piece(Engine& e, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  float length, float centreZ) {
    GameObject& piece = e.CreateObject(name);
    piece.SetTag("Road");
    Look(piece, std::move(mesh), 1);
    auto* ground = piece.AddComponent<BoxCollider>();
    ground->size = {ArtZigzag::PieceSize, ArtZigzag::RoadThickness, length};
    // Sinking the box by half its thickness puts its top face at y = 0 of the piece, so the
    // piece's own height is the height of the road surface.
    ground->center = {0.0f, -ArtZigzag::RoadThickness * 0.5f, centreZ};
    piece.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind;
    return piece;
}

Template Straight() {
    // The recipe captures nothing and takes the engine as an argument, so it can be kept and run
    // later without holding on to anything from Build. Its second argument goes unused, and the
    // piece is created without a parent.
    return Template("Zigzag.Road", [](Engine& e, Transform*) -> GameObject& {
        return Piece(e, "Zigzag.Road", ArtZigzag::StraightPiece(), ArtZigzag::PieceSize, 0.0f);
    });
}

Template Turn() {
    return Template("Zigzag.Turn", [](Engine& e, Transform*) -> GameObject& {
        return Piece(e, "Zigzag.Turn", ArtZigzag::TurnPiece(), ArtZigzag::PieceSize, 0.0f);
    });
}

// A burst of coin pieces where a pick-up was taken, gone after a moment.
Template CoinBurst() {
    return Template("Zigzag.CoinBurst", [](Engine& e, Transform*) -> GameObject& {
        GameObject& burst = e.CreateObject("Zigzag.CoinBurst");
        for (int i = 0; i < 3; ++i) {
            GameObject& piece = e.CreateObject("Zigzag.CoinBurst.Piece", &burst.transform());
            // The pieces stand at 0, 120 and 240 degrees on a circle of radius 0.35, each 0.15
            // higher than the one before. Piece 1 lands at about x = -0.175, y = 0.55, z = 0.303.
            const float angle = static_cast<float>(i) * 120.0f * Mathf::Deg2Rad;
            piece.transform().SetLocalPosition({0.35f * std::cos(angle),
                                                0.4f + 0.15f * static_cast<float>(i),
                                                0.35f * std::sin(angle)});
            piece.transform().SetLocalScale(Vec3::One() * 0.4f);
            Look(piece, ArtZigzag::Coin(), 2);
        }
        // The timer sits on the parent alone; the three pieces are its children and carry none of
        // their own.
        burst.AddComponent<ZIRRemoveAfterTime>()->removeAfter = 0.3f;
        return burst;
    });
}

// What is left where the car went off the road or hit a rock.
Template Wreck() {
    return Template("Zigzag.Wreck", [](Engine& e, Transform*) -> GameObject& {
        GameObject& wreck = e.CreateObject("Zigzag.Wreck");
        for (int i = 0; i < 4; ++i) {
            GameObject& piece = e.CreateObject("Zigzag.Wreck.Piece", &wreck.transform());
            // Four pieces at quarter turns on a circle of radius 0.4, all at one height: piece 1
            // lies at x = 0, z = 0.4.
            const float angle = static_cast<float>(i) * 90.0f * Mathf::Deg2Rad;
            piece.transform().SetLocalPosition(
                {0.4f * std::cos(angle), 0.2f, 0.4f * std::sin(angle)});
            piece.transform().SetLocalScale(Vec3::One() * 0.35f);
            Look(piece, ArtZigzag::Rock(), 3);
        }
        wreck.AddComponent<ZIRRemoveAfterTime>()->removeAfter = 1.5f;
        wreck.AddComponent<ZIRPlaySound>()->audioList = {
            SoundLibrary::Sound(AudioEnums::SoundId::hitCar)};
        return wreck;
    });
}

Template CoinDrop() {
    return Template("Zigzag.Coin", [](Engine& e, Transform*) -> GameObject& {
        GameObject& coin = e.CreateObject("Zigzag.Coin");
        coin.SetTag("PickUp");
        Look(coin, ArtZigzag::Coin(), 2);
        auto* shape = coin.AddComponent<SphereCollider>();
        // As a trigger the coin reports the touch without getting in the car's way.
        shape->isTrigger = true;
        shape->radius = 0.35f;
        // A radius of 0.35 around a centre at 0.45 makes the sphere reach from 0.1 to 0.8 above
        // the road.
        shape->center = {0.0f, 0.45f, 0.0f};
        auto* block = coin.AddComponent<ZIRBlock>();
        block->removeAfterTouches = 1;
        block->soundHit = SoundLibrary::Sound(AudioEnums::SoundId::coin);
        block->soundSourceTag = kSoundTag;
        block->deathEffect = CoinBurst();
        coin.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind;
        return coin;
    });
}

Template RockDrop() {
    return Template("Zigzag.Rocks", [](Engine& e, Transform*) -> GameObject& {
        // The holder has no mesh. It places the two rocks as a pair and carries the one distance
        // check for both, so neither rock is cleared without the other.
        GameObject& holder = e.CreateObject("Zigzag.Rocks");
        holder.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind;
        for (float side : {-kRockSide, kRockSide}) {
            GameObject& rock = e.CreateObject("Zigzag.Rock", &holder.transform());
            rock.SetTag("Killer");
            rock.transform().SetLocalPosition({side, 0.0f, 0.0f});
            Look(rock, ArtZigzag::Rock(), 2);
            auto* shape = rock.AddComponent<BoxCollider>();
            shape->isTrigger = true;
            shape->size = {0.6f, 0.6f, 0.6f};
            // Half the box's height, so the box stands on y = 0. With a half width of 0.3 its
            // inner face is 1.45 - 0.3 = 1.15 from the road's middle.
            shape->center = {0.0f, 0.3f, 0.0f};
            auto* block = rock.AddComponent<ZIRBlock>();
            // "Die" is one of the names BuildCar registers with the car's ZIRMessages; the two
            // spellings must stay alike.
            block->touchFunctions = {{"Die", "Player", 0.0f}};
            block->soundHit = SoundLibrary::Sound(AudioEnums::SoundId::hitCar);
            block->soundSourceTag = kSoundTag;
        }
        return holder;
    });
}

Template TreeDetail() {
    return Template("Zigzag.Tree", [](Engine& e, Transform*) -> GameObject& {
        GameObject& tree = e.CreateObject("Zigzag.Tree");
        Look(tree, ArtZigzag::Tree(), 2);
        // Trees stand upright: only their turn about the vertical, their size and their
        // shade vary.
        auto* vary = tree.AddComponent<ZIRRandomizeTransform>();
        vary->rotationRangeX = {0.0f, 0.0f};
        vary->rotationRangeZ = {0.0f, 0.0f};
        // uniformScale keeps its default of true, so this range serves y and z as well. Each axis
        // still draws for itself: 0.9, 1.2 and 1.0 give a tall, narrow tree.
        vary->scaleRangeX = {0.85f, 1.25f};
        vary->colorList = {Color::White(), Color(0.85f, 1.0f, 0.85f, 1.0f),
                           Color(1.0f, 0.93f, 0.78f, 1.0f)};
        // Trees stay 10 + 6 = 16 units behind the camera on x before they go, 6 more than the road
        // and the drops.
        tree.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind + 6.0f;
        return tree;
    });
}

// ---- Interface -------------------------------------------------------------------------------

GameObject& Node(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size) {
    // Layouts below read top-down; the interface's anchors count from the bottom.
    GameObject& o = e.CreateObject(name, &parent);
    // A title asked for at 0.09 from the top is anchored at 1 - 0.09 = 0.91 from the bottom.
    o.AddComponent<UIRect>()->SetFixed({anchor.x, 1.0f - anchor.y}, size);
    return o;
}

UIText& Label(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
              int fontSize, Color color = Color::White()) {
    GameObject& o = Node(e, parent, name, anchor, size);
    auto* t = o.AddComponent<UIText>();
    t->fontSize = fontSize;
    // The asked size is also the upper limit, so a long translation may shrink down to 16 to fit
    // its box, but a short one does not grow.
    t->maxSize = fontSize;
    t->minSize = 16;
    t->bestFit = true;
    t->bold = true;
    t->color = color;
    return *t;
}

UIButton& Button(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                 const std::string& caption, std::function<void()> press) {
    GameObject& o = Node(e, parent, name, anchor, size);
    // The image sits on the same object as the button. ZIRToggleSound relies on this: it looks for
    // the UIImage on its own object to fade it.
    o.AddComponent<UIImage>()->SetSliced("button-green", ArtPanels::ButtonSlice());
    auto* b = o.AddComponent<UIButton>();
    b->AddListener(std::move(press));
    // The caption keeps 20 units free at each side and 12 above and below: a 560 by 150 button
    // leaves it 520 by 126.
    Label(e, o.transform(), name + ".Label", {0.5f, 0.5f}, {size.x - 40, size.y - 24}, 52).text =
        caption;
    return *b;
}

// A panel over the road: a dark cover that fades in in real time (the clock may stand
// still behind it) and a cream frame "Base" in the middle.
GameObject& Panel(Engine& e, Transform& parent, const std::string& name,
                  Vec2 frameSize = {860, 1000}) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<UIRect>()->SetStretch();
    auto* cover = o.AddComponent<UIImage>();
    cover->color = Color(0.02f, 0.06f, 0.08f, kCoverAlpha);
    // The frame has to stay the panel's first child, because the code that fills a panel fetches
    // it with GetChild(0). Anything created under the panel before it would receive the titles and
    // buttons instead.
    GameObject& frame = Node(e, o.transform(), name + ".Base", {0.5f, 0.5f}, frameSize);
    frame.AddComponent<UIImage>()->SetSliced("panel", ArtPanels::PanelSlice());
    auto* fade = o.AddComponent<ZIRAnimateUI>();
    // The fade holds a Ref and not the bare pointer, so a late call finds null once the image is
    // gone.
    Ref<UIImage> c(cover);
    fade->introAnimation = {kPanelFade, [c](float t) {
                                if (UIImage* image = c.get()) {
                                    // The share is capped at 1, so a time past the end leaves the
                                    // cover at its full 0.55. After 0.1 of the 0.25 seconds the
                                    // opacity is 0.55 * 0.4 = 0.22.
                                    image->color.a = kCoverAlpha * std::min(1.0f, t / kPanelFade);
                                }
                            }};
    return o;
}

// Turns a component and one of its methods into a press handler. The target is looked up at each
// press and not when the button is made, so a button that outlives its target does nothing.
template <class T, class F>
std::function<void()> On(Ref<T> target, F operation) {
    return [target, operation] {
        if (T* t = target.get()) {
            (t->*operation)();
        }
    };
}

using Lang = ApplicationLanguage;

// The garage: the cars bought with the zig-zag money, two by two, and the money above them.
void BuildShop(Engine& e, Transform& canvas, ZIRGameController& game, GameObject& ready) {
    GameObject& panel = Panel(e, canvas, "Zigzag.ShopCanvas", {860, 1100});
    Transform& base = *panel.transform().GetChild(0);
    Label(e, base, "Zigzag.ShopTitle", {0.5f, 0.09f}, {700, 110}, 76, kInk).text =
        Lang::Text_label_zigzag_garage;
    auto* shop = panel.AddComponent<ZIRShop>();
    shop->moneyText =
        &Label(e, base, "Zigzag.ShopMoney", {0.5f, 0.18f}, {600, 80}, 56, Color::FromHex(0xD99A1E));
    shop->moneyColor = Color::FromHex(0xD99A1E);
    std::vector<ZIRShop::ShopItem> items;
    std::string error;
    // A failed load is logged and leaves the list empty: the garage still opens and closes and
    // shows the money, but has no cars.
    if (!ZIRShop::LoadItems(ApplicationLanguage::DefaultDataDir() + "/" + ZIRShop::DataFile, items,
                            error)) {
        Log::Error("[Zigzag] " + error);
    }
    Ref<ZIRShop> self(shop);
    // The two by two grid has room for four buttons. Further cars stay in the shop's list with
    // empty Refs, which Redraw tests and skips.
    for (size_t n = 0; n < items.size() && n < 4; ++n) {
        ZIRShop::ShopItem& item = items[n];
        // Even numbers go left and odd ones right, and the first two form the upper row. Car 3
        // lands at 0.71 across and 0.63 down. The rows are 0.25 * 1100 = 275 units apart, which
        // leaves 15 between buttons 260 high.
        const Vec2 at{n % 2 == 0 ? 0.29f : 0.71f, n < 2 ? 0.38f : 0.63f};
        const std::string name = "ZIRShop.BuyItem." + std::to_string(n);
        GameObject& button = Node(e, base, name, at, {330, 260});
        auto* look = button.AddComponent<UIImage>();
        look->SetSliced("button-blue", ArtPanels::ButtonSlice());
        // This number is the car's place in shopItems, which BuyItem indexes with it, so the list
        // must keep the order the buttons were made in.
        const int index = static_cast<int>(n);
        button.AddComponent<UIButton>()->AddListener([self, index] {
            if (ZIRShop* s = self.get()) {
                s->BuyItem(index);
            }
        });
        GameObject& car = Node(e, button.transform(), name + ".Car", {0.5f, 0.42f}, {210, 160});
        auto* picture = car.AddComponent<UIImage>();
        picture->texture = GamePictures::CarName(item.carLevel);
        // The picture lies on top of the button; as a raycast target it could take the press meant
        // for the button beneath.
        picture->raycastTarget = false;
        GameObject& price = Node(e, button.transform(), "TextPrice", {0.5f, 0.84f}, {300, 60});
        auto* priceText = price.AddComponent<UIText>();
        priceText->fontSize = 44;
        priceText->maxSize = 44;
        priceText->minSize = 16;
        priceText->bestFit = true;
        priceText->bold = true;
        item.itemButton = look;
        item.textPrice = &price;
        item.priceText = priceText;
    }
    // Moved only after the loop has put the button and price handles into the items, since those
    // handles are what Redraw draws through.
    shop->shopItems = std::move(items);
    Ref<GameObject> p(&panel);
    Button(e, base, "Zigzag.ShopClose", {0.5f, 0.86f}, {500, 120}, Lang::Text_label_zigzag_back,
           [p] {
               if (GameObject* o = p.get()) {
                   o->SetActive(false);
               }
           });
    // The opening button hangs under `ready`, so it comes and goes with the start line and is out
    // of reach once that is hidden.
    Button(e, ready.transform(), "Zigzag.OpenShop", {0.5f, 0.88f}, {460, 130},
           Lang::Text_label_zigzag_garage, [p] {
               if (GameObject* o = p.get()) {
                   o->SetActive(true);
               }
           });
    // The garage starts hidden. Opening and closing only switch this one panel on and off, so its
    // buttons and their handlers are made once.
    panel.SetActive(false);
    game.menuCanvas = &panel;
}

// Builds the score display, then the pause, game over and victory panels, then the garage, and
// gives the controller a reference to each part it has to show or write. Fixed words are set here;
// the score lines are left blank, and only their formats are handed over.
void BuildInterface(Engine& e, ZIRGameController& game, ZIRLoadLevel& exits) {
    GameObject& canvasObject = e.CreateObject("Zigzag.Canvas");
    canvasObject.AddComponent<Canvas>()->useSafeArea = true;
    canvasObject.AddComponent<UIRect>()->SetStretch();
    Transform& canvas = canvasObject.transform();
    Ref<ZIRGameController> g(&game);
    Ref<ZIRLoadLevel> x(&exits);

    GameObject& playing = e.CreateObject("Zigzag.GameCanvas", &canvas);
    playing.AddComponent<UIRect>()->SetStretch();
    game.scoreText = &Label(e, playing.transform(), "Zigzag.Score", {0.5f, 0.06f}, {600, 120}, 96);
    // The target is written once, here, so scoreToWin must hold its final value before this
    // function is called.
    Label(e, playing.transform(), "Zigzag.Target", {0.5f, 0.115f}, {600, 60}, 40,
          Color::FromHex(0xFFF6E0))
        .text = "/ " + std::to_string(game.scoreToWin);
    Button(e, playing.transform(), "ZIRGameController.Pause", {0.9f, 0.05f}, {150, 110}, "II",
           On(g, &ZIRGameController::Pause));
    game.gameCanvas = &playing;

    // Until the first press: the start line in the device's words, and the garage.
    GameObject& ready = e.CreateObject("Zigzag.Ready", &playing.transform());
    // `ready` is a child of the playing canvas, so hiding that canvas hides the start line and the
    // garage button too.
    ready.AddComponent<UIRect>()->SetStretch();
    UIText& start = Label(e, ready.transform(), "Zigzag.StartText", {0.5f, 0.72f}, {900, 100}, 64);
    auto* byDevice = start.gameObject().AddComponent<ZIRTextByPlatform>();
    byDevice->computerText = Lang::Text_label_zigzag_click_start;
    byDevice->mobileText = Lang::Text_label_zigzag_tap_start;
    byDevice->consoleText = Lang::Text_label_zigzag_press_start;
    // ZIRTextByPlatform writes its words only in Start, so the label gets the computer's words
    // now. They also remain when the device is Other, for which Start changes nothing.
    start.text = byDevice->computerText;
    game.readyObject = &ready;

    GameObject& pause = Panel(e, canvas, "Zigzag.PauseCanvas");
    Transform& pauseBase = *pause.transform().GetChild(0);
    Label(e, pauseBase, "Zigzag.PauseTitle", {0.5f, 0.16f}, {700, 120}, 80, kInk).text =
        Lang::Text_label_zigzag_pause;
    Button(e, pauseBase, "ZIRGameController.Unpause", {0.5f, 0.38f}, {560, 150},
           Lang::Text_label_zigzag_play, On(g, &ZIRGameController::Unpause));
    // The button is made with an empty handler because the toggle it should call lives on the
    // button's own object and cannot exist before it. The working listener is added once the
    // toggle is there.
    UIButton& sound = Button(e, pauseBase, "ZIRToggleSound.ToggleSound", {0.5f, 0.58f}, {560, 150},
                             Lang::Text_label_zigzag_sound, [] {});
    auto* toggle = sound.gameObject().AddComponent<ZIRToggleSound>();
    toggle->soundObjectTag = kSoundTag;
    sound.AddListener(On(Ref<ZIRToggleSound>(toggle), &ZIRToggleSound::ToggleSound));
    Button(e, pauseBase, "ZIRLoadLevel.BackToMain", {0.5f, 0.78f}, {560, 150},
           Lang::Text_label_zigzag_back, On(x, &ZIRLoadLevel::BackToMain));
    game.pauseCanvas = &pause;

    GameObject& over = Panel(e, canvas, "Zigzag.GameOverCanvas", {860, 1100});
    Transform& overBase = *over.transform().GetChild(0);
    Label(e, overBase, "Zigzag.GameOverTitle", {0.5f, 0.1f}, {700, 120}, 80, kInk).text =
        Lang::Text_label_zigzag_game_over;
    game.gameOverScoreText =
        &Label(e, overBase, "Zigzag.GameOverScore", {0.5f, 0.24f}, {700, 90}, 60, kInk);
    game.gameOverHighScoreText =
        &Label(e, overBase, "Zigzag.GameOverHighScore", {0.5f, 0.33f}, {700, 70}, 44, kInk);
    // The two buttons take different ways: this one goes through RestartLevel of the exits, the
    // next straight to Restart of the controller. The three buttons are 0.16 * 1100 = 176 units
    // apart, leaving 46 between them.
    Button(e, overBase, "ZIRLoadLevel.RestartLevel", {0.5f, 0.52f}, {600, 130},
           Lang::Text_label_zigzag_continue, On(x, &ZIRLoadLevel::RestartLevel));
    Button(e, overBase, "ZIRGameController.Restart", {0.5f, 0.68f}, {600, 130},
           Lang::Text_label_zigzag_restart, On(g, &ZIRGameController::Restart));
    Button(e, overBase, "ZIRLoadLevel.BackToMain", {0.5f, 0.84f}, {600, 130},
           Lang::Text_label_zigzag_back, On(x, &ZIRLoadLevel::BackToMain));
    game.gameOverCanvas = &over;

    GameObject& win = Panel(e, canvas, "Zigzag.VictoryCanvas", {860, 1100});
    Transform& winBase = *win.transform().GetChild(0);
    Label(e, winBase, "Zigzag.VictoryTitle", {0.5f, 0.1f}, {700, 120}, 80, kInk).text =
        Lang::Text_label_zigzag_victory;
    game.victoryScoreText =
        &Label(e, winBase, "Zigzag.VictoryScore", {0.5f, 0.22f}, {700, 90}, 60, kInk);
    game.victoryHighScoreText =
        &Label(e, winBase, "Zigzag.VictoryHighScore", {0.5f, 0.3f}, {700, 70}, 44, kInk);
    game.victoryCoinText = &Label(e, winBase, "Zigzag.VictoryCoins", {0.5f, 0.39f}, {700, 90}, 64,
                                  Color::FromHex(0xD99A1E));
    // The spacing here is 0.15 * 1100 = 165 units, tighter than on the game over panel because the
    // coin line takes a row of its own; 35 units stay free between the buttons.
    Button(e, winBase, "ZIRLoadLevel.BtnBackDoubleCoin", {0.5f, 0.54f}, {600, 130},
           Lang::Text_label_zigzag_double, On(x, &ZIRLoadLevel::BtnBackDoubleCoin));
    Button(e, winBase, "ZIRGameController.Restart", {0.5f, 0.69f}, {600, 130},
           Lang::Text_label_zigzag_restart, On(g, &ZIRGameController::Restart));
    Button(e, winBase, "ZIRLoadLevel.BackToMain", {0.5f, 0.84f}, {600, 130},
           Lang::Text_label_zigzag_back, On(x, &ZIRLoadLevel::BackToMain));
    game.victoryCanvas = &win;
    game.scoreFormat = Lang::Text_description_zigzag_score;
    game.highScoreFormat = Lang::Text_description_zigzag_high_score;

    // The garage comes after `ready` has been built, because it hangs its opening button there.
    BuildShop(e, canvas, game, ready);
}

}  // namespace

// The scene can be asked for by name only after this has run.
void ZigzagScene::Register(Engine& engine) {
    engine.scenes().Register(kName, Build);
}

GameObject& ZigzagScene::BuildCar(Engine& e, int level) {
    CharacterManager& models = CharacterManager::Ensure(e);
    // Levels count from 1 and models from 0: level 3 takes model 2, and a level of 0 or below is
    // treated as level 1.
    const int index = std::max(level, 1) - 1;
    GameObject& car = models.Instantiate(index, Vec3::Zero());
    car.SetName("Zigzag.Car");
    auto* body = car.GetComponent<Rigidbody>();
    if (!body) {
        body = car.AddComponent<Rigidbody>();
    }
    // ZIRPlayer moves the car itself, so physics must neither push it nor pull it down; the body
    // is there for the touches.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* shape = car.GetComponent<BoxCollider>();
    if (!shape) {
        // No model for this level: the road's own stand-in car.
        shape = car.AddComponent<BoxCollider>();
        shape->size = {0.7f, 0.5f, 1.2f};
        shape->center = {0.0f, 0.3f, 0.0f};
        if (auto* look = car.GetComponent<MeshRenderer>()) {
            look->mesh = ArtZigzag::Car(level);
        }
    }
    shape->isTrigger = true;
    if (auto* look = car.GetComponent<MeshRenderer>()) {
        look->sortingOrder = 3;
    }
    const CarData& data = models.CarDataAt(index);
    car.transform().SetLocalScale(data.scale * kCarScale);
    auto* driver = car.AddComponent<ZIRPlayer>();
    // The car's own data replaces the defaults of ZIRPlayer, so the level decides the speed and
    // the steering as well as the looks.
    driver->speed = data.speed;
    driver->turnSpeed = data.turnSpeed;
    driver->soundSourceTag = kSoundTag;
    driver->soundTurn = {SoundLibrary::Sound(AudioEnums::SoundId::tick)};
    driver->deathEffect = Wreck();
    // Other objects reach the car by message name. Each name is tied to a ZIRPlayer method here,
    // so renaming one means changing its senders too.
    auto* messages = car.AddComponent<ZIRMessages>();
    Ref<ZIRPlayer> d(driver);
    messages->Register("SetTurn", [d](float v) {
        if (ZIRPlayer* p = d.get()) {
            p->SetTurn(v);
        }
    });
    messages->Register("Die", [d](float v) {
        if (ZIRPlayer* p = d.get()) {
            // Messages carry a float, so the death type is cut to a whole number.
            p->Die(static_cast<int>(v));
        }
    });
    messages->Register("Victory", [d](float) {
        if (ZIRPlayer* p = d.get()) {
            p->Victory();
        }
    });
    return car;
}

// Order matters in a few places: the level name is set before the exits copy it, scoreToWin before
// the interface prints it, and the controller and the exits exist before the buttons that call
// them.
void ZigzagScene::Build(Engine& e, Scene&) {
    GameObject& rig = e.CreateObject("Zigzag.CameraRig");
    GameObject& eye = e.CreateObject("Zigzag.Camera", &rig.transform());
    // ZIRRemoveAfterDistance measures from this object and not from the rig. The camera hangs 5.5
    // behind the rig on x, so with an unturned rig at x = 20 it stands at 14.5, and a road piece
    // goes once its x is below 4.5.
    eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition({-5.5f, 11.0f, -5.5f});
    // Called after the position is set, since the direction depends on it. From there the view
    // runs 8 along x, 8 along z and 11 down: midway between the road's two directions and about 44
    // degrees below level.
    eye.transform().LookAt({2.5f, 0.0f, 2.5f});
    auto* camera = eye.AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 55.0f;
    camera->backgroundColor = ArtZigzag::SkyColor();

    // Each visit comes at the next time of day: a morning, a noon and an evening sun.
    GameObject& suns = e.CreateObject("Zigzag.Suns");
    auto* times = suns.AddComponent<ZIRSwitchObjects>();
    const struct {
        const char* name;
        Vec3 angles;
        Color colour;
    } kSuns[] = {{"Zigzag.Sun.Morning", {40.0f, -60.0f, 0.0f}, Color(1.0f, 0.95f, 0.86f, 1.0f)},
                 {"Zigzag.Sun.Noon", {55.0f, -30.0f, 0.0f}, Color::White()},
                 {"Zigzag.Sun.Evening", {35.0f, 20.0f, 0.0f}, Color(1.0f, 0.86f, 0.74f, 1.0f)}};
    // The list follows the table's order, and that is the order of the visits. Start of
    // ZIRSwitchObjects leaves one of the three suns switched on.
    for (const auto& variant : kSuns) {
        GameObject& sun = e.CreateObject(variant.name, &suns.transform());
        sun.transform().SetEulerAngles(variant.angles);
        sun.AddComponent<Light>()->color = variant.colour;
        times->switchObjects.emplace_back(&sun);
    }

    GameObject& soundObject = e.CreateObject("Zigzag.Sound");
    // The drops, the car, the controller, the exits and the sound button are all given this same
    // tag for their sound source.
    soundObject.SetTag(kSoundTag);
    soundObject.AddComponent<AudioSource>()->playOnAwake = false;

    GameObject& ground = e.CreateObject("Zigzag.Ground");
    // Lies 0.6 below the road surface, which is at y = 0.
    ground.transform().SetPosition({0.0f, -0.6f, 0.0f});
    // Unlit, so the ground keeps its own colours whichever sun is shining.
    Look(ground, ArtZigzag::Ground(), 0).lit = false;

    GameObject& start = e.CreateObject("Zigzag.StartRoad");
    start.SetTag("Road");
    Look(start, ArtZigzag::StartPiece(kStartLength), 1);
    auto* startGround = start.AddComponent<BoxCollider>();
    // The box reaches back from the front edge of an ordinary piece at the origin. If PieceSize
    // were 2, the centre would be at z = -(10 - 2) / 2 = -4 and the box would run from -9 to 1,
    // where a normal piece also ends. A piece placed next therefore joins without a gap or an
    // overlap.
    startGround->size = {ArtZigzag::PieceSize, ArtZigzag::RoadThickness, kStartLength};
    startGround->center = {0.0f, -ArtZigzag::RoadThickness * 0.5f,
                           -(kStartLength - ArtZigzag::PieceSize) * 0.5f};
    start.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind;

    GameObject& control = e.CreateObject("Zigzag.GameController");
    control.SetTag("GameController");
    control.AddComponent<AudioSource>()->playOnAwake = false;
    control.AddComponent<ZIRMessages>();
    auto* game = control.AddComponent<ZIRGameController>();
    // The controller gets the rig and not the camera, so moving the rig carries the camera along
    // with its offset and its angle unchanged.
    game->cameraObject = &rig;
    game->groundObject = &ground;
    game->nextRoadSection = &start;
    game->roadStraight = Straight();
    game->roadTurn = Turn();
    game->itemDrops = {{CoinDrop(), 3}, {RockDrop(), 1}, {Template(), 2}};
    game->groundDetails = {TreeDetail()};
    game->mainMenuLevelName = SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev);
    game->levelUpMessages = {ApplicationLanguage::Text_description_zigzag_faster,
                             ApplicationLanguage::Text_description_zigzag_great,
                             ApplicationLanguage::Text_description_zigzag_keep_going};
    game->soundSourceTag = kSoundTag;
    game->soundLevelUp = SoundLibrary::Sound(AudioEnums::SoundId::unlock);
    game->soundGameOver = SoundLibrary::Sound(AudioEnums::SoundId::gameOver);
    game->soundVictory = SoundLibrary::Sound(AudioEnums::SoundId::rewarded);
    // No car is made here: the controller receives the function and can build one for the level it
    // needs.
    game->carBuilder = ZigzagScene::BuildCar;
    // A stored level of 0 or below is raised to 1 before the target is worked out from it.
    game->scoreToWin =
        ZIRGameController::ScoreToWin(std::max(1, e.prefs().GetInt("Mode3Level", 1)));

    GameObject& message = e.CreateObject("Zigzag.Message");
    GameObject& messageText = e.CreateObject("Zigzag.Message.Text", &message.transform());
    // The words hang 2.2 above their holder, so whoever places the message object sets the spot
    // below them.
    messageText.transform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    auto* words = messageText.AddComponent<TextMesh>();
    words->fontSize = 64;
    words->characterSize = 0.02f;
    words->bold = true;
    words->sortingOrder = 10;
    game->messageObject = &message;
    game->messageText = words;

    GameObject& exitObject = e.CreateObject("Zigzag.Exits");
    auto* exits = exitObject.AddComponent<ZIRLoadLevel>();
    // Copied from the controller, so both leave for the same scene.
    exits->levelName = game->mainMenuLevelName;
    exits->soundSourceTag = kSoundTag;
    exits->soundLoad = SoundLibrary::Sound(AudioEnums::SoundId::button);
    BuildInterface(e, *game, *exits);
}
