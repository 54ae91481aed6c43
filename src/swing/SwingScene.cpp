/*
 * Builds the swing challenge's two scenes and its tutorial overlay entirely in code. Register ties
 * each scene name to its builder. Build resets the flight's shared values, then calls BuildWorld,
 * BuildLevel and BuildInterface: the World struct carries the vehicle, its controller and the
 * camera out of the first, and the second also finds objects of the first by name. The helpers at
 * the top each create one sort of object, and the builders connect the results by filling
 * component fields; the behaviour itself lives in those components.
 */
#include "swing/SwingScene.h"

#include <string>

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "art/ArtPanels.h"
#include "art/SoundLibrary.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "foundation/GameData.h"
#include "platform/IRandom.h"
#include "swing/AnchorCreation.h"
#include "swing/AnchorDetectionArea.h"
#include "swing/AnchorRotation.h"
#include "swing/AnchorSeeking.h"
#include "swing/ClearedEntireLevel.h"
#include "swing/GameController.h"
#include "swing/GameVariables.h"
#include "swing/GemPickUp.h"
#include "swing/ObjectFollow.h"
#include "swing/PlayerControllerSwing.h"
#include "swing/PlayerSelectCanvas.h"
#include "swing/RandomGemSpawning.h"
#include "swing/ScreenFaderSingleton.h"
#include "swing/SimpleCameraShake.h"
#include "swing/SwingRope.h"
#include "swing/TutorialCanvas.h"
#include "swing/UIManagerSwing.h"

namespace {

// Distance of each wall's centre from the middle of the column. The wall's trigger is 0.6 wide, so
// its inner face is at 4.85, and the hull with radius 0.35 touches it once the vehicle's centre is
// 4.5 from the middle.
constexpr float kWallX = 5.15f;
const Color kSky = Color::FromHex(0x1B2550);

// ---- Interface pieces ----------------------------------------------------------------------

GameObject& Node(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size) {
    GameObject& o = e.CreateObject(name, &parent);
    // Places the element by an anchor given as fractions of its parent, with {0.5, 0.5} as the
    // middle, and a fixed size.
    o.AddComponent<UIRect>()->SetFixed(anchor, size);
    return o;
}

// fontSize is an upper limit: best fit may go down to 16 so that a long translation still fits the
// box. The text starts empty unless the caller sets it.
UIText& Label(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
              int fontSize, Color color = Color::White()) {
    GameObject& o = Node(e, parent, name, anchor, size);
    auto* t = o.AddComponent<UIText>();
    t->fontSize = fontSize;
    t->maxSize = fontSize;
    t->minSize = 16;
    t->bestFit = true;
    t->bold = true;
    t->color = color;
    return *t;
}

UIImage& Picture(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                 const std::string& texture) {
    GameObject& o = Node(e, parent, name, anchor, size);
    auto* i = o.AddComponent<UIImage>();
    i->texture = texture;
    // Pictures are often laid on top of buttons, so they must let the press through to the button
    // below.
    i->raycastTarget = false;
    return *i;
}

UIButton& Button(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                 const std::string& picture, std::function<void()> press) {
    GameObject& o = Node(e, parent, name, anchor, size);
    o.AddComponent<UIImage>()->SetSliced(picture, ArtPanels::ButtonSlice());
    auto* b = o.AddComponent<UIButton>();
    // The shop passes no action for its look buttons, because PlayerSelectCanvas::Start adds their
    // listeners itself.
    if (press) {
        b->AddListener(std::move(press));
    }
    return *b;
}

// Fits a centred label inside a button by taking 40 off its width and 20 off its height: a 560 ×
// 170 button gets a 520 × 150 label. The size is read from the button's UIRect, so the button must
// have been given a fixed size, as Button does.
UIText& Caption(Engine& e, UIButton& button, int fontSize) {
    auto* t = button.gameObject().GetComponent<UIRect>();
    UIText& text = Label(e, button.transform(), button.gameObject().name() + ".Label", {0.5f, 0.5f},
                         {t->sizeDelta.x - 40, t->sizeDelta.y - 20}, fontSize);
    return text;
}

// Creates a full-screen group that starts hidden. Whoever shows it has to set alpha, interactable
// and blocksRaycasts together: alpha alone would give a visible panel whose buttons do not react.
// With dim set, a dark cover shades what lies behind.
UICanvasGroup& Panel(Engine& e, Transform& parent, const std::string& name, bool dim) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<UIRect>()->SetStretch();
    if (dim) {
        auto* cover = o.AddComponent<UIImage>();
        cover->color = Color(0.02f, 0.04f, 0.08f, 0.55f);
    }
    auto* g = o.AddComponent<UICanvasGroup>();
    g->alpha = 0.0f;
    g->interactable = false;
    g->blocksRaycasts = false;
    return *g;
}

// Contents are added as children of the returned frame, so their anchors are fractions of the
// frame and not of the screen.
GameObject& Framed(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size) {
    GameObject& o = Node(e, parent, name, anchor, size);
    o.AddComponent<UIImage>()->SetSliced("panel", ArtPanels::PanelSlice());
    return o;
}

// Builds a bar that moves in whole steps from 0 to SliderSteps. The fill and the knob are children
// that ignore presses, which leaves the bar itself to receive the drag.
UISlider& Slider(Engine& e, Transform& parent, const std::string& name, Vec2 anchor,
                 std::function<void()> changed) {
    GameObject& o = Node(e, parent, name, anchor, {560, 56});
    o.AddComponent<UIImage>()->texture = "bar-bg";
    auto* slider = o.AddComponent<UISlider>();
    slider->minValue = 0;
    slider->maxValue = static_cast<float>(UIManagerSwing::SliderSteps);
    slider->wholeNumbers = true;
    GameObject& fill = e.CreateObject(name + ".Fill", &o.transform());
    auto* fillRect = fill.AddComponent<UIRect>();
    fillRect->SetStretch();
    auto* fillImage = fill.AddComponent<UIImage>();
    fillImage->texture = "bar-fill";
    fillImage->raycastTarget = false;
    GameObject& knob = e.CreateObject(name + ".Handle", &o.transform());
    auto* knobRect = knob.AddComponent<UIRect>();
    knobRect->SetFixed({0, 0.5f}, {80, 80});
    auto* knobImage = knob.AddComponent<UIImage>();
    knobImage->texture = "switch-knob";
    knobImage->raycastTarget = false;
    // The slider moves these two parts itself, so they have to be handed over; being its children
    // is not enough.
    slider->fillRect = fillRect;
    slider->handleRect = knobRect;
    // The new value is dropped here, so the receiver has to read it from the slider, which it
    // keeps as a field.
    slider->onValueChanged.push_back([changed](float) { changed(); });
    return *slider;
}

// Turns a UIManagerSwing method into a button or slider action. The Ref is checked at the time of
// the press, so an action that outlives the interface does nothing.
template <class F>
std::function<void()> On(Ref<UIManagerSwing> ui, F operation) {
    return [ui, operation] {
        if (UIManagerSwing* m = ui.get()) {
            (m->*operation)();
        }
    };
}

// ---- The world -------------------------------------------------------------------------------

GameObject& Sprite(Engine& e, const std::string& name, Transform* parent,
                   const std::string& picture, Vec2 size, int order, Color color = Color::White()) {
    // The parent may be null for things that are positioned in the world by themselves. The order
    // values form one stack across this file: walls and finish markers 1, anchors 2, gems and
    // circle dots 3, the grab marker 4, the rope 5 by its own default, the vehicle 6, the rope
    // ends 7, the height text 8 and the debris 9.
    GameObject& o = e.CreateObject(name, parent);
    auto* s = o.AddComponent<SpriteRenderer>();
    s->sprite = picture;
    s->size = size;
    s->sortingOrder = order;
    s->color = color;
    return o;
}

// Returns a factory that AnchorCreation can call for each anchor it lays. The three values are
// captured by copy, since the factory is used long after this call. The radius is a little less
// than half the picture's side (0.45 against 0.5 for kind 0), so the vehicle has to go slightly
// into the picture before it counts as a touch.
AnchorCreation::AnchorKind Kind(int kind, float radius, float side) {
    return [kind, radius, side](Engine& e, const Vec3& at) -> GameObject& {
        GameObject& anchor = e.CreateObject("Swing.Anchor");
        anchor.transform().SetPosition(at);
        auto* shape = anchor.AddComponent<SphereCollider>();
        shape->isTrigger = true;
        shape->radius = radius;
        Sprite(e, "Swing.Anchor.Look", &anchor.transform(), "swing-anchor-" + std::to_string(kind),
               {side, side}, 2);
        // Only this kind spins, about the z axis, which faces the viewer, so the round touch area
        // stays the same while the picture turns.
        if (kind == 1) {
            anchor.AddComponent<AnchorRotation>()->StartSpinningObject({0, 0, 90});
        }
        return anchor;
    };
}

GameObject& Gem(Engine& e) {
    GameObject& gem = e.CreateObject("Swing.Gem");
    auto* shape = gem.AddComponent<SphereCollider>();
    shape->isTrigger = true;
    shape->radius = 0.55f;
    gem.AddComponent<GemPickUp>();
    Sprite(e, "Swing.Gem.Look", &gem.transform(), "swing-gem", {0.9f, 0.9f}, 3);
    return gem;
}

AudioSource& Sound(Engine& e, Transform& parent, const std::string& name, AudioClip clip,
                   bool loop) {
    GameObject& o = e.CreateObject(name, &parent);
    auto* s = o.AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    // Looping doubles as the sign for music: a looping source starts with the scene, the others
    // wait to be played.
    s->playOnAwake = loop;
    return *s;
}

// Plain pointers to objects the scene owns; they serve only while the scene is being built.
struct World {
    GameObject* ship = nullptr;
    PlayerControllerSwing* pc = nullptr;
    Camera* camera = nullptr;
};

// Creates the vehicle first, because the detection area, the camera rig, the walls and the anchors
// all take a reference to it.
World BuildWorld(Engine& e) {
    World w;
    GameObject& ship = e.CreateObject("Swing.Ship");
    ship.SetTag("PlayerShip");
    auto* body = ship.AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    GameObject& hull = e.CreateObject("Swing.ShipBody", &ship.transform());
    hull.SetTag("Player");
    auto* hullShape = hull.AddComponent<SphereCollider>();
    // The touch shape sits on a child of the moving body. Its radius of 0.35 is well inside the
    // 1.2-wide picture, so the vehicle's drawn edge may overlap something without touching it.
    hullShape->isTrigger = true;
    hullShape->radius = 0.35f;
    auto* pc = ship.AddComponent<PlayerControllerSwing>();
    // The game's data replaces the defaults written in PlayerControllerSwing.h, so changing those
    // defaults has no effect on a flight built here.
    const SwingData& tuning = GameData::Assets().swingData;
    pc->maxSwingDistance = tuning.maxSwingDistance;
    pc->shipRotationSpeed = tuning.shipRotationSpeed;
    pc->speed = tuning.speed;
    pc->topSpeed = tuning.topSpeed;
    pc->accel = tuning.accel;
    pc->maxQueueSize = tuning.maxQueueSize;
    pc->anchorPathCirclesCount = tuning.anchorPathCirclesCount;
    // All looks are created under the vehicle, and a look's position in playerSprites is its
    // number. The count has to stay equal to PlayerSelectCanvas::LookCount and to the number of
    // swing-look pictures.
    for (int look = 0; look < 6; ++look) {
        GameObject& l = Sprite(e, "Swing.Look" + std::to_string(look), &ship.transform(),
                               "swing-look-" + std::to_string(look), {1.2f, 1.2f}, 6);
        pc->playerSprites.emplace_back(l.GetComponent<SpriteRenderer>());
    }
    auto* seeker = ship.AddComponent<AnchorSeeking>();
    // The controller and the seeker refer to each other, so both must exist before either link is
    // set.
    seeker->pc = pc;
    pc->anchSeeker = seeker;
    w.ship = &ship;
    w.pc = pc;

    // The area that notices anchors in reach follows the vehicle as an object of its own instead
    // of being its child. Its contacts then belong to this body and not to the vehicle's, for
    // which touching an anchor is a crash.
    GameObject& area = e.CreateObject("Swing.DetectionArea");
    auto* areaBody = area.AddComponent<Rigidbody>();
    areaBody->SetIsKinematic(true);
    areaBody->SetUseGravity(false);
    auto* areaShape = area.AddComponent<SphereCollider>();
    areaShape->isTrigger = true;
    // The same reach the controller uses for the rope, taken from the same value so that the two
    // cannot drift apart.
    areaShape->radius = GameData::Assets().swingData.maxSwingDistance;
    auto* detect = area.AddComponent<AnchorDetectionArea>();
    detect->follow = &ship;
    seeker->anchorDetectScript = detect;

    // The camera rig follows the vehicle up the column; the camera sits a little above it.
    GameObject& rig = e.CreateObject("Swing.CameraRig");
    auto* follow = rig.AddComponent<ObjectFollow>();
    follow->target = &ship;
    // Following on y alone keeps the view centred on the column while the vehicle swings from side
    // to side.
    follow->axisOnlyFollowing = true;
    follow->followY = true;
    GameObject& cameraObject = e.CreateObject("Swing.Camera", &rig.transform());
    cameraObject.SetTag("MainCamera");
    // A local offset from the rig: 4 up shows more of the way ahead than of the way behind, and
    // −10 sets the camera back from the plane of the flight.
    cameraObject.transform().SetLocalPosition({0, 4, -10});
    auto* camera = cameraObject.AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = kSky;
    // The shake moves the camera while ObjectFollow moves the rig above it, so the two do not
    // overwrite each other's position.
    pc->camShake = cameraObject.AddComponent<SimpleCameraShake>();
    w.camera = camera;

    GameObject& walls = e.CreateObject("Swing.Boundaries");
    auto* wallFollow = walls.AddComponent<ObjectFollow>();
    // The walls travel upward with the vehicle, so a pair of 44 units serves a column of any
    // height.
    wallFollow->target = &ship;
    wallFollow->axisOnlyFollowing = true;
    wallFollow->followY = true;
    // Side −1 is the left wall and 1 the right; the sign also mirrors the position.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& wall = Sprite(e, side < 0 ? "Swing.WallLeft" : "Swing.WallRight",
                                  &walls.transform(), "swing-wall", {0.3f, 44.0f}, 1);
        wall.SetTag("Boundary");
        wall.transform().SetLocalPosition({side * kWallX, 0, 0});
        auto* shape = wall.AddComponent<BoxCollider>();
        shape->isTrigger = true;
        shape->size = {0.6f, 44.0f, 4.0f};
    }
    // Both walls hang on this one holder, through which the controller can reach them together.
    pc->boundaryHolder = &walls;
    // As a child of the wall holder the spawner rises with the vehicle without a follower of its
    // own.
    GameObject& spawner = e.CreateObject("Swing.GemSpawner", &walls.transform());
    // Gems land 40 units above the spawner: a dozen units ahead of the vehicle.
    spawner.transform().SetLocalPosition({0, -28.0f, 0});
    auto* gems = spawner.AddComponent<RandomGemSpawning>();
    // Must be set before the spawner's Start, which creates no gems without a template and would
    // leave the pool empty for the whole flight.
    gems->gemTemplateToUse = Gem;

    GameObject& rope = e.CreateObject("Swing.Rope");
    pc->lR = rope.AddComponent<SwingRope>();
    pc->lRSourceImage = &Sprite(e, "Swing.RopeStart", nullptr, "swing-dot", {0.3f, 0.3f}, 7);
    pc->lRDestinationImage = &Sprite(e, "Swing.RopeEnd", nullptr, "swing-dot", {0.4f, 0.4f}, 7);
    pc->grabMarker =
        &Sprite(e, "Swing.GrabMarker", nullptr, "ring", {1.8f, 1.8f}, 4, Color::FromHex(0xFFC627));
    // Creates as many dots as the controller's own count says, so this loop has to come after the
    // tuning was copied.
    for (int i = 0; i < pc->anchorPathCirclesCount; ++i) {
        pc->anchorPathCircleSpriteObjects.emplace_back(
            &Sprite(e, "Swing.CircleDot", nullptr, "swing-dot", {0.16f, 0.16f}, 3));
    }

    GameObject& anchors = e.CreateObject("Swing.Anchors");
    auto* creation = anchors.AddComponent<AnchorCreation>();
    // The first argument picks the picture, swing-anchor-0 to swing-anchor-2. The kinds grow in
    // size, and the last is the largest to swing around and to hit.
    creation->typesOfAnchors = {Kind(0, 0.45f, 1.0f), Kind(1, 0.5f, 1.2f), Kind(2, 0.75f, 1.7f)};
    creation->anchorColors = {Color::FromHex(0xFFF6E0), Color::FromHex(0x8FE3FF),
                              Color::FromHex(0xFFC627), Color::FromHex(0xFF9EC4)};
    creation->mTransShip = &ship;
    creation->viewCamera = camera;
    // The column and the gems draw from streams of their own, seeded from the game's.
    const std::uint64_t seed =
        e.HasRandom() ? static_cast<std::uint64_t>(e.random().Range(0, 1 << 30)) : 7;
    // Without a random source the seed is 7, so the column comes out the same on each build.
    creation->SeedLayout(seed);
    // The exclusive or with a non-zero constant gives the gems a seed that differs from the
    // layout's yet follows from it. With equal seeds the two streams could draw the same numbers
    // and gem times would mirror the anchor layout.
    gems->SeedSpawns(seed ^ 0x9E3779B97F4A7C15ull);
    return w;
}

// Adds the finish, the game controller and the crash debris. It must run after BuildWorld, because
// it uses the vehicle and camera in w and looks up two of the objects made there.
GameController& BuildLevel(Engine& e, const World& w) {
    GameObject& line = Sprite(e, "Swing.FinishLine", nullptr, "finish-marker", {11.0f, 0.45f}, 1);
    // The height text is a child of the line and so moves with it, staying 1.2 units above.
    GameObject& heightLabel = e.CreateObject("Swing.EndHeight", &line.transform());
    heightLabel.transform().SetLocalPosition({0, 1.2f, 0});
    auto* heightText = heightLabel.AddComponent<TextMesh>();
    heightText->fontSize = 120;
    heightText->bold = true;
    heightText->sortingOrder = 8;

    GameObject& holder = e.CreateObject("Swing.GameController");
    holder.SetTag("GameController");
    // The controller stands at the level's height, the same value that places the end trigger
    // below; the two have to agree.
    holder.transform().SetPosition({0, GameData::Assets().swingData.levelHeight, 0});
    auto* gc = holder.AddComponent<GameController>();
    gc->startAndFinishLine = &line;
    gc->shipAndBoundaryCamera = w.camera;
    gc->endHeightText = heightText;
    gc->playerShipTrans = w.ship;
    gc->pc = w.pc;
    // The results of Find are used directly, so the rig and the wall holder must exist already
    // under exactly these names. Renaming either in BuildWorld means changing it here too.
    gc->cameraFollower = e.Find("Swing.CameraRig")->GetComponent<ObjectFollow>();
    gc->boundaryFollower = e.Find("Swing.Boundaries")->GetComponent<ObjectFollow>();
    // Completes the link in both directions: the game controller was given the vehicle's
    // controller above.
    w.pc->gc = gc;

    GameObject& end = e.CreateObject("Swing.LevelEnd");
    end.transform().SetPosition({0, GameData::Assets().swingData.levelHeight, 0});
    auto* endShape = end.AddComponent<BoxCollider>();
    endShape->isTrigger = true;
    // At 40 units the trigger is far wider than the space between the walls, so the vehicle cannot
    // pass the finish beside it.
    endShape->size = {40.0f, 1.0f, 10.0f};
    end.AddComponent<ClearedEntireLevel>();
    Sprite(e, "Swing.LevelEnd.Look", &end.transform(), "finish-marker", {11.0f, 0.6f}, 1);

    GameObject& debris = e.CreateObject("Swing.Debris");
    auto* burst = debris.AddComponent<ParticleBurst>();
    burst->texture = "spark";
    burst->burstCount = 40;
    burst->minSpeed = 2.0f;
    burst->maxSpeed = 7.0f;
    burst->startSize = 0.5f;
    burst->startColor = Color::FromHex(0xFFC627);
    // The alpha of 0 lets the sparks fade out as they turn red.
    burst->endColor = Color(1, 0.3f, 0.2f, 0);
    burst->sortingOrder = 9;
    gc->debris = burst;
    return *gc;
}

// Lays out the panels and gives UIManagerSwing a reference to each part it has to change later.
// Labels stored in a field of ui are left empty here, while a label with no field must get its
// text on the spot, since nothing else can reach it afterwards.
void BuildInterface(Engine& e, const World& w) {
    GameObject& canvas = e.CreateObject("Swing.Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UIRect>()->SetStretch();
    auto* root = canvas.AddComponent<UICanvasGroup>();
    auto* ui = canvas.AddComponent<UIManagerSwing>();
    ui->rootCanvasGroup = root;
    // Copied into each button action below, so that none of them holds a plain pointer to the
    // manager.
    Ref<UIManagerSwing> self(ui);
    Transform& c = canvas.transform();

    // Game panel: gems and height during the flight.
    UICanvasGroup& game = Panel(e, c, "Swing.GamePanel", false);
    ui->gamePanelCanvasGroup = &game;
    Picture(e, game.transform(), "Swing.GemIcon", {0.09f, 0.95f}, {84, 84}, "swing-gem");
    ui->gemText = &Label(e, game.transform(), "Swing.GemText", {0.24f, 0.95f}, {220, 80}, 56);
    ui->gemText->alignment = TextAnchor::MiddleLeft;
    ui->playerDistanceText =
        &Label(e, game.transform(), "Swing.DistanceText", {0.5f, 0.88f}, {500, 120}, 96);

    // Title panel.
    UICanvasGroup& title = Panel(e, c, "Swing.TitlePanel", true);
    ui->titleMenuCanvasGroup = &title;
    Transform& t =
        Framed(e, title.transform(), "Swing.TitleFrame", {0.5f, 0.5f}, {860, 1240}).transform();
    ui->labelMeneExtraChallenge =
        &Label(e, t, "Swing.TitleLabel", {0.5f, 0.9f}, {700, 110}, 72, Color::FromHex(0x2A2140));
    ui->FlySprite = &Picture(e, t, "Swing.FlySprite", {0.5f, 0.72f}, {260, 260}, "car-1");
    ui->titleMenuHighestScoreText =
        &Label(e, t, "Swing.BestScore", {0.5f, 0.56f}, {700, 70}, 48, Color::FromHex(0x2A2140));
    ui->titleMenuRoundsPlayedText =
        &Label(e, t, "Swing.RoundsPlayed", {0.5f, 0.49f}, {700, 60}, 40, Color::FromHex(0x5A5570));
    // Button objects carry the name of the operation they call, so a rename of the method should
    // be carried over to the string.
    UIButton& play = Button(e, t, "UIManagerSwing.StartLevel", {0.5f, 0.34f}, {560, 170},
                            "button-green", On(self, &UIManagerSwing::StartLevel));
    ui->labelMenuTapToPlay = &Caption(e, play, 60);
    UIButton& looks = Button(e, t, "UIManagerSwing.PlayerSelectScreen", {0.22f, 0.14f}, {180, 150},
                             "button-purple", On(self, &UIManagerSwing::PlayerSelectScreen));
    Picture(e, looks.transform(), "Swing.ShopIcon", {0.5f, 0.5f}, {100, 100}, "icon-shop");
    UIButton& settings =
        Button(e, t, "UIManagerSwing.OnSettingsPanelButtonPress", {0.5f, 0.14f}, {180, 150},
               "button-blue", On(self, &UIManagerSwing::OnSettingsPanelButtonPress));
    Picture(e, settings.transform(), "Swing.SettingsIcon", {0.5f, 0.5f}, {100, 100},
            "icon-settings");
    UIButton& rate = Button(e, t, "UIManagerSwing.RateAppInGooglePlay", {0.78f, 0.14f}, {180, 150},
                            "button-orange", On(self, &UIManagerSwing::RateAppInGooglePlay));
    UIText& rateLabel = Caption(e, rate, 34);
    rateLabel.text = ApplicationLanguage::Text_label_swing_rate;
    // Kept on one line: the caption has only 140 units of width here (180 − 40), and wrapping
    // could split the words over several lines instead of shrinking them.
    rateLabel.wrap = false;

    // Game-over panel.
    UICanvasGroup& over = Panel(e, c, "Swing.GameOverPanel", true);
    ui->gameOverCanvasGroup = &over;
    Transform& o =
        Framed(e, over.transform(), "Swing.GameOverFrame", {0.5f, 0.5f}, {860, 1240}).transform();
    ui->titleGameOver =
        &Label(e, o, "Swing.GameOverTitle", {0.5f, 0.9f}, {700, 110}, 76, Color::FromHex(0x2A2140));
    ui->roundScoreGOP =
        &Label(e, o, "Swing.RoundScore", {0.5f, 0.78f}, {700, 80}, 56, Color::FromHex(0x2A2140));
    ui->highestScoreGOP =
        &Label(e, o, "Swing.HighScore", {0.5f, 0.71f}, {700, 60}, 40, Color::FromHex(0x5A5570));
    ui->RewardText =
        &Label(e, o, "Swing.RewardText", {0.5f, 0.61f}, {700, 80}, 56, Color::FromHex(0xD9730D));
    // An empty node that holds the icon and the number, so that one reference covers both. Its
    // children are placed by fractions of its 300 × 90 box.
    GameObject& rewardGem = Node(e, o, "Swing.RewardGem", {0.5f, 0.53f}, {300, 90});
    ui->RewardGem = &rewardGem;
    Picture(e, rewardGem.transform(), "Swing.RewardGemIcon", {0.25f, 0.5f}, {80, 80}, "swing-gem");
    ui->rewardGemText = &Label(e, rewardGem.transform(), "Swing.RewardGemText", {0.65f, 0.5f},
                               {180, 80}, 52, Color::FromHex(0x7A3FC4));
    // Has an icon and two lines of text, so its labels are placed by hand to the right of the icon
    // instead of through Caption.
    UIButton& triple = Button(e, o, "UIManagerSwing.GetCoinsXTimes", {0.5f, 0.4f}, {600, 170},
                              "button-orange", On(self, &UIManagerSwing::GetCoinsXTimes));
    Picture(e, triple.transform(), "Swing.AdIcon", {0.13f, 0.5f}, {90, 90}, "icon-ad");
    ui->btnRewardX3 =
        &Label(e, triple.transform(), "Swing.TripleLabel", {0.58f, 0.62f}, {420, 70}, 46);
    ui->btnWatchAds =
        &Label(e, triple.transform(), "Swing.WatchAdsLabel", {0.58f, 0.28f}, {420, 46}, 30);
    UIButton& once = Button(e, o, "UIManagerSwing.GetCoins", {0.5f, 0.25f}, {520, 140},
                            "button-green", On(self, &UIManagerSwing::GetCoins));
    ui->btnOver = &Caption(e, once, 48);
    UIButton& again = Button(e, o, "UIManagerSwing.RestartLevel", {0.5f, 0.1f}, {420, 120},
                             "button-blue", On(self, &UIManagerSwing::RestartLevel));
    Caption(e, again, 40).text = ApplicationLanguage::Text_label_swing_again;

    // Settings panel.
    UICanvasGroup& settingsPanel = Panel(e, c, "Swing.SettingsPanel", true);
    ui->settingsCanvasGroup = &settingsPanel;
    Transform& s =
        Framed(e, settingsPanel.transform(), "Swing.SettingsFrame", {0.5f, 0.5f}, {820, 760})
            .transform();
    ui->settingsTitle = &Label(e, s, "Swing.SettingsTitle", {0.5f, 0.86f}, {640, 100}, 64,
                               Color::FromHex(0x2A2140));
    ui->sfxLabel =
        &Label(e, s, "Swing.SfxLabel", {0.5f, 0.7f}, {640, 60}, 42, Color::FromHex(0x2A2140));
    // The slider's object is named after the method that handles its changes, like the buttons.
    ui->sFxVolumeSlider = &Slider(e, s, "UIManagerSwing.OnSfxValueChanged", {0.5f, 0.6f},
                                  On(self, &UIManagerSwing::OnSfxValueChanged));
    ui->musicLabel =
        &Label(e, s, "Swing.MusicLabel", {0.5f, 0.46f}, {640, 60}, 42, Color::FromHex(0x2A2140));
    ui->musicVolumeSlider = &Slider(e, s, "UIManagerSwing.OnMusicValueChanged", {0.5f, 0.36f},
                                    On(self, &UIManagerSwing::OnMusicValueChanged));
    UIButton& back =
        Button(e, s, "UIManagerSwing.OnSettingsPanelBackButtonPress", {0.5f, 0.15f}, {300, 130},
               "button-green", On(self, &UIManagerSwing::OnSettingsPanelBackButtonPress));
    Picture(e, back.transform(), "Swing.SettingsBackIcon", {0.5f, 0.5f}, {90, 90}, "icon-check");

    // The back key's message.
    UICanvasGroup& message = Panel(e, c, "Swing.BackMessage", false);
    ui->doubleBackButtonCanvasGroup = &message;
    // The pill carries the only background of this message, because its panel was made without the
    // dark cover.
    GameObject& pill =
        Node(e, message.transform(), "Swing.BackMessagePill", {0.5f, 0.2f}, {900, 150});
    pill.AddComponent<UIImage>()->SetSliced("popup-message", ArtPanels::ButtonSlice());
    ui->backMessage = &Label(e, pill.transform(), "Swing.BackMessageText", {0.5f, 0.5f}, {840, 110},
                             40, Color::FromHex(0x2A2140));

    // Sounds: crash, click, gem; and the music.
    GameObject& audio = e.CreateObject("Swing.Audio");
    ui->sfxSourceOne = &Sound(e, audio.transform(), "Swing.Crash",
                              SoundLibrary::Sound(AudioEnums::SoundId::hitCar), false);
    ui->sfxSourceThree = &Sound(e, audio.transform(), "Swing.Click",
                                SoundLibrary::Sound(AudioEnums::SoundId::button), false);
    ui->sfxSourceFour = &Sound(e, audio.transform(), "Swing.GemSound",
                               SoundLibrary::Sound(AudioEnums::SoundId::coin), false);
    // Groups the effects apart from the music below. A new effect has to be added here as well as
    // to its own field.
    ui->sFxSources = {ui->sfxSourceOne, ui->sfxSourceThree, ui->sfxSourceFour};
    ui->musicSources = {&Sound(e, audio.transform(), "Swing.Music",
                               SoundLibrary::Music(AudioEnums::MusicId::ChallengeBackground),
                               true)};
    (void)w;
}

}  // namespace

// Only records the builders under their names; nothing is created yet. It has to run before the
// first LoadScene that uses either name.
void SwingScene::Register(Engine& engine) {
    engine.scenes().Register(kName, Build);
    engine.scenes().Register(kPlayerSelectName, BuildPlayerSelect);
}

void SwingScene::Build(Engine& engine, Scene&) {
    // These values are static and survive a scene change, so a new flight would otherwise begin
    // with the last one's gems and distance. With gameHasStarted false, the gem spawner also stays
    // idle.
    GameVariables::EnsureInitialised();
    GameVariables::gameHasStarted = false;
    GameVariables::playerGemScore = 0;
    GameVariables::playerDistanceVar = 0;
    World w = BuildWorld(engine);
    BuildLevel(engine, w);
    BuildInterface(engine, w);
    // The fader outlives scene loads and may still be black from the way here; if there is none
    // yet, Instance makes it with a clear image.
    ScreenFaderSingleton::Instance(engine).FadeIn();
}

// Builds the tutorial on a canvas of its own and returns it still invisible, with alpha 0, leaving
// it to the caller and TutorialCanvas to show it. Order 50 keeps it below the fader's 1000, so a
// scene fade covers it too.
TutorialCanvas* SwingScene::CreateTutorialCanvas(Engine& e) {
    GameObject& canvas = e.CreateObject("Swing.Tutorial");
    canvas.AddComponent<Canvas>()->sortingOrder = 50;
    canvas.AddComponent<UIRect>()->SetStretch();
    auto* cover = canvas.AddComponent<UIImage>();
    cover->color = Color(0.02f, 0.04f, 0.08f, 0.75f);
    auto* group = canvas.AddComponent<UICanvasGroup>();
    group->alpha = 0.0f;
    auto* tutorial = canvas.AddComponent<TutorialCanvas>();
    // The component gets its own canvas object, so it can act on the whole overlay.
    tutorial->tutorialCavas = &canvas;
    tutorial->tutorialCanvasGroup = group;
    tutorial->tutorialSprites = {"swing-tutorial-0", "swing-tutorial-1"};
    tutorial->tutVideoFPS = 1.2f;
    Transform& f =
        Framed(e, canvas.transform(), "Swing.TutorialFrame", {0.5f, 0.5f}, {860, 1160}).transform();
    // Shows the first of the tutorial pictures from the start; TutorialCanvas holds this slot to
    // change what it displays.
    tutorial->tutVideoImageSlot =
        &Picture(e, f, "Swing.TutorialFrames", {0.5f, 0.64f}, {560, 560}, "swing-tutorial-0");
    Label(e, f, "Swing.TutorialText", {0.5f, 0.31f}, {740, 220}, 44, Color::FromHex(0x2A2140))
        .text = ApplicationLanguage::Text_description_swing_tutorial;
    // The button's action checks this Ref, so a press after the tutorial has been destroyed is
    // ignored.
    Ref<TutorialCanvas> self(tutorial);
    UIButton& ok = Button(e, f, "TutorialCanvas.GotItButtonPressed", {0.5f, 0.12f}, {460, 150},
                          "button-green", [self] {
                              if (TutorialCanvas* t = self.get()) {
                                  t->GotItButtonPressed();
                              }
                          });
    Caption(e, ok, 52).text = ApplicationLanguage::Text_label_got_it;
    return tutorial;
}

// Builds the shop scene. It fills the lists of PlayerSelectCanvas, whose Start then writes the
// prices, sets the locks and adds the listeners, so everything has to be in place before Start
// runs.
void SwingScene::BuildPlayerSelect(Engine& e, Scene&) {
    GameVariables::EnsureInitialised();
    GameObject& cameraObject = e.CreateObject("Swing.Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>()->backgroundColor = kSky;

    GameObject& canvas = e.CreateObject("PlayerSelect.Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UIRect>()->SetStretch();
    auto* shop = canvas.AddComponent<PlayerSelectCanvas>();
    Transform& c = canvas.transform();
    // Created before the other elements so that they are drawn over it.
    Picture(e, c, "PlayerSelect.Sky", {0.5f, 0.5f}, {1080, 1920}, "swing-sky");
    shop->titleText = &Label(e, c, "PlayerSelect.Title", {0.5f, 0.92f}, {800, 120}, 80);
    Picture(e, c, "PlayerSelect.GemIcon", {0.4f, 0.84f}, {84, 84}, "swing-gem");
    shop->playerSelectSceneGemText =
        &Label(e, c, "PlayerSelect.GemText", {0.56f, 0.84f}, {240, 80}, 56);
    shop->currentShip =
        &Picture(e, c, "PlayerSelect.CurrentShip", {0.5f, 0.7f}, {260, 260}, "swing-look-0");
    // Lays the looks out in rows of three. Look 4 has column 1 and row 1, so x = 0.2 + 0.3 = 0.5
    // and y = 0.5 − 0.17 = 0.33.
    for (int look = 0; look < PlayerSelectCanvas::LookCount; ++look) {
        const float x = 0.2f + 0.3f * static_cast<float>(look % 3);
        const float y = 0.5f - 0.17f * static_cast<float>(look / 3);
        // The name is more than a label here: PlayerSelectCanvas finds out from it which look was
        // pressed.
        UIButton& button = Button(e, c, PlayerSelectCanvas::ButtonName(look), {x, y}, {290, 290},
                                  "button-grey", nullptr);
        Picture(e, button.transform(), "PlayerSelect.Look" + std::to_string(look), {0.5f, 0.6f},
                {150, 150}, "swing-look-" + std::to_string(look));
        // Each pass adds one entry to each of these lists, so an index means the same look in all
        // of them. Skipping an entry would shift the prices and locks of the looks after it.
        shop->buttonLockImages.emplace_back(&Picture(e, button.transform(),
                                                     "PlayerSelect.Lock" + std::to_string(look),
                                                     {0.82f, 0.84f}, {72, 72}, "swing-lock"));
        shop->priceTexts.emplace_back(&Label(e, button.transform(),
                                             "PlayerSelect.Price" + std::to_string(look),
                                             {0.5f, 0.16f}, {250, 60}, 40));
        shop->playerPurchaseButtons.emplace_back(&button);
        // lookPrices needs an entry for each of the LookCount looks.
        shop->playerPrices.push_back(GameData::Assets().swingData.lookPrices[look]);
        shop->allPossibleShips.push_back("swing-look-" + std::to_string(look));
    }
    Ref<PlayerSelectCanvas> self(shop);
    UIButton& back = Button(e, c, "PlayerSelectCanvas.BackMethod", {0.5f, 0.1f}, {420, 150},
                            "button-green", [self] {
                                if (PlayerSelectCanvas* s = self.get()) {
                                    s->BackMethod();
                                }
                            });
    Picture(e, back.transform(), "PlayerSelect.BackIcon", {0.5f, 0.5f}, {96, 96}, "icon-check");

    // The message window comes after the shop's buttons, so it covers them when it is open.
    GameObject& window = e.CreateObject("PlayerSelect.Window", &c);
    window.AddComponent<UIRect>()->SetStretch();
    window.AddComponent<UIImage>()->color = Color(0.02f, 0.04f, 0.08f, 0.55f);
    // The group is not hidden here; ClosePanel, called from Start, does that before the player can
    // use the shop.
    shop->cGroup = window.AddComponent<UICanvasGroup>();
    Transform& w =
        Framed(e, window.transform(), "PlayerSelect.WindowFrame", {0.5f, 0.5f}, {780, 560})
            .transform();
    shop->windowText = &Label(e, w, "PlayerSelect.WindowText", {0.5f, 0.7f}, {680, 140}, 48,
                              Color::FromHex(0x2A2140));
    shop->purchaseWindowGemIcon =
        &Picture(e, w, "PlayerSelect.WindowGem", {0.36f, 0.45f}, {80, 80}, "swing-gem");
    shop->minusPriceText = &Label(e, w, "PlayerSelect.WindowPrice", {0.56f, 0.45f}, {240, 80}, 52,
                                  Color::FromHex(0x7A3FC4));
    UIButton& close = Button(e, w, "PlayerSelectCanvas.ClosePanel", {0.5f, 0.16f}, {300, 120},
                             "button-blue", [self] {
                                 if (PlayerSelectCanvas* s = self.get()) {
                                     s->ClosePanel();
                                 }
                             });
    Picture(e, close.transform(), "PlayerSelect.CloseIcon", {0.5f, 0.5f}, {80, 80}, "icon-close");
    ScreenFaderSingleton::Instance(e).FadeIn();
}
